#pragma once
// Die Regeln des Hilfefensters ohne Fenster: Themenwahl, Rueckweg, Seitenwechsel, Einblenden
// des Credits-Bildes, Farbfeld, Hervorhebungen und die beiden Verweise.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "fensterlogik/navigation.h"
#include "settings/setup.h"

namespace hilfe {

struct Farbe {
    std::uint8_t rot = 0;
    std::uint8_t gruen = 0;
    std::uint8_t blau = 0;
    bool operator==(const Farbe&) const = default;
};

inline constexpr Farbe Schwarz{0, 0, 0};
inline constexpr Farbe Blau{0, 0, 255};
inline constexpr Farbe Rot{255, 0, 0};
inline constexpr Farbe Marineblau{0, 0, 128};

// Themen zaehlen ab 1: 1..6 die Textseiten, 7 die Credits.
inline constexpr int AnzahlThemen = 7;
inline constexpr int Credits = 7;

using fensterlogik::Hilfeherkunft;

// Welches Thema beim Zeigen gewaehlt wird.
int waehleThema(Hilfeherkunft herkunft);

enum class Ruecksprung { Hauptfenster, Programmliste, Startsoftware, Optionen };

// "&Abbrechen": wohin es zurueckgeht; nach "&Info..." zum Hauptfenster.
Ruecksprung verlasseHilfe(Hilfeherkunft herkunft);

// "&Info..." blendet bei eingeschalteten Animationen das Bild der Credits ein.
bool blendetEin(Hilfeherkunft herkunft, const settings::TSetup& setup);

// Farbe der sieben Themenetiketten und Sichtbarkeit der sieben Seiten.
struct Seitenwahl {
    int hilfeThema = 1;
    std::array<Farbe, AnzahlThemen> etikettfarbe{};
    std::array<bool, AnzahlThemen> seiteSichtbar{};
};

// So wie das Fenster angelegt wird: Thema 1 blau und sichtbar.
Seitenwahl anfangsSeitenwahl();

// Faerbt das Etikett von hilfeThema blau, die anderen schwarz, und zeigt nur dessen Seite.
// Ausserhalb 1..7 bleibt alles, wie es ist.
void zeigeHilfeseite(Seitenwahl& wahl);

// Das Credits-Bild gleitet von links oben an seinen Platz.
struct Einblendung {
    int links = 30;
    int oben = 64;
    bool obenFertig = false;
    bool linksFertig = false;
    bool laeuft = false; // der Takt der Einblendung laeuft
};

inline constexpr int EinblendStartLinks = -140;
inline constexpr int EinblendStartOben = -88;
inline constexpr int EinblendZielLinks = 30;
inline constexpr int EinblendZielOben = 64;

void starteEinblendung(Einblendung& bild);
// Ein Takt der Einblendung (alle 100 ms).
void einblendSchritt(Einblendung& bild);

// Bei jedem Zeigen: Thema aus der Herkunft, Seite zeigen. Die Marken der Einblendung werden
// geloescht, eine laufende Einblendung aber nicht angehalten.
void beimZeigen(Seitenwahl& wahl, Einblendung& bild, Hilfeherkunft herkunft);

// Klick auf das Etikett eines Themas; "7)  Credits" startet bei eingeschalteten Animationen
// die Einblendung (neu).
void klickeThema(Seitenwahl& wahl, Einblendung& bild, int thema, const settings::TSetup& setup);

// Die neun Farben des Farbfelds, nach dem gezogenen Wert.
inline constexpr std::array<Farbe, 9> Farbfeldfarben = {{
    {0, 0, 0},     // schwarz
    {128, 0, 0},   // kastanienbraun
    {0, 128, 0},   // gruen
    {255, 255, 0}, // gelb
    {255, 0, 0},   // rot
    {0, 0, 255},   // blau
    {128, 0, 128}, // lila
    {0, 255, 0},   // hellgruen
    {0, 255, 255}, // tuerkis
}};

// Ein Takt des Farbfelds (alle 500 ms): neu von der Uhr gesaet, dann eine der neun Farben.
Farbe farbfeldFarbe();

// Hervorhebungen beim Ueberfahren mit der Maus. Leer heisst: Textfarbe des Systems.
struct Hervorhebung {
    std::array<bool, AnzahlThemen> unterstrichen{};
    Farbe homepage = Marineblau;
    std::optional<Farbe> creditsHomepage;
    std::optional<Farbe> rueckmeldung;
};

enum class Verweis { Homepage, CreditsHomepage, Rueckmeldung };

void ueberThema(Hervorhebung& h, int thema);
void ueberGruppe(Hervorhebung& h);
void ueberFlaeche(Hervorhebung& h);
void ueberVerweis(Hervorhebung& h, Verweis verweis);
void setzeLinkfarben(Hervorhebung& h);

// Die Adressen des Herstellers; beide Homepage-Verweise nutzen die Beschriftung des ersten.
inline constexpr const char* Homepage = "https://www.kettenruf.example";
inline constexpr const char* Rueckmeldeadresse = "feedback@kettenruf.example";
inline constexpr const char* Betreff = "Feedback zum Kettenruf2";

// "mailto:" mit Betreff, fuer den Oeffner kodiert (Leerzeichen als %20).
std::string mailVerweis();

} // namespace hilfe
