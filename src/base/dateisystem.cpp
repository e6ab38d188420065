/*
 * Turns Windows-1252 path texts into host paths and finds the directories the program works with.
 * The program directory lives in one static path, which the setter replaces for later readers.
 */
#include "base/dateisystem.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "base/texte.h"

namespace base {

namespace {
std::filesystem::path& verzeichnis()
{
    // Computed once, on first use; if the link cannot be read, the working directory of that
    // moment is taken.
    static std::filesystem::path pfad = [] {
        std::error_code fehler;
        const auto programm = std::filesystem::read_symlink("/proc/self/exe", fehler);
        return fehler ? std::filesystem::current_path() : programm.parent_path();
    }();
    return pfad;
}
} // namespace

std::filesystem::path hostPfad(std::string_view pfadCp1252)
{
    return std::filesystem::path(utf8AusCp1252(pfadCp1252));
}

bool dateiExistiert(std::string_view pfadCp1252)
{
    if (pfadCp1252.empty())
        return false;
    // stat follows links, so a link to a directory does not count, nor does a dangling one.
    struct stat info {};
    return ::stat(hostPfad(pfadCp1252).c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

std::vector<std::filesystem::path> ordnerliste(std::string_view liste)
{
    std::vector<std::filesystem::path> ordner;
    while (!liste.empty()) {
        // Without a further colon, find returns npos and the size caps it. "/a:b:/c" yields /a and
        // /c.
        const auto ende = std::min(liste.find(':'), liste.size());
        if (liste.front() == '/')
            ordner.emplace_back(liste.substr(0, ende));
        liste.remove_prefix(std::min(ende + 1, liste.size()));
    }
    return ordner;
}

std::filesystem::path heimatordner()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* eintrag = ::getpwuid(::geteuid()); eintrag && eintrag->pw_dir)
        return eintrag->pw_dir;
    return {};
}

const std::filesystem::path& programmVerzeichnis()
{
    return verzeichnis();
}

void setzeProgrammVerzeichnis(std::filesystem::path neu)
{
    verzeichnis() = std::move(neu);
}

} // namespace base
