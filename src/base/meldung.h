#pragma once
// Naht zur modalen Meldung: die Logik ruft zeigeMeldung, der Fensterteil oder ein Test zeigt sie.
#include <string>

namespace base {

class Meldungsanzeige {
public:
    virtual ~Meldungsanzeige() = default;
    // Wartet, bis der Benutzer OK gedrueckt hat. Texte in Windows-1252.
    virtual void meldung(const std::string& text) = 0;
    virtual void fehler(const std::string& text) = 0;
};

void setzeMeldungsanzeige(Meldungsanzeige* anzeige);
void zeigeMeldung(const std::string& text);
void zeigeFehler(const std::string& text);

} // namespace base
