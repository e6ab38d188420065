// Wessen Einstellungen gelten: eine setup.cfg oder ein Verweis eines anderen Benutzers in einem
// Ordner, in dem alle schreiben duerfen, bestimmt nichts und wird nicht angefasst; eine
// vorbereitete, schreibgeschuetzte setup.cfg neben dem Programm gilt.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "gemeinsam/endehilfe.h"
#include "gemeinsam/testverzeichnis.h"
#include "gemeinsam/xsitzung.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Used as user and group id alike. The tests that need it run as root, so a file with this owner
// belongs to somebody else.
constexpr uid_t Fremder = 65534;

// lchown changes a symbolic link itself, whereas chown would follow it and give away the target. A
// failed ASSERT leaves only this helper; the calling test goes on but counts as failed.
void gehoertDemFremden(const fs::path& pfad)
{
    ASSERT_EQ(::lchown(pfad.c_str(), Fremder, Fremder), 0);
}

// Der Programmordner ist wie /tmp: alle duerfen schreiben, das Sticky-Bit schuetzt die Eintraege.
TEST(EndeEinstellungsort, FremdeDateiOderFremderVerweisImOffenenOrdnerBestimmtNichts)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "Dateien eines zweiten Benutzers legt nur root an";
    struct Fall {
        const char* name;
        bool verweis;
    };
    // Both cases put something foreign where the program looks for setup.cfg: once a complete
    // settings file, once a link that leads to a file of the user who starts the program.
    for (const Fall& f : {Fall{"fremde setup.cfg", false}, Fall{"fremder Verweis", true}}) {
        SCOPED_TRACE(f.name);
        XSitzung sitzung;
        const fs::path meine = sitzung.verzeichnis() / "meine.txt";
        if (f.verweis) {
            // Leer: frueher schrieb schon der Start die Standarddatei hinein.
            Testverzeichnis::schreibe(meine, "");
            fs::create_symlink(meine, sitzung.setupCfg());
        } else {
            // The file is valid and differs from the defaults, so it would take effect if the
            // program accepted it.
            ende::legeSetupAn(sitzung, [](settings::TSetup& s) { s.Normalcaption = "Fremd"; });
        }
        // This comes after the file or link is in place. In the link case only the link changes
        // its owner; meine.txt stays with root.
        gehoertDemFremden(sitzung.setupCfg());
        // Reading follows a link, so in the second case this is the content of meine.txt.
        const std::string vorher = Testverzeichnis::lies(sitzung.setupCfg());
        ASSERT_EQ(::chmod(sitzung.verzeichnis().c_str(), 01777), 0);
        const fs::path konfig = sitzung.verzeichnis() / "konfig";
        // konfig does not exist yet; the program has to create it together with its own setup.cfg,
        // which is checked below.
        sitzung.starte({"XDG_CONFIG_HOME=" + konfig.string()});

        // Erster Start mit eigener Datei im Konfigurationsordner.
        const std::string hinweis = sitzung.warteAufFenster("Hinweis", 20s);
        ASSERT_FALSE(hinweis.empty());
        EXPECT_TRUE(fs::is_regular_file(konfig / "kettenruf/setup.cfg"));
        sitzung.taste(hinweis, "Escape");
        const std::string haupt = sitzung.warteAufKettenruf(false, 20s);
        ASSERT_FALSE(haupt.empty());
        sitzung.taste(haupt, "F1");
        EXPECT_TRUE(sitzung.warteAufEnde(20s));

        EXPECT_EQ(Testverzeichnis::lies(sitzung.setupCfg()), vorher);
        // Checks both directions: the link must not have been replaced by a regular file, nor the
        // regular file by a link.
        EXPECT_EQ(f.verweis, fs::is_symlink(sitzung.setupCfg()));
        if (f.verweis) {
            EXPECT_EQ(Testverzeichnis::lies(meine), "");
        }
    }
}

// Wie ein Administrator sie vorbereitet: bin/ und setup.cfg gehoeren root, der Benutzer darf
// nur lesen. Sie gilt ohne ersten Start, und das Lesen legt nichts an.
TEST(EndeEinstellungsort, VorbereiteteSchreibgeschuetzteDateiGilt)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "einen zweiten Benutzer gibt es nur unter root";
    XSitzung sitzung;
    ende::legeSetupAn(sitzung, [](settings::TSetup& s) { s.Normalcaption = "Vorbereitet"; });
    const fs::path bin = sitzung.verzeichnis() / "bin";
    fs::create_directory(bin);
    // The program and its settings move to bin together, and a link stays at the old path, so a
    // start through that path still reaches the program. The settings must then be found beside
    // the real file, not beside the link.
    fs::rename(sitzung.verzeichnis() / "kettenruf", bin / "kettenruf");
    fs::rename(sitzung.setupCfg(), bin / "setup.cfg");
    fs::create_symlink(bin / "kettenruf", sitzung.verzeichnis() / "kettenruf");
    ASSERT_EQ(::chmod((bin / "setup.cfg").c_str(), 0644), 0);
    // Mode 0555 lets the user enter bin and run the program, but not create, rename or delete
    // anything there. It is set last, when bin is complete.
    ASSERT_EQ(::chmod(bin.c_str(), 0555), 0);
    const std::string vorher = Testverzeichnis::lies(bin / "setup.cfg");
    sitzung.starteUnprivilegiert({"XDG_CONFIG_HOME="});

    const std::string haupt = sitzung.warteAufKettenruf(false, 20s);
    ASSERT_FALSE(haupt.empty());
    EXPECT_FALSE(sitzung.fensterSichtbar("Hinweis"));
    sitzung.taste(haupt, "F1");
    EXPECT_TRUE(sitzung.warteAufEnde(20s));
    EXPECT_EQ(Testverzeichnis::lies(bin / "setup.cfg"), vorher);
    // Here the program would create a settings file of its own for the user, as it does when none
    // is prepared.
    EXPECT_FALSE(fs::exists(sitzung.verzeichnis() / ".config"));
}

// Eine Aenderung von Hand, waehrend der Programmeditor offen ist, ueberlebt dessen Speichern.
TEST(EndeEinstellungsort, HandAenderungBeiOffenemFensterBleibt)
{
    XSitzung sitzung;
    ende::legeSetupAn(sitzung, [](settings::TSetup&) {});
    const fs::path programm = sitzung.verzeichnis() / "werkzeug";
    Testverzeichnis::schreibe(programm, "#!/bin/sh\n");
    // add keeps the bits already set; replacing them would take away the read permission that the
    // shell needs for a script.
    fs::permissions(programm, fs::perms::owner_exec, fs::perm_options::add);
    sitzung.starte();
    const std::string haupt = sitzung.warteAufKettenruf(false, 20s);
    ASSERT_FALSE(haupt.empty());
    ASSERT_TRUE(sitzung.menue(haupt, {"alt+b", "Right", "p"}));
    const std::string editor = sitzung.warteAufFenster("Programme hinzufügen", 20s);
    ASSERT_FALSE(editor.empty());

    // The file is read and changed only after the editor is open, so the program has already
    // loaded the old caption. If saving wrote back everything held in memory, Von Hand would be
    // lost.
    std::string datei = Testverzeichnis::lies(sitzung.setupCfg());
    // The search covers the whole line including its CRLF ending, so a value that merely starts
    // the same does not match, and the replacement keeps the line format.
    const std::string alt = "Normalcaption: Normal starten\r\n";
    const auto stelle = datei.find(alt);
    // Without a match, replace would throw an exception because of the invalid position.
    ASSERT_NE(stelle, std::string::npos);
    datei.replace(stelle, alt.size(), "Normalcaption: Von Hand\r\n");
    Testverzeichnis::schreibe(sitzung.setupCfg(), datei);

    // Selects what the field already holds, so the typed path replaces it and is not appended.
    sitzung.taste(editor, "ctrl+a");
    sitzung.tippe(editor, programm.string());
    sitzung.taste(editor, "alt+s");
    ASSERT_TRUE(sitzung.warteBisVerschwunden("Programme hinzufügen", 20s));
    const std::string zurueck = sitzung.warteAufKettenruf(false, 20s);
    ASSERT_FALSE(zurueck.empty());
    sitzung.taste(zurueck, "F1");
    EXPECT_TRUE(sitzung.warteAufEnde(20s));

    // liesSetup takes no path and reads from the current test directory. The saved file is
    // therefore copied into werkstatt first, and werkstatt has to live until it has been read. The
    // program has ended by now and no longer writes.
    const Testverzeichnis werkstatt;
    Testverzeichnis::schreibe(werkstatt.setupCfg(), Testverzeichnis::lies(sitzung.setupCfg()));
    const settings::TSetup gelesen = Testverzeichnis::liesSetup();
    EXPECT_EQ(gelesen.Normalcaption, "Von Hand");
    EXPECT_EQ(gelesen.Programme[1].Pfad, programm.string());
    // One program in slot 1 gives 2: the number is one above the last slot in use.
    EXPECT_EQ(gelesen.Aufrufnummer, 2);
}

} // namespace
