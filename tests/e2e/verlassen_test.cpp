// Kann das Programm nichts schreiben, laesst sich trotzdem jedes Fenster mit Escape verlassen.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "gemeinsam/testverzeichnis.h"
#include "gemeinsam/xsitzung.h"
#include "settings/passwort.h"
#include "settings/setupdatei.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Deadline for waits on something that must happen. Where no box is expected the tests pass 1s or
// 500ms instead, because a successful check there has to sit out the whole time.
constexpr auto Geduld = 20s;

const fs::perms NurLesen = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
// Mode 0755, against 0444 for the files. Others may enter and list the folder but not write in it,
// so user 65534 can neither add a setup.cfg nor replace the existing one.
const fs::perms Ordner = NurLesen | fs::perms::owner_write | fs::perms::owner_exec |
                         fs::perms::group_exec | fs::perms::others_exec;

// Legt das Programm in einen Ordner, den nur root schreiben darf, und daneben eine setup.cfg,
// die nur gelesen werden darf; ebenso in $XDG_CONFIG_HOME/kettenruf, wohin das Programm
// ausweichen koennte. Gestartet wird als Benutzer 65534.
void starteOhneSchreibrecht(XSitzung& sitzung, const std::string& passwort)
{
    // Lives outside the block because werkstatt deletes its directory and restores the program
    // directory at the closing brace; only the bytes are carried over.
    std::string inhalt;
    {
        const Testverzeichnis werkstatt;
        settings::Setupdatei datei;
        datei.lesesetup();
        datei.setup.Animation = "false";
        datei.setup.Passwort = passwort.empty() ? "" : settings::bildePasswortHash(passwort);
        datei.schreibsetup();
        inhalt = Testverzeichnis::lies(werkstatt.setupCfg());
    }
    const fs::path bin = sitzung.verzeichnis() / "bin";
    const fs::path konfig = sitzung.verzeichnis() / "konfig";
    fs::create_directories(konfig / "kettenruf");
    fs::create_directory(bin);
    // The rename comes first, since the link needs the old name to be free. Afterwards the old
    // path still leads to the program, while the file itself lies in the protected folder.
    fs::rename(sitzung.verzeichnis() / "kettenruf", bin / "kettenruf");
    fs::create_symlink(bin / "kettenruf", sitzung.verzeichnis() / "kettenruf");
    // Both places get the same bytes, so the settings do not depend on which one is read. Contents
    // come before the modes: a file already at 0444 could not be opened for writing by an ordinary
    // user.
    for (const fs::path& ordner : {bin, konfig / "kettenruf"}) {
        Testverzeichnis::schreibe(ordner / "setup.cfg", inhalt);
        fs::permissions(ordner / "setup.cfg", NurLesen);
        fs::permissions(ordner, Ordner);
    }
    fs::permissions(konfig, Ordner);
    sitzung.starteUnprivilegiert({"XDG_CONFIG_HOME=" + konfig.string()});
}

// Holds only a reference, so the session must outlive it. A failed ASSERT in verlasse leaves just
// that method and the test goes on; that is why the tests check the main window again afterwards.
class Gang {
public:
    explicit Gang(XSitzung& sitzung) : sitzung_(sitzung) {}

    std::string kettenruf(bool kasten, std::chrono::milliseconds zeit = Geduld)
    {
        return sitzung_.warteAufKettenruf(kasten, zeit);
    }

    // Escape im Fenster; es verschwindet, nachdem der erwartete Kasten bestaetigt ist.
    void verlasse(const std::string& titel, const std::string& kasten = {})
    {
        const std::string fenster = sitzung_.warteAufFenster(titel, Geduld);
        ASSERT_FALSE(fenster.empty()) << titel;
        sitzung_.taste(fenster, "Escape");
        if (!kasten.empty()) {
            const std::string box = kettenruf(true);
            ASSERT_FALSE(box.empty()) << titel;
            // Only an EXPECT: even with the wrong text the box still gets its Return and does not
            // block the windows behind it.
            EXPECT_NE(sitzung_.kastentext(box).find(kasten), std::string::npos) << titel;
            sitzung_.taste(box, "Return");
        }
        EXPECT_TRUE(sitzung_.warteBisVerschwunden(titel, Geduld)) << titel;
        // The window being gone is not enough; a second box after the first would otherwise go
        // unnoticed.
        EXPECT_TRUE(kettenruf(true, 500ms).empty()) << titel << ": noch ein Kasten";
    }

private:
    XSitzung& sitzung_;
};

TEST(EndeVerlassen, JedesFensterMitEscapeObwohlNichtsGeschriebenWird)
{
    XSitzung sitzung;
    starteOhneSchreibrecht(sitzung, "");
    Gang gang(sitzung);
    std::string haupt = gang.kettenruf(false);
    ASSERT_FALSE(haupt.empty());
    EXPECT_TRUE(gang.kettenruf(true, 1s).empty());

    ASSERT_TRUE(sitzung.menue(haupt, {"alt+b", "Right", "p"}));
    gang.verlasse("Programme hinzufügen");
    haupt = gang.kettenruf(false);
    ASSERT_FALSE(haupt.empty());

    // "&Abbrechen" schreibt setup.cfg; es scheitert, und der Editor geht trotzdem.
    ASSERT_TRUE(sitzung.menue(haupt, {"alt+b", "Right", "t"}));
    gang.verlasse("Telefongeselschaften hinzufügen", "Dateizugriff verweigert");
    haupt = gang.kettenruf(false);
    ASSERT_FALSE(haupt.empty());

    ASSERT_TRUE(sitzung.menue(haupt, {"alt+b", "o"}));
    const std::string optionen = sitzung.warteAufFenster("Optionen", Geduld);
    ASSERT_FALSE(optionen.empty());
    sitzung.taste(optionen, "alt+t");
    // Standard was opened from Optionen and is left first. Neither call names a box, so any
    // message fails the check at the end of verlasse.
    gang.verlasse("Standard");
    gang.verlasse("Optionen");
    haupt = gang.kettenruf(false);
    ASSERT_FALSE(haupt.empty());

    ASSERT_TRUE(sitzung.menue(haupt, {"alt+h", "n"}));
    gang.verlasse("Hilfe");
    haupt = gang.kettenruf(false);
    ASSERT_FALSE(haupt.empty());

    sitzung.taste(haupt, "Escape");
    EXPECT_TRUE(sitzung.warteAufEnde(Geduld));
}

TEST(EndeVerlassen, PasswortabfrageMitEscapeObwohlNichtsGeschriebenWird)
{
    XSitzung sitzung;
    starteOhneSchreibrecht(sitzung, "Geheim");
    const std::string abfrage = sitzung.warteAufFenster("Passwort", Geduld);
    ASSERT_FALSE(abfrage.empty());
    sitzung.taste(abfrage, "Escape");
    EXPECT_TRUE(sitzung.warteAufEnde(Geduld));
}

} // namespace
