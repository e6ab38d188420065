#pragma once
// Das Startprotokoll: eine deutsche Zeile je Startversuch auf stderr, damit ein Programm, das
// nie erschien, eine Spur hinterlaesst. Die Fenster bleiben still.
// Die Texte sind Pfade des Systems und gehen ans Terminal: UTF-8.
#include <optional>
#include <string>

namespace launch {

// Die Datei selbst ausfuehren, sie dem Oeffner des Desktops (xdg-open) geben, oder die Anwendung
// eines Desktop-Eintrags ueber den Sitzungsbus starten.
enum class Startweg { Direkt, Oeffner, Bus };

enum class Startfehler { KeinPfad, DateiFehlt, VerzeichnisFehlt, OeffnerFehlt, Eintrag, System };

struct Startversuch {
    std::string datei; // wie gestartet: aufgeloester Pfad oder Adresse
    std::string parameter;
    std::string verzeichnis; // das tatsaechliche Arbeitsverzeichnis
    Startweg weg = Startweg::Direkt;
    std::optional<Startfehler> fehler{};
    int fehlernummer = 0; // errno bei Startfehler::System
    // Die Parameter koennen Zugangsdaten tragen (der Verbindungsschritt): die Zeile nennt nur,
    // dass es welche gab.
    bool parameterVerborgen = false;
    std::string eintragsgrund{}; // bei Startfehler::Eintrag
    // Bei einem Desktop-Eintrag, was er startet: Programm, Adresse oder Name auf dem Bus.
    std::string programm{};
};

// Ohne Zeilenende.
std::string protokollzeile(const Startversuch& versuch);
// Warum ein gescheiterter Versuch scheiterte, auf Deutsch; auch fuer die Benachrichtigung.
std::string fehlergrund(const Startversuch& versuch);

} // namespace launch
