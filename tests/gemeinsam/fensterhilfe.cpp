/*
 * Runs the real windows inside the test process. The fixture builds the Fensterset and publishes
 * it in laufendesSet, through which the Testfenster handles reach their windows; the file dialog
 * is replaced by a prepared answer.
 */
#include "gemeinsam/fensterhilfe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include "hauptfenster/hauptfenster.h"
#include "settings/setup.h"
#include "ui/zeitgeber.h"

Dateidialogattrappe::Dateidialogattrappe()
{
    base::setzeDateidialog(this);
}

Dateidialogattrappe::~Dateidialogattrappe()
{
    base::setzeDateidialog(nullptr);
}

std::optional<std::string> Dateidialogattrappe::oeffne(const base::Dateiauswahl& auswahl)
{
    letzteAnfrage = auswahl;
    return antwort;
}

namespace {
// Null outside a test, and laufendesFensterset does not check it: the handles work only while a
// Fenstertest lives.
app::Fensterset* laufendesSet = nullptr;
} // namespace

app::Fensterset& laufendesFensterset()
{
    return *laufendesSet;
}

Fenstertest::Fenstertest()
{
    fenster = std::make_unique<app::Fensterset>();
    laufendesSet = fenster.get();
}

Fenstertest::~Fenstertest()
{
    laufendesSet = nullptr;
    fenster.reset();
}

void Fenstertest::starte()
{
    Hauptfenster->zeige();
    Hauptfenster->startpruefungTakt->tick();
}

bool Fenstertest::warteBis(const std::function<bool()>& bedingung, int zeit)
{
    return QTest::qWaitFor(bedingung, zeit);
}

bool Fenstertest::beendetDasProgramm(const std::function<void()>& aktion)
{
    // Queued before exec, so the action runs once the loop is turning. If nothing ends the loop
    // within 5 s, the fuse leaves it with 1 and the result is false.
    QTimer::singleShot(0, aktion);
    bool abgelaufen = false;
    QTimer sicherung;
    sicherung.setSingleShot(true);
    QObject::connect(&sicherung, &QTimer::timeout, [&] {
        abgelaufen = true;
        QApplication::exit(1);
    });
    sicherung.start(5000);
    const int ergebnis = QApplication::exec();
    bool keinsSichtbar = true;
    for (QWidget* fenster : QApplication::topLevelWidgets())
        keinsSichtbar = keinsSichtbar && !fenster->isVisible();
    return ergebnis == 0 && !abgelaufen && keinsSichtbar;
}

void Fenstertest::tippe(QWidget* ziel, const QString& text)
{
    QTest::keyClicks(ziel, text);
}

void Fenstertest::taste(QWidget* ziel, int taste, Qt::KeyboardModifiers mod)
{
    QTest::keyClick(ziel, static_cast<Qt::Key>(taste), mod);
}
