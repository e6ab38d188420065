#include "app/form1.h"

#include <QApplication>

#include "app/anfang.h"
#include "app/fensterset.h"
#include "app/passwortform.h"
#include "app/startpruefung.h"
#include "settings/setupdatei.h"
#include "ui/zeitgeber.h"

using settings::Laufzustand;
using settings::Setup;

TForm1::TForm1()
    : ui::Fenster("Kettenruf", 194, 121, ui::Titelleiste::MitKnoepfen),
      Timer2(new ui::Zeitgeber(this, 1, true))
{
    beimZeigen = [this] { FormShow(); };
    beimSchliessen = [this] { beenden(); };
    Timer2->beiTick = [this] { Timer2Timer(); };
}

void TForm1::FormShow()
{
    Laufzustand.ErsterStart = false;
    settings::lesesetup(Setup, Laufzustand);
}

void TForm1::Timer2Timer()
{
    const Startpruefung pruefung = pruefeStart(Setup, Laufzustand);
    if (pruefung.zeigeHinweis)
        Anfang->zeige();
    if (pruefung.zeigePasswort) {
        Passwortform->zeige();
        verberge();
    }
    Timer2->setzeAktiv(false);
}

void TForm1::beenden()
{
    for (QWidget* fenster : QApplication::topLevelWidgets())
        fenster->hide();
    QApplication::quit();
}
