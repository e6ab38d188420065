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
#include <grp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "gemeinsam/testverzeichnis.h"
#include "settings/abbruchhilfe.h"
#include "settings/einhaengen.h"

namespace {

namespace fs = std::filesystem;
using settings::TSetup;
using namespace setuptest;
using namespace abbruchtest;

// Ohne Recht zu mounten (ein chroot, dessen / kein Einhaengepunkt ist; ein Container ohne
// Namensraeume) wird die kleine Platte an write und fallocate nachgebildet: ein Ordner mit fester
// Zahl von Seiten, belegt von den Dateien darin, wie ein tmpfs sie zaehlt. Gilt nur im Kind, das
// sie einrichtet; sonst schreibt write unveraendert.
struct NachgebildetePlatte {
    std::string ordner;
    long seiten;
    bool ohneFallocate; // wie manches Netz- oder FUSE-Dateisystem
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

// Bis zu welcher Stelle die Datei hinter fd auf die Platte passt; nullopt: nicht auf ihr.
std::optional<off_t> grenze(int fd)
{
    char ziel[PATH_MAX];
    const std::string verweis = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t laenge = ::readlink(verweis.c_str(), ziel, sizeof ziel);
    const std::string praefix = nachgebildet->ordner + "/";
    struct stat info {};
    if (laenge <= 0 ||
        std::string_view(ziel, static_cast<std::size_t>(laenge)).rfind(praefix, 0) != 0 ||
        ::fstat(fd, &info) != 0)
        return std::nullopt;
    const long seite = ::sysconf(_SC_PAGESIZE);
    const long frei = nachgebildet->seiten - belegteSeiten(nachgebildet->ordner, seite);
    return ((info.st_size + seite - 1) / seite + std::max(frei, 0L)) * seite;
}

} // namespace

extern "C" ssize_t write(int fd, const void* daten, std::size_t anzahl)
{
    if (nachgebildet && anzahl > 0) {
        if (const auto bis = grenze(fd)) {
            const off_t stelle = ::lseek(fd, 0, SEEK_CUR);
            if (stelle >= *bis) {
                errno = ENOSPC;
                return -1;
            }
            anzahl = std::min(anzahl, static_cast<std::size_t>(*bis - stelle));
        }
    }
    return ::syscall(SYS_write, fd, daten, anzahl);
}

extern "C" int fallocate(int fd, int modus, off_t stelle, off_t laenge)
{
    if (nachgebildet) {
        if (const auto bis = grenze(fd)) {
            if (nachgebildet->ohneFallocate || stelle + laenge > *bis) {
                errno = nachgebildet->ohneFallocate ? EOPNOTSUPP : ENOSPC;
                return -1;
            }
        }
    }
    return static_cast<int>(::syscall(SYS_fallocate, fd, modus, stelle, laenge));
}

namespace {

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

// Unter root: Ordner und Datei gehoeren danach dem Benutzer, als der gespeichert wird.
std::string werdeNiemand(const fs::path& ordner)
{
    if (::geteuid() != 0)
        return "";
    for (const auto& pfad :
         {ordner, ordner / "setup.cfg", ordner / "konfig", ordner / "konfig/kettenruf"})
        if (::chown(pfad.c_str(), Niemand, Niemand) != 0)
            return "chown";
    // PR_SET_DUMPABLE: die nachgebildete Platte liest /proc/self/fd auch nach dem Wechsel.
    if (::setgroups(0, nullptr) != 0 || ::setgid(Niemand) != 0 || ::setuid(Niemand) != 0 ||
        ::prctl(PR_SET_DUMPABLE, 1) != 0)
        return "setuid";
    return "";
}

enum class Platte { Echt, Nachgebildet, OhneFallocate };

TEST(SettingsAbbruch, VollePlatteLaesstDieAlteDateiGanz)
{
    const std::string vollerFehler = "Kein Platz auf dem Datenträger";
    struct Fall {
        const char* name;
        long freieSeiten;     // 1: die neue Datei passt zur Haelfte, write bricht mittendrin ab
        bool fuellungIstRest; // die Platte ist voll mit der Zwischendatei eines toten Schreibers
        bool anOrt;           // die eigene Datei in einem Ordner ohne Schreibrecht
        std::string erwartet;
    };
    constexpr long Seiten = 4; // 16 KB
    const Fall faelle[] = {
        {"halb", 1, false, false, vollerFehler + " | alte Datei ganz | fuellung"},
        {"voll", 0, false, false, vollerFehler + " | alte Datei ganz | fuellung"},
        {"voll mit Resten", 0, true, false, "kein Fehler | neue Datei | "},
        {"an Ort, halb", 1, false, true, vollerFehler + " | alte Datei ganz | fuellung konfig"},
        {"an Ort, voll", 0, false, true, vollerFehler + " | alte Datei ganz | fuellung konfig"},
    };
    const bool root = ::geteuid() == 0;
    // Ein echtes kleines tmpfs, wo der Test mounten darf; die nachgebildete Platte immer.
    for (const Platte platte : {Platte::Echt, Platte::Nachgebildet, Platte::OhneFallocate})
        for (const Fall& f : faelle) {
            const bool echt = platte == Platte::Echt;
            // Der Ordner ohne Schreibrecht braucht einen Benutzer ohne Vorrechte; im eigenen
            // Benutzer-Namensraum ist man root ueber das tmpfs. Ohne fallocate aendert sich nur das
            // Speichern an Ort und Stelle.
            if ((f.anOrt && echt && !root) || (!f.anOrt && platte == Platte::OhneFallocate))
                continue;
            Testverzeichnis dir;
            const std::string ergebnis = imKind([&]() -> std::string {
                if (!echt)
                    nachgebildet = NachgebildetePlatte{fs::canonical(dir.pfad()).string(), Seiten,
                                                       platte == Platte::OhneFallocate};
                else if (const auto fehler = einhaengen::kleinesDateisystem(dir.pfad(), Seiten);
                         !fehler.empty())
                    return "ohne Mount-Recht (" + fehler + ")";
                settings::Setupdatei a{buntesRecord()};
                settings::Setupdatei b{neuesRecord()};
                Testverzeichnis::schreibe(dir.setupCfg(), "x");
                b.schreibsetup();
                const std::string neu = Testverzeichnis::lies(dir.setupCfg());
                a.schreibsetup();
                const std::string alt = Testverzeichnis::lies(dir.setupCfg());
                if (f.anOrt)
                    fs::create_directories(dir.pfad() / "konfig/kettenruf");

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
                if (f.anOrt) {
                    if (const auto fehler = werdeNiemand(dir.pfad()); !fehler.empty())
                        return fehler;
                    ::chmod(dir.pfad().c_str(), 0555);
                }

                const std::string text = fehlertext([&] { b.schreibsetup(); });
                const std::string jetzt = Testverzeichnis::lies(dir.setupCfg());
                return text + " | " +
                       (jetzt == alt ? "alte Datei ganz"
                        : jetzt == neu
                            ? "neue Datei"
                            : "beschaedigt, " + std::to_string(jetzt.size()) + " Bytes") +
                       " | " + verbunden(reste(dir.pfad()));
            });
            const std::string art = platte == Platte::Echt           ? ", tmpfs"
                                    : platte == Platte::Nachgebildet ? ", nachgebildet"
                                                                     : ", ohne fallocate";
            if (echt && ergebnis.rfind("ohne Mount-Recht", 0) == 0) {
                // root (CI) muss mounten koennen; ohne Vorrechte sagt die Ausgabe, was fehlt.
                ASSERT_FALSE(root) << f.name << ": " << ergebnis;
                std::cout << "[ Hinweis  ] " << f.name << ": kein echtes tmpfs, " << ergebnis
                          << "; nur die nachgebildete Platte\n";
                RecordProperty("echtePlatte", ergebnis);
                continue;
            }
            EXPECT_EQ(ergebnis, f.erwartet) << f.name << art;
        }
}

} // namespace
