#pragma once
// Die Start-Knoepfe des Hauptfensters und der Countdown, ohne Fenster.
// Meldungen gehen ueber base::zeigeMeldung; eine nicht wandelbare Zahl wirft base::Plattformfehler.
// Was ein Start nicht starten konnte, geht am Ende gesammelt an base::benachrichtige.
// Nach einem angestossenen Verbindungsschritt wartet die Liste: starteListe setzt den Start fort.
#include <optional>
#include <string>

#include "base/deskriptor.h"
#include "settings/setup.h"

namespace launch {

// Welcher Knopf die Liste startet: "Normal starten" prueft, ob es eine gibt, und schliesst.
enum class Startart { Normal, Zugang };

// Ein laufender Verbindungsschritt; ende wie base::Verbindungsstart.
struct Verbindungsschritt {
    Startart art = Startart::Normal;
    std::string programm; // UTF-8, fuer Protokoll und Benachrichtigung
    base::Deskriptor ende;
};

struct Startergebnis {
    bool countdownAn = false; // Countdown-Takt einschalten
    bool schliessen = false;  // Hauptfenster schliessen: das Programm endet
    // Gesetzt, wenn die Liste auf die Verbindung wartet; dann sind die Schalter oben aus.
    std::optional<Verbindungsschritt> verbindung;
};

// "Normal starten".
Startergebnis normalStart(const settings::TSetup& setup, const settings::TLaufzustand& zustand);
// Zugangsprogramm-Knopf fuer Platz 1..3.
Startergebnis zugangsStart(const settings::TSetup& setup, int platz);
// Der zweite Teil nach dem Warten: die Liste.
Startergebnis starteListe(const settings::TSetup& setup, Startart art);
// Das Warten endete ohne Liste: Protokollzeile und Benachrichtigung (Status des Programms), oder
// mit Liste nach der Grenze (Benachrichtigung).
void meldeGescheitert(const std::string& programm, int status);
void meldeOhneVerbindung(int sekunden);

struct Countdownschritt {
    std::string zaehlertext; // neuer Text der Zaehleranzeige
    bool timerAn = true;     // der Countdown-Takt bleibt an
    bool schliessen = false; // Programm beenden
};

// Ein Tick des Countdown-Takts auf dem Text des Zaehlers.
Countdownschritt countdownTick(const std::string& zaehlertext, const settings::TSetup& setup);

} // namespace launch
