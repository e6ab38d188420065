#include <gtest/gtest.h>

#include <string>

#include "gemeinsam/testverzeichnis.h"
#include "gemeinsam/xsitzung.h"
#include "settings/passwort.h"
#include "settings/setupdatei.h"

namespace {

// Innere Hoehe der Optionen mit aufgezogener Passwortgruppe, und die Mitte des Feldes
// "neues Passwort" darin (Gruppe bei 5/208, Feld bei 116/40 in ihr, 110 x 21 gross).
constexpr int OffeneHoehe = 335;
constexpr int NeuesPasswortX = 5 + 116 + 55;
constexpr int NeuesPasswortY = 208 + 40 + 10;

// Die Standarddatei neben das Programm legen: kein Hinweis beim Start.
void legeSetupAn(const XSitzung& sitzung)
{
    const Testverzeichnis werkstatt;
    settings::Setupdatei datei;
    datei.lesesetup();
    Testverzeichnis::schreibe(sitzung.setupCfg(), Testverzeichnis::lies(werkstatt.setupCfg()));
}

std::string gespeichertesPasswort(const XSitzung& sitzung)
{
    const Testverzeichnis werkstatt;
    Testverzeichnis::schreibe(werkstatt.setupCfg(), Testverzeichnis::lies(sitzung.setupCfg()));
    settings::Setupdatei datei;
    datei.lesesetup();
    return datei.setup.Passwort;
}

void tasten(XSitzung& sitzung, const std::string& fenster, const std::string& taste, int mal = 1)
{
    for (int i = 0; i < mal; ++i)
        sitzung.taste(fenster, taste);
}

// Startet mit den Einstellungen des Tests und oeffnet die Optionen ueber das Menue.
void starteMitOptionen(XSitzung& sitzung, std::string& optionen)
{
    legeSetupAn(sitzung);
    sitzung.starte();
    const std::string haupt = sitzung.warteAufFenster("Kettenruf");
    ASSERT_FALSE(haupt.empty());
    ASSERT_TRUE(sitzung.menue(haupt, {"alt+b", "o"}));
    optionen = sitzung.warteAufFenster("Optionen");
}

TEST(EndeOptionen, PasswortPerTastaturSetzenUndBeimNaechstenStartAbfragen)
{
    XSitzung sitzung;
    std::string optionen;
    ASSERT_NO_FATAL_FAILURE(starteMitOptionen(sitzung, optionen));
    ASSERT_FALSE(optionen.empty());
    EXPECT_FALSE(sitzung.fensterSichtbar("Kettenruf"));

    // "&Passwort setzten" zieht die Gruppe auf; ohne Passwort ist "neues Passwort" dran. Ein
    // Klick in dieses Feld (unter der aufgezogenen Gruppe) gibt ihm den Fokus.
    sitzung.taste(optionen, "alt+p");
    ASSERT_TRUE(sitzung.warteAufHoehe(optionen, OffeneHoehe));
    sitzung.ruhigeBildpunkte(optionen);
    sitzung.klicke(optionen, NeuesPasswortX, NeuesPasswortY);
    sitzung.tippe(optionen, "Sesam42");
    tasten(sitzung, optionen, "Tab", 2);
    sitzung.taste(optionen, "Return");
    tasten(sitzung, optionen, "Tab");
    sitzung.tippe(optionen, "Sesam42");
    tasten(sitzung, optionen, "Tab", 2);
    sitzung.taste(optionen, "Return");
    sitzung.taste(optionen, "alt+r");

    std::string gespeichert;
    ASSERT_TRUE(XSitzung::warteBis([&] {
        gespeichert = gespeichertesPasswort(sitzung);
        return !gespeichert.empty();
    }));
    ASSERT_TRUE(settings::istPasswortHash(gespeichert));
    EXPECT_TRUE(settings::pruefePasswort("Sesam42", gespeichert));
    EXPECT_EQ(Testverzeichnis::lies(sitzung.setupCfg()).find("Sesam42"), std::string::npos);

    sitzung.taste(optionen, "alt+s");
    const std::string zurueck = sitzung.warteAufFenster("Kettenruf");
    ASSERT_FALSE(zurueck.empty());
    sitzung.taste(zurueck, "F1");
    ASSERT_TRUE(sitzung.warteAufEnde());

    sitzung.starte();
    const std::string abfrage = sitzung.warteAufFenster("Passwort");
    ASSERT_FALSE(abfrage.empty());
    EXPECT_FALSE(sitzung.fensterSichtbar("Kettenruf"));
    sitzung.tippe(abfrage, "Sesam42");
    sitzung.taste(abfrage, "Return");
    const std::string nachAbfrage = sitzung.warteAufFenster("Kettenruf");
    ASSERT_FALSE(nachAbfrage.empty());
    EXPECT_TRUE(sitzung.warteBisVerschwunden("Passwort"));
    sitzung.taste(nachAbfrage, "F1");
    EXPECT_TRUE(sitzung.warteAufEnde());
}

// "Standard" gehoert zum gesperrten Optionsfenster: ein Fensterwechsel hebt nicht das gesperrte
// Fenster ueber die Frage, die allein bedienbar ist.
TEST(EndeOptionen, StandardIstEinDialogDesOptionsfensters)
{
    XSitzung sitzung;
    std::string optionen;
    ASSERT_NO_FATAL_FAILURE(starteMitOptionen(sitzung, optionen));
    ASSERT_FALSE(optionen.empty());

    sitzung.taste(optionen, "alt+t");
    const std::string standard = sitzung.warteAufFenster("Standard");
    ASSERT_FALSE(standard.empty());
    EXPECT_TRUE(sitzung.istDialog(standard));
    EXPECT_EQ(sitzung.steheUeber(standard), optionen);

    sitzung.taste(standard, "Escape");
    ASSERT_TRUE(sitzung.warteBisVerschwunden("Standard"));
    sitzung.taste(optionen, "alt+a");
    const std::string zurueck = sitzung.warteAufFenster("Kettenruf");
    ASSERT_FALSE(zurueck.empty());
    sitzung.taste(zurueck, "F1");
    EXPECT_TRUE(sitzung.warteAufEnde());
}

} // namespace
