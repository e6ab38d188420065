#pragma once
// Die Abfrage des Startpassworts: drei Fehlversuche beenden das Programm.
#include <cstdint>
#include <string>

namespace hauptfenster {

enum class Passwortergebnis { Richtig, Falsch, Beenden };

// Prueft die Eingabe gegen die gespeicherte Form und zeigt die Meldungen eines Fehlversuchs.
Passwortergebnis pruefeEingabe(const std::string& eingabe, const std::string& gespeichert,
                               std::int32_t& fehlversuche);

} // namespace hauptfenster
