/*
 * Turns the first-run flag and a non-empty password into two flags, filled by position.
 */
#include "app/startpruefung.h"

Startpruefung pruefeStart(const settings::TSetup& setup, const settings::TLaufzustand& zustand)
{
    return {zustand.ErsterStart, !setup.Passwort.empty()};
}
