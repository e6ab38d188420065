#pragma once
// Nimmt Meldungen und Fehlerboxen auf, statt sie zu zeigen. Was der Test nicht abholt, laesst ihn
// scheitern.
#include <functional>
#include <string>
#include <vector>

#include "base/meldung.h"

class Meldungsrekorder : public base::Meldungsanzeige {
public:
    Meldungsrekorder();
    ~Meldungsrekorder() override;

    void meldung(const std::string& text) override;
    void fehler(const std::string& text) override;

    // Alle bisher gezeigten Texte in UTF-8, in ihrer Reihenfolge; danach ist die Liste leer.
    // Fehlerboxen erscheinen als "Fehler: <text>".
    std::vector<std::string> nimm();

    // Wird bei jeder Meldung gerufen, waehrend sie "offen" ist (z. B. um Timer zu treiben).
    std::function<void(const std::string&)> waehrendMeldung;

private:
    std::vector<std::string> texte_;
};
