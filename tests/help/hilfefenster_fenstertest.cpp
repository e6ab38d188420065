/*
 * Drives the real help window with synthetic mouse and key events, sent by the small helpers
 * below, and checks what the widgets show afterwards. The tests reach the windows through shared
 * global pointers and change settings through laufendesFensterset(). The sliding credits picture
 * and the colour field run on timers, which the tests advance by calling tick() by hand instead of
 * waiting. Clicked links normally end in the fixture's recording shell; the last test puts the
 * real one in its place.
 */
#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/zufall.h"
#include "gemeinsam/fensterhilfe.h"
#include "gemeinsam/umgebung.h"
#include "hauptfenster/hauptfenster.h"
#include "hauptfenster/hinweis.h"
#include "help/hilfefenster.h"
#include "launch/linuxshell.h"
#include "options/optionsfenster.h"
#include "programme/programmfenster.h"
#include "settings/setup.h"
#include "settings/setupdatei.h"
#include "startsoftware/startsoftwarefenster.h"
#include "ui/behaelter.h"
#include "ui/bild.h"
#include "ui/etikett.h"
#include "ui/knopf.h"
#include "ui/textseite.h"
#include "ui/zeitgeber.h"

namespace {

using HilfeFenster = Fenstertest;

QColor schriftfarbe(const QWidget* w)
{
    return w->palette().color(QPalette::WindowText);
}

QColor hintergrund(const QWidget* w)
{
    return w->palette().color(QPalette::Window);
}

// Mausbewegung ohne Taste, wie sie Qt zustellt (auch an die Eltern, wenn niemand sie annimmt).
void bewege(QWidget* ziel, QPoint pos)
{
    QMouseEvent ereignis(QEvent::MouseMove, pos, ziel->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
    QApplication::sendEvent(ziel, &ereignis);
}

void bewege(QWidget* ziel)
{
    bewege(ziel, ziel->rect().center());
}

// Ein Klick vor dem ersten Zeichnen des Fensters ginge verloren.
void klicke(QWidget* ziel)
{
    // ASSERT_TRUE leaves only this helper, not the calling test. If the window never appears, the
    // failure is recorded, the click is left out and the test goes on.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ziel->window()));
    QTest::mouseClick(ziel, Qt::LeftButton, Qt::NoModifier, ziel->rect().center());
}

// Eine setup.cfg wie nach dem ersten Lauf: der Start zeigt dann keinen Hinweis.
void legeSetupAn()
{
    settings::Setupdatei datei;
    datei.lesesetup();
}

// One way into the help window, with the page it must show and the window that Cancel must bring
// back. zurueck is a function because the table is built before starte(): the global pointer is
// read only when called.
struct Oeffner {
    const char* name;
    std::function<void()> oeffne; // vom sichtbaren Hauptfenster aus, wie ein Benutzer
    int thema;
    std::function<ui::Fenster*()> zurueck;
};

// Checks that exactly one page is open. Topics count from 1 and the arrays from 0, so topic 4
// means seiten[3] visible and themenVerweise[3] blue, with the other six pages hidden and their
// entries black.
void pruefeSeite(int gewaehlt)
{
    // isVisible() is false for a child of a hidden window, so the window itself must be showing
    // before the pages can be judged.
    ASSERT_TRUE(Hilfefenster->sichtbar());
    EXPECT_EQ(Hilfefenster->hilfeThema(), gewaehlt);
    for (int thema = 1; thema <= 7; ++thema) {
        const auto i = static_cast<std::size_t>(thema - 1);
        EXPECT_EQ(Hilfefenster->seiten[i]->isVisible(), thema == gewaehlt) << thema;
        EXPECT_EQ(schriftfarbe(Hilfefenster->themenVerweise[i]),
                  thema == gewaehlt ? QColor(0, 0, 255) : QColor(0, 0, 0))
            << thema;
    }
}

} // namespace

TEST_F(HilfeFenster, JederOeffnerZeigtSeineSeiteUndAbbrechenFuehrtZurueck)
{
    const std::vector<Oeffner> oeffner = {
        {"Info", [] { Hauptfenster->infoEintrag->trigger(); }, 7, [] { return Hauptfenster; }},
        {"Bedienung nach Info",
         [] {
             // Info leaves the window on topic 7. Opening it again from the main window must
             // select topic 1 and hide page 7.
             Hauptfenster->infoEintrag->trigger();
             klicke(Hilfefenster->abbrechenKnopf);
             Hauptfenster->bedienungEintrag->trigger();
         },
         1, [] { return Hauptfenster; }},
        {"Programmliste",
         [] {
             Hauptfenster->programmeEintrag->trigger();
             klicke(Programmfenster->hilfeKnopf);
         },
         4, [] { return Programmfenster; }},
        {"Startsoftware",
         [] {
             Hauptfenster->telefongesellschaftenEintrag->trigger();
             klicke(Startsoftwarefenster->hilfeKnopf);
         },
         5, [] { return Startsoftwarefenster; }},
        {"Optionen",
         [] {
             Hauptfenster->optionenEintrag->trigger();
             klicke(Optionsfenster->hilfeKnopf);
         },
         3, [] { return Optionsfenster; }},
    };
    // Must come before the first starte(), otherwise the start shows the hint, while the cases
    // expect to begin at the main window.
    legeSetupAn();
    for (const Oeffner& fall : oeffner) {
        SCOPED_TRACE(fall.name);
        starte();
        ASSERT_TRUE(Hauptfenster->sichtbar());
        fall.oeffne();
        pruefeSeite(fall.thema);

        klicke(Hilfefenster->abbrechenKnopf);
        EXPECT_FALSE(Hilfefenster->sichtbar());
        ui::Fenster* ziel = fall.zurueck();
        EXPECT_TRUE(ziel->sichtbar());
        // Closes the window that came back, so that the next case does not begin with it still
        // open.
        ziel->verberge();
    }
}

TEST_F(HilfeFenster, VomHinweisAufSeiteEinsUndZurueckZumHauptfenster)
{
    starte();
    ASSERT_TRUE(Hinweisfenster->sichtbar());
    klicke(Hinweisfenster->hilfeKnopf);
    pruefeSeite(1);
    // Escape klickt den Abbrechen-Knopf des Fensters.
    EXPECT_TRUE(Hilfefenster->abbrechenKnopf->istAbbrechen());
    EXPECT_EQ(Hilfefenster->abbrechenKnopf->text(), "&Abbrechen");
    klicke(Hilfefenster->abbrechenKnopf);
    EXPECT_FALSE(Hilfefenster->sichtbar());
    EXPECT_TRUE(Hauptfenster->sichtbar());
}

TEST_F(HilfeFenster, MasseUndSeitenBeimZeigen)
{
    Hilfefenster->zeige();
    EXPECT_EQ(Hilfefenster->aussenbreite(), 450);
    EXPECT_EQ(Hilfefenster->aussenhoehe(), 453);
    const std::vector<std::pair<QWidget*, QRect>> erwartet = {
        {Hilfefenster->Kettenruf, {184, 40, 249, 340}},
        {Hilfefenster->Benutzung, {184, 40, 249, 340}},
        {Hilfefenster->Optionenhelp, {184, 40, 249, 340}},
        {Hilfefenster->Programme, {184, 40, 249, 340}},
        {Hilfefenster->Telefongesellschaften, {184, 40, 249, 348}},
        {Hilfefenster->Sonstiges, {184, 40, 249, 348}},
        {Hilfefenster->Credits, {184, 41, 249, 348}},
        {Hilfefenster->themenGruppe, {5, 36, 172, 201}},
        {Hilfefenster->titelBild, {56, 0, 313, 41}},
        {Hilfefenster->farbfeld, {8, 256, 170, 100}},
    };
    for (const auto& [widget, rechteck] : erwartet)
        EXPECT_EQ(widget->geometry(), rechteck);
    EXPECT_EQ(Hilfefenster->creditsBild->geometry(), QRect(30, 64, 185, 89));

    // Terminalschrift fuer "7)  Credits"; die anderen in der Fensterschrift.
    const QFontInfo credits(Hilfefenster->themenVerweise[6]->font());
    // QFontInfo reports the font Qt really found, not the one asked for, so these checks depend on
    // a matching fixed-width font being installed.
    EXPECT_TRUE(credits.fixedPitch());
    EXPECT_EQ(credits.pixelSize(), 12);
    EXPECT_FALSE(QFontInfo(Hilfefenster->themenVerweise[0]->font()).fixedPitch());
    EXPECT_EQ(Hilfefenster->themenVerweise[6]->text(), "7)  Credits");
}

// The pages accept typing, but nothing typed is kept: after closing and showing the window again,
// the page must hold the text it had before.
TEST_F(HilfeFenster, GetipptesAufDenSeitenBleibtNicht)
{
    Hilfefenster->zeige();
    ui::Textseite* seite = Hilfefenster->Kettenruf;
    EXPECT_FALSE(seite->isReadOnly());
    EXPECT_EQ(seite->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    const std::string vorher = seite->text();
    seite->moveCursor(QTextCursor::Start);
    tippe(seite, "Notiz ");
    EXPECT_EQ(seite->text(), "Notiz " + vorher);
    // Tab geht weiter zum naechsten Element, statt im Text zu landen.
    QTest::keyClick(seite, Qt::Key_Tab);
    EXPECT_EQ(seite->text(), "Notiz " + vorher);

    klicke(Hilfefenster->abbrechenKnopf);
    Hilfefenster->zeige();
    EXPECT_EQ(seite->text(), vorher);
}

TEST_F(HilfeFenster, CreditsBildGleitetHereinUndStartetBeimKlickNeu)
{
    laufendesFensterset().einstellungen().setup.Animation = "true";
    laufendesFensterset().zurHilfe(fensterlogik::Hilfeherkunft::Info);
    EXPECT_EQ(Hilfefenster->creditsBild->pos(), QPoint(-140, -88));
    EXPECT_TRUE(Hilfefenster->einblendTakt->aktiv());
    EXPECT_EQ(Hilfefenster->einblendTakt->intervall(), 100);

    for (int i = 0; i < 19; ++i)
        Hilfefenster->einblendTakt->tick();
    // After 19 ticks: -140 + 19 * 5 = -45 and -88 + 19 * 8 = 64. The final height is reached, the
    // way to the right is not.
    EXPECT_EQ(Hilfefenster->creditsBild->pos(), QPoint(-45, 64));

    // Klick auf "7)  Credits" mitten im Gleiten: von vorn.
    klicke(Hilfefenster->themenVerweise[6]);
    EXPECT_EQ(Hilfefenster->creditsBild->pos(), QPoint(-140, -88));
    // 33 ticks leave the picture at -140 + 33 * 5 = 25, so the timer must still run. The 34th
    // reaches 30 and stops it, counted from the restart.
    for (int i = 0; i < 33; ++i)
        Hilfefenster->einblendTakt->tick();
    EXPECT_TRUE(Hilfefenster->einblendTakt->aktiv());
    Hilfefenster->einblendTakt->tick();
    EXPECT_EQ(Hilfefenster->creditsBild->pos(), QPoint(30, 64));
    EXPECT_FALSE(Hilfefenster->einblendTakt->aktiv());

    // Ohne Animationen bleibt das Bild, wo es ist.
    laufendesFensterset().einstellungen().setup.Animation = "false";
    klicke(Hilfefenster->themenVerweise[6]);
    EXPECT_EQ(Hilfefenster->creditsBild->pos(), QPoint(30, 64));
    EXPECT_FALSE(Hilfefenster->einblendTakt->aktiv());
    EXPECT_EQ(Hilfefenster->hilfeThema(), 7);
}

// Cancelling hides the window but leaves einblendTakt running. The slide goes on unseen to its
// end, and only then does the timer stop.
TEST_F(HilfeFenster, VerlassenHaeltDieEinblendungNichtAn)
{
    laufendesFensterset().einstellungen().setup.Animation = "true";
    Hilfefenster->zeige();
    klicke(Hilfefenster->themenVerweise[6]);
    klicke(Hilfefenster->abbrechenKnopf);
    EXPECT_FALSE(Hilfefenster->sichtbar());
    EXPECT_TRUE(Hilfefenster->einblendTakt->aktiv());
    for (int i = 0; i < 34; ++i)
        Hilfefenster->einblendTakt->tick();
    EXPECT_EQ(Hilfefenster->creditsBild->pos(), QPoint(30, 64));
    EXPECT_FALSE(Hilfefenster->einblendTakt->aktiv());
}

namespace {

// Takes the place of the random source while it exists and hands out whatever wert holds, ignoring
// the limit asked for. It registers itself by address, so it must outlive the draws of the test; a
// second one would replace it.
class Zufallsattrappe : public base::Zufallsquelle {
public:
    Zufallsattrappe() { base::setzeZufallsquelle(this); }
    ~Zufallsattrappe() override { base::setzeZufallsquelle(nullptr); }
    void saeVonUhr() override {}
    std::int32_t naechste(std::int32_t) override { return wert; }
    std::int32_t wert = 0;
};

} // namespace

TEST_F(HilfeFenster, FarbfeldAnAusUndBeimNeuenZeigen)
{
    Zufallsattrappe zufall;
    Hilfefenster->zeige();
    const QColor flaeche = Hilfefenster->palette().color(QPalette::Window);
    EXPECT_EQ(hintergrund(Hilfefenster->farbfeld), flaeche);
    EXPECT_FALSE(Hilfefenster->farbTakt->aktiv());
    EXPECT_EQ(Hilfefenster->farbTakt->intervall(), 500);

    klicke(Hilfefenster->farbfeldAn);
    EXPECT_TRUE(Hilfefenster->farbTakt->aktiv());
    zufall.wert = 3;
    Hilfefenster->farbTakt->tick();
    EXPECT_EQ(hintergrund(Hilfefenster->farbfeld), QColor(255, 255, 0));
    zufall.wert = 6;
    Hilfefenster->farbTakt->tick();
    EXPECT_EQ(hintergrund(Hilfefenster->farbfeld), QColor(128, 0, 128));

    klicke(Hilfefenster->farbfeldAus);
    EXPECT_FALSE(Hilfefenster->farbTakt->aktiv());
    EXPECT_EQ(hintergrund(Hilfefenster->farbfeld), flaeche);

    // Verlassen und wieder Zeigen haelt das Farbfeld ebenfalls an.
    klicke(Hilfefenster->farbfeldAn);
    // wert is still 6, so the field is purple when the window closes. Without this tick the
    // comparison with flaeche below would hold even if nothing were reset.
    Hilfefenster->farbTakt->tick();
    klicke(Hilfefenster->abbrechenKnopf);
    Hilfefenster->zeige();
    EXPECT_FALSE(Hilfefenster->farbTakt->aktiv());
    EXPECT_EQ(hintergrund(Hilfefenster->farbfeld), flaeche);
    EXPECT_EQ(Hilfefenster->farbfeld->size(), QSize(170, 100));
}

TEST_F(HilfeFenster, VerweiseGehenUeberDieShell)
{
    Hilfefenster->zeige();
    EXPECT_EQ(Hilfefenster->homepageVerweis->text(), "https://www.kettenruf.example");
    klicke(Hilfefenster->homepageVerweis);
    // The next two links need the credits page open before they can be clicked. Choosing the topic
    // itself must add no entry to the list.
    klicke(Hilfefenster->themenVerweise[6]);
    klicke(Hilfefenster->creditsHomepageVerweis);
    klicke(Hilfefenster->rueckmeldeVerweis);
    const std::vector<Start> erwartet = {
        {"https://www.kettenruf.example", "", ""},
        {"https://www.kettenruf.example", "", ""},
        {"mailto:feedback@kettenruf.example?subject=Feedback%20zum%20Kettenruf2", "", ""},
    };
    EXPECT_EQ(shell.starts, erwartet);
    EXPECT_EQ(Hilfefenster->homepageVerweis->toolTip(), "Zur Homepage Quellwerk");
    EXPECT_EQ(Hilfefenster->creditsHomepageVerweis->toolTip(), "Zur Homepage Quellwerk");
    EXPECT_EQ(Hilfefenster->rueckmeldeVerweis->toolTip(), "Anklicken um eine E-Mail zu schreiben");
}

// Two effects follow the mouse separately. The underline of a topic goes when the pointer moves
// onto the group or the free surface; the red of a link goes when a surface beside it gets the
// move.
TEST_F(HilfeFenster, UnterstreichungUndLinkfarbenFolgenDerMaus)
{
    Hilfefenster->zeige();
    ui::Etikett* label1 = Hilfefenster->themenVerweise[0];
    ui::Etikett* label2 = Hilfefenster->themenVerweise[1];

    // Vom ersten Thema ueber die Gruppe zum zweiten.
    bewege(label1);
    EXPECT_TRUE(label1->font().underline());
    // A point in the gap, halfway between the lower edge of the first topic and the top of the
    // second. The ASSERT makes sure that no child widget lies there, so that the group itself gets
    // the move.
    const QPoint zwischen(label1->x() + 4, (label1->geometry().bottom() + label2->y()) / 2 + 1);
    ASSERT_EQ(Hilfefenster->themenGruppe->childAt(zwischen), nullptr);
    bewege(Hilfefenster->themenGruppe, zwischen);
    EXPECT_FALSE(label1->font().underline());
    bewege(label2);
    EXPECT_TRUE(label2->font().underline());
    EXPECT_FALSE(label1->font().underline());

    // Verweise werden rot; Farbfeld, Credits und freie Flaeche setzen die Farben zurueck.
    const QColor textfarbe = QApplication::palette().color(QPalette::WindowText);
    EXPECT_EQ(schriftfarbe(Hilfefenster->homepageVerweis), QColor(0, 0, 128));
    bewege(Hilfefenster->homepageVerweis);
    EXPECT_EQ(schriftfarbe(Hilfefenster->homepageVerweis), QColor(255, 0, 0));
    bewege(Hilfefenster->farbfeld, {2, 2});
    EXPECT_EQ(schriftfarbe(Hilfefenster->homepageVerweis), QColor(0, 0, 128));
    // The colour field resets the link but leaves the underline of the second topic alone; that
    // goes at the free surface further down.
    EXPECT_TRUE(label2->font().underline());

    klicke(Hilfefenster->themenVerweise[6]);
    // Going straight from one link to the next does not reset the first, so both are red at once
    // until the page itself gets the move.
    bewege(Hilfefenster->creditsHomepageVerweis);
    bewege(Hilfefenster->rueckmeldeVerweis);
    EXPECT_EQ(schriftfarbe(Hilfefenster->creditsHomepageVerweis), QColor(255, 0, 0));
    EXPECT_EQ(schriftfarbe(Hilfefenster->rueckmeldeVerweis), QColor(255, 0, 0));
    bewege(Hilfefenster->Credits, {3, 3});
    EXPECT_EQ(schriftfarbe(Hilfefenster->creditsHomepageVerweis), textfarbe);
    EXPECT_EQ(schriftfarbe(Hilfefenster->rueckmeldeVerweis), textfarbe);

    bewege(Hilfefenster->homepageVerweis);
    bewege(Hilfefenster->flaeche(), {2, 420});
    EXPECT_EQ(schriftfarbe(Hilfefenster->homepageVerweis), QColor(0, 0, 128));
    EXPECT_FALSE(label2->font().underline());
}

// Follows two links through the real shell to a started program. A small script takes the place of
// xdg-open and shows exactly which arguments would reach it.
TEST_F(HilfeFenster, VerweiseKommenBeimEchtenOeffnerAn)
{
    // Ein xdg-open, das nur seine Argumente aufschreibt; die echte Shell findet es im PATH.
    const std::filesystem::path bin = verzeichnis.pfad() / "bin";
    std::filesystem::create_directories(bin);
    const std::filesystem::path protokoll = verzeichnis.pfad() / "geoeffnet";
    Testverzeichnis::schreibe(bin / "xdg-open",
                              "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + protokoll.string() + "'\n");
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    const Suchpfad suchpfad(bin);
    {
        launch::LinuxShell echteShell;
        base::setzeShell(&echteShell);
        Hilfefenster->zeige();
        klicke(Hilfefenster->themenVerweise[6]);
        klicke(Hilfefenster->creditsHomepageVerweis);
        // The script runs as its own process and writes at some later moment. Waiting here before
        // the second click keeps the two lines in a fixed order.
        ASSERT_TRUE(warteBis([&] { return std::filesystem::exists(protokoll); }));
        klicke(Hilfefenster->rueckmeldeVerweis);
        ASSERT_TRUE(warteBis(
            [&] { return Testverzeichnis::lies(protokoll).find("mailto") != std::string::npos; }));
        // Puts the recording shell back while echteShell still exists, since the registered
        // pointer must not outlive the object.
        base::setzeShell(&shell);
    }
    EXPECT_EQ(Testverzeichnis::lies(protokoll),
              "https://www.kettenruf.example\n"
              "mailto:feedback@kettenruf.example?subject=Feedback%20zum%20Kettenruf2\n");
    EXPECT_TRUE(shell.starts.empty());
}
