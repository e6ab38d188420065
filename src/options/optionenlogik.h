#pragma once
// Das Optionsfenster ohne Fenster: Schalter, Beschriftung, DFÜ-Programm, die drei Gruppen am
// selben Platz und ihre Animation, die Stufen des Passworts und das Zuruecksetzen.
#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "base/texte.h"
#include "settings/setup.h"

namespace options {

// Aussenmasse: nur "Einstellungen" und die Knopfreihe, oder mit einer offenen Gruppe.
inline constexpr int Breite = 325;
inline constexpr int HoeheZu = 235;
inline constexpr int HoeheOffen = 360;
inline constexpr int Schritt = 5;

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

// Was das Fenster beim Zeigen in seine Kaestchen und die DFÜ-Felder laedt.
struct Optionenanzeige {
    std::array<bool, 4> haken{}; // Animation, Schliessen, Zaehler, DFUE
    Dfuefelder dfue;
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

// Beim Zeigen des Fensters: Flags zurueck, Gruppen zu, Zaehler der Fehlversuche auf 0.
Optionenanzeige beimZeigen(const settings::TSetup& setup, Optionenzustand& zustand,
                           Unterteil& unterteil);

// "&Speichern": die vier Schalter setzen. Wie ueberall entscheidet die Logik, das Fenster
// schreibt setup.cfg.
void speichereOptionen(settings::TSetup& setup, bool animation, bool schliessen, bool zahlsichtbar,
                       bool dfue);

// Beschriftung des Kaestchens "An&imationen an" nach seinem Haken.
std::string_view animationsbeschriftung(bool haken);

// Klick auf "&Passwort setzten"; bereitet die Passwortfelder vor.
void klickePasswortbutton(const settings::TSetup& setup, Optionenzustand& zustand,
                          Unterteil& unterteil, Passwortfelder& felder);
// Klick auf "&Beschriftung ändern"; gibt zurueck, was Bezeichnung und Anmerkung zeigen.
Beschriftungsfelder klickeBeschriftung(const settings::TSetup& setup, Optionenzustand& zustand,
                                       Unterteil& unterteil);
// "Abbre&chen" der Passwortgruppe, "A&bbrechen" der Beschriftungsgruppe.
void schliessePasswortgruppe(const settings::TSetup& setup, Optionenzustand& zustand,
                             Unterteil& unterteil);
void schliesseBeschriftungsgruppe(const settings::TSetup& setup, Optionenzustand& zustand,
                                  Unterteil& unterteil);

// Ein Tick des Zeitgebers (50 ms).
void animationsSchritt(Optionenzustand& zustand, Unterteil& unterteil);

// Vor "&Übernehmen": false mit Meldung, wenn ein Feld laenger ist, als die Datei es haelt.
bool beschriftungPasst(const std::string& bezeichnung, const std::string& anmerkung);
// "&Übernehmen" der Beschriftungsgruppe: setzt Beschriftung und Anmerkung.
void uebernehmeBeschriftung(settings::TSetup& setup, const std::string& bezeichnung,
                            const std::string& anmerkung);

// "Er&weitert" und "Abbr&echen": die DFÜ-Gruppe tritt an die Stelle der Beschriftungsgruppe.
void oeffneDfue(Unterteil& unterteil);
void schliesseDfue(Unterteil& unterteil);

// Wohin der Fokus geht, wenn am gemeinsamen Platz eine andere Gruppe steht.
enum class Fokus {
    Bleibt,
    AltesPasswort,
    NeuesPasswort,
    Bezeichnung,
    Programm,
    Passwortknopf,
    Beschriftungsknopf,
    Erweitert
};
// Eine Gruppe, die aufgeht, bekommt den Fokus in ihr erstes bedienbares Feld. Geht eine zu, in
// der er stand, kehrt er zu dem Knopf zurueck, der sie geoeffnet hat; sonst bleibt er, wo er ist.
Fokus fokusNachWechsel(Gruppe vorher, Gruppe nachher, const Passwortfelder& felder,
                       bool fokusInDerGruppe);

struct Dfueergebnis {
    Dfuefelder felder;        // was Programm und Parameter danach zeigen
    bool gespeichert = false; // Programm, Verzeichnis und Parameter gesetzt: schreiben
};

// "Überneh&men" nach dem Zurueckholen der Beschriftungsgruppe. felderZeigen bekommt die Felder
// vor jeder Meldung: sie zeigen dabei schon ihren neuen Text.
Dfueergebnis uebernehmeDfue(settings::TSetup& setup, Optionenzustand& zustand, Dfuefelder felder,
                            const std::function<void(const Dfuefelder&)>& felderZeigen = {});

// Die Stufen der Passwortgruppe.
void bereitePasswortfelderVor(const settings::TSetup& setup, Passwortfelder& felder);
enum class Altpruefung { Weiter, Beenden };
// "OK" beim alten Passwort; Beenden nach dem dritten Fehlversuch seit dem Oeffnen des Fensters.
// felderZeigen laesst das Fenster das geleerte Feld zeigen, bevor die Schlussmeldung kommt.
Altpruefung
pruefeAltesPasswort(const settings::TSetup& setup, Optionenzustand& zustand, Passwortfelder& felder,
                    const std::function<void(const Passwortfelder&)>& felderZeigen = {});
void gibBestaetigungFrei(Passwortfelder& felder);
void pruefeBestaetigung(Passwortfelder& felder);
// Gespeichert wird nur der Hash; ein leerer Text loescht das Passwort.
void setzePasswort(settings::TSetup& setup, const std::string& passwort);
// "Übe&rnehmen" ohne Schliessen und Schreiben: ein leerer Text kommt mit Meldung.
void uebernehmePasswort(settings::TSetup& setup, const std::string& bestaetigung);

// "&OK" im Fenster "Standard": die sechs Felder auf die Werte der neuen Datei.
void setzeStandardwerte(settings::TSetup& setup);

} // namespace options
