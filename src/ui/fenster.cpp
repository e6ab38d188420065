#include "ui/fenster.h"

#include <QAbstractNativeEventFilter>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <cstdint>
#include <cstring>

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
} // namespace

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
    if (leiste_)
        leiste_->setGeometry(0, 0, innenBreite, menuHoehe);
    flaeche_->setGeometry(0, menuHoehe, innenBreite, innenHoehe);
    setFixedSize(innenBreite, menuHoehe + innenHoehe);
}

void Fenster::zentriere()
{
    const QScreen* bildschirm = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!bildschirm)
        return;
    const QRect flaeche = bildschirm->availableGeometry();
    move(flaeche.x() + (flaeche.width() - aussenbreite_) / 2,
         flaeche.y() + (flaeche.height() - aussenhoehe_) / 2);
}

void Fenster::zeige()
{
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
    // wenn FormShow vor dem Setzen der Masse scheitert.
    passeGroesseAn();
    bewacht(beimZeigen);
    // Erst nach FormShow: es kann die Groesse aendern.
    zentriere();
}

void Fenster::closeEvent(QCloseEvent* ereignis)
{
    // Ohne eigene Regel bleibt das Fenster: verlassen wird es ueber seine Knoepfe.
    ereignis->ignore();
    bewacht(beimSchliessen);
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
