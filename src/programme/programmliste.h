#pragma once
// Die Programmliste im Editor: Anzeigen, Speichern, Entfernen, Aufruecken, die Gruppe
// "Entfernoptionen" und ihre Animation. Meldungen gehen der Reihe nach ueber base::zeigeMeldung.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fensterlogik/editor.h"
#include "fensterlogik/klappe.h"
#include "settings/setupdatei.h"

namespace programme {

using fensterlogik::Editorzustand;

// Die Datei haelt die Anzahl der Aufrufe mit hoechstens 5 Zeichen.
inline constexpr std::size_t AnzahlHoechstlaenge = 5;
inline constexpr std::string_view MeldungAnzahlZuLang =
    "Die Anzahl der Aufrufe darf maximal 5 Zeichen lang sein.";

// Aussenhoehen: nur die Programmgruppe, oder mit "Entfernoptionen".
inline constexpr int HoeheZu = 210;
inline constexpr int HoeheOffen = 295;
inline constexpr fensterlogik::Klapphoehen Hoehen{HoeheZu, HoeheOffen};

// Hoehe des Fensters, Sichtbarkeit der Entfernoptionen und Lauf des Zeitgebers. Das Fenster haelt
// sie dauerhaft, weil Ticks auch waehrend einer offenen Meldung kommen.
using Gruppenlage = fensterlogik::Klapplage;

using fensterlogik::Nummernbox;

// Was das Fenster zeigt: Pfad, Anzahl und die beiden Nummernboxen.
struct Editorfelder {
    std::string pfad;
    std::string anzahl;
    Nummernbox aufrufnummer;
    Nummernbox entfernnummer;
    bool operator==(const Editorfelder&) const = default;
};

// Menue "   &Programme". zeigeEditor zeigt den Editor mit den Feldern, die es bekommt
// (beimZeigen laeuft darin), und verbirgt das Hauptfenster; danach liest es setup.cfg.
Editorfelder oeffneEditor(settings::Setupdatei& einstellungen, Editorfelder felder,
                          const std::function<void(const Editorfelder&)>& zeigeEditor);

// Jedes Zeigen: zielplatz aus der Platzbox, Flags zurueck, Gruppe zu; der Zeitgeber bleibt,
// wie er ist.
Gruppenlage beimZeigen(const settings::TSetup& setup, Editorzustand& zustand,
                       std::string_view platztext, Gruppenlage jetzt);

// Anzeigeschritt auf dem Text der Platzbox: Pfad und Anzahl des Platzes ("0" erscheint als
// "1"); die Liste der Platzbox nur neu, wenn eine Entfernung es verlangt.
Editorfelder zeigeEintrag(const settings::TSetup& setup, settings::TLaufzustand& lauf,
                          Editorzustand& zustand, Editorfelder felder);

// Der Benutzer hat den Text der Platzbox geaendert.
Editorfelder platzGeaendert(const settings::TSetup& setup, settings::TLaufzustand& lauf,
                            Editorzustand& zustand, Editorfelder felder);

// Zeichentaste in einer der beiden Nummernboxen.
void nummerGetippt(Editorzustand& zustand);

// Der Benutzer hat den Text der Entfernbox geaendert.
Editorfelder entfernnummerGeaendert(Editorzustand& zustand, Editorfelder felder);

// "&Durchsuchen": der gewaehlte Pfad ins Pfadfeld; bei Abbruch bleibt es.
Editorfelder durchsuche(Editorfelder felder);

// Neuer Text fuer das Pfadfeld, oder nichts (dann kam eine Meldung oder der Text passt zu keiner
// Vorgabe).
std::optional<std::string> waehleVorgabe(std::string_view vorgabe);

struct Speicherergebnis {
    Editorfelder felder;
    bool fokusAufAnzahl = false;
    // Der Platz ist gesetzt: setup.cfg schreiben, Editor verbergen, Hauptfenster zeigen.
    bool gespeichert = false;
};

// "&Speichern". felderZeigen bekommt die bereinigten Felder vor der Dateipruefung: deren Meldung
// steht schon vor ihnen.
Speicherergebnis speichere(settings::TSetup& setup, Editorzustand& zustand, Editorfelder felder,
                           const std::function<void(const Speicherergebnis&)>& felderZeigen = {});

// Schliesst Luecken in der Liste und passt Aufrufnummer an.
void rueckeAuf(settings::TSetup& setup);

// Die Felder nach dem Anzeigeschritt (auch nach einer abgelehnten Nummer); nach dem Schreiben
// bekommt die Entfernbox ihre neue Liste mit leerem Text.
struct Entfernergebnis {
    Editorfelder felder;
    bool schreiben = false;
    std::optional<Nummernbox> entfernbox;
};

Entfernergebnis entferneLetzten(settings::TSetup& setup, settings::TLaufzustand& lauf,
                                Editorzustand& zustand, Editorfelder felder);
Entfernergebnis entferneNummer(settings::TSetup& setup, settings::TLaufzustand& lauf,
                               Editorzustand& zustand, Editorfelder felder);

// "&Entfernoptionen": neue Liste der Entfernbox und neue Lage; ohne Eintrag nur die Meldung.
struct Gruppenwechsel {
    Editorfelder felder;
    std::optional<Gruppenlage> lage;
};
Gruppenwechsel entfernoptionen(const settings::TSetup& setup, Editorzustand& zustand,
                               Editorfelder felder, Gruppenlage jetzt);

// Gruppe oeffnen und schliessen ("A&bbrechen" in der Gruppe), sofort oder ueber den Zeitgeber.
Gruppenlage oeffneEntfernoptionen(const settings::TSetup& setup, Editorzustand& zustand,
                                  Gruppenlage jetzt);
Gruppenlage schliesseEntfernoptionen(const settings::TSetup& setup, Editorzustand& zustand,
                                     Gruppenlage jetzt);

// Ein Tick des Zeitgebers.
Gruppenlage animationsSchritt(Editorzustand& zustand, Gruppenlage jetzt);

} // namespace programme
