#pragma once
// Beschriftungen der Themen und der Text der sechs Hilfeseiten (Windows-1252).
#include <array>
#include <string_view>

#include "base/texte.h"

namespace hilfe {

inline constexpr std::array<std::string_view, 7> Themenetiketten = {
    "1)   Was ist der Kettenruf?"_cp,
    "2)   Wie benutze ich ihn?"_cp,
    "3)   Das Menü Optionen"_cp,
    "4)   Das Menü Programme"_cp,
    "5)   Das Menü Tel.gesellschaften"_cp,
    "6)   Sonstige Features und Tipps"_cp,
    "7)  Credits"_cp,
};

// Thema 1..6; die erste Zeile ist die Titelzeile der Seite.
std::string_view seitentext(int thema);
// Thema 1..6: die Titelzeile der Seite.
std::string_view seitentitel(int thema);

} // namespace hilfe
