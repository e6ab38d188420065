// Speichern der setup.cfg: schreibsetup ganz, das sichere Schreiben allein und QSaveFile mit
// denselben Bytes und denselben Syncs.
#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

#include "base/dateisystem.h"
#include "base/sicherdatei.h"
#include "settings/setupdatei.h"

namespace {

namespace fs = std::filesystem;

// Frisches Verzeichnis mit einer Standarddatei; wird am Ende entfernt.
class Ordner {
public:
    Ordner()
    {
        std::string muster = (fs::temp_directory_path() / "kettenruf-bench-XXXXXX").string();
        if (!::mkdtemp(muster.data()))
            throw std::runtime_error("mkdtemp");
        pfad_ = muster;
        base::setzeProgrammVerzeichnis(pfad_);
        settings::Setupdatei datei;
        datei.lesesetup();
    }
    ~Ordner() { fs::remove_all(pfad_); }
    fs::path setupCfg() const { return pfad_ / "setup.cfg"; }

private:
    fs::path pfad_;
};

std::string inhalt(const fs::path& datei)
{
    std::ifstream ein(datei, std::ios::binary);
    std::ostringstream bytes;
    bytes << ein.rdbuf();
    return bytes.str();
}

// Das ganze Speichern: Record zu 69 Zeilen in Windows-1252, dann sicher schreiben.
void schreibsetup(benchmark::State& state)
{
    Ordner ordner;
    settings::Setupdatei datei;
    datei.lesesetup();
    for (auto _ : state)
        datei.schreibsetup();
}

// Nur das sichere Schreiben fertiger Bytes: Zwischendatei, fdatasync, rename, fsync des Ordners.
void speichereSicher(benchmark::State& state)
{
    Ordner ordner;
    const std::string bytes = inhalt(ordner.setupCfg());
    for (auto _ : state)
        benchmark::DoNotOptimize(base::speichereSicher(ordner.setupCfg(), bytes));
}

// Dieselbe Arbeit mit Qt: QSaveFile synchronisiert die Datei beim commit; den Ordner danach
// synchronisiert es nicht, das folgt hier von Hand.
void qSaveFile(benchmark::State& state)
{
    Ordner ordner;
    const QByteArray bytes = QByteArray::fromStdString(inhalt(ordner.setupCfg()));
    const QString name = QString::fromStdString(ordner.setupCfg().string());
    const std::string ort = ordner.setupCfg().parent_path().string();
    for (auto _ : state) {
        QSaveFile datei(name);
        const bool gut = datei.open(QIODevice::WriteOnly) && datei.write(bytes) == bytes.size() &&
                         datei.commit();
        const int verzeichnis = ::open(ort.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (!gut || verzeichnis < 0 || ::fsync(verzeichnis) != 0)
            state.SkipWithError("QSaveFile");
        if (verzeichnis >= 0)
            ::close(verzeichnis);
    }
}

} // namespace

BENCHMARK(schreibsetup)->Unit(benchmark::kMicrosecond);
BENCHMARK(speichereSicher)->Unit(benchmark::kMicrosecond);
BENCHMARK(qSaveFile)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
