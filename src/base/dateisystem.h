#pragma once
// Dateizugriffe der Logik; Pfade kommen als Windows-1252-Texte und werden erst hier gewandelt.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace base {

std::filesystem::path hostPfad(std::string_view pfadCp1252);

// Nur Dateien zaehlen, Verzeichnisse nicht.
bool dateiExistiert(std::string_view pfadCp1252);

// Die absoluten Ordner einer Liste wie PATH oder XDG_DATA_DIRS ("/a:/b"), in Host-Kodierung;
// leere und relative Eintraege fallen weg, sie hingen vom Arbeitsordner ab.
std::vector<std::filesystem::path> ordnerliste(std::string_view liste);

// HOME, sonst das Heim des Benutzers aus passwd; leer, wenn es keins gibt.
std::filesystem::path heimatordner();

// Verzeichnis der ausfuehrbaren Datei; Tests lenken es um.
const std::filesystem::path& programmVerzeichnis();
void setzeProgrammVerzeichnis(std::filesystem::path verzeichnis);

} // namespace base
