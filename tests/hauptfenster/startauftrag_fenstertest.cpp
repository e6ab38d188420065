/*
 * Follows a start order from the moment it is given, at launch or by a further start, until the
 * programs are launched. Order 0 runs the normal list; a higher number first launches the access
 * program at that place and then the list. An order waits for the startup check and for a password
 * prompt or hint in front of it, and several orders run one after another. The shell recorder
 * notes the launches instead of carrying them out. The settings have to be written before the
 * window is shown, because the start reads them.
 */
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "app/fensterset.h"
#include "gemeinsam/fensterhilfe.h"
#include "hauptfenster/hauptfenster.h"
#include "hauptfenster/hinweis.h"
#include "hauptfenster/passwortabfrage.h"
#include "options/optionsfenster.h"
#include "settings/passwort.h"
#include "settings/setup.h"
#include "settings/setupdatei.h"
#include "ui/eingabe.h"
#include "ui/etikett.h"
#include "ui/knopf.h"
#include "ui/qttext.h"
#include "ui/zeitgeber.h"

namespace {

using StartauftragFenster = Fenstertest;

// Zwei Programme und Zugangsprogramme auf Platz 1 und 2; ohne DFUE, ohne Schliessen.
void legeSetupAn(const std::string& passwort = {}, const std::string& schliessen = "false")
{
    // Reading first creates the file with its defaults, so the later start is no longer a first
    // start and shows no hint. The lines below then change just what the tests depend on.
    settings::Setupdatei datei;
    datei.lesesetup();
    datei.setup.DFUE = "false";
    datei.setup.Schliessen = schliessen;
    datei.setup.Programme[1] = {"/opt/eins/eins", "/opt/eins", "1"};
    datei.setup.Programme[2] = {"/opt/zwei/zwei", "/opt/zwei", "1"};
    // One above the last occupied place: programs 1 and 2 give 3.
    datei.setup.Aufrufnummer = 3;
    datei.setup.Groesse = 4;
    datei.setup.Startsoftware[1] = {"/opt/z1/z1", "/opt/z1", "Zugang 1", "leer"};
    datei.setup.Startsoftware[2] = {"/opt/z2/z2", "/opt/z2", "Zugang 2", "leer"};
    datei.setup.Passwort = passwort;
    datei.schreibsetup();
}

std::vector<std::string> gestartet(const Shellrekorder& shell)
{
    std::vector<std::string> dateien;
    // Keeps the launch order, so the comparisons check the sequence as well as the names.
    for (const Start& start : shell.starts)
        dateien.push_back(start.datei);
    return dateien;
}

// Laesst die Ereignisschleife laufen, damit ein zurueckgestellter Auftrag Gelegenheit hat.
void lasseLaufen()
{
    // A fixed wait for cases where nothing may happen. Where something is expected, the tests use
    // warteBis and go on as soon as it has happened.
    QTest::qWait(50);
}

TEST_F(StartauftragFenster, NormalLaeuftEinmalNachDerStartpruefung)
{
    legeSetupAn();
    laufendesFensterset().setzeStartauftrag(0);
    Hauptfenster->zeige();
    EXPECT_TRUE(shell.starts.empty()); // nicht schon beim Zeigen, erst nach der Startpruefung
    // Two launches and not three, because DFUE is off and no connection step comes first.
    ASSERT_TRUE(warteBis([this] { return shell.starts.size() == 2; }));
    EXPECT_EQ(gestartet(shell), (std::vector<std::string>{"/opt/eins/eins", "/opt/zwei/zwei"}));
    EXPECT_FALSE(Hauptfenster->startpruefungTakt->aktiv());
    EXPECT_TRUE(Hauptfenster->countdownTakt->aktiv()); // der Countdown laeuft wie nach dem Klick
    // Two programs with "1" each give a countdown of 2.
    EXPECT_EQ(Hauptfenster->zaehlerAnzeige->text(), "2");

    // Ein spaeteres Zeigen startet nicht noch einmal.
    Hauptfenster->verberge();
    // The order was used up by the first run, so the number of launches has to stay at 2.
    Hauptfenster->zeige();
    lasseLaufen();
    EXPECT_EQ(shell.starts.size(), 2u);
}

TEST_F(StartauftragFenster, ZugangWartetAufDasRichtigePasswort)
{
    legeSetupAn(settings::bildePasswortHash("Geheim"));
    laufendesFensterset().setzeStartauftrag(2);
    starte();
    ASSERT_TRUE(Passwortabfrage->isVisible());
    // Gives the order a chance to run behind the open prompt; it must hold still until the
    // password is right.
    lasseLaufen();
    EXPECT_TRUE(shell.starts.empty());

    Passwortabfrage->passwortFeld->setzeText("Falsch");
    Passwortabfrage->okKnopf->click();
    EXPECT_EQ(meldungen.nimm(), std::vector<std::string>{"Das Passwort ist falsch!"});
    lasseLaufen();
    EXPECT_TRUE(shell.starts.empty());

    Passwortabfrage->passwortFeld->setzeText("Geheim");
    Passwortabfrage->okKnopf->click();
    // One access program plus the two from the list make 3.
    ASSERT_TRUE(warteBis([this] { return shell.starts.size() == 3; }));
    EXPECT_EQ(gestartet(shell),
              (std::vector<std::string>{"/opt/z2/z2", "/opt/eins/eins", "/opt/zwei/zwei"}));
    EXPECT_EQ(shell.starts[0].verzeichnis, "/opt/z2");
}

TEST_F(StartauftragFenster, UnbesetzterZugangTutNichtsWieDerKlick)
{
    legeSetupAn();
    // Place 3 is not filled by legeSetupAn. The order then does not fall back to the normal list
    // either, and no countdown begins.
    laufendesFensterset().setzeStartauftrag(3);
    starte();
    lasseLaufen();
    EXPECT_TRUE(shell.starts.empty());
    EXPECT_FALSE(Hauptfenster->countdownTakt->aktiv());
    EXPECT_TRUE(Hauptfenster->isVisible());
}

TEST_F(StartauftragFenster, ErsterStartWartetAufDenHinweisUndEndetWieDerKlick)
{
    // Standardwerte: DFUE an ohne vorhandenes Programm, keine Programme, Schliessen an.
    laufendesFensterset().setzeStartauftrag(0);
    // No settings were written beforehand, so this counts as a first start and the hint appears.
    starte();
    ASSERT_TRUE(Hinweisfenster->isVisible());
    lasseLaufen();
    // Both messages come from the order itself, so an empty recorder shows that it has not run
    // while the hint is open.
    EXPECT_TRUE(meldungen.nimm().empty());

    // Closing the hint releases the order. It reports both problems, launches nothing, and the
    // program still ends because closing is on by default.
    EXPECT_TRUE(beendetDasProgramm([] { Hinweisfenster->programmKnopf->click(); }));
    EXPECT_EQ(meldungen.nimm(),
              (std::vector<std::string>{
                  "Kann DFÜ-Netzwerk nicht starten. Falsche Angabe des aufzufufenden Programmes.",
                  "Sie müssen erst Programme, die gestartet werden sollen, definieren. Dies können "
                  "Sie unter --> Bearbeiten --> Hinzufügen --> Programme."}));
    EXPECT_TRUE(shell.starts.empty());
}

// Ein weiterer Start hat uebergeben: wie ein Klick, aber nur, wenn das Hauptfenster dran ist.
TEST_F(StartauftragFenster, UebergebenerAuftragLaeuftWieEinKlick)
{
    legeSetupAn();
    starte();
    // Without an order the call just brings the window forward; it reports success and launches
    // nothing.
    EXPECT_TRUE(laufendesFensterset().uebernimmAuftrag(std::nullopt));
    lasseLaufen();
    EXPECT_TRUE(shell.starts.empty());

    EXPECT_TRUE(laufendesFensterset().uebernimmAuftrag(2));
    ASSERT_TRUE(warteBis([this] { return shell.starts.size() == 3; }));
    EXPECT_EQ(gestartet(shell),
              (std::vector<std::string>{"/opt/z2/z2", "/opt/eins/eins", "/opt/zwei/zwei"}));
    EXPECT_TRUE(Hauptfenster->countdownTakt->aktiv());
}

TEST_F(StartauftragFenster, UebergebenerAuftragUnterbleibtBeiOffenemFenster)
{
    legeSetupAn();
    starte();
    // Opening the options hides the main window, and that is what makes the next order fail.
    Hauptfenster->beiOptionen();
    ASSERT_TRUE(Optionsfenster->isVisible());
    // False means refused and not postponed: nothing is launched later either.
    EXPECT_FALSE(laufendesFensterset().uebernimmAuftrag(0));
    EXPECT_TRUE(
        laufendesFensterset().uebernimmAuftrag(std::nullopt)); // nur nach vorn: nichts unterbleibt
    lasseLaufen();
    EXPECT_TRUE(shell.starts.empty());
    EXPECT_TRUE(Optionsfenster->isVisible());
    EXPECT_FALSE(Hauptfenster->isVisible());
}

// Weitere Starts, die kommen, bevor der erste Auftrag lief: keiner ersetzt einen anderen.
TEST_F(StartauftragFenster, UebergebeneAuftraegeLaufenAlleDerReiheNach)
{
    legeSetupAn();
    laufendesFensterset().setzeStartauftrag(1);
    Hauptfenster->zeige();
    // Order 1 is still waiting for the startup check, so both further orders are accepted and
    // queue up behind it.
    EXPECT_TRUE(laufendesFensterset().uebernimmAuftrag(0));
    EXPECT_TRUE(laufendesFensterset().uebernimmAuftrag(2));
    EXPECT_TRUE(shell.starts.empty());
    // Access 1 with the list, the list alone, access 2 with the list: 3 + 2 + 3 = 8.
    ASSERT_TRUE(warteBis([this] { return shell.starts.size() == 8; }));
    EXPECT_EQ(gestartet(shell),
              (std::vector<std::string>{"/opt/z1/z1", "/opt/eins/eins", "/opt/zwei/zwei",
                                        "/opt/eins/eins", "/opt/zwei/zwei", "/opt/z2/z2",
                                        "/opt/eins/eins", "/opt/zwei/zwei"}));
}

// Was ein weiterer Start zugesagt bekam, laeuft noch, wenn Kettenruf nach dem eigenen Start
// schliesst; kann es nicht laufen, sagt eine Zeile im Protokoll das.
TEST_F(StartauftragFenster, ZugesagteAuftraegeLaufenNochVorDemEnde)
{
    legeSetupAn({}, "true");
    laufendesFensterset().setzeStartauftrag(0);
    // The end follows from the orders and not from a click, so showing the window and handing over
    // the orders both happen inside the call. The first order alone would already close the
    // program; the two accepted ones have to run before that, giving 2 + 3 + 2 = 7 launches.
    EXPECT_TRUE(beendetDasProgramm([] {
        Hauptfenster->zeige();
        laufendesFensterset().uebernimmAuftrag(2);
        laufendesFensterset().uebernimmAuftrag(0);
    }));
    EXPECT_EQ(gestartet(shell),
              (std::vector<std::string>{"/opt/eins/eins", "/opt/zwei/zwei", "/opt/z2/z2",
                                        "/opt/eins/eins", "/opt/zwei/zwei", "/opt/eins/eins",
                                        "/opt/zwei/zwei"}));
}

TEST_F(StartauftragFenster, ZugesagterAuftragUnterbleibtMitZeileWennKettenrufVorherEndet)
{
    // Die Passwortabfrage kommt vor den Auftrag, und dort endet Kettenruf.
    legeSetupAn(settings::bildePasswortHash("Geheim"));
    Hauptfenster->zeige();
    // Accepted although the prompt will come first, so the caller has been told yes and the later
    // failure needs its own line.
    EXPECT_TRUE(laufendesFensterset().uebernimmAuftrag(1));
    ASSERT_TRUE(warteBis([] { return Passwortabfrage->isVisible(); }));
    // Capturing begins just before the end, so the exact comparison covers the output of the
    // shutdown.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(beendetDasProgramm([] { Passwortabfrage->beendenKnopf->click(); }));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "kettenruf: weiterer Start mit --zugang 1 nicht ausgeführt: Kettenruf endet, bevor "
              "das Hauptfenster wieder dran war\n");
    EXPECT_TRUE(shell.starts.empty());
}

} // namespace
