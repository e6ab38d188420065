// Wo setup.cfg liegt: die Regel als Tabelle ueber Tatsachen (Besitzer, Rechte, Verweise,
// installiert oder nicht, root), dazu echte Ordner fuer Anlegen und Schreiben.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "base/dateisystem.h"
#include "gemeinsam/testverzeichnis.h"
#include "settings/einhaengen.h"
#include "settings/setupdatei.h"
#include "settings/setuphilfe.h"
#include "settings/setuport.h"

namespace {

namespace fs = std::filesystem;
using settings::Eintrag;

// Unter root gehoert der Ordner danach dem Benutzer, als der die Probe laeuft.
void fuerDenPruefer(const fs::path& pfad, mode_t modus)
{
    // ASSERT_EQ leaves just this helper on failure; the calling test is marked as failed but runs
    // on.
    ASSERT_EQ(::chmod(pfad.c_str(), modus), 0);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(pfad.c_str(), setuptest::Niemand, setuptest::Niemand), 0);
    }
}

void ordner(const fs::path& pfad, mode_t modus, bool gehoertDemPruefer)
{
    // chmod follows in both branches because the mode of a newly created folder depends on the
    // umask. With gehoertDemPruefer false the folder stays with the user running the test, which
    // is root under root.
    fs::create_directories(pfad);
    if (gehoertDemPruefer) {
        fuerDenPruefer(pfad, modus);
    } else {
        ASSERT_EQ(::chmod(pfad.c_str(), modus), 0);
    }
}

std::string relativ(const fs::path& pfad, const fs::path& basis)
{
    // Works on the path text alone, so it also serves for files that do not exist yet.
    return pfad.lexically_relative(basis).string();
}

// Ich and Fremd appear just in made-up facts, so no accounts with these ids are needed; 0 stands
// for root.
constexpr uid_t Ich = 1000;
constexpr uid_t Fremd = 1001;

// schreibbar is given separately because it depends on who asks: a root folder with mode 0755 is
// entered as false for Ich but as true for root.
Eintrag ordnerVon(uid_t besitzer, mode_t modus, bool schreibbar)
{
    return {.vorhanden = true,
            .ordner = true,
            .besitzer = besitzer,
            .modus = modus,
            .schreibbar = schreibbar};
}
Eintrag dateiVon(uid_t besitzer, mode_t modus, bool schreibbar)
{
    return {.vorhanden = true, .besitzer = besitzer, .modus = modus, .schreibbar = schreibbar};
}
// ziel is a copy, so the caller's entry stays unchanged. Besitzer and modus remain those of the
// target and verweisBesitzer is that of the link, which allows a link by Fremd to a file of Ich.
Eintrag verweisVon(uid_t verweisBesitzer, Eintrag ziel)
{
    ziel.verweis = true;
    ziel.verweisBesitzer = verweisBesitzer;
    return ziel;
}

// Each row states facts about three places and the expected choice. Most rows differ from a
// neighbour in one fact, so a failing row points to the rule concerned.
TEST(SettingsSetupOrt, RegelAlsTabelle)
{
    // The default entry stands for a file or folder that is not there.
    const Eintrag fehlt{};
    const Eintrag meinOrdner = ordnerVon(Ich, 0755, true);
    const Eintrag meineDatei = dateiVon(Ich, 0600, true);
    struct Fall {
        const char* name;
        uid_t benutzer;
        bool installiert;
        Eintrag programm;
        Eintrag nebenDemProgramm;
        Eintrag konfiguration;
        // "prog" means /p/setup.cfg and "konf" means /k/kettenruf/setup.cfg.
        const char* datei;
        // The file whose contents serve as a starting point when the chosen file lies elsewhere;
        // empty when there is none.
        const char* vorlage;
        bool verweigert;
    };
    // Compare two root-owned programme folders: with a root file of mode 0644 the choice is "konf"
    // with "prog" as template, without a file it is "konf" with no template. A file of Ich with
    // mode 0600 is used in place even in a folder of mode 0555, while mode 0666 rules it out both
    // as file and as template.
    const Fall faelle[] = {
        // Tragbare Kopie: neben sich, solange Ordner und Datei dem Benutzer gehoeren.
        {"eigener Ordner, keine Datei", Ich, false, meinOrdner, fehlt, fehlt, "prog", "", false},
        {"eigener Ordner, eigene Datei", Ich, false, meinOrdner, meineDatei, fehlt, "prog", "",
         false},
        {"Ordner von root, root-Datei fuer alle", Ich, false, ordnerVon(0, 0755, false),
         dateiVon(0, 0644, false), fehlt, "konf", "prog", false},
        {"gesperrter Ordner, eigene beschreibbare Datei", Ich, false, ordnerVon(Ich, 0555, false),
         meineDatei, fehlt, "prog", "", false},
        {"gesperrter Ordner ohne Datei", Ich, false, ordnerVon(0, 0755, false), fehlt, fehlt,
         "konf", "", false},
        // Fremde Ordner und Dateien bestimmen nichts.
        {"fremder Ordner", Ich, false, ordnerVon(Fremd, 0755, false), meineDatei, fehlt, "konf", "",
         false},
        {"Ordner fuer alle (/tmp)", Ich, false, ordnerVon(0, 01777, true), fehlt, fehlt, "konf", "",
         false},
        {"Ordner fuer die Gruppe", Ich, false, ordnerVon(Ich, 0775, true), meineDatei, fehlt,
         "konf", "", false},
        {"fremde Datei im eigenen Ordner", Ich, false, meinOrdner, dateiVon(Fremd, 0644, false),
         fehlt, "konf", "", false},
        {"Datei fuer alle beschreibbar", Ich, false, meinOrdner, dateiVon(Ich, 0666, true), fehlt,
         "konf", "", false},
        {"fremder Verweis auf meine Datei", Ich, false, meinOrdner, verweisVon(Fremd, meineDatei),
         fehlt, "konf", "", false},
        {"eigener Verweis auf meine Datei", Ich, false, meinOrdner, verweisVon(Ich, meineDatei),
         fehlt, "prog", "", false},
        // Schreibgeschuetzt, aber vertrauenswuerdig: Vorlage fuer die eigene Datei.
        {"eigene schreibgeschuetzte Datei", Ich, false, meinOrdner, dateiVon(Ich, 0400, false),
         fehlt, "konf", "prog", false},
        // Installiert: nie neben sich, auch nicht fuer root.
        {"installiert", Ich, true, ordnerVon(0, 0755, false), fehlt, fehlt, "konf", "", false},
        {"installiert, root", 0, true, ordnerVon(0, 0755, true), fehlt, fehlt, "konf", "", false},
        {"installiert, root, Datei daneben", 0, true, ordnerVon(0, 0755, true),
         dateiVon(0, 0644, true), fehlt, "konf", "", false},
        {"nicht installiert, root", 0, false, ordnerVon(0, 0755, true), fehlt, fehlt, "prog", "",
         false},
        // Der Konfigurationsordner muss dem Benutzer (oder root) gehoeren.
        {"eigener Konfigurationsordner", Ich, true, fehlt, fehlt, ordnerVon(Ich, 0700, true),
         "konf", "", false},
        {"Konfigurationsordner von root", Ich, true, fehlt, fehlt, ordnerVon(0, 0755, false),
         "konf", "", false},
        {"fremder Konfigurationsordner", Ich, true, fehlt, fehlt, ordnerVon(Fremd, 0700, false),
         "konf", "", true},
        {"Konfigurationsordner fuer alle", Ich, true, fehlt, fehlt, ordnerVon(Ich, 0777, true),
         "konf", "", true},
        {"Konfigurationsordner als fremder Verweis", Ich, true, fehlt, fehlt,
         verweisVon(Fremd, ordnerVon(Ich, 0700, true)), "konf", "", true},
        {"Konfigurationsordner ist eine Datei", Ich, true, fehlt, fehlt, meineDatei, "konf", "",
         true},
    };
    for (const Fall& f : faelle) {
        // Adds the row's name to failure messages, since all rows share the same checks.
        SCOPED_TRACE(f.name);
        // The paths are invented; ownership, modes and existence come from the entries of the row.
        settings::Ortsfakten fakten{
            .benutzer = f.benutzer,
            .installiert = f.installiert,
            .programmordner = "/p",
            .programm = f.programm,
            .nebenDemProgramm = f.nebenDemProgramm,
            .konfiguration = {.ordner = "/k/kettenruf", .eintrag = f.konfiguration}};
        const auto ort = settings::waehleSetupOrt(fakten);
        // Turns the two expected paths into the table's short names. Another path comes back in
        // full, so a wrong choice is readable in the failure message.
        const auto kurz = [](const fs::path& pfad) -> std::string {
            if (pfad.empty())
                return "";
            return pfad == "/p/setup.cfg"             ? "prog"
                   : pfad == "/k/kettenruf/setup.cfg" ? "konf"
                                                      : pfad;
        };
        // Refused rows are checked here too: they still expect "konf" as the path, alongside a
        // non-empty verweigert.
        EXPECT_EQ(kurz(ort.datei), f.datei);
        EXPECT_EQ(kurz(ort.vorlage), f.vorlage);
        EXPECT_EQ(!ort.verweigert.empty(), f.verweigert);
    }
    // Ohne absoluten Konfigurationsordner gibt es keinen Ort fuer eine installierte Kopie.
    settings::Ortsfakten ohneHeim;
    // Marked as installed so that the place beside the programme is ruled out and the relative
    // folder "x" is the one candidate left.
    ohneHeim.installiert = true;
    ohneHeim.konfiguration.ordner = "x";
    EXPECT_FALSE(settings::waehleSetupOrt(ohneHeim).verweigert.empty());
}

// root mit dem HOME eines anderen Benutzers (sudo -E) legt dort nichts an: die Einstellungen
// liegen dann im eigenen Heim, oder, wo es keines gibt, nur im Speicher.
TEST(SettingsSetupOrt, RootMeidetDasHeimEinesAnderen)
{
    struct Fall {
        const char* name;
        uid_t benutzer;
        // Says whether the home behind the normal configuration folder belongs to someone else.
        bool heimFremd;
        // Root's own configuration folder as the alternative; empty means root has no home of its
        // own.
        std::filesystem::path rootOrdner;
        bool rootFremd;
        // "root" expects the alternative folder, "konf" the normal one. In refused rows this value
        // is not checked.
        const char* datei;
        bool verweigert;
        bool hinweis;
    };
    // The third row sets heimFremd for an ordinary user and still expects the normal folder
    // without a hint: the flag counts for root alone. The last two rows show the alternative
    // failing, once because it is empty and once because it is foreign as well.
    const Fall faelle[] = {
        {"root im fremden Heim", 0, true, "/root/.config/kettenruf", false, "root", false, true},
        {"root im eigenen Heim", 0, false, "/root/.config/kettenruf", false, "konf", false, false},
        {"Benutzer im eigenen Heim", Ich, true, "", false, "konf", false, false},
        {"root ohne eigenes Heim", 0, true, "", false, "konf", true, true},
        {"roots Heim gehoert auch einem anderen", 0, true, "/root/.config/kettenruf", true, "konf",
         true, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The configuration folder itself belongs to the running user with mode 0700, so its
        // ownership gives no ground for refusal and the result rests on the two fremdesHeim flags.
        const settings::Ortsfakten fakten{
            .benutzer = f.benutzer,
            .installiert = true,
            .programmordner = "/p",
            .programm = {},
            .nebenDemProgramm = {},
            .konfiguration = {.ordner = "/home/anna/.config/kettenruf",
                              .eintrag = ordnerVon(f.benutzer, 0700, true),
                              .fremdesHeim = f.heimFremd},
            .vonRoot = {.ordner = f.rootOrdner, .fremdesHeim = f.rootFremd}};
        const auto ort = settings::waehleSetupOrt(fakten);
        if (!f.verweigert) {
            EXPECT_EQ(ort.datei, std::string(f.datei) == "root"
                                     ? "/root/.config/kettenruf/setup.cfg"
                                     : "/home/anna/.config/kettenruf/setup.cfg");
            // The lock follows the chosen file: for root in a foreign home it is
            // /root/.config/kettenruf/setup.cfg.sperre.
            EXPECT_EQ(ort.sperre, ort.datei.string() + ".sperre");
        }
        EXPECT_EQ(!ort.verweigert.empty(), f.verweigert);
        EXPECT_EQ(!ort.hinweis.empty(), f.hinweis);
        // Where nothing may be saved, no lock path may be offered either.
        if (f.verweigert) {
            EXPECT_TRUE(ort.sperre.empty());
        }
    }
}

// Die Sperre des Speicherns liegt, wo nur der Benutzer schreibt: neben der Datei, oder, wird an
// Ort und Stelle gespeichert, im Konfigurationsordner unter dem Namen des Programmordners.
TEST(SettingsSetupOrt, SperreLiegtWoNurDerBenutzerSchreibt)
{
    Eintrag gesperrt = ordnerVon(Ich, 0555, false);
    // Device and inode number identify the programme folder and end up in the lock's name: 7 and
    // 42 give setup.cfg.sperre-7-42. Different programme folders can thus share one configuration
    // folder without sharing a lock.
    gesperrt.geraet = 7;
    gesperrt.knoten = 42;
    struct Fall {
        const char* name;
        Eintrag programm;
        Eintrag nebenDemProgramm;
        Eintrag konfiguration;
        const char* sperre;
    };
    // An empty konfiguration entry means that the folder does not exist yet, which does not
    // prevent a lock path there. If it belongs to Fremd, the in-place case gets an empty path.
    // With a template, the lock lies beside the new file, not beside the template.
    const Fall faelle[] = {
        {"eigener Ordner",
         ordnerVon(Ich, 0755, true),
         dateiVon(Ich, 0600, true),
         {},
         "/p/setup.cfg.sperre"},
        {"an Ort und Stelle",
         gesperrt,
         dateiVon(Ich, 0600, true),
         {},
         "/k/kettenruf/setup.cfg.sperre-7-42"},
        {"an Ort und Stelle, Konfigurationsordner fremd", gesperrt, dateiVon(Ich, 0600, true),
         ordnerVon(Fremd, 0700, false), ""},
        {"Vorlage",
         ordnerVon(0, 0755, false),
         dateiVon(0, 0644, false),
         {},
         "/k/kettenruf/setup.cfg.sperre"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // installiert keeps its default, so the place beside the programme remains a candidate.
        const settings::Ortsfakten fakten{
            .benutzer = Ich,
            .programmordner = "/p",
            .programm = f.programm,
            .nebenDemProgramm = f.nebenDemProgramm,
            .konfiguration = {.ordner = "/k/kettenruf", .eintrag = f.konfiguration}};
        EXPECT_EQ(settings::waehleSetupOrt(fakten).sperre, f.sperre);
    }
}

// Echt: root mit dem HOME eines anderen Benutzers liest und speichert, ohne dort etwas anzulegen.
// Roots eigenes Heim ist dafuer ein tmpfs in einem eigenen Mount-Namensraum.
TEST(SettingsSetupOrt, RootLegtImFremdenHeimNichtsAn)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "das Heim eines anderen Benutzers gibt es nur unter root";
    Testverzeichnis dir;
    const fs::path basis = dir.pfad();
    ASSERT_EQ(::chmod(basis.c_str(), 0755), 0);
    fs::create_directories(basis / "bin");
    fs::create_directories(basis / "share/kettenruf");
    // This marker, in share next to bin, makes the copy count as installed.
    Testverzeichnis::schreibe(basis / "share/kettenruf/installiert", "");
    // Since the test runs as root here, the folder goes to Niemand and so becomes a foreign home.
    ordner(basis / "anna", 0755, true);

    // The child keeps the mount, HOME, the programme folder and the redirected error output away
    // from the other tests.
    const std::string ergebnis = setuptest::imKind([&]() -> std::string {
        // Root's home is taken from the user database because HOME is about to point to anna.
        const passwd* root = ::getpwuid(0);
        if (!root || !root->pw_dir)
            return "ohne Mount-Recht (kein Heim fuer root)";
        const fs::path heim = root->pw_dir;
        // An empty string means success. The mount has to come before the first read, or the test
        // would write to root's real home.
        if (const auto fehler = einhaengen::kleinesDateisystem(heim, 16); !fehler.empty())
            return "ohne Mount-Recht (" + fehler + ")";
        base::setzeProgrammVerzeichnis(basis / "bin");
        ::setenv("HOME", (basis / "anna").c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
        // Descriptor 2 is redirected to a file below basis, which the parent can still read after
        // the child has ended.
        const int protokoll =
            ::open((basis / "protokoll").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (protokoll < 0 || ::dup2(protokoll, 2) < 0)
            return "kein Protokoll";
        settings::Setupdatei datei;
        datei.lesesetup();
        datei.setup.Normalcaption = "Los";
        datei.schreibsetup();
        // Checked inside the child, because the tmpfs is mounted in its own namespace and the
        // parent does not see the file.
        const auto eigene = heim / ".config/kettenruf/setup.cfg";
        return Testverzeichnis::liesSetup().Normalcaption + " | " +
               (fs::is_regular_file(eigene) ? eigene.string() : "nicht im eigenen Heim");
    });
    // Both early returns about missing mount rights begin with this text and lead to a skip. "kein
    // Protokoll" does not, so it fails the comparison below.
    if (ergebnis.rfind("ohne Mount-Recht", 0) == 0)
        GTEST_SKIP() << ergebnis;
    // The pointer needs no check here: without a home for root the child's result would already
    // have led to the skip.
    const std::string eigene = fs::path(::getpwuid(0)->pw_dir) / ".config/kettenruf/setup.cfg";
    EXPECT_EQ(ergebnis, "Los | " + eigene);
    // Even an empty .config folder would count as a trace.
    EXPECT_TRUE(fs::is_empty(basis / "anna"));
    // Comparing the whole file also shows that the hint appears once, although the settings are
    // read, saved and read again.
    EXPECT_EQ(Testverzeichnis::lies(basis / "protokoll"),
              "kettenruf: als root mit dem Heimordner eines anderen Benutzers (" +
                  (basis / "anna/.config/kettenruf").string() + "); die Einstellungen liegen in " +
                  eigene + "\n");
}

// Die Tatsachen kommen aus dem echten Dateisystem: Marke der Installation, XDG_CONFIG_HOME.
TEST(SettingsSetupOrt, TatsachenAusDemDateisystem)
{
    Testverzeichnis dir;
    const fs::path basis = dir.pfad();
    // HOME applies to the whole process, so its value is kept and put back at the end; an unset
    // HOME comes back as an empty string.
    const std::string heimVorher = std::getenv("HOME") ? std::getenv("HOME") : "";
    fs::create_directories(basis / "bin");
    base::setzeProgrammVerzeichnis(basis / "bin");
    ::setenv("XDG_CONFIG_HOME", (basis / "xdg").c_str(), 1);
    // Without the marker the copy counts as portable, and XDG_CONFIG_HOME has no influence
    // although it is set.
    EXPECT_EQ(relativ(settings::setupPfad(), basis), "bin/setup.cfg");
    fs::create_directories(basis / "share/kettenruf");
    // The marker alone moves the answer from bin to xdg; the facts are therefore gathered anew on
    // each call.
    Testverzeichnis::schreibe(basis / "share/kettenruf/installiert", "");
    EXPECT_EQ(relativ(settings::setupPfad(), basis), "xdg/kettenruf/setup.cfg");
    ::setenv("XDG_CONFIG_HOME", "relativ", 1);
    ::setenv("HOME", (basis / "heim").c_str(), 1);
    // A relative XDG_CONFIG_HOME is ignored, and .config below HOME takes its place.
    EXPECT_EQ(relativ(settings::setupPfad(), basis), "heim/.config/kettenruf/setup.cfg");
    // Nur gefragt: angelegt wird nichts.
    EXPECT_FALSE(fs::exists(basis / "heim"));
    // This folder was a valid answer earlier in the test, so its absence shows that asking for the
    // path did not create it.
    EXPECT_FALSE(fs::exists(basis / "xdg"));
    ::setenv("HOME", heimVorher.c_str(), 1);
}

TEST(SettingsSetupOrt, LesenLegtDieDateiImGeschuetztenKonfigurationsordnerAnUndSchreibenTrifftSie)
{
    Testverzeichnis dir;
    const fs::path basis = dir.pfad();
    // Niemand has to be able to pass through basis to reach prog and heim.
    ASSERT_EQ(::chmod(basis.c_str(), 0755), 0);
    // Mode 0555 without a setup.cfg leaves no place beside the programme, so the configuration
    // folder has to be used. Under root this folder stays with root, while heim goes to Niemand.
    ordner(basis / "prog", 0555, false);
    ordner(basis / "heim", 0755, true);
    // Set before the fork, so the child inherits it.
    base::setzeProgrammVerzeichnis(basis / "prog");

    // Run without privileges because root could write to the folder despite mode 0555. The
    // environment changes end with the child.
    const std::string ergebnis = setuptest::alsNiemand([&]() -> std::string {
        ::setenv("HOME", (basis / "heim").c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
        settings::Setupdatei datei;
        datei.lesesetup();
        datei.setup.Normalcaption = "Los";
        datei.schreibsetup();
        // A second object makes sure that the value comes from the file and not from the memory of
        // the first.
        settings::Setupdatei zurueck;
        zurueck.lesesetup();
        return zurueck.setup.Normalcaption;
    });
    // "unmoeglich", an exception text or a child status would also show up here as a mismatch.
    EXPECT_EQ(ergebnis, "Los");
    const fs::path ordnerDerDatei = basis / "heim/.config/kettenruf";
    struct stat info {};
    ASSERT_EQ(::stat(ordnerDerDatei.c_str(), &info), 0);
    // The mask drops the file type but keeps the setuid, setgid and sticky bits, so the mode has
    // to be exactly 0700.
    EXPECT_EQ(info.st_mode & 07777, 0700U);
    EXPECT_TRUE(fs::is_regular_file(ordnerDerDatei / "setup.cfg"));
    // Neither settings nor a lock file may be left beside the programme.
    EXPECT_TRUE(fs::is_empty(basis / "prog"));
}

} // namespace
