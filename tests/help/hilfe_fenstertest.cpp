/*
 * Operates the help window like a user and checks its pages, the sliding picture, the colour
 * field, the links and the reaction to the mouse. Animation and colour changes are driven by
 * calling the timers' tick() directly, so the expected positions and colours follow from the
 * number of ticks and not from elapsed time. Random values come from a stub. Links end in the
 * shell recorder, except in the last test, which puts a real shell in its place for a while.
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

#include "app/anfang.h"
#include "app/form1.h"
#include "base/zufall.h"
#include "gemeinsam/fensterhilfe.h"
#include "gemeinsam/umgebung.h"
#include "help/hilfe.h"
#include "launch/linuxshell.h"
#include "options/optionen.h"
#include "programme/hinzufuegenprogramme.h"
#include "settings/setup.h"
#include "settings/setupdatei.h"
#include "startsoftware/hinzutel.h"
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
    // The event goes straight to the widget and is handled before sendEvent returns. The real
    // pointer does not move, so the tests can check the effect at once.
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
    // A failed ASSERT leaves just this helper and not the calling test, which goes on and reports
    // its own failures.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ziel->window()));
    QTest::mouseClick(ziel, Qt::LeftButton, Qt::NoModifier, ziel->rect().center());
}

// Eine setup.cfg wie nach dem ersten Lauf: der Start zeigt dann keinen Hinweis.
void legeSetupAn()
{
    settings::Setupdatei datei;
    // Reading is enough, because it creates the missing file; the object itself is not needed
    // afterwards.
    datei.lesesetup();
}

// One row for each way into the help. The window pointers are read inside the functions, so they
// are looked up when the row is used and not when the table is built.
struct Oeffner {
    const char* name;
    std::function<void()> oeffne; // vom sichtbaren Hauptfenster aus, wie ein Benutzer
    int thema;
    std::function<ui::Fenster*()> zurueck;
};

void pruefeSeite(int gewaehlt)
{
    ASSERT_TRUE(Hilfe->sichtbar());
    EXPECT_EQ(Hilfe->hilfeThema(), gewaehlt);
    // Topics count from 1 and the arrays from 0, so topic 4 is at index 3. Exactly the chosen page
    // may be visible, and its entry is blue while the others are black.
    for (int thema = 1; thema <= 7; ++thema) {
        const auto i = static_cast<std::size_t>(thema - 1);
        EXPECT_EQ(Hilfe->seiten[i]->isVisible(), thema == gewaehlt) << thema;
        EXPECT_EQ(schriftfarbe(Hilfe->themenVerweise[i]),
                  thema == gewaehlt ? QColor(0, 0, 255) : QColor(0, 0, 0))
            << thema;
    }
}

} // namespace

TEST_F(HilfeFenster, JederOeffnerZeigtSeineSeiteUndAbbrechenFuehrtZurueck)
{
    const std::vector<Oeffner> oeffner = {
        {"Info", [] { Form1->infoEintrag->trigger(); }, 7, [] { return Form1; }},
        {"Bedienung nach Info",
         [] {
             // Visits page 7 first, so that the case proves a later opener chooses its own page
             // instead of keeping the last one.
             Form1->infoEintrag->trigger();
             klicke(Hilfe->abbrechenKnopf);
             Form1->bedienungEintrag->trigger();
         },
         1, [] { return Form1; }},
        {"Programmliste",
         [] {
             Form1->programmeEintrag->trigger();
             klicke(Hinzufuegenprogramme->hilfeKnopf);
         },
         4, [] { return Hinzufuegenprogramme; }},
        {"Startsoftware",
         [] {
             Form1->telefongesellschaftenEintrag->trigger();
             klicke(hinzutel->hilfeKnopf);
         },
         5, [] { return hinzutel; }},
        {"Optionen",
         [] {
             Form1->optionenEintrag->trigger();
             klicke(Optionen->hilfeKnopf);
         },
         3, [] { return Optionen; }},
    };
    // Has to come before the first starte(), otherwise the hint would appear in front of the main
    // window.
    legeSetupAn();
    for (const Oeffner& fall : oeffner) {
        SCOPED_TRACE(fall.name);
        starte();
        ASSERT_TRUE(Form1->sichtbar());
        fall.oeffne();
        pruefeSeite(fall.thema);

        klicke(Hilfe->abbrechenKnopf);
        EXPECT_FALSE(Hilfe->sichtbar());
        ui::Fenster* ziel = fall.zurueck();
        EXPECT_TRUE(ziel->sichtbar());
        // Hides the window the help returned to, so it is not left open for the next case.
        ziel->verberge();
    }
}

TEST_F(HilfeFenster, VomHinweisAufSeiteEinsUndZurueckZumHauptfenster)
{
    // Without a prepared setup.cfg this is a first start, which brings up the hint window.
    starte();
    ASSERT_TRUE(Anfang->sichtbar());
    klicke(Anfang->hilfeKnopf);
    pruefeSeite(1);
    // Escape klickt den Abbrechen-Knopf des Fensters.
    EXPECT_TRUE(Hilfe->abbrechenKnopf->istAbbrechen());
    EXPECT_EQ(Hilfe->abbrechenKnopf->text(), "&Abbrechen");
    klicke(Hilfe->abbrechenKnopf);
    EXPECT_FALSE(Hilfe->sichtbar());
    // The way back leads to the main window and not to the hint the help was opened from.
    EXPECT_TRUE(Form1->sichtbar());
}

TEST_F(HilfeFenster, MasseUndSeitenBeimZeigen)
{
    Hilfe->zeige();
    EXPECT_EQ(Hilfe->aussenbreite(), 450);
    EXPECT_EQ(Hilfe->aussenhoehe(), 453);
    // Positions are relative to the parent widget, so the pages share one place and cover each
    // other when shown.
    const std::vector<std::pair<QWidget*, QRect>> erwartet = {
        {Hilfe->Kettenruf, {184, 40, 249, 340}},
        {Hilfe->Benutzung, {184, 40, 249, 340}},
        {Hilfe->Optionenhelp, {184, 40, 249, 340}},
        {Hilfe->Programme, {184, 40, 249, 340}},
        {Hilfe->Telefongesellschaften, {184, 40, 249, 348}},
        {Hilfe->Sonstiges, {184, 40, 249, 348}},
        {Hilfe->Credits, {184, 41, 249, 348}},
        {Hilfe->themenGruppe, {5, 36, 172, 201}},
        {Hilfe->titelBild, {56, 0, 313, 41}},
        {Hilfe->farbfeld, {8, 256, 170, 100}},
    };
    for (const auto& [widget, rechteck] : erwartet)
        EXPECT_EQ(widget->geometry(), rechteck);
    // Measured within the Credits page. This is also the point where the sliding picture comes to
    // rest.
    EXPECT_EQ(Hilfe->creditsBild->geometry(), QRect(30, 64, 185, 89));

    // Terminalschrift fuer "7)  Credits"; die anderen in der Fensterschrift.
    const QFontInfo credits(Hilfe->themenVerweise[6]->font());
    // QFontInfo describes the font actually found on the system and not the one asked for, so this
    // also fails if a proportional font is substituted.
    EXPECT_TRUE(credits.fixedPitch());
    EXPECT_EQ(credits.pixelSize(), 12);
    EXPECT_FALSE(QFontInfo(Hilfe->themenVerweise[0]->font()).fixedPitch());
    EXPECT_EQ(Hilfe->themenVerweise[6]->text(), "7)  Credits");
}

TEST_F(HilfeFenster, GetipptesAufDenSeitenBleibtNicht)
{
    Hilfe->zeige();
    ui::Textseite* seite = Hilfe->Kettenruf;
    // The pages accept typing on purpose of this check: the text may change while the help is
    // open, but is restored when it is shown again.
    EXPECT_FALSE(seite->isReadOnly());
    EXPECT_EQ(seite->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    const std::string vorher = seite->text();
    // Typing happens at the cursor, so it is moved to the start to make the expected text "Notiz "
    // followed by the old one.
    seite->moveCursor(QTextCursor::Start);
    tippe(seite, "Notiz ");
    EXPECT_EQ(seite->text(), "Notiz " + vorher);
    // Tab geht weiter zum naechsten Element, statt im Text zu landen.
    QTest::keyClick(seite, Qt::Key_Tab);
    EXPECT_EQ(seite->text(), "Notiz " + vorher);

    klicke(Hilfe->abbrechenKnopf);
    Hilfe->zeige();
    EXPECT_EQ(seite->text(), vorher);
}

TEST_F(HilfeFenster, CreditsBildGleitetHereinUndStartetBeimKlickNeu)
{
    // Set before the page opens, because the setting decides at that moment whether the picture
    // slides in.
    laufendesFensterset().einstellungen().setup.Animation = "true";
    laufendesFensterset().zurHilfe(base::Hilfeherkunft::Info);
    EXPECT_EQ(Hilfe->creditsBild->pos(), QPoint(-140, -88));
    EXPECT_TRUE(Hilfe->einblendTakt->aktiv());
    EXPECT_EQ(Hilfe->einblendTakt->intervall(), 100);

    // From (-140, -88) the picture has moved 95 to the right and 152 down after 19 ticks, that is
    // 5 and 8 a tick. The height of 64 is reached here, while the way to the right goes on to 30.
    for (int i = 0; i < 19; ++i)
        Hilfe->einblendTakt->tick();
    EXPECT_EQ(Hilfe->creditsBild->pos(), QPoint(-45, 64));

    // Klick auf "7)  Credits" mitten im Gleiten: von vorn.
    klicke(Hilfe->themenVerweise[6]);
    EXPECT_EQ(Hilfe->creditsBild->pos(), QPoint(-140, -88));
    // The way to the right takes 170 / 5 = 34 ticks. After 33 the picture is at 25 and the timer
    // must still run; the next tick reaches 30 and stops it.
    for (int i = 0; i < 33; ++i)
        Hilfe->einblendTakt->tick();
    EXPECT_TRUE(Hilfe->einblendTakt->aktiv());
    Hilfe->einblendTakt->tick();
    EXPECT_EQ(Hilfe->creditsBild->pos(), QPoint(30, 64));
    EXPECT_FALSE(Hilfe->einblendTakt->aktiv());

    // Ohne Animationen bleibt das Bild, wo es ist.
    laufendesFensterset().einstellungen().setup.Animation = "false";
    // The click still selects topic 7, but neither moves the picture back to its starting point
    // nor starts the timer.
    klicke(Hilfe->themenVerweise[6]);
    EXPECT_EQ(Hilfe->creditsBild->pos(), QPoint(30, 64));
    EXPECT_FALSE(Hilfe->einblendTakt->aktiv());
    EXPECT_EQ(Hilfe->hilfeThema(), 7);
}

TEST_F(HilfeFenster, VerlassenHaeltDieEinblendungNichtAn)
{
    laufendesFensterset().einstellungen().setup.Animation = "true";
    Hilfe->zeige();
    klicke(Hilfe->themenVerweise[6]);
    klicke(Hilfe->abbrechenKnopf);
    EXPECT_FALSE(Hilfe->sichtbar());
    // Hiding the help leaves the timer running, so the remaining ticks carry the picture to its
    // final place and the timer stops itself there.
    EXPECT_TRUE(Hilfe->einblendTakt->aktiv());
    for (int i = 0; i < 34; ++i)
        Hilfe->einblendTakt->tick();
    EXPECT_EQ(Hilfe->creditsBild->pos(), QPoint(30, 64));
    EXPECT_FALSE(Hilfe->einblendTakt->aktiv());
}

namespace {

// Registers itself when created and unregisters when destroyed, so it must live as long as the
// colour field draws values from it.
class Zufallsattrappe : public base::Zufallsquelle {
public:
    Zufallsattrappe() { base::setzeZufallsquelle(this); }
    ~Zufallsattrappe() override { base::setzeZufallsquelle(nullptr); }
    void saeVonUhr() override {}
    // Ignores the requested bound and returns wert as it is. The test thereby picks the colour,
    // and must itself keep to values that have one.
    std::int32_t naechste(std::int32_t) override { return wert; }
    std::int32_t wert = 0;
};

} // namespace

TEST_F(HilfeFenster, FarbfeldAnAusUndBeimNeuenZeigen)
{
    Zufallsattrappe zufall;
    Hilfe->zeige();
    // Taken from the window instead of a fixed colour, as the palette depends on the desktop.
    const QColor flaeche = Hilfe->palette().color(QPalette::Window);
    EXPECT_EQ(hintergrund(Hilfe->farbfeld), flaeche);
    EXPECT_FALSE(Hilfe->farbTakt->aktiv());
    EXPECT_EQ(Hilfe->farbTakt->intervall(), 500);

    klicke(Hilfe->farbfeldAn);
    EXPECT_TRUE(Hilfe->farbTakt->aktiv());
    // Set before the tick, since the value is drawn during it: 3 gives yellow, and 6 further down
    // gives purple.
    zufall.wert = 3;
    Hilfe->farbTakt->tick();
    EXPECT_EQ(hintergrund(Hilfe->farbfeld), QColor(255, 255, 0));
    zufall.wert = 6;
    Hilfe->farbTakt->tick();
    EXPECT_EQ(hintergrund(Hilfe->farbfeld), QColor(128, 0, 128));

    klicke(Hilfe->farbfeldAus);
    EXPECT_FALSE(Hilfe->farbTakt->aktiv());
    EXPECT_EQ(hintergrund(Hilfe->farbfeld), flaeche);

    // Verlassen und wieder Zeigen haelt das Farbfeld ebenfalls an.
    klicke(Hilfe->farbfeldAn);
    // wert is still 6, so this tick turns the field purple. Without it, the colour check after
    // showing the help again would prove nothing.
    Hilfe->farbTakt->tick();
    klicke(Hilfe->abbrechenKnopf);
    Hilfe->zeige();
    EXPECT_FALSE(Hilfe->farbTakt->aktiv());
    EXPECT_EQ(hintergrund(Hilfe->farbfeld), flaeche);
    EXPECT_EQ(Hilfe->farbfeld->size(), QSize(170, 100));
}

TEST_F(HilfeFenster, VerweiseGehenUeberDieShell)
{
    Hilfe->zeige();
    EXPECT_EQ(Hilfe->homepageVerweis->text(), "https://www.kettenruf.example");
    klicke(Hilfe->homepageVerweis);
    // The next link lies on the Credits page, which has to be in front before it can be clicked.
    klicke(Hilfe->themenVerweise[6]);
    klicke(Hilfe->creditsHomepageVerweis);
    klicke(Hilfe->rueckmeldeVerweis);
    // One entry for each link clicked, in that order. Choosing a topic adds none, and the address
    // goes in the first field with the other two empty.
    const std::vector<Start> erwartet = {
        {"https://www.kettenruf.example", "", ""},
        {"https://www.kettenruf.example", "", ""},
        {"mailto:feedback@kettenruf.example?subject=Feedback%20zum%20Kettenruf2", "", ""},
    };
    EXPECT_EQ(shell.starts, erwartet);
    EXPECT_EQ(Hilfe->homepageVerweis->toolTip(), "Zur Homepage Quellwerk");
    EXPECT_EQ(Hilfe->creditsHomepageVerweis->toolTip(), "Zur Homepage Quellwerk");
    EXPECT_EQ(Hilfe->rueckmeldeVerweis->toolTip(), "Anklicken um eine E-Mail zu schreiben");
}

TEST_F(HilfeFenster, UnterstreichungUndLinkfarbenFolgenDerMaus)
{
    Hilfe->zeige();
    ui::Etikett* label1 = Hilfe->themenVerweise[0];
    ui::Etikett* label2 = Hilfe->themenVerweise[1];

    // Vom ersten Thema ueber die Gruppe zum zweiten.
    bewege(label1);
    EXPECT_TRUE(label1->font().underline());
    // A point between the two entries. The assertion below makes sure no child lies there, so the
    // move really reaches the group.
    const QPoint zwischen(label1->x() + 4, (label1->geometry().bottom() + label2->y()) / 2 + 1);
    ASSERT_EQ(Hilfe->themenGruppe->childAt(zwischen), nullptr);
    bewege(Hilfe->themenGruppe, zwischen);
    // Moving onto the bare group takes the underline away, so it does not depend on another entry
    // being reached.
    EXPECT_FALSE(label1->font().underline());
    bewege(label2);
    EXPECT_TRUE(label2->font().underline());
    EXPECT_FALSE(label1->font().underline());

    // Verweise werden rot; Farbfeld, Credits und freie Flaeche setzen die Farben zurueck.
    const QColor textfarbe = QApplication::palette().color(QPalette::WindowText);
    // The homepage link rests in dark blue, while the two links on the Credits page rest in the
    // normal text colour.
    EXPECT_EQ(schriftfarbe(Hilfe->homepageVerweis), QColor(0, 0, 128));
    bewege(Hilfe->homepageVerweis);
    EXPECT_EQ(schriftfarbe(Hilfe->homepageVerweis), QColor(255, 0, 0));
    bewege(Hilfe->farbfeld, {2, 2});
    EXPECT_EQ(schriftfarbe(Hilfe->homepageVerweis), QColor(0, 0, 128));
    // The colour field resets the link colours but leaves the underline of the last topic; the
    // free area at the end clears both.
    EXPECT_TRUE(label2->font().underline());

    klicke(Hilfe->themenVerweise[6]);
    bewege(Hilfe->creditsHomepageVerweis);
    bewege(Hilfe->rueckmeldeVerweis);
    // Moving from one link straight to the other does not reset the first, so both are red until
    // the mouse reaches the page itself.
    EXPECT_EQ(schriftfarbe(Hilfe->creditsHomepageVerweis), QColor(255, 0, 0));
    EXPECT_EQ(schriftfarbe(Hilfe->rueckmeldeVerweis), QColor(255, 0, 0));
    bewege(Hilfe->Credits, {3, 3});
    EXPECT_EQ(schriftfarbe(Hilfe->creditsHomepageVerweis), textfarbe);
    EXPECT_EQ(schriftfarbe(Hilfe->rueckmeldeVerweis), textfarbe);

    bewege(Hilfe->homepageVerweis);
    bewege(Hilfe->flaeche(), {2, 420});
    EXPECT_EQ(schriftfarbe(Hilfe->homepageVerweis), QColor(0, 0, 128));
    EXPECT_FALSE(label2->font().underline());
}

TEST_F(HilfeFenster, VerweiseKommenBeimEchtenOeffnerAn)
{
    // Ein xdg-open, das nur seine Argumente aufschreibt; die echte Shell findet es im PATH.
    const std::filesystem::path bin = verzeichnis.pfad() / "bin";
    // The folder must exist before the script is written into it.
    std::filesystem::create_directories(bin);
    const std::filesystem::path protokoll = verzeichnis.pfad() / "geoeffnet";
    // Appends one line for each argument, so a link that was split up or passed twice would show
    // in the comparison at the end.
    Testverzeichnis::schreibe(bin / "xdg-open",
                              "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + protokoll.string() + "'\n");
    // Without the execute permission the script could not be run as a program.
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    // Has to stay alive until both links are opened, as the search for xdg-open depends on it.
    const Suchpfad suchpfad(bin);
    {
        launch::LinuxShell echteShell;
        // Registered by address, so the recorder has to be put back before the block ends and the
        // real shell is destroyed.
        base::setzeShell(&echteShell);
        Hilfe->zeige();
        klicke(Hilfe->themenVerweise[6]);
        klicke(Hilfe->creditsHomepageVerweis);
        // The script runs as its own process and writes some time after the click. Waiting here
        // before clicking the second link keeps the two lines in order.
        ASSERT_TRUE(warteBis([&] { return std::filesystem::exists(protokoll); }));
        klicke(Hilfe->rueckmeldeVerweis);
        ASSERT_TRUE(warteBis(
            [&] { return Testverzeichnis::lies(protokoll).find("mailto") != std::string::npos; }));
        base::setzeShell(&shell);
    }
    EXPECT_EQ(Testverzeichnis::lies(protokoll),
              "https://www.kettenruf.example\n"
              "mailto:feedback@kettenruf.example?subject=Feedback%20zum%20Kettenruf2\n");
    // The recorder was out of use during both clicks, so nothing may have reached it.
    EXPECT_TRUE(shell.starts.empty());
}
