/*
 * Exercises reading and saving of setup.cfg: how lines become a record, what a save leaves on
 * disk, and how several writers share the file. A test puts bytes into a temporary folder, reads
 * or saves through a Setupdatei, then compares the record, the messages and the raw bytes. Saving
 * merges: fields changed since the object's own read go onto the file as it is at that moment,
 * under a lock. Steps that need fewer rights, a file size limit or a rival writer run in child
 * processes that report back as text or exit code, so the test process keeps its own rights and
 * limits.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/fehler.h"
#include "gemeinsam/meldungsrekorder.h"
#include "gemeinsam/testverzeichnis.h"
#include "settings/passwort.h"
#include "settings/setupdatei.h"
#include "settings/setuphilfe.h"
#include "settings/setuport.h"

namespace {

namespace fs = std::filesystem;
using settings::TSetup;
using namespace setuptest;

// Expected once for each number that does not parse cleanly, so two bad numbers give it twice.
const std::string Meldung =
    "Ihre Setup-Datei ist fehlerhaft. Es kann zu fehlern im Programm kommen";

// The reference file in the source tree. The line numbers used throughout these tests refer to it.
std::string standardDatei()
{
    return Testverzeichnis::lies(fs::path(KETTENRUF_TESTQUELLEN) / "settings/standard_setup.cfg");
}

// Splits at CR LF only: a lone CR or LF stays inside its line, and text after the last CR LF is
// dropped. "a\r\nb\r\nc" gives {"a", "b"}.
std::vector<std::string> zeilenVon(const std::string& inhalt)
{
    std::vector<std::string> zeilen;
    std::size_t anfang = 0;
    for (std::size_t ende; (ende = inhalt.find("\r\n", anfang)) != std::string::npos;
         anfang = ende + 2)
        zeilen.push_back(inhalt.substr(anfang, ende - anfang));
    return zeilen;
}

// Puts the ending after the last line too, so joining the result of zeilenVon restores a file that
// ends in CR LF.
std::string verbinde(const std::vector<std::string>& zeilen, const std::string& ende = "\r\n")
{
    std::string inhalt;
    for (const auto& z : zeilen)
        inhalt += z + ende;
    return inhalt;
}

// Die Standarddatei mit geaenderten Zeilen (Nummer ab 1).
std::string standardMit(std::initializer_list<std::pair<int, std::string>> aenderungen)
{
    auto zeilen = zeilenVon(standardDatei());
    for (const auto& [nummer, text] : aenderungen)
        zeilen.at(static_cast<std::size_t>(nummer - 1)) = text;
    return verbinde(zeilen);
}

// ---------------------------------------------------------------- Lesen: Tabelle der Dateien

struct Fixture {
    const char* name;
    // No file and an empty file are separate cases. A row without a file must set neuAngelegt,
    // because the final comparison otherwise dereferences this empty optional.
    std::optional<std::string> datei; // nichts: keine Datei
    // In the order they are raised; the comparison is exact, so an empty list demands silence.
    std::vector<std::string> meldungen;
    std::function<void(TSetup&)> erwartung; // aendert den Standard-Record zum erwarteten
    // Stands for two expectations: ErsterStart is set, and the file afterwards equals the standard
    // file.
    bool neuAngelegt = false;
};

// Runs through a to z and starts again, so a cut at the wrong place or a shifted value shows up as
// different text.
std::string zeichen(std::size_t n)
{
    std::string text;
    for (std::size_t i = 0; i < n; ++i)
        text += static_cast<char>('a' + i % 26);
    return text;
}

// 20 characters over the 100 that Normalcaption keeps.
const std::string Lang120 = zeichen(120);
// 3 + 297 = 300 characters; program paths are expected back uncut.
const std::string Pfad300 = "C:\\" + zeichen(297);

// Keeps the first n lines. A larger n would add empty lines, because resize also grows.
std::string nurBisZeile(const std::string& inhalt, std::size_t n)
{
    auto zeilen = zeilenVon(inhalt);
    zeilen.resize(n);
    return verbinde(zeilen);
}

// The input has to use CR LF, since zeilenVon finds no other line ends.
std::string mitEnde(const std::string& inhalt, const std::string& ende)
{
    return verbinde(zeilenVon(inhalt), ende);
}

// For files that have to yield exactly the standard record.
const auto unveraendert = [](TSetup&) {};

// Keys are not looked up by name: a value starts at a fixed column of its line, namely the length
// of the expected key plus one blank. "Normalcaption: " takes 15 characters, so "Aufschrift:" with
// four blanks still gives "Los", while "Normalcaption:Los" loses its first letter and gives "os".
std::vector<Fixture> fixtures()
{
    // Values are cut before they are interpreted: Normalcaption to 100 characters, Animation and
    // Aufrufnummer to 5. "4294967296" thus becomes 42949, and "$FFFFFFFF" becomes "$FFFF", read as
    // hexadecimal 65535. A number with trailing rubbish keeps its leading digits but raises the
    // message: "3a" gives 3, "7 " gives 7. A leading blank is accepted in silence.
    return {
        {"fehlt", std::nullopt, {}, unveraendert, true},
        {"leer", "", {}, unveraendert, true},
        {"nurBlanksUndLeerzeilen", "  \r\n\r\n \t\r\n\n ", {}, unveraendert, true},
        {"zweiLeerzeilenVorDemBanner", "\r\n\r\n" + standardDatei(), {}, unveraendert},
        {"schluesselGleichLang",
         standardMit({{9, "Aufschrift:    Los"}, {3, "Anzahl:  4"}}),
         {},
         [](TSetup& s) { s.Normalcaption = "Los", s.Groesse = 4; }},
        {"schluesselEinsKuerzer",
         standardMit({{9, "Normalcaption:Los"}}),
         {},
         [](TSetup& s) { s.Normalcaption = "os"; }},
        {"schluesselEinsLaenger",
         standardMit({{9, "Normalcaption:  Los"}, {3, "Groesse:  3"}}),
         {},
         [](TSetup& s) { s.Normalcaption = " Los", s.Groesse = 3; }},
        {"blanksGehoerenZumWert",
         standardMit({{10, "Normalkommentar:  a  "}}),
         {},
         [](TSetup& s) { s.Normalkommentar = " a  "; }},
        {"normalcaption120",
         standardMit({{9, "Normalcaption: " + Lang120}}),
         {},
         [](TSetup& s) { s.Normalcaption = Lang120.substr(0, 100); }},
        {"schalterMit7Zeichen",
         standardMit({{8, "Animation: trueXYZ"}}),
         {},
         [](TSetup& s) { s.Animation = "trueX"; }},
        {"programmpfad300",
         standardMit({{33, Pfad300}, {34, Pfad300}}),
         {},
         [](TSetup& s) { s.Programme[1].Pfad = s.Programme[1].Verzeichnis = Pfad300; }},
        {"nachZeile10Abgeschnitten",
         nurBisZeile(standardDatei(), 10),
         {},
         [](TSetup& s) {
             s.DFUE = s.Normalexplorer = s.Normalexplorerordner = s.Normalexparameter = "";
             for (auto& w : s.Startsoftware)
                 w = {};
             for (auto& p : s.Programme)
                 p = {};
         }},
        {"groesse3a",
         standardMit({{3, "Groesse: 3a"}}),
         {Meldung},
         [](TSetup& s) { s.Groesse = 3; }},
        {"groesseLeer",
         standardMit({{3, "Groesse: "}}),
         {Meldung},
         [](TSetup& s) { s.Groesse = 0; }},
        {"beideZahlenFalsch",
         standardMit({{3, "Groesse: x"}, {4, "Aufrufnummer: 7 "}}),
         {Meldung, Meldung},
         [](TSetup& s) { s.Groesse = 0, s.Aufrufnummer = 7, s.AufrufnummerText = "7 "; }},
        // Nur 5 Zeichen zaehlen, darum bleibt auch ein riesiger Wert im Bereich.
        {"aufrufnummerUeber32Bit",
         standardMit({{4, "Aufrufnummer: 4294967296"}}),
         {},
         [](TSetup& s) { s.Aufrufnummer = 42949, s.AufrufnummerText = "42949"; }},
        {"aufrufnummerHex",
         standardMit({{4, "Aufrufnummer: $FFFFFFFF"}}),
         {},
         [](TSetup& s) { s.Aufrufnummer = 0xFFFF, s.AufrufnummerText = "$FFFF"; }},
        {"strgZMittendrin",
         standardMit({{9, "Normalcaption: Lo\x1Ast"}}),
         {},
         [](TSetup& s) {
             s.Normalcaption = "Lo";
             s.Normalkommentar = s.DFUE = s.Normalexplorer = s.Normalexplorerordner =
                 s.Normalexparameter = "";
             for (auto& w : s.Startsoftware)
                 w = {};
             for (auto& p : s.Programme)
                 p = {};
         }},
        {"nurLf",
         mitEnde(standardMit({{9, "Normalcaption: Los"}, {68, "ignoriert"}}), "\n"),
         {},
         [](TSetup& s) { s.Normalcaption = "Los"; }},
        {"nurCr",
         mitEnde(standardMit({{9, "Normalcaption: Los"}}), "\r"),
         {},
         [](TSetup& s) { s.Normalcaption = "Los"; }},
        {"gemischteZeilenenden",
         [] {
             auto zeilen = zeilenVon(standardMit({{35, "Anzahlaufrufe: 5"}}));
             std::string inhalt;
             // Lines end in turn with CR LF, LF and CR. The order matters: were LF to follow CR,
             // an empty line between them would merge both into a single CR LF and shift the lines
             // after it.
             for (std::size_t i = 0; i < zeilen.size(); ++i)
                 inhalt += zeilen[i] + (i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
             return inhalt;
         }(),
         {},
         [](TSetup& s) { s.Programme[1].Anzahlaufrufe = "5"; }},
    };
}

// GoogleTest finds this by argument lookup and prints the case name instead of the raw bytes of
// the struct.
void PrintTo(const Fixture& f, std::ostream* aus)
{
    *aus << f.name;
}

// Has no members of its own; it ties the parameter type to the TEST_P below.
class SettingsDateien : public testing::TestWithParam<Fixture> {};

TEST_P(SettingsDateien, ErgebenDenRecord)
{
    const Fixture& f = GetParam();
    Testverzeichnis dir;
    if (f.datei)
        Testverzeichnis::schreibe(dir.setupCfg(), *f.datei);

    // This read may also create the file, which is why the bytes on disk are checked at the end as
    // well.
    const Gelesen g = lies();

    TSetup erwartet = standardRecord();
    // Rows describe only their difference from the standard record.
    f.erwartung(erwartet);
    EXPECT_EQ(g.setup, erwartet);
    EXPECT_EQ(g.meldungen, f.meldungen);
    EXPECT_EQ(g.lauf.ErsterStart, f.neuAngelegt);
    // Gelesen wird nur; angelegt wird nur bei fehlender oder leerer Datei.
    EXPECT_EQ(Testverzeichnis::lies(dir.setupCfg()), f.neuAngelegt ? standardDatei() : *f.datei);
}

// The case name becomes part of the test name, so it has to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Settings, SettingsDateien, testing::ValuesIn(fixtures()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsLesen, FehlendeDateiWirdByteGenauDieStandarddatei)
{
    Testverzeichnis dir;
    // Starts with a differing record, so standard values left over in memory cannot make the test
    // pass.
    settings::Setupdatei datei{buntesRecord()};
    datei.lesesetup();
    EXPECT_EQ(Testverzeichnis::lies(dir.setupCfg()), standardDatei());
    EXPECT_EQ(datei.setup, standardRecord());
    EXPECT_TRUE(datei.lauf.ErsterStart);
}

TEST(SettingsLesen, UnlesbareDateiIstEinPlattformfehler)
{
    Testverzeichnis dir;
    // A directory in place of the file makes reading fail for root too, which removed read
    // permission would not.
    fs::create_directory(dir.setupCfg());
    settings::Setupdatei datei;
    EXPECT_EQ(fehlertext([&] { datei.lesesetup(); }), "Dateizugriff verweigert");
    EXPECT_TRUE(fs::is_directory(dir.setupCfg()));
}

// ---------------------------------------------------------------- Schreiben

TEST(SettingsSchreiben, RecordKommtUnveraendertZurueck)
{
    Testverzeichnis dir;
    // The file has to exist beforehand, because saving refuses to create one that is gone.
    Testverzeichnis::schreibe(dir.setupCfg(), "alt");
    settings::Setupdatei datei{buntesRecord()};
    datei.schreibsetup();

    const Gelesen g = lies();
    EXPECT_EQ(g.setup, buntesRecord());
    EXPECT_FALSE(g.lauf.ErsterStart);
    const auto zeilen = zeilenVon(Testverzeichnis::lies(dir.setupCfg()));
    // The layout has a fixed number of lines, and the reader depends on their positions.
    ASSERT_EQ(zeilen.size(), 69u);
    EXPECT_EQ(zeilen[3], "Aufrufnummer: 3");
    EXPECT_EQ(zeilen[68], "Ende :-)");
}

TEST(SettingsSchreiben, JedesByteAusserZeilenendeUndStrgZUeberlebt)
{
    Testverzeichnis dir;
    std::string alle;
    // 256 values less three leave 253 bytes, among them NUL, so a value treated as a C string
    // would come back shortened.
    for (int b = 0; b < 256; ++b)
        if (b != '\r' && b != '\n' && b != 26)
            alle += static_cast<char>(b);
    Testverzeichnis::schreibe(dir.setupCfg(), "");
    settings::Setupdatei datei{buntesRecord()};
    datei.setup.Programme[2].Pfad = alle;
    datei.setup.Startsoftware[1].Verzeichnis = alle;
    // This field is cut at 100 characters, so only the first 100 bytes, values 0 to 102 without
    // the three exceptions, can return intact.
    datei.setup.Normalexparameter = alle.substr(0, 100);
    datei.schreibsetup();

    const Gelesen g = lies();
    EXPECT_EQ(g.setup.Programme[2].Pfad, alle);
    EXPECT_EQ(g.setup.Startsoftware[1].Verzeichnis, alle);
    EXPECT_EQ(g.setup.Normalexparameter, alle.substr(0, 100));
}

// Letzte Sperre: ein Wert mit CR, LF oder Strg-Z wird nicht geschrieben, die Datei bleibt.
TEST(SettingsSchreiben, ZeilenendeOderStrgZImWertSchreibtNichts)
{
    Testverzeichnis dir;
    Testverzeichnis::schreibe(dir.setupCfg(), "alt");
    for (const char zeichen : {'\r', '\n', '\x1a'}) {
        SCOPED_TRACE(static_cast<int>(zeichen));
        // A fresh record per character, so that an earlier failed save cannot influence the next
        // one.
        settings::Setupdatei datei{buntesRecord()};
        // As the reader goes by line position, a line break inside a value would shift the lines
        // after it, and Strg-Z would end the file there.
        datei.setup.Startsoftware[3].Kommentar = std::string("a") + zeichen + "b";
        EXPECT_EQ(fehlertext([&] { datei.schreibsetup(); }),
                  "Ein Eintrag enthält einen Zeilenumbruch oder Strg-Z und wird nicht "
                  "gespeichert.");
        EXPECT_EQ(Testverzeichnis::lies(dir.setupCfg()), "alt");
    }
}

TEST(SettingsSchreiben, BeideSchreiberUnterscheidenSichNurImSchluesselVonZeile4)
{
    Testverzeichnis dir;
    // The folder is empty, so this read makes the standard file. Its bytes come from the first of
    // the two writers.
    const Gelesen standard = lies();
    const std::string vonStandard = Testverzeichnis::lies(dir.setupCfg());

    settings::Setupdatei datei = standard;
    datei.schreibsetup();
    const std::string vonSchreib = Testverzeichnis::lies(dir.setupCfg());

    auto zeilenA = zeilenVon(vonStandard);
    auto zeilenB = zeilenVon(vonSchreib);
    // Both spellings have the same length, so the value starts in the same column and the reader
    // gets the same record from either.
    EXPECT_EQ(zeilenA[3], "AufrufNummer: 1");
    EXPECT_EQ(zeilenB[3], "Aufrufnummer: 1");
    // With the one permitted difference evened out, the complete files have to match byte for
    // byte.
    zeilenA[3] = zeilenB[3];
    EXPECT_EQ(verbinde(zeilenA), vonSchreib);
    EXPECT_EQ(lies().setup, standard.setup);
}

TEST(SettingsSchreiben, RechteDerDateiBleiben)
{
    Testverzeichnis dir;
    Testverzeichnis::schreibe(dir.setupCfg(), standardDatei());
    // Mode 0640: neither the 0600 of a private temporary file nor the usual 0644 of a new one, so
    // the mode must really be carried over.
    const auto rechte = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(dir.setupCfg(), rechte);
    settings::Setupdatei datei{buntesRecord()};
    datei.schreibsetup();
    EXPECT_EQ(fs::status(dir.setupCfg()).permissions(), rechte);
}

TEST(SettingsSchreiben, GeloeschteDateiWirdNichtNeuGeschrieben)
{
    Meldungsrekorder meldungen;
    Testverzeichnis dir;
    settings::Setupdatei datei{buntesRecord()};
    EXPECT_EQ(fehlertext([&] { datei.schreibsetup(); }), "Datei nicht gefunden");
    // Neither a new setup.cfg nor a temporary or lock file may be left by the refused save.
    EXPECT_TRUE(fs::is_empty(dir.pfad()));
}

// Eine schreibgeschuetzte Datei ist die Vorlage: das Speichern legt die eigene Datei im
// Konfigurationsordner an, die von da an gilt. Die eigene Datei in einem Ordner ohne Schreibrecht
// wird an Ort und Stelle gespeichert.
TEST(SettingsSchreiben, OhneSchreibrechtWirdTrotzdemGespeichert)
{
    const std::string alt = standardMit({{9, "Normalcaption: alt"}});
    // The execute bit is needed to reach the files in the folder; without write permission no
    // entry can be created or renamed there.
    const auto lesbar = fs::perms::owner_read | fs::perms::owner_exec;
    struct Fall {
        const char* name;
        fs::perms ordner;
        fs::perms datei;
        const char* gespeichertIn; // relativ zum Testordner
    };
    // The first case denies writing to the file, the second to the folder. Together they separate
    // saving to a new place from saving in place.
    for (const Fall& f : {Fall{"Datei nur lesbar", fs::perms::owner_all, fs::perms::owner_read,
                               "konfig/kettenruf/setup.cfg"},
                          Fall{"Ordner nur lesbar", lesbar,
                               fs::perms::owner_read | fs::perms::owner_write, "setup.cfg"}}) {
        SCOPED_TRACE(f.name);
        Testverzeichnis dir;
        Testverzeichnis::schreibe(dir.setupCfg(), alt);
        // Wird an Ort und Stelle gespeichert, liegt die Sperre im Konfigurationsordner.
        fs::create_directory(dir.pfad() / "konfig");
        // Permission bits do not stop root. The entries are handed to the unprivileged user, who
        // then saves as their owner.
        if (::geteuid() == 0) {
            for (const auto& pfad : {dir.pfad(), dir.setupCfg(), dir.pfad() / "konfig"})
                ASSERT_EQ(::chown(pfad.c_str(), Niemand, Niemand), 0);
        }
        fs::permissions(dir.pfad(), f.ordner);
        fs::permissions(dir.setupCfg(), f.datei);
        const std::string ergebnis = alsNiemand([] {
            // Reading before and after inside the same child shows which file is in force: the
            // caption must still be the old one after the location has changed.
            const Gelesen vorher = lies();
            settings::Setupdatei datei = vorher;
            datei.setup.Normalkommentar = "neu";
            const std::string text = fehlertext([&] { datei.schreibsetup(); });
            const Gelesen nachher = lies();
            return text + " | " + vorher.setup.Normalcaption + " | " + nachher.setup.Normalcaption +
                   " " + nachher.setup.Normalkommentar;
        });
        // The folder becomes writable again before the checks, so that its contents can be removed
        // even if one of them fails.
        fs::permissions(dir.pfad(), fs::perms::owner_all);
        EXPECT_EQ(ergebnis, "kein Fehler | alt | alt neu");
        EXPECT_EQ(zeilenVon(Testverzeichnis::lies(dir.pfad() / f.gespeichertIn)).at(9),
                  "Normalkommentar: neu");
        // A write-protected template keeps its bytes, since the new value went to the
        // configuration folder.
        if (std::string(f.gespeichertIn) != "setup.cfg") {
            EXPECT_EQ(Testverzeichnis::lies(dir.setupCfg()), alt);
        } else {
            EXPECT_TRUE(fs::is_empty(dir.pfad() / "konfig/kettenruf")) << "die Sperre bleibt";
        }
        std::size_t eintraege = 0;
        for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.pfad()))
            ++eintraege;
        // Just setup.cfg and konfig; a temporary file left behind would be the third entry.
        EXPECT_EQ(eintraege, 2U);
    }
}

TEST(SettingsSchreiben, AbgebrochenesSchreibenLaesstDieAlteDateiGanz)
{
    Testverzeichnis dir;
    const std::string alt = standardMit({{9, "Normalcaption: alt"}});
    Testverzeichnis::schreibe(dir.setupCfg(), alt);

    // Die Platte ist nach 300 Bytes "voll": write liefert erst weniger, dann EFBIG.
    const std::string text = imKind([] {
        // By default this signal ends the process. Ignored, it lets write return EFBIG, which the
        // save can then report.
        std::signal(SIGXFSZ, SIG_IGN);
        // The limit applies to the whole process, and without privileges the hard limit cannot be
        // raised again, so it is set in the child.
        const rlimit grenze{300, 300};
        if (::setrlimit(RLIMIT_FSIZE, &grenze) != 0)
            return std::string("setrlimit");
        settings::Setupdatei datei{buntesRecord()};
        return fehlertext([&] { datei.schreibsetup(); });
    });

    EXPECT_EQ(text, "E/A-Fehler " + std::to_string(EFBIG));
    EXPECT_EQ(Testverzeichnis::lies(dir.setupCfg()), alt);
    // The half-written temporary file and the lock must both be gone, leaving setup.cfg alone.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.pfad()), fs::directory_iterator()), 1);
}

// ---------------------------------------------------------------- Kein verlorenes Speichern

// Zwei Fenster (oder Kopien) lasen dieselbe Datei; jedes Speichern bringt nur die eigenen
// Aenderungen auf die Datei, wie sie dann ist. Listen gelten mit ihrem Zaehler als Ganzes.
TEST(SettingsSchreiben, ZweiSchreiberVerlierenNichtsVoneinander)
{
    Testverzeichnis dir;
    Testverzeichnis::schreibe(dir.setupCfg(), standardDatei());
    // Both objects start from the same state; what counts as their own change is measured against
    // this read.
    settings::Setupdatei a = lies();
    settings::Setupdatei b = lies();

    b.setup.Programme[1] = {"/usr/bin/b", "/usr/bin", "1"};
    // The counter is one above the number of entries: 1 for an empty list, 2 with one program, 3
    // with two.
    b.setup.Aufrufnummer = 2;
    b.schreibsetup();
    a.setup.Normalcaption = "von A";
    a.setup.Startsoftware[1] = {"/opt/zugang", "/opt", "Zugang", "leer"};
    a.setup.Groesse = 3;
    // At this point a still holds the empty program list and the counter 1 from its read. Writing
    // the full record would erase what b has just saved.
    a.schreibsetup();

    TSetup erwartet = standardRecord();
    erwartet.Programme[1] = b.setup.Programme[1];
    erwartet.Aufrufnummer = 2;
    // Nobody set this text; saving derives it from the changed number.
    erwartet.AufrufnummerText = "2";
    erwartet.Normalcaption = "von A";
    erwartet.Startsoftware[1] = a.setup.Startsoftware[1];
    erwartet.Groesse = 3;
    EXPECT_EQ(lies().setup, erwartet);
    // Der Speicher des Schreibers zeigt danach, was in der Datei steht.
    EXPECT_EQ(a.setup.Programme[1], b.setup.Programme[1]);

    // Aendern beide die Programmliste, gilt die des letzten ganz: Plaetze und Zaehler passen.
    a.setup.Programme[1] = {"/usr/bin/a", "/usr/bin", "1"};
    // After its save, a has taken over b's program, so it now replaces slot 1 and adds slot 2 to a
    // list both sides know.
    a.setup.Programme[2] = {"/usr/bin/a2", "/usr/bin", "1"};
    a.setup.Aufrufnummer = 3;
    b.setup.Programme[1] = settings::leeresProgramm();
    b.setup.Aufrufnummer = 1;
    // b writes the empty list with counter 1 first, then a writes two programs with counter 3.
    // Mixing slots and counter from both would leave a list whose counter does not fit.
    b.schreibsetup();
    a.schreibsetup();
    const TSetup zuletzt = lies().setup;
    EXPECT_EQ(zuletzt.Programme, a.setup.Programme);
    EXPECT_EQ(zuletzt.Aufrufnummer, 3);
}

// Eine Aenderung von Hand, waehrend ein Fenster offen ist, ueberlebt dessen Speichern.
TEST(SettingsSchreiben, HandAenderungUeberlebtDasSpeichern)
{
    Testverzeichnis dir;
    Testverzeichnis::schreibe(dir.setupCfg(), standardDatei());
    settings::Setupdatei fenster = lies();
    // Replaces the complete file behind the open window. Program and counter change together, one
    // entry and the number 2, as the list rule requires.
    Testverzeichnis::schreibe(dir.setupCfg(), standardMit({{12, "DFUE: false"},
                                                           {33, "/usr/bin/hand"},
                                                           {34, "/usr/bin"},
                                                           {35, "Anzahlaufrufe: 2"},
                                                           {4, "AufrufNummer: 2"}}));
    // The window's one change; its other fields are stale by now and must not reach the file.
    fenster.setup.Normalkommentar = "Fenster";
    fenster.schreibsetup();

    const TSetup gelesen = lies().setup;
    EXPECT_EQ(gelesen.Normalkommentar, "Fenster");
    EXPECT_EQ(gelesen.DFUE, "false");
    EXPECT_EQ(gelesen.Programme[1].Pfad, "/usr/bin/hand");
    EXPECT_EQ(gelesen.Aufrufnummer, 2);
}

// Zwei Prozesse speichern gleichzeitig je ein anderes Feld, viele Male: die Sperre laesst in
// keiner Runde ein Feld verloren gehen.
TEST(SettingsSchreiben, GleichzeitigeSchreiberUnterDerSperre)
{
    Testverzeichnis dir;
    // Both fields start at 0, so the check against i - 1 already holds in round 1.
    Testverzeichnis::schreibe(dir.setupCfg(),
                              standardMit({{9, "Normalcaption: 0"}, {10, "Normalkommentar: 0"}}));
    constexpr int Runden = 40;
    // Takes the field as a member pointer, so both processes run the same loop on different
    // fields.
    const auto schreiber = [](std::string TSetup::*feld) {
        // Captured by value, because the parameter is gone by the time the returned function runs.
        return [feld] {
            for (int i = 1; i <= Runden; ++i) {
                // Reads anew in each round. If the rival had written back a stale record in
                // between, the value found here would be older than i - 1.
                settings::Setupdatei datei = lies();
                // Der eigene Wert der Runde davor hat das Speichern des anderen ueberlebt.
                if (datei.setup.*feld != std::to_string(i - 1))
                    return "Runde " + std::to_string(i) + ": " + datei.setup.*feld;
                datei.setup.*feld = std::to_string(i);
                datei.schreibsetup();
            }
            return std::string("fertig");
        };
    };
    // The child passes its verdict on as an exit code, since a failed expectation there would not
    // reach this process.
    const pid_t kind = ::fork();
    if (kind == 0)
        ::_exit(imKind(schreiber(&TSetup::Normalcaption)) == "fertig" ? 0 : 1);
    // Runs before waitpid, so that both writers really overlap.
    EXPECT_EQ(imKind(schreiber(&TSetup::Normalkommentar)), "fertig");
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const TSetup gelesen = lies().setup;
    EXPECT_EQ(gelesen.Normalcaption, std::to_string(Runden));
    EXPECT_EQ(gelesen.Normalkommentar, std::to_string(Runden));
}

// Ein anderer Prozess haelt flock auf datei (geoeffnet mit art), bis der Halter endet; laenger
// als 30 Sekunden wartet er nie.
class Halter {
public:
    // Returns once the child holds the lock or has failed; haelt() tells which. Two pipes link the
    // processes: bereit reports the lock to the parent, los tells the child to end.
    Halter(const fs::path& datei, int art)
    {
        int bereit[2];
        int los[2];
        if (::pipe(bereit) != 0 || ::pipe(los) != 0)
            return;
        kind_ = ::fork();
        if (kind_ == 0) {
            ::close(bereit[0]);
            ::close(los[1]);
            const int fd = ::open(datei.c_str(), art | O_CLOEXEC, 0600);
            // The byte is sent after flock has succeeded. On failure the child exits, its end of
            // the pipe closes, and the parent reads end of file instead.
            if (fd < 0 || ::flock(fd, LOCK_EX) != 0 || ::write(bereit[1], "x", 1) != 1)
                ::_exit(1);
            // Nothing is ever written to los. Closing its last write end wakes poll through
            // POLLHUP, which is reported without being requested. For that the child has to close
            // its own copy of that end first.
            pollfd warte{.fd = los[0], .events = POLLIN, .revents = 0};
            ::poll(&warte, 1, 30000);
            ::_exit(0);
        }
        ::close(bereit[1]);
        ::close(los[0]);
        los_ = los[1];
        char zeichen;
        // Waits for the byte or end of file. Had the parent kept its write end open, a failed
        // child would leave this read hanging.
        haelt_ = ::read(bereit[0], &zeichen, 1) == 1;
        ::close(bereit[0]);
    }
    // Closing comes first because it releases the child; the other way round, waitpid would last
    // until the 30 second limit. The lock goes when the child ends and its descriptor closes.
    ~Halter()
    {
        ::close(los_);
        if (kind_ > 0)
            ::waitpid(kind_, nullptr, 0);
    }
    // A copy would close the same descriptor and wait for the same child a second time.
    Halter(const Halter&) = delete;
    Halter& operator=(const Halter&) = delete;
    bool haelt() const { return haelt_; }

private:
    // Stays -1 if no pipe or child came about. The destructor then skips waitpid, which would take
    // -1 to mean any child.
    pid_t kind_ = -1;
    int los_ = -1;
    bool haelt_ = false;
};

const std::string Besetzt = "Die Einstellungen werden gerade von einem anderen Kettenruf "
                            "gespeichert; bitte später noch einmal versuchen.";

// Haelt ein anderer Kettenruf die Sperre, wartet das Speichern nur kurz und sagt dann, warum es
// nichts schrieb; danach gelingt es wieder.
TEST(SettingsSchreiben, GehalteneSperreHaeltDasSpeichernNurKurzAuf)
{
    Testverzeichnis dir;
    Testverzeichnis::schreibe(dir.setupCfg(), standardDatei());
    settings::Setupdatei datei = lies();
    datei.setup.Normalcaption = "neu";
    {
        // Locks the file that saving itself uses. O_CREAT is needed because it does not exist
        // while nobody saves.
        const Halter anderer(settings::bestimmeSetupOrt().sperre, O_RDWR | O_CREAT);
        ASSERT_TRUE(anderer.haelt());
        const auto anfang = std::chrono::steady_clock::now();
        EXPECT_EQ(fehlertext([&] { datei.schreibsetup(); }), Besetzt);
        const auto dauer = std::chrono::steady_clock::now() - anfang;
        // At least one second shows that the save waited for the lock; under ten shows that it
        // gave up by itself, long before the holder's 30 seconds are over.
        EXPECT_GE(dauer, std::chrono::seconds(1));
        EXPECT_LT(dauer, std::chrono::seconds(10));
        EXPECT_EQ(Testverzeichnis::lies(dir.setupCfg()), standardDatei());
    }
    // The same object saves again: the refused attempt has not used up its change, and a lock file
    // left by the holder does not matter once its flock is gone.
    datei.schreibsetup();
    EXPECT_EQ(lies().setup.Normalcaption, "neu");
}

// Wer setup.cfg oder die Vorlage nur lesen darf, haelt mit flock darauf kein Speichern auf.
TEST(SettingsSchreiben, FlockAufLesbareDateiHaeltNichtsAuf)
{
    struct Fall {
        const char* name;
        mode_t modus;
        const char* gespeichertIn; // relativ zum Testordner
    };
    // Mode 0644 leads to a save in place, 0444 makes the file a template and sends the save to the
    // configuration folder.
    for (const Fall& f : {Fall{"setup.cfg fuer alle lesbar", 0644, "setup.cfg"},
                          Fall{"Vorlage", 0444, "konfig/kettenruf/setup.cfg"}}) {
        SCOPED_TRACE(f.name);
        Testverzeichnis dir;
        Testverzeichnis::schreibe(dir.setupCfg(), standardDatei());
        ASSERT_EQ(::chmod(dir.setupCfg().c_str(), f.modus), 0);
        if (::geteuid() == 0) {
            // The folder changes hands as well, because the unprivileged user has to create new
            // entries in it.
            ASSERT_EQ(::chown(dir.pfad().c_str(), Niemand, Niemand), 0);
            ASSERT_EQ(::chown(dir.setupCfg().c_str(), Niemand, Niemand), 0);
        }
        // Unter root haelt root, gespeichert wird als ein anderer Benutzer.
        const Halter anderer(dir.setupCfg(), O_RDONLY);
        ASSERT_TRUE(anderer.haelt());
        const std::string ergebnis = alsNiemand([] {
            settings::Setupdatei datei = lies();
            datei.setup.Normalkommentar = "neu";
            const auto anfang = std::chrono::steady_clock::now();
            const std::string text = fehlertext([&] { datei.schreibsetup(); });
            // A lock that did count would cost at least a second and end in an error, so both the
            // text and the time are reported.
            const bool sofort = std::chrono::steady_clock::now() - anfang < std::chrono::seconds(2);
            return text + (sofort ? " | sofort" : " | gewartet");
        });
        EXPECT_EQ(ergebnis, "kein Fehler | sofort");
        EXPECT_EQ(zeilenVon(Testverzeichnis::lies(dir.pfad() / f.gespeichertIn)).at(9),
                  "Normalkommentar: neu");
    }
}

// ---------------------------------------------------------------- Passwort in der Datei

TEST(SettingsSchreiben, KlartextPasswortWirdBeimSpeichernZumHash)
{
    Testverzeichnis dir;
    Testverzeichnis::schreibe(dir.setupCfg(), standardMit({{5, "Passwort: Geheim 1"}}));
    Gelesen g = lies();
    // EXPECT_TRUE with a comparison prints only the expression on failure, whereas EXPECT_EQ would
    // print both passwords.
    EXPECT_TRUE(g.setup.Passwort == "Geheim 1");
    EXPECT_TRUE(settings::pruefePasswort("Geheim 1", g.setup.Passwort));
    EXPECT_FALSE(settings::pruefePasswort("geheim 1", g.setup.Passwort));

    g.schreibsetup();
    // Saving swaps the plaintext for the hash in memory too, so the object matches the line it has
    // just written.
    EXPECT_TRUE(settings::istPasswortHash(g.setup.Passwort));
    const std::string zeile5 = zeilenVon(Testverzeichnis::lies(dir.setupCfg()))[4];
    EXPECT_TRUE(zeile5 == "Passwort: " + g.setup.Passwort);

    const Gelesen wieder = lies();
    EXPECT_TRUE(wieder.setup.Passwort == g.setup.Passwort);
    EXPECT_TRUE(settings::pruefePasswort("Geheim 1", wieder.setup.Passwort));
    EXPECT_FALSE(settings::pruefePasswort("Geheim 2", wieder.setup.Passwort));

    // Ein Hash wird beim naechsten Speichern nicht noch einmal gehasht.
    settings::Setupdatei nochmal = wieder;
    nochmal.schreibsetup();
    // Hashing again would draw a new salt and change the text, so equality proves that the value
    // was left alone.
    EXPECT_TRUE(nochmal.setup.Passwort == wieder.setup.Passwort);
}

TEST(SettingsSchreiben, LeeresPasswortIstDerNackteSchluessel)
{
    Testverzeichnis dir;
    Testverzeichnis::schreibe(dir.setupCfg(), "x");
    settings::Setupdatei datei{buntesRecord()};
    datei.schreibsetup();
    // No hash is made for an empty password. The blank after the colon stays, as it belongs to the
    // fixed column where values start.
    EXPECT_EQ(zeilenVon(Testverzeichnis::lies(dir.setupCfg()))[4], "Passwort: ");
}

} // namespace
