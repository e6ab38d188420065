#include "app/setuplesen.h"

#include "settings/setupdatei.h"

namespace app {

std::optional<base::Plattformfehler> leseEinstellungen(settings::TSetup& setup,
                                                       settings::TLaufzustand& zustand)
{
    try {
        settings::lesesetup(setup, zustand);
    } catch (const settings::SetupNichtAngelegt& fehler) {
        // Sonst stuende das Fenster ohne Ende-Knopf da, mit einem leeren Knopf ohne Programm.
        settings::standardwerte(setup);
        zustand.ErsterStart = false;
        return fehler;
    }
    return std::nullopt;
}

} // namespace app
