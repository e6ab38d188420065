#include "gemeinsam/testverzeichnis.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <cstdlib>

#include "base/dateisystem.h"

Testverzeichnis::Testverzeichnis() : vorher_(base::programmVerzeichnis())
{
    std::string muster = (std::filesystem::temp_directory_path() / "kettenruf-XXXXXX").string();
    if (!::mkdtemp(muster.data()))
        throw std::runtime_error("mkdtemp");
    pfad_ = muster;
    base::setzeProgrammVerzeichnis(pfad_);
}

Testverzeichnis::~Testverzeichnis()
{
    base::setzeProgrammVerzeichnis(vorher_);
    std::error_code fehler;
    std::filesystem::permissions(pfad_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, fehler);
    std::filesystem::remove_all(pfad_, fehler);
}

std::string Testverzeichnis::lies(const std::filesystem::path& datei)
{
    std::ifstream ein(datei, std::ios::binary);
    std::ostringstream inhalt;
    inhalt << ein.rdbuf();
    return inhalt.str();
}

void Testverzeichnis::schreibe(const std::filesystem::path& datei, const std::string& bytes)
{
    std::ofstream aus(datei, std::ios::binary | std::ios::trunc);
    aus << bytes;
}
