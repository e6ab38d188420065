#pragma once
// Gespeicherte Form des Startpassworts: PBKDF2-HMAC-SHA256 mit Salz.
#include <string>

namespace settings {

// passwort (Windows-1252, nicht leer) -> "$pbkdf2-sha256$<runden>$<salz>$<schluessel>".
std::string bildePasswortHash(const std::string& passwort);
bool istPasswortHash(const std::string& gespeichert);
bool pruefePasswort(const std::string& eingabe, const std::string& gespeichert);

} // namespace settings
