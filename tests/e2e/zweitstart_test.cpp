// Ein weiterer Start mit derselben setup.cfg gibt seinen Auftrag an die laufende Kopie und endet.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "gemeinsam/endehilfe.h"
#include "gemeinsam/xsitzung.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Uhr = std::chrono::steady_clock;

using ende::eigenerLaufzeitordner;

// Counts the lines of the search result, one window id each; no output gives 0. The anchors admit
// only the exact title. Message boxes carry that title too, so a count of 1 also means that none
// is open.
std::size_t sichtbareHauptfenster(XSitzung& sitzung)
{
    std::istringstream liste(sitzung.xdotool({"search", "--onlyvisible", "--name", "^Kettenruf$"}));
    std::size_t anzahl = 0;
    for (std::string kennung; std::getline(liste, kennung);)
        ++anzahl;
    return anzahl;
}

// Wartet, bis die Fehlerausgabe der ersten Kopie text enthaelt.
bool warteAufProtokoll(const XSitzung& sitzung, const std::string& text)
{
    // Looks every 50 ms for at most 5 s. The text comes from the other process, so it may arrive
    // after the second start has already ended.
    for (const auto ende = Uhr::now() + 5s; Uhr::now() < ende; std::this_thread::sleep_for(50ms))
        if (sitzung.fehlerausgabe().find(text) != std::string::npos)
            return true;
    return false;
}

TEST(EndeZweitstart, UebergibtSeinenStartUndEndetInnerhalbEinerSekunde)
{
    XSitzung sitzung;
    const auto umgebung = eigenerLaufzeitordner(sitzung);
    const auto protokoll = sitzung.verzeichnis() / "protokoll.txt";
    const auto eins = ende::legeSkriptAn(sitzung.verzeichnis() / "eins", "eins", protokoll);
    ende::legeSetupAn(sitzung, [&](settings::TSetup& setup) {
        setup.DFUE = "false";
        setup.Schliessen = "false";
        // The script runs in its own folder and reports it through pwd, so the log shows both that
        // it was started and that the working directory was passed on.
        setup.Programme[1] = {eins.string(), eins.parent_path().string(), "1"};
        setup.Aufrufnummer = 2;
    });
    sitzung.starteMit({}, umgebung);
    const std::string haupt = sitzung.warteAufFenster("Kettenruf");
    ASSERT_FALSE(haupt.empty());

    const auto start = Uhr::now();
    const pid_t weiterer = sitzung.starteDaneben({"--normal"}, umgebung);
    // The result is empty when the time runs out, and an empty optional is not equal to 0. The
    // comparison therefore fails for a late end as well as for a bad status.
    EXPECT_EQ(XSitzung::warteAufStatus(weiterer, 1s), 0);
    std::cout << "[ Messung  ] Uebergabe in "
              << std::chrono::duration_cast<std::chrono::milliseconds>(Uhr::now() - start).count()
              << " ms\n";
    const std::string basis = sitzung.verzeichnis().string();
    EXPECT_EQ(ende::aufrufe(protokoll, 1), std::vector<std::string>{"eins " + basis + "/eins"});

    // Ohne Option nur nach vorn: nichts wird gestartet, die Kette lief genau einmal.
    EXPECT_EQ(XSitzung::warteAufStatus(sitzung.starteDaneben({}, umgebung), 1s), 0);
    // Gives a wrongly started script time to write its line. The check then uses zeilen, because
    // aufrufe would return as soon as the one old line is found.
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(ende::zeilen(protokoll).size(), 1u);
    EXPECT_EQ(sichtbareHauptfenster(sitzung), 1u);
    EXPECT_TRUE(sitzung.laeuft());
    sitzung.taste(haupt, "F1");
    EXPECT_TRUE(sitzung.warteAufEnde());
}

// No legeSetupAn here: without prepared settings the program opens with the Hinweis window. The
// second start still ends with 0; that its request was dropped shows only in the error output of
// the running copy.
TEST(EndeZweitstart, OffenerHinweisKommtNachVornUndDerStartUnterbleibt)
{
    XSitzung sitzung;
    const auto umgebung = eigenerLaufzeitordner(sitzung);
    sitzung.starteMit({}, umgebung);
    const std::string hinweis = sitzung.warteAufFenster("Hinweis");
    ASSERT_FALSE(hinweis.empty());
    EXPECT_EQ(XSitzung::warteAufStatus(sitzung.starteDaneben({"--zugang", "2"}, umgebung), 1s), 0);
    EXPECT_TRUE(warteAufProtokoll(sitzung, "kettenruf: weiterer Start mit --zugang 2 nicht "
                                           "ausgeführt: ein anderes Fenster ist offen und steht "
                                           "jetzt vorn\n"))
        << sitzung.fehlerausgabe();
    EXPECT_TRUE(sitzung.fensterSichtbar("Hinweis"));

    sitzung.taste(hinweis, "Escape");
    const std::string haupt = sitzung.warteAufFenster("Kettenruf");
    ASSERT_FALSE(haupt.empty());
    sitzung.taste(haupt, "F1");
    EXPECT_TRUE(sitzung.warteAufEnde());
}

TEST(EndeZweitstart, VerwaisteSteckdoseHaeltKeinenStartAuf)
{
    XSitzung sitzung;
    const auto umgebung = eigenerLaufzeitordner(sitzung);
    ende::legeSetupAn(sitzung, [](settings::TSetup&) {});
    const pid_t abgestuerzt = sitzung.starteDaneben({}, umgebung);
    ASSERT_FALSE(sitzung.warteAufFenster("Kettenruf").empty());
    ::kill(abgestuerzt, SIGKILL);
    // SIGKILL cannot be caught, so the copy has no chance to clear up. The status is -1 instead of
    // an exit code.
    ASSERT_EQ(XSitzung::warteAufStatus(abgestuerzt, 5s), -1);
    // The old window must be gone first, or the search after the restart could find it and take it
    // for the new copy.
    ASSERT_TRUE(sitzung.warteBisVerschwunden("Kettenruf"));
    std::size_t steckdosen = 0;
    for (const auto& eintrag : fs::directory_iterator(sitzung.verzeichnis() / "laufzeit"))
        steckdosen += eintrag.is_socket() ? 1 : 0;
    ASSERT_EQ(steckdosen, 1u); // der Absturz liess sie zurueck

    sitzung.starte(umgebung);
    const std::string haupt = sitzung.warteAufFenster("Kettenruf");
    ASSERT_FALSE(haupt.empty());
    // Die neue Kopie hat die Steckdose uebernommen: ein weiterer Start gibt an sie ab.
    EXPECT_EQ(XSitzung::warteAufStatus(sitzung.starteDaneben({}, umgebung), 1s), 0);
    EXPECT_TRUE(sitzung.laeuft());
    sitzung.taste(haupt, "F1");
    EXPECT_TRUE(sitzung.warteAufEnde());
}

TEST(EndeZweitstart, GleichzeitigeStartsGebenEineKopie)
{
    XSitzung sitzung;
    const auto umgebung = eigenerLaufzeitordner(sitzung);
    ende::legeSetupAn(sitzung, [](settings::TSetup&) {});
    const std::vector<pid_t> starts = {sitzung.starteDaneben({}, umgebung),
                                       sitzung.starteDaneben({}, umgebung),
                                       sitzung.starteDaneben({}, umgebung)};
    ASSERT_FALSE(sitzung.warteAufFenster("Kettenruf").empty());

    // Die weiteren warten auf die Bestaetigung, bis die erste ihre Ereignisschleife erreicht.
    std::vector<pid_t> laufend = starts;
    std::size_t uebergeben = 0;
    for (const auto ende = Uhr::now() + 6s; laufend.size() > 1 && Uhr::now() < ende;) {
        // erase_if asks once per pid, so the counting inside is exact. A start that ends with an
        // error is removed but not counted: with one such start, uebergeben stays at 1 and the
        // check for 2 fails.
        std::erase_if(laufend, [&](pid_t pid) {
            const std::optional<int> status = XSitzung::warteAufStatus(pid, 0ms);
            uebergeben += status == 0 ? 1 : 0;
            return status.has_value();
        });
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_EQ(uebergeben, 2u);
    // Must hold before front() is used: had all three ended, the list would be empty.
    ASSERT_EQ(laufend.size(), 1u);
    EXPECT_EQ(sichtbareHauptfenster(sitzung), 1u);
    sitzung.taste(sitzung.warteAufFenster("Kettenruf"), "F1");
    EXPECT_EQ(XSitzung::warteAufStatus(laufend.front(), 10s), 0);
}

} // namespace
