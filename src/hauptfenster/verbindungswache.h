#pragma once
// Traegt die Ereignisse eines laufenden Verbindungsschritts an launch::Verbindungswarten heran:
// das Ende des Programms (sein Deskriptor), NetworkManager, Gnadenfrist und Grenze.
#include <QObject>
#include <functional>
#include <memory>

#include "base/deskriptor.h"
#include "base/netz.h"
#include "launch/verbindungswarten.h"

class QTimer;

namespace hauptfenster {

class Verbindungswache {
public:
    // entscheidung bekommt jeden Zug ausser Nichts, hoechstens einmal, nie aus dem Konstruktor;
    // sie darf die Wache nicht zerstoeren.
    Verbindungswache(base::Deskriptor ende,
                     std::function<void(launch::Wartezug, int status)> entscheidung);
    ~Verbindungswache();
    Verbindungswache(const Verbindungswache&) = delete;
    Verbindungswache& operator=(const Verbindungswache&) = delete;

    // Nach dem Einsetzen beim Besitzer: kann sofort entscheiden.
    void beginne();
    void nochmal();
    void beiGnadenfrist();
    void beiGrenze();

private:
    void fuehreAus(launch::Wartezug zug);

    launch::Verbindungswarten warten_;
    base::Deskriptor ende_;
    std::function<void(launch::Wartezug, int)> entscheidung_;
    QObject kontext_;
    QTimer* gnadenfrist_;
    QTimer* grenze_;
    base::Netzbeobachter* beobachter_ = nullptr;
};

} // namespace hauptfenster
