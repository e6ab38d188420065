#include "app/anzeige.h"

namespace app {

namespace {
bool gesetzt(const char* wert)
{
    return wert != nullptr && *wert != '\0';
}
} // namespace

Anzeigewahl waehleAnzeige(const char* plattform, const char* x11, const char* wayland)
{
    if (gesetzt(plattform))
        return {};
    if (gesetzt(x11))
        return {"xcb", ""};
    if (gesetzt(wayland))
        return {"wayland", ""};
    return {"", "kettenruf: keine Anzeige: weder DISPLAY (X11) noch WAYLAND_DISPLAY (Wayland) ist "
                "gesetzt; das Fenster braucht eine grafische Sitzung."};
}

} // namespace app
