#pragma once
// Bild an fester Stelle.
#include <QLabel>
#include <QPixmap>

namespace ui {

class Bild : public QLabel {
public:
    Bild(QWidget* eltern, const QPixmap& bild, int links, int oben, int breite, int hoehe);
    void setzePosition(int links, int oben) { move(links, oben); }
};

} // namespace ui
