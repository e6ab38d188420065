#pragma once
// Aufrufe an Dienste auf dem Sitzungsbus, die nicht warten: ohne Bus, ohne Dienst oder bei einem
// haengenden Dienst geht das Programm ohne Fehler und ohne Warten weiter.
#include <vector>

#include <QDBusPendingCall>

class QDBusMessage;

namespace ui {

class Busauftraege {
public:
    Busauftraege() = default;
    // Wartet kurz auf noch offene Aufrufe: endet das Programm gleich nach dem Aufruf, kaeme er
    // sonst nicht mehr auf den Bus.
    ~Busauftraege();
    Busauftraege(const Busauftraege&) = delete;
    Busauftraege& operator=(const Busauftraege&) = delete;

    void sende(const QDBusMessage& aufruf);

private:
    std::vector<QDBusPendingCall> offen_;
};

} // namespace ui
