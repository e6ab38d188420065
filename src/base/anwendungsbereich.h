#pragma once
// Naht zur Dienstverwaltung des Benutzers: jedes gestartete Programm kommt in einen eigenen
// Bereich (systemd-Scope), wie Desktops es fuer ihre Starts tun; so reisst ein Absturz oder ein
// OOM-Kill seine Geschwister nicht mit. Ohne Dienstverwaltung bleibt das Programm, wo es ist.
#include <sys/types.h>

#include <cstdint>
#include <string>

namespace base {

class Bereichsverwalter {
public:
    virtual ~Bereichsverwalter() = default;
    // Wartet nicht und meldet nichts; einheit ist ein gueltiger Unit-Name, beschreibung UTF-8.
    virtual void verlege(const std::string& einheit, const std::string& beschreibung,
                         pid_t pid) = 0;
};

void setzeBereichsverwalter(Bereichsverwalter* verwalter);
// Verlegt das eben gestartete programm (Pfad oder Name, UTF-8) in einen eigenen Bereich.
void gibEigenenBereich(const std::string& programm, pid_t pid);

// "app-kettenruf-<Dateiname>-<zufall hex>.scope"; der Dateiname maskiert wie systemd-escape
// ("-" wird "\x2d") und so gekuerzt, dass der Name die 255 Zeichen einer Unit nicht uebersteigt.
std::string bereichsname(const std::string& programm, std::uint32_t zufall);

} // namespace base
