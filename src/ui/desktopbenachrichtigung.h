#pragma once
// Die echte Benachrichtigung: org.freedesktop.Notifications auf dem Sitzungsbus.
#include "base/benachrichtigung.h"
#include "ui/busauftraege.h"

namespace ui {

class Desktopbenachrichtigung : public base::Benachrichtiger {
public:
    void benachrichtige(const base::Benachrichtigung& nachricht) override;

private:
    Busauftraege auftraege_;
};

} // namespace ui
