#pragma once
// Programme im Suchpfad (PATH): finden und erkennen. Alle Pfade in Host-Kodierung.
#include <optional>
#include <string>

namespace launch {

// Eine regulaere Datei, die der Benutzer ausfuehren darf.
bool istAusfuehrbar(const std::string& datei);

// Eine ausfuehrbare Datei dieses Namens im ersten passenden Ordner des Suchpfads.
std::optional<std::string> sucheImSuchpfad(const std::string& name, const std::string& suchpfad);

// Liegt die Datei in einem Ordner des Suchpfads (etwa /usr/bin)?
bool liegtImSuchpfad(const std::string& datei, const std::string& suchpfad);

} // namespace launch
