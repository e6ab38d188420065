#pragma once
// Zeilen auf stderr, die nie warten und nie beenden: ein stderr, das niemand liest, ein
// verschwundener Leser oder ein geschlossener Kanal haelt Kettenruf nicht auf.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace base {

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

} // namespace base
