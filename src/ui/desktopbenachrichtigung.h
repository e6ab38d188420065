#pragma once
// Die echte Benachrichtigung: org.freedesktop.Notifications auf dem Sitzungsbus.
#include <vector>

#include <QDBusPendingCall>

#include "base/benachrichtigung.h"

namespace ui {

// Ruft asynchron auf: ohne Bus, ohne Dienst oder bei einem haengenden Dienst geht die Kette
// ohne Fehler und ohne Warten weiter.
class Desktopbenachrichtigung : public base::Benachrichtiger {
public:
    Desktopbenachrichtigung() = default;
    // Wartet kurz auf noch offene Aufrufe: endet das Programm gleich nach dem Start, kaeme die
    // Nachricht sonst nicht mehr auf den Bus.
    ~Desktopbenachrichtigung() override;
    Desktopbenachrichtigung(const Desktopbenachrichtigung&) = delete;
    Desktopbenachrichtigung& operator=(const Desktopbenachrichtigung&) = delete;

    void benachrichtige(const base::Benachrichtigung& nachricht) override;

private:
    std::vector<QDBusPendingCall> offen_;
};

} // namespace ui
