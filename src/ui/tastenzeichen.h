#pragma once
// Das Zeichen einer Taste, wie ein Tastendruck-Handler es sieht; keins fuer Pfeile, F-Tasten usw.
#include <QKeyEvent>
#include <optional>

namespace ui {

std::optional<char> tastenzeichen(const QKeyEvent& ereignis);

// Alt+Buchstabe, der kein Kuerzel ist, tippt nichts, wie unter Windows. AltGr kommt als Strg+Alt
// oder ohne Alt an und tippt weiter (@ auf deutscher Tastatur).
bool altOhneKuerzel(const QKeyEvent& ereignis);

} // namespace ui
