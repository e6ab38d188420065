// Was jedes Fenster Fenstersystem und Bildschirmleser sagt: Schliessen, Rolle, Eltern, Lage.
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include "gemeinsam/fensterhilfe.h"
#include "gemeinsam/modal.h"
#include "gemeinsam/zugangsbaum.h"
#include "hauptfenster/hauptfenster.h"
#include "hauptfenster/hinweis.h"
#include "hauptfenster/passwortabfrage.h"
#include "help/hilfefenster.h"
#include "options/optionsfenster.h"
#include "options/standardabfrage.h"
#include "programme/programmfenster.h"
#include "settings/passwort.h"
#include "settings/setup.h"
#include "settings/setupdatei.h"
#include "startsoftware/startsoftwarefenster.h"
#include "ui/qtnaehte.h"

namespace {

// GoogleTest builds a new fixture object for each test, so the setup file is read, written back
// and the windows started anew before each test body. The order in the constructor counts: the
// file is written before starte() runs.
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

// The order of topLevelWidgets() is not specified, so the result suits comparison with a list of
// one window. Such a comparison shows two things at once: the expected window is visible, and no
// other one was left open.
std::vector<QWidget*> sichtbareFenster()
{
    std::vector<QWidget*> sichtbar;
    for (QWidget* fenster : QApplication::topLevelWidgets())
        if (fenster->isVisible())
            sichtbar.push_back(fenster);
    return sichtbar;
}

enum class Anfrage { Schliessen, Escape };

// An ASSERT in here leaves just this function, not the calling test. If the window never becomes
// active, no Escape is sent and the caller goes on to its own checks, which then report the window
// as still visible.
void verlasse(QWidget* fenster, Anfrage anfrage)
{
    if (anfrage == Anfrage::Schliessen) {
        fenster->close();
        return;
    }
    // The key press stands for a user's input, so the window must be active first; close() above
    // needs no focus.
    fenster->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenster));
    QTest::keyClick(fenster, Qt::Key_Escape);
}

// Das Kreuz der Titelleiste (Compositor oder Fenstermanager) tut in jedem Fenster, was Escape tut.
TEST_F(UiFenster, SchliessenWirktInJedemFensterWieEscape)
{
    // fenster and danach are functions, so the global window pointers are read at each check and
    // not when the table is built. danach names the one window that must be visible and usable
    // after leaving.
    struct Fall {
        const char* name;
        std::function<void()> oeffne;
        std::function<QWidget*()> fenster;
        std::function<QWidget*()> danach;
    };
    app::Fensterset& set = *fenster;
    const std::vector<Fall> faelle = {
        {"Programme", [&] { set.zuDenProgrammen(); }, [] { return Programmfenster; },
         [] { return Hauptfenster; }},
        {"Startsoftware", [&] { set.zurStartsoftware(); }, [] { return Startsoftwarefenster; },
         [] { return Hauptfenster; }},
        {"Optionen", [&] { set.zuDenOptionen(); }, [] { return Optionsfenster; },
         [] { return Hauptfenster; }},
        {"Hilfe", [&] { set.zurHilfe(fensterlogik::Hilfeherkunft::Hauptfenster); },
         [] { return Hilfefenster; }, [] { return Hauptfenster; }},
        {"Hinweis", [&] { set.zumHinweis(); }, [] { return Hinweisfenster; },
         [] { return Hauptfenster; }},
        {"Standard",
         [&] {
             // "Standard" is opened from the options window, so that one has to be shown first; it
             // is also the window that must remain afterwards.
             set.zuDenOptionen();
             set.zurStandardabfrage();
         },
         [] { return Standardabfrage; }, [] { return Optionsfenster; }},
    };
    for (const Fall& fall : faelle)
        for (const Anfrage anfrage : {Anfrage::Schliessen, Anfrage::Escape}) {
            SCOPED_TRACE(std::string(fall.name) +
                         (anfrage == Anfrage::Schliessen ? " schliessen" : " Escape"));
            fall.oeffne();
            ASSERT_TRUE(fall.fenster()->isVisible());
            verlasse(fall.fenster(), anfrage);
            // Leaving may take effect after the event loop has run, so the check polls instead of
            // testing visibility straight away.
            EXPECT_TRUE(warteBis([&] { return !fall.fenster()->isVisible(); }));
            EXPECT_EQ(sichtbareFenster(), std::vector<QWidget*>{fall.danach()});
            EXPECT_TRUE(fall.danach()->isEnabled());
            // Each round has to start from the main window. After "Standard" the options window is
            // still open, and the next round would otherwise begin there.
            set.zumHauptfenster();
        }
    // Checked once after the twelve rounds (six windows, two ways of leaving): none of them may
    // have raised a message.
    EXPECT_TRUE(meldungen.nimm().empty());
}

// Solange "Standard" offen ist, wartet das Optionsfenster: sein Kreuz tut dann nichts, wie Escape.
TEST_F(UiFenster, GesperrtesOptionsfensterBleibtBeimSchliessen)
{
    fenster->zuDenOptionen();
    fenster->zurStandardabfrage();
    // close() delivers its close event even to a window that is blocked for input, so the window
    // itself has to refuse it.
    Optionsfenster->close();
    EXPECT_TRUE(Optionsfenster->isVisible());
    EXPECT_TRUE(Standardabfrage->isVisible());
}

TEST_F(UiFenster, SchliessenDerPasswortabfrageBeendetDasProgramm)
{
    // The closing step is passed as a function so that the helper can run it itself and observe
    // whether the program ends.
    fenster->zurPasswortabfrage();
    EXPECT_TRUE(beendetDasProgramm([] { Passwortabfrage->close(); }));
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
    // Descriptions are compared character for character, including the double space in the first
    // one. An empty string demands that no description is reported, which also holds for the
    // password prompt although its role is Dialog.
    const std::vector<Fall> faelle = {
        {Hinweisfenster, QAccessible::Dialog,
         "Willkommen Sie benutzen dises Programm das erste mal? Dann empfehle ich Ihnen einen "
         "kurzen Blick in die Hilfe zu werfen, um einen groben Überblick über die Fuktionen  und "
         "die Bedienung zu bekommen. Viel Spaß beim surfen!"},
        {Standardabfrage, QAccessible::Dialog,
         "Warnung !! Wollen Sie wirklich alles auf den Standardwert zurücksetzen?"},
        {Passwortabfrage, QAccessible::Dialog, ""},
        {Hauptfenster, QAccessible::Window, ""},
        {Programmfenster, QAccessible::Window, ""},
        {Startsoftwarefenster, QAccessible::Window, ""},
        {Optionsfenster, QAccessible::Window, ""},
        {Hilfefenster, QAccessible::Window, ""},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.fenster->windowTitle().toStdString());
        const Zugangseintrag eintrag = zugang(fall.fenster);
        EXPECT_EQ(eintrag.rolle, fall.rolle);
        EXPECT_EQ(eintrag.name, fall.fenster->windowTitle());
        EXPECT_EQ(eintrag.beschreibung, fall.beschreibung);
        if (fall.rolle != QAccessible::Dialog)
            continue;
        // A QLabel with a buddy reports a Labelled relation to the field it names. An empty list
        // therefore means a loose line, and the failure prints its text.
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
    // The callback writes to this local by reference, which is valid because meldung() does not
    // return before the box is closed. The result stays null if no box appeared or if the box has
    // no parent.
    QWidget* eltern = nullptr;
    QTimer::singleShot(0, [&eltern] {
        if (QMessageBox* box = warteAufModal<QMessageBox>()) {
            eltern = box->parentWidget();
            // The parent widget is Qt's own bookkeeping; the transient parent of the native window
            // is what the window system uses for stacking. Both have to agree, including the case
            // without a parent.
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
    // Takes the active window away so that the parent cannot be derived from it; the assertion
    // makes sure this precondition really holds.
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    EXPECT_EQ(elternDerMeldung(), Hauptfenster);

    fenster->zuDenOptionen();
    QApplication::setActiveWindow(nullptr);
    fenster->zurStandardabfrage();
    // windowHandle() is null until the native window exists, so this guards the dereference below.
    ASSERT_NE(Standardabfrage->windowHandle(), nullptr);
    EXPECT_EQ(Standardabfrage->windowHandle()->transientParent(), Optionsfenster->windowHandle());
    // Showing "Standard" may have made it active again, so the active window is cleared once more
    // before the message.
    QApplication::setActiveWindow(nullptr);
    EXPECT_EQ(elternDerMeldung(), Standardabfrage);
}

// Waechst ein Fenster ueber den unteren Bildschirmrand, rueckt es hoch; sonst bleibt es stehen.
TEST_F(UiFenster, GewachsenesFensterBleibtGanzAufDemBildschirm)
{
    fenster->zuDenOptionen();
    const QRect flaeche = Optionsfenster->screen()->availableGeometry();
    // y plus height is the first row below the usable area; QRect::bottom() would be one less.
    // With y 0 and height 1000 this gives 1000, not 999.
    const int unten = flaeche.y() + flaeche.height();
    // Leaves 20 pixels free below the window. Growing by 10 still leaves 10, so the position must
    // not change. Growing by another 100 would reach 90 pixels past the edge, so the window must
    // move up by exactly 90, with x unchanged.
    Optionsfenster->move(flaeche.x() + 10, unten - Optionsfenster->aussenhoehe() - 20);
    const QPoint vorher = Optionsfenster->pos();

    Optionsfenster->setzeAussenhoehe(Optionsfenster->aussenhoehe() + 10);
    EXPECT_EQ(Optionsfenster->pos(), vorher);

    Optionsfenster->setzeAussenhoehe(Optionsfenster->aussenhoehe() + 100);
    EXPECT_EQ(Optionsfenster->pos(), QPoint(vorher.x(), unten - Optionsfenster->aussenhoehe()));

    // Now the window is 50 pixels taller than the usable area and cannot fit. Aligning the lower
    // edge would push the title bar off the top, so y stops at the upper edge.
    Optionsfenster->setzeAussenhoehe(flaeche.height() + 50);
    EXPECT_EQ(Optionsfenster->pos().y(), flaeche.y()) << "der obere Rand bleibt sichtbar";
}

} // namespace
