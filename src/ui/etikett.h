#pragma once
// Beschriftung, deren Breite ihrem Text folgt; mit Klick, Mausbewegung, Tooltip und Farben.
#include <QLabel>
#include <QColor>
#include <functional>
#include <string>
#include <string_view>

namespace ui {

class Etikett : public QLabel {
public:
    Etikett(QWidget* eltern, std::string_view text, int links, int oben);

    void setzeText(std::string_view text);
    std::string text() const;
    int breite() const { return width(); }
    void setzeLinks(int links) { move(links, y()); }
    void setzeOben(int oben) { move(x(), oben); }
    void setzeFarbe(const QColor& farbe);
    void setzeHintergrund(const QColor& farbe);
    void setzeSchrift(int pixelHoehe, bool fett, bool unterstrichen = false,
                      std::string_view familie = {});
    void setzeUnterstrichen(bool unterstrichen);
    void setzeTooltip(std::string_view text);

    std::function<void()> beimKlick;
    std::function<void()> beiMausbewegung;

protected:
    void mouseReleaseEvent(QMouseEvent* ereignis) override;
    void mouseMoveEvent(QMouseEvent* ereignis) override;
};

} // namespace ui
