#pragma once
// Gespeicherte Form des Startpassworts: PBKDF2-HMAC-SHA256 mit Salz.
#include <string>
#include <string_view>

namespace settings {

inline constexpr std::string_view HashKennung = "$pbkdf2-sha256$";
inline constexpr int HashRunden = 600000;

// Abfrage beim Start und Pruefung des alten Passworts in den Optionen melden gleich.
inline constexpr std::string_view MeldungPasswortFalsch = "Das Passwort ist falsch!";
inline constexpr std::string_view MeldungDreimalFalsch =
    "Das Passwort wurde dreimal falsch eingegeben. Das Programm wird beendet.";

// passwort (Windows-1252, nicht leer) -> "$pbkdf2-sha256$600000$<Salz>$<Schluessel>",
// Salz (16 Bytes, neu gezogen) und Schluessel (32 Bytes) in Base64; hoechstens 100 Zeichen.
std::string bildePasswortHash(const std::string& passwort);
// Nur ein Wert, der sich ganz als Hash lesen laesst, ist einer.
bool istPasswortHash(const std::string& gespeichert);
// Hash: Schluessel neu ableiten und in konstanter Zeit vergleichen; sonst Klartextvergleich.
bool pruefePasswort(const std::string& eingabe, const std::string& gespeichert);

} // namespace settings
