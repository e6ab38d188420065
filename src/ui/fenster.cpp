#include "ui/fenster.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>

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
               Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
               Qt::WindowCloseButtonHint;
    return Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
           Qt::WindowTitleHint;
}
} // namespace

Fenster::Fenster(std::string_view titel, int innenBreite, int innenHoehe, Titelleiste leiste)
    : QWidget(nullptr, rahmen(leiste)), flaeche_(new QWidget(this)),
      aussenbreite_(innenBreite + RahmenBreite), aussenhoehe_(innenHoehe + RahmenHoehe)
{
    setWindowTitle(zuQt(titel));
    setAttribute(Qt::WA_QuitOnClose, false);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, [this] { klickeAbbrechenKnopf(); });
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
    if (!isVisible())
        zentriere();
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
    if (!ereignis->spontaneous())
        bewacht(beimZeigen);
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
