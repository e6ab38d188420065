#pragma once
// Klicks auf den Zaehler des Hauptfensters und die Zeile des Urhebers.
#include <cstdint>
#include <string_view>

#include "base/texte.h"

namespace app {

inline constexpr std::string_view Urheberzeile = "Kettenruf 2.0 – vom Kettenruf-Team"_cp;
inline constexpr std::string_view KlickMich = "Klick mich :-)";
inline constexpr std::string_view Langweilig = "Langweilig :-(";

// Zeigt die Meldungen eines Klicks nacheinander und zaehlt ihn.
void zaehlerKlick(std::int32_t& klickzaehler);

} // namespace app
