/*
 * Turns the record of one start attempt into German text: the full log line, or just the reason
 * for a failure. The log line takes its ending from the reason function, so log and caller can
 * give the same wording. Both only build strings; writing them out is left to the caller.
 */
#include "launch/startprotokoll.h"

#include <cerrno>

#include "base/terminaltext.h"

namespace launch {

namespace {

std::string systemgrund(int fehlernummer)
{
    // Errors without their own wording keep their number in the text, so they can still be looked
    // up.
    switch (fehlernummer) {
    case ENOENT:
        // Die Datei gab es beim Pruefen noch: meist fehlt ihr Interpreter (#!-Zeile).
        return "Datei oder ihr Interpreter nicht gefunden";
    case EACCES:
    case EPERM:
        return "nicht ausführbar (keine Berechtigung)";
    case ENOEXEC:
        return "nicht ausführbar (unbekanntes Format)";
    case ENOTDIR:
        return "ein Teil des Pfades ist kein Verzeichnis";
    case ETXTBSY:
        return "Datei wird gerade geschrieben";
    case E2BIG:
        return "Parameter zu lang";
    case ENOMEM:
    case EAGAIN:
        return "zu wenig Speicher oder zu viele Prozesse";
    default:
        return "Systemfehler " + std::to_string(fehlernummer);
    }
}

} // namespace

std::string fehlergrund(const Startversuch& versuch)
{
    // Requires versuch.fehler to be set, since the optional is dereferenced unchecked;
    // protokollzeile calls this only after testing it.
    switch (*versuch.fehler) {
    case Startfehler::KeinPfad:
        return "kein Pfad angegeben";
    case Startfehler::DateiFehlt:
        return "Datei nicht gefunden";
    case Startfehler::VerzeichnisFehlt:
        return "Arbeitsverzeichnis nicht gefunden";
    case Startfehler::OeffnerFehlt:
        return "xdg-open nicht gefunden (Paket xdg-utils)";
    case Startfehler::Eintrag:
        return versuch.eintragsgrund;
    case Startfehler::System:
        // Only System leaves the switch, because only there does fehlernummer hold the errno that
        // explains the failure.
        break;
    }
    return systemgrund(versuch.fehlernummer);
}

std::string protokollzeile(const Startversuch& versuch)
{
    std::string zeile = "kettenruf: ";
    // A failure outranks the way chosen: a failed hand-over to xdg-open reads "nicht gestartet",
    // not "übergeben".
    if (versuch.fehler)
        zeile += "nicht gestartet: ";
    else if (versuch.weg == Startweg::Oeffner)
        zeile += "an xdg-open übergeben: ";
    else if (versuch.weg == Startweg::Bus)
        zeile += "über D-Bus gestartet: ";
    else
        zeile += "gestartet: ";
    zeile += base::zitiert(versuch.datei);
    if (!versuch.programm.empty())
        zeile += " als " + base::zitiert(versuch.programm);
    // Hidden parameters are replaced by a fixed note, so their text does not reach the log; with
    // empty parameters the part is dropped altogether.
    if (!versuch.parameter.empty())
        zeile += versuch.parameterVerborgen ? " (Parameter nicht protokolliert)"
                                            : " mit " + base::zitiert(versuch.parameter);
    zeile += " in " + base::zitiert(versuch.verzeichnis);
    if (versuch.fehler)
        zeile += ": " + fehlergrund(versuch);
    return zeile;
}

} // namespace launch
