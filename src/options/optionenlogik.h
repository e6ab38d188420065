#pragma once
// Das Optionsfenster ohne Fenster: Schalter, Beschriftung, DFÜ-Programm, die drei Gruppen am
// selben Platz und ihre Animation, die Stufen des Passworts und das Zuruecksetzen.
#include <functional>
#include <string>
#include <string_view>

#include "base/texte.h"
#include "fensterlogik/klappe.h"
#include "settings/setup.h"

namespace options {

// Aussenmasse: nur "Einstellungen" und die Knopfreihe, oder mit einer offenen Gruppe.
inline constexpr int Breite = 325;
inline constexpr int HoeheZu = 235;
inline constexpr int HoeheOffen = 360;
// Passwort- und Beschriftungsgruppe klappen wie die Entfernoptionen der Editoren.
inline constexpr fensterlogik::Klapphoehen Hoehen{HoeheZu, HoeheOffen};

// Die Gruppe, die ein Klick auf "&Passwort setzten" oder "&Beschriftung ändern" wollte.
enum class Ziel { Passwort, Beschriftung };

// Die Gruppe am gemeinsamen Platz unter der Knopfreihe.
enum class Gruppe { Keine, Passwort, Beschriftung, Dfue };

// Zustand des Fensters fuer den ganzen Lauf des Programms.
struct Optionenzustand {
    bool passwortOffen = false;
    bool beschriftungOffen = false;
    Ziel animationsZiel = Ziel::Beschriftung;
    bool verzeichnisGefunden = false;
    int fehlversucheOptionen = 0;
    bool operator==(const Optionenzustand&) const = default;
};

// Was das Fenster unten zeigt und was bedienbar ist.
struct Unterteil {
    int hoehe = HoeheZu;
    Gruppe sichtbar = Gruppe::Keine;
    bool timerAn = false;
    bool standardAktiv = true; // "S&tandard"
    // "Einstellungen", "&Speichern", "&Abbrechen"; aus, solange die DFÜ-Gruppe offen ist.
    bool obenAktiv = true;
    bool operator==(const Unterteil&) const = default;
};

// Die Felder der Passwortgruppe: Texte und welche Zeilen bedienbar sind.
struct Passwortfelder {
    std::string alt;
    std::string neu;
    std::string bestaetigung;
    bool altAktiv = false;
    bool neuAktiv = false;
    bool bestaetigungAktiv = false;
    bool uebernehmenAktiv = false;
    bool operator==(const Passwortfelder&) const = default;
};

struct Beschriftungsfelder {
    std::string bezeichnung;
    std::string anmerkung;
    bool operator==(const Beschriftungsfelder&) const = default;
};

struct Dfuefelder {
    std::string programm;
    std::string parameter;
    bool operator==(const Dfuefelder&) const = default;
};

// Die vier Kaestchen unter "Einstellungen", in beide Richtungen.
struct Schalter {
    bool animation = false;
    bool schliessen = false;
    bool zaehler = false;
    bool dfue = false;
    bool operator==(const Schalter&) const = default;
};

// Was das Fenster beim Zeigen laedt: Kaestchen, DFÜ-Felder und den Unterteil.
struct Optionenanzeige {
    Schalter schalter;
    Dfuefelder dfue;
    Unterteil unterteil;
};

inline constexpr std::string_view KeinKommentar = "Kommentar";

inline constexpr std::string_view MeldungPasswortLeer =
    "Es wurde nichts eingegeben. Das Passwort wird deaktiviert.";
inline constexpr std::string_view MeldungProgrammLeer =
    "Sie haben nichts eingetragen. Das Verzeichnis wird auf den alten Wert zurückgestzt."_cp;
inline constexpr std::string_view MeldungParameterLeer =
    "Sie haben nichts eingetragen. Der Parameter wird auf den alten Wert zurückgestzt."_cp;
inline constexpr std::string_view MeldungDfueUebernommen =
    "Das neue Programm und der neue Parameter wurden übernommen"_cp;
// Die Datei haelt diese Werte nur bis 100 Zeichen; laengere werden abgelehnt, nie gekappt.
inline constexpr std::size_t Hoechstlaenge = 100;
inline constexpr std::string_view MeldungBeschriftungZuLang =
    "Bezeichnung und Anmerkung dürfen maximal 100 Zeichen lang sein."_cp;
inline constexpr std::string_view MeldungDfueZuLang =
    "Programm und Parameter dürfen maximal 100 Zeichen lang sein."_cp;
inline constexpr std::string_view MeldungStandard =
    "Alle Werte wurden auf den Starndardwert zurückgesetzt und gespeichert."_cp;

// Jedes Zeigen: Flags zurueck, Gruppen zu, Zaehler der Fehlversuche auf 0.
Optionenanzeige beimZeigen(const settings::TSetup& setup, Optionenzustand& zustand,
                           Unterteil jetzt);

// "&Speichern": die vier Schalter setzen. Wie ueberall entscheidet die Logik, das Fenster
// schreibt setup.cfg.
void speichereOptionen(settings::TSetup& setup, const Schalter& schalter);

// Beschriftung des Kaestchens "An&imationen an" nach seinem Haken.
std::string_view animationsbeschriftung(bool haken);

// Klick auf "&Passwort setzten" oder "&Beschriftung ändern": die Gruppe geht auf oder zu, die
// andere verschwindet sofort. Die Felder der Gruppe bereitet ihr eigener Schritt vor.
Unterteil klickeGruppenknopf(const settings::TSetup& setup, Optionenzustand& zustand, Ziel ziel,
                             Unterteil jetzt);
// "Abbre&chen" der Passwortgruppe, "A&bbrechen" der Beschriftungsgruppe.
Unterteil schliesseGruppe(const settings::TSetup& setup, Optionenzustand& zustand, Ziel ziel,
                          Unterteil jetzt);

// Ein Tick des Zeitgebers (50 ms): die Klappe der Gruppe, die zuletzt geklickt wurde.
Unterteil animationsSchritt(Optionenzustand& zustand, Unterteil jetzt);

// Was Bezeichnung und Anmerkung beim Oeffnen ihrer Gruppe zeigen.
Beschriftungsfelder beschriftungsfelder(const settings::TSetup& setup);
// Vor "&Übernehmen": false mit Meldung, wenn ein Feld laenger ist, als die Datei es haelt.
bool beschriftungPasst(const Beschriftungsfelder& felder);
// "&Übernehmen" der Beschriftungsgruppe: setzt Beschriftung und Anmerkung.
void uebernehmeBeschriftung(settings::TSetup& setup, const Beschriftungsfelder& felder);

// "Er&weitert" und "Abbr&echen": die DFÜ-Gruppe tritt an die Stelle der Beschriftungsgruppe.
Unterteil oeffneDfue(Unterteil jetzt);
Unterteil schliesseDfue(Unterteil jetzt);

// "&Durchsuchen": der gewaehlte Pfad ins Programmfeld; bei Abbruch bleibt es.
Dfuefelder durchsuche(Dfuefelder felder);

struct Dfueergebnis {
    Dfuefelder felder;        // was Programm und Parameter danach zeigen
    bool gespeichert = false; // Programm, Verzeichnis und Parameter gesetzt: schreiben
};

// "Überneh&men" nach dem Zurueckholen der Beschriftungsgruppe. felderZeigen bekommt die Felder
// vor jeder Meldung: sie zeigen dabei schon ihren neuen Text.
Dfueergebnis uebernehmeDfue(settings::TSetup& setup, Optionenzustand& zustand, Dfuefelder felder,
                            const std::function<void(const Dfuefelder&)>& felderZeigen = {});

// Die Stufen der Passwortgruppe: leere Felder, bedienbar je nachdem, ob ein Passwort gesetzt ist.
Passwortfelder bereitePasswortfelderVor(const settings::TSetup& setup);
struct Altpruefung {
    Passwortfelder felder;
    // Nach dem dritten Fehlversuch seit dem Oeffnen des Fensters: das Programm endet.
    bool beenden = false;
};
// "OK" beim alten Passwort. felderZeigen laesst das Fenster das geleerte Feld zeigen, bevor die
// Schlussmeldung kommt.
Altpruefung
pruefeAltesPasswort(const settings::TSetup& setup, Optionenzustand& zustand, Passwortfelder felder,
                    const std::function<void(const Passwortfelder&)>& felderZeigen = {});
Passwortfelder gibBestaetigungFrei(Passwortfelder felder);
Passwortfelder pruefeBestaetigung(Passwortfelder felder);
// Gespeichert wird nur der Hash; ein leerer Text loescht das Passwort.
void setzePasswort(settings::TSetup& setup, const std::string& passwort);
// "Übe&rnehmen" ohne Schliessen und Schreiben: ein leerer Text kommt mit Meldung.
void uebernehmePasswort(settings::TSetup& setup, const std::string& bestaetigung);

// "&OK" im Fenster "Standard": die sechs Felder auf die Werte der neuen Datei.
void setzeStandardwerte(settings::TSetup& setup);

} // namespace options
