/*
 * Drives the program's windows and checks which ones exist, which are visible and what state they
 * are in around the start. A window other than the main one is built when its global name is first
 * used as a pointer, while erzeugt() asks without building, so the order of these accesses
 * matters. Several tests prepare setup.cfg with legeSetupAn, call starte() and then compare the
 * visible windows with the one expected. Depending on that file, the start ends in the hint, the
 * password prompt or the main window, and startpruefungTakt must be idle afterwards.
 */
#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include "gemeinsam/fensterhilfe.h"
#include "hauptfenster/hauptfenster.h"
#include "hauptfenster/hinweis.h"
#include "hauptfenster/passwortabfrage.h"
#include "help/hilfefenster.h"
#include "options/optionsfenster.h"
#include "options/standardabfrage.h"
#include "programme/programmfenster.h"
#include "settings/passwort.h"
#include "settings/setup.h"
#include "settings/setupdatei.h"
#include "startsoftware/startsoftwarefenster.h"
#include "ui/behaelter.h"
#include "ui/bild.h"
#include "ui/etikett.h"
#include "ui/knopf.h"
#include "ui/zeitgeber.h"

namespace {

using FenstersetTest = Fenstertest;

// Qt gives topLevelWidgets() in no particular order. The tests compare the result with a single
// window, so the order cannot upset them.
std::vector<QWidget*> sichtbareFenster()
{
    std::vector<QWidget*> sichtbar;
    for (QWidget* fenster : QApplication::topLevelWidgets())
        if (fenster->isVisible() && fenster->isWindow())
            sichtbar.push_back(fenster);
    return sichtbar;
}

// Legt eine gueltige setup.cfg an (wie nach dem ersten Start) und setzt optional ein Passwort.
void legeSetupAn(const std::string& passwort = {})
{
    // Reading before writing fills datei.setup with a complete set of values, so the written file
    // differs from it only in the password. The callers pass a hash from bildePasswortHash; the
    // empty default stands for no password.
    settings::Setupdatei datei;
    datei.lesesetup();
    datei.setup.Passwort = passwort;
    datei.schreibsetup();
}

// Die sieben Fenster ausser dem Hauptfenster, ob sie schon bestehen (ohne sie zu erzeugen).
std::vector<bool> bestehendeFenster()
{
    // The dot matters: going through the window pointer would build the window that is being asked
    // about. The expected lists below rely on this order, for example index 4 for Hinweisfenster
    // and index 5 for Passwortabfrage.
    return {Programmfenster.erzeugt(), Startsoftwarefenster.erzeugt(), Optionsfenster.erzeugt(),
            Hilfefenster.erzeugt(),    Hinweisfenster.erzeugt(),       Passwortabfrage.erzeugt(),
            Standardabfrage.erzeugt()};
}
const std::vector<bool> keinesBesteht(7, false);

TEST_F(FenstersetTest, AchtFensterMitIhrenTitelnAlleVerborgen)
{
    // Zum Start besteht nur das Hauptfenster; jedes andere entsteht beim ersten Zugriff.
    ASSERT_TRUE(Hauptfenster.erzeugt());
    // Has to come before the table below, because filling that table with pointers builds all
    // seven windows.
    EXPECT_EQ(bestehendeFenster(), keinesBesteht);
    const std::vector<std::pair<QWidget*, QString>> erwartet = {
        {Hauptfenster, "Kettenruf"},
        {Programmfenster, "Programme hinzufügen"},
        {Startsoftwarefenster, "Telefongeselschaften hinzufügen"},
        {Optionsfenster, "Optionen"},
        {Hilfefenster, "Hilfe"},
        {Hinweisfenster, "Hinweis"},
        {Passwortabfrage, "Passwort"},
        {Standardabfrage, "Standard"},
    };
    for (const auto& [fenster, titel] : erwartet) {
        ASSERT_NE(fenster, nullptr);
        EXPECT_EQ(fenster->windowTitle(), titel);
        EXPECT_FALSE(fenster->isVisible()) << titel.toStdString();
    }
    // The accesses in the table were enough to build every window, and the loop has shown that
    // building does not make them visible.
    EXPECT_EQ(bestehendeFenster(), std::vector<bool>(7, true));
    // The test never calls starte(), yet the tick is already running here, waiting for the event
    // loop.
    EXPECT_TRUE(Hauptfenster->startpruefungTakt->aktiv());
    EXPECT_EQ(Hauptfenster->startpruefungTakt->intervall(), 1);
}

TEST_F(FenstersetTest, SpaetErzeugteFensterBeginnenImAnfangszustand)
{
    legeSetupAn();
    starte();
    // Switched on after the start but before the windows are built, so the idle timers checked
    // below are idle despite the animation setting.
    laufendesFensterset().einstellungen().setup.Animation = "true";
    // Guards the meaning of the test: if a window already existed, the checks below would not see
    // its freshly built state.
    ASSERT_EQ(bestehendeFenster(), keinesBesteht);

    // Hilfe: Seite 1 mit blauem erstem Thema, Zeitgeber aus, Bild der Credits an seinem Platz.
    EXPECT_EQ(Hilfefenster->hilfeThema(), 1);
    // Themes count from 1 and pages from 0, so theme 1 belongs to index 0. isVisibleTo is needed
    // because the help window itself is hidden, and isVisible would be false for each page.
    for (std::size_t i = 0; i < Hilfefenster->seiten.size(); ++i) {
        EXPECT_EQ(Hilfefenster->seiten[i]->isVisibleTo(Hilfefenster), i == 0) << i;
        EXPECT_EQ(Hilfefenster->themenVerweise[i]->palette().color(QPalette::WindowText),
                  i == 0 ? QColor(0, 0, 255) : QColor(0, 0, 0))
            << i;
    }
    EXPECT_FALSE(Hilfefenster->farbTakt->aktiv());
    EXPECT_FALSE(Hilfefenster->einblendTakt->aktiv());
    EXPECT_EQ(Hilfefenster->creditsBild->pos(), QPoint(30, 64));
    EXPECT_FALSE(Hilfefenster->obenFertig() || Hilfefenster->linksFertig());

    // Optionsfenster: alle Gruppen zu, kein Schieben.
    for (QWidget* gruppe : {Optionsfenster->passwortGruppe, Optionsfenster->beschriftungGruppe,
                            Optionsfenster->dfueGruppe})
        EXPECT_FALSE(gruppe->isVisibleTo(Optionsfenster));
    EXPECT_FALSE(Optionsfenster->zeitgeber->aktiv());
    EXPECT_FALSE(Programmfenster->animationsZeitgeber->aktiv());
    EXPECT_FALSE(Startsoftwarefenster->animationsZeitgeber->aktiv());
    EXPECT_EQ(sichtbareFenster(), std::vector<QWidget*>{Hauptfenster});
}

// Without legeSetupAn there is no setup.cfg, so the start creates it and shows the hint. Only
// index 4 may be true: no other late window is built on the way.
TEST_F(FenstersetTest, ErsterStartZeigtDenHinweisStattDesHauptfensters)
{
    starte();
    EXPECT_TRUE(std::filesystem::exists(verzeichnis.setupCfg()));
    EXPECT_EQ(bestehendeFenster(),
              (std::vector<bool>{false, false, false, false, true, false, false}));
    EXPECT_TRUE(Hinweisfenster->isVisible());
    EXPECT_FALSE(Hauptfenster->isVisible());
    EXPECT_FALSE(Passwortabfrage->isVisible());
    EXPECT_FALSE(Hauptfenster->startpruefungTakt->aktiv());
}

TEST_F(FenstersetTest, GesetztesPasswortZeigtDieAbfrageUndVerbirgtDasHauptfenster)
{
    legeSetupAn(settings::bildePasswortHash("geheim"));
    starte();
    // The main window must be missing from this list, otherwise it could be used without entering
    // the password.
    EXPECT_EQ(sichtbareFenster(), std::vector<QWidget*>{Passwortabfrage});
    EXPECT_EQ(bestehendeFenster(),
              (std::vector<bool>{false, false, false, false, false, true, false}));
    EXPECT_FALSE(Hauptfenster->startpruefungTakt->aktiv());
}

TEST_F(FenstersetTest, OhneHinweisUndPasswortNurDasHauptfensterUndKeinWeitererTick)
{
    legeSetupAn();
    starte();
    EXPECT_EQ(sichtbareFenster(), std::vector<QWidget*>{Hauptfenster});
    EXPECT_EQ(bestehendeFenster(), keinesBesteht);
    EXPECT_FALSE(Hauptfenster->startpruefungTakt->aktiv());
}

// Here the password prompt is the visible window and the main window is hidden, so the program's
// end must not depend on the closed window having been visible.
TEST_F(FenstersetTest, SchliessenDesVerborgenenHauptfenstersBeendetDasProgramm)
{
    legeSetupAn(settings::bildePasswortHash("geheim"));
    starte();
    ASSERT_FALSE(Hauptfenster->isVisible());
    EXPECT_TRUE(beendetDasProgramm([] { Hauptfenster->close(); }));
}

// Die Meldungen, die beim ersten Zeigen kommen koennen, jeweils mit gesetztem Passwort. Eine echte
// Meldung hat ihre eigene Ereignisschleife: der Rekorder laesst sie eine Weile laufen.
struct Stoerung {
    // Also serves as the suffix of the test name, for which GoogleTest accepts only letters,
    // digits and underscores.
    const char* name;
    std::string_view zeile; // Zeile 3 oder 4, wie sie in der Datei steht
    std::string meldung;
};

// GoogleTest finds this function by its name and the argument type and uses it to show the
// parameter in its output.
void PrintTo(const Stoerung& fall, std::ostream* aus)
{
    *aus << fall.name;
}

const std::string Fehlerhaft =
    "Ihre Setup-Datei ist fehlerhaft. Es kann zu fehlern im Programm kommen";

class StartpruefungNachMeldung : public Fenstertest,
                                 public testing::WithParamInterface<Stoerung> {};

// A message with its own event loop lets startpruefungTakt fire while the main window is still
// being shown. The password prompt must come up all the same, and the main window must not stay
// visible behind it.
TEST_P(StartpruefungNachMeldung, AbfrageKommtUndDasHauptfensterBleibtVerborgen)
{
    const Stoerung& fall = GetParam();
    legeSetupAn(settings::bildePasswortHash("Geheim"));
    std::string inhalt = Testverzeichnis::lies(verzeichnis.setupCfg());
    // Keeps the key with its colon and first blank: "Groesse: 2x" gives "Groesse: ". The trailing
    // blank in "Groesse: 2 " does no harm, since find stops at the first one.
    const std::string schluessel(fall.zeile.substr(0, fall.zeile.find(' ') + 1));
    const auto anfang = inhalt.find(schluessel);
    // Replaces the old line up to its carriage return, so the line ending stays intact. If the key
    // were absent, replace would throw out_of_range instead of testing an unchanged file.
    inhalt.replace(anfang, inhalt.find('\r', anfang) - anfang, fall.zeile);
    Testverzeichnis::schreibe(verzeichnis.setupCfg(), inhalt);
    // Thirty milliseconds of event processing are ample for a tick with an interval of 1 to fall
    // inside the message.
    meldungen.waehrendMeldung = [](const std::string&) { QTest::qWait(30); };

    Hauptfenster->zeige();
    EXPECT_EQ(meldungen.nimm(), std::vector<std::string>{fall.meldung});
    EXPECT_TRUE(warteBis([] { return Passwortabfrage->isVisible(); }, 1000));
    EXPECT_EQ(sichtbareFenster(), std::vector<QWidget*>{Passwortabfrage});
    EXPECT_FALSE(Hauptfenster->startpruefungTakt->aktiv());
}

// A value with a stray letter or blank leads to the general message, while the well-formed number
// 0 for Groesse gets a message of its own.
INSTANTIATE_TEST_SUITE_P(
    Meldungen, StartpruefungNachMeldung,
    testing::Values(Stoerung{"GroesseMitBuchstabe", "Groesse: 2x", Fehlerhaft},
                    Stoerung{"GroesseMitBlank", "Groesse: 2 ", Fehlerhaft},
                    Stoerung{"AufrufnummerMitBuchstabe", "Aufrufnummer: 1x", Fehlerhaft},
                    Stoerung{"GroesseNull", "Groesse: 0",
                             "Die Setupdatei ist fehlerhaft. Überprüfen oder entfernen Sie sie."}),
    [](const testing::TestParamInfo<Stoerung>& info) { return std::string(info.param.name); });

// Ein Lesefehler beim ersten Zeigen: das Fenster behaelt seinen ganzen Aufbau, auch die
// Menueleiste, die vor ihren Menues angelegt wurde.
TEST_F(FenstersetTest, LesefehlerBeimErstenZeigenLaesstDieMenueleisteStehen)
{
    // A directory in place of the file makes the read fail.
    std::filesystem::create_directory(verzeichnis.setupCfg());
    starte();
    EXPECT_EQ(meldungen.nimm(), std::vector<std::string>{"Fehler: Dateizugriff verweigert"});
    ASSERT_TRUE(Hauptfenster->isVisible());
    const auto* leiste = Hauptfenster->findChild<QMenuBar*>();
    ASSERT_NE(leiste, nullptr);
    EXPECT_GT(leiste->height(), 0);
    // A bar laid out without its menus would not have the height that its contents ask for.
    EXPECT_EQ(leiste->height(), leiste->sizeHint().height());
    EXPECT_EQ(Hauptfenster->flaeche()->y(), leiste->height());
    // Bar and area share 121 pixels: a bar of 21 would leave 100 for the area, starting at y = 21.
    EXPECT_EQ(Hauptfenster->flaeche()->height(), 121 - leiste->height());
    EXPECT_EQ(Hauptfenster->normalStartenKnopf->text(), QString("Normal starten"));
}

} // namespace
