#pragma once
// Ganze Dateien lesen und absturzsicher ersetzen; Fehler kommen als Plattformfehler (aus errno).
// Nur gewoehnliche Dateien: ein Verzeichnis, FIFO, Socket oder Geraet unter dem Namen (auch
// hinter einem Verweis) gibt sofort "Dateizugriff verweigert", ohne zu blockieren.
// Einem Verweis unter dem Namen wird nur gefolgt, wenn er dem Benutzer oder root gehoert (wie
// der Schutz des Kerns fuer Verweise in fremden Ordnern); sonst "Dateizugriff verweigert".
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/deskriptor.h"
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
// ueberschrieben und auf die Platte gebracht; der Platz dafuer wird vorher belegt, so dass eine
// volle Platte die alte Datei ganz laesst.
// Eine neue Datei bekommt Modus 0600; eine vorhandene behaelt ihre Rechte und, soweit erlaubt,
// ihren Besitzer; steht unter dem Namen ein erlaubter Verweis, wird die Datei ersetzt, auf die er
// zeigt. Zwischendateien, die ein getoeteter Schreiber liegen liess, raeumt das naechste
// Speichern weg.
// Die Datei ist geschrieben, sobald die Umbenennung gelang: scheitert danach nur das Sichern des
// Verzeichniseintrags, kommt dessen Fehler zurueck statt als Ausnahme.
[[nodiscard]] std::optional<Plattformfehler> speichereSicher(const std::filesystem::path& datei,
                                                             std::string_view inhalt);

// Eine Sperre, die nur der Benutzer halten kann: flock auf eine eigene Sperrdatei (Modus 0600,
// nie hinter einem Verweis, ueber einen Deskriptor zum Lesen und Schreiben, wie NFS ihn fuer
// flock braucht), fuer die Lebensdauer des Objekts. Beim Freigeben verschwindet die Datei.
class Sperre {
public:
    // Wartet hoechstens frist; nullopt, wenn ein anderer die Sperre so lange hielt. Eine fremde
    // Datei oder ein Verweis unter dem Namen gibt "Dateizugriff verweigert".
    static std::optional<Sperre> nimm(const std::filesystem::path& datei,
                                      std::chrono::milliseconds frist);
    Sperre(Sperre&&) noexcept = default;
    Sperre& operator=(Sperre&&) = delete;
    ~Sperre();

private:
    Sperre(Deskriptor offen, std::filesystem::path datei)
        : offen_(std::move(offen)), datei_(std::move(datei))
    {
    }

    Deskriptor offen_;
    std::filesystem::path datei_;
};

} // namespace base
