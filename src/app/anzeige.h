#pragma once
// Welche Anzeige das Programm nimmt, entschieden vor Qt aus der Umgebung. Ohne Qt.
#include <functional>
#include <string>

namespace app {

struct Anzeigewahl {
    // Qts Plattform fuer "-platform"; leer: Qt waehlt selbst (der Benutzer hat sie vorgegeben).
    std::string plattform;
    // Nicht leer: keine Anzeige da; diese Zeile nach stderr und mit 1 enden.
    std::string fehler;
};

enum class Anzeigeart { X11, Wayland };
// Ob die Anzeige dieser Art gerade Verbindungen annimmt.
using Anzeigeprobe = std::function<bool(Anzeigeart)>;

// plattform, x11, wayland: QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY (nullptr = nicht gesetzt).
// XWayland geht vor, wo es da ist: nur dort kann sich ein Fenster selbst zentrieren. Eine Anzeige,
// die nicht antwortet (eine verwaiste Angabe), zaehlt wie keine; sonst braeche Qt ab. Gefragt wird
// nur, was in Frage kommt; eine andere Plattform des Benutzers (offscreen, vnc) bleibt Qts Sache.
Anzeigewahl waehleAnzeige(const char* plattform, const char* x11, const char* wayland,
                          const Anzeigeprobe& antwortet);

// Verbindungsversuche, wie Qt sie gleich macht (ohne Anmeldung beim Server): X11 ueber die lokale
// Steckdose oder TCP, Wayland ueber die Steckdose im Laufzeitordner oder einen absoluten Pfad.
bool x11Antwortet(const char* x11);
bool waylandAntwortet(const char* wayland, const char* laufzeitordner);

} // namespace app
