#include "ui/fenster.h"

#include <QAbstractNativeEventFilter>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QShowEvent>
#include <QStyle>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "ui/etikett.h"
#include "ui/knopf.h"
#include "ui/menue.h"
#include "ui/qttext.h"
#include "ui/waechter.h"

namespace ui {

namespace {
Qt::WindowFlags rahmen(Titelleiste leiste)
{
    if (leiste == Titelleiste::MitKnoepfen)
        return Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
    return Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
           Qt::WindowTitleHint;
}

// Der Text eines Dialogs: seine Zeilen (Beschriftungen, die kein Feld benennen) von oben nach
// unten als ein Satzfluss; ein am Zeilenende getrenntes Wort ("Über-" / "blick") wird wieder eins.
QString meldungstext(const QWidget& fenster, const QWidget& flaeche)
{
    std::vector<const Etikett*> zeilen;
    for (const Etikett* zeile : flaeche.findChildren<Etikett*>())
        if (zeile->isVisibleTo(&flaeche) && zeile->buddy() == &fenster)
            zeilen.push_back(zeile);
    std::sort(zeilen.begin(), zeilen.end(), [](const Etikett* a, const Etikett* b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    QString text;
    for (const Etikett* zeile : zeilen) {
        const QString teil = zeile->QLabel::text().trimmed();
        if (text.endsWith(u'-') && !teil.isEmpty() && teil.front().isLower())
            text.chop(1);
        else if (!text.isEmpty())
            text += u' ';
        text += teil;
    }
    return text;
}

// Ein Fenster meldet sich als Fenster, ein Dialog als Dialog mit seinem Text; Qt meldete jedes
// als "Client".
class Fensterzugang : public QAccessibleWidget {
public:
    explicit Fensterzugang(Fenster* fenster) : QAccessibleWidget(fenster) {}

    QAccessible::Role role() const override
    {
        return fenster().istDialog() ? QAccessible::Dialog : QAccessible::Window;
    }
    QString text(QAccessible::Text art) const override
    {
        if (art == QAccessible::Description && fenster().istDialog() &&
            fenster().accessibleDescription().isEmpty())
            return meldungstext(fenster(), *fenster().flaeche());
        return QAccessibleWidget::text(art);
    }

private:
    const Fenster& fenster() const { return *static_cast<const Fenster*>(widget()); }
};

QAccessibleInterface* zugangZumFenster(const QString&, QObject* objekt)
{
    auto* fenster = dynamic_cast<Fenster*>(objekt);
    return fenster ? new Fensterzugang(fenster) : nullptr;
}

std::function<QWidget*()>& auskunftVorn()
{
    static std::function<QWidget*()> auskunft;
    return auskunft;
}
} // namespace

void setzeFensterVorn(std::function<QWidget*()> auskunft)
{
    auskunftVorn() = std::move(auskunft);
}

QWidget* fensterVorn()
{
    return auskunftVorn() ? auskunftVorn()() : nullptr;
}

// Wird das X-Fenster von aussen zerstoert (xdotool windowclose, xkill -id), gilt das als
// Schliessen; Qt selbst meldet das nicht.
class Zerstoerungswaechter : public QAbstractNativeEventFilter {
public:
    explicit Zerstoerungswaechter(Fenster& fenster) : fenster_(fenster)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~Zerstoerungswaechter() override
    {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }
    bool nativeEventFilter(const QByteArray& art, void* nachricht, qintptr*) override
    {
        constexpr std::uint8_t DestroyNotify = 17;
        if (art != "xcb_generic_event_t" || !fenster_.testAttribute(Qt::WA_WState_Created))
            return false;
        const auto* bytes = static_cast<const std::uint8_t*>(nachricht);
        if ((bytes[0] & 0x7F) != DestroyNotify)
            return false;
        std::uint32_t fensterId = 0;
        std::memcpy(&fensterId, bytes + 8, sizeof fensterId);
        if (fensterId == fenster_.winId())
            fenster_.close();
        return false;
    }

private:
    Fenster& fenster_;
};

Fenster::Fenster(std::string_view titel, int innenBreite, int innenHoehe, Titelleiste leiste)
    : QWidget(nullptr, rahmen(leiste)), flaeche_(new QWidget(this)),
      aussenbreite_(innenBreite + RahmenBreite), aussenhoehe_(innenHoehe + RahmenHoehe)
{
    setWindowTitle(zuQt(titel));
    setAttribute(Qt::WA_QuitOnClose, false);
    [[maybe_unused]] static const bool zugangEingerichtet = [] {
        QAccessible::installFactory(zugangZumFenster);
        return true;
    }();
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, [this] { klickeAbbrechenKnopf(); });
    if (leiste == Titelleiste::MitKnoepfen)
        waechter_ = std::make_unique<Zerstoerungswaechter>(*this);
    passeGroesseAn();
}

Fenster::~Fenster() = default;

void Fenster::setzeAussenbreite(int breite)
{
    aussenbreite_ = breite;
    passeGroesseAn();
}

void Fenster::setzeAussenhoehe(int hoehe)
{
    aussenhoehe_ = hoehe;
    passeGroesseAn();
}

void Fenster::passeGroesseAn()
{
    const int menuHoehe = leiste_ ? leiste_->sizeHint().height() : 0;
    const int innenBreite = std::max(0, aussenbreite_ - RahmenBreite);
    const int innenHoehe = std::max(0, aussenhoehe_ - RahmenHoehe - menuHoehe);
    // Passt das Fenster nicht auf den Bildschirm (kleiner Bildschirm, grosser Massstab), wird es
    // so gross wie er, und seine Flaeche rollt darin; der Fokus zieht sie mit.
    const QSize platz = freieFlaeche().size() - QSize(RahmenBreite, RahmenHoehe + menuHoehe);
    QSize sichtbar(innenBreite, innenHoehe);
    if (innenHoehe > platz.height())
        sichtbar = {innenBreite + style()->pixelMetric(QStyle::PM_ScrollBarExtent), platz.height()};
    sichtbar = sichtbar.boundedTo(platz).expandedTo({0, 0});
    if (sichtbar != QSize(innenBreite, innenHoehe) && !bildlauf_) {
        bildlauf_ = new QScrollArea(this);
        bildlauf_->setFrameShape(QFrame::NoFrame);
        bildlauf_->setFocusPolicy(Qt::NoFocus);
        bildlauf_->setWidget(flaeche_);
        bildlauf_->show();
    }
    if (leiste_)
        leiste_->setGeometry(0, 0, sichtbar.width(), menuHoehe);
    if (bildlauf_) {
        bildlauf_->setGeometry(0, menuHoehe, sichtbar.width(), sichtbar.height());
        flaeche_->resize(innenBreite, innenHoehe);
    } else {
        flaeche_->setGeometry(0, menuHoehe, innenBreite, innenHoehe);
    }
    setFixedSize(sichtbar.width(), menuHoehe + sichtbar.height());
    if (isVisible())
        bleibeAufDemBildschirm();
}

QRect Fenster::freieFlaeche() const
{
    const QScreen* bildschirm = screen() ? screen() : QGuiApplication::primaryScreen();
    return bildschirm ? bildschirm->availableGeometry()
                      : QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

// Waechst ein sichtbares Fenster ueber den unteren Rand, rueckt es hoch, bis es ganz zu sehen ist;
// sonst bleibt es, wo es steht. Unter Wayland setzt der Compositor, move() wirkt dort nicht.
void Fenster::bleibeAufDemBildschirm()
{
    const QRect flaeche = freieFlaeche();
    const int hoehe = height() + RahmenHoehe;
    const int unten = flaeche.y() + flaeche.height();
    if (y() + hoehe > unten)
        move(x(), std::max(flaeche.y(), unten - hoehe));
}

// Die Titelleiste bleibt immer auf dem Bildschirm.
void Fenster::zentriere()
{
    const QRect flaeche = freieFlaeche();
    const QSize aussen = size() + QSize(RahmenBreite, RahmenHoehe);
    move(std::max(flaeche.x(), flaeche.x() + (flaeche.width() - aussen.width()) / 2),
         std::max(flaeche.y(), flaeche.y() + (flaeche.height() - aussen.height()) / 2));
}

void Fenster::meldeAlsDialog()
{
    dialog_ = true;
    // Die Zeilen gehoeren zum Text des Dialogs: Ein Leser liest sie dort einmal, ganz und in einem
    // Fluss, nicht noch einmal als lose Beschriftungen (Orca liesse kurze aus). Ein Etikett, das
    // ein Feld benennt, bekommt danach dieses als Partner.
    for (Etikett* zeile : flaeche_->findChildren<Etikett*>())
        if (!zeile->buddy())
            zeile->setBuddy(this);
}

void Fenster::meldeAlsDialogSeinesFensters()
{
    meldeAlsDialog();
    // Erst der Dialogtyp laesst Qt unter X11 das Elternfenster eintragen.
    setWindowFlag(Qt::Dialog);
}

void Fenster::zeige()
{
    if (dialog_) {
        // Der Compositor und der Fenstermanager halten den Dialog so ueber seinem Fenster.
        QWidget* eltern = fensterVorn();
        create();
        // Steht er selbst schon vorn, bleibt sein Fenster.
        if (eltern != this)
            windowHandle()->setTransientParent(eltern ? eltern->window()->windowHandle() : nullptr);
    }
    show();
    raise();
    activateWindow();
}

void Fenster::verberge()
{
    hide();
}

Menue Fenster::menue()
{
    if (!leiste_) {
        leiste_ = new QMenuBar(this);
        leiste_->setNativeMenuBar(false);
        passeGroesseAn();
    }
    return Menue(leiste_);
}

void Fenster::showEvent(QShowEvent* ereignis)
{
    QWidget::showEvent(ereignis);
    if (ereignis->spontaneous())
        return;
    // Die Menueleiste bekam ihre Hoehe, bevor sie Menues hatte; ohne das bliebe sie 0 hoch,
    // wenn beimZeigen vor dem Setzen der Masse scheitert.
    passeGroesseAn();
    bewacht(beimZeigen);
    // Erst nach beimZeigen: es kann die Groesse aendern.
    zentriere();
}

void Fenster::closeEvent(QCloseEvent* ereignis)
{
    // Verlassen wird ein Fenster ueber seine Knoepfe: das Kreuz eines Compositors oder
    // Fenstermanagers tut, was Escape tut; das Hauptfenster hat seine eigene Regel.
    ereignis->ignore();
    if (beimSchliessen)
        bewacht(beimSchliessen);
    else
        klickeAbbrechenKnopf();
}

void Fenster::klickeAbbrechenKnopf()
{
    for (Knopf* knopf : findChildren<Knopf*>())
        if (knopf->istAbbrechen() && knopf->isVisibleTo(this) && knopf->isEnabled()) {
            knopf->click();
            return;
        }
}

} // namespace ui
