/*
 * Checks how the text of a path field becomes a clean path and a working directory.
 * ermittleVerzeichnis works on the text alone, so a table of Windows and Linux paths is enough.
 * pruefePfad also looks at real files, so its tests build a Testverzeichnis, change the working
 * directory and set PATH. The tables are in UTF-8 while the functions work in Windows-1252, hence
 * the conversions around the calls.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/texte.h"
#include "gemeinsam/testverzeichnis.h"
#include "gemeinsam/umgebung.h"
#include "launch/verzeichnis.h"

namespace {

struct Fall {
    const char* feld;        // UTF-8
    // At most one quote goes at each end, and the closing one only if the text also begins with
    // one. A path with a quote just at its end therefore keeps it, and a doubly quoted path keeps
    // the inner pair.
    const char* bereinigt;   // UTF-8
    const char* verzeichnis; // UTF-8, leer = keins
    // False when there is no separator or nothing remains in front of it, as with msimn.exe, /prog
    // and //prog.
    bool gefunden;
};

// Die vorgegebenen Beispiele (drei davon mit dem Schnitt am letzten Trenner) und Grenzfaelle.
const Fall faelle[] = {
    {R"(C:\Programme\Outlook Express\msimn.exe)", R"(C:\Programme\Outlook Express\msimn.exe)",
     R"(C:\Programme\Outlook Express)", true},
    {R"(C:\Programme\Internet Explorer\IEXPLORE.EXE)",
     R"(C:\Programme\Internet Explorer\IEXPLORE.EXE)", R"(C:\Programme\Internet Explorer)", true},
    {R"("C:\Programme\Netscape\Communicator\Program\netscape.exe")",
     R"(C:\Programme\Netscape\Communicator\Program\netscape.exe)",
     R"(C:\Programme\Netscape\Communicator\Program)", true},
    {R"(C:\msimn.exe)", R"(C:\msimn.exe)", "C:", true},
    {R"(C:\Programme\Outlook.Express\msimn.exe)", R"(C:\Programme\Outlook.Express\msimn.exe)",
     R"(C:\Programme\Outlook.Express)", true},
    {R"(C:\Programme\Tools\start)", R"(C:\Programme\Tools\start)", R"(C:\Programme\Tools)", true},
    {"msimn.exe", "msimn.exe", "", false},
    {R"(C:\Programme\Tools\start.)", R"(C:\Programme\Tools\start.)", R"(C:\Programme\Tools)", true},
    {"Verzeichnis und Datei auswählen", "Verzeichnis und Datei auswählen", "", false},
    {"\"Verzeichnis und Datei auswählen\"", "Verzeichnis und Datei auswählen", "", false},
    // Anfuehrungszeichen nur an einem Ende, allein, doppelt, innen
    {R"("C:\Tools\a.exe)", R"(C:\Tools\a.exe)", R"(C:\Tools)", true},
    {R"(C:\Tools\a.exe")", R"(C:\Tools\a.exe")", R"(C:\Tools)", true},
    {"\"", "", "", false},
    {"\"\"", "", "", false},
    {R"(""C:\a\b.exe"")", R"("C:\a\b.exe")", R"("C:\a)", true},
    // Laenge und erstes Zeichen
    {"", "", "", false},
    {"a", "a", "", false},
    {R"(\prog.exe)", R"(\prog.exe)", "", false},
    {"/prog", "/prog", "", false},
    {R"(C:\)", R"(C:\)", "C:", true},
    {R"(\\server\share\x.exe)", R"(\\server\share\x.exe)", R"(\\server\share)", true},
    // Doppelte Trenner bleiben nicht am Ende des Verzeichnisses haengen
    {R"(C:\\msimn.exe)", R"(C:\\msimn.exe)", "C:", true},
    {R"(C/\msimn.exe)", R"(C/\msimn.exe)", "C", true},
    {"/usr//bin///prog", "/usr//bin///prog", "/usr//bin", true},
    {R"(\\x.exe)", R"(\\x.exe)", "", false},
    {"//prog", "//prog", "", false},
    // Linux-Pfade, Blanks, gemischte Trenner, Umlaute
    {"/usr/bin/firefox", "/usr/bin/firefox", "/usr/bin", true},
    {"/home/anna/Meine Programme/start.sh", "/home/anna/Meine Programme/start.sh",
     "/home/anna/Meine Programme", true},
    {"\"/opt/Mein Tool/bin/tool\"", "/opt/Mein Tool/bin/tool", "/opt/Mein Tool/bin", true},
    {R"(C:\Programme/Tools\x.exe)", R"(C:\Programme/Tools\x.exe)", R"(C:\Programme/Tools)", true},
    {R"(C:\Büro\Übersicht.exe)", R"(C:\Büro\Übersicht.exe)", R"(C:\Büro)", true},
};

} // namespace

TEST(LaunchVerzeichnis, Beispieltabelle)
{
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.feld);
        const auto ergebnis = launch::ermittleVerzeichnis(base::cp1252AusUtf8(fall.feld));
        EXPECT_EQ(base::utf8AusCp1252(ergebnis.bereinigt), fall.bereinigt);
        // A leading quote alone decides whether the field must be rewritten. For the empty field
        // feld[0] is the terminating zero, so the comparison is valid there too and gives false.
        EXPECT_EQ(ergebnis.feldNeuSchreiben, fall.feld[0] == '"');
        EXPECT_EQ(base::utf8AusCp1252(ergebnis.verzeichnis), fall.verzeichnis);
        EXPECT_EQ(ergebnis.gefunden, fall.gefunden);
    }
}

namespace {
} // namespace

// pruefePfad changes both arguments: the field receives the clean path, the flag tells whether the
// file exists. The result has three forms: a directory, an empty string if the file exists but no
// directory can be derived, and nullopt if the file is missing.
TEST(LaunchVerzeichnis, PruefungBereinigtDasFeldUndSetztDieFlaggeNurMitDatei)
{
    const Testverzeichnis verzeichnis;
    // The blank in the folder name makes sure that the path is not cut there.
    const std::string ordner = (verzeichnis.pfad() / "a b").string();
    const std::string programm = ordner + "/prog";
    std::filesystem::create_directory(ordner);
    Testverzeichnis::schreibe(programm, "");
    bool gefunden = false;
    std::string feld = "\"" + programm + "\"";
    EXPECT_EQ(launch::pruefePfad(feld, gefunden), ordner);
    EXPECT_EQ(feld, programm);
    EXPECT_TRUE(gefunden);

    // Kein Verzeichnis ableitbar loescht die Flagge nicht, solange die Datei besteht.
    const std::filesystem::path vorher = std::filesystem::current_path();
    // The bare name prog leads to the file only from inside its folder. The previous working
    // directory is restored below, because it belongs to the whole process and would affect later
    // tests.
    std::filesystem::current_path(ordner);
    feld = "prog";
    EXPECT_EQ(launch::pruefePfad(feld, gefunden), "");
    EXPECT_TRUE(gefunden);
    std::filesystem::current_path(vorher);

    // Fehlt die Datei, faellt die Flagge, auch mit ableitbarem Verzeichnis.
    feld = "\"" + ordner + "/fehlt";
    // The field has an opening quote only. It is removed even though the check fails, so the
    // cleaned text is seen in the field either way.
    EXPECT_EQ(launch::pruefePfad(feld, gefunden), std::nullopt);
    EXPECT_EQ(feld, ordner + "/fehlt");
    EXPECT_FALSE(gefunden);

    // A lone quote leaves an empty field, which names no file, and a flag that was false before
    // stays false.
    bool nie = false;
    feld = "\"";
    EXPECT_EQ(launch::pruefePfad(feld, nie), std::nullopt);
    EXPECT_EQ(feld, "");
    EXPECT_FALSE(nie);
}

namespace {

// '@' steht fuer das Testverzeichnis, das zugleich der Arbeitsordner ist; eins/ und zwei/ halten
// je ein ausfuehrbares xterm, zwei/ auch eine nicht ausfuehrbare Datei und einen Ordner.
struct Befehlsfall {
    // Value for PATH, searched from left to right; the first match wins.
    const char* suchpfad;
    const char* feld;        // UTF-8
    const char* danach;      // das Feld nach der Pruefung, UTF-8
    const char* verzeichnis; // nullptr: die Datei fehlt
};

// The first two rows differ in the order of the folders, and so in the xterm that is found. In the
// row with "eins::" the relative entry would lead to an xterm as well, so the result in zwei/
// proves that it was skipped. A field that already holds a full path is taken as it is, even if
// its folder is not in PATH. Without a match the field keeps its text.
const Befehlsfall befehlsfaelle[] = {
    {"@/eins:@/zwei", "xterm", "@/eins/xterm", "@/eins"},
    {"@/zwei:@/eins", "\"xterm\"", "@/zwei/xterm", "@/zwei"},
    // Relative und leere Eintraege meinten den Arbeitsordner: sie zaehlen nicht.
    {"eins::@/zwei", "xterm", "@/zwei/xterm", "@/zwei"},
    {"@/zwei", "wählen", "@/zwei/wählen", "@/zwei"},
    {"@/zwei", "nurlesbar", "nurlesbar", nullptr},
    {"@/zwei", "ordner", "ordner", nullptr},
    {"@/zwei", "@/eins/xterm", "@/eins/xterm", "@/eins"},
    {"@/zwei", "Verzeichnis und Datei auswählen", "Verzeichnis und Datei auswählen", nullptr},
};

} // namespace

TEST(LaunchVerzeichnis, BefehlsnameWirdZumVollenPfadAusPath)
{
    const Testverzeichnis verzeichnis;
    const std::filesystem::path& wurzel = verzeichnis.pfad();
    // The search accepts executable files only, so the permission is set explicitly; nurlesbar is
    // written without this step.
    const auto ausfuehrbar = [](const std::filesystem::path& datei) {
        Testverzeichnis::schreibe(datei, "#!/bin/sh\n");
        std::filesystem::permissions(datei, std::filesystem::perms::owner_all);
    };
    std::filesystem::create_directories(wurzel / "eins");
    std::filesystem::create_directories(wurzel / "zwei" / "ordner");
    ausfuehrbar(wurzel / "eins" / "xterm");
    ausfuehrbar(wurzel / "zwei" / "xterm");
    ausfuehrbar(wurzel / "zwei" / "wählen");
    Testverzeichnis::schreibe(wurzel / "zwei" / "nurlesbar", "");
    const std::filesystem::path vorher = std::filesystem::current_path();
    // With the root as working directory the relative entry "eins" really points to a folder with
    // an xterm; elsewhere its row would prove nothing.
    std::filesystem::current_path(wurzel);

    for (const Befehlsfall& fall : befehlsfaelle) {
        SCOPED_TRACE(std::string(fall.suchpfad) + " " + fall.feld);
        // PATH has to be set before the call, since the bare command name is looked up there.
        const Umgebungswert suchpfad("PATH", verzeichnis.mitPfad(fall.suchpfad).c_str());
        std::string feld = base::cp1252AusUtf8(verzeichnis.mitPfad(fall.feld));
        bool gefunden = false;
        const auto ergebnis = launch::pruefePfad(feld, gefunden);
        EXPECT_EQ(base::utf8AusCp1252(feld), verzeichnis.mitPfad(fall.danach));
        // pruefePfad returns the directory in Windows-1252, so the expected text is converted as
        // well; nullptr in the table becomes nullopt.
        EXPECT_EQ(ergebnis,
                  fall.verzeichnis
                      ? std::optional(base::cp1252AusUtf8(verzeichnis.mitPfad(fall.verzeichnis)))
                      : std::nullopt);
    }
    std::filesystem::current_path(vorher);
}
