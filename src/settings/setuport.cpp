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

std::filesystem::path heimatordner()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    if (const passwd* eintrag = ::getpwuid(::geteuid()); eintrag && eintrag->pw_dir)
        return eintrag->pw_dir;
    return {};
}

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
    const int art = eintrag.ordner ? W_OK | X_OK : W_OK;
    eintrag.schreibbar = ::faccessat(AT_FDCWD, pfad.c_str(), art, AT_EACCESS) == 0;
    return eintrag;
}

bool istBenutzerOderRoot(uid_t besitzer, uid_t benutzer)
{
    return besitzer == benutzer || besitzer == 0;
}

std::string abgelehnt(const std::filesystem::path& ordner)
{
    return std::string("Der Ordner für die Einstellungen ist nicht sicher (er gehört nicht Ihnen, "
                       "andere Benutzer dürfen darin schreiben, oder er ist kein Ordner): "_cp) +
           base::cp1252AusUtf8(ordner.string()) +
           std::string("\nKettenruf arbeitet mit den Standardwerten und speichert nichts."_cp);
}

SetupOrt imKonfigurationsordner(const Ortsfakten& fakten, std::filesystem::path vorlage)
{
    SetupOrt ort{.datei = fakten.konfigurationsordner / Dateiname, .vorlage = std::move(vorlage)};
    const Eintrag& ordner = fakten.konfiguration;
    if (!fakten.konfigurationsordner.is_absolute())
        ort.verweigert = abgelehnt(fakten.konfigurationsordner);
    else if (ordner.vorhanden && !(ordner.ordner && vertrauenswuerdig(ordner, fakten.benutzer)))
        ort.verweigert = abgelehnt(fakten.konfigurationsordner);
    return ort;
}

} // namespace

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
    const auto nebenDemProgramm = fakten.programmordner / Dateiname;
    const Eintrag& datei = fakten.nebenDemProgramm;
    if (fakten.installiert || !vertrauenswuerdig(fakten.programm, fakten.benutzer))
        return imKonfigurationsordner(fakten, {});
    if (!datei.vorhanden)
        return fakten.programm.schreibbar ? SetupOrt{.datei = nebenDemProgramm}
                                          : imKonfigurationsordner(fakten, {});
    if (!vertrauenswuerdig(datei, fakten.benutzer))
        return imKonfigurationsordner(fakten, {});
    if (datei.schreibbar)
        return {.datei = nebenDemProgramm};
    return imKonfigurationsordner(fakten, nebenDemProgramm);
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
    fakten.konfigurationsordner = konfigurationsordner();
    fakten.konfiguration = erfasse(fakten.konfigurationsordner);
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
                                            : heimatordner() / ".config";
    return basis / "kettenruf";
}

void legeOrdnerAn(const std::filesystem::path& datei)
{
    std::filesystem::path teil;
    for (const auto& stueck : datei.parent_path()) {
        teil /= stueck;
        if (::mkdir(teil.c_str(), 0700) != 0 && errno != EEXIST)
            throw base::Plattformfehler::ausErrno(errno);
    }
}

} // namespace settings
