/*
 * Builds unused slots by position; the members are all strings, so reordering a struct would
 * silently swap texts.
 */
#include "settings/setup.h"

namespace settings {

TStartsoftwareEintrag leereStartsoftware()
{
    return {std::string(KeinPfad), std::string(KeinVerzeichnis), std::string(Leer),
            std::string(Leer)};
}

TProgrammEintrag leeresProgramm()
{
    return {std::string(KeinPfad), std::string(KeinVerzeichnis), std::string(KeineAufrufe)};
}

} // namespace settings
