#pragma once
// Das Zeichen einer Taste, wie ein Tastendruck-Handler es sieht; keins fuer Pfeile, F-Tasten usw.
#include <QKeyEvent>
#include <optional>

namespace ui {

std::optional<char> tastenzeichen(const QKeyEvent& ereignis);

} // namespace ui
