/*
 * Two containers whose constructors do no more than set frame or title and a fixed geometry,
 * counted in pixels from the parent's corner.
 */
#include "ui/behaelter.h"

#include "ui/qttext.h"

namespace ui {

Gruppe::Gruppe(QWidget* eltern, std::string_view titel, int links, int oben, int breite, int hoehe)
    : QGroupBox(zuQt(titel), eltern)
{
    setGeometry(links, oben, breite, hoehe);
}

Tafel::Tafel(QWidget* eltern, int links, int oben, int breite, int hoehe) : QFrame(eltern)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setGeometry(links, oben, breite, hoehe);
}

} // namespace ui
