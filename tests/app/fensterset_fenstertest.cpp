#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include "app/anfang.h"
#include "app/form1.h"
#include "app/passwortform.h"
#include "gemeinsam/fensterhilfe.h"
#include "help/hilfe.h"
#include "options/optionen.h"
#include "options/standard.h"
#include "programme/hinzufuegenprogramme.h"
#include "settings/passwort.h"
#include "settings/setup.h"
#include "settings/setupdatei.h"
#include "startsoftware/hinzutel.h"
#include "ui/behaelter.h"
#include "ui/bild.h"
#include "ui/etikett.h"
#include "ui/knopf.h"
#include "ui/zeitgeber.h"

namespace {

using FenstersetTest = Fenstertest;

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
    settings::Setupdatei datei;
    datei.lesesetup();
    datei.setup.Passwort = passwort;
    datei.schreibsetup();
}

// Die sieben Fenster ausser dem Hauptfenster, ob sie schon bestehen (ohne sie zu erzeugen).
std::vector<bool> bestehendeFenster()
{
    return {Hinzufuegenprogramme.erzeugt(),
            hinzutel.erzeugt(),
            Optionen.erzeugt(),
            Hilfe.erzeugt(),
            Anfang.erzeugt(),
            Passwortform.erzeugt(),
            Standard.erzeugt()};
}
const std::vector<bool> keinesBesteht(7, false);

TEST_F(FenstersetTest, AchtFensterMitIhrenTitelnAlleVerborgen)
{
    // Zum Start besteht nur das Hauptfenster; jedes andere entsteht beim ersten Zugriff.
    ASSERT_TRUE(Form1.erzeugt());
    EXPECT_EQ(bestehendeFenster(), keinesBesteht);
    const std::vector<std::pair<QWidget*, QString>> erwartet = {
        {Form1, "Kettenruf"},
        {Hinzufuegenprogramme, "Programme hinzufügen"},
        {hinzutel, "Telefongeselschaften hinzufügen"},
        {Optionen, "Optionen"},
        {Hilfe, "Hilfe"},
        {Anfang, "Hinweis"},
        {Passwortform, "Passwort"},
        {Standard, "Standard"},
    };
    for (const auto& [fenster, titel] : erwartet) {
        ASSERT_NE(fenster, nullptr);
        EXPECT_EQ(fenster->windowTitle(), titel);
        EXPECT_FALSE(fenster->isVisible()) << titel.toStdString();
    }
    EXPECT_EQ(bestehendeFenster(), std::vector<bool>(7, true));
    EXPECT_TRUE(Form1->startpruefungTakt->aktiv());
    EXPECT_EQ(Form1->startpruefungTakt->intervall(), 1);
}

TEST_F(FenstersetTest, SpaetErzeugteFensterBeginnenImAnfangszustand)
{
    legeSetupAn();
    starte();
    laufendesFensterset().einstellungen().setup.Animation = "true";
    ASSERT_EQ(bestehendeFenster(), keinesBesteht);

    // Hilfe: Seite 1 mit blauem erstem Thema, Zeitgeber aus, Bild der Credits an seinem Platz.
    EXPECT_EQ(Hilfe->hilfeThema(), 1);
    for (std::size_t i = 0; i < Hilfe->seiten.size(); ++i) {
        EXPECT_EQ(Hilfe->seiten[i]->isVisibleTo(Hilfe), i == 0) << i;
        EXPECT_EQ(Hilfe->themenVerweise[i]->palette().color(QPalette::WindowText),
                  i == 0 ? QColor(0, 0, 255) : QColor(0, 0, 0))
            << i;
    }
    EXPECT_FALSE(Hilfe->farbTakt->aktiv());
    EXPECT_FALSE(Hilfe->einblendTakt->aktiv());
    EXPECT_EQ(Hilfe->creditsBild->pos(), QPoint(30, 64));
    EXPECT_FALSE(Hilfe->obenFertig() || Hilfe->linksFertig());

    // Optionsfenster: alle Gruppen zu, kein Schieben.
    for (QWidget* gruppe :
         {Optionen->passwortGruppe, Optionen->beschriftungGruppe, Optionen->dfueGruppe})
        EXPECT_FALSE(gruppe->isVisibleTo(Optionen));
    EXPECT_FALSE(Optionen->zeitgeber->aktiv());
    EXPECT_FALSE(Hinzufuegenprogramme->animationsZeitgeber->aktiv());
    EXPECT_FALSE(hinzutel->animationsZeitgeber->aktiv());
    EXPECT_EQ(sichtbareFenster(), std::vector<QWidget*>{Form1});
}

TEST_F(FenstersetTest, ErsterStartZeigtDenHinweisStattDesHauptfensters)
{
    starte();
    EXPECT_TRUE(std::filesystem::exists(verzeichnis.setupCfg()));
    EXPECT_EQ(bestehendeFenster(),
              (std::vector<bool>{false, false, false, false, true, false, false}));
    EXPECT_TRUE(Anfang->isVisible());
    EXPECT_FALSE(Form1->isVisible());
    EXPECT_FALSE(Passwortform->isVisible());
    EXPECT_FALSE(Form1->startpruefungTakt->aktiv());
}

TEST_F(FenstersetTest, GesetztesPasswortZeigtDieAbfrageUndVerbirgtDasHauptfenster)
{
    legeSetupAn(settings::bildePasswortHash("geheim"));
    starte();
    EXPECT_EQ(sichtbareFenster(), std::vector<QWidget*>{Passwortform});
    EXPECT_EQ(bestehendeFenster(),
              (std::vector<bool>{false, false, false, false, false, true, false}));
    EXPECT_FALSE(Form1->startpruefungTakt->aktiv());
}

TEST_F(FenstersetTest, OhneHinweisUndPasswortNurDasHauptfensterUndKeinWeitererTick)
{
    legeSetupAn();
    starte();
    EXPECT_EQ(sichtbareFenster(), std::vector<QWidget*>{Form1});
    EXPECT_EQ(bestehendeFenster(), keinesBesteht);
    EXPECT_FALSE(Form1->startpruefungTakt->aktiv());
}

TEST_F(FenstersetTest, SchliessenDesVerborgenenHauptfenstersBeendetDasProgramm)
{
    legeSetupAn(settings::bildePasswortHash("geheim"));
    starte();
    ASSERT_FALSE(Form1->isVisible());
    EXPECT_TRUE(beendetDasProgramm([] { Form1->close(); }));
}

// Die Meldungen, die beim ersten Zeigen kommen koennen, jeweils mit gesetztem Passwort. Eine echte
// Meldung hat ihre eigene Ereignisschleife: der Rekorder laesst sie eine Weile laufen.
struct Stoerung {
    const char* name;
    std::string_view zeile; // Zeile 3 oder 4, wie sie in der Datei steht
    std::string meldung;
};

void PrintTo(const Stoerung& fall, std::ostream* aus)
{
    *aus << fall.name;
}

const std::string Fehlerhaft =
    "Ihre Setup-Datei ist fehlerhaft. Es kann zu fehlern im Programm kommen";

class StartpruefungNachMeldung : public Fenstertest,
                                 public testing::WithParamInterface<Stoerung> {};

TEST_P(StartpruefungNachMeldung, AbfrageKommtUndDasHauptfensterBleibtVerborgen)
{
    const Stoerung& fall = GetParam();
    legeSetupAn(settings::bildePasswortHash("Geheim"));
    std::string inhalt = Testverzeichnis::lies(verzeichnis.setupCfg());
    const std::string schluessel(fall.zeile.substr(0, fall.zeile.find(' ') + 1));
    const auto anfang = inhalt.find(schluessel);
    inhalt.replace(anfang, inhalt.find('\r', anfang) - anfang, fall.zeile);
    Testverzeichnis::schreibe(verzeichnis.setupCfg(), inhalt);
    meldungen.waehrendMeldung = [](const std::string&) { QTest::qWait(30); };

    Form1->zeige();
    EXPECT_EQ(meldungen.nimm(), std::vector<std::string>{fall.meldung});
    EXPECT_TRUE(warteBis([] { return Passwortform->isVisible(); }, 1000));
    EXPECT_EQ(sichtbareFenster(), std::vector<QWidget*>{Passwortform});
    EXPECT_FALSE(Form1->startpruefungTakt->aktiv());
}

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
    std::filesystem::create_directory(verzeichnis.setupCfg());
    starte();
    EXPECT_EQ(meldungen.nimm(), std::vector<std::string>{"Fehler: Dateizugriff verweigert"});
    ASSERT_TRUE(Form1->isVisible());
    const auto* leiste = Form1->findChild<QMenuBar*>();
    ASSERT_NE(leiste, nullptr);
    EXPECT_GT(leiste->height(), 0);
    EXPECT_EQ(leiste->height(), leiste->sizeHint().height());
    EXPECT_EQ(Form1->flaeche()->y(), leiste->height());
    EXPECT_EQ(Form1->flaeche()->height(), 121 - leiste->height());
    EXPECT_EQ(Form1->normalStartenKnopf->text(), QString("Normal starten"));
}

} // namespace
