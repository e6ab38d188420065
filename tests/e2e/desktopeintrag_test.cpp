// Desktop-Eintraege in jedem Platz: das echte Programm startet, was der Eintrag beschreibt.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "gemeinsam/endehilfe.h"
#include "gemeinsam/testverzeichnis.h"
#include "gemeinsam/xsitzung.h"

namespace {

namespace fs = std::filesystem;

// Ein Skript, das "Arbeitsordner|Argument|...|" als eine Zeile ins Protokoll schreibt.
fs::path legeZeugenAn(const fs::path& datei, const fs::path& protokoll)
{
    fs::create_directories(datei.parent_path());
    Testverzeichnis::schreibe(datei, "#!/bin/sh\n{ printf '%s|' \"$(pwd)\" \"$@\"; echo; } >> '" +
                                         protokoll.string() + "'\n");
    fs::permissions(datei, fs::perms::owner_all);
    return datei;
}

fs::path legeEintragAn(const fs::path& datei, const std::string& exec, const fs::path& ordner)
{
    fs::create_directories(ordner);
    Testverzeichnis::schreibe(datei, "[Desktop Entry]\nType=Application\nName=Zeuge\nExec=" + exec +
                                         "\nPath=" + ordner.string() + "\n");
    return datei;
}

// Die Zeilen des Protokolls, sobald es anzahl hat, sortiert (die Kinder laufen nebeneinander).
std::vector<std::string> aufrufe(const fs::path& protokoll, std::size_t anzahl)
{
    std::vector<std::string> gefunden;
    XSitzung::warteBis([&] {
        gefunden = ende::zeilen(protokoll);
        return gefunden.size() >= anzahl;
    });
    std::sort(gefunden.begin(), gefunden.end());
    return gefunden;
}

TEST(EndeDesktopeintrag, EintraegeStartenIhrExecInIhremPathProgrammeDesSuchpfadsImHeimatordner)
{
    XSitzung sitzung;
    const fs::path ordner = sitzung.verzeichnis();
    const fs::path protokoll = ordner / "aufrufe.txt";
    const std::string zeuge = legeZeugenAn(ordner / "zeuge", protokoll).string();
    const fs::path bin = ordner / "bin";
    const fs::path werkzeug = legeZeugenAn(bin / "werkzeug", protokoll);
    const fs::path heim = ordner / "heim";
    fs::create_directory(heim);
    const fs::path dfue =
        legeEintragAn(ordner / "d.desktop", "\"" + zeuge + "\" dfue %F", ordner / "d-ort");
    const fs::path liste =
        legeEintragAn(ordner / "l.desktop", zeuge + " liste \"zwei Worte\"", ordner / "l-ort");
    const fs::path zugang =
        legeEintragAn(ordner / "z.desktop", zeuge + " zugang %k", ordner / "z-ort");
    ende::legeSetupAn(sitzung, [&](settings::TSetup& setup) {
        setup.DFUE = "true";
        setup.Normalexplorer = dfue.string();
        setup.Normalexplorerordner = ordner.string();
        setup.Normalexparameter = "eins 'zwei drei'";
        setup.Schliessen = "true";
        setup.Programme[1] = {liste.string(), ordner.string(), "1"};
        // Der gespeicherte Ordner bleibt der Programmordner; gestartet wird im Heimatordner.
        setup.Programme[2] = {werkzeug.string(), bin.string(), "1"};
        setup.Aufrufnummer = 3;
        setup.Startsoftware[1] = {zugang.string(), ordner.string(), "Zugang", "leer"};
        setup.Groesse = 3;
    });
    const std::vector<std::string> umgebung = {"HOME=" + heim.string(),
                                               "PATH=" + bin.string() + ":" + std::getenv("PATH")};

    sitzung.starteMit({"--normal"}, umgebung);
    EXPECT_TRUE(sitzung.warteAufEnde());
    EXPECT_EQ(aufrufe(protokoll, 3),
              (std::vector<std::string>{(ordner / "d-ort").string() + "|dfue|eins|zwei drei|",
                                        heim.string() + "|",
                                        (ordner / "l-ort").string() + "|liste|zwei Worte|"}));

    fs::remove(protokoll);
    sitzung.starteMit({"--zugang", "1"}, umgebung);
    EXPECT_TRUE(sitzung.warteAufEnde());
    EXPECT_EQ(aufrufe(protokoll, 3),
              (std::vector<std::string>{
                  heim.string() + "|", (ordner / "l-ort").string() + "|liste|zwei Worte|",
                  (ordner / "z-ort").string() + "|zugang|" + zugang.string() + "|"}));
}

} // namespace
