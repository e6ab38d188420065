/*
 * Keeps the starts in call order in a public list, which a test can read and clear directly.
 */
#pragma once
// Nimmt Starts ueber die Shell-Naht auf, statt Programme zu starten.
#include <string>
#include <vector>

#include "base/shell.h"

struct Start {
    std::string datei;
    std::string parameter;
    std::string verzeichnis;
    // Compares all three fields, so a whole list can be checked in one EXPECT_EQ.
    bool operator==(const Start&) const = default;
};

class Shellrekorder : public base::Shell {
public:
    Shellrekorder();
    ~Shellrekorder() override;
    std::optional<base::Fehlstart> fuehreAus(const std::string& datei, const std::string& parameter,
                                             const std::string& verzeichnis) override;
    std::vector<Start> starts;
};
