/*
 * Drives the real program by keyboard from the menu through the editor to the started programs.
 * Two small scripts play the access program and the listed program, and each writes its working
 * directory to its own log. The test puts the listed program into the setup file before the start,
 * adds the access program in the editor, then checks the saved file and the grown main window. At
 * the end the two logs show whether Alt+Z started both scripts in their own folders.
 */
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "gemeinsam/endehilfe.h"
#include "gemeinsam/testverzeichnis.h"
#include "gemeinsam/xsitzung.h"
#include "settings/setupdatei.h"

namespace {

namespace fs = std::filesystem;

// Ein Skript, das sein Arbeitsverzeichnis in protokoll schreibt.
void schreibeSkript(const fs::path& skript, const fs::path& protokoll)
{
    fs::create_directories(skript.parent_path());
    Testverzeichnis::schreibe(skript, "#!/bin/sh\npwd > '" + protokoll.string() + "'\n");
    fs::permissions(skript, fs::perms::owner_exec, fs::perm_options::add);
}

// Polls until the text ends in a newline, because the shell creates the log empty before pwd fills
// it. If the wait runs out, the last text read is returned, so the caller's comparison fails and
// shows it.
std::string warteAufProtokoll(const fs::path& protokoll)
{
    std::string inhalt;
    XSitzung::warteBis([&] {
        inhalt = Testverzeichnis::lies(protokoll);
        return !inhalt.empty() && inhalt.back() == '\n';
    });
    return inhalt;
}

// Sends the Tabs in one xdotool call to whatever window has the focus; anzahl 3 yields "key
// --clearmodifiers Tab Tab Tab".
void tabs(XSitzung& sitzung, int anzahl)
{
    std::vector<std::string> befehl = {"key", "--clearmodifiers"};
    befehl.insert(befehl.end(), static_cast<std::size_t>(anzahl), "Tab");
    sitzung.xdotool(befehl);
}

// Takes a picture only if KETTENRUF_FOTOS names a target folder; the checks do not depend on it.
void foto(XSitzung& sitzung, const std::string& name)
{
    if (const char* ziel = std::getenv("KETTENRUF_FOTOS"))
        sitzung.foto(fs::path(ziel) / (name + ".png"));
}

TEST(EndeStartsoftware, ZugangsprogrammPerTastaturHinzufuegenUndStarten)
{
    XSitzung sitzung;
    const fs::path ordner = sitzung.verzeichnis();
    const fs::path zugang = ordner / "zugang" / "einwahl";
    const fs::path liste = ordner / "liste" / "zaehler";
    schreibeSkript(zugang, ordner / "zugang.log");
    schreibeSkript(liste, ordner / "liste.log");
    {
        ende::Sitzungsdatei datei(sitzung);
        datei.lesesetup(); // legt die Standarddatei an
        datei.setup.DFUE = "false";
        // With "false" the program stays open after starting the list, which is why the test ends
        // it with F1.
        datei.setup.Schliessen = "false";
        datei.setup.Programme[1] = {liste.string(), liste.parent_path().string(), "1"};
        datei.setup.Aufrufnummer = 2;
        datei.schreibsetup();
    }

    sitzung.starte();
    const std::string haupt = sitzung.warteAufFenster("Kettenruf");
    ASSERT_FALSE(haupt.empty());
    // The size is the baseline for the later comparison, so the window must have finished painting
    // first.
    sitzung.ruhigeBildpunkte(haupt);
    const auto [breiteVorher, hoeheVorher] = sitzung.groesse(haupt);

    // "&Bearbeiten", das Untermenue "Hinzufügen", dann "   &Telefongesellschafen".
    ASSERT_TRUE(sitzung.menue(haupt, {"alt+b", "Right", "t"}));
    const std::string editor = sitzung.warteAufFenster("Telefongeselschaften hinzufügen");
    ASSERT_FALSE(editor.empty());
    EXPECT_FALSE(sitzung.fensterSichtbar("Kettenruf"));

    // Das Pfadfeld hat den Fokus; Tab waehlt den Text des naechsten Feldes ganz aus.
    sitzung.taste(editor, "ctrl+a");
    sitzung.tippe(editor, zugang.string());
    // Three Tabs lead from the path to the label, four more from there to the comment. The folder
    // field is passed over untouched.
    tabs(sitzung, 3);
    sitzung.tippe(editor, "&Zugang");
    tabs(sitzung, 4);
    sitzung.tippe(editor, "nur nachts");
    sitzung.ruhigeBildpunkte(editor);
    foto(sitzung, "startsoftware-editor");
    sitzung.taste(editor, "alt+s");
    ASSERT_TRUE(sitzung.warteBisVerschwunden("Telefongeselschaften hinzufügen"));
    ASSERT_FALSE(sitzung.warteAufFenster("Kettenruf").empty());

    {
        ende::Sitzungsdatei datei(sitzung);
        datei.lesesetup();
        // One entry in slot 1 goes with a Groesse of 3. The expected folder is the parent of the
        // typed path, although the test never entered it.
        EXPECT_EQ(datei.setup.Groesse, 3);
        EXPECT_EQ(datei.setup.Startsoftware[1],
                  (settings::TStartsoftwareEintrag{zugang.string(), zugang.parent_path().string(),
                                                   "&Zugang", "nur nachts"}));
    }

    // Ein Knopf mehr (30 Pixel), und der Kommentar daneben macht das Fenster breiter.
    EXPECT_TRUE(sitzung.warteAufHoehe(haupt, hoeheVorher + 30));
    // Reaching the height does not mean that painting is done, so the picture has to settle before
    // the width is compared.
    sitzung.ruhigeBildpunkte(haupt);
    foto(sitzung, "startsoftware-hauptfenster");
    const auto [breite, hoehe] = sitzung.groesse(haupt);
    EXPECT_EQ(hoehe, hoeheVorher + 30);
    EXPECT_GT(breite, breiteVorher);

    // Alt+Z klickt den zweiten Knopf "&Zugang": erst das Zugangsprogramm, dann die Liste.
    sitzung.taste(haupt, "alt+z");
    // The working directory in the log proves both that the script ran and that it was started in
    // its own folder.
    EXPECT_EQ(warteAufProtokoll(ordner / "zugang.log"), zugang.parent_path().string() + "\n");
    EXPECT_EQ(warteAufProtokoll(ordner / "liste.log"), liste.parent_path().string() + "\n");

    sitzung.taste(haupt, "F1");
    EXPECT_TRUE(sitzung.warteAufEnde());
}

} // namespace
