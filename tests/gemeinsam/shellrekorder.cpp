#include "gemeinsam/shellrekorder.h"

Shellrekorder::Shellrekorder()
{
    base::setzeShell(this);
}

Shellrekorder::~Shellrekorder()
{
    base::setzeShell(nullptr);
}

void Shellrekorder::fuehreAus(const std::string& datei, const std::string& parameter,
                              const std::string& verzeichnis)
{
    starts.push_back({datei, parameter, verzeichnis});
}
