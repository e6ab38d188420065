/*
 * Lists the numbers from n down to 1 as texts; n below 1 gives an empty list.
 */
#include "base/nummernliste.h"

#include "base/ganzzahl.h"

namespace base {

std::vector<std::string> nummernliste(int n)
{
    std::vector<std::string> liste;
    for (int nummer = n; nummer >= 1; --nummer)
        liste.push_back(alsText(nummer));
    return liste;
}

} // namespace base
