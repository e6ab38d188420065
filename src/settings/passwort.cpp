#include "settings/passwort.h"

namespace settings {

std::string bildePasswortHash(const std::string& passwort)
{
    return passwort;
}
bool istPasswortHash(const std::string&)
{
    return false;
}
bool pruefePasswort(const std::string& eingabe, const std::string& gespeichert)
{
    return eingabe == gespeichert;
}

} // namespace settings
