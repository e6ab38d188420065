/*
 * Shows a pixmap without scaling it; a smaller geometry cuts it off.
 */
#include "ui/bild.h"

namespace ui {

Bild::Bild(QWidget* eltern, const QPixmap& bild, int links, int oben, int breite, int hoehe)
    : QLabel(eltern)
{
    setPixmap(bild);
    setGeometry(links, oben, breite, hoehe);
}

} // namespace ui
