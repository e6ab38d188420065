/*
 * Starts the program where setup.cfg can be neither read nor created, and checks the message, the
 * default labels and size of the main window, and that the disk stays untouched.
 */
#include <filesystem>
#include <gtest/gtest.h>

#include "app/anfang.h"
#include "app/form1.h"
#include "base/dateisystem.h"
#include "gemeinsam/fensterhilfe.h"
#include "settings/setup.h"
#include "ui/etikett.h"
#include "ui/knopf.h"

namespace {

using LieferungNurLesbar = Fenstertest;

// setup.cfg laesst sich nicht anlegen: das Hauptfenster zeigt den Fehler und danach die
// Standardbelegung, statt eines leeren Knopfs ohne Ende-Knopf; geschrieben wird nichts.
TEST_F(LieferungNurLesbar, OhneAnlegbareSetupdateiStandardbelegungUndNichtsGeschrieben)
{
    // This folder is only named, not created; its absence is what makes creating the file fail.
    const auto ordner = verzeichnis.pfad() / "fehlt";
    base::setzeProgrammVerzeichnis(ordner);
    verzeichnis.sperreKonfigurationsordner();
    // A leftover value that must disappear: the button check below passes only if the defaults
    // replaced it.
    laufendesFensterset().einstellungen().setup.Normalcaption = "vom letzten Lesen";
    starte();

    EXPECT_EQ(meldungen.nimm(), std::vector<std::string>{"Fehler: Datei nicht gefunden"});
    EXPECT_TRUE(Form1->isVisible());
    EXPECT_FALSE(Anfang->isVisible());
    EXPECT_EQ(Form1->normalStartenKnopf->text(), "Normal starten");
    EXPECT_EQ(Form1->beendenKnopf->text(), "Programm beenden");
    EXPECT_TRUE(Form1->beendenKnopf->istAbbrechen());
    EXPECT_FALSE(Form1->zugangsKnoepfe[0]->isVisible());
    EXPECT_EQ(Form1->zaehlerAnzeige->text(), "0");
    EXPECT_EQ(Form1->aussenhoehe(), 150);
    EXPECT_EQ(Form1->aussenbreite(), 200);
    EXPECT_FALSE(std::filesystem::exists(ordner));
    EXPECT_TRUE(std::filesystem::is_empty(verzeichnis.pfad()));

    // The button must really end the program, not merely carry the right label.
    EXPECT_TRUE(beendetDasProgramm([] { Form1->beendenKnopf->click(); }));
}

} // namespace
