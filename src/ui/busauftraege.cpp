#include "ui/busauftraege.h"

#include <QDBusConnection>
#include <QDBusMessage>

namespace ui {

namespace {
// Nur so lange haelt ein haengender Dienst das Programmende auf; der Aufruf ist dann laengst beim
// Bus, die Antwort braucht niemand.
constexpr int Antwortfrist = 500; // ms
} // namespace

Busauftraege::~Busauftraege()
{
    for (QDBusPendingCall& aufruf : offen_)
        aufruf.waitForFinished();
}

void Busauftraege::sende(const QDBusMessage& aufruf)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    std::erase_if(offen_, [](const QDBusPendingCall& erledigt) { return erledigt.isFinished(); });
    offen_.push_back(bus.asyncCall(aufruf, Antwortfrist));
}

} // namespace ui
