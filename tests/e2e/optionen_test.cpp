#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "gemeinsam/testverzeichnis.h"
#include "gemeinsam/xsitzung.h"
#include "settings/passwort.h"
#include "settings/setupdatei.h"

namespace {

using namespace std::chrono_literals;

// Die Standarddatei neben das Programm legen: kein Hinweis beim Start.
void legeSetupAn(const XSitzung& sitzung)
{
    const Testverzeichnis werkstatt;
    settings::TSetup setup;
    settings::TLaufzustand zustand;
    settings::lesesetup(setup, zustand);
    Testverzeichnis::schreibe(sitzung.setupCfg(), Testverzeichnis::lies(werkstatt.setupCfg()));
}

std::string gespeichertesPasswort(const XSitzung& sitzung)
{
    const Testverzeichnis werkstatt;
    Testverzeichnis::schreibe(werkstatt.setupCfg(), Testverzeichnis::lies(sitzung.setupCfg()));
    settings::TSetup setup;
    settings::TLaufzustand zustand;
    settings::lesesetup(setup, zustand);
    return setup.Passwort;
}

void tasten(XSitzung& sitzung, const std::string& fenster, const std::string& taste, int mal = 1)
{
    for (int i = 0; i < mal; ++i)
        sitzung.taste(fenster, taste);
}

TEST(EndeOptionen, PasswortPerTastaturSetzenUndBeimNaechstenStartAbfragen)
{
    XSitzung sitzung;
    legeSetupAn(sitzung);
    sitzung.starte();
    const std::string haupt = sitzung.warteAufFenster("Kettenruf");
    ASSERT_FALSE(haupt.empty());

    sitzung.taste(haupt, "alt+b");
    std::this_thread::sleep_for(300ms);
    sitzung.xdotool({"key", "--clearmodifiers", "o"});
    const std::string optionen = sitzung.warteAufFenster("Optionen");
    ASSERT_FALSE(optionen.empty());
    EXPECT_FALSE(sitzung.fensterSichtbar("Kettenruf"));

    // "&Passwort setzten" zieht die Gruppe in 1,3 s auf; ohne Passwort ist "neues Passwort" dran.
    sitzung.taste(optionen, "alt+p");
    std::this_thread::sleep_for(2s);
    // Die Taste laesst den Fokus beim ersten Kaestchen; von dort ueber die drei anderen, die
    // Knoepfe der Einstellungen, Speichern, Abbrechen und das ? des alten Passworts zum neuen.
    tasten(sitzung, optionen, "Tab", 12);
    sitzung.tippe(optionen, "Sesam42");
    tasten(sitzung, optionen, "Tab", 2);
    sitzung.taste(optionen, "Return");
    tasten(sitzung, optionen, "Tab");
    sitzung.tippe(optionen, "Sesam42");
    tasten(sitzung, optionen, "Tab", 2);
    sitzung.taste(optionen, "Return");
    sitzung.taste(optionen, "alt+r");

    std::string gespeichert;
    for (int versuch = 0; versuch < 100 && gespeichert.empty(); ++versuch) {
        std::this_thread::sleep_for(100ms);
        gespeichert = gespeichertesPasswort(sitzung);
    }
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
    EXPECT_FALSE(sitzung.warteAufFenster("Kettenruf").empty());
    EXPECT_TRUE(sitzung.warteBisVerschwunden("Passwort"));
}

} // namespace
