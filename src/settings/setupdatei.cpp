#include "settings/setupdatei.h"

#include "base/dateisystem.h"

namespace settings {

std::filesystem::path setupPfad()
{
    return base::programmVerzeichnis() / "setup.cfg";
}

void lesesetup(TSetup&, TLaufzustand&) {}
void standardsetup(TSetup&, TLaufzustand&) {}
void schreibsetup(TSetup&) {}

} // namespace settings
