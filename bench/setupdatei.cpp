// lesesetup + schreibsetup gegen QSaveFile, das dieselben 69 Zeilen schreibt.
#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "base/dateisystem.h"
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
        settings::TSetup setup;
        settings::TLaufzustand zustand;
        settings::lesesetup(setup, zustand);
    }
    ~Ordner() { fs::remove_all(pfad_); }
    fs::path setupCfg() const { return pfad_ / "setup.cfg"; }

private:
    fs::path pfad_;
};

void lesenUndSchreiben(benchmark::State& state)
{
    Ordner ordner;
    settings::TSetup setup;
    settings::TLaufzustand zustand;
    for (auto _ : state) {
        settings::lesesetup(setup, zustand);
        settings::schreibsetup(setup);
    }
}

void qSaveFile(benchmark::State& state)
{
    Ordner ordner;
    std::ifstream ein(ordner.setupCfg(), std::ios::binary);
    std::ostringstream inhalt;
    inhalt << ein.rdbuf();
    const QByteArray bytes = QByteArray::fromStdString(inhalt.str());
    const QString name = QString::fromStdString(ordner.setupCfg().string());
    for (auto _ : state) {
        QSaveFile datei(name);
        // Jede Zeile einzeln und jedes Ergebnis geprueft, sonst gilt eine halbe Datei.
        bool gut = datei.open(QIODevice::WriteOnly);
        for (qsizetype anfang = 0; gut && anfang < bytes.size();) {
            const qsizetype ende = bytes.indexOf("\r\n", anfang) + 2;
            gut = datei.write(bytes.constData() + anfang, ende - anfang) == ende - anfang;
            anfang = ende;
        }
        if (!gut || !datei.commit())
            state.SkipWithError("QSaveFile");
    }
}

} // namespace

BENCHMARK(lesenUndSchreiben)->Unit(benchmark::kMicrosecond)->Repetitions(10);
BENCHMARK(qSaveFile)->Unit(benchmark::kMicrosecond)->Repetitions(10);
BENCHMARK_MAIN();
