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

using settings::Laufzustand;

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
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ziel->window()));
    QTest::mouseClick(ziel, Qt::LeftButton, Qt::NoModifier, ziel->rect().center());
}

// Eine setup.cfg wie nach dem ersten Lauf: der Start zeigt dann keinen Hinweis.
void legeSetupAn()
{
    settings::TSetup setup;
    settings::TLaufzustand zustand;
    settings::lesesetup(setup, zustand);
}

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
    for (int thema = 1; thema <= 7; ++thema) {
        const auto i = static_cast<std::size_t>(thema - 1);
        EXPECT_EQ(Hilfe->Seiten[i]->isVisible(), thema == gewaehlt) << thema;
        EXPECT_EQ(schriftfarbe(Hilfe->Themenlabel[i]),
                  thema == gewaehlt ? QColor(0, 0, 255) : QColor(0, 0, 0))
            << thema;
    }
}

} // namespace

TEST_F(HilfeFenster, JederOeffnerZeigtSeineSeiteUndAbbrechenFuehrtZurueck)
{
    const std::vector<Oeffner> oeffner = {
        {"Info", [] { Form1->Info1->trigger(); }, 7, [] { return Form1; }},
        {"Bedienung nach Info",
         [] {
             Form1->Info1->trigger();
             klicke(Hilfe->Button1);
             Form1->BedienunddesProgramms1->trigger();
         },
         1, [] { return Form1; }},
        {"Programmliste",
         [] {
             Form1->Programme1->trigger();
             klicke(Hinzufuegenprogramme->hilfeKnopf);
         },
         4, [] { return Hinzufuegenprogramme; }},
        {"Startsoftware",
         [] {
             Form1->Telefongesellschafen1->trigger();
             klicke(hinzutel->hilfeKnopf);
         },
         5, [] { return hinzutel; }},
        {"Optionen",
         [] {
             Form1->Optionen1->trigger();
             klicke(Optionen->Hilfebutton);
         },
         3, [] { return Optionen; }},
    };
    legeSetupAn();
    for (const Oeffner& fall : oeffner) {
        SCOPED_TRACE(fall.name);
        starte();
        ASSERT_TRUE(Form1->sichtbar());
        fall.oeffne();
        pruefeSeite(fall.thema);

        klicke(Hilfe->Button1);
        EXPECT_FALSE(Hilfe->sichtbar());
        ui::Fenster* ziel = fall.zurueck();
        EXPECT_TRUE(ziel->sichtbar());
        ziel->verberge();
    }
}

TEST_F(HilfeFenster, VomHinweisAufSeiteEinsUndZurueckZumHauptfenster)
{
    starte();
    ASSERT_TRUE(Anfang->sichtbar());
    klicke(Anfang->hilfeKnopf);
    pruefeSeite(1);
    // Escape klickt den Abbrechen-Knopf des Fensters.
    EXPECT_TRUE(Hilfe->Button1->istAbbrechen());
    EXPECT_EQ(Hilfe->Button1->text(), "&Abbrechen");
    klicke(Hilfe->Button1);
    EXPECT_FALSE(Hilfe->sichtbar());
    EXPECT_TRUE(Form1->sichtbar());
}

TEST_F(HilfeFenster, MasseUndSeitenBeimZeigen)
{
    Hilfe->zeige();
    EXPECT_EQ(Hilfe->aussenbreite(), 450);
    EXPECT_EQ(Hilfe->aussenhoehe(), 453);
    const std::vector<std::pair<QWidget*, QRect>> erwartet = {
        {Hilfe->Kettenruf, {184, 40, 249, 340}},
        {Hilfe->Benutzung, {184, 40, 249, 340}},
        {Hilfe->Optionenhelp, {184, 40, 249, 340}},
        {Hilfe->Programme, {184, 40, 249, 340}},
        {Hilfe->Telefongesellschaften, {184, 40, 249, 348}},
        {Hilfe->Sonstiges, {184, 40, 249, 348}},
        {Hilfe->Credits, {184, 41, 249, 348}},
        {Hilfe->GroupBox1, {5, 36, 172, 201}},
        {Hilfe->Image1, {56, 0, 313, 41}},
        {Hilfe->Label9, {8, 256, 170, 100}},
    };
    for (const auto& [widget, rechteck] : erwartet)
        EXPECT_EQ(widget->geometry(), rechteck);
    EXPECT_EQ(Hilfe->Image2->geometry(), QRect(30, 64, 185, 89));

    // Terminalschrift fuer "7)  Credits"; die anderen in der Fensterschrift.
    const QFontInfo credits(Hilfe->Themenlabel[6]->font());
    EXPECT_TRUE(credits.fixedPitch());
    EXPECT_EQ(credits.pixelSize(), 12);
    EXPECT_FALSE(QFontInfo(Hilfe->Themenlabel[0]->font()).fixedPitch());
    EXPECT_EQ(Hilfe->Themenlabel[6]->text(), "7)  Credits");
}

TEST_F(HilfeFenster, GetipptesAufDenSeitenBleibtNicht)
{
    Hilfe->zeige();
    ui::Textseite* seite = Hilfe->Kettenruf;
    EXPECT_FALSE(seite->isReadOnly());
    EXPECT_EQ(seite->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    const std::string vorher = seite->text();
    seite->moveCursor(QTextCursor::Start);
    tippe(seite, "Notiz ");
    EXPECT_EQ(seite->text(), "Notiz " + vorher);
    // Tab geht weiter zum naechsten Element, statt im Text zu landen.
    QTest::keyClick(seite, Qt::Key_Tab);
    EXPECT_EQ(seite->text(), "Notiz " + vorher);

    klicke(Hilfe->Button1);
    Hilfe->zeige();
    EXPECT_EQ(seite->text(), vorher);
}

TEST_F(HilfeFenster, CreditsBildGleitetHereinUndStartetBeimKlickNeu)
{
    settings::Setup.Animation = "true";
    laufendesFensterset().zurHilfe(base::Hilfeherkunft::Info);
    EXPECT_EQ(Hilfe->Image2->pos(), QPoint(-140, -88));
    EXPECT_TRUE(Hilfe->Timer2->aktiv());
    EXPECT_EQ(Hilfe->Timer2->intervall(), 100);

    for (int i = 0; i < 19; ++i)
        Hilfe->Timer2->tick();
    EXPECT_EQ(Hilfe->Image2->pos(), QPoint(-45, 64));

    // Klick auf "7)  Credits" mitten im Gleiten: von vorn.
    klicke(Hilfe->Themenlabel[6]);
    EXPECT_EQ(Hilfe->Image2->pos(), QPoint(-140, -88));
    for (int i = 0; i < 33; ++i)
        Hilfe->Timer2->tick();
    EXPECT_TRUE(Hilfe->Timer2->aktiv());
    Hilfe->Timer2->tick();
    EXPECT_EQ(Hilfe->Image2->pos(), QPoint(30, 64));
    EXPECT_FALSE(Hilfe->Timer2->aktiv());

    // Ohne Animationen bleibt das Bild, wo es ist.
    settings::Setup.Animation = "false";
    klicke(Hilfe->Themenlabel[6]);
    EXPECT_EQ(Hilfe->Image2->pos(), QPoint(30, 64));
    EXPECT_FALSE(Hilfe->Timer2->aktiv());
    EXPECT_EQ(Hilfe->hilfeThema(), 7);
}

TEST_F(HilfeFenster, VerlassenHaeltDieEinblendungNichtAn)
{
    settings::Setup.Animation = "true";
    Hilfe->zeige();
    klicke(Hilfe->Themenlabel[6]);
    klicke(Hilfe->Button1);
    EXPECT_FALSE(Hilfe->sichtbar());
    EXPECT_TRUE(Hilfe->Timer2->aktiv());
    for (int i = 0; i < 34; ++i)
        Hilfe->Timer2->tick();
    EXPECT_EQ(Hilfe->Image2->pos(), QPoint(30, 64));
    EXPECT_FALSE(Hilfe->Timer2->aktiv());
}

namespace {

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
    Hilfe->zeige();
    const QColor flaeche = Hilfe->palette().color(QPalette::Window);
    EXPECT_EQ(hintergrund(Hilfe->Label9), flaeche);
    EXPECT_FALSE(Hilfe->Timer1->aktiv());
    EXPECT_EQ(Hilfe->Timer1->intervall(), 500);

    klicke(Hilfe->Label10);
    EXPECT_TRUE(Hilfe->Timer1->aktiv());
    zufall.wert = 3;
    Hilfe->Timer1->tick();
    EXPECT_EQ(hintergrund(Hilfe->Label9), QColor(255, 255, 0));
    zufall.wert = 6;
    Hilfe->Timer1->tick();
    EXPECT_EQ(hintergrund(Hilfe->Label9), QColor(128, 0, 128));

    klicke(Hilfe->Label11);
    EXPECT_FALSE(Hilfe->Timer1->aktiv());
    EXPECT_EQ(hintergrund(Hilfe->Label9), flaeche);

    // Verlassen und wieder Zeigen haelt das Farbfeld ebenfalls an.
    klicke(Hilfe->Label10);
    Hilfe->Timer1->tick();
    klicke(Hilfe->Button1);
    Hilfe->zeige();
    EXPECT_FALSE(Hilfe->Timer1->aktiv());
    EXPECT_EQ(hintergrund(Hilfe->Label9), flaeche);
    EXPECT_EQ(Hilfe->Label9->size(), QSize(170, 100));
}

TEST_F(HilfeFenster, VerweiseGehenUeberDieShell)
{
    Hilfe->zeige();
    EXPECT_EQ(Hilfe->Label8->text(), "https://www.kettenruf.example");
    klicke(Hilfe->Label8);
    klicke(Hilfe->Themenlabel[6]);
    klicke(Hilfe->Label20);
    klicke(Hilfe->Label21);
    const std::vector<Start> erwartet = {
        {"https://www.kettenruf.example", "", ""},
        {"https://www.kettenruf.example", "", ""},
        {"mailto:feedback@kettenruf.example?subject=Feedback%20zum%20Kettenruf2", "", ""},
    };
    EXPECT_EQ(shell.starts, erwartet);
    EXPECT_EQ(Hilfe->Label8->toolTip(), "Zur Homepage Quellwerk");
    EXPECT_EQ(Hilfe->Label20->toolTip(), "Zur Homepage Quellwerk");
    EXPECT_EQ(Hilfe->Label21->toolTip(), "Anklicken um eine E-Mail zu schreiben");
}

TEST_F(HilfeFenster, UnterstreichungUndLinkfarbenFolgenDerMaus)
{
    Hilfe->zeige();
    ui::Etikett* label1 = Hilfe->Themenlabel[0];
    ui::Etikett* label2 = Hilfe->Themenlabel[1];

    // Von Label1 ueber die Gruppe zu Label2.
    bewege(label1);
    EXPECT_TRUE(label1->font().underline());
    const QPoint zwischen(label1->x() + 4, (label1->geometry().bottom() + label2->y()) / 2 + 1);
    ASSERT_EQ(Hilfe->GroupBox1->childAt(zwischen), nullptr);
    bewege(Hilfe->GroupBox1, zwischen);
    EXPECT_FALSE(label1->font().underline());
    bewege(label2);
    EXPECT_TRUE(label2->font().underline());
    EXPECT_FALSE(label1->font().underline());

    // Verweise werden rot; Farbfeld, Credits und freie Flaeche setzen die Farben zurueck.
    const QColor textfarbe = QApplication::palette().color(QPalette::WindowText);
    EXPECT_EQ(schriftfarbe(Hilfe->Label8), QColor(0, 0, 128));
    bewege(Hilfe->Label8);
    EXPECT_EQ(schriftfarbe(Hilfe->Label8), QColor(255, 0, 0));
    bewege(Hilfe->Label9, {2, 2});
    EXPECT_EQ(schriftfarbe(Hilfe->Label8), QColor(0, 0, 128));
    EXPECT_TRUE(label2->font().underline());

    klicke(Hilfe->Themenlabel[6]);
    bewege(Hilfe->Label20);
    bewege(Hilfe->Label21);
    EXPECT_EQ(schriftfarbe(Hilfe->Label20), QColor(255, 0, 0));
    EXPECT_EQ(schriftfarbe(Hilfe->Label21), QColor(255, 0, 0));
    bewege(Hilfe->Credits, {3, 3});
    EXPECT_EQ(schriftfarbe(Hilfe->Label20), textfarbe);
    EXPECT_EQ(schriftfarbe(Hilfe->Label21), textfarbe);

    bewege(Hilfe->Label8);
    bewege(Hilfe->flaeche(), {2, 420});
    EXPECT_EQ(schriftfarbe(Hilfe->Label8), QColor(0, 0, 128));
    EXPECT_FALSE(label2->font().underline());
}

namespace {

// Setzt PATH fuer die Dauer eines Tests.
class Suchpfad {
public:
    explicit Suchpfad(const std::filesystem::path& vorne)
        : alt_(std::getenv("PATH") ? std::getenv("PATH") : "")
    {
        ::setenv("PATH", (vorne.string() + ":" + alt_).c_str(), 1);
    }
    ~Suchpfad() { ::setenv("PATH", alt_.c_str(), 1); }
    Suchpfad(const Suchpfad&) = delete;
    Suchpfad& operator=(const Suchpfad&) = delete;

private:
    std::string alt_;
};

} // namespace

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
        Hilfe->zeige();
        klicke(Hilfe->Themenlabel[6]);
        klicke(Hilfe->Label20);
        ASSERT_TRUE(warteBis([&] { return std::filesystem::exists(protokoll); }));
        klicke(Hilfe->Label21);
        ASSERT_TRUE(warteBis(
            [&] { return Testverzeichnis::lies(protokoll).find("mailto") != std::string::npos; }));
        base::setzeShell(&shell);
    }
    EXPECT_EQ(Testverzeichnis::lies(protokoll),
              "https://www.kettenruf.example\n"
              "mailto:feedback@kettenruf.example?subject=Feedback%20zum%20Kettenruf2\n");
    EXPECT_TRUE(shell.starts.empty());
}
