#include <gtest/gtest.h>
#include <string>

#include "gemeinsam/xsitzung.h"

namespace {

// Oeffnet die Hilfe mit den Tasten, verlaesst sie mit der anderen Taste und erwartet den Aufrufer.
void hinUndZurueck(XSitzung& sitzung, const std::string& von, const std::string& vonTitel,
                   const std::string& verlassen)
{
    sitzung.taste(von, "alt+h");
    const std::string hilfe = sitzung.warteAufFenster("Hilfe");
    ASSERT_FALSE(hilfe.empty()) << vonTitel;
    EXPECT_FALSE(sitzung.fensterSichtbar(vonTitel));
    sitzung.taste(hilfe, verlassen);
    EXPECT_TRUE(sitzung.warteBisVerschwunden("Hilfe")) << vonTitel;
    EXPECT_FALSE(sitzung.warteAufFenster(vonTitel).empty()) << vonTitel;
}

} // namespace

TEST(EndeHilfe, PerTastaturVomHinweisHauptfensterUndOptionenHinUndZurueck)
{
    XSitzung sitzung;
    sitzung.starte();

    // Erster Start: "Zur &Hilfe" im Hinweis, Esc fuehrt zum Hauptfenster.
    const std::string hinweis = sitzung.warteAufFenster("Hinweis");
    ASSERT_FALSE(hinweis.empty());
    sitzung.taste(hinweis, "alt+h");
    const std::string hilfe = sitzung.warteAufFenster("Hilfe");
    ASSERT_FALSE(hilfe.empty());
    EXPECT_FALSE(sitzung.fensterSichtbar("Hinweis"));
    sitzung.taste(hilfe, "Escape");
    EXPECT_TRUE(sitzung.warteBisVerschwunden("Hilfe"));
    const std::string haupt = sitzung.warteAufFenster("Kettenruf");
    ASSERT_FALSE(haupt.empty());

    // Menue Hilfe -> "&Info...", zurueck mit "&Abbrechen".
    ASSERT_TRUE(sitzung.menue(haupt, {"alt+h", "i"}));
    const std::string info = sitzung.warteAufFenster("Hilfe");
    ASSERT_FALSE(info.empty());
    EXPECT_FALSE(sitzung.fensterSichtbar("Kettenruf"));
    sitzung.taste(info, "alt+a");
    EXPECT_TRUE(sitzung.warteBisVerschwunden("Hilfe"));
    ASSERT_FALSE(sitzung.warteAufFenster("Kettenruf").empty());

    // Aus den Optionen: "&Hilfe" und Esc fuehren dorthin zurueck, nicht zum Hauptfenster.
    ASSERT_TRUE(sitzung.menue(haupt, {"alt+b", "o"}));
    const std::string optionen = sitzung.warteAufFenster("Optionen");
    ASSERT_FALSE(optionen.empty());
    hinUndZurueck(sitzung, optionen, "Optionen", "Escape");
    EXPECT_FALSE(sitzung.fensterSichtbar("Kettenruf"));

    // Esc verlaesst die Optionen zum Hauptfenster, F1 beendet das Programm.
    sitzung.taste(optionen, "Escape");
    const std::string zurueck = sitzung.warteAufFenster("Kettenruf");
    ASSERT_FALSE(zurueck.empty());
    sitzung.taste(zurueck, "F1");
    EXPECT_TRUE(sitzung.warteAufEnde());
}

// Auf einem kleinen Bildschirm mit doppeltem Massstab ist die Hilfe hoeher als er: Sie wird so
// gross wie er, mit der Titelzeile darauf, und rollt; ihr Abbrechen bleibt erreichbar.
TEST(EndeHilfe, PasstAufEinenKleinenBildschirmMitDoppeltemMassstab)
{
    XSitzung sitzung("1280x800x24");
    sitzung.starte({"QT_SCALE_FACTOR=2"});
    const std::string hinweis = sitzung.warteAufFenster("Hinweis");
    ASSERT_FALSE(hinweis.empty());
    sitzung.taste(hinweis, "alt+h");
    const std::string hilfe = sitzung.warteAufFenster("Hilfe");
    ASSERT_FALSE(hilfe.empty());
    const Fensterlage lage = sitzung.lage(hilfe);
    EXPECT_GE(lage.x, 0);
    EXPECT_GE(lage.y, 0);
    EXPECT_LE(lage.x + lage.breite, 1280);
    EXPECT_LE(lage.y + lage.hoehe, 800);
    sitzung.taste(hilfe, "alt+a");
    EXPECT_TRUE(sitzung.warteBisVerschwunden("Hilfe"));
    const std::string haupt = sitzung.warteAufFenster("Kettenruf");
    ASSERT_FALSE(haupt.empty());
    sitzung.taste(haupt, "F1");
    EXPECT_TRUE(sitzung.warteAufEnde());
}
