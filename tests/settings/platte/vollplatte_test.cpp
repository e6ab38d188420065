// Speichern auf einer vollen Platte: setup.cfg bleibt ganz die alte Datei, oder das Speichern
// gelingt, weil Reste toter Schreiber weichen. Eigenes Testprogramm, denn die nachgebildete
// Platte ersetzt write fuer den ganzen Prozess.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "gemeinsam/testverzeichnis.h"
#include "settings/abbruchhilfe.h"

namespace {

namespace fs = std::filesystem;
using settings::TSetup;
using namespace setuptest;
using namespace abbruchtest;

// Ohne Recht zu mounten (ein chroot, dessen / kein Einhaengepunkt ist; ein Container ohne
// Namensraeume) wird die kleine Platte am Schreibaufruf nachgebildet: ein Ordner mit fester Zahl
// von Seiten, belegt von den Dateien darin, wie ein tmpfs sie zaehlt. Gilt nur im Kind, das sie
// einrichtet; sonst schreibt write unveraendert.
struct NachgebildetePlatte {
    std::string ordner;
    long seiten;
};
std::optional<NachgebildetePlatte> nachgebildet;

long belegteSeiten(const std::string& ordner, long seite)
{
    long seiten = 0;
    std::error_code fehler;
    for (const auto& eintrag : fs::directory_iterator(ordner, fehler)) {
        struct stat info {};
        if (::lstat(eintrag.path().c_str(), &info) == 0 && S_ISREG(info.st_mode))
            seiten += (info.st_size + seite - 1) / seite;
    }
    return seiten;
}

// Wie viele der anzahl Bytes an der Stelle von fd noch auf die Platte passen.
std::size_t passtNoch(int fd, std::size_t anzahl)
{
    char ziel[PATH_MAX];
    const std::string verweis = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t laenge = ::readlink(verweis.c_str(), ziel, sizeof ziel);
    const std::string praefix = nachgebildet->ordner + "/";
    if (laenge <= 0 ||
        std::string_view(ziel, static_cast<std::size_t>(laenge)).rfind(praefix, 0) != 0)
        return anzahl;
    struct stat info {};
    const off_t stelle = ::lseek(fd, 0, SEEK_CUR);
    if (::fstat(fd, &info) != 0 || stelle < 0)
        return anzahl;
    const long seite = ::sysconf(_SC_PAGESIZE);
    const long frei = nachgebildet->seiten - belegteSeiten(nachgebildet->ordner, seite);
    const off_t grenze = ((info.st_size + seite - 1) / seite + std::max(frei, 0L)) * seite;
    return stelle >= grenze ? 0 : std::min(anzahl, static_cast<std::size_t>(grenze - stelle));
}

} // namespace

extern "C" ssize_t write(int fd, const void* daten, std::size_t anzahl)
{
    if (nachgebildet && anzahl > 0) {
        anzahl = passtNoch(fd, anzahl);
        if (anzahl == 0) {
            errno = ENOSPC;
            return -1;
        }
    }
    return ::syscall(SYS_write, fd, daten, anzahl);
}

namespace {

bool schreibeSystemdatei(const char* datei, const std::string& text)
{
    const int fd = ::open(datei, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool gut = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    return ::close(fd) == 0 && gut;
}

// Haengt ein tmpfs von seiten Seiten ueber ordner, nur fuer diesen Prozess: eigener
// Mount-Namensraum, ohne Vorrechte in einem eigenen Benutzer-Namensraum. Leer: gelungen.
std::string kleinesDateisystem(const fs::path& ordner, long seiten)
{
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (uid != 0 || ::unshare(CLONE_NEWNS) != 0) {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return std::string("unshare: ") + std::strerror(errno);
        if (!schreibeSystemdatei("/proc/self/setgroups", "deny") ||
            !schreibeSystemdatei("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !schreibeSystemdatei("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return std::string("uid_map: ") + std::strerror(errno);
    }
    // Nichts davon darf nach aussen dringen.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("mount --make-rprivate: ") + std::strerror(errno);
    // mode=0700: ein Ordner, in dem jeder schreiben darf, gaelte nicht als Programmordner.
    const std::string groesse =
        "size=" + std::to_string(seiten * ::sysconf(_SC_PAGESIZE)) + ",mode=0700";
    if (::mount("none", ordner.c_str(), "tmpfs", 0, groesse.c_str()) != 0)
        return std::string("mount tmpfs: ") + std::strerror(errno);
    return "";
}

// Fuellt das Dateisystem mit einer Datei, bis nur noch frei Seiten uebrig sind.
std::string fuelle(const fs::path& datei, long frei)
{
    const long seite = ::sysconf(_SC_PAGESIZE);
    const int fd = ::open(datei.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return std::string("Fuellung: ") + std::strerror(errno);
    const std::string block(static_cast<std::size_t>(seite), 'f');
    off_t groesse = 0;
    for (ssize_t n; (n = ::write(fd, block.data(), block.size())) > 0;)
        groesse += n;
    const int fehler = errno;
    const bool gut =
        fehler == ENOSPC && groesse >= frei * seite && ::ftruncate(fd, groesse - frei * seite) == 0;
    ::close(fd);
    return gut ? "" : std::string("Fuellung: ") + std::strerror(fehler);
}

TEST(SettingsAbbruch, VollePlatteLaesstDieAlteDateiGanz)
{
    const std::string vollerFehler = "E/A-Fehler " + std::to_string(ENOSPC);
    struct Fall {
        const char* name;
        long freieSeiten;     // 1: die neue Datei passt zur Haelfte, write bricht mittendrin ab
        bool fuellungIstRest; // die Platte ist voll mit der Zwischendatei eines toten Schreibers
        std::string erwartet;
    };
    constexpr long Seiten = 4; // 16 KB
    const Fall faelle[] = {{"halb", 1, false, vollerFehler + " | alte Datei ganz | fuellung"},
                           {"voll", 0, false, vollerFehler + " | alte Datei ganz | fuellung"},
                           {"voll mit Resten", 0, true, "kein Fehler | neue Datei | "}};
    // Ein echtes kleines tmpfs, wo der Test mounten darf; die nachgebildete Platte immer.
    for (const bool echt : {true, false})
        for (const Fall& f : faelle) {
            Testverzeichnis dir;
            const std::string ergebnis = imKind([&]() -> std::string {
                if (!echt)
                    nachgebildet = NachgebildetePlatte{fs::canonical(dir.pfad()).string(), Seiten};
                else if (const auto fehler = kleinesDateisystem(dir.pfad(), Seiten);
                         !fehler.empty())
                    return "ohne Mount-Recht (" + fehler + ")";
                TSetup a = buntesRecord();
                TSetup b = neuesRecord();
                Testverzeichnis::schreibe(dir.setupCfg(), "x");
                settings::schreibsetup(b);
                const std::string neu = Testverzeichnis::lies(dir.setupCfg());
                settings::schreibsetup(a);
                const std::string alt = Testverzeichnis::lies(dir.setupCfg());

                std::string fuellung = "fuellung";
                if (f.fuellungIstRest) {
                    const pid_t tot = ::fork();
                    if (tot == 0)
                        ::_exit(0);
                    ::waitpid(tot, nullptr, 0);
                    fuellung = "setup.cfg.neu-" + std::to_string(tot) + "-0";
                }
                if (const auto fehler = fuelle(dir.pfad() / fuellung, f.freieSeiten);
                    !fehler.empty())
                    return fehler;

                const std::string text = fehlertext([&] { settings::schreibsetup(b); });
                const std::string jetzt = Testverzeichnis::lies(dir.setupCfg());
                return text + " | " +
                       (jetzt == alt ? "alte Datei ganz"
                        : jetzt == neu
                            ? "neue Datei"
                            : "beschaedigt, " + std::to_string(jetzt.size()) + " Bytes") +
                       " | " + verbunden(reste(dir.pfad()));
            });
            if (echt && ergebnis.rfind("ohne Mount-Recht", 0) == 0) {
                // root (CI) muss mounten koennen; ohne Vorrechte sagt die Ausgabe, was fehlt.
                ASSERT_NE(::geteuid(), 0u) << f.name << ": " << ergebnis;
                std::cout << "[ Hinweis  ] " << f.name << ": kein echtes tmpfs, " << ergebnis
                          << "; nur die nachgebildete Platte\n";
                RecordProperty("echtePlatte", ergebnis);
                continue;
            }
            EXPECT_EQ(ergebnis, f.erwartet) << f.name << (echt ? ", tmpfs" : ", nachgebildet");
        }
}

} // namespace
