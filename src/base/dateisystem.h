#pragma once
// Dateizugriffe der Logik; Pfade kommen als Windows-1252-Texte und werden erst hier gewandelt.
#include <filesystem>
#include <string>
#include <string_view>

namespace base {

std::filesystem::path hostPfad(std::string_view pfadCp1252);

// Nur Dateien zaehlen, Verzeichnisse nicht.
bool dateiExistiert(std::string_view pfadCp1252);

// Verzeichnis der ausfuehrbaren Datei; Tests lenken es um.
const std::filesystem::path& programmVerzeichnis();
void setzeProgrammVerzeichnis(std::filesystem::path verzeichnis);

} // namespace base
