#include <gtest/gtest.h>

#include "base/texte.h"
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
// Steht fuer ein Pfadfeld eines Fensters: zaehlt, wie oft es geschrieben wird.
struct Feld {
    std::string inhalt;
    int geschrieben = 0;
    std::string text() const { return inhalt; }
    void setzeText(const std::string& neu)
    {
        inhalt = neu;
        ++geschrieben;
    }
};
} // namespace

TEST(LaunchVerzeichnis, FeldWirdNurBeiAnfuehrungszeichenGeschriebenUndFlagBleibt)
{
    bool gefunden = false;
    Feld feld{"\"/opt/a b/prog\"", 0};
    EXPECT_EQ(launch::ermittleVerzeichnis(feld, gefunden), "/opt/a b");
    EXPECT_EQ(feld.inhalt, "/opt/a b/prog");
    EXPECT_EQ(feld.geschrieben, 1);
    EXPECT_TRUE(gefunden);

    // Zweiter Aufruf auf dem bereinigten Feld: gleiches Ergebnis, kein Schreiben.
    EXPECT_EQ(launch::ermittleVerzeichnis(feld, gefunden), "/opt/a b");
    EXPECT_EQ(feld.geschrieben, 1);

    // Nichts gefunden loescht das Flag nicht.
    feld.inhalt = "prog";
    EXPECT_EQ(launch::ermittleVerzeichnis(feld, gefunden), "");
    EXPECT_TRUE(gefunden);

    bool nie = false;
    Feld leer{"\"", 0};
    EXPECT_EQ(launch::ermittleVerzeichnis(leer, nie), "");
    EXPECT_EQ(leer.inhalt, "");
    EXPECT_EQ(leer.geschrieben, 1);
    EXPECT_FALSE(nie);
}
