#pragma once
// Beschriftung, deren Breite ihrem Text folgt; mit Klick, Mausbewegung, Tooltip und Farben.
#include <QColor>
#include <QLabel>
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
    // Auch die Tastatur erreicht das Etikett: Tab fuehrt hin, ein Rahmen zeigt den Fokus,
    // Eingabe und Leertaste klicken es; ein Bildschirmleser liest es als Verweis.
    void machVerweis();
    bool istVerweis() const { return verweis_; }

    std::function<void()> beimKlick;
    std::function<void()> beiMausbewegung;

protected:
    void mouseReleaseEvent(QMouseEvent* ereignis) override;
    void mouseMoveEvent(QMouseEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;
    void focusInEvent(QFocusEvent* ereignis) override;
    void paintEvent(QPaintEvent* ereignis) override;

private:
    bool verweis_ = false;
    // Der Rahmen kommt nur, wenn die Tastatur den Fokus brachte; so bleibt das Fenster fuer
    // die Maus, wie es war.
    bool rahmen_ = false;
};

} // namespace ui
