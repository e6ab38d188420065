#pragma once
// Ganze Dateien lesen und absturzsicher ersetzen; Fehler kommen als Plattformfehler (aus errno).
// Nur gewoehnliche Dateien: ein Verzeichnis, FIFO, Socket oder Geraet unter dem Namen (auch
// hinter einem Verweis) gibt sofort "Dateizugriff verweigert", ohne zu blockieren.
#include <filesystem>
#include <string>
#include <string_view>

namespace base {

// Alle Bytes der Datei.
std::string leseDatei(const std::filesystem::path& datei);

// Oeffnet die vorhandene Datei zum Anhaengen und schliesst sie wieder: fehlt sie,
// "Datei nicht gefunden"; darf sie nicht geschrieben werden, "Dateizugriff verweigert".
void pruefeAnhaengbar(const std::filesystem::path& datei);

// Schreibt inhalt in eine Zwischendatei im selben Verzeichnis, bringt sie auf die Platte und
// benennt sie ueber datei um. Schlaegt etwas fehl, bleibt die alte Datei ganz.
// Eine vorhandene Datei behaelt ihre Rechte und, soweit erlaubt, ihren Besitzer; steht unter
// dem Namen ein Verweis, wird die Datei ersetzt, auf die er zeigt. Zwischendateien, die ein
// getoeteter Schreiber liegen liess, raeumt das naechste Speichern weg.
void speichereSicher(const std::filesystem::path& datei, std::string_view inhalt);

} // namespace base
