#pragma once
// Die eine Regel fuer Zahlen in Texten: fuehrende Blanks; Vorzeichen und Dezimalziffern,
// oder hexadezimal nach "$", "x", "X", "0x", "0X" ohne Vorzeichen; nichts dahinter; 32 Bit.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace base {

std::optional<std::int32_t> alsZahl(std::string_view text);

// Wie alsZahl, wirft aber Plattformfehler "'%s' ist kein gültiger Integerwert".
std::int32_t zahlOderFehler(std::string_view text);

// Wert der Ziffern vor dem ersten Zeichen, das nicht passt (0, wenn keine da sind).
std::int32_t fuehrenderZahlwert(std::string_view text);

std::string alsText(std::int32_t zahl);

} // namespace base
