#pragma once
// Aufbau des Hauptfensters aus den Einstellungen: Knoepfe nach Groesse, Kommentare, Breite,
// Zaehler. Das Fenster misst nur die Etiketten und traegt die Ergebnisse ein.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/texte.h"
#include "settings/setup.h"

namespace app {

inline constexpr std::string_view EndeKurz = "Programm beenden";
inline constexpr std::string_view EndeMitKuerzel = "Programm b&eenden";
inline constexpr std::string_view SetupFehlerhaft =
    "Die Setupdatei ist fehlerhaft. Überprüfen oder entfernen Sie sie."_cp;

enum class Knopfrolle { Verborgen, Zugang, Ende };

// Belegung eines der Knoepfe Button2..Button5.
struct Knopfbelegung {
    Knopfrolle rolle = Knopfrolle::Verborgen;
    std::string beschriftung;
    int platz = 0; // Startsoftware-Platz bei Rolle Zugang
    bool operator==(const Knopfbelegung&) const = default;
};

struct Knopflayout {
    int hoehe = 245;
    // false: Groesse ungueltig, die Knoepfe bleiben, wie sie sind.
    bool knoepfeSetzen = false;
    std::array<Knopfbelegung, 4> knoepfe{}; // Button2..Button5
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

// Reihenfolge: Label5 (Normalkommentar), Label2, Label3, Label4.
struct Kommentare {
    Kommentar label5, label2, label3, label4;
};

// knopfSichtbar: Button2, Button3, Button4 nach dem Ausrichten der Knoepfe.
Kommentare zeigeKommentare(const settings::TSetup& setup, const std::array<bool, 3>& knopfSichtbar);

struct Etikettmass {
    int breite = 0;
    bool sichtbar = false;
};

// Aeussere Fensterbreite; Etiketten in der Reihenfolge Label2, Label3, Label4, Label5.
int passeBreiteAn(const settings::TSetup& setup, const std::array<Etikettmass, 4>& etiketten);

// Linke Kante des Zaehlers, mittig in der aeusseren Breite.
int zaehlerLinks(int fensterbreite, int zaehlerbreite);

// "9" fuer 9 und 10 (die Liste ist voll), sonst die Zahl der Programme.
std::string zaehlertext(std::int32_t aufrufnummer);

struct Hoehenlage {
    bool zaehlerSichtbar = true;
    std::array<int, 5> knopfOben{};     // Button1..Button5
    std::array<int, 4> kommentarOben{}; // Label5, Label2, Label3, Label4
    int hoehenabzug = 0;
};

Hoehenlage hoehenlage(const settings::TSetup& setup);

} // namespace app
