// Speichern unter Gewalt: ein Schreiber, der mitten im Schreiben getoetet wird.
// setup.cfg ist danach immer ganz die alte oder ganz die neue Datei.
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

#include <fcntl.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "gemeinsam/testverzeichnis.h"
#include "settings/abbruchhilfe.h"

namespace {

namespace fs = std::filesystem;
using settings::TSetup;
using namespace setuptest;
using namespace abbruchtest;
using Uhr = std::chrono::steady_clock;

// Fest, damit ein Fehlschlag mit derselben Folge von Verzoegerungen wiederholbar ist.
constexpr std::uint32_t Saat = 20261215;
constexpr int Runden = 1000;
// Trifft das Toeten zu selten die Zeit, in der die Zwischendatei liegt (auf einer RAM-Platte nur
// wenige Mikrosekunden), laeuft die Kampagne weiter, bis es so oft geschehen ist.
constexpr int MindestensMittendrin = 10;
constexpr int HoechstensRunden = 10000;

struct Kind {
    pid_t pid = -1;
    bool fehler = true;   // weder fertig noch wie bestellt getoetet
    long fertigNach = -1; // Mikrosekunden vom fork bis zum Ende von schreibsetup; -1: nie fertig
};

// Ein Kind schreibt neu. verzoegerung >= 0: es wird nach so vielen Mikrosekunden mit SIGKILL
// getoetet.
Kind schreibeImKind(settings::Setupdatei& neu, long verzoegerung = -1)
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
            neu.schreibsetup();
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
    settings::Setupdatei records[2] = {settings::Setupdatei(buntesRecord()),
                                       settings::Setupdatei(neuesRecord())};
    std::string dateien[2];
    Testverzeichnis::schreibe(dir.setupCfg(), "x");
    for (int i : {1, 0}) {
        records[i].schreibsetup();
        dateien[i] = Testverzeichnis::lies(dir.setupCfg());
        ASSERT_EQ(lies().setup, records[i].setup);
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
        ASSERT_TRUE(g.setup == records[geschrieben ? ziel : liegt].setup) << wo.str();
        ASSERT_TRUE(g.meldungen.empty()) << wo.str();

        // Jeder Schreiber raeumt die Zwischendatei seines getoeteten Vorgaengers weg: es liegt
        // nie mehr als eine, und nach einem vollendeten Schreiben keine.
        auto liegen = reste(dir.pfad());
        // Die Sperrdatei eines getoeteten Schreibers liegt, bis ein Speichern zu Ende kommt.
        std::erase(liegen, std::string("setup.cfg.sperre"));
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
    records[0].schreibsetup();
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

    settings::Setupdatei datei(buntesRecord());
    datei.schreibsetup();

    EXPECT_EQ(reste(dir.pfad()), bleiben);
    EXPECT_EQ(lies().setup, buntesRecord());
}

} // namespace
