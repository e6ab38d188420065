#pragma once
// Der echte Netzbeobachter: NetworkManager auf dem Systembus, ueber sein Signal StateChanged.
#include <QDBusPendingCallWatcher>
#include <QObject>
#include <memory>

#include "base/netz.h"

namespace ui {

// Ohne Systembus, ohne Dienst oder bei einem haengenden Dienst meldet er nach hoechstens der
// Antwortfrist Fehlt, ohne Fehlerkasten.
class Netzbeobachtung : public QObject, public base::Netzbeobachter {
    Q_OBJECT
public:
    Netzbeobachtung() = default;
    ~Netzbeobachtung() override;

    void beobachte(std::function<void(base::Netz)> melde) override;
    void hoereAuf() override;

private slots:
    void beiZustand(uint zustand);

private:
    std::function<void(base::Netz)> melde_;
    std::unique_ptr<QDBusPendingCallWatcher> frage_;
    bool verbunden_ = false;
};

} // namespace ui
