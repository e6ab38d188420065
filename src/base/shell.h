#pragma once
// Naht zur Shell: startet eine Datei, ein Dokument oder eine Adresse, wartet nicht.
#include <optional>
#include <string>

namespace base {

// Ein Start, der nicht gelang: was gestartet werden sollte und warum es nicht ging, beides so,
// wie das System es sieht (UTF-8).
struct Fehlstart {
    std::string datei;
    std::string grund;
    bool operator==(const Fehlstart&) const = default;
};

class Shell {
public:
    virtual ~Shell() = default;
    // Nichts, wenn der Start angestossen ist; was das Gestartete danach tut, sieht niemand.
    virtual std::optional<Fehlstart> fuehreAus(const std::string& datei,
                                               const std::string& parameter,
                                               const std::string& verzeichnis) = 0;
    // Der Verbindungsschritt: seine Parameter koennen Benutzername oder Passwort tragen und
    // erscheinen in keinem Protokoll. Wer nichts protokolliert, startet ihn wie jedes Programm.
    virtual std::optional<Fehlstart> fuehreVerbindungAus(const std::string& datei,
                                                         const std::string& parameter,
                                                         const std::string& verzeichnis)
    {
        return fuehreAus(datei, parameter, verzeichnis);
    }
};

void setzeShell(Shell* shell);
Shell& shell();

} // namespace base
