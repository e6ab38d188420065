#pragma once
// Naht zur Shell: startet eine Datei, ein Dokument oder eine Adresse, wartet nicht.
#include <optional>
#include <string>

#include "base/deskriptor.h"

namespace base {

// Ein Start, der nicht gelang: was gestartet werden sollte und warum es nicht ging, beides so,
// wie das System es sieht (UTF-8).
struct Fehlstart {
    std::string datei;
    std::string grund;
    bool operator==(const Fehlstart&) const = default;
};

// Der angestossene Verbindungsschritt. Ohne Fehlstart wird ende lesbar, sobald das Programm endet;
// ohne Deskriptor gilt es als schon mit Status 0 beendet.
struct Verbindungsstart {
    std::optional<Fehlstart> fehlstart;
    Deskriptor ende;
};

class Shell {
public:
    virtual ~Shell() = default;
    // Nichts, wenn der Start angestossen ist; was das Gestartete danach tut, sieht niemand.
    virtual std::optional<Fehlstart> fuehreAus(const std::string& datei,
                                               const std::string& parameter,
                                               const std::string& verzeichnis) = 0;
    // Der Verbindungsschritt: seine Parameter koennen Benutzername oder Passwort tragen und
    // erscheinen in keinem Protokoll; sein Ende zaehlt. Wer nichts protokolliert und kein Ende
    // sieht, startet ihn wie jedes Programm.
    virtual Verbindungsstart fuehreVerbindungAus(const std::string& datei,
                                                 const std::string& parameter,
                                                 const std::string& verzeichnis)
    {
        return {fuehreAus(datei, parameter, verzeichnis), Deskriptor()};
    }
    // Der Status des Verbindungsschritts hinter ende (Exit-Code, 128 + Signal), sobald ende
    // lesbar ist; raeumt das Programm ab. Nichts, solange es laeuft.
    virtual std::optional<int> verbindungsstatus(int /*ende*/) { return 0; }
};

void setzeShell(Shell* shell);
Shell& shell();

} // namespace base
