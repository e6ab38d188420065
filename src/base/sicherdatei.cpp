#include "base/sicherdatei.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <optional>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/deskriptor.h"
#include "base/fehler.h"

namespace base {

namespace {

[[noreturn]] void wirf(int fehlernummer)
{
    throw Plattformfehler::ausErrno(fehlernummer);
}

// ENXIO: ein Socket, oder ein FIFO ohne Leser.
Deskriptor oeffne(const std::filesystem::path& datei, int art)
{
    int fd;
    do
        fd = ::open(datei.c_str(), art | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        wirf(errno == ENXIO ? EACCES : errno);
    return Deskriptor(fd);
}

// Nur eine gewoehnliche Datei (auch hinter einem Verweis) ist eine Einstellungsdatei. Ein FIFO,
// ein Socket oder ein Geraet (/dev/zero) liesse open oder read haengen oder endlos laufen.
[[noreturn]] void keineDatei(mode_t art)
{
    wirf(S_ISDIR(art) ? EISDIR : EACCES);
}

// Wie der Schutz des Kerns in fremden Ordnern: nur einem Verweis des Benutzers oder von root
// folgen, sonst lenkte ein anderer Benutzer Lesen und Schreiben in beliebige Dateien.
bool erlaubterVerweis(const struct stat& verweis)
{
    return verweis.st_uid == ::geteuid() || verweis.st_uid == 0;
}

// Folgt erlaubten Verweisen bis zum Namen der Datei selbst. Kein canonical(): das loeste auch
// Verweise fremder Besitzer auf.
std::filesystem::path folgeVerweisen(std::filesystem::path datei)
{
    constexpr int HoechsteTiefe = 40;
    for (int tiefe = 0; tiefe < HoechsteTiefe; ++tiefe) {
        struct stat info {};
        if (::lstat(datei.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return datei;
        if (!erlaubterVerweis(info))
            wirf(EACCES);
        std::error_code fehler;
        const auto ziel = std::filesystem::read_symlink(datei, fehler);
        if (fehler)
            wirf(fehler.value());
        datei = ziel.is_absolute() ? ziel : datei.parent_path() / ziel;
    }
    wirf(ELOOP);
}

// Oeffnet ohne zu blockieren und prueft vor und nach dem Oeffnen, was dort liegt. O_NOFOLLOW:
// zwischen Pruefen und Oeffnen gelegte Verweise zaehlen nicht.
Deskriptor oeffneDatei(const std::filesystem::path& name, int art)
{
    const auto datei = folgeVerweisen(name);
    struct stat info {};
    if (::stat(datei.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        keineDatei(info.st_mode);
    Deskriptor offen = oeffne(datei, art | O_NONBLOCK | O_NOFOLLOW);
    if (::fstat(offen.fd(), &info) != 0)
        wirf(errno);
    if (!S_ISREG(info.st_mode))
        keineDatei(info.st_mode);
    return offen;
}

void schreibeAlles(int fd, std::string_view inhalt)
{
    while (!inhalt.empty()) {
        const ssize_t n = ::write(fd, inhalt.data(), inhalt.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            wirf(errno);
        }
        if (n == 0)
            wirf(EIO);
        inhalt.remove_prefix(static_cast<std::size_t>(n));
    }
}

std::string zwischenPraefix(const std::filesystem::path& datei)
{
    return datei.filename().string() + ".neu-";
}

// Die Prozessnummer aus "<pid>-<zaehler>", dem Rest eines Zwischendateinamens.
std::optional<pid_t> schreiberVon(std::string_view rest)
{
    const auto strich = rest.find('-');
    if (strich == std::string_view::npos)
        return std::nullopt;
    const auto istZahl = [](std::string_view text) {
        return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
    };
    const auto pid = rest.substr(0, strich);
    if (!istZahl(pid) || !istZahl(rest.substr(strich + 1)))
        return std::nullopt;
    long zahl = 0;
    const auto [ende, fehler] = std::from_chars(pid.data(), pid.data() + pid.size(), zahl);
    if (fehler != std::errc() || ende != pid.data() + pid.size() || zahl <= 0 || zahl > INT_MAX)
        return std::nullopt;
    return static_cast<pid_t>(zahl);
}

// Ein getoeteter Schreiber (SIGKILL, Absturz, Stromausfall) laesst seine Zwischendatei liegen;
// ohne Aufraeumen sammeln sie sich fuer immer an und fuellen am Ende die Platte. Weg kommen nur
// eigene gewoehnliche Dateien nach unserem Muster, deren Schreiber nicht mehr lebt: ein
// laufender Schreiber eines anderen Prozesses bleibt unberuehrt. Scheitert etwas, bleibt der Rest
// liegen; das Speichern selbst haengt nicht davon ab.
void raeumeReste(const std::filesystem::path& datei)
{
    const std::string praefix = zwischenPraefix(datei);
    auto ordner = datei.parent_path();
    if (ordner.empty())
        ordner = ".";
    std::error_code fehler;
    for (std::filesystem::directory_iterator eintrag(ordner, fehler), ende;
         !fehler && eintrag != ende; eintrag.increment(fehler)) {
        const std::string name = eintrag->path().filename().string();
        if (name.compare(0, praefix.size(), praefix) != 0)
            continue;
        const auto schreiber = schreiberVon(std::string_view(name).substr(praefix.size()));
        if (!schreiber || *schreiber == ::getpid())
            continue;
        // EPERM: der Prozess lebt, gehoert nur einem anderen.
        if (::kill(*schreiber, 0) == 0 || errno != ESRCH)
            continue;
        struct stat info {};
        if (::lstat(eintrag->path().c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            info.st_uid == ::geteuid())
            ::unlink(eintrag->path().c_str());
    }
}

// Zwischendatei neben dem Ziel; O_EXCL, damit keine fremde Datei ueberschrieben wird. 0600: die
// Datei kann einen Passwort-Hash tragen. Ohne Schreibrecht im Verzeichnis ein Deskriptor -1.
Deskriptor legeZwischendateiAn(const std::filesystem::path& datei, std::filesystem::path& name)
{
    static std::atomic<unsigned> zaehler{0};
    for (int versuch = 0;; ++versuch) {
        name = datei.parent_path() / zwischenPraefix(datei);
        name += std::to_string(::getpid()) + "-" + std::to_string(zaehler++);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0)
            return Deskriptor(fd);
        if (errno == EACCES || errno == EPERM)
            return Deskriptor(-1);
        if (errno != EEXIST && errno != EINTR)
            wirf(errno);
        if (versuch > 100)
            wirf(EEXIST);
    }
}

std::string leseAlles(int fd)
{
    std::string inhalt;
    char puffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, puffer, sizeof puffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            wirf(errno);
        }
        if (n == 0)
            break;
        inhalt.append(puffer, static_cast<std::size_t>(n));
    }
    return inhalt;
}

// Belegt den Platz fuer laenge Bytes, ohne ein altes Byte anzufassen; misslingt das (volle
// Platte, Quote), hat die Datei wieder ihre alte Laenge. Danach steht fd am Anfang.
void reserviere(int fd, std::size_t laenge)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        wirf(errno);
    const auto alt = static_cast<std::size_t>(info.st_size);
    try {
        int ergebnis = 0;
        do
            ergebnis = laenge == 0 ? 0 : ::fallocate(fd, 0, 0, static_cast<off_t>(laenge));
        while (ergebnis != 0 && errno == EINTR);
        if (ergebnis != 0 && errno != EOPNOTSUPP)
            wirf(errno);
        // Ohne fallocate (manches Netz- oder FUSE-Dateisystem) belegen Nullen hinter dem alten
        // Ende den Platz.
        if (ergebnis != 0 && laenge > alt) {
            if (::lseek(fd, static_cast<off_t>(alt), SEEK_SET) < 0)
                wirf(errno);
            schreibeAlles(fd, std::string(laenge - alt, '\0'));
        }
    } catch (...) {
        (void)!::ftruncate(fd, info.st_size);
        throw;
    }
    if (::lseek(fd, 0, SEEK_SET) < 0)
        wirf(errno);
}

// Fuer einen Ordner ohne Schreibrecht: erst der Platz, dann der ganze Inhalt, dann kuerzen, dann
// auf die Platte.
void ueberschreibeAnOrt(const std::filesystem::path& datei, std::string_view inhalt)
{
    Deskriptor aus = oeffneDatei(datei, O_WRONLY);
    reserviere(aus.fd(), inhalt.size());
    schreibeAlles(aus.fd(), inhalt);
    if (::ftruncate(aus.fd(), static_cast<off_t>(inhalt.size())) != 0)
        wirf(errno);
    if (::fdatasync(aus.fd()) != 0)
        wirf(errno);
    aus.schliesse();
}

// Erst mit dem Verzeichniseintrag auf der Platte ueberlebt die Umbenennung einen Absturz.
std::optional<Plattformfehler> sichereVerzeichnis(const std::filesystem::path& datei)
{
    auto verzeichnis = datei.parent_path();
    if (verzeichnis.empty())
        verzeichnis = ".";
    const int fd = ::open(verzeichnis.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return Plattformfehler::ausErrno(errno);
    Deskriptor ordner(fd);
    if (::fsync(ordner.fd()) != 0 && errno != EINVAL)
        return Plattformfehler::ausErrno(errno);
    return std::nullopt;
}

} // namespace

std::string leseDatei(const std::filesystem::path& datei)
{
    Deskriptor ein = oeffneDatei(datei, O_RDONLY);
    std::string inhalt = leseAlles(ein.fd());
    ein.schliesse();
    return inhalt;
}

void pruefeAnhaengbar(const std::filesystem::path& datei)
{
    oeffneDatei(datei, O_WRONLY | O_APPEND).schliesse();
}

std::optional<Plattformfehler> speichereSicher(const std::filesystem::path& pfad,
                                               std::string_view inhalt)
{
    // Ein Verweis bleibt Verweis; ersetzt wird die Datei, auf die er zeigt.
    const std::filesystem::path datei = folgeVerweisen(pfad);

    struct stat alt {};
    const bool vorhanden = ::lstat(datei.c_str(), &alt) == 0;
    if (vorhanden && !S_ISREG(alt.st_mode))
        keineDatei(alt.st_mode);

    raeumeReste(datei);
    std::filesystem::path zwischen;
    Deskriptor aus = legeZwischendateiAn(datei, zwischen);
    if (aus.fd() < 0) {
        if (!vorhanden)
            wirf(EACCES);
        ueberschreibeAnOrt(datei, inhalt);
        return std::nullopt;
    }
    try {
        if (vorhanden) {
            // Den Besitzer nur, soweit erlaubt; sonst gehoert die Datei dem Schreibenden.
            const bool fremd = alt.st_uid != ::geteuid() || alt.st_gid != ::getegid();
            if (fremd && ::fchown(aus.fd(), alt.st_uid, alt.st_gid) != 0 && errno != EPERM)
                wirf(errno);
            if (::fchmod(aus.fd(), alt.st_mode & 07777) != 0)
                wirf(errno);
        }
        schreibeAlles(aus.fd(), inhalt);
        if (::fdatasync(aus.fd()) != 0)
            wirf(errno);
        aus.schliesse();
        if (::rename(zwischen.c_str(), datei.c_str()) != 0)
            wirf(errno);
    } catch (...) {
        ::unlink(zwischen.c_str());
        throw;
    }
    return sichereVerzeichnis(datei);
}

std::optional<Sperre> Sperre::nimm(const std::filesystem::path& datei,
                                   std::chrono::milliseconds frist)
{
    const auto ende = std::chrono::steady_clock::now() + frist;
    for (;;) {
        Deskriptor offen = oeffneSperrdatei(datei);
        if (offen.fd() < 0)
            wirf(errno == ELOOP || errno == ENXIO ? EACCES : errno);
        struct stat info {};
        if (::fstat(offen.fd(), &info) != 0)
            wirf(errno);
        // Nur eine eigene gewoehnliche Datei: eine, die andere oeffnen koennen, liesse sie sperren.
        if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
            wirf(EACCES);
        if ((info.st_mode & 077) != 0 && ::fchmod(offen.fd(), 0600) != 0)
            wirf(errno);
        if (!sperreBis(offen, ende, std::chrono::milliseconds(50))) {
            if (errno != EWOULDBLOCK)
                wirf(errno);
            return std::nullopt;
        }
        // Der vorige Inhaber entfernt die Datei, bevor er freigibt: gilt der Name noch ihr?
        struct stat jetzt {};
        if (::lstat(datei.c_str(), &jetzt) == 0 && jetzt.st_dev == info.st_dev &&
            jetzt.st_ino == info.st_ino)
            return Sperre(std::move(offen), datei);
        if (std::chrono::steady_clock::now() >= ende)
            return std::nullopt;
    }
}

Sperre::~Sperre()
{
    // Solange die Sperre gilt: wer die Datei danach oeffnet, bekommt eine neue.
    if (offen_.fd() >= 0)
        ::unlink(datei_.c_str());
}

} // namespace base
