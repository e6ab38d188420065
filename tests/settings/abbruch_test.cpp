// Speichern unter Gewalt: ein Schreiber, der mitten im Schreiben getoetet wird, und eine volle
// Platte. setup.cfg ist danach immer ganz die alte oder ganz die neue Datei.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <random>
#include <sstream>
#include <thread>

#include <climits>
#include <optional>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "gemeinsam/testverzeichnis.h"
#include "settings/setuphilfe.h"

namespace {

namespace fs = std::filesystem;
using settings::TSetup;
using namespace setuptest;
using Uhr = std::chrono::steady_clock;

// Fest, damit ein Fehlschlag mit derselben Folge von Verzoegerungen wiederholbar ist.
constexpr std::uint32_t Saat = 20261215;
constexpr int Runden = 1000;
// Trifft das Toeten zu selten die Zeit, in der die Zwischendatei liegt (auf einer RAM-Platte nur
// wenige Mikrosekunden), laeuft die Kampagne weiter, bis es so oft geschehen ist.
constexpr int MindestensMittendrin = 10;
constexpr int HoechstensRunden = 10000;

// Groesser als eine Speicherseite, damit eine volle Platte mitten in der Datei zuschlagen kann.
TSetup neuesRecord()
{
    TSetup s = standardRecord();
    s.Normalcaption = "Neu gespeichert";
    s.Aufrufnummer = 4;
    s.AufrufnummerText = "4";
    for (int k = 1; k <= 3; ++k)
        s.Programme[k] = {"/opt/" + std::string(3000, static_cast<char>('a' + k)), "/opt", "2"};
    return s;
}

// Alles im Verzeichnis ausser setup.cfg, sortiert.
std::vector<std::string> reste(const fs::path& ordner)
{
    std::vector<std::string> namen;
    for (const auto& eintrag : fs::directory_iterator(ordner))
        if (eintrag.path().filename() != "setup.cfg")
            namen.push_back(eintrag.path().filename().string());
    std::sort(namen.begin(), namen.end());
    return namen;
}

std::string verbunden(const std::vector<std::string>& namen)
{
    std::string text;
    for (const auto& n : namen)
        text += (text.empty() ? "" : " ") + n;
    return text;
}

struct Kind {
    pid_t pid = -1;
    bool fehler = true;   // weder fertig noch wie bestellt getoetet
    long fertigNach = -1; // Mikrosekunden vom fork bis zum Ende von schreibsetup; -1: nie fertig
};

// Ein Kind schreibt neu. verzoegerung >= 0: es wird nach so vielen Mikrosekunden mit SIGKILL
// getoetet.
Kind schreibeImKind(TSetup& neu, long verzoegerung = -1)
{
    // Das Kind meldet, wann es fertig war: das Ende des Prozesses kostet selbst Zeit (unter
    // AddressSanitizer viel), die nicht zum Schreiben zaehlt.
    int rohr[2];
    if (::pipe2(rohr, O_CLOEXEC) != 0)
        return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(rohr[0]);
        try {
            settings::schreibsetup(neu);
        } catch (...) {
            ::_exit(3);
        }
        const auto fertig = Uhr::now().time_since_epoch().count();
        if (::write(rohr[1], &fertig, sizeof fertig) != sizeof fertig)
            ::_exit(4);
        ::_exit(0);
    }
    const auto start = Uhr::now();
    ::close(rohr[1]);
    Kind kind;
    kind.pid = pid;
    if (pid > 0) {
        if (verzoegerung >= 0) {
            // Schlafen statt aktiv warten: auf einer ausgelasteten Maschine naehme das Warten
            // dem Kind sonst den Prozessor weg, und es kaeme vor dem Toeten gar nicht zum
            // Schreiben.
            std::this_thread::sleep_until(start + std::chrono::microseconds(verzoegerung));
            ::kill(pid, SIGKILL);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        const bool getoetet = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        const bool fertig = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        kind.fehler = !fertig && !(getoetet && verzoegerung >= 0);
        Uhr::rep ende = 0;
        if (::read(rohr[0], &ende, sizeof ende) == sizeof ende)
            kind.fertigNach = std::chrono::duration_cast<std::chrono::microseconds>(
                                  Uhr::time_point(Uhr::duration(ende)) - start)
                                  .count();
    }
    ::close(rohr[0]);
    return kind;
}

TEST(SettingsAbbruch, GetoeteterSchreiberHinterlaesstAlteOderNeueDatei)
{
    Testverzeichnis dir;
    // Zwei Records; jedes Kind schreibt das, was gerade nicht in der Datei steht. So braucht es
    // zwischen den Runden kein Zuruecksetzen, das selbst auf die Platte muesste.
    TSetup records[2] = {buntesRecord(), neuesRecord()};
    std::string dateien[2];
    Testverzeichnis::schreibe(dir.setupCfg(), "x");
    for (int i : {1, 0}) {
        settings::schreibsetup(records[i]);
        dateien[i] = Testverzeichnis::lies(dir.setupCfg());
        ASSERT_EQ(lies().setup, records[i]);
    }
    int liegt = 0;

    // Dauer eines ganzen Schreibens im Kind, vom fork bis zum Ende von schreibsetup: der Median
    // der letzten 21 Schreiben ohne Toeten. Alle zehn Runden kommt eines hinzu, damit die
    // Verzoegerungen einer wechselnden Last der Maschine folgen.
    std::vector<long> dauern(21);
    std::size_t naechste = 0;
    long dauer = 0;
    const auto eiche = [&] {
        const Kind kind = schreibeImKind(records[1 - liegt]);
        if (kind.fehler || kind.fertigNach < 0)
            return false;
        liegt = 1 - liegt;
        dauern[naechste++ % dauern.size()] = std::max(kind.fertigNach, 1L);
        auto sortiert = dauern;
        std::nth_element(sortiert.begin(), sortiert.begin() + 10, sortiert.end());
        dauer = sortiert[10];
        return Testverzeichnis::lies(dir.setupCfg()) == dateien[liegt];
    };
    for (std::size_t i = 0; i < dauern.size(); ++i)
        ASSERT_TRUE(eiche()) << "das Kind konnte nicht schreiben";

    // Auf die Mikrosekunde genau aufwachen statt mit den ueblichen 50 us Spielraum.
    const int spielraum = ::prctl(PR_GET_TIMERSLACK);
    ::prctl(PR_SET_TIMERSLACK, 1UL);
    struct Zurueck {
        int wert;
        ~Zurueck() { ::prctl(PR_SET_TIMERSLACK, static_cast<unsigned long>(wert)); }
    } zurueck{spielraum};

    std::mt19937 zufall(Saat);
    std::uniform_real_distribution<double> anteil(0.0, 1.5);
    int alt = 0, mittendrin = 0, neu = 0;
    const auto beginn = Uhr::now();
    int runde = 1;
    for (; runde <= Runden || (mittendrin < MindestensMittendrin && runde <= HoechstensRunden);
         ++runde) {
        if (runde % 10 == 0) {
            ASSERT_TRUE(eiche()) << "das Kind konnte nicht schreiben, Runde " << runde;
        }
        const long verzoegerung = std::lround(anteil(zufall) * static_cast<double>(dauer));
        std::ostringstream wo;
        wo << "Saat " << Saat << ", Runde " << runde << ", getoetet nach " << verzoegerung
           << " us (ein Schreiben dauert " << dauer << " us)";

        const int ziel = 1 - liegt;
        const Kind kind = schreibeImKind(records[ziel], verzoegerung);
        ASSERT_FALSE(kind.fehler) << "das Kind konnte nicht schreiben; " << wo.str();

        ASSERT_TRUE(fs::is_regular_file(dir.setupCfg())) << "setup.cfg fehlt; " << wo.str();
        const std::string bytes = Testverzeichnis::lies(dir.setupCfg());
        ASSERT_TRUE(bytes == dateien[liegt] || bytes == dateien[ziel])
            << bytes.size() << " Bytes, weder alt (" << dateien[liegt].size() << ") noch neu ("
            << dateien[ziel].size() << "); " << wo.str();
        const bool geschrieben = bytes == dateien[ziel];
        const Gelesen g = lies();
        ASSERT_TRUE(g.setup == records[geschrieben ? ziel : liegt]) << wo.str();
        ASSERT_TRUE(g.meldungen.empty()) << wo.str();

        // Jeder Schreiber raeumt die Zwischendatei seines getoeteten Vorgaengers weg: es liegt
        // nie mehr als eine, und nach einem vollendeten Schreiben keine.
        const auto liegen = reste(dir.pfad());
        ASSERT_LE(liegen.size(), geschrieben ? 0u : 1u) << verbunden(liegen) << "; " << wo.str();
        const std::string eigene = "setup.cfg.neu-" + std::to_string(kind.pid) + "-";
        const bool getroffen = !liegen.empty() && liegen[0].rfind(eigene, 0) == 0;
        (geschrieben ? neu : getroffen ? mittendrin : alt)++;
        if (geschrieben)
            liegt = ziel;
    }
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(Uhr::now() - beginn).count();

    const int runden = runde - 1;
    std::cout << "[ Abbruch  ] " << runden << " Runden in " << ms << " ms (" << ms * 1000 / runden
              << " us je Runde, ein Schreiben " << dauer << " us): alt " << alt + mittendrin
              << " (davon mitten im Schreiben getoetet " << mittendrin << "), neu " << neu
              << ", Saat " << Saat << "\n";
    RecordProperty("Runden", runden);
    RecordProperty("alt", alt + mittendrin);
    RecordProperty("mittendrin", mittendrin);
    RecordProperty("neu", neu);
    // Sonst traefe das Toeten nicht jede Phase: vor, waehrend und nach dem Schreiben.
    EXPECT_GT(alt, 0);
    EXPECT_GE(mittendrin, MindestensMittendrin);
    EXPECT_GT(neu, 0);

    // Der letzte Rest geht mit dem naechsten Speichern.
    settings::schreibsetup(records[0]);
    EXPECT_EQ(verbunden(reste(dir.pfad())), "");
}

TEST(SettingsAbbruch, NurZwischendateienToterSchreiberVerschwinden)
{
    Testverzeichnis dir;
    Testverzeichnis::schreibe(dir.setupCfg(), "x");
    const pid_t kind = ::fork();
    if (kind == 0)
        ::_exit(0);
    ASSERT_GT(kind, 0);
    ::waitpid(kind, nullptr, 0);
    const std::string tot = "setup.cfg.neu-" + std::to_string(kind);

    const std::string fremd = "andere.cfg.neu-" + std::to_string(kind) + "-0";
    for (const std::string& name :
         {tot + "-7", tot + "-8", std::string("setup.cfg.neu-1-3"), tot, tot + "-1.bak", fremd})
        Testverzeichnis::schreibe(dir.pfad() / name, "Rest");
    fs::create_directory(dir.pfad() / (tot + "-9"));
    std::vector<std::string> bleiben = {"setup.cfg.neu-1-3", tot, tot + "-1.bak", tot + "-9",
                                        fremd};
    // Die Reste eines anderen Benutzers gehen uns nichts an.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown((dir.pfad() / (tot + "-8")).c_str(), 65534, 65534), 0);
        bleiben.push_back(tot + "-8");
    }
    std::sort(bleiben.begin(), bleiben.end());

    TSetup setup = buntesRecord();
    settings::schreibsetup(setup);

    EXPECT_EQ(reste(dir.pfad()), bleiben);
    EXPECT_EQ(lies().setup, buntesRecord());
}

// ---------------------------------------------------------------- volle Platte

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
    const std::string groesse = "size=" + std::to_string(seiten * ::sysconf(_SC_PAGESIZE));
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
                RecordProperty("echtePlatte", ergebnis);
                continue;
            }
            EXPECT_EQ(ergebnis, f.erwartet) << f.name << (echt ? ", tmpfs" : ", nachgebildet");
        }
}

} // namespace
