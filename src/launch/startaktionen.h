#pragma once
// Die Start-Knoepfe des Hauptfensters und der Countdown, ohne Fenster.
// Meldungen gehen ueber base::zeigeMeldung; eine nicht wandelbare Zahl wirft base::Plattformfehler.
// Was ein Start nicht starten konnte, geht am Ende gesammelt an base::benachrichtige.
#include <string>

#include "settings/setup.h"

namespace launch {

struct Startergebnis {
    bool countdownAn = false; // Countdown-Takt einschalten
    bool schliessen = false;  // Hauptfenster schliessen: das Programm endet
};

// "Normal starten".
Startergebnis normalStart(const settings::TSetup& setup, const settings::TLaufzustand& zustand);
// Zugangsprogramm-Knopf fuer Platz 1..3.
Startergebnis zugangsStart(const settings::TSetup& setup, int platz);

struct Countdownschritt {
    std::string zaehlertext; // neuer Text der Zaehleranzeige
    bool timerAn = true;     // der Countdown-Takt bleibt an
    bool schliessen = false; // Programm beenden
};

// Ein Tick des Countdown-Takts auf dem Text des Zaehlers.
Countdownschritt countdownTick(const std::string& zaehlertext, const settings::TSetup& setup);

} // namespace launch
