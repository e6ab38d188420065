/*
 * A label that can act as a link: beimKlick runs from the mouse, the keyboard and a screen
 * reader's press action alike. The mouse works on a plain Etikett too; the other two need
 * machVerweis, which sets verweis_, the flag that keyPressEvent and verweisFabrik check.
 * focusInEvent notes in rahmen_ how the focus came, and paintEvent decides by it whether to draw
 * the frame. Changes of text or font end in adjustSize, since the label has no layout to size it.
 */
#include "ui/etikett.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "ui/qttext.h"
#include "ui/waechter.h"

namespace ui {

namespace {

// Ein Verweis meldet sich als Verweis, mit seinem Text als Namen und der Aktion "Druecken".
class Verweiszugang : public QAccessibleWidget {
public:
    explicit Verweiszugang(Etikett* etikett) : QAccessibleWidget(etikett, QAccessible::Link) {}

    // Ohne eigenen Namen der Text des Etiketts, nicht der Titel der Gruppe darum.
    QString text(QAccessible::Text art) const override
    {
        if (art == QAccessible::Name && widget()->accessibleName().isEmpty())
            return static_cast<const QLabel*>(widget())->text();
        return QAccessibleWidget::text(art);
    }
    QStringList actionNames() const override
    {
        return QAccessibleWidget::actionNames() << pressAction();
    }
    void doAction(const QString& aktion) override
    {
        // The cast holds because the constructor accepts only an Etikett.
        if (aktion == pressAction())
            bewacht(static_cast<Etikett*>(widget())->beimKlick);
        else
            QAccessibleWidget::doAction(aktion);
    }
};

// A nullptr sends Qt on to its other factories, so labels that are no link keep the standard
// interface.
QAccessibleInterface* verweisFabrik(const QString& /*klasse*/, QObject* objekt)
{
    auto* etikett = dynamic_cast<Etikett*>(objekt);
    return etikett && etikett->istVerweis() ? new Verweiszugang(etikett) : nullptr;
}

} // namespace

Etikett::Etikett(QWidget* eltern, std::string_view text, int links, int oben) : QLabel(eltern)
{
    // Otherwise QLabel would guess the format and render a text such as "<b>x</b>" as markup.
    setTextFormat(Qt::PlainText);
    // Without tracking, move events would arrive only while a button is held, and beiMausbewegung
    // with them.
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
    // A label does not paint its own background by default; the palette colour alone would not
    // show.
    setAutoFillBackground(true);
}

// An empty familie keeps the present font family. The style hint steers Qt to a typewriter font
// when the named one is not installed.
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

void Etikett::machVerweis()
{
    // The static runs the installation once for the whole process, however many links there are.
    static const bool fabrikDa = (QAccessible::installFactory(&verweisFabrik), true);
    (void)fabrikDa;
    // Must precede the query below, which may build the interface at once through verweisFabrik.
    verweis_ = true;
    // Ein schon erzeugter Zugang (etwa beim Setzen des Textes) kannte den Verweis noch nicht.
    QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(this);
    if (zugang && zugang->role() != QAccessible::Link)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(zugang));
    // Nur Tab: ein Mausklick laesst den Fokus, wo er war.
    setFocusPolicy(Qt::TabFocus);
}

// The keypad modifier is masked out so that Enter on the number pad counts too; Shift+Space, for
// example, is no click and goes on to QLabel.
void Etikett::keyPressEvent(QKeyEvent* ereignis)
{
    const int taste = ereignis->key();
    if (verweis_ && (ereignis->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        (taste == Qt::Key_Return || taste == Qt::Key_Enter || taste == Qt::Key_Space)) {
        bewacht(beimKlick);
        return;
    }
    QLabel::keyPressEvent(ereignis);
}

// Each arrival decides anew: focus that returns with the window's activation clears the frame,
// even if Tab had set it before.
void Etikett::focusInEvent(QFocusEvent* ereignis)
{
    const Qt::FocusReason grund = ereignis->reason();
    rahmen_ = grund == Qt::TabFocusReason || grund == Qt::BacktabFocusReason;
    QLabel::focusInEvent(ereignis);
}

void Etikett::paintEvent(QPaintEvent* ereignis)
{
    QLabel::paintEvent(ereignis);
    if (!hasFocus() || !rahmen_)
        return;
    QPainter maler(this);
    maler.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
    // A one-pixel pen draws past the right and bottom edge of its rectangle: a 60x15 label needs
    // 59x14 for the outline to stay inside.
    maler.drawRect(rect().adjusted(0, 0, -1, -1));
}

// Releasing outside the label cancels the click, as with a button.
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
