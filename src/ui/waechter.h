#pragma once
// Jeder Ereignis-Handler laeuft hier hindurch: ein Plattformfehler endet in der Fehlerbox,
// nie in Qts Ereignisschleife.
#include <functional>

namespace ui {

void bewacht(const std::function<void()>& handler);

} // namespace ui
