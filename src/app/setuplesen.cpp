#include "app/setuplesen.h"

#include <filesystem>
#include <system_error>

#include "settings/setupdatei.h"

namespace app {

namespace {

// Fehlt die Datei oder ist sie leer, legt lesesetup sie an. Ein Verzeichnis an ihrer Stelle
// ist ein anderer Fehler: dort bleibt das Fenster, wie es war.
bool mussAngelegtWerden(const std::filesystem::path& pfad)
{
    std::error_code fehler;
    const auto status = std::filesystem::status(pfad, fehler);
    if (status.type() == std::filesystem::file_type::not_found)
        return true;
    if (!std::filesystem::is_regular_file(status))
        return false;
    const auto groesse = std::filesystem::file_size(pfad, fehler);
    return !fehler && groesse == 0;
}

} // namespace

std::optional<base::Plattformfehler> leseEinstellungen(settings::TSetup& setup,
                                                       settings::TLaufzustand& zustand)
{
    const bool anlegen = mussAngelegtWerden(settings::setupPfad());
    try {
        settings::lesesetup(setup, zustand);
    } catch (const base::Plattformfehler& fehler) {
        if (!anlegen)
            throw;
        // Sonst stuende das Fenster ohne Ende-Knopf da, mit einem leeren Knopf ohne Programm.
        settings::standardwerte(setup);
        zustand.ErsterStart = false;
        return fehler;
    }
    return std::nullopt;
}

} // namespace app
