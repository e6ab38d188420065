#include "base/sicherdatei.h"

#include <atomic>
#include <cerrno>

#include <fcntl.h>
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

Deskriptor oeffne(const std::filesystem::path& datei, int art, mode_t rechte = 0)
{
    int fd;
    do
        fd = ::open(datei.c_str(), art | O_CLOEXEC, rechte);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        wirf(errno);
    return Deskriptor(fd);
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

// Zwischendatei neben dem Ziel; O_EXCL, damit keine fremde Datei ueberschrieben wird.
Deskriptor legeZwischendateiAn(const std::filesystem::path& datei, std::filesystem::path& name)
{
    static std::atomic<unsigned> zaehler{0};
    for (int versuch = 0;; ++versuch) {
        name = datei;
        name += ".neu-" + std::to_string(::getpid()) + "-" + std::to_string(zaehler++);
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
    Deskriptor ein = oeffne(datei, O_RDONLY);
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
    oeffne(datei, O_WRONLY | O_APPEND).schliesse();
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
