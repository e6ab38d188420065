/*
 * Compares one input with the stored password, shows the messages for a miss and tells the caller
 * whether to go on, ask again or quit.
 */
#include "hauptfenster/passwortpruefung.h"

#include "base/meldung.h"
#include "settings/passwort.h"

namespace hauptfenster {

Passwortergebnis pruefeEingabe(const std::string& eingabe, const std::string& gespeichert,
                               std::int32_t& fehlversuche)
{
    if (settings::pruefePasswort(eingabe, gespeichert))
        return Passwortergebnis::Richtig;
    ++fehlversuche;
    base::zeigeMeldung(std::string(settings::MeldungPasswortFalsch));
    // The caller's count must start at 0: misses one and two return Falsch, the third raises it
    // from 2 to 3 and shows both messages.
    if (fehlversuche >= 3) {
        base::zeigeMeldung(std::string(settings::MeldungDreimalFalsch));
        return Passwortergebnis::Beenden;
    }
    return Passwortergebnis::Falsch;
}

} // namespace hauptfenster
