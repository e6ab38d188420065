// 900 Starts (9 Plaetze x 100) eines winzigen Programms ueber starteProgrammfolge mit der echten
// Linux-Shell, gegen eine nackte posix_spawn-Schleife und eine bash-Schleife "prog &". Gemessen
// wird bei allen nur das Starten: jede Runde raeumt ihre Kinder danach ungemessen ab, und stderr
// geht nach /dev/null (das Startprotokoll schreibt sonst 900 Zeilen je Runde).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "base/shell.h"
#include "launch/linuxshell.h"
#include "launch/starter.h"
#include "settings/setup.h"

extern char** environ;

namespace {

constexpr const char* Programm = "/bin/true";
constexpr int Starts = 900;

void jeStart(benchmark::State& state, int starts)
{
    state.counters["je_Start"] = benchmark::Counter(
        starts, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Wartet ungemessen, bis jedes Kind geendet hat, ob abgeraeumt von waitpid oder (unter der
// Linux-Shell, SA_NOCLDWAIT) vom Kern: dann blockiert waitpid bis zum letzten und meldet ECHILD.
void warteAufAlleKinder(benchmark::State& state)
{
    state.PauseTiming();
    while (::waitpid(-1, nullptr, 0) > 0 || errno == EINTR) {
    }
    state.ResumeTiming();
}

// stderr nach /dev/null, solange das Objekt lebt.
class OhneFehlerausgabe {
public:
    OhneFehlerausgabe() : gerettet_(::dup(STDERR_FILENO))
    {
        const int nichts = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        ::dup2(nichts, STDERR_FILENO);
        ::close(nichts);
    }
    ~OhneFehlerausgabe()
    {
        ::dup2(gerettet_, STDERR_FILENO);
        ::close(gerettet_);
    }
    OhneFehlerausgabe(const OhneFehlerausgabe&) = delete;
    OhneFehlerausgabe& operator=(const OhneFehlerausgabe&) = delete;

private:
    int gerettet_;
};

settings::TSetup liste(const std::string& anzahl)
{
    settings::TSetup setup;
    for (auto& eintrag : setup.Programme)
        eintrag = {Programm, "/tmp", anzahl};
    return setup;
}

// Blockiert so lange wie der Klick auf "Normal starten".
void BM_Programmfolge(benchmark::State& state)
{
    const auto anzahl = state.range(0);
    const settings::TSetup setup = liste(std::to_string(anzahl));
    const OhneFehlerausgabe still;
    launch::LinuxShell shell;
    base::setzeShell(&shell);
    for (auto _ : state) {
        launch::starteProgrammfolge(setup);
        warteAufAlleKinder(state);
    }
    base::setzeShell(nullptr);
    jeStart(state, 9 * static_cast<int>(anzahl));
}
BENCHMARK(BM_Programmfolge)->Arg(100)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// Nackte Schleife: posix_spawn ohne Attribute.
void BM_PosixSpawnNackt(benchmark::State& state)
{
    const OhneFehlerausgabe still;
    char* argv[] = {const_cast<char*>(Programm), nullptr};
    for (auto _ : state) {
        for (int i = 0; i < Starts; ++i) {
            pid_t kind = -1;
            posix_spawn(&kind, Programm, nullptr, nullptr, argv, environ);
        }
        warteAufAlleKinder(state);
    }
    jeStart(state, Starts);
}
BENCHMARK(BM_PosixSpawnNackt)->UseRealTime()->Unit(benchmark::kMillisecond);

// Dieselbe Schleife mit den Vorgaben der Linux-Shell (Sitzung, Verzeichnis, Deskriptoren, Signale):
// trennt die Kosten im Kind von denen der Logik.
void BM_PosixSpawnMitVorgaben(benchmark::State& state)
{
    const OhneFehlerausgabe still;
    char* argv[] = {const_cast<char*>(Programm), nullptr};
    for (auto _ : state) {
        for (int i = 0; i < Starts; ++i) {
            pid_t kind = -1;
            posix_spawn_file_actions_t aktionen;
            posix_spawnattr_t attribute;
            posix_spawn_file_actions_init(&aktionen);
            posix_spawnattr_init(&attribute);
            posix_spawn_file_actions_addchdir_np(&aktionen, "/tmp");
            posix_spawn_file_actions_addclosefrom_np(&aktionen, 3);
            sigset_t signale;
            sigemptyset(&signale);
            posix_spawnattr_setsigmask(&attribute, &signale);
            sigfillset(&signale);
            posix_spawnattr_setsigdefault(&attribute, &signale);
            posix_spawnattr_setflags(&attribute, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK |
                                                     POSIX_SPAWN_SETSIGDEF);
            posix_spawn(&kind, Programm, &aktionen, &attribute, argv, environ);
            posix_spawnattr_destroy(&attribute);
            posix_spawn_file_actions_destroy(&aktionen);
        }
        warteAufAlleKinder(state);
    }
    jeStart(state, Starts);
}
BENCHMARK(BM_PosixSpawnMitVorgaben)->UseRealTime()->Unit(benchmark::kMillisecond);

// bash-Schleife "prog &": bash misst die Schleife selbst und wartet danach ungemessen auf
// ihre Kinder, wie die anderen Laeufe.
void BM_BashSchleife(benchmark::State& state)
{
    const OhneFehlerausgabe still;
    const std::string befehl = "LC_ALL=C bash -c 'a=$EPOCHREALTIME; for ((i=0;i<" +
                               std::to_string(Starts) + ";i++)); do " + Programm +
                               " & done; b=$EPOCHREALTIME; wait; echo \"$a $b\"'";
    for (auto _ : state) {
        double anfang = 0;
        double ende = 0;
        FILE* bash = ::popen(befehl.c_str(), "r");
        const bool gelesen = bash && std::fscanf(bash, "%lf %lf", &anfang, &ende) == 2;
        if (!bash || ::pclose(bash) != 0 || !gelesen) {
            state.SkipWithError("bash scheiterte");
            break;
        }
        state.SetIterationTime(ende - anfang);
    }
    jeStart(state, Starts);
}
BENCHMARK(BM_BashSchleife)->UseManualTime()->Unit(benchmark::kMillisecond);

// Schreibt am Ende die Verhaeltnisse je Start.
class Verhaeltnisse : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& laeufe) override
    {
        // Mit Wiederholungen zaehlt der Median, sonst der eine Lauf.
        for (const Run& lauf : laeufe) {
            const double wert = lauf.counters.at("je_Start").value;
            if (lauf.run_type == Run::RT_Iteration)
                einzeln_[lauf.run_name.str()] = wert;
            else if (lauf.aggregate_name == "median")
                median_[lauf.run_name.str()] = wert;
        }
        ConsoleReporter::ReportRuns(laeufe);
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const double folge = je("BM_Programmfolge/100/real_time");
        const double nackt = je("BM_PosixSpawnNackt/real_time");
        const double bash = je("BM_BashSchleife/manual_time");
        const double vorgaben = je("BM_PosixSpawnMitVorgaben/real_time");
        if (folge > 0 && nackt > 0 && bash > 0 && vorgaben > 0)
            std::printf(
                "\nje Start: Programmfolge %.1f us, posix_spawn nackt %.1f us, mit Vorgaben "
                "%.1f us, bash %.1f us\n"
                "Programmfolge/posix_spawn nackt: %.2f, Programmfolge/posix_spawn mit "
                "Vorgaben: %.2f, Programmfolge/bash: %.2f\n",
                folge * 1e6, nackt * 1e6, vorgaben * 1e6, bash * 1e6, folge / nackt,
                folge / vorgaben, folge / bash);
    }

private:
    double je(const std::string& name)
    {
        return median_.count(name) ? median_[name] : einzeln_[name];
    }
    std::map<std::string, double> einzeln_;
    std::map<std::string, double> median_;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Verhaeltnisse bericht;
    benchmark::RunSpecifiedBenchmarks(&bericht);
    benchmark::Shutdown();
}
