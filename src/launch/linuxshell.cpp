#include "launch/linuxshell.h"

#include <spawn.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/texte.h"
#include "launch/shellworte.h"

extern char** environ;

namespace launch {

namespace {

// Haelt die Startattribute; posix_spawn*-Objekte wollen ein destroy.
class Startvorgabe {
public:
    explicit Startvorgabe(const std::string& verzeichnis)
    {
        posix_spawn_file_actions_init(&aktionen_);
        posix_spawnattr_init(&attribute_);
        if (!verzeichnis.empty())
            posix_spawn_file_actions_addchdir_np(&aktionen_, verzeichnis.c_str());
        posix_spawn_file_actions_addclosefrom_np(&aktionen_, 3);
        sigset_t signale;
        sigemptyset(&signale);
        posix_spawnattr_setsigmask(&attribute_, &signale);
        // Auch von Kettenruf ignorierte Signale gelten im Kind wieder normal.
        sigfillset(&signale);
        posix_spawnattr_setsigdefault(&attribute_, &signale);
        posix_spawnattr_setflags(&attribute_, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK |
                                                  POSIX_SPAWN_SETSIGDEF);
    }
    ~Startvorgabe()
    {
        posix_spawnattr_destroy(&attribute_);
        posix_spawn_file_actions_destroy(&aktionen_);
    }
    Startvorgabe(const Startvorgabe&) = delete;
    Startvorgabe& operator=(const Startvorgabe&) = delete;

    // Fehler (fehlende Datei, fehlendes Verzeichnis) bleiben stumm.
    void starte(const std::string& programm, std::vector<std::string>& argumente, bool imPfad)
    {
        std::vector<char*> argv;
        argv.reserve(argumente.size() + 1);
        for (std::string& a : argumente)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t kind = 0;
        if (imPfad)
            posix_spawnp(&kind, programm.c_str(), &aktionen_, &attribute_, argv.data(), environ);
        else
            posix_spawn(&kind, programm.c_str(), &aktionen_, &attribute_, argv.data(), environ);
    }

private:
    posix_spawn_file_actions_t aktionen_{};
    posix_spawnattr_t attribute_{};
};

} // namespace

LinuxShell::LinuxShell()
{
    struct sigaction abraeumen {};
    abraeumen.sa_handler = SIG_DFL;
    abraeumen.sa_flags = SA_NOCLDWAIT;
    sigemptyset(&abraeumen.sa_mask);
    sigaction(SIGCHLD, &abraeumen, &vorher_);
}

LinuxShell::~LinuxShell()
{
    sigaction(SIGCHLD, &vorher_, nullptr);
}

void LinuxShell::fuehreAus(const std::string& datei, const std::string& parameter,
                           const std::string& verzeichnis, int /*anzeige*/)
{
    const std::string ort = base::utf8AusCp1252(verzeichnis);
    Startvorgabe vorgabe(ort);
    const std::string ziel = base::utf8AusCp1252(datei);
    if (istAdresse(ziel)) {
        std::vector<std::string> argumente{"xdg-open", kodiereAdresse(ziel)};
        vorgabe.starte("xdg-open", argumente, true);
        return;
    }
    // Ein relativer Name gilt wie beim Windows-Vorbild im Arbeitsverzeichnis.
    std::filesystem::path pfad(ziel);
    if (pfad.is_relative() && !ort.empty())
        pfad = std::filesystem::path(ort) / pfad;
    struct stat info {};
    if (ziel.empty() || ::stat(pfad.c_str(), &info) != 0)
        return;
    if (S_ISREG(info.st_mode) && (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0) {
        std::vector<std::string> argumente = teileParameter(base::utf8AusCp1252(parameter));
        argumente.insert(argumente.begin(), pfad.string());
        vorgabe.starte(pfad.string(), argumente, false);
        return;
    }
    // Dokument (oder Ordner): der Oeffner des Desktops entscheidet.
    std::vector<std::string> argumente{"xdg-open", pfad.string()};
    vorgabe.starte("xdg-open", argumente, true);
}

} // namespace launch
