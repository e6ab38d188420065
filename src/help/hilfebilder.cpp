/*
 * Paints the title picture and the credits picture of the help with QPainter and returns them as
 * pixmaps, so no image files are loaded. Both use zeichneKette for the chain. Coordinates are
 * pixels from the top left corner of the picture, and later shapes cover earlier ones, so the
 * order of the drawing steps matters. A QApplication must already exist, for the pixmaps as well
 * as for the font.
 */
#include "help/hilfebilder.h"

#include <QApplication>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>
#include <cmath>

namespace hilfe {

namespace {

// Kettenglieder abwechselnd von vorn (Oval) und von der Seite (Steg), entlang einer Strecke.
void zeichneKette(QPainter& maler, QPointF von, QPointF bis, int glieder, const QColor& farbe)
{
    // Splits the line into equal steps, so glieder must not be 0. The title chain from 12 to 104
    // with 5 links gives steps of 18.4; each link is drawn 1.44 times as long, about 26.5, so
    // neighbours overlap by about 8.
    const QPointF schritt = (bis - von) / glieder;
    const qreal winkel = qRadiansToDegrees(std::atan2(schritt.y(), schritt.x()));
    const qreal laenge = std::hypot(schritt.x(), schritt.y());
    for (int i = 0; i < glieder; ++i) {
        // Saving and restoring keeps shift and rotation from adding up from link to link.
        maler.save();
        // The origin moves to the middle of the link: the first one of the title chain lies at 12
        // + 9.2 = 21.2.
        maler.translate(von + schritt * (i + 0.5));
        maler.rotate(winkel);
        if (i % 2 == 0) {
            const QRectF oval(-laenge * 0.72, -6, laenge * 1.44, 12);
            maler.setBrush(Qt::NoBrush);
            // The dark line is 4 wide and the light one over it 2.2, which leaves a dark edge of
            // 0.9 on both sides.
            maler.setPen(QPen(farbe.darker(170), 4));
            maler.drawRoundedRect(oval, 6, 6);
            maler.setPen(QPen(farbe.lighter(115), 2.2));
            maler.drawRoundedRect(oval, 6, 6);
        } else {
            maler.setPen(QPen(farbe.darker(170), 1));
            maler.setBrush(farbe);
            maler.drawRoundedRect(QRectF(-laenge * 0.72, -2.2, laenge * 1.44, 4.4), 2.2, 2.2);
        }
        maler.restore();
    }
}

QFont schrift(int pixel, bool fett)
{
    QFont f = QApplication::font();
    // A size in pixels keeps the text in proportion to the fixed picture, whatever the screen
    // resolution.
    f.setPixelSize(pixel);
    f.setBold(fett);
    return f;
}

} // namespace

QPixmap zeichneTitelbild()
{
    QPixmap bild(TitelbildBreite, TitelbildHoehe);
    // A new pixmap has undefined content; the fill also keeps the area outside the rounded corners
    // see-through.
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);

    QLinearGradient verlauf(0, 0, TitelbildBreite, 0);
    verlauf.setColorAt(0, QColor(18, 46, 104));
    verlauf.setColorAt(1, QColor(70, 130, 205));
    maler.setPen(QPen(QColor(10, 28, 70), 1));
    maler.setBrush(verlauf);
    // The offset of half a pixel puts the border, one pixel wide, exactly on the outer pixel row
    // instead of smearing it over two.
    maler.drawRoundedRect(QRectF(0.5, 0.5, TitelbildBreite - 1, TitelbildHoehe - 1), 7, 7);

    zeichneKette(maler, {12, 21}, {104, 21}, 5, QColor(232, 196, 84));

    maler.setPen(Qt::white);
    maler.setFont(schrift(22, true));
    maler.drawText(QRectF(114, 0, 130, TitelbildHoehe), Qt::AlignVCenter | Qt::AlignLeft,
                   QStringLiteral("Kettenruf"));
    maler.setPen(QColor(255, 226, 120));
    maler.setFont(schrift(17, false));
    maler.drawText(QRectF(0, 0, TitelbildBreite - 12, TitelbildHoehe),
                   Qt::AlignVCenter | Qt::AlignRight, QStringLiteral("Hilfe"));
    return bild;
}

QPixmap zeichneCreditsbild()
{
    QPixmap bild(CreditsbildBreite, CreditsbildHoehe);
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);

    // Bildschirm links
    maler.setPen(QPen(QColor(60, 60, 60), 1.5));
    maler.setBrush(QColor(205, 205, 200));
    maler.drawRoundedRect(QRectF(4, 14, 66, 50), 4, 4);
    QLinearGradient schirm(0, 19, 0, 58);
    schirm.setColorAt(0, QColor(40, 90, 170));
    schirm.setColorAt(1, QColor(15, 40, 95));
    maler.setBrush(schirm);
    maler.drawRect(QRectF(9, 19, 56, 39));
    maler.setPen(QPen(QColor(255, 226, 120), 1.6));
    // Each row is 8 lower and 7 shorter: the first runs from 14 to 50 at height 26, the last from
    // 14 to 29 at height 50.
    for (int zeile = 0; zeile < 4; ++zeile)
        maler.drawLine(QPointF(14, 26 + zeile * 8), QPointF(14 + 36 - zeile * 7, 26 + zeile * 8));
    maler.setPen(QPen(QColor(60, 60, 60), 1.5));
    maler.setBrush(QColor(180, 180, 175));
    maler.drawRect(QRectF(30, 64, 14, 8));
    maler.drawRoundedRect(QRectF(18, 72, 38, 7), 2, 2);

    // Erdkugel rechts
    const QPointF mitte(145, 42);
    const qreal r = 35;
    QRadialGradient kugel(mitte - QPointF(12, 12), r * 1.6);
    kugel.setColorAt(0, QColor(150, 210, 255));
    kugel.setColorAt(1, QColor(20, 80, 170));
    maler.setPen(QPen(QColor(15, 50, 110), 1.5));
    maler.setBrush(kugel);
    maler.drawEllipse(mitte, r, r);
    maler.setBrush(Qt::NoBrush);
    maler.setPen(QPen(QColor(225, 240, 255, 170), 1));
    // Narrow ellipses of full height look like meridians; their half widths are 12.25 and 24.5.
    for (const qreal breite : {0.35, 0.7})
        maler.drawEllipse(mitte, r * breite, r);
    maler.drawLine(mitte - QPointF(0, r), mitte + QPointF(0, r));
    for (const qreal hoehe : {-0.5, 0.0, 0.5}) {
        // Half the chord at this height, so the line ends on the edge of the globe: 35 in the
        // middle, about 30.3 at half the radius above and below.
        const qreal halb = r * std::sqrt(1 - hoehe * hoehe);
        maler.drawLine(mitte + QPointF(-halb, r * hoehe), mitte + QPointF(halb, r * hoehe));
    }
    // Landflecken
    maler.setPen(Qt::NoPen);
    // The colour is slightly transparent, so the grid lines drawn before still shimmer through the
    // land.
    maler.setBrush(QColor(80, 170, 80, 210));
    QPainterPath land;
    land.moveTo(128, 20);
    land.cubicTo(140, 14, 152, 22, 146, 32);
    land.cubicTo(140, 42, 126, 38, 128, 20);
    land.moveTo(150, 46);
    land.cubicTo(166, 40, 174, 54, 162, 64);
    land.cubicTo(152, 72, 144, 58, 150, 46);
    maler.drawPath(land);

    // Kette vom Bildschirm zur Kugel
    zeichneKette(maler, {68, 40}, {113, 40}, 3, QColor(232, 196, 84));
    return bild;
}

} // namespace hilfe
