// 900 Starts auf einen Klick: jedes gestartete Programm sieht nur seine drei Standardkanaele,
// kein Kind bleibt als Zombie zurueck, und Kettenruf antwortet danach noch. Viele weitere Starts
// auf einmal: der Status jedes einzelnen stimmt.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <sys/types.h>
#include <vector>

#include "gemeinsam/endehilfe.h"
#include "gemeinsam/testverzeichnis.h"
#include "gemeinsam/xsitzung.h"
#include "settings/setupdatei.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Uhr = std::chrono::steady_clock;

constexpr auto Geduld = 60s;
constexpr int Programme = 9;
constexpr int Aufrufe = 100;

// Schreibt die offenen Deskriptoren des Prozesses in <pid>.fd. Nach exec ist ls derselbe
// Prozess mit denselben Deskriptoren; ls selbst oeffnet nur das Verzeichnis (3). Jeder vierte
// wartet erst, damit sich die Starts ueberlappen.
void legeAufnahmeAn(const fs::path& skript, const fs::path& protokolle)
{
    fs::create_directories(skript.parent_path());
    fs::create_directories(protokolle);
    Testverzeichnis::schreibe(skript, "#!/bin/sh\n"
                                      "case $(( $$ % 4 )) in 0) sleep 0.3 ;; esac\n"
                                      "exec ls -l /proc/self/fd > \"" +
                                          protokolle.string() + "/$$.fd\"\n");
    fs::permissions(skript, fs::perms::owner_all);
}

// "fd -> ziel" je Zeile von ls -l.
std::map<int, std::string> deskriptoren(const fs::path& aufnahme)
{
    std::map<int, std::string> ergebnis;
    std::istringstream ein(Testverzeichnis::lies(aufnahme));
    for (std::string zeile; std::getline(ein, zeile);) {
        const auto pfeil = zeile.find(" -> ");
        if (pfeil == std::string::npos)
            continue;
        const auto anfang = zeile.rfind(' ', pfeil - 1) + 1;
        ergebnis[std::stoi(zeile.substr(anfang, pfeil - anfang))] = zeile.substr(pfeil + 4);
    }
    return ergebnis;
}

// Fertige Aufnahmen: ls hat seine Ausgabe geschlossen, wenn die letzte Zeile dasteht.
std::vector<fs::path> aufnahmen(const fs::path& protokolle)
{
    std::vector<fs::path> fertig;
    for (const auto& eintrag : fs::directory_iterator(protokolle))
        fertig.push_back(eintrag.path());
    return fertig;
}

// Kinder von eltern im Zustand Z (Zombie) nach /proc/*/stat.
std::vector<int> zombies(pid_t eltern)
{
    std::vector<int> gefunden;
    for (const auto& eintrag : fs::directory_iterator("/proc")) {
        const std::string name = eintrag.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream stat(eintrag.path() / "stat");
        std::string zeile;
        if (!std::getline(stat, zeile))
            continue;
        // Der Name in Klammern darf Blanks enthalten: ab der letzten Klammer zaehlen.
        std::istringstream rest(zeile.substr(zeile.rfind(')') + 2));
        char zustand = 0;
        int elternpid = 0;
        rest >> zustand >> elternpid;
        if (zustand == 'Z' && elternpid == eltern)
            gefunden.push_back(std::stoi(name));
    }
    return gefunden;
}

std::size_t offeneDeskriptoren(pid_t pid)
{
    const auto ordner = fs::path("/proc") / std::to_string(pid) / "fd";
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(ordner), fs::directory_iterator{}));
}

TEST(EndeSturm, NeunhundertStartsOhneLeckUndZombie)
{
    XSitzung sitzung;
    const fs::path skript = sitzung.verzeichnis() / "sturm" / "aufnahme";
    const fs::path protokolle = sitzung.verzeichnis() / "protokolle";
    legeAufnahmeAn(skript, protokolle);
    {
        const Testverzeichnis werkstatt;
        settings::Setupdatei datei;
        datei.lesesetup();
        settings::TSetup& setup = datei.setup;
        // Das Programm bleibt nach dem Start offen und zaehlt herunter.
        setup.DFUE = "false";
        setup.Schliessen = "false";
        for (int platz = 1; platz <= Programme; ++platz)
            setup.Programme[platz] = {skript.string(), skript.parent_path().string(),
                                      std::to_string(Aufrufe)};
        setup.Aufrufnummer = Programme + 1;
        datei.schreibsetup();
        Testverzeichnis::schreibe(sitzung.setupCfg(), Testverzeichnis::lies(werkstatt.setupCfg()));
    }

    sitzung.starte();
    const std::string haupt = sitzung.warteAufFenster("Kettenruf", Geduld);
    ASSERT_FALSE(haupt.empty());
    const pid_t kettenruf = sitzung.programmPid();
    const std::size_t deskriptorenVorher = offeneDeskriptoren(kettenruf);

    // "Normal starten" hat den Fokus.
    const auto start = Uhr::now();
    sitzung.taste(haupt, "Return");
    constexpr std::size_t Erwartet = Programme * Aufrufe;
    std::vector<fs::path> fertig;
    XSitzung::warteBis(
        [&] {
            fertig = aufnahmen(protokolle);
            return fertig.size() >= Erwartet;
        },
        Geduld);
    const auto dauer = std::chrono::duration_cast<std::chrono::milliseconds>(Uhr::now() - start);
    std::cout << "[ Messung  ] " << fertig.size() << " Aufnahmen nach " << dauer.count() << " ms\n";
    RecordProperty("sturmMs", static_cast<int>(dauer.count()));
    // Gelesen wird erst, wenn jeder Schreiber (die Aufnahme heisst nach seiner PID) geendet hat;
    // danach kommt auch keine Aufnahme mehr hinzu.
    EXPECT_TRUE(XSitzung::warteBis(
        [&] {
            return std::none_of(fertig.begin(), fertig.end(), [](const fs::path& aufnahme) {
                return fs::exists("/proc/" + aufnahme.stem().string());
            });
        },
        Geduld));
    fertig = aufnahmen(protokolle);
    EXPECT_EQ(fertig.size(), Erwartet);

    std::size_t fremde = 0;
    for (const auto& aufnahme : fertig) {
        const std::string pid = aufnahme.stem().string();
        const auto offen = deskriptoren(aufnahme);
        std::vector<int> nummern;
        for (const auto& [fd, ziel] : offen)
            nummern.push_back(fd);
        const bool sauber = nummern == std::vector<int>{0, 1, 2, 3} &&
                            offen.at(1) == aufnahme.string() &&
                            offen.at(3) == "/proc/" + pid + "/fd";
        if (!sauber && fremde++ < 3)
            ADD_FAILURE() << aufnahme << ":\n" << Testverzeichnis::lies(aufnahme);
    }
    EXPECT_EQ(fremde, 0u);

    const std::vector<int> untote = zombies(kettenruf);
    std::cout << "[ Messung  ] Zombies: " << untote.size() << ", Deskriptoren von Kettenruf "
              << deskriptorenVorher << " -> " << offeneDeskriptoren(kettenruf) << "\n";
    EXPECT_TRUE(untote.empty());
    // Kettenruf selbst behaelt keinen Deskriptor eines Starts.
    EXPECT_LE(offeneDeskriptoren(kettenruf), deskriptorenVorher);

    // Kettenruf antwortet noch: die volle Liste meldet sich beim Oeffnen des Editors.
    EXPECT_TRUE(sitzung.laeuft());
    ASSERT_TRUE(sitzung.menue(haupt, {"alt+b", "Right", "p"}));
    const std::string meldung = sitzung.warteAufKettenruf(true, Geduld);
    ASSERT_FALSE(meldung.empty());
    EXPECT_EQ(sitzung.kastentext(meldung), "---------------------------\n"
                                           "Kettenruf\n"
                                           "---------------------------\n"
                                           "Ihr Speicher ist voll. Löschen sie einen Eintrag.\n"
                                           "---------------------------\n"
                                           "OK   \n"
                                           "---------------------------\n");
    sitzung.taste(meldung, "Return");
    const std::string editor = sitzung.warteAufFenster("Programme hinzufügen", Geduld);
    ASSERT_FALSE(editor.empty());
    sitzung.taste(editor, "Escape");
    EXPECT_TRUE(sitzung.warteBisVerschwunden("Programme hinzufügen", Geduld));
    const std::string zurueck = sitzung.warteAufFenster("Kettenruf", Geduld);
    ASSERT_FALSE(zurueck.empty());
    // Auch nach dieser Runde durch die Fenster hat Kettenruf keinen Zombie.
    EXPECT_TRUE(zombies(kettenruf).empty());
    sitzung.taste(zurueck, "F1");
    EXPECT_TRUE(sitzung.warteAufEnde(Geduld));
}

// Weitere Starts mit --normal auf einmal: wer mit 0 endet, dessen Kette lief genau einmal, wer
// anders endet, dessen nie; offen bleibend und mit "nach Aufruf schliessen", bei dem die Kopie
// nach ihrem Start endet und ein spaeterer Start die naechste wird.
TEST(EndeSturm, JederBestaetigteStartLaeuftGenauEinmal)
{
    constexpr int Starts = 24;
    for (const bool schliessen : {false, true}) {
        SCOPED_TRACE(schliessen ? "nach Aufruf schliessen" : "bleibt offen");
        XSitzung sitzung;
        const auto umgebung = ende::eigenerLaufzeitordner(sitzung);
        const auto protokoll = sitzung.verzeichnis() / "protokoll.txt";
        const auto eins = ende::legeSkriptAn(sitzung.verzeichnis() / "eins", "eins", protokoll);
        ende::legeSetupAn(sitzung, [&](settings::TSetup& setup) {
            setup.DFUE = "false";
            setup.Schliessen = schliessen ? "true" : "false";
            setup.Programme[1] = {eins.string(), eins.parent_path().string(), "1"};
            setup.Aufrufnummer = 2;
        });
        sitzung.starteMit({}, umgebung);
        const std::string haupt = sitzung.warteAufFenster("Kettenruf", Geduld);
        ASSERT_FALSE(haupt.empty());

        std::vector<pid_t> starts;
        for (int start = 0; start < Starts; ++start)
            starts.push_back(sitzung.starteDaneben({"--normal"}, umgebung));
        std::size_t bestaetigt = 0;
        for (const pid_t start : starts) {
            const std::optional<int> status = XSitzung::warteAufStatus(start, Geduld);
            ASSERT_TRUE(status.has_value());
            bestaetigt += *status == 0 ? 1 : 0;
        }
        // Was Kettenruf zugesagt hat, fuehrt es vor seinem Ende aus.
        if (!schliessen) {
            ASSERT_TRUE(
                XSitzung::warteBis([&] { return ende::zeilen(protokoll).size() >= bestaetigt; }));
            sitzung.taste(haupt, "F1");
        }
        EXPECT_TRUE(sitzung.warteAufEnde(Geduld));
        XSitzung::warteBis([&] { return ende::zeilen(protokoll).size() >= bestaetigt; }, 10s);
        // Auch ein abgewiesener Start, der doch noch liefe, braeuchte nur Augenblicke dafuer.
        XSitzung::warteBis([&] { return ende::zeilen(protokoll).size() > bestaetigt; }, 1s);
        std::cout << "[ Messung  ] " << bestaetigt << " von " << Starts << " bestaetigt, "
                  << ende::zeilen(protokoll).size() << " Laeufe\n";
        EXPECT_EQ(ende::zeilen(protokoll).size(), bestaetigt);
        EXPECT_GT(bestaetigt, 0u);
        EXPECT_EQ(sitzung.fehlerausgabe().find("nicht ausgeführt"), std::string::npos)
            << sitzung.fehlerausgabe();
    }
}

} // namespace
