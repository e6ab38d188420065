#pragma once
// Das Startprotokoll: eine deutsche Zeile je Startversuch auf stderr, damit ein Programm, das
// nie erschien, eine Spur hinterlaesst. Die Fenster bleiben still.
// Die Texte sind Pfade des Systems und gehen ans Terminal: UTF-8.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace launch {

// Die Datei selbst ausfuehren, oder sie dem Oeffner des Desktops (xdg-open) geben.
enum class Startweg { Direkt, Oeffner };

enum class Startfehler { KeinPfad, DateiFehlt, VerzeichnisFehlt, OeffnerFehlt, System };

struct Startversuch {
    std::string datei; // wie gestartet: aufgeloester Pfad oder Adresse
    std::string parameter;
    std::string verzeichnis; // das tatsaechliche Arbeitsverzeichnis
    Startweg weg = Startweg::Direkt;
    std::optional<Startfehler> fehler{};
    int fehlernummer = 0; // errno bei Startfehler::System
};

// Ohne Zeilenende.
std::string protokollzeile(const Startversuch& versuch);

// Schreibt Zeilen, ohne auf den Leser zu warten: was nicht sofort durchgeht, ist verloren und
// wird gezaehlt; die naechste Zeile, die durchgeht, nennt den Verlust einmal vor sich.
class Protokollschreiber {
public:
    // schreibe gibt zurueck, wie viele Bytes sofort durchgingen (0 bis alle).
    explicit Protokollschreiber(std::function<std::size_t(std::string_view)> schreibe)
        : schreibe_(std::move(schreibe))
    {
    }

    // zeile ohne Zeilenende.
    void schreibe(const std::string& zeile);
    std::size_t verloren() const { return verloren_; }

private:
    std::function<std::size_t(std::string_view)> schreibe_;
    std::size_t verloren_ = 0;
    bool angebrochen_ = false; // eine Zeile ging nur zum Teil hinaus
};

// Ein Schreibversuch auf fd, der nie wartet und nie SIGPIPE ausloest; gibt die geschriebenen
// Bytes zurueck.
std::size_t schreibeOhneWarten(int fd, std::string_view text);

// Die eine Stelle, die ins Protokoll schreibt: die Zeile mit Zeilenende in einem Stueck auf
// stderr, damit sich Zeilen nebenlaeufiger Schreiber nicht mischen.
void protokolliere(const std::string& zeile);

// Oeffnet geschlossene Standardkanaele 0 bis 2 auf /dev/null: sonst bekaeme die erste Datei
// oder Verbindung (etwa die zum X-Server) die Nummer 2, und das Protokoll schriebe hinein.
void belegeStandardkanaele();

} // namespace launch
