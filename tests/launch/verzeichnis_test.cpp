#include <gtest/gtest.h>

#include <filesystem>

#include "base/texte.h"
#include "gemeinsam/testverzeichnis.h"
#include "launch/verzeichnis.h"

namespace {

struct Fall {
    const char* feld;        // UTF-8
    const char* bereinigt;   // UTF-8
    const char* verzeichnis; // UTF-8, leer = keins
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
        EXPECT_EQ(ergebnis.feldNeuSchreiben, fall.feld[0] == '"');
        EXPECT_EQ(base::utf8AusCp1252(ergebnis.verzeichnis), fall.verzeichnis);
        EXPECT_EQ(ergebnis.gefunden, fall.gefunden);
    }
}

namespace {
} // namespace

TEST(LaunchVerzeichnis, PruefungBereinigtDasFeldUndSetztDieFlaggeNurMitDatei)
{
    const Testverzeichnis verzeichnis;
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
    std::filesystem::current_path(ordner);
    feld = "prog";
    EXPECT_EQ(launch::pruefePfad(feld, gefunden), "");
    EXPECT_TRUE(gefunden);
    std::filesystem::current_path(vorher);

    // Fehlt die Datei, faellt die Flagge, auch mit ableitbarem Verzeichnis.
    feld = "\"" + ordner + "/fehlt";
    EXPECT_EQ(launch::pruefePfad(feld, gefunden), std::nullopt);
    EXPECT_EQ(feld, ordner + "/fehlt");
    EXPECT_FALSE(gefunden);

    bool nie = false;
    feld = "\"";
    EXPECT_EQ(launch::pruefePfad(feld, nie), std::nullopt);
    EXPECT_EQ(feld, "");
    EXPECT_FALSE(nie);
}
