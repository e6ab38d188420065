#include "settings/setuport.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/dateisystem.h"

namespace settings {

namespace {

constexpr const char* Dateiname = "setup.cfg";

bool beschreibbar(const std::filesystem::path& pfad, int art)
{
    return ::faccessat(AT_FDCWD, pfad.c_str(), art, AT_EACCESS) == 0;
}

std::filesystem::path heimatordner()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* eintrag = ::getpwuid(::geteuid()); eintrag && eintrag->pw_dir)
        return eintrag->pw_dir;
    return {};
}

// Legt ordner samt fehlender Eltern mit Modus 0700 an; true, wenn er danach beschreibbar ist.
bool legeOrdnerAn(const std::filesystem::path& ordner)
{
    std::filesystem::path teil;
    for (const auto& stueck : ordner) {
        teil /= stueck;
        if (::mkdir(teil.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    return beschreibbar(ordner, W_OK | X_OK);
}

} // namespace

std::filesystem::path konfigurationsordner()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const std::filesystem::path basis = xdg && std::filesystem::path(xdg).is_absolute()
                                            ? std::filesystem::path(xdg)
                                            : heimatordner() / ".config";
    return basis / "kettenruf";
}

std::filesystem::path setupPfad()
{
    const auto& programmordner = base::programmVerzeichnis();
    const auto nebenDemProgramm = programmordner / Dateiname;
    if (beschreibbar(programmordner, W_OK | X_OK) || beschreibbar(nebenDemProgramm, W_OK))
        return nebenDemProgramm;
    const auto ordner = konfigurationsordner();
    if (ordner.is_absolute() && legeOrdnerAn(ordner))
        return ordner / Dateiname;
    return nebenDemProgramm;
}

} // namespace settings
