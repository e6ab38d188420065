/*
 * Builds the platform exception in two encodings: what() carries UTF-8, text() the Windows-1252
 * original. Two factories word an errno value or an unparsable number.
 */
#include "base/fehler.h"

#include <cerrno>

#include "base/texte.h"

namespace base {

// The base class is initialised before the member, so text is still intact for the conversion when
// text_ moves it away.
Plattformfehler::Plattformfehler(std::string text)
    : std::runtime_error(utf8AusCp1252(text)), text_(std::move(text))
{
}

Plattformfehler Plattformfehler::ausErrno(int fehlernummer)
{
    switch (fehlernummer) {
    case ENOENT:
    case ENOTDIR:
        return Plattformfehler("Datei nicht gefunden");
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return Plattformfehler("Dateizugriff verweigert");
    case ENOSPC:
    case EDQUOT:
        return Plattformfehler(std::string("Kein Platz auf dem Datenträger"_cp));
    default:
        return Plattformfehler("E/A-Fehler " + std::to_string(fehlernummer));
    }
}

Plattformfehler Plattformfehler::keineZahl(std::string_view text)
{
    return Plattformfehler(
        std::string("'").append(text).append("' ist kein gültiger Integerwert"_cp));
}

} // namespace base
