/*
 * Keeps one Shell pointer for the whole process, without owning it; shell() throws
 * std::logic_error while it is null.
 */
#include "base/shell.h"

#include <stdexcept>

namespace base {

namespace {
Shell* aktuelle = nullptr;
}

void setzeShell(Shell* neu)
{
    aktuelle = neu;
}

Shell& shell()
{
    if (!aktuelle)
        throw std::logic_error("keine Shell eingerichtet");
    return *aktuelle;
}

} // namespace base
