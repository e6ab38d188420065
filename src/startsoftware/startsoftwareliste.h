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

// Die Texte der Steuerelemente.
struct Editorfelder {
    std::string Edit1;
    std::string Edit2;
    std::string Edit3;
    Nummernbox aufrufComboBox1;
    Nummernbox entfernComboBox2;
    bool operator==(const Editorfelder&) const = default;
};

// Fensterhoehe, GroupBox2 und Timer1. Das Fenster haelt sie dauerhaft, weil Ticks auch
// waehrend einer offenen Meldung kommen.
using Tafel = base::Klapplage;

// Menue "   &Telefongesellschafen". zeigeEditor zeigt den Editor (FormShow laeuft darin)
// und verbirgt das Hauptfenster; die Felder stehen dann schon im Fenster.
void oeffneEditor(settings::TSetup& setup, settings::TLaufzustand& lauf, Editorfelder& felder,
                  const std::function<void()>& zeigeEditor);

// FormShow: Tafel zu, Ziel aus der Nummernbox, Flaggen geloescht. Timer1 laeuft weiter.
void beimZeigen(Editorzustand& zustand, Tafel& tafel, const std::string& aufrufText,
                std::int32_t groesse);

// Zeigt den gewaehlten Platz in den drei Feldern.
void zeigeStartsoftware(const settings::TSetup& setup, settings::TLaufzustand& lauf,
                        Editorzustand& zustand, Editorfelder& felder);

// Getippte Taste in einer der beiden Nummernboxen.
void nummerGetippt(Editorzustand& zustand);
// aufrufComboBox1Change
void platzGeaendert(const settings::TSetup& setup, settings::TLaufzustand& lauf,
                    Editorzustand& zustand, Editorfelder& felder);

// Die Angaben des Datei-Oeffnen-Dialogs.
base::Dateiauswahl dateiauswahl();
// "&Durchsuchen": eine bestaetigte Datei kommt mit vollem Pfad in Edit1.
void durchsuche(Editorfelder& felder);

// "&Speichern". true: der Platz ist gesetzt; setup.cfg schreiben, dann geht der Editor und das
// Hauptfenster kommt.
bool speichere(settings::TSetup& setup, Editorzustand& zustand, Editorfelder& felder);

// Tafel oeffnen und schliessen, sofort oder ueber Timer1.
void oeffneEntfernoptionen(const settings::TSetup& setup, Editorzustand& zustand, Tafel& tafel);
void schliesseEntfernoptionen(const settings::TSetup& setup, Editorzustand& zustand, Tafel& tafel);
// Timer1Timer; liest nur die Flagge, nicht Animation.
void animationsSchritt(Editorzustand& zustand, Tafel& tafel);

// "&Entfernoptionen": Liste neu, Tafel auf oder zu.
void entfernoptionen(const settings::TSetup& setup, Editorzustand& zustand, Editorfelder& felder,
                     Tafel& tafel);
// entfernComboBox2Change; ein Text ohne Zahl wirft base::Plattformfehler und bleibt stehen.
void entfernnummerGeaendert(Editorzustand& zustand, Editorfelder& felder);
// "en&tfernen" (Button3Click): setup.cfg wird in jedem Fall geschrieben, danach bekommt die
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
