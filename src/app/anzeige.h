#pragma once
// Welche Anzeige das Programm nimmt, entschieden vor Qt aus der Umgebung. Ohne Qt.
#include <string>

namespace app {

struct Anzeigewahl {
    // Qts Plattform fuer "-platform"; leer: Qt waehlt selbst (der Benutzer hat sie vorgegeben).
    std::string plattform;
    // Nicht leer: keine Anzeige da; diese Zeile nach stderr und mit 1 enden.
    std::string fehler;
};

// plattform, x11, wayland: QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY (nullptr = nicht gesetzt).
// XWayland geht vor, wo es da ist: nur dort kann sich ein Fenster selbst zentrieren.
Anzeigewahl waehleAnzeige(const char* plattform, const char* x11, const char* wayland);

} // namespace app
