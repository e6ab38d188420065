// Was jedes Fenster Fenstersystem und Bildschirmleser sagt: Schliessen, Rolle, Eltern, Lage.
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include "app/anfang.h"
#include "app/form1.h"
#include "app/passwortform.h"
#include "gemeinsam/fensterhilfe.h"
#include "gemeinsam/modal.h"
#include "gemeinsam/zugangsbaum.h"
#include "help/hilfe.h"
#include "options/optionen.h"
#include "options/standard.h"
#include "programme/hinzufuegenprogramme.h"
#include "settings/passwort.h"
#include "settings/setup.h"
#include "settings/setupdatei.h"
#include "startsoftware/hinzutel.h"
#include "ui/qtnaehte.h"

namespace {

class UiFenster : public Fenstertest {
protected:
    UiFenster()
    {
        settings::Setupdatei datei;
        datei.lesesetup();
        datei.schreibsetup();
        starte();
    }
};

std::vector<QWidget*> sichtbareFenster()
{
    std::vector<QWidget*> sichtbar;
    for (QWidget* fenster : QApplication::topLevelWidgets())
        if (fenster->isVisible())
            sichtbar.push_back(fenster);
    return sichtbar;
}

enum class Anfrage { Schliessen, Escape };

void verlasse(QWidget* fenster, Anfrage anfrage)
{
    if (anfrage == Anfrage::Schliessen) {
        fenster->close();
        return;
    }
    fenster->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenster));
    QTest::keyClick(fenster, Qt::Key_Escape);
}

// Das Kreuz der Titelleiste (Compositor oder Fenstermanager) tut in jedem Fenster, was Escape tut.
TEST_F(UiFenster, SchliessenWirktInJedemFensterWieEscape)
{
    struct Fall {
        const char* name;
        std::function<void()> oeffne;
        std::function<QWidget*()> fenster;
        std::function<QWidget*()> danach;
    };
    Fensterset& set = *fenster;
    const std::vector<Fall> faelle = {
        {"Programme", [&] { set.zuDenProgrammen(); }, [] { return Hinzufuegenprogramme; },
         [] { return Form1; }},
        {"Startsoftware", [&] { set.zurStartsoftware(); }, [] { return hinzutel; },
         [] { return Form1; }},
        {"Optionen", [&] { set.zuDenOptionen(); }, [] { return Optionen; }, [] { return Form1; }},
        {"Hilfe", [&] { set.zurHilfe(base::Hilfeherkunft::Hauptfenster); }, [] { return Hilfe; },
         [] { return Form1; }},
        {"Hinweis", [&] { set.zumHinweis(); }, [] { return Anfang; }, [] { return Form1; }},
        {"Standard",
         [&] {
             set.zuDenOptionen();
             set.zurStandardabfrage();
         },
         [] { return Standard; }, [] { return Optionen; }},
    };
    for (const Fall& fall : faelle)
        for (const Anfrage anfrage : {Anfrage::Schliessen, Anfrage::Escape}) {
            SCOPED_TRACE(std::string(fall.name) +
                         (anfrage == Anfrage::Schliessen ? " schliessen" : " Escape"));
            fall.oeffne();
            ASSERT_TRUE(fall.fenster()->isVisible());
            verlasse(fall.fenster(), anfrage);
            EXPECT_TRUE(warteBis([&] { return !fall.fenster()->isVisible(); }));
            EXPECT_EQ(sichtbareFenster(), std::vector<QWidget*>{fall.danach()});
            EXPECT_TRUE(fall.danach()->isEnabled());
            set.zumHauptfenster();
        }
    EXPECT_TRUE(meldungen.nimm().empty());
}

// Solange "Standard" offen ist, wartet das Optionsfenster: sein Kreuz tut dann nichts, wie Escape.
TEST_F(UiFenster, GesperrtesOptionsfensterBleibtBeimSchliessen)
{
    fenster->zuDenOptionen();
    fenster->zurStandardabfrage();
    Optionen->close();
    EXPECT_TRUE(Optionen->isVisible());
    EXPECT_TRUE(Standard->isVisible());
}

TEST_F(UiFenster, SchliessenDerPasswortabfrageBeendetDasProgramm)
{
    fenster->zurPasswortabfrage();
    EXPECT_TRUE(beendetDasProgramm([] { Passwortform->close(); }));
}

// Bildschirmleser lesen Hinweis, Standard und die Abfrage als Dialog mit ihrem Text, jedes andere
// Fenster als Fenster. Den Text lesen sie einmal: Jede Zeile gehoert zum Dialog oder benennt ein
// Feld, keine steht lose da (die liest ein Leser sonst ein zweites Mal, Orca ohne die kurzen).
TEST_F(UiFenster, DialogeLesenIhrenTextEinmal)
{
    struct Fall {
        ui::Fenster* fenster;
        QAccessible::Role rolle;
        QString beschreibung;
    };
    const std::vector<Fall> faelle = {
        {Anfang, QAccessible::Dialog,
         "Willkommen Sie benutzen dises Programm das erste mal? Dann empfehle ich Ihnen einen "
         "kurzen Blick in die Hilfe zu werfen, um einen groben Überblick über die Fuktionen  und "
         "die Bedienung zu bekommen. Viel Spaß beim surfen!"},
        {Standard, QAccessible::Dialog,
         "Warnung !! Wollen Sie wirklich alles auf den Standardwert zurücksetzen?"},
        {Passwortform, QAccessible::Dialog, ""},
        {Form1, QAccessible::Window, ""},
        {Hinzufuegenprogramme, QAccessible::Window, ""},
        {hinzutel, QAccessible::Window, ""},
        {Optionen, QAccessible::Window, ""},
        {Hilfe, QAccessible::Window, ""},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.fenster->windowTitle().toStdString());
        const Zugangseintrag eintrag = zugang(fall.fenster);
        EXPECT_EQ(eintrag.rolle, fall.rolle);
        EXPECT_EQ(eintrag.name, fall.fenster->windowTitle());
        EXPECT_EQ(eintrag.beschreibung, fall.beschreibung);
        if (fall.rolle != QAccessible::Dialog)
            continue;
        for (QLabel* zeile : fall.fenster->flaeche()->findChildren<QLabel*>())
            EXPECT_FALSE(QAccessible::queryAccessibleInterface(zeile)
                             ->relations(QAccessible::Labelled)
                             .isEmpty())
                << zeile->text().toStdString();
    }
}

// Die echte Meldungsbox; liefert ihr Elternfenster, waehrend sie offen ist.
QWidget* elternDerMeldung()
{
    QWidget* eltern = nullptr;
    QTimer::singleShot(0, [&eltern] {
        if (QMessageBox* box = warteAufModal<QMessageBox>()) {
            eltern = box->parentWidget();
            EXPECT_EQ(box->windowHandle()->transientParent(),
                      eltern ? eltern->windowHandle() : nullptr);
            box->accept();
        }
    });
    ui::QtMeldungsanzeige().meldung("Probe");
    return eltern;
}

// Ohne Fokus (etwa nach einem Wechsel auf ein anderes Programm) steht eine Meldung trotzdem ueber
// dem sichtbaren Fenster; "Standard" ueber dem Optionsfenster, das es sperrt.
TEST_F(UiFenster, MeldungUndStandardHabenImmerIhrFensterAlsEltern)
{
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    EXPECT_EQ(elternDerMeldung(), Form1);

    fenster->zuDenOptionen();
    QApplication::setActiveWindow(nullptr);
    fenster->zurStandardabfrage();
    ASSERT_NE(Standard->windowHandle(), nullptr);
    EXPECT_EQ(Standard->windowHandle()->transientParent(), Optionen->windowHandle());
    QApplication::setActiveWindow(nullptr);
    EXPECT_EQ(elternDerMeldung(), Standard);
}

// Waechst ein Fenster ueber den unteren Bildschirmrand, rueckt es hoch; sonst bleibt es stehen.
TEST_F(UiFenster, GewachsenesFensterBleibtGanzAufDemBildschirm)
{
    fenster->zuDenOptionen();
    const QRect flaeche = Optionen->screen()->availableGeometry();
    const int unten = flaeche.y() + flaeche.height();
    Optionen->move(flaeche.x() + 10, unten - Optionen->aussenhoehe() - 20);
    const QPoint vorher = Optionen->pos();

    Optionen->setzeAussenhoehe(Optionen->aussenhoehe() + 10);
    EXPECT_EQ(Optionen->pos(), vorher);

    Optionen->setzeAussenhoehe(Optionen->aussenhoehe() + 100);
    EXPECT_EQ(Optionen->pos(), QPoint(vorher.x(), unten - Optionen->aussenhoehe()));

    Optionen->setzeAussenhoehe(flaeche.height() + 50);
    EXPECT_EQ(Optionen->pos().y(), flaeche.y()) << "der obere Rand bleibt sichtbar";
}

} // namespace
