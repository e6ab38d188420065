/*
 * Wraps a QTimer whose timeouts, like direct calls to tick, run the handler through bewacht.
 */
#include "ui/zeitgeber.h"

#include "ui/waechter.h"

namespace ui {

Zeitgeber::Zeitgeber(QObject* eltern, int intervall, bool aktiv) : QObject(eltern)
{
    timer_.setInterval(intervall);
    connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
    // Comes last because it may start the timer, which needs its interval first.
    setzeAktiv(aktiv);
}

void Zeitgeber::setzeAktiv(bool aktiv)
{
    // Ein Einschalten des laufenden Zeitgebers laesst ihn weiterlaufen.
    if (aktiv && !timer_.isActive())
        timer_.start();
    else if (!aktiv)
        timer_.stop();
}

void Zeitgeber::tick()
{
    bewacht(beiTick);
}

} // namespace ui
