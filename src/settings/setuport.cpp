/*
 * Decides which setup.cfg the program uses by first gathering facts from the file system and then
 * applying a rule to them. bestimmeSetupOrt hands the Ortsfakten from sammleOrtsfakten to
 * waehleSetupOrt, which looks only at that record and ends in nebenDemProgramm or
 * imKonfigurationsordner. The program folder, the file in it and the configuration folder all go
 * through the same ownership test, vertrauenswuerdig. A refused configuration folder is reported
 * through verweigert and an empty sperre, not by an exception.
 */
#include "settings/setuport.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/dateisystem.h"
#include "base/fehler.h"
#include "base/texte.h"

namespace settings {

namespace {

constexpr const char* Dateiname = "setup.cfg";
constexpr const char* Sperrname = "setup.cfg.sperre";

// Returns early at each failure, so whatever was not determined keeps its default. The second stat
// overwrites info, which is why the owner of a link is stored before it. A link to nowhere ends
// with vorhanden true and ordner false, so imKonfigurationsordner refuses it as a folder.
Eintrag erfasse(const std::filesystem::path& pfad)
{
    Eintrag eintrag;
    struct stat info {};
    if (::lstat(pfad.c_str(), &info) != 0)
        return eintrag;
    eintrag.vorhanden = true;
    if (S_ISLNK(info.st_mode)) {
        eintrag.verweis = true;
        eintrag.verweisBesitzer = info.st_uid;
        if (::stat(pfad.c_str(), &info) != 0) {
            // Ein Verweis ins Leere ist keine Datei, aber der Name ist belegt.
            eintrag.besitzer = eintrag.verweisBesitzer;
            return eintrag;
        }
    }
    eintrag.ordner = S_ISDIR(info.st_mode);
    eintrag.besitzer = info.st_uid;
    eintrag.modus = info.st_mode & 07777;
    eintrag.geraet = info.st_dev;
    eintrag.knoten = info.st_ino;
    // Creating a file in a folder takes search permission as well as write permission. AT_EACCESS
    // tests the effective user, matching the geteuid used for ownership.
    const int art = eintrag.ordner ? W_OK | X_OK : W_OK;
    eintrag.schreibbar = ::faccessat(AT_FDCWD, pfad.c_str(), art, AT_EACCESS) == 0;
    return eintrag;
}

bool istBenutzerOderRoot(uid_t besitzer, uid_t benutzer)
{
    return besitzer == benutzer || besitzer == 0;
}

// The path is converted before joining, so that the message does not mix UTF-8 with Windows-1252.
std::string abgelehnt(const std::filesystem::path& ordner)
{
    return std::string("Der Ordner für die Einstellungen ist nicht sicher (er gehört nicht Ihnen, "
                       "andere Benutzer dürfen darin schreiben, oder er ist kein Ordner): "_cp) +
           base::cp1252AusUtf8(ordner.string()) +
           std::string("\nKettenruf arbeitet mit den Standardwerten und speichert nichts."_cp);
}

std::string fremdesHeim(const std::filesystem::path& ordner)
{
    return std::string("Kettenruf läuft als root mit dem Heimordner eines anderen Benutzers und "
                       "legt darin nichts an: "_cp) +
           base::cp1252AusUtf8(ordner.string()) +
           std::string("\nKettenruf arbeitet mit den Standardwerten und speichert nichts."_cp);
}

SetupOrt imKonfigurationsordner(const Ortsfakten& fakten, std::filesystem::path vorlage)
{
    // Sonst gehoerten root danach Ordner im Heim des Benutzers, die er nicht mehr oeffnen darf.
    const bool meideHeim = fakten.benutzer == 0 && fakten.konfiguration.fremdesHeim;
    const Konfiguration& konfiguration = meideHeim ? fakten.vonRoot : fakten.konfiguration;
    SetupOrt ort{.datei = konfiguration.ordner / Dateiname,
                 .vorlage = std::move(vorlage),
                 .sperre = konfiguration.ordner / Sperrname};
    const Eintrag& ordner = konfiguration.eintrag;
    const std::string anlass = "kettenruf: als root mit dem Heimordner eines anderen Benutzers (" +
                               fakten.konfiguration.ordner.string() + "); ";
    // When getpwuid yields no home, vonRoot holds an empty path, which the is_absolute test
    // catches here.
    if (meideHeim && (konfiguration.fremdesHeim || !konfiguration.ordner.is_absolute())) {
        ort.verweigert = fremdesHeim(fakten.konfiguration.ordner);
        ort.hinweis = anlass + "ohne eigenen Konfigurationsordner gelten die Standardwerte, "
                               "gespeichert wird nichts";
    } else if (!konfiguration.ordner.is_absolute() ||
               (ordner.vorhanden &&
                !(ordner.ordner && vertrauenswuerdig(ordner, fakten.benutzer)))) {
        // A folder that does not exist yet is not refused, because legeOrdnerAn can still create
        // it.
        ort.verweigert = abgelehnt(konfiguration.ordner);
    } else if (meideHeim) {
        ort.hinweis = anlass + "die Einstellungen liegen in " + ort.datei.string();
    }
    // nebenDemProgramm takes only sperre from this result, so the empty path tells it that no lock
    // can be placed here.
    if (!ort.verweigert.empty())
        ort.sperre.clear();
    return ort;
}

// Neben dem Programm. Ist der Ordner nicht beschreibbar (dann wird an Ort und Stelle
// gespeichert), liegt die Sperre im Konfigurationsordner, benannt nach dem Programmordner.
SetupOrt nebenDemProgramm(const Ortsfakten& fakten)
{
    SetupOrt ort{.datei = fakten.programmordner / Dateiname};
    if (fakten.programm.schreibbar) {
        ort.sperre = fakten.programmordner / Sperrname;
    } else if (const SetupOrt konfiguration = imKonfigurationsordner(fakten, {});
               !konfiguration.sperre.empty()) {
        // Device and inode identify the program folder whatever path led to it, so two copies get
        // separate locks. Device 2049 and inode 131 give setup.cfg.sperre-2049-131.
        ort.sperre = konfiguration.sperre.string()
                         .append("-")
                         .append(std::to_string(fakten.programm.geraet))
                         .append("-")
                         .append(std::to_string(fakten.programm.knoten));
    }
    return ort;
}

// Besitzt ein anderer als root den Ordner oder einen vorhandenen Ordner darueber?
bool gehoertNichtRoot(const std::filesystem::path& ordner)
{
    // Climbs until a path is its own parent, which holds for / and for the empty path. Missing
    // levels fail stat and are skipped, so /home/x/.config/kettenruf gives true if /home/x belongs
    // to user 1000, even before .config exists.
    for (auto teil = ordner;; teil = teil.parent_path()) {
        struct stat info {};
        if (::stat(teil.c_str(), &info) == 0 && info.st_uid != 0)
            return true;
        if (teil == teil.parent_path())
            return false;
    }
}

Konfiguration erfasseKonfiguration(std::filesystem::path ordner, bool alsRoot)
{
    Konfiguration konfiguration{.ordner = std::move(ordner)};
    konfiguration.eintrag = erfasse(konfiguration.ordner);
    konfiguration.fremdesHeim = alsRoot && gehoertNichtRoot(konfiguration.ordner);
    return konfiguration;
}

} // namespace

// Mode 0755 masked with 0022 leaves 0 and passes; 0775 leaves 0020 and fails. A missing entry
// fails too, so a caller that accepts absence must test vorhanden first.
bool vertrauenswuerdig(const Eintrag& eintrag, uid_t benutzer)
{
    if (!eintrag.vorhanden)
        return false;
    if (eintrag.verweis && !istBenutzerOderRoot(eintrag.verweisBesitzer, benutzer))
        return false;
    return istBenutzerOderRoot(eintrag.besitzer, benutzer) &&
           (eintrag.modus & (S_IWGRP | S_IWOTH)) == 0;
}

SetupOrt waehleSetupOrt(const Ortsfakten& fakten)
{
    const Eintrag& datei = fakten.nebenDemProgramm;
    if (fakten.installiert || !vertrauenswuerdig(fakten.programm, fakten.benutzer))
        return imKonfigurationsordner(fakten, {});
    if (!datei.vorhanden)
        return fakten.programm.schreibbar ? nebenDemProgramm(fakten)
                                          : imKonfigurationsordner(fakten, {});
    if (!vertrauenswuerdig(datei, fakten.benutzer))
        return imKonfigurationsordner(fakten, {});
    if (datei.schreibbar)
        return nebenDemProgramm(fakten);
    // What remains is a trusted file that the user cannot write, so it is read as the template
    // while saving goes to the configuration folder.
    return imKonfigurationsordner(fakten, fakten.programmordner / Dateiname);
}

Ortsfakten sammleOrtsfakten()
{
    Ortsfakten fakten;
    fakten.benutzer = ::geteuid();
    fakten.programmordner = base::programmVerzeichnis();
    struct stat marke {};
    fakten.installiert = ::stat((fakten.programmordner / InstallationsMarke).c_str(), &marke) == 0;
    fakten.programm = erfasse(fakten.programmordner);
    fakten.nebenDemProgramm = erfasse(fakten.programmordner / Dateiname);
    const bool root = fakten.benutzer == 0;
    fakten.konfiguration = erfasseKonfiguration(konfigurationsordner(), root);
    if (root) {
        // The record belongs to the C library and a later call may overwrite it, so pw_dir is
        // copied into a path at once.
        const passwd* eintrag = ::getpwuid(0);
        fakten.vonRoot =
            erfasseKonfiguration(eintrag && eintrag->pw_dir
                                     ? std::filesystem::path(eintrag->pw_dir) / ".config/kettenruf"
                                     : std::filesystem::path(),
                                 root);
    }
    return fakten;
}

SetupOrt bestimmeSetupOrt()
{
    return waehleSetupOrt(sammleOrtsfakten());
}

std::filesystem::path konfigurationsordner()
{
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const std::filesystem::path basis = xdg && std::filesystem::path(xdg).is_absolute()
                                            ? std::filesystem::path(xdg)
                                            : base::heimatordner() / ".config";
    return basis / "kettenruf";
}

void legeOrdnerAn(const std::filesystem::path& datei)
{
    std::filesystem::path teil;
    // For /home/x/.config/kettenruf/setup.cfg this tries /, /home, /home/x and so on, without the
    // file name. EEXIST is the normal answer for the upper levels. Mode 0700 grants no group or
    // other write bits, so a new folder passes vertrauenswuerdig on the next call.
    for (const auto& stueck : datei.parent_path()) {
        teil /= stueck;
        if (::mkdir(teil.c_str(), 0700) != 0 && errno != EEXIST)
            throw base::Plattformfehler::ausErrno(errno);
    }
}

} // namespace settings
