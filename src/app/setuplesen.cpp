#include "app/setuplesen.h"

namespace app {

std::optional<base::Plattformfehler> leseEinstellungen(settings::Setupdatei& einstellungen)
{
    try {
        einstellungen.lesesetup();
    } catch (const settings::SetupNichtAngelegt& fehler) {
        // Sonst stuende das Fenster ohne Ende-Knopf da, mit einem leeren Knopf ohne Programm.
        settings::standardwerte(einstellungen.setup);
        einstellungen.lauf.ErsterStart = false;
        return fehler;
    }
    return std::nullopt;
}

} // namespace app
