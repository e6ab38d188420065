#pragma once
// Nachrichten-Zeitgeber eines Fensters: Intervall, an/aus, Tick-Handler (bewacht).
#include <QTimer>
#include <functional>

namespace ui {

class Zeitgeber : public QObject {
public:
    explicit Zeitgeber(QObject* eltern, int intervall = 1000, bool aktiv = false);

    void setzeIntervall(int millisekunden) { timer_.setInterval(millisekunden); }
    int intervall() const { return timer_.interval(); }
    void setzeAktiv(bool aktiv);
    bool aktiv() const { return timer_.isActive(); }

    // Tests treiben Ticks direkt, statt zu warten.
    void tick();

    std::function<void()> beiTick;

private:
    QTimer timer_;
};

} // namespace ui
