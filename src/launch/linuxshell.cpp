/*
 * Starts programs, documents, addresses and desktop entries and reports how each attempt went.
 * Both public start methods lead through starteUndProtokolliere to versucheStart, which converts
 * the Windows-1252 texts to UTF-8 and picks the route by the kind of target. Each route fills in
 * the same Startversuch, from which the log line and the possible Fehlstart are made. Startvorgabe
 * holds the conditions under which children run. While a LinuxShell exists, the handling of
 * SIGCHLD is changed for the whole process.
 */
#include "launch/linuxshell.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

#include "base/aktivierung.h"
#include "base/anwendungsbereich.h"
#include "base/dateisystem.h"
#include "base/protokoll.h"
#include "base/texte.h"
#include "launch/desktopeintrag.h"
#include "launch/shellworte.h"
#include "launch/startprotokoll.h"
#include "launch/suchpfad.h"
#include "launch/verbindungskind.h"

extern char** environ;

namespace launch {

namespace {

// Haelt die Startattribute; posix_spawn*-Objekte wollen ein destroy.
class Startvorgabe {
public:
    // Mit ende startet ein Kind, dessen Ende dort sichtbar wird (der Verbindungsschritt).
    Startvorgabe(const std::string& verzeichnis, base::Deskriptor* ende)
        : verzeichnis_(verzeichnis), ende_(ende)
    {
        // Both objects must be initialised before anything is added. The file actions later run in
        // the child in the order in which they are added here.
        posix_spawn_file_actions_init(&aktionen_);
        posix_spawnattr_init(&attribute_);
        // The change of folder happens in the child, so Kettenruf's own working directory stays as
        // it is.
        if (!verzeichnis.empty())
            posix_spawn_file_actions_addchdir_np(&aktionen_, verzeichnis.c_str());
        // Das Terminal gehoert Kettenruf: ein Kind liest nicht daraus (es stuende sonst im
        // Hintergrund still oder naehme dem Benutzer Eingaben weg), und seine Ausgaben gehoeren
        // nicht ins Startprotokoll auf stderr.
        posix_spawn_file_actions_addopen(&aktionen_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&aktionen_, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        // Must follow the opening of stdout, otherwise stderr would become a copy of Kettenruf's
        // own output.
        posix_spawn_file_actions_adddup2(&aktionen_, STDOUT_FILENO, STDERR_FILENO);
        // Keeps files and sockets that Kettenruf has open from being inherited by the child.
        posix_spawn_file_actions_addclosefrom_np(&aktionen_, 3);
        sigset_t signale;
        sigemptyset(&signale);
        // The empty mask means that the child starts with no signal blocked, whatever Kettenruf
        // blocks itself.
        posix_spawnattr_setsigmask(&attribute_, &signale);
        // Auch von Kettenruf ignorierte Signale gelten im Kind wieder normal.
        sigfillset(&signale);
        posix_spawnattr_setsigdefault(&attribute_, &signale);
        // The mask and the default signals only take effect through these flags. SETSID gives the
        // child its own session, so Ctrl+C in Kettenruf's terminal does not reach it.
        posix_spawnattr_setflags(&attribute_, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK |
                                                  POSIX_SPAWN_SETSIGDEF);
    }
    ~Startvorgabe()
    {
        posix_spawnattr_destroy(&attribute_);
        posix_spawn_file_actions_destroy(&aktionen_);
    }
    // A copy would destroy the same spawn objects a second time.
    Startvorgabe(const Startvorgabe&) = delete;
    Startvorgabe& operator=(const Startvorgabe&) = delete;

    // Gibt den Fehler von posix_spawn zurueck, 0 bei Erfolg.
    int starte(const std::string& programm, std::vector<std::string>& argumente, bool imPfad)
    {
        // This route gets the folder but neither aktionen_ nor attribute_; changes to those do not
        // reach the connection step.
        if (ende_)
            return starteSichtbar(programm, argumente, imPfad, verzeichnis_, *ende_);
        std::vector<char*> argv;
        // argv points into the strings of argumente, which must not change until the spawn call
        // returns. The list has to end with a null pointer, hence the extra place.
        argv.reserve(argumente.size() + 1);
        for (std::string& a : argumente)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t kind = 0;
        const int fehler = imPfad ? posix_spawnp(&kind, programm.c_str(), &aktionen_, &attribute_,
                                                 argv.data(), environ)
                                  : posix_spawn(&kind, programm.c_str(), &aktionen_, &attribute_,
                                                argv.data(), environ);
        // kind holds a valid process number only after success.
        if (fehler == 0)
            base::gibEigenenBereich(programm, kind);
        return fehler;
    }

private:
    std::string verzeichnis_;
    base::Deskriptor* ende_;
    posix_spawn_file_actions_t aktionen_{};
    posix_spawnattr_t attribute_{};
};

// Uebergibt ziel an xdg-open (ohne Parameter) und traegt den Ausgang ein.
void oeffne(Startvorgabe& vorgabe, Startversuch& versuch, const std::string& ziel)
{
    versuch.weg = Startweg::Oeffner;
    // xdg-open receives nothing but ziel, so the attempt must not claim any parameters.
    versuch.parameter.clear();
    std::vector<std::string> argumente{"xdg-open", ziel};
    const int fehler = vorgabe.starte("xdg-open", argumente, true);
    // A missing opener gets its own error, because the target itself may be fine.
    if (fehler == ENOENT) {
        versuch.fehler = Startfehler::OeffnerFehlt;
    } else if (fehler != 0) {
        versuch.fehler = Startfehler::System;
        versuch.fehlernummer = fehler;
    }
}

std::string umgebung(const char* name)
{
    // getenv returns null for an unset variable, from which no std::string may be built.
    const char* wert = std::getenv(name);
    return wert ? wert : "";
}

// Wo Programme ohne eigenen Ordner starten; ohne Heim die Wurzel.
std::string startordner()
{
    const std::filesystem::path heim = base::heimatordner();
    return heim.empty() ? "/" : heim.string();
}

// Ein Desktop-Eintrag startet, was er beschreibt, mit denselben Vorgaben wie jedes Programm; die
// Parameter sind seine Dateien (%f %F %u %U).
void starteEintrag(const std::filesystem::path& pfad, Startversuch& versuch, base::Deskriptor* ende)
{
    std::ifstream datei(pfad, std::ios::binary);
    const std::string inhalt{std::istreambuf_iterator<char>(datei), {}};
    // The first non-empty one of LC_ALL, LC_MESSAGES and LANG counts; a variable that is set but
    // empty is passed over.
    std::string sprache = umgebung("LC_ALL");
    for (const char* name : {"LC_MESSAGES", "LANG"})
        if (sprache.empty())
            sprache = umgebung(name);
    const auto gelesen = leseDesktopeintrag(
        inhalt, {pfad.string(), teileParameter(versuch.parameter), sprache, umgebung("PATH")});
    if (const auto* grund = std::get_if<std::string>(&gelesen)) {
        versuch.fehler = Startfehler::Eintrag;
        versuch.eintragsgrund = *grund;
        return;
    }
    const auto& start = std::get<Eintragsstart>(gelesen);
    if (!start.adresse.empty()) {
        versuch.programm = start.adresse;
        Startvorgabe vorgabe(versuch.verzeichnis, ende);
        oeffne(vorgabe, versuch, start.adresse);
        return;
    }
    // The entry's own Path, or else the home folder, replaces the folder handed in by the caller.
    versuch.verzeichnis = start.verzeichnis.empty() ? startordner() : start.verzeichnis;
    std::error_code ohne;
    // The form with an error code does not throw; a folder that cannot be examined counts as
    // missing.
    if (!std::filesystem::is_directory(versuch.verzeichnis, ohne)) {
        versuch.fehler = Startfehler::VerzeichnisFehlt;
        return;
    }
    if (!start.busname.empty()) {
        versuch.programm = start.busname;
        // If the activation fails, control falls through to Exec, provided the entry has one.
        if (base::aktiviere(start.busname, start.objektpfad)) {
            versuch.weg = Startweg::Bus;
            return;
        }
        if (start.argumente.empty()) {
            versuch.fehler = Startfehler::Eintrag;
            versuch.eintragsgrund = "Start über D-Bus gescheitert, und Exec fehlt";
            return;
        }
    }
    // A copy, because starte needs writable strings and the result of the entry is const.
    std::vector<std::string> argumente = start.argumente;
    versuch.programm = argumente.front();
    Startvorgabe vorgabe(versuch.verzeichnis, ende);
    // No search in PATH: leseDesktopeintrag has already resolved the first argument.
    if (const int fehler = vorgabe.starte(argumente.front(), argumente, false)) {
        versuch.fehler = Startfehler::System;
        versuch.fehlernummer = fehler;
    }
}

// Startet datei und sagt, wie es ausging; mit ende sichtbar (siehe Startvorgabe).
Startversuch versucheStart(const std::string& datei, const std::string& parameter,
                           const std::string& verzeichnis, bool parameterVerborgen,
                           base::Deskriptor* ende)
{
    const std::string ort = base::utf8AusCp1252(verzeichnis);
    const std::string ziel = base::utf8AusCp1252(datei);
    std::error_code ohne;
    // With no folder given, the attempt records the current directory, where the child would then
    // run.
    Startversuch versuch{ziel, base::utf8AusCp1252(parameter),
                         ort.empty() ? std::filesystem::current_path(ohne).string() : ort};
    versuch.parameterVerborgen = parameterVerborgen;
    if (ziel.empty()) {
        versuch.fehler = Startfehler::KeinPfad;
        return versuch;
    }
    // Checked before the spawn, because a failed change of folder in the child would come back as
    // the same ENOENT as a missing program.
    if (!ort.empty() && !std::filesystem::is_directory(ort, ohne)) {
        versuch.fehler = Startfehler::VerzeichnisFehlt;
        return versuch;
    }
    // Has to come before the path handling, which would take an address for a relative file name
    // and append it to the folder.
    if (istAdresse(ziel)) {
        versuch.datei = kodiereAdresse(ziel);
        Startvorgabe vorgabe(ort, ende);
        oeffne(vorgabe, versuch, versuch.datei);
        return versuch;
    }
    // Ein relativer Name gilt wie beim Windows-Vorbild im Arbeitsverzeichnis.
    std::filesystem::path pfad(ziel);
    if (pfad.is_relative() && !ort.empty())
        pfad = std::filesystem::path(ort) / pfad;
    versuch.datei = pfad.string();
    struct stat info {};
    if (::stat(pfad.c_str(), &info) != 0) {
        // Saved at once, since later calls may overwrite errno.
        const int fehler = errno;
        // ENOTDIR means that a part in the middle of the path is a file, so the target does not
        // exist either.
        versuch.fehler =
            fehler == ENOENT || fehler == ENOTDIR ? Startfehler::DateiFehlt : Startfehler::System;
        versuch.fehlernummer = fehler;
        return versuch;
    }
    // Tested before the execute bits: an entry marked as executable would otherwise be started as
    // a program itself.
    if (S_ISREG(info.st_mode) && pfad.extension() == ".desktop") {
        starteEintrag(pfad, versuch, ende);
        return versuch;
    }
    // Folders usually carry execute bits too; the test for a regular file sends them on to the
    // opener.
    if (S_ISREG(info.st_mode) && (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0) {
        // Ein Programm aus einem Ordner des Suchpfads (/usr/bin, /usr/games, ...) startet wie im
        // Desktop im Heimatordner, nicht in seinem Programmordner.
        if (liegtImSuchpfad(pfad.string(), umgebung("PATH")))
            versuch.verzeichnis = startordner();
        Startvorgabe vorgabe(versuch.verzeichnis, ende);
        std::vector<std::string> argumente = teileParameter(versuch.parameter);
        // By convention the first argument is the program itself; the split parameters follow it.
        argumente.insert(argumente.begin(), pfad.string());
        if (const int fehler = vorgabe.starte(pfad.string(), argumente, false)) {
            versuch.fehler = Startfehler::System;
            versuch.fehlernummer = fehler;
        }
        return versuch;
    }
    // Dokument (oder Ordner): der Oeffner des Desktops entscheidet.
    Startvorgabe vorgabe(ort, ende);
    // Uses the given folder unchanged; if it is empty, the opener inherits the current directory.
    oeffne(vorgabe, versuch, versuch.datei);
    return versuch;
}

// Der Versuch mit seiner Zeile im Startprotokoll; ein Fehlstart nennt Datei und Grund, nie die
// Parameter.
std::optional<base::Fehlstart> starteUndProtokolliere(const std::string& datei,
                                                      const std::string& parameter,
                                                      const std::string& verzeichnis,
                                                      bool parameterVerborgen,
                                                      base::Deskriptor* ende = nullptr)
{
    const Startversuch versuch =
        versucheStart(datei, parameter, verzeichnis, parameterVerborgen, ende);
    // Written for successes as well, so it has to stand before the early return.
    base::protokolliere(protokollzeile(versuch));
    if (!versuch.fehler)
        return std::nullopt;
    return base::Fehlstart{versuch.datei, fehlergrund(versuch)};
}

} // namespace

LinuxShell::LinuxShell()
{
    struct sigaction abraeumen {};
    abraeumen.sa_handler = SIG_DFL;
    // With this flag the system clears away ended children itself, and no zombies remain though
    // nobody waits for them. A wait call can then no longer fetch an exit status, so the
    // connection step reports its end through a descriptor.
    abraeumen.sa_flags = SA_NOCLDWAIT;
    sigemptyset(&abraeumen.sa_mask);
    sigaction(SIGCHLD, &abraeumen, &vorher_);
}

LinuxShell::~LinuxShell()
{
    // Puts back the handling saved by the constructor. As it applies to the whole process,
    // overlapping objects would have to go in reverse order.
    sigaction(SIGCHLD, &vorher_, nullptr);
}

std::optional<base::Fehlstart> LinuxShell::fuehreAus(const std::string& datei,
                                                     const std::string& parameter,
                                                     const std::string& verzeichnis)
{
    return starteUndProtokolliere(datei, parameter, verzeichnis, false);
}

base::Verbindungsstart LinuxShell::fuehreVerbindungAus(const std::string& datei,
                                                       const std::string& parameter,
                                                       const std::string& verzeichnis)
{
    base::Verbindungsstart start;
    // true marks the parameters as hidden for the log, unlike in fuehreAus. The descriptor goes
    // straight into the returned start and is what verbindungsstatus is later asked about.
    start.fehlstart = starteUndProtokolliere(datei, parameter, verzeichnis, true, &start.ende);
    return start;
}

std::optional<int> LinuxShell::verbindungsstatus(int ende)
{
    return endstatus(ende);
}

} // namespace launch
