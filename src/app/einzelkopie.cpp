#include "app/einzelkopie.h"

#include <poll.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <thread>
#include <utility>

#include "base/deskriptor.h"

namespace app {

namespace {

namespace fs = std::filesystem;
using base::Deskriptor;
using Uhr = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto Sperrfrist = 2s;
// Solange wartet die laufende Kopie auf einen weiteren Start, der nichts oder nicht alles
// schickt; danach gibt sie ihn auf (er versucht es dann neu oder ist laengst fort).
constexpr auto Verbindungsfrist = Antwortfrist;
// Ein Sturm weiterer Starts passt hinein, und der Kopie gehen die Deskriptoren nicht aus.
constexpr std::size_t MeisteVerbindungen = 256;
// Pause, bevor ein weiterer Start neu fragt, weil die laufende Kopie voll war oder aufhoerte.
constexpr auto Wiederholtakt = 10ms;
constexpr std::size_t LaengsterAuftrag = 16;
constexpr const char* Bestaetigung = "ok\n";

void warteBisHoechstens(Uhr::time_point ende)
{
    std::this_thread::sleep_for(std::min<Uhr::duration>(Wiederholtakt, ende - Uhr::now()));
}

// Eine Sperre ueber alle Kopien des Benutzers: Fragen, Ersetzen und Entfernen der Steckdose
// geschehen nie gleichzeitig, darum werden zwei gleichzeitige Starts nie zwei Erste.
class Sperre {
public:
    Sperre(const fs::path& ordner, Uhr::time_point ende)
        : datei_(base::oeffneSperrdatei(ordner / "kettenruf.lock")),
          gesperrt_(datei_.fd() >= 0 && base::sperreBis(datei_, ende, Wiederholtakt)),
          fristUm_(datei_.fd() >= 0 && !gesperrt_ && errno == EWOULDBLOCK)
    {
    }
    explicit operator bool() const { return gesperrt_; }
    // Geoeffnet, aber die Frist lief ab, bevor ein anderer sie freigab.
    bool fristUm() const { return fristUm_; }

private:
    Deskriptor datei_; // close gibt die Sperre frei
    bool gesperrt_;
    bool fristUm_;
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

// Liest eine Zeile, hoechstens bis ende; leer, wenn keine ganze kam.
std::string leseZeile(int fd, Uhr::time_point ende)
{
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

std::string nichtAusgefuehrt(Startknopf knopf, Unterlassung grund)
{
    return "kettenruf: weiterer Start mit " + optionsname(knopf) + " nicht ausgeführt: " +
           (grund == Unterlassung::FensterVorn
                ? "ein anderes Fenster ist offen und steht jetzt vorn"
                : "Kettenruf endet, bevor das Hauptfenster wieder dran war");
}

std::optional<fs::path> laufzeitordner(const char* laufzeit, const char* heim, uid_t uid)
{
    if (laufzeit && fs::path(laufzeit).is_absolute() && nurFuer(laufzeit, uid))
        return fs::path(laufzeit);
    // Im eigenen Heim, nicht in /tmp (dort koennte ein anderer den Ordner vorher anlegen und so
    // die Uebergabe abschalten), und nur in einem Heim, das dem Benutzer gehoert: root mit dem
    // HOME eines anderen (sudo -E) legte dort sonst Ordner an, die jenem nicht gehoeren.
    struct stat heimart {};
    if (!heim || !fs::path(heim).is_absolute() || ::stat(heim, &heimart) != 0 ||
        !S_ISDIR(heimart.st_mode) || heimart.st_uid != uid)
        return std::nullopt;
    const fs::path zwischen = fs::path(heim) / ".cache";
    const fs::path eigen = zwischen / "kettenruf";
    ::mkdir(zwischen.c_str(), 0700);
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
                         const Auftrag& auftrag, std::chrono::milliseconds frist)
{
    const auto ende = Uhr::now() + frist;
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
    frage(*ordner, auftrag, ende);
}

// Zwei Schritte, damit der Status des weiteren Starts stimmt: die laufende Kopie antwortet auf
// einen gueltigen Auftrag mit "ok", der weitere Start bestaetigt das mit "ok", und erst diese
// Bestaetigung sagt den Auftrag zu. Gibt der weitere Start vorher auf, kommt sie nie an: der
// Auftrag unterbleibt. Liegt sie einmal bei der Kopie, liest diese sie auch noch, wenn sie
// aufhoert (gibAuf); ein Senden danach scheitert, und der weitere Start fragt neu.
void Einzelkopie::frage(const fs::path& ordner, const Auftrag& auftrag, Uhr::time_point ende)
{
    do {
        Deskriptor verbindung(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
        bool verbunden = false;
        {
            const Sperre sperre(ordner, ende);
            if (sperre.fristUm())
                break;
            if (!sperre || verbindung.fd() < 0) {
                meldung_ = systemtext("keine Sperre im Laufzeitordner; ein weiterer Start öffnet "
                                      "ein eigenes Fenster");
                return;
            }
            const sockaddr_un ziel = adresse(pfad_);
            verbunden = ::connect(verbindung.fd(), reinterpret_cast<const sockaddr*>(&ziel),
                                  sizeof(ziel)) == 0;
            // Niemand horcht: die Steckdose fehlt, ein Absturz liess sie zurueck, oder die Kopie
            // hoert gerade auf.
            if (!verbunden && (errno == ECONNREFUSED || errno == ENOENT)) {
                werdeErste(ordner);
                return;
            }
            // EAGAIN: ihre Warteschlange ist voll; auf sie wird gewartet wie auf ihre Antwort.
            if (!verbunden && errno != EAGAIN) {
                meldung_ = systemtext("laufende Kopie nicht erreichbar");
                return;
            }
        }
        if (verbunden) {
            if (gegenueber(verbindung.fd()) != ::getuid()) {
                meldung_ = "kettenruf: die Steckdose „" + pfad_.string() +
                           "“ gehört einem anderen Benutzer; diese Kopie läuft für sich";
                return;
            }
            if (sende(verbindung.fd(), auftragstext(auftrag)) &&
                leseZeile(verbindung.fd(), ende) == Bestaetigung &&
                sende(verbindung.fd(), Bestaetigung)) {
                rolle_ = Rolle::Uebergeben;
                return;
            }
        }
        warteBisHoechstens(ende);
    } while (Uhr::now() < ende);
    rolle_ = Rolle::Stumm;
    meldung_ = "kettenruf: die laufende Kopie hat den Start nicht bestätigt";
}

void Einzelkopie::werdeErste(const fs::path& ordner)
{
    Deskriptor horcher(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    Deskriptor wache(::epoll_create1(EPOLL_CLOEXEC));
    ::unlink(pfad_.c_str());
    const sockaddr_un hier = adresse(pfad_);
    struct stat art {};
    epoll_event lesbar{};
    lesbar.events = EPOLLIN;
    if (horcher.fd() < 0 || wache.fd() < 0 ||
        ::bind(horcher.fd(), reinterpret_cast<const sockaddr*>(&hier), sizeof(hier)) != 0 ||
        ::listen(horcher.fd(), SOMAXCONN) != 0 || ::lstat(pfad_.c_str(), &art) != 0 ||
        ::epoll_ctl(wache.fd(), EPOLL_CTL_ADD, horcher.fd(), &lesbar) != 0) {
        meldung_ = systemtext("keine Steckdose in „" + ordner.string() +
                              "“; ein weiterer Start öffnet ein eigenes Fenster");
        return;
    }
    inode_ = art.st_ino;
    horcher_ = std::move(horcher);
    wache_ = std::move(wache);
    rolle_ = Rolle::Erste;
}

Einzelkopie::~Einzelkopie()
{
    hoereAuf();
}

std::vector<Auftrag> Einzelkopie::hoereAuf()
{
    std::vector<Auftrag> zugesagt;
    if (horcher_.fd() < 0)
        return zugesagt;
    // Erst den Horcher: wer noch in seiner Warteschlange stand, bekam kein "ok" und fragt neu.
    horcher_ = Deskriptor();
    {
        // Nur die eigene Steckdose entfernen: eine neue Erste kann sie schon ersetzt haben.
        const Sperre sperre(pfad_.parent_path(), Uhr::now() + Sperrfrist);
        struct stat art {};
        if (sperre && ::lstat(pfad_.c_str(), &art) == 0 && art.st_ino == inode_)
            ::unlink(pfad_.c_str());
    }
    for (Verbindung& verbindung : verbindungen_)
        gibAuf(verbindung, zugesagt);
    verbindungen_.clear();
    wache_ = Deskriptor();
    return zugesagt;
}

std::vector<Auftrag> Einzelkopie::nimmAn()
{
    std::vector<Auftrag> zugesagt;
    if (horcher_.fd() < 0)
        return zugesagt;
    for (int fd;
         (fd = ::accept4(horcher_.fd(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >= 0;) {
        Deskriptor verbindung(fd);
        epoll_event lesbar{};
        lesbar.events = EPOLLIN;
        if (gegenueber(fd) == ::getuid() &&
            ::epoll_ctl(wache_.fd(), EPOLL_CTL_ADD, fd, &lesbar) == 0)
            verbindungen_.push_back({std::move(verbindung), Uhr::now(), {}, std::nullopt});
    }
    // Jede Verbindung liest nur, was schon da ist: wer schweigt, haelt niemanden auf.
    std::erase_if(verbindungen_,
                  [&](Verbindung& verbindung) { return !lies(verbindung, zugesagt); });
    // Wer zu lange schweigt, geht, und bei zu vielen die aeltesten.
    const auto zuAlt = Uhr::now() - Verbindungsfrist;
    while (!verbindungen_.empty() &&
           (verbindungen_.size() > MeisteVerbindungen || verbindungen_.front().seit < zuAlt)) {
        gibAuf(verbindungen_.front(), zugesagt);
        verbindungen_.pop_front();
    }
    return zugesagt;
}

// Liest, was ohne Warten da ist; false, wenn die Verbindung fertig ist: zugesagt, fehlerhaft
// oder vom weiteren Start geschlossen.
bool Einzelkopie::lies(Verbindung& verbindung, std::vector<Auftrag>& zugesagt)
{
    for (;;) {
        char puffer[LaengsterAuftrag];
        const ssize_t gelesen = ::recv(verbindung.fd.fd(), puffer, sizeof(puffer), MSG_DONTWAIT);
        if (gelesen < 0)
            return errno == EAGAIN || errno == EINTR;
        if (gelesen == 0)
            return false;
        verbindung.gelesen.append(puffer, static_cast<std::size_t>(gelesen));
        for (std::size_t ende; (ende = verbindung.gelesen.find('\n')) != std::string::npos;) {
            const std::string zeile = verbindung.gelesen.substr(0, ende + 1);
            verbindung.gelesen.erase(0, ende + 1);
            if (verbindung.erbeten) {
                if (zeile == Bestaetigung)
                    zugesagt.push_back(*verbindung.erbeten);
                return false;
            }
            verbindung.erbeten = leseAuftragstext(zeile);
            if (!verbindung.erbeten || !sende(verbindung.fd.fd(), Bestaetigung))
                return false;
        }
        if (verbindung.gelesen.size() >= LaengsterAuftrag)
            return false;
    }
}

// Danach scheitert jedes Senden des weiteren Starts, statt ungelesen verloren zu gehen: was
// schon da ist, wird noch gelesen und gilt.
void Einzelkopie::gibAuf(Verbindung& verbindung, std::vector<Auftrag>& zugesagt)
{
    ::shutdown(verbindung.fd.fd(), SHUT_RD);
    lies(verbindung, zugesagt);
}

} // namespace app
