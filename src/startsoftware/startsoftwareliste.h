#pragma once
// Der Startsoftware-Editor ohne Fenster: Oeffnen, Anzeigen, Speichern, Entfernen und die
// Tafel "Entfernoptionen". Meldungen gehen der Reihe nach ueber base::zeigeMeldung. Die Logik
// entscheidet, was zu schreiben ist; setup.cfg schreibt das Fenster.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/dateidialog.h"
#include "base/editor.h"
#include "base/klappe.h"
#include "base/texte.h"
#include "settings/setup.h"

namespace startsoftware {

// Aussenhoehen des Fensters: Tafel zu, Tafel offen.
inline constexpr int HoeheZu = 220;
inline constexpr int HoeheOffen = 280;
inline constexpr base::Klapphoehen Hoehen{HoeheZu, HoeheOffen};

// Vorgaben der drei Felder fuer einen leeren Platz.
inline constexpr std::string_view VorgabeBezeichnung = "Startsoftware";
inline constexpr std::string_view VorgabeAnmerkung = "von 00.00 bis 24.00 Uhr";
inline constexpr std::size_t Hoechstlaenge = 100;

using base::Editorzustand;

struct Nummernbox {
    std::string text;
    std::vector<std::string> liste;
    bool operator==(const Nummernbox&) const = default;
};

// Was das Fenster zeigt: die drei Felder und die beiden Nummernboxen.
struct Editorfelder {
    std::string pfad;
    std::string bezeichnung;
    std::string anmerkung;
    Nummernbox aufrufnummer;
    Nummernbox entfernnummer;
    bool operator==(const Editorfelder&) const = default;
};

// Fensterhoehe, Sichtbarkeit der Entfernoptionen und Lauf des Zeitgebers. Das Fenster haelt sie
// dauerhaft, weil Ticks auch waehrend einer offenen Meldung kommen.
using Tafel = base::Klapplage;

// Menue "   &Telefongesellschafen". zeigeEditor zeigt den Editor (beimZeigen laeuft darin)
// und verbirgt das Hauptfenster; die Felder stehen dann schon im Fenster.
void oeffneEditor(settings::TSetup& setup, settings::TLaufzustand& lauf, Editorfelder& felder,
                  const std::function<void()>& zeigeEditor);

// Jedes Zeigen: Tafel zu, Ziel aus der Nummernbox, Flaggen geloescht. Der Zeitgeber laeuft weiter.
void beimZeigen(Editorzustand& zustand, Tafel& tafel, const std::string& aufrufText,
                std::int32_t groesse);

// Zeigt den gewaehlten Platz in den drei Feldern.
void zeigeStartsoftware(const settings::TSetup& setup, settings::TLaufzustand& lauf,
                        Editorzustand& zustand, Editorfelder& felder);

// Getippte Taste in einer der beiden Nummernboxen.
void nummerGetippt(Editorzustand& zustand);
// Der Benutzer hat den Text der Nummernbox geaendert.
void platzGeaendert(const settings::TSetup& setup, settings::TLaufzustand& lauf,
                    Editorzustand& zustand, Editorfelder& felder);

// Die Angaben des Datei-Oeffnen-Dialogs.
base::Dateiauswahl dateiauswahl();
// "&Durchsuchen": eine bestaetigte Datei kommt mit vollem Pfad ins Pfadfeld.
void durchsuche(Editorfelder& felder);

// "&Speichern". true: der Platz ist gesetzt; setup.cfg schreiben, dann geht der Editor und das
// Hauptfenster kommt.
bool speichere(settings::TSetup& setup, Editorzustand& zustand, Editorfelder& felder);

// Tafel oeffnen und schliessen, sofort oder ueber den Zeitgeber.
void oeffneEntfernoptionen(const settings::TSetup& setup, Editorzustand& zustand, Tafel& tafel);
void schliesseEntfernoptionen(const settings::TSetup& setup, Editorzustand& zustand, Tafel& tafel);
// Ein Tick des Zeitgebers; liest nur die Flagge, nicht Animation.
void animationsSchritt(Editorzustand& zustand, Tafel& tafel);

// "&Entfernoptionen": Liste neu, Tafel auf oder zu.
void entfernoptionen(const settings::TSetup& setup, Editorzustand& zustand, Editorfelder& felder,
                     Tafel& tafel);
// Der Benutzer hat den Text der Entfernbox geaendert; ein Text ohne Zahl wirft
// base::Plattformfehler und bleibt stehen.
void entfernnummerGeaendert(Editorzustand& zustand, Editorfelder& felder);
// "en&tfernen": setup.cfg wird in jedem Fall geschrieben, danach bekommt die
// Entfernbox ihre neue Liste (leerer Text), wenn es noch Eintraege gibt.
struct Entfernergebnis {
    bool schreiben = true;
    std::optional<Nummernbox> entfernbox;
};
Entfernergebnis entferne(settings::TSetup& setup, settings::TLaufzustand& lauf,
                         Editorzustand& zustand, Editorfelder& felder);
// Schliesst die Luecke nach einer Entfernung und berichtigt Groesse.
void rueckeStartsoftwareAuf(settings::TSetup& setup);

} // namespace startsoftware
