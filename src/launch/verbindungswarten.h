#pragma once
// Das Warten der Programmliste auf die Verbindung nach einem Verbindungsschritt, ohne Uhr und
// ohne Bus: die Ereignisse kommen von aussen, jedes sagt, was nun geschieht.
#include <chrono>
#include <optional>

#include "base/netz.h"

namespace launch {

enum class Wartezug {
    Nichts,         // weiter warten, oder die Entscheidung ist schon gefallen
    ListeStarten,   // die Verbindung steht (oder niemand kann es sagen)
    OhneVerbindung, // die Grenze ist um: trotzdem starten und es einmal melden
    Abbrechen,      // das Verbindungsprogramm endete mit einem Fehler: kein Start
};

class Verbindungswarten {
public:
    // Ein Verbindungsprogramm, das weiterlaeuft, ohne dass ein NetworkManager den Wechsel zu
    // online melden koennte, bekommt diese Frist; laenger als die Grenze wartet keine Liste.
    static constexpr std::chrono::seconds Gnadenfrist{3};
    static constexpr std::chrono::seconds Grenze{60};

    Wartezug programmEndet(int status);
    Wartezug netzMeldet(base::Netz netz);
    Wartezug gnadenfristUm();
    Wartezug grenzeUm();
    // Derselbe Start noch einmal (Knopf, Befehlszeile, uebergebener Start): sofort.
    Wartezug nochmal();

    std::optional<int> status() const { return status_; }

private:
    Wartezug entscheide(Wartezug zug);
    Wartezug entscheide();

    std::optional<int> status_;
    base::Netz anfang_ = base::Netz::Unbekannt;
    base::Netz netz_ = base::Netz::Unbekannt;
    bool wechselZuOnline_ = false;
    bool gnadenfristUm_ = false;
    bool entschieden_ = false;
};

} // namespace launch
