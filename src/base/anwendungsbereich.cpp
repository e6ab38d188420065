#include "base/anwendungsbereich.h"

#include <cstdio>
#include <random>

namespace base {

namespace {
// Werkzeuge und Logiktests haben keine Dienstverwaltung: dort bleibt jedes Programm, wo es ist.
Bereichsverwalter* aktueller = nullptr;

constexpr std::size_t Hoechstlaenge = 255;
} // namespace

void setzeBereichsverwalter(Bereichsverwalter* verwalter)
{
    aktueller = verwalter;
}

void gibEigenenBereich(const std::string& programm, pid_t pid)
{
    if (!aktueller)
        return;
    static std::mt19937 zufall{std::random_device{}()};
    aktueller->verlege(bereichsname(programm, zufall()), programm, pid);
}

std::string bereichsname(const std::string& programm, std::uint32_t zufall)
{
    char ende[16];
    std::snprintf(ende, sizeof ende, "-%08x.scope", zufall);
    std::string name = "app-kettenruf-";
    const std::size_t platz = Hoechstlaenge - name.size() - std::string(ende).size();
    const std::string datei = programm.substr(programm.find_last_of('/') + 1);
    std::string maskiert;
    for (std::size_t i = 0; i < datei.size(); ++i) {
        const auto zeichen = static_cast<unsigned char>(datei[i]);
        std::string stueck(1, static_cast<char>(zeichen));
        // Die Liste von systemd, ohne Gebietsschema; ein Punkt vorn wird maskiert wie dort.
        const bool frei = (zeichen >= 'a' && zeichen <= 'z') ||
                          (zeichen >= 'A' && zeichen <= 'Z') ||
                          (zeichen >= '0' && zeichen <= '9') || zeichen == ':' || zeichen == '_' ||
                          (zeichen == '.' && i > 0);
        if (!frei) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", zeichen);
            stueck = hex;
        }
        // Nur ganze Maskierungen: ein halbes "\x2d" waere kein gueltiger Name.
        if (maskiert.size() + stueck.size() > platz)
            break;
        maskiert += stueck;
    }
    return name + maskiert + ende;
}

} // namespace base
