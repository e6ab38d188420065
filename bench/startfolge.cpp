// 900 Starts (9 Plaetze x 100) eines winzigen Programms ueber starteProgrammfolge mit der echten
// Linux-Shell, gegen eine nackte posix_spawn-Schleife und eine bash-Schleife "prog &".
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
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
    launch::LinuxShell shell;
    base::setzeShell(&shell);
    for (auto _ : state)
        benchmark::DoNotOptimize(launch::starteProgrammfolge(setup));
    base::setzeShell(nullptr);
    jeStart(state, 9 * static_cast<int>(anzahl));
}
BENCHMARK(BM_Programmfolge)->Arg(100)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// Nackte Schleife: posix_spawn ohne Attribute; abgeraeumt wird ausserhalb der Messung.
void BM_PosixSpawnNackt(benchmark::State& state)
{
    char* argv[] = {const_cast<char*>(Programm), nullptr};
    std::vector<pid_t> kinder(Starts);
    for (auto _ : state) {
        for (pid_t& kind : kinder)
            posix_spawn(&kind, Programm, nullptr, nullptr, argv, environ);
        state.PauseTiming();
        for (const pid_t kind : kinder)
            waitpid(kind, nullptr, 0);
        state.ResumeTiming();
    }
    jeStart(state, Starts);
}
BENCHMARK(BM_PosixSpawnNackt)->UseRealTime()->Unit(benchmark::kMillisecond);

// Dieselbe Schleife mit den Vorgaben der Linux-Shell (Sitzung, Verzeichnis, Deskriptoren, Signale):
// trennt die Kosten im Kind von denen der Logik.
void BM_PosixSpawnMitVorgaben(benchmark::State& state)
{
    char* argv[] = {const_cast<char*>(Programm), nullptr};
    std::vector<pid_t> kinder(Starts);
    for (auto _ : state) {
        for (pid_t& kind : kinder) {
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
        state.PauseTiming();
        for (const pid_t kind : kinder)
            waitpid(kind, nullptr, 0);
        state.ResumeTiming();
    }
    jeStart(state, Starts);
}
BENCHMARK(BM_PosixSpawnMitVorgaben)->UseRealTime()->Unit(benchmark::kMillisecond);

// bash-Schleife "prog &" ohne wait, abzueglich eines leeren bash-Aufrufs.
double bashSekunden(const char* befehl)
{
    const auto anfang = std::chrono::steady_clock::now();
    if (std::system(befehl) != 0)
        std::fprintf(stderr, "bash scheiterte: %s\n", befehl);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang).count();
}

void BM_BashSchleife(benchmark::State& state)
{
    const std::string schleife =
        "bash -c 'for ((i=0;i<" + std::to_string(Starts) + ";i++)); do " + Programm + " & done'";
    for (auto _ : state) {
        const double leer = bashSekunden("bash -c ':'");
        state.SetIterationTime(bashSekunden(schleife.c_str()) - leer);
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
