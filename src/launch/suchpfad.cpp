/*
 * Looks programs up in a search path given as text, which base::ordnerliste splits into folders.
 * Nothing is cached, so each call sees the file system as it is at that moment.
 */
#include "launch/suchpfad.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "base/dateisystem.h"

namespace launch {

bool istAusfuehrbar(const std::string& datei)
{
    struct stat info {};
    // The regular-file test is needed because X_OK also succeeds for folders that may be entered.
    // stat follows links, so a link to a program counts.
    return ::stat(datei.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(datei.c_str(), X_OK) == 0;
}

std::optional<std::string> sucheImSuchpfad(const std::string& name, const std::string& suchpfad)
{
    for (const std::filesystem::path& ordner : base::ordnerliste(suchpfad))
        if (const std::string kandidat = (ordner / name).string(); istAusfuehrbar(kandidat))
            return kandidat;
    return std::nullopt;
}

bool liegtImSuchpfad(const std::string& datei, const std::string& suchpfad)
{
    const std::filesystem::path ordner = std::filesystem::path(datei).parent_path();
    // Receives errors so that equivalent does not throw; a folder that does not exist simply
    // counts as no match.
    std::error_code ohne;
    // equivalent statt Textvergleich: /bin ist oft nur ein Verweis auf /usr/bin.
    return std::ranges::any_of(base::ordnerliste(suchpfad),
                               [&](const std::filesystem::path& eintrag) {
                                   return std::filesystem::equivalent(ordner, eintrag, ohne);
                               });
}

} // namespace launch
