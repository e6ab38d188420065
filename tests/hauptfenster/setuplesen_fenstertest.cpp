/*
 * Starts the main window in a place where the settings file cannot be created, then checks the
 * error message, the default appearance, the untouched disk and the working end button. The
 * program directory and the locked configuration folder have to be arranged before starte(), since
 * the settings are read during the start.
 */
#include <filesystem>
#include <gtest/gtest.h>

#include "base/dateisystem.h"
#include "gemeinsam/fensterhilfe.h"
#include "hauptfenster/hauptfenster.h"
#include "hauptfenster/hinweis.h"
#include "settings/setup.h"
#include "ui/etikett.h"
#include "ui/knopf.h"

namespace {

using LieferungNurLesbar = Fenstertest;

// setup.cfg laesst sich nicht anlegen: das Hauptfenster zeigt den Fehler und danach die
// Standardbelegung, statt eines leeren Knopfs ohne Ende-Knopf; geschrieben wird nichts.
TEST_F(LieferungNurLesbar, OhneAnlegbareSetupdateiStandardbelegungUndNichtsGeschrieben)
{
    const auto ordner = verzeichnis.pfad() / "fehlt";
    base::setzeProgrammVerzeichnis(ordner);
    verzeichnis.sperreKonfigurationsordner();
    // A stale caption from an earlier read. The button must still show "Normal starten" below, so
    // the failed read has to replace it with the default.
    laufendesFensterset().einstellungen().setup.Normalcaption = "vom letzten Lesen";
    starte();

    EXPECT_EQ(meldungen.nimm(), std::vector<std::string>{"Fehler: Datei nicht gefunden"});
    EXPECT_TRUE(Hauptfenster->isVisible());
    EXPECT_FALSE(Hinweisfenster->isVisible());
    EXPECT_EQ(Hauptfenster->normalStartenKnopf->text(), "Normal starten");
    EXPECT_EQ(Hauptfenster->beendenKnopf->text(), "Programm beenden");
    EXPECT_TRUE(Hauptfenster->beendenKnopf->istAbbrechen());
    EXPECT_FALSE(Hauptfenster->zugangsKnoepfe[0]->isVisible());
    EXPECT_EQ(Hauptfenster->zaehlerAnzeige->text(), "0");
    EXPECT_EQ(Hauptfenster->aussenhoehe(), 150);
    EXPECT_EQ(Hauptfenster->aussenbreite(), 200);
    // The failed attempt must not create the missing folder on the way.
    EXPECT_FALSE(std::filesystem::exists(ordner));
    EXPECT_TRUE(std::filesystem::is_empty(verzeichnis.pfad()));

    EXPECT_TRUE(beendetDasProgramm([] { Hauptfenster->beendenKnopf->click(); }));
}

} // namespace
