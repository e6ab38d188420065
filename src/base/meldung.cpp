#include "base/meldung.h"

#include <cstdio>

#include "base/texte.h"

namespace base {

namespace {
// Ohne Fensterteil (Werkzeuge, Tests ohne Rekorder) landet eine Meldung auf stderr; ueber stdio,
// denn iostream richtet beim Programmstart Stroeme und Locale ein, die sonst niemand braucht.
class Konsolenanzeige : public Meldungsanzeige {
public:
    void meldung(const std::string& text) override
    {
        const std::string zeile = utf8AusCp1252(text) + '\n';
        std::fwrite(zeile.data(), 1, zeile.size(), stderr);
    }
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
