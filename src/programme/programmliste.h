#pragma once
// Die Programmliste im Editor: Anzeigen, Speichern, Entfernen, Aufruecken, die Gruppe
// "Entfernoptionen" und ihre Animation. Meldungen gehen der Reihe nach ueber base::zeigeMeldung.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/editor.h"
#include "base/klappe.h"
#include "settings/setup.h"

namespace programme {

using base::Editorzustand;

// Die Datei haelt die Anzahl der Aufrufe mit hoechstens 5 Zeichen.
inline constexpr std::size_t AnzahlHoechstlaenge = 5;
inline constexpr std::string_view MeldungAnzahlZuLang =
    "Die Anzahl der Aufrufe darf maximal 5 Zeichen lang sein.";

// Aussenhoehen: nur die Programmgruppe, oder mit "Entfernoptionen".
inline constexpr int HoeheZu = 210;
inline constexpr int HoeheOffen = 295;
inline constexpr base::Klapphoehen Hoehen{HoeheZu, HoeheOffen};

// Hoehe des Fensters, Sichtbarkeit der Entfernoptionen und Lauf des Zeitgebers.
using Gruppenlage = base::Klapplage;

// Was Pfadfeld, Anzahlfeld und Platzbox danach zeigen; die Liste nur, wenn sie erneuert wird.
struct Eintragsanzeige {
    std::string pfad;
    std::string anzahl;
    std::string platztext;
    std::optional<std::vector<std::string>> platzliste;
};

// Pfad und Anzahl eines Platzes, wie die Felder sie zeigen ("0" erscheint als "1").
Eintragsanzeige zeigePlatz(const settings::TSetup& setup, int platz);

// Menue "   &Programme". zeigeEditor fuellt die Felder, zeigt den Editor und verbirgt das
// Hauptfenster; zurueck kommt die Liste der Platzbox.
std::vector<std::string>
oeffneEditor(settings::TSetup& setup, settings::TLaufzustand& lauf,
             const std::function<void(const Eintragsanzeige&)>& zeigeEditor);

// Jedes Zeigen: zielplatz aus der Platzbox, Flags zurueck, Gruppe zu; der Zeitgeber bleibt,
// wie er ist.
Gruppenlage beimZeigen(const settings::TSetup& setup, Editorzustand& zustand,
                       std::string_view platztext, Gruppenlage jetzt);

// Anzeigeschritt auf dem Text der Platzbox.
Eintragsanzeige zeigeEintrag(const settings::TSetup& setup, settings::TLaufzustand& lauf,
                             Editorzustand& zustand, std::string_view platztext);

// Der Benutzer hat den Text der Platzbox geaendert.
Eintragsanzeige platzGeaendert(const settings::TSetup& setup, settings::TLaufzustand& lauf,
                               Editorzustand& zustand, std::string_view platztext);

// Zeichentaste in einer der beiden Nummernboxen.
void nummerGetippt(Editorzustand& zustand);

// Der Benutzer hat den Text der Entfernbox geaendert; zurueck kommt ihr neuer Text.
std::string entfernnummerGeaendert(Editorzustand& zustand, std::string_view text);

// Neuer Text fuer das Pfadfeld, oder nichts (dann kam eine Meldung oder der Text passt zu keiner
// Vorgabe).
std::optional<std::string> waehleVorgabe(std::string_view vorgabe);

struct Speicherergebnis {
    std::string pfad;   // Pfadfeld danach
    std::string anzahl; // Anzahlfeld danach
    bool fokusAufAnzahl = false;
    // Der Platz ist gesetzt: setup.cfg schreiben, Editor verbergen, Hauptfenster zeigen.
    bool gespeichert = false;
};

// felderZeigen bekommt Pfad und Anzahl vor der Dateipruefung: deren Meldung steht schon vor
// bereinigten Feldern.
Speicherergebnis speichere(settings::TSetup& setup, Editorzustand& zustand, std::string_view pfad,
                           std::string_view anzahl,
                           const std::function<void(const Speicherergebnis&)>& felderZeigen = {});

// Schliesst Luecken in der Liste und passt Aufrufnummer an.
void rueckeAuf(settings::TSetup& setup);

struct Entfernergebnis {
    // Anzeigeschritt nach dem Entfernen (auch nach einer abgelehnten Nummer).
    std::optional<Eintragsanzeige> anzeige;
    bool schreiben = false;
    // Nach dem Schreiben: neue Liste der Entfernbox, ihr Text wird leer.
    std::optional<std::vector<std::string>> entfernliste;
};

Entfernergebnis entferneLetzten(settings::TSetup& setup, settings::TLaufzustand& lauf,
                                Editorzustand& zustand, std::string_view platztext);
Entfernergebnis entferneNummer(settings::TSetup& setup, settings::TLaufzustand& lauf,
                               Editorzustand& zustand, std::string_view platztext,
                               std::string_view entferntext);

// "&Entfernoptionen": Liste der Entfernbox (nichts, wenn es keinen Eintrag gibt) und die neue Lage.
struct Gruppenwechsel {
    std::optional<std::vector<std::string>> entfernliste;
    Gruppenlage lage;
};
Gruppenwechsel entfernoptionen(const settings::TSetup& setup, Editorzustand& zustand,
                               Gruppenlage jetzt);

// Gruppe oeffnen und schliessen ("A&bbrechen" in der Gruppe), sofort oder ueber den Zeitgeber.
Gruppenlage oeffneEntfernoptionen(const settings::TSetup& setup, Editorzustand& zustand,
                                  Gruppenlage jetzt);
Gruppenlage schliesseEntfernoptionen(const settings::TSetup& setup, Editorzustand& zustand,
                                     Gruppenlage jetzt);

// Ein Tick des Zeitgebers.
Gruppenlage animationsSchritt(Editorzustand& zustand, Gruppenlage jetzt);

} // namespace programme
