#include "base/meldung.h"

#include <iostream>

#include "base/texte.h"

namespace base {

namespace {
// Ohne Fensterteil (Werkzeuge, Tests ohne Rekorder) landet eine Meldung auf stderr.
class Konsolenanzeige : public Meldungsanzeige {
public:
    void meldung(const std::string& text) override { std::cerr << utf8AusCp1252(text) << '\n'; }
    void fehler(const std::string& text) override { meldung(text); }
};

Konsolenanzeige konsole;
Meldungsanzeige* aktuelle = &konsole;
} // namespace

void setzeMeldungsanzeige(Meldungsanzeige* anzeige)
{
    aktuelle = anzeige ? anzeige : &konsole;
}

void zeigeMeldung(const std::string& text)
{
    aktuelle->meldung(text);
}

void zeigeFehler(const std::string& text)
{
    aktuelle->fehler(text);
}

} // namespace base
