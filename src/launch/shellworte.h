#pragma once
// Texte fuer den Start unter Linux: Parametertext in Argumente zerlegen, Adressen erkennen und
// kodieren.
#include <string>
#include <string_view>
#include <vector>

namespace launch {

// Zerlegt wie eine POSIX-Shell in Woerter (Blanks trennen, ' und " gruppieren, \ schuetzt das
// naechste Zeichen, "" ergibt ein leeres Argument), erweitert aber nichts: $, ~, *, ` bleiben
// woertlich. Ein offenes Anfuehrungszeichen reicht bis zum Ende des Textes.
std::vector<std::string> teileParameter(std::string_view parameter);

// "http:", "mailto:", ...: Schema aus mindestens zwei Zeichen, damit "C:" ein Laufwerk bleibt.
bool istAdresse(std::string_view text);

// Prozentkodiert alles, was in einer Adresse nicht stehen darf (Blanks, Steuerzeichen,
// Bytes ab 0x80 der UTF-8-Form, "<>\^`{|}, ein % ohne zwei Hexziffern); der Rest bleibt.
std::string kodiereAdresse(std::string_view utf8);

} // namespace launch
