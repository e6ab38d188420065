#pragma once
// Die echte Shell unter Linux: Programme direkt per posix_spawn, Dokumente und Adressen an
// xdg-open.
#include <signal.h>

#include "base/shell.h"

namespace launch {

// Jeder Start laeuft in eigener Sitzung, im angegebenen Verzeichnis, ohne Deskriptoren ausser 0-2
// (alle drei auf /dev/null), und ueberlebt Kettenruf. Jeder Versuch schreibt eine Zeile ins
// Startprotokoll auf stderr; ein Fehlstart geht mit demselben Grund an den Aufrufer zurueck.
// Solange ein Objekt lebt, raeumt der Kern beendete Kinder selbst ab (SA_NOCLDWAIT): waitpid auf
// eigene Kinder geht dann nicht (den Status des Verbindungsschritts meldet ein Zeuge); der
// Destruktor stellt den alten Zustand wieder her.
class LinuxShell : public base::Shell {
public:
    LinuxShell();
    ~LinuxShell() override;
    LinuxShell(const LinuxShell&) = delete;
    LinuxShell& operator=(const LinuxShell&) = delete;

    // Alle Texte in Windows-1252.
    std::optional<base::Fehlstart> fuehreAus(const std::string& datei, const std::string& parameter,
                                             const std::string& verzeichnis) override;
    // Sein Ende sieht der Aufrufer ueber den Deskriptor (verbindungskind.h).
    base::Verbindungsstart fuehreVerbindungAus(const std::string& datei,
                                               const std::string& parameter,
                                               const std::string& verzeichnis) override;
    std::optional<int> verbindungsstatus(int ende) override;

private:
    struct sigaction vorher_ {};
};

} // namespace launch
