#include "base/sicherdatei.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/fehler.h"

namespace base {

namespace {

[[noreturn]] void wirf(int fehlernummer)
{
    throw Plattformfehler::ausErrno(fehlernummer);
}

class Deskriptor {
public:
    explicit Deskriptor(int fd) : fd_(fd) {}
    ~Deskriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Deskriptor(Deskriptor&& anderer) noexcept : fd_(std::exchange(anderer.fd_, -1)) {}
    Deskriptor(const Deskriptor&) = delete;
    Deskriptor& operator=(const Deskriptor&) = delete;

    int fd() const { return fd_; }
    // Auch close kann den letzten Schreibfehler melden (z. B. auf Netzlaufwerken).
    void schliesse()
    {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0 && errno != EINTR)
            wirf(errno);
    }

private:
    int fd_;
};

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

// Oeffnet ohne zu blockieren und prueft vor und nach dem Oeffnen, was dort liegt.
Deskriptor oeffneDatei(const std::filesystem::path& datei, int art)
{
    struct stat info {};
    if (::stat(datei.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
        keineDatei(info.st_mode);
    Deskriptor offen = oeffne(datei, art | O_NONBLOCK);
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

// Zwischendatei neben dem Ziel; O_EXCL, damit keine fremde Datei ueberschrieben wird.
Deskriptor legeZwischendateiAn(const std::filesystem::path& datei, std::filesystem::path& name)
{
    static std::atomic<unsigned> zaehler{0};
    for (int versuch = 0;; ++versuch) {
        name = datei.parent_path() / zwischenPraefix(datei);
        name += std::to_string(::getpid()) + "-" + std::to_string(zaehler++);
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0)
            return Deskriptor(fd);
        if (errno != EEXIST && errno != EINTR)
            wirf(errno);
        if (versuch > 100)
            wirf(EEXIST);
    }
}

} // namespace

std::string leseDatei(const std::filesystem::path& datei)
{
    Deskriptor ein = oeffneDatei(datei, O_RDONLY);
    std::string inhalt;
    char puffer[65536];
    for (;;) {
        const ssize_t n = ::read(ein.fd(), puffer, sizeof puffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            wirf(errno);
        }
        if (n == 0)
            break;
        inhalt.append(puffer, static_cast<std::size_t>(n));
    }
    ein.schliesse();
    return inhalt;
}

void pruefeAnhaengbar(const std::filesystem::path& datei)
{
    oeffneDatei(datei, O_WRONLY | O_APPEND).schliesse();
}

void speichereSicher(const std::filesystem::path& pfad, std::string_view inhalt)
{
    // Ein Verweis bleibt Verweis; ersetzt wird die Datei, auf die er zeigt.
    std::error_code fehler;
    std::filesystem::path datei = std::filesystem::canonical(pfad, fehler);
    if (fehler)
        datei = pfad;

    struct stat alt {};
    const bool vorhanden = ::stat(datei.c_str(), &alt) == 0;
    if (vorhanden && !S_ISREG(alt.st_mode))
        keineDatei(alt.st_mode);

    raeumeReste(datei);
    std::filesystem::path zwischen;
    Deskriptor aus = legeZwischendateiAn(datei, zwischen);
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

    // Erst mit dem Verzeichniseintrag auf der Platte ueberlebt die Umbenennung einen Absturz.
    auto verzeichnis = datei.parent_path();
    if (verzeichnis.empty())
        verzeichnis = ".";
    Deskriptor ordner = oeffne(verzeichnis, O_RDONLY | O_DIRECTORY);
    if (::fsync(ordner.fd()) != 0 && errno != EINVAL)
        wirf(errno);
    ordner.schliesse();
}

} // namespace base
