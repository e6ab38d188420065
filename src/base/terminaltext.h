#pragma once
// Texte fuers Terminal: ein Pfad oder Parameter darf das Terminal nicht steuern.
#include <string>

namespace base {

// Steuerzeichen (auch die C1-Zeichen U+0080..U+009F) und Bytes, die kein gueltiges UTF-8 sind,
// werden als \xHH geschrieben; alles andere bleibt, wie es ist.
std::string terminaltext(const std::string& text);
// Derselbe Text in deutschen Anfuehrungszeichen: „...“.
std::string zitiert(const std::string& text);

} // namespace base
