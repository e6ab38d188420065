// Ein weiterer Start hat seinen Auftrag uebergeben: ausfuehren wie ein Klick, aber nur, wenn das
// Hauptfenster dran ist.
#include <QTest>
#include <gtest/gtest.h>

#include "app/form1.h"
#include "gemeinsam/fensterhilfe.h"
#include "options/optionen.h"
#include "settings/setup.h"
#include "settings/setupdatei.h"
#include "ui/zeitgeber.h"

namespace {

using UebergabeFenster = Fenstertest;

// Prepares the configuration for both tests and has to run before starte(), because the main
// window works with what the file then holds.
void legeProgrammAn()
{
    settings::TSetup setup;
    settings::TLaufzustand zustand;
    // Read first, so that the fields not set below return to the file with the values they already
    // had.
    settings::lesesetup(setup, zustand);
    setup.DFUE = "false";
    setup.Schliessen = "false";
    setup.Programme[1] = {"/opt/eins/eins", "/opt/eins", "1"};
    setup.Aufrufnummer = 2;
    setup.Groesse = 3;
    setup.Startsoftware[1] = {"/opt/z1/z1", "/opt/z1", "Zugang 1", "leer"};
    settings::schreibsetup(setup);
}

TEST_F(UebergabeFenster, HauptfensterFuehrtDenAuftragAusWieEinenKlick)
{
    legeProgrammAn();
    starte();
    // Without a number the call is accepted but starts nothing. The wait keeps the event loop
    // running for 50 ms, so a delayed start would show up in the list.
    EXPECT_TRUE(Form1->uebernimmAuftrag(std::nullopt));
    QTest::qWait(50);
    EXPECT_TRUE(shell.starts.empty());

    EXPECT_TRUE(Form1->uebernimmAuftrag(1));
    // The starts arrive through the event loop. ASSERT is needed here because the next lines index
    // entries 0 and 1.
    ASSERT_TRUE(warteBis([this] { return shell.starts.size() == 2; }));
    EXPECT_EQ(shell.starts[0].datei, "/opt/z1/z1");
    EXPECT_EQ(shell.starts[1].datei, "/opt/eins/eins");
    EXPECT_TRUE(Form1->Timer1->aktiv());
}

TEST_F(UebergabeFenster, OffenesFensterKommtVorUndDerAuftragUnterbleibt)
{
    legeProgrammAn();
    starte();
    Form1->Optionen1Click();
    ASSERT_TRUE(Optionen->isVisible());
    // A numbered request is refused with false while the options window is open.
    EXPECT_FALSE(Form1->uebernimmAuftrag(0));
    EXPECT_TRUE(Form1->uebernimmAuftrag(std::nullopt)); // nur nach vorn: nichts unterbleibt
    QTest::qWait(50);
    EXPECT_TRUE(shell.starts.empty());
    EXPECT_TRUE(Optionen->isVisible());
    EXPECT_FALSE(Form1->isVisible());
}

} // namespace
