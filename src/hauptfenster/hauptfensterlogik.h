#pragma once
// Die Logik des Hauptfensters ohne Qt: Aufbau aus den Einstellungen (Knoepfe nach Groesse,
// Kommentare, Breite, Zaehler), das Lesen von setup.cfg beim Zeigen, die Startpruefung und die
// Klicks auf den Zaehler. Das Fenster misst nur die Etiketten und traegt die Ergebnisse ein.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/fehler.h"
#include "base/texte.h"
#include "settings/setup.h"
#include "settings/setupdatei.h"

namespace hauptfenster {

inline constexpr std::string_view EndeKurz = "Programm beenden";
inline constexpr std::string_view EndeMitKuerzel = "Programm b&eenden";
inline constexpr std::string_view SetupFehlerhaft =
    "Die Setupdatei ist fehlerhaft. Überprüfen oder entfernen Sie sie."_cp;

// Unter "Normal starten" liegen vier Reihen: erst die Zugangsknoepfe, dann der Endeknopf.
struct Knopflayout {
    int hoehe = 245;
    // false: Groesse ungueltig, die Knoepfe bleiben, wie sie sind.
    bool knoepfeSetzen = false;
    int zugaenge = 0; // Zugangsknoepfe 1..zugaenge sichtbar, der Endeknopf in Reihe zugaenge + 1
    std::array<std::string, 3> zugangsBeschriftung{};
    std::string endeBeschriftung;
};

// Zeigt bei ungueltiger Groesse die Meldung (vor allem anderen).
Knopflayout legeKnoepfeAus(const settings::TSetup& setup);

// Text und Sichtbarkeit eines Kommentar-Etiketts; ohne Text bleibt der alte stehen.
struct Kommentar {
    bool sichtbar = false;
    bool textSetzen = false;
    std::string text;
    bool operator==(const Kommentar&) const = default;
};

struct Kommentare {
    Kommentar normal;
    std::array<Kommentar, 3> zugang{};
};

// reiheBelegt: ob in den Reihen 1..3 nach dem Ausrichten ein Knopf steht. Der Kommentar eines
// Zugangs haengt an seiner Reihe, nicht am Zugangsknopf: er steht auch neben dem Endeknopf.
Kommentare zeigeKommentare(const settings::TSetup& setup, const std::array<bool, 3>& reiheBelegt);

struct Etikettmass {
    int breite = 0;
    bool sichtbar = false;
};

// Aeussere Fensterbreite; Etiketten: die drei Zugangskommentare, dann der Normalkommentar.
int passeBreiteAn(const settings::TSetup& setup, const std::array<Etikettmass, 4>& etiketten);

// Linke Kante des Zaehlers, mittig in der aeusseren Breite.
int zaehlerLinks(int fensterbreite, int zaehlerbreite);

// "9" fuer 9 und 10 (die Liste ist voll), sonst die Zahl der Programme.
std::string zaehlertext(std::int32_t aufrufnummer);

// Was der Zaehler zeigt: die Zahl der Programme, die Sekunden des Countdowns oder nach ihm
// AufrufnummerText, die naechste freie Aufruf Nummer.
enum class Zaehlerstand { Programme, Countdown, Aufrufnummer, Verbindung };
// Der Name des Zaehlers fuer Bildschirmleser: was er zaehlt, mit seinem sichtbaren Text.
std::string zaehlername(Zaehlerstand stand, std::string_view text);

struct Hoehenlage {
    bool zaehlerSichtbar = true;
    std::array<int, 5> knopfOben{};     // Reihe 0 ("Normal starten") bis 4
    std::array<int, 4> kommentarOben{}; // Reihe 0 bis 3
    int hoehenabzug = 0;
};

Hoehenlage hoehenlage(const settings::TSetup& setup);

// Wie lesesetup. Laesst sich die fehlende oder leere Datei aber nicht anlegen (kein Ordner mit
// Schreibrecht) oder ist der Konfigurationsordner nicht vertrauenswuerdig, gelten die Standardwerte
// nur im Speicher, es wird nichts geschrieben und der Fehler kommt zurueck: das Fenster zeigt ihn
// und bleibt benutzbar. Jeder andere Fehler geht als base::Plattformfehler weiter.
std::optional<base::Plattformfehler> leseEinstellungen(settings::Setupdatei& einstellungen);

struct Startpruefung {
    bool zeigeHinweis = false;  // setup.cfg wurde gerade angelegt
    bool zeigePasswort = false; // ein Startpasswort ist gesetzt
};

Startpruefung pruefeStart(const settings::TSetup& setup, const settings::TLaufzustand& zustand);

inline constexpr std::string_view Urheberzeile = "Kettenruf 2.0 – vom Kettenruf-Team"_cp;
inline constexpr std::string_view KlickMich = "Klick mich :-)";
inline constexpr std::string_view Langweilig = "Langweilig :-(";

// Zeigt die Meldungen eines Klicks nacheinander und zaehlt ihn.
void zaehlerKlick(std::int32_t& klickzaehler);

} // namespace hauptfenster
