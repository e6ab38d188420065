#include "app/einzelkopie.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>

#include "base/deskriptor.h"

namespace app {

namespace {

namespace fs = std::filesystem;
using base::Deskriptor;
using Uhr = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Die laufende Kopie bestaetigt sofort aus ihrer Ereignisschleife; nur eine, die gerade selbst
// startet, braucht laenger.
constexpr auto Bestaetigungsfrist = 5s;
constexpr auto Lesefrist = 200ms;
constexpr auto Sperrfrist = 2s;
constexpr std::size_t LaengsterAuftrag = 16;
constexpr const char* Bestaetigung = "ok\n";

// Eine Sperre ueber alle Kopien des Benutzers: Fragen, Ersetzen und Entfernen der Steckdose
// geschehen nie gleichzeitig, darum werden zwei gleichzeitige Starts nie zwei Erste.
class Sperre {
public:
    explicit Sperre(const fs::path& ordner)
        : datei_(::open((ordner / "kettenruf.lock").c_str(),
                        O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600))
    {
        const auto ende = Uhr::now() + Sperrfrist;
        while (datei_.fd() >= 0 && !gesperrt_ && Uhr::now() < ende) {
            gesperrt_ = ::flock(datei_.fd(), LOCK_EX | LOCK_NB) == 0;
            if (!gesperrt_)
                std::this_thread::sleep_for(10ms);
        }
    }
    explicit operator bool() const { return gesperrt_; }

private:
    Deskriptor datei_; // close gibt die Sperre frei
    bool gesperrt_ = false;
};

sockaddr_un adresse(const fs::path& pfad)
{
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    std::strncpy(adresse.sun_path, pfad.c_str(), sizeof(adresse.sun_path) - 1);
    return adresse;
}

std::optional<uid_t> gegenueber(int fd)
{
    ucred wer{};
    socklen_t laenge = sizeof(wer);
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &wer, &laenge) != 0)
        return std::nullopt;
    return wer.uid;
}

bool nurFuer(const fs::path& ordner, uid_t uid)
{
    struct stat art {};
    return ::lstat(ordner.c_str(), &art) == 0 && S_ISDIR(art.st_mode) && art.st_uid == uid &&
           (art.st_mode & 077) == 0;
}

// Liest eine Zeile, hoechstens bis zur Frist; leer, wenn keine ganze kam.
std::string leseZeile(int fd, std::chrono::milliseconds frist)
{
    const auto ende = Uhr::now() + frist;
    std::string zeile;
    while (zeile.size() < LaengsterAuftrag && !zeile.ends_with('\n')) {
        const auto rest =
            std::chrono::duration_cast<std::chrono::milliseconds>(ende - Uhr::now()).count();
        pollfd bereit{fd, POLLIN, 0};
        if (rest <= 0 || ::poll(&bereit, 1, static_cast<int>(rest)) != 1)
            return {};
        char puffer[LaengsterAuftrag];
        const ssize_t gelesen = ::recv(fd, puffer, sizeof(puffer), MSG_DONTWAIT);
        if (gelesen <= 0)
            return {};
        zeile.append(puffer, static_cast<std::size_t>(gelesen));
    }
    return zeile.ends_with('\n') ? zeile : std::string();
}

bool sende(int fd, const std::string& text)
{
    return ::send(fd, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT) ==
           static_cast<ssize_t>(text.size());
}

std::string systemtext(const std::string& was)
{
    return "kettenruf: " + was + " (" + std::strerror(errno) + ")";
}

} // namespace

std::string auftragstext(const Auftrag& auftrag)
{
    if (!auftrag)
        return "zeige\n";
    if (*auftrag == 0)
        return "normal\n";
    return "zugang " + std::to_string(*auftrag) + "\n";
}

std::optional<Auftrag> leseAuftragstext(const std::string& text)
{
    for (const Auftrag auftrag : {Auftrag(), Auftrag(0), Auftrag(1), Auftrag(2), Auftrag(3)})
        if (text == auftragstext(auftrag))
            return auftrag;
    return std::nullopt;
}

std::string nichtAusgefuehrt(Startknopf knopf)
{
    return "kettenruf: weiterer Start mit " + optionsname(knopf) +
           " nicht ausgeführt: ein anderes Fenster ist offen und steht jetzt vorn";
}

std::optional<fs::path> laufzeitordner(const char* laufzeit, const fs::path& basis, uid_t uid)
{
    if (laufzeit && fs::path(laufzeit).is_absolute() && nurFuer(laufzeit, uid))
        return fs::path(laufzeit);
    const fs::path eigen = basis / ("kettenruf-" + std::to_string(uid));
    // Legt ein anderer den Ordner vorher an, gehoert er ihm und faellt durch die Pruefung.
    ::mkdir(eigen.c_str(), 0700);
    if (nurFuer(eigen, uid))
        return eigen;
    return std::nullopt;
}

fs::path steckdose(const fs::path& ordner, const fs::path& setup)
{
    // FNV-1a: bei jedem Bau gleich, anders als std::hash.
    std::uint64_t wert = 14695981039346656037ull;
    for (const char zeichen : fs::absolute(setup).lexically_normal().string()) {
        wert ^= static_cast<unsigned char>(zeichen);
        wert *= 1099511628211ull;
    }
    constexpr const char* Ziffern = "0123456789abcdef";
    std::string name = "kettenruf-";
    for (int stelle = 60; stelle >= 0; stelle -= 4)
        name += Ziffern[(wert >> stelle) & 0xf];
    return ordner / (name + ".sock");
}

Einzelkopie::Einzelkopie(const std::optional<fs::path>& ordner, const fs::path& setup,
                         const Auftrag& auftrag)
{
    if (!ordner) {
        meldung_ = "kettenruf: kein sicherer Laufzeitordner; ein weiterer Start öffnet ein "
                   "eigenes Fenster";
        return;
    }
    pfad_ = steckdose(*ordner, setup);
    if (pfad_.native().size() >= sizeof(sockaddr_un::sun_path)) {
        meldung_ = "kettenruf: Laufzeitordner „" + ordner->string() +
                   "“ zu lang; ein weiterer Start öffnet ein eigenes Fenster";
        return;
    }
    frage(*ordner, auftrag);
}

void Einzelkopie::frage(const fs::path& ordner, const Auftrag& auftrag)
{
    Deskriptor verbindung(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    {
        const Sperre sperre(ordner);
        if (!sperre || verbindung.fd() < 0) {
            meldung_ = systemtext("keine Sperre im Laufzeitordner; ein weiterer Start öffnet "
                                  "ein eigenes Fenster");
            return;
        }
        const sockaddr_un ziel = adresse(pfad_);
        if (::connect(verbindung.fd(), reinterpret_cast<const sockaddr*>(&ziel), sizeof(ziel)) !=
            0) {
            // Niemand horcht: die Steckdose fehlt oder ein Absturz liess sie zurueck.
            if (errno == ECONNREFUSED || errno == ENOENT) {
                werdeErste(ordner);
            } else if (errno == EAGAIN) {
                // Die Warteschlange der laufenden Kopie ist voll: sie nimmt nichts mehr an.
                rolle_ = Rolle::Stumm;
                meldung_ = "kettenruf: die laufende Kopie antwortet nicht";
            } else {
                meldung_ = systemtext("laufende Kopie nicht erreichbar");
            }
            return;
        }
    }
    if (gegenueber(verbindung.fd()) != ::getuid()) {
        meldung_ = "kettenruf: die Steckdose „" + pfad_.string() +
                   "“ gehört einem anderen Benutzer; diese Kopie läuft für sich";
        return;
    }
    rolle_ = sende(verbindung.fd(), auftragstext(auftrag)) &&
                     leseZeile(verbindung.fd(), Bestaetigungsfrist) == Bestaetigung
                 ? Rolle::Uebergeben
                 : Rolle::Stumm;
    if (rolle_ == Rolle::Stumm)
        meldung_ = "kettenruf: die laufende Kopie hat den Start nicht bestätigt";
}

void Einzelkopie::werdeErste(const fs::path& ordner)
{
    Deskriptor horcher(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    ::unlink(pfad_.c_str());
    const sockaddr_un hier = adresse(pfad_);
    struct stat art {};
    if (horcher.fd() < 0 ||
        ::bind(horcher.fd(), reinterpret_cast<const sockaddr*>(&hier), sizeof(hier)) != 0 ||
        ::listen(horcher.fd(), 16) != 0 || ::lstat(pfad_.c_str(), &art) != 0) {
        meldung_ = systemtext("keine Steckdose in „" + ordner.string() +
                              "“; ein weiterer Start öffnet ein eigenes Fenster");
        return;
    }
    inode_ = art.st_ino;
    horcher_ = horcher.gib();
    rolle_ = Rolle::Erste;
}

Einzelkopie::~Einzelkopie()
{
    if (horcher_ < 0)
        return;
    ::close(horcher_);
    // Nur die eigene Steckdose entfernen: eine neue Erste kann sie schon ersetzt haben.
    const Sperre sperre(pfad_.parent_path());
    struct stat art {};
    if (sperre && ::lstat(pfad_.c_str(), &art) == 0 && art.st_ino == inode_)
        ::unlink(pfad_.c_str());
}

std::optional<Auftrag> Einzelkopie::nimmAn()
{
    const Deskriptor verbindung(::accept4(horcher_, nullptr, nullptr, SOCK_CLOEXEC));
    if (verbindung.fd() < 0 || gegenueber(verbindung.fd()) != ::getuid())
        return std::nullopt;
    const std::optional<Auftrag> auftrag = leseAuftragstext(leseZeile(verbindung.fd(), Lesefrist));
    if (auftrag)
        sende(verbindung.fd(), Bestaetigung);
    return auftrag;
}

} // namespace app
