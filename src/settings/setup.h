/*
 * Defines the settings record that setupdatei.cpp reads from and writes to setup.cfg, plus run
 * state that is not stored there. That code reaches the text members through member pointers in
 * its line table, and the slots through their number. The defaulted comparisons run down through
 * Plaetze to the entries, which is how saving finds out whether a whole list differs from the
 * state last read.
 */
#pragma once
// Die Einstellungen (alles, was setup.cfg speichert) und der gemeinsame Laufzustand.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/texte.h"

namespace settings {

// Texte unbesetzter Felder; verglichen wird immer genau.
inline constexpr std::string_view KeinPfad = "Verzeichnis und Datei auswählen"_cp;
inline constexpr std::string_view KeinVerzeichnis = "Verzeichnis eingeben"_cp;
inline constexpr std::string_view Leer = "leer";
inline constexpr std::string_view KeineAufrufe = "0";
inline constexpr std::string_view Wahr = "true";
inline constexpr std::string_view Falsch = "false";

// Anything but the exact text "true" counts as off, including an empty field or "True".
inline bool an(std::string_view schalter)
{
    return schalter == Wahr;
}
inline std::string schalterText(bool wert)
{
    return std::string(wert ? Wahr : Falsch);
}

// Plaetze zaehlen wie in der Datei ab 1.
template <class Eintrag, std::size_t Anzahl> struct Plaetze {
    std::array<Eintrag, Anzahl> eintraege{};
    // platz 1 is index 0. A platz of 0 becomes a huge index through the cast, so at() throws
    // std::out_of_range instead of reading beside the array.
    Eintrag& operator[](int platz) { return eintraege.at(static_cast<std::size_t>(platz - 1)); }
    const Eintrag& operator[](int platz) const
    {
        return eintraege.at(static_cast<std::size_t>(platz - 1));
    }
    static constexpr int anzahl() { return static_cast<int>(Anzahl); }
    auto begin() { return eintraege.begin(); }
    auto end() { return eintraege.end(); }
    auto begin() const { return eintraege.begin(); }
    auto end() const { return eintraege.end(); }
    bool operator==(const Plaetze&) const = default;
};

struct TStartsoftwareEintrag {
    std::string Pfad;
    std::string Verzeichnis;
    std::string Beschriftung;
    std::string Kommentar;
    bool operator==(const TStartsoftwareEintrag&) const = default;
};

struct TProgrammEintrag {
    std::string Pfad;
    std::string Verzeichnis;
    std::string Anzahlaufrufe;
    bool operator==(const TProgrammEintrag&) const = default;
};

inline constexpr int AnzahlStartsoftware = 3;
inline constexpr int AnzahlProgramme = 9;

struct TSetup {
    std::int32_t Groesse = 0;
    std::int32_t Aufrufnummer = 0;
    // The text as read from the file, from which Aufrufnummer is parsed; saving writes the number,
    // not this text.
    std::string AufrufnummerText;
    std::string Passwort;
    std::string Schliessen;
    std::string Zahlsichtbar;
    std::string Animation;
    std::string Normalcaption;
    std::string Normalkommentar;
    std::string DFUE;
    std::string Normalexplorer;
    std::string Normalexplorerordner;
    std::string Normalexparameter;
    Plaetze<TStartsoftwareEintrag, AnzahlStartsoftware> Startsoftware;
    Plaetze<TProgrammEintrag, AnzahlProgramme> Programme;
    bool operator==(const TSetup&) const = default;
};

struct TLaufzustand {
    // Set by standardsetup once it has written the default file.
    bool ErsterStart = false;
    std::int32_t Eintragsnummer = 0;
};

// Leere Plaetze, wie standardsetup sie schreibt.
TStartsoftwareEintrag leereStartsoftware();
TProgrammEintrag leeresProgramm();

} // namespace settings
