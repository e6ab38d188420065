/*
 * Starts a command found through PATH and ties its life to the object; the destructor blocks until
 * the process has ended, so no zombie remains.
 */
#include "gemeinsam/hilfsprozess.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <stdexcept>

extern char** environ;

Hilfsprozess::Hilfsprozess(std::vector<std::string> befehl, const std::string& zusatz)
{
    // The addition stands first because getenv takes the first match, ahead of an inherited entry
    // of the same name.
    std::vector<std::string> umgebung{zusatz};
    for (char** e = environ; *e; ++e)
        umgebung.emplace_back(*e);
    std::vector<char*> argv;
    for (std::string& wort : befehl)
        argv.push_back(wort.data());
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& eintrag : umgebung)
        envp.push_back(eintrag.data());
    envp.push_back(nullptr);
    if (posix_spawnp(&pid_, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0)
        throw std::runtime_error("kann nicht starten: " + befehl[0]);
}

Hilfsprozess::~Hilfsprozess()
{
    // Ein angehaltener Prozess (haengender Dienst) endet erst nach SIGCONT.
    ::kill(pid_, SIGTERM);
    ::kill(pid_, SIGCONT);
    ::waitpid(pid_, nullptr, 0);
}
