#include <QApplication>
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
    settings::TSetup setup;
    settings::TLaufzustand zustand;
    settings::lesesetup(setup, zustand);
    setup.Passwort = passwort;
    settings::schreibsetup(setup);
}

TEST_F(FenstersetTest, AchtFensterMitIhrenTitelnAlleVerborgen)
{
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
    EXPECT_TRUE(Form1->Timer2->aktiv());
    EXPECT_EQ(Form1->Timer2->intervall(), 1);
}

TEST_F(FenstersetTest, ErsterStartZeigtDenHinweisStattDesHauptfensters)
{
    starte();
    EXPECT_TRUE(std::filesystem::exists(verzeichnis.setupCfg()));
    EXPECT_TRUE(Anfang->isVisible());
    EXPECT_FALSE(Form1->isVisible());
    EXPECT_FALSE(Passwortform->isVisible());
    EXPECT_FALSE(Form1->Timer2->aktiv());
}

TEST_F(FenstersetTest, GesetztesPasswortZeigtDieAbfrageUndVerbirgtDasHauptfenster)
{
    legeSetupAn(settings::bildePasswortHash("geheim"));
    starte();
    EXPECT_EQ(sichtbareFenster(), std::vector<QWidget*>{Passwortform});
    EXPECT_FALSE(Form1->Timer2->aktiv());
}

TEST_F(FenstersetTest, OhneHinweisUndPasswortNurDasHauptfensterUndKeinWeitererTick)
{
    legeSetupAn();
    starte();
    EXPECT_EQ(sichtbareFenster(), std::vector<QWidget*>{Form1});
    EXPECT_FALSE(Form1->Timer2->aktiv());
}

TEST_F(FenstersetTest, SchliessenDesVerborgenenHauptfenstersBeendetDasProgramm)
{
    legeSetupAn(settings::bildePasswortHash("geheim"));
    starte();
    ASSERT_FALSE(Form1->isVisible());
    EXPECT_TRUE(beendetDasProgramm([] { Form1->close(); }));
}

} // namespace
