/*
 * Builds the descending number list: 3 gives "3", "2", "1"; anything below 1 gives an empty list.
 */
#include "fensterlogik/nummernliste.h"

#include "base/ganzzahl.h"

namespace fensterlogik {

std::vector<std::string> nummernliste(int n)
{
    std::vector<std::string> liste;
    for (int nummer = n; nummer >= 1; --nummer)
        liste.push_back(base::alsText(nummer));
    return liste;
}

} // namespace fensterlogik
