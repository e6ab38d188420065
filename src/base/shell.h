#pragma once
// Naht zur Shell: startet eine Datei, ein Dokument oder eine Adresse, wartet nicht.
#include <string>

namespace base {

class Shell {
public:
    virtual ~Shell() = default;
    virtual void fuehreAus(const std::string& datei, const std::string& parameter,
                           const std::string& verzeichnis) = 0;
};

void setzeShell(Shell* shell);
Shell& shell();

} // namespace base
