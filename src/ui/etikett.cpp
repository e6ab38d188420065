#include "ui/etikett.h"

#include <QMouseEvent>

#include "ui/qttext.h"
#include "ui/waechter.h"

namespace ui {

Etikett::Etikett(QWidget* eltern, std::string_view text, int links, int oben) : QLabel(eltern)
{
    setTextFormat(Qt::PlainText);
    setMouseTracking(true);
    move(links, oben);
    setzeText(text);
}

void Etikett::setzeText(std::string_view text)
{
    setText(zuQt(text));
    adjustSize();
}

std::string Etikett::text() const
{
    return ausQt(QLabel::text());
}

void Etikett::setzeFarbe(const QColor& farbe)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, farbe);
    setPalette(palette);
}

void Etikett::setzeHintergrund(const QColor& farbe)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, farbe);
    setPalette(palette);
    setAutoFillBackground(true);
}

void Etikett::setzeSchrift(int pixelHoehe, bool fett, bool unterstrichen, std::string_view familie)
{
    QFont schrift = font();
    if (!familie.empty()) {
        schrift.setFamily(zuQt(familie));
        schrift.setStyleHint(QFont::TypeWriter);
    }
    schrift.setPixelSize(pixelHoehe);
    schrift.setBold(fett);
    schrift.setUnderline(unterstrichen);
    setFont(schrift);
    adjustSize();
}

void Etikett::setzeUnterstrichen(bool unterstrichen)
{
    QFont schrift = font();
    schrift.setUnderline(unterstrichen);
    setFont(schrift);
    adjustSize();
}

void Etikett::setzeTooltip(std::string_view text)
{
    setToolTip(zuQt(text));
}

void Etikett::mouseReleaseEvent(QMouseEvent* ereignis)
{
    QLabel::mouseReleaseEvent(ereignis);
    if (ereignis->button() == Qt::LeftButton && rect().contains(ereignis->position().toPoint()))
        bewacht(beimKlick);
}

void Etikett::mouseMoveEvent(QMouseEvent* ereignis)
{
    QLabel::mouseMoveEvent(ereignis);
    bewacht(beiMausbewegung);
}

} // namespace ui
