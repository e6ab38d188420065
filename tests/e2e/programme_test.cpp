#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "gemeinsam/endehilfe.h"
#include "gemeinsam/testverzeichnis.h"
#include "gemeinsam/xsitzung.h"
#include "settings/setupdatei.h"

namespace {

// Der obere Streifen des Hauptfensters (Menue und Zaehler), fertig gemalt und, wenn vorher
// nicht leer ist, anders als vorher.
std::vector<std::uint32_t> zaehlerstreifen(XSitzung& sitzung, const std::string& fenster,
                                           const std::vector<std::uint32_t>& vorher = {})
{
    auto punkte = sitzung.ruhigeBildpunkte(fenster, 0, 52, vorher);
    EXPECT_FALSE(punkte.empty());
    return punkte;
}

TEST(EndeProgramme, ProgrammUeberDasMenueHinzufuegen)
{
    XSitzung sitzung;
    const auto programm = sitzung.verzeichnis() / "werkzeug" / "meinprogramm";
    std::filesystem::create_directories(programm.parent_path());
    Testverzeichnis::schreibe(programm, "#!/bin/sh\n");
    std::filesystem::permissions(programm, std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    {
        // Kein erster Start: die Datei liegt schon da.
        ende::Sitzungsdatei datei(sitzung);
        datei.standardsetup();
    }

    sitzung.starte();
    const std::string haupt = sitzung.warteAufFenster("Kettenruf");
    ASSERT_FALSE(haupt.empty());
    const auto vorher = zaehlerstreifen(sitzung, haupt);

    // "&Bearbeiten", das Untermenue "Hinzufügen", dann "   &Programme".
    ASSERT_TRUE(sitzung.menue(haupt, {"alt+b", "Right", "p"}));
    const std::string editor = sitzung.warteAufFenster("Programme hinzufügen");
    ASSERT_FALSE(editor.empty());
    EXPECT_FALSE(sitzung.fensterSichtbar("Kettenruf"));

    // Der Pfad ersetzt den Platzhalter im Pfadfeld, das den Fokus hat.
    sitzung.taste(editor, "ctrl+a");
    sitzung.tippe(editor, programm.string());
    sitzung.taste(editor, "alt+s");
    ASSERT_TRUE(sitzung.warteBisVerschwunden("Programme hinzufügen"));
    ASSERT_FALSE(sitzung.warteAufFenster("Kettenruf").empty());

    {
        ende::Sitzungsdatei datei(sitzung);
        datei.lesesetup();
        EXPECT_EQ(
            datei.setup.Programme[1],
            (settings::TProgrammEintrag{programm.string(), programm.parent_path().string(), "1"}));
        EXPECT_EQ(datei.setup.Aufrufnummer, 2);
        EXPECT_EQ(datei.setup.Programme[2], settings::leeresProgramm());
    }

    // Der Zaehler zeigt jetzt, was ein frischer Start mit dieser Datei zeigt: ein Programm.
    const auto nachher = zaehlerstreifen(sitzung, haupt, vorher);
    EXPECT_NE(vorher, nachher);
    sitzung.taste(haupt, "F1");
    ASSERT_TRUE(sitzung.warteAufEnde());

    // Xvfb laeuft mit -noreset weiter und nimmt den neuen Start gleich an.
    sitzung.starte();
    const std::string neu = sitzung.warteAufFenster("Kettenruf");
    ASSERT_FALSE(neu.empty());
    EXPECT_EQ(nachher, zaehlerstreifen(sitzung, neu));
    sitzung.taste(neu, "F1");
    EXPECT_TRUE(sitzung.warteAufEnde());
}

} // namespace
