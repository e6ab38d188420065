#pragma once
// Ganze Dateien lesen und absturzsicher ersetzen; Fehler kommen als Plattformfehler (aus errno).
// Nur gewoehnliche Dateien: ein Verzeichnis, FIFO, Socket oder Geraet unter dem Namen (auch
// hinter einem Verweis) gibt sofort "Dateizugriff verweigert", ohne zu blockieren.
// Einem Verweis unter dem Namen wird nur gefolgt, wenn er dem Benutzer oder root gehoert (wie
// der Schutz des Kerns fuer Verweise in fremden Ordnern); sonst "Dateizugriff verweigert".
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "base/fehler.h"

namespace base {

// Alle Bytes der Datei.
std::string leseDatei(const std::filesystem::path& datei);

// Oeffnet die vorhandene Datei zum Anhaengen und schliesst sie wieder: fehlt sie,
// "Datei nicht gefunden"; darf sie nicht geschrieben werden, "Dateizugriff verweigert".
void pruefeAnhaengbar(const std::filesystem::path& datei);

// Schreibt inhalt in eine Zwischendatei im selben Verzeichnis, bringt sie auf die Platte und
// benennt sie ueber datei um. Schlaegt etwas fehl, bleibt die alte Datei ganz.
// Darf im Verzeichnis keine Datei angelegt werden, wird die vorhandene Datei an Ort und Stelle
// ueberschrieben und auf die Platte gebracht.
// Eine neue Datei bekommt Modus 0600; eine vorhandene behaelt ihre Rechte und, soweit erlaubt,
// ihren Besitzer; steht unter dem Namen ein erlaubter Verweis, wird die Datei ersetzt, auf die er
// zeigt. Zwischendateien, die ein getoeteter Schreiber liegen liess, raeumt das naechste
// Speichern weg.
// Die Datei ist geschrieben, sobald die Umbenennung gelang: scheitert danach nur das Sichern des
// Verzeichniseintrags, kommt dessen Fehler zurueck statt als Ausnahme.
[[nodiscard]] std::optional<Plattformfehler> speichereSicher(const std::filesystem::path& datei,
                                                             std::string_view inhalt);

// Sperrt die vorhandene Datei (flock) fuer die Lebensdauer des Objekts und liest sie unter der
// Sperre. Wird sie ersetzt, waehrend man wartet, gilt danach die Sperre der neuen Datei.
class GesperrteDatei {
public:
    explicit GesperrteDatei(const std::filesystem::path& datei);
    ~GesperrteDatei();
    GesperrteDatei(const GesperrteDatei&) = delete;
    GesperrteDatei& operator=(const GesperrteDatei&) = delete;

    const std::string& inhalt() const { return inhalt_; }

private:
    int fd_ = -1;
    std::string inhalt_;
};

} // namespace base
