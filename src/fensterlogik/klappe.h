#pragma once
// Eine Gruppe unten im Fenster, die das Fenster beim Oeffnen wachsen laesst: sofort, oder
// mit Animation in 5-Pixel-Schritten je Tick. Die Editoren nutzen sie fuer "Entfernoptionen", das
// Optionsfenster fuer die Passwort- und die Beschriftungsgruppe.
namespace fensterlogik {

struct Klapphoehen {
    int zu;    // Aussenhoehe mit geschlossener Gruppe
    int offen; // Aussenhoehe mit offener Gruppe
};

// Fensterhoehe, Sichtbarkeit der Gruppe und Lauf des Zeitgebers.
struct Klapplage {
    int hoehe = 0;
    bool gruppeSichtbar = false;
    bool timerAn = false;
    bool operator==(const Klapplage&) const = default;
};

inline constexpr int Klappschritt = 5;

// offen: die Gruppe ist offen oder schliesst sich gerade noch (das Fensterflag).
void oeffneKlappe(bool animiert, const Klapphoehen& hoehen, bool& offen, Klapplage& lage);
void schliesseKlappe(bool animiert, const Klapphoehen& hoehen, bool& offen, Klapplage& lage);
// Ein Tick: liest nur das Flag, nicht den Animationsschalter.
void klappSchritt(const Klapphoehen& hoehen, bool& offen, Klapplage& lage);

} // namespace fensterlogik
