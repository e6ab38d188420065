#pragma once
// Naht zu NetworkManager: ob der Rechner online ist, und jede Aenderung davon. Ohne eingerichtete
// Naht gibt es keinen NetworkManager.
#include <functional>

namespace base {

// Unbekannt: noch keine Antwort. Fehlt: kein Bus, kein Dienst, oder er antwortet nicht.
enum class Netz { Unbekannt, Fehlt, Offline, Online };

class Netzbeobachter {
public:
    virtual ~Netzbeobachter() = default;
    // Meldet den Stand, sobald er bekannt ist, und danach jede Aenderung, bis hoereAuf; meldet
    // nie aus beobachte selbst heraus. Ein neuer Aufruf ersetzt den alten.
    virtual void beobachte(std::function<void(Netz)> melde) = 0;
    virtual void hoereAuf() = 0;
};

void setzeNetzbeobachter(Netzbeobachter* beobachter);
// nullptr ohne Naht.
Netzbeobachter* netzbeobachter();

} // namespace base
