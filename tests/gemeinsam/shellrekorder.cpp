/*
 * Is the program's shell for as long as it lives and answers each start with nullopt, so callers
 * carry on as after a success.
 */
#include "gemeinsam/shellrekorder.h"

Shellrekorder::Shellrekorder()
{
    base::setzeShell(this);
}

Shellrekorder::~Shellrekorder()
{
    base::setzeShell(nullptr);
}

std::optional<base::Fehlstart> Shellrekorder::fuehreAus(const std::string& datei,
                                                        const std::string& parameter,
                                                        const std::string& verzeichnis)
{
    starts.push_back({datei, parameter, verzeichnis});
    return std::nullopt;
}
