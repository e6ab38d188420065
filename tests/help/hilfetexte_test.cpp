/*
 * Checks the wording of the help pages by their structure, not word for word. Each page text is
 * turned from Windows-1252 into UTF-8 and cut into lines; the tests then look for the title, for
 * chosen lines in a fixed order and for characters lost in conversion.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "base/texte.h"
#include "help/hilfetexte.h"

namespace {

// The expected strings here are UTF-8, so the page text is converted before it is compared.
// getline() drops the line ends, and a line break at the very end adds no empty line.
std::vector<std::string> zeilen(int thema)
{
    std::istringstream text(base::utf8AusCp1252(hilfe::seitentext(thema)));
    std::vector<std::string> ergebnis;
    for (std::string zeile; std::getline(text, zeile);)
        ergebnis.push_back(zeile);
    return ergebnis;
}

struct Seite {
    int thema;
    const char* titel;
    // Ganze Zeilen, die in dieser Reihenfolge vorkommen muessen: Abschnitte und feste Zeilen.
    std::vector<const char*> folge;
};

// Entfernoptionen: stands twice in the lists for topics 4 and 5 on purpose. Each entry needs a
// line of its own, so the page must contain it twice.
const Seite seiten[] = {
    {1,
     "Was ist der Kettenruf?",
     {"Der Kettenruf ist ein Programm, das den", "Wozu:", "Funktionen:", "Zusätzliches:"}},
    {2,
     "Wie benutze ich den Kettenruf?",
     {"Programme einrichten:", "Bearbeiten --> Hinzufügen --> Programme",
      "Zugangssoftware einrichten:", "Die Oberfläche:", "Die Menüleiste:"}},
    {3,
     "Das Menü Optionen",
     {"Einstellungen:", "Standard: Stetzt alles wieder auf den",
      "Anfangswert zurück, auch die Beschriftung,", "aber nicht das Passwort und DFÜ-Netzwerk.",
      // Abbrechen nimmt einen schon geschriebenen Standard nicht zurueck.
      "Was Sie mit Standard zurückgesetzt oder", "Passwort setzen:",
      "wird das Passwort deaktiviert.", "Beschriftung ändern:", "DFÜ-Netzwerk:"}},
    {4,
     "Das Menü Programme",
     {"Programm auswählen:", "Programm:", "Durchsuchen:", "Unter Linux:",
      "Exec=firefox https://example.org", "Vorgaben:", "Internetexplorer, Outlook und Netscape.",
      "Anzahl der Aufrufe:", "Aufrufnummer:", "( Sie können maximal 9 Programme", "Speichern:",
      "Entfernoptionen:", "Abbrechen:", "Entfernoptionen:", "letzten Aufruf entfernen:",
      "Aufruf Nummer:", "Abbrechen (oder klick auf Entfernoptionen):"}},
    {5,
     "Das Menü Telefongesellschaften",
     {"Startsoftware auswählen:", "Startsoftware:", "Durchsuchen:", "Unter Linux:", "Bezeichnung:",
      "Anmerkung:", "Aufrufnummer:", "( Sie können maximal 3 Zugangssoftwares",
      "Speichern:", "Entfernoptionen:", "Abbrechen:", "Entfernoptionen:", "Startsoftware Nummer:",
      "Abbrechen (oder Klick auf Entfernoptionen):"}},
    {6,
     "Sonstige Features und Tipps",
     {"Empfehlenswerte Programme:", "https://humdi.net/vnstat/", "https://launchpad.net/ufw",
      "Features des Kettenrufs:",
      // Esc in der Passwortabfrage beendet das Programm, statt nur das Fenster zu verlassen.
      "Abfrage des Startpassworts beendet Esc"}},
};

} // namespace

TEST(HilfeTexte, SeitenBeginnenMitTitelUndFolgenIhrerGliederung)
{
    for (const Seite& seite : seiten) {
        SCOPED_TRACE(seite.titel);
        const std::vector<std::string> text = zeilen(seite.thema);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.front(), seite.titel);
        std::size_t ab = 1;
        for (const char* gesucht : seite.folge) {
            // The search goes on behind the last hit and never back, which is what checks the
            // order. If a line is missing, ab runs to the end and the entries after it fail too,
            // so the first message names the cause.
            while (ab < text.size() && text[ab] != gesucht)
                ++ab;
            EXPECT_LT(ab, text.size()) << "fehlt oder ausser der Reihe: " << gesucht;
            ++ab;
        }
    }
}

TEST(HilfeTexte, KeinZeichenGehtBeimWandelnVerloren)
{
    // Ein Zeichen ausserhalb von Windows-1252 wuerde zu "?"; echte Fragezeichen stehen nur am
    // Ende einer Frage.
    for (int thema = 1; thema <= 6; ++thema)
        for (const std::string& zeile : zeilen(thema)) {
            // Only the first question mark of a line is looked at, and it must be the last
            // character. In "a ? b" it stands at 2 and the size is 5, so 3 != 5 fails.
            const auto frage = zeile.find('?');
            EXPECT_TRUE(frage == std::string::npos || frage + 1 == zeile.size()) << zeile;
        }
}
