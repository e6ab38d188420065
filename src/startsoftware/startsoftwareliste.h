#pragma once
// Der Startsoftware-Editor ohne Fenster: Oeffnen, Anzeigen, Speichern, Entfernen und die
// Gruppe "Entfernoptionen". Meldungen gehen der Reihe nach ueber base::zeigeMeldung. Die Logik
// entscheidet, was zu schreiben ist; setup.cfg schreibt das Fenster.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/dateidialog.h"
#include "base/texte.h"
#include "fensterlogik/editor.h"
#include "fensterlogik/klappe.h"
#include "settings/setupdatei.h"

namespace startsoftware {

// Aussenhoehen des Fensters: Gruppe zu, Gruppe offen.
inline constexpr int HoeheZu = 220;
inline constexpr int HoeheOffen = 280;
inline constexpr fensterlogik::Klapphoehen Hoehen{HoeheZu, HoeheOffen};

// Vorgaben der drei Felder fuer einen leeren Platz.
inline constexpr std::string_view VorgabeBezeichnung = "Startsoftware";
inline constexpr std::string_view VorgabeAnmerkung = "von 00.00 bis 24.00 Uhr";
inline constexpr std::size_t Hoechstlaenge = 100;

using fensterlogik::Editorzustand;

using fensterlogik::Nummernbox;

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
using Gruppenlage = fensterlogik::Klapplage;

// Menue "   &Telefongesellschafen". zeigeEditor zeigt den Editor mit den Feldern, die es
// bekommt (beimZeigen laeuft darin), und verbirgt das Hauptfenster.
Editorfelder oeffneEditor(settings::Setupdatei& einstellungen, Editorfelder felder,
                          const std::function<void(const Editorfelder&)>& zeigeEditor);

// Jedes Zeigen: Gruppe zu, Ziel aus der Nummernbox, Flaggen geloescht. Der Zeitgeber laeuft
// weiter.
Gruppenlage beimZeigen(const settings::TSetup& setup, Editorzustand& zustand,
                       std::string_view platztext, Gruppenlage jetzt);

// Zeigt den gewaehlten Platz in den drei Feldern.
Editorfelder zeigeEintrag(const settings::TSetup& setup, settings::TLaufzustand& lauf,
                          Editorzustand& zustand, Editorfelder felder);

// Getippte Taste in einer der beiden Nummernboxen.
void nummerGetippt(Editorzustand& zustand);
// Der Benutzer hat den Text der Nummernbox geaendert.
Editorfelder platzGeaendert(const settings::TSetup& setup, settings::TLaufzustand& lauf,
                            Editorzustand& zustand, Editorfelder felder);

// Die Angaben des Datei-Oeffnen-Dialogs.
base::Dateiauswahl dateiauswahl();
// "&Durchsuchen": eine bestaetigte Datei kommt mit vollem Pfad ins Pfadfeld.
Editorfelder durchsuche(Editorfelder felder);

struct Speicherergebnis {
    Editorfelder felder;
    // Der Platz ist gesetzt: setup.cfg schreiben, Editor verbergen, Hauptfenster zeigen.
    bool gespeichert = false;
};
// "&Speichern". felderZeigen bekommt die bereinigten Felder vor der Dateipruefung: deren Meldung
// steht schon vor ihnen.
Speicherergebnis speichere(settings::TSetup& setup, Editorzustand& zustand, Editorfelder felder,
                           const std::function<void(const Speicherergebnis&)>& felderZeigen = {});

// Gruppe oeffnen und schliessen, sofort oder ueber den Zeitgeber.
Gruppenlage oeffneEntfernoptionen(const settings::TSetup& setup, Editorzustand& zustand,
                                  Gruppenlage jetzt);
Gruppenlage schliesseEntfernoptionen(const settings::TSetup& setup, Editorzustand& zustand,
                                     Gruppenlage jetzt);
// Ein Tick des Zeitgebers; liest nur die Flagge, nicht Animation.
Gruppenlage animationsSchritt(Editorzustand& zustand, Gruppenlage jetzt);

// "&Entfernoptionen": Entfernbox neu, Gruppe auf oder zu. Ohne Eintrag bleibt die Lage, wie sie
// ist: waehrend der Meldung kann der Zeitgeber sie weiterbewegt haben.
struct Gruppenwechsel {
    Editorfelder felder;
    std::optional<Gruppenlage> lage;
};
Gruppenwechsel entfernoptionen(const settings::TSetup& setup, Editorzustand& zustand,
                               Editorfelder felder, Gruppenlage jetzt);
// Der Benutzer hat den Text der Entfernbox geaendert; ein Text ohne Zahl wirft
// base::Plattformfehler und bleibt stehen.
Editorfelder entfernnummerGeaendert(Editorzustand& zustand, Editorfelder felder);
// "en&tfernen": setup.cfg wird in jedem Fall geschrieben, danach bekommt die Entfernbox ihre
// neue Liste (leerer Text), wenn es noch Eintraege gibt.
struct Entfernergebnis {
    Editorfelder felder;
    bool schreiben = true;
    std::optional<Nummernbox> entfernbox;
};
Entfernergebnis entferneNummer(settings::TSetup& setup, settings::TLaufzustand& lauf,
                               Editorzustand& zustand, Editorfelder felder);
// Schliesst die Luecke nach einer Entfernung und berichtigt Groesse.
void rueckeAuf(settings::TSetup& setup);

} // namespace startsoftware
