#pragma once
// Naht zum Benachrichtigungsdienst des Desktops: eine Nachricht, die nicht wartet und nichts
// zurueckgibt. Ohne eingerichteten Dienst geht sie verloren.
#include <string>

namespace base {

// Texte in UTF-8; text darf die einfache Auszeichnung des Dienstes enthalten (<b>, &amp;, ...).
struct Benachrichtigung {
    std::string titel;
    std::string text;
    bool operator==(const Benachrichtigung&) const = default;
};

class Benachrichtiger {
public:
    virtual ~Benachrichtiger() = default;
    virtual void benachrichtige(const Benachrichtigung& nachricht) = 0;
};

void setzeBenachrichtiger(Benachrichtiger* benachrichtiger);
void benachrichtige(const Benachrichtigung& nachricht);

} // namespace base
