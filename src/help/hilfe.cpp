/*
 * Runs the help window: a menu of topics, seven pages stacked in one place, links, a colour field
 * and an animated picture in the credits. Clicks, mouse moves and timer ticks first change one of
 * the state objects wahl_, einblendung_ and hervorhebung_ through functions of the hilfe
 * namespace; a zeige method then copies that state into the widgets. FormShow resets page, colour
 * field and texts on each showing, and it uses herkunft_, which therefore has to be set
 * beforehand.
 */
#include "help/hilfe.h"

#include <QApplication>
#include <QGroupBox>
#include <QMouseEvent>

#include "base/shell.h"
#include "base/texte.h"
#include "help/hilfebilder.h"
#include "help/hilfetexte.h"
#include "launch/starter.h"
#include "settings/setup.h"
#include "ui/behaelter.h"
#include "ui/bild.h"
#include "ui/etikett.h"
#include "ui/knopf.h"
#include "ui/qttext.h"
#include "ui/textseite.h"
#include "ui/waechter.h"
#include "ui/zeitgeber.h"

namespace {

// The pages share left edge and width, so visibility alone decides which one is seen. The credits
// panel sits one pixel lower than the text pages, at 41 instead of 40.
constexpr int SeitenLinks = 184;
constexpr int SeitenOben = 40;
constexpr int CreditsOben = 41;
constexpr int SeitenBreite = 249;
constexpr int HoheSeite = 348;
constexpr int NiedrigeSeite = 340;
constexpr std::string_view HomepageTooltip = "Zur Homepage Quellwerk";

QColor qtFarbe(const hilfe::Farbe& farbe)
{
    return QColor(farbe.rot, farbe.gruen, farbe.blau);
}

// An empty colour means the normal text colour, taken from the application palette at the time of
// the call.
QColor textfarbe(const std::optional<hilfe::Farbe>& farbe)
{
    return farbe ? qtFarbe(*farbe) : QApplication::palette().color(QPalette::WindowText);
}

} // namespace

// The labels given nullptr here, and Image2, are created later, in the body or in legeCreditsAn.
// Nothing may use them before that. Both setup and navigation are kept as references and must
// outlive the window.
THilfe::THilfe(const settings::TSetup& setup, base::Navigation& navigation)
    : ui::Fenster("Hilfe", 444, 428),
      GroupBox1(new ui::Gruppe(flaeche(), "Menü"_cp, 5, 36, 172, 201)),
      Kettenruf(new ui::Textseite(flaeche(), SeitenLinks, SeitenOben, SeitenBreite, NiedrigeSeite)),
      Benutzung(new ui::Textseite(flaeche(), SeitenLinks, SeitenOben, SeitenBreite, NiedrigeSeite)),
      Optionenhelp(
          new ui::Textseite(flaeche(), SeitenLinks, SeitenOben, SeitenBreite, NiedrigeSeite)),
      Programme(new ui::Textseite(flaeche(), SeitenLinks, SeitenOben, SeitenBreite, NiedrigeSeite)),
      Telefongesellschaften(
          new ui::Textseite(flaeche(), SeitenLinks, SeitenOben, SeitenBreite, HoheSeite)),
      Sonstiges(new ui::Textseite(flaeche(), SeitenLinks, SeitenOben, SeitenBreite, HoheSeite)),
      Credits(new ui::Tafel(flaeche(), SeitenLinks, CreditsOben, SeitenBreite, HoheSeite)),
      Image1(new ui::Bild(flaeche(), hilfe::zeichneTitelbild(), 56, 0, hilfe::TitelbildBreite,
                          hilfe::TitelbildHoehe)),
      Image2(nullptr), Button1(new ui::Knopf(flaeche(), "&Abbrechen", 358, 397, 75, 25)),
      // Das Farbfeld liegt hinter Label8: zuerst anlegen.
      Label8(nullptr), Label9(new ui::Etikett(flaeche(), "", 8, 256)),
      Panel1(new ui::Tafel(flaeche(), 56, 360, 57, 18)), Label10(nullptr), Label11(nullptr),
      Label12(nullptr), Label20(nullptr), Label21(nullptr), Timer1(new ui::Zeitgeber(this, 500)),
      Timer2(new ui::Zeitgeber(this, 100)), setup_(setup), navigation_(navigation)
{
    Label8 = new ui::Etikett(flaeche(), hilfe::Homepage, 16, 296);
    Label8->setzeFarbe(qtFarbe(hilfe::Marineblau));
    Label8->setzeTooltip(HomepageTooltip);
    Label8->setCursor(Qt::PointingHandCursor);
    Label8->beimKlick = [this] { zurHomepage(); };
    Label8->beiMausbewegung = [this] {
        hilfe::ueberVerweis(hervorhebung_, hilfe::Verweis::Label8);
        zeigeHervorhebung();
    };
    // Label9 covers x 8 to 178 and y 256 to 356 and so surrounds the start of Label8 at 16, 296. A
    // pointer leaving the link crosses this field, whose handler resets the link colours.
    Label9->resize(170, 100);
    Label9->beiMausbewegung = [this] { setzeLinkfarben(); };

    Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Label10 = new ui::Etikett(Panel1, "an", 7, 2);
    Label12 = new ui::Etikett(Panel1, "/", 24, 2);
    Label11 = new ui::Etikett(Panel1, "aus", 32, 2);
    Label10->setCursor(Qt::PointingHandCursor);
    Label11->setCursor(Qt::PointingHandCursor);
    Label10->beimKlick = [this] { Label10Click(); };
    Label11->beimKlick = [this] { Label11Click(); };

    // Topics count from 1, the arrays from 0. Rows are 24 pixels apart: topic 1 sits at 24, topic
    // 7 at 24 + 24 * 6 = 168. The handlers copy thema, since the loop variable no longer exists
    // when they run.
    for (int thema = 1; thema <= hilfe::AnzahlThemen; ++thema) {
        auto* etikett = new ui::Etikett(GroupBox1, hilfe::Themenetiketten.at(thema - 1), 8,
                                        24 + 24 * (thema - 1));
        etikett->setCursor(Qt::PointingHandCursor);
        etikett->beimKlick = [this, thema] { LabelClick(thema); };
        etikett->beiMausbewegung = [this, thema] {
            hilfe::ueberThema(hervorhebung_, thema);
            zeigeHervorhebung();
        };
        Themenlabel.at(thema - 1) = etikett;
    }
    // "7)  Credits" in fester Terminalschrift.
    // Fehlt DejaVu Sans Mono, nimmt fontconfig die feste Schrift des Systems.
    Themenlabel.back()->setzeSchrift(12, false, false, "DejaVu Sans Mono");

    // Die Seiten zeichnen ihren Rand ueber dem Titelbild.
    Image1->lower();
    // The order must match Themenlabel and the arrays in wahl_, which are read with the same
    // index. The first six entries must be text pages, because the loops over topics 1 to 6 cast
    // them to ui::Textseite without a check; the seventh is a panel.
    Seiten = {Kettenruf, Benutzung, Optionenhelp, Programme, Telefongesellschaften,
              Sonstiges, Credits};
    // Tab fuehrt weiter, wie bei mehrzeiligen Feldern unter Windows ueblich.
    for (int thema = 1; thema <= 6; ++thema)
        static_cast<ui::Textseite*>(Seiten.at(thema - 1))->setTabChangesFocus(true);
    legeCreditsAn();

    Button1->setzeAbbrechen(true);
    Button1->beimKlick = [this] { Button1Click(); };
    Timer1->beiTick = [this] { Timer1Timer(); };
    Timer2->beiTick = [this] { Timer2Timer(); };

    // Mausbewegung ueber freier Flaeche, Gruppe und Credits auch ohne gedrueckte Taste.
    for (QWidget* ziel :
         {flaeche(), static_cast<QWidget*>(GroupBox1), static_cast<QWidget*>(Credits)}) {
        ziel->setMouseTracking(true);
        ziel->installEventFilter(this);
    }

    // This first display needs Seiten filled and Label20 and Label21 created, so it has to follow
    // legeCreditsAn.
    wahl_ = hilfe::anfangsSeitenwahl();
    zeigeHilfeseite();
    zeigeHervorhebung();
    beimZeigen = [this] { FormShow(); };
}

void THilfe::legeCreditsAn()
{
    // Innen erhaben, aussen vertieft: wirkt wie eine Rille.
    Credits->setFrameStyle(QFrame::Box | QFrame::Sunken);
    // Uses the current width, so the font must be set before this call. A label 101 pixels wide
    // starts at (249 - 101) / 2 = 74.
    const auto zentriere = [](ui::Etikett* etikett) {
        etikett->setzeLinks((SeitenBreite - etikett->breite()) / 2);
        return etikett;
    };
    const auto zeile = [&](std::string_view text, int oben, bool unterstrichen = false) {
        auto* etikett = new ui::Etikett(Credits, text, 0, oben);
        if (unterstrichen)
            etikett->setzeUnterstrichen(true);
        return zentriere(etikett);
    };
    zeile("Quellwerk präsentiert:"_cp, 8);
    auto* name = new ui::Etikett(Credits, "Kettenruf", 0, 22);
    name->setzeSchrift(19, true, true);
    zentriere(name);
    zeile("Version 2.0", 46);

    // The picture is created at the position where the fade-in ends, so it is already in place
    // when no animation runs.
    Image2 =
        new ui::Bild(Credits, hilfe::zeichneCreditsbild(), hilfe::EinblendZielLinks,
                     hilfe::EinblendZielOben, hilfe::CreditsbildBreite, hilfe::CreditsbildHoehe);

    zeile("Programmiert von:", 166, true);
    zeile("Das Kettenruf-Team", 182);
    Label20 = zeile(hilfe::Homepage, 202);
    Label20->setzeTooltip(HomepageTooltip);
    Label21 = zeile(hilfe::Rueckmeldeadresse, 218);
    Label21->setzeTooltip("Anklicken um eine E-Mail zu schreiben");
    for (ui::Etikett* verweis : {Label20, Label21})
        verweis->setCursor(Qt::PointingHandCursor);
    Label20->beimKlick = [this] { zurHomepage(); };
    Label21->beimKlick = [this] { Label21Click(); };
    Label20->beiMausbewegung = [this] {
        hilfe::ueberVerweis(hervorhebung_, hilfe::Verweis::Label20);
        zeigeHervorhebung();
    };
    Label21->beiMausbewegung = [this] {
        hilfe::ueberVerweis(hervorhebung_, hilfe::Verweis::Label21);
        zeigeHervorhebung();
    };

    zeile("Vielen Dank an:", 246, true);
    zeile("alle, die Fehler gemeldet haben,", 262);
    zeile("und alle, die Kettenruf testen.", 278);
    zeile("© Das Kettenruf-Team. Alle Rechte vorbehalten."_cp, 318, true);
}

void THilfe::fuelleSeiten()
{
    // Topic 7 is left out because its page is built from separate labels in legeCreditsAn, not
    // from one text.
    for (int thema = 1; thema <= 6; ++thema)
        static_cast<ui::Textseite*>(Seiten.at(thema - 1))->setzeText(hilfe::seitentext(thema));
}

void THilfe::FormShow()
{
    hilfe::beimZeigen(wahl_, einblendung_, herkunft_);
    zeigeHilfeseite();
    setzeAussenbreite(450);
    setzeAussenhoehe(453);
    for (int thema = 1; thema <= 6; ++thema)
        Seiten.at(thema - 1)->move(SeitenLinks, SeitenOben);
    Credits->move(SeitenLinks, CreditsOben);
    Label9->resize(170, 100);
    // The field returns to the window colour and the timer stops, so a colour change left running
    // does not carry on when the window is shown again.
    zeigeFarbfeld(palette().color(QPalette::Window));
    Timer1->setzeAktiv(false);
    // Getipptes auf den Seiten bleibt nicht.
    fuelleSeiten();
}

void THilfe::zeigeHilfeseite()
{
    // The qualified name reaches the free function that brings wahl_ up to date. Without it the
    // call would find this method, which takes no argument.
    hilfe::zeigeHilfeseite(wahl_);
    for (std::size_t i = 0; i < Seiten.size(); ++i) {
        Themenlabel.at(i)->setzeFarbe(qtFarbe(wahl_.etikettfarbe.at(i)));
        Seiten.at(i)->setVisible(wahl_.seiteSichtbar.at(i));
    }
}

void THilfe::LabelClick(int thema)
{
    // The function receives the fade-in state as well as the choice of page, so both have to be
    // shown afterwards. setup_ is a reference, so the settings in force at the click apply.
    hilfe::klickeThema(wahl_, einblendung_, thema, setup_);
    zeigeHilfeseite();
    zeigeEinblendung();
}

void THilfe::starteEinblendung()
{
    // The start position is shown at once; Timer2 brings the further steps.
    hilfe::starteEinblendung(einblendung_);
    zeigeEinblendung();
}

void THilfe::Timer2Timer()
{
    hilfe::einblendSchritt(einblendung_);
    zeigeEinblendung();
}

void THilfe::zeigeEinblendung()
{
    Image2->setzePosition(einblendung_.links, einblendung_.oben);
    // This is the one place that switches Timer2. Once a step clears laeuft, the tick that made
    // the step also ends the timer.
    Timer2->setzeAktiv(einblendung_.laeuft);
}

void THilfe::Button1Click()
{
    // The origin set before showing decides where the navigation leads back to.
    navigation_.ausDerHilfe(herkunft_);
}

void THilfe::Timer1Timer()
{
    zeigeFarbfeld(qtFarbe(hilfe::farbfeldFarbe()));
}

void THilfe::Label10Click()
{
    Timer1->setzeAktiv(true);
}

void THilfe::Label11Click()
{
    // Stopping the timer alone would leave the colour of the last tick standing, so the window
    // colour is put back as well.
    Timer1->setzeAktiv(false);
    zeigeFarbfeld(palette().color(QPalette::Window));
}

// Beide Homepage-Verweise (Label8 und Label20) oeffnen, was Label8 zeigt.
void THilfe::zurHomepage()
{
    launch::starteProgramm(Label8->text(), "", "");
}

void THilfe::Label21Click()
{
    launch::starteProgramm(hilfe::mailVerweis(), "", "");
}

void THilfe::setzeLinkfarben()
{
    hilfe::setzeLinkfarben(hervorhebung_);
    zeigeHervorhebung();
}

void THilfe::zeigeHervorhebung()
{
    for (std::size_t i = 0; i < Themenlabel.size(); ++i) {
        const bool unterstrichen = hervorhebung_.unterstrichen.at(i);
        // This method runs on every handled mouse move, so the font is set only where the
        // underline really changes.
        if (Themenlabel.at(i)->font().underline() != unterstrichen)
            Themenlabel.at(i)->setzeUnterstrichen(unterstrichen);
    }
    Label8->setzeFarbe(qtFarbe(hervorhebung_.label8));
    // These two colours are optional and fall back to the normal text colour; Label8 always has a
    // colour of its own.
    Label20->setzeFarbe(textfarbe(hervorhebung_.label20));
    Label21->setzeFarbe(textfarbe(hervorhebung_.label21));
}

void THilfe::zeigeFarbfeld(const QColor& farbe)
{
    Label9->setzeHintergrund(farbe);
}

// Handles moves over the bare parts of the window surface, the menu group and the credits panel.
// It returns false on every path, so the widgets still receive their events.
bool THilfe::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (ereignis->type() != QEvent::MouseMove)
        return false;
    // The cast holds because the constructor installs this filter on widgets only. A filter on any
    // other kind of object would break it.
    auto* widget = static_cast<QWidget*>(objekt);
    // Bewegungen, die ein Kind-Element nicht angenommen hat, kommen hier noch einmal an.
    if (widget->childAt(static_cast<QMouseEvent*>(ereignis)->position().toPoint()))
        return false;
    ui::bewacht([&] {
        // Each area has its own rule for which highlights end. What is neither group nor credits
        // can only be the window surface, the third widget with this filter.
        if (widget == GroupBox1)
            hilfe::ueberGruppe(hervorhebung_);
        else if (widget == Credits)
            hilfe::setzeLinkfarben(hervorhebung_);
        else
            hilfe::ueberFlaeche(hervorhebung_);
        zeigeHervorhebung();
    });
    return false;
}
