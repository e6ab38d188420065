/*
 * Raises a click counter owned by the caller and shows one to three messages, depending on the new
 * count.
 */
#include "app/zaehlerklick.h"

#include <limits>
#include <string>

#include "base/meldung.h"

namespace app {

void zaehlerKlick(std::int32_t& klickzaehler)
{
    base::zeigeMeldung(std::string(KlickMich));
    // Bleibt an der Obergrenze stehen statt ueberzulaufen.
    if (klickzaehler < std::numeric_limits<std::int32_t>::max())
        ++klickzaehler;
    // Tests the raised count: a stored 4 already brings Langweilig, a stored 9 both messages.
    if (klickzaehler >= 5)
        base::zeigeMeldung(std::string(Langweilig));
    if (klickzaehler >= 10)
        base::zeigeMeldung(std::string(Urheberzeile));
}

} // namespace app
