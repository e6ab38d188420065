/*
 * Redirects the program directory and XDG_CONFIG_HOME into a new temporary directory and undoes
 * both at the end. Both are process-wide, so nested objects must end in reverse order.
 */
#include "gemeinsam/testverzeichnis.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <cstdlib>

#include "base/dateisystem.h"
#include "settings/setupdatei.h"

Testverzeichnis::Testverzeichnis() : vorher_(base::programmVerzeichnis())
{
    std::string muster = (std::filesystem::temp_directory_path() / "kettenruf-XXXXXX").string();
    if (!::mkdtemp(muster.data()))
        throw std::runtime_error("mkdtemp");
    pfad_ = muster;
    base::setzeProgrammVerzeichnis(pfad_);
    if (const char* konfig = std::getenv("XDG_CONFIG_HOME"))
        konfigVorher_ = konfig;
    ::setenv("XDG_CONFIG_HOME", (pfad_ / "konfig").c_str(), 1);
}

Testverzeichnis::~Testverzeichnis()
{
    base::setzeProgrammVerzeichnis(vorher_);
    if (konfigVorher_)
        ::setenv("XDG_CONFIG_HOME", konfigVorher_->c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
    std::error_code fehler;
    // A test may have taken away write permission, which would stop the deletion. Errors go into
    // fehler because a destructor must not throw.
    std::filesystem::permissions(pfad_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, fehler);
    std::filesystem::remove_all(pfad_, fehler);
}

std::string Testverzeichnis::mitPfad(std::string text) const
{
    const std::string ersatz = pfad_.string();
    // The search resumes behind the inserted path, so an '@' inside it is left alone and the loop
    // ends. With /tmp/k, "@/a:@/b" becomes "/tmp/k/a:/tmp/k/b".
    for (auto at = text.find('@'); at != std::string::npos; at = text.find('@', at + ersatz.size()))
        text.replace(at, 1, ersatz);
    return text;
}

void Testverzeichnis::sperreKonfigurationsordner() const
{
    // Unter einer Geraetedatei laesst sich kein Ordner anlegen, auch nicht als root.
    ::setenv("XDG_CONFIG_HOME", "/dev/null/konfig", 1);
}

settings::TSetup Testverzeichnis::liesSetup()
{
    settings::Setupdatei datei;
    datei.lesesetup();
    return datei.setup;
}

std::string Testverzeichnis::lies(const std::filesystem::path& datei)
{
    // A missing file gives an empty text, not an error.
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
