/*
 * Builds the help window and keeps its widgets in step with three small state objects: the chosen
 * topic, the glide of the credits picture and the mouse highlighting. Topic clicks, mouse moves
 * and glide ticks follow one path: a free function of the hilfe namespace changes the state, then
 * a zeige method copies it into the widgets. The constructor lays everything out once; beiZeigen
 * runs at each showing, picks the topic from the origin and refills the six text pages. The origin
 * has to be set with setzeHerkunft before the window is shown, because the topic and the way back
 * both depend on it.
 */
#include "help/hilfefenster.h"

#include <QApplication>
#include <QGroupBox>
#include <QMouseEvent>
#include <algorithm>
#include <vector>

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
#include "ui/zugang.h"

namespace hilfe {

namespace {

constexpr int SeitenLinks = 184;
// The title picture is 41 pixels high and starts at 0, so it shares row 40 with the text pages;
// the constructor lowers it so that their frame wins there. Credits starts at 41 and does not
// overlap it.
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

QColor textfarbe(const std::optional<hilfe::Farbe>& farbe)
{
    return farbe ? qtFarbe(*farbe) : QApplication::palette().color(QPalette::WindowText);
}

} // namespace

// Only references to the settings and the navigation are kept, so both must outlive the window.
// C++ initialises members in the order the class declares them, not in the order of this list.
// homepageVerweis is declared before farbfeld, so it stays null here and is created in the body,
// where it lands on top as the later sibling.
Hilfefenster::Hilfefenster(settings::Setupdatei& einstellungen,
                           fensterlogik::Navigation& navigation)
    : ui::Fenster("Hilfe", 444, 428),
      themenGruppe(new ui::Gruppe(flaeche(), "Menü"_cp, 5, 36, 172, 201)),
      Kettenruf(new ui::Textseite(flaeche(), SeitenLinks, SeitenOben, SeitenBreite, NiedrigeSeite)),
      Benutzung(new ui::Textseite(flaeche(), SeitenLinks, SeitenOben, SeitenBreite, NiedrigeSeite)),
      Optionenhelp(
          new ui::Textseite(flaeche(), SeitenLinks, SeitenOben, SeitenBreite, NiedrigeSeite)),
      Programme(new ui::Textseite(flaeche(), SeitenLinks, SeitenOben, SeitenBreite, NiedrigeSeite)),
      Telefongesellschaften(
          new ui::Textseite(flaeche(), SeitenLinks, SeitenOben, SeitenBreite, HoheSeite)),
      Sonstiges(new ui::Textseite(flaeche(), SeitenLinks, SeitenOben, SeitenBreite, HoheSeite)),
      Credits(new ui::Tafel(flaeche(), SeitenLinks, CreditsOben, SeitenBreite, HoheSeite)),
      titelBild(new ui::Bild(flaeche(), hilfe::zeichneTitelbild(), 56, 0, hilfe::TitelbildBreite,
                             hilfe::TitelbildHoehe)),
      creditsBild(nullptr),
      abbrechenKnopf(new ui::Knopf(flaeche(), "&Abbrechen", 358, 397, 75, 25)),
      // Das Farbfeld liegt hinter homepageVerweis: zuerst anlegen.
      homepageVerweis(nullptr), farbfeld(new ui::Etikett(flaeche(), "", 8, 256)),
      farbfeldSchalter(new ui::Tafel(flaeche(), 56, 360, 57, 18)), farbfeldAn(nullptr),
      farbfeldAus(nullptr), farbfeldStrich(nullptr), creditsHomepageVerweis(nullptr),
      rueckmeldeVerweis(nullptr), farbTakt(new ui::Zeitgeber(this, 500)),
      einblendTakt(new ui::Zeitgeber(this, 100)), setup_(einstellungen.setup),
      navigation_(navigation)
{
    homepageVerweis = new ui::Etikett(flaeche(), hilfe::Homepage, 16, 296);
    homepageVerweis->setzeFarbe(qtFarbe(hilfe::Marineblau));
    homepageVerweis->setzeTooltip(HomepageTooltip);
    homepageVerweis->setCursor(Qt::PointingHandCursor);
    homepageVerweis->machVerweis();
    homepageVerweis->beimKlick = [this] { beiHomepage(); };
    homepageVerweis->beiMausbewegung = [this] {
        hilfe::ueberVerweis(hervorhebung_, hilfe::Verweis::Homepage);
        zeigeHervorhebung();
    };
    farbfeld->resize(170, 100);
    ui::setzeZugangsname(farbfeld, "Farbfeld");
    // The field covers 170 x 100 pixels from (8, 256) and so surrounds the homepage label at (16,
    // 296). A mouse leaving the label arrives here, not on the free area, so the field itself has
    // to take back the red.
    farbfeld->beiMausbewegung = [this] { setzeLinkfarben(); };

    farbfeldSchalter->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    farbfeldAn = new ui::Etikett(farbfeldSchalter, "an", 7, 2);
    farbfeldStrich = new ui::Etikett(farbfeldSchalter, "/", 24, 2);
    farbfeldAus = new ui::Etikett(farbfeldSchalter, "aus", 32, 2);
    for (ui::Etikett* schalter : {farbfeldAn, farbfeldAus}) {
        schalter->setCursor(Qt::PointingHandCursor);
        schalter->machVerweis();
    }
    // "an" und "aus" allein sagen dem Bildschirmleser nicht, was sie schalten.
    ui::setzeZugangsname(farbfeldAn, "Farbfeld an");
    ui::setzeZugangsname(farbfeldAus, "Farbfeld aus");
    farbfeldAn->beimKlick = [this] { beiFarbfeldAn(); };
    farbfeldAus->beimKlick = [this] { beiFarbfeldAus(); };

    for (int thema = 1; thema <= hilfe::AnzahlThemen; ++thema) {
        auto* etikett = new ui::Etikett(themenGruppe, hilfe::Themenetiketten.at(thema - 1), 8,
                                        24 + 24 * (thema - 1));
        etikett->setCursor(Qt::PointingHandCursor);
        etikett->machVerweis();
        // thema is captured by value, so each label keeps its own number after the loop variable
        // is gone.
        etikett->beimKlick = [this, thema] { beiThema(thema); };
        etikett->beiMausbewegung = [this, thema] {
            hilfe::ueberThema(hervorhebung_, thema);
            zeigeHervorhebung();
        };
        themenVerweise.at(thema - 1) = etikett;
    }
    // "7)  Credits" in fester Terminalschrift.
    // Fehlt DejaVu Sans Mono, nimmt fontconfig die feste Schrift des Systems.
    themenVerweise.back()->setzeSchrift(12, false, false, "DejaVu Sans Mono");

    // Die Seiten zeichnen ihren Rand ueber dem Titelbild.
    titelBild->lower();
    // The index is the topic number minus 1, here as in themenVerweise and Seitenwahl. Credits
    // must stay last: the casts to Textseite stop at topic 6, and the tab order and the initial
    // focus leave out the last entry.
    seiten = {Kettenruf, Benutzung, Optionenhelp, Programme, Telefongesellschaften,
              Sonstiges, Credits};
    // Tab fuehrt weiter, wie bei mehrzeiligen Feldern unter Windows ueblich.
    for (int thema = 1; thema <= 6; ++thema) {
        auto* seite = static_cast<ui::Textseite*>(seiten.at(thema - 1));
        seite->setTabChangesFocus(true);
        ui::setzeZugangsname(seite, hilfe::seitentitel(thema));
    }
    // Creates creditsBild and the two links inside the panel, which are null until now. The tab
    // order and the first zeigeHervorhebung use the links, so this has to come earlier.
    legeCreditsAn();
    ordneTabfolge();

    abbrechenKnopf->setzeAbbrechen(true);
    abbrechenKnopf->beimKlick = [this] { beiAbbrechen(); };
    farbTakt->beiTick = [this] { beiFarbTakt(); };
    einblendTakt->beiTick = [this] { beiEinblendTakt(); };

    // Mausbewegung ueber freier Flaeche, Gruppe und Credits auch ohne gedrueckte Taste.
    for (QWidget* ziel :
         {flaeche(), static_cast<QWidget*>(themenGruppe), static_cast<QWidget*>(Credits)}) {
        ziel->setMouseTracking(true);
        ziel->installEventFilter(this);
    }

    wahl_ = hilfe::anfangsSeitenwahl();
    zeigeHilfeseite();
    zeigeHervorhebung();
    beimZeigen = [this] { beiZeigen(); };
}

void Hilfefenster::legeCreditsAn()
{
    // Innen erhaben, aussen vertieft: wirkt wie eine Rille.
    Credits->setFrameStyle(QFrame::Box | QFrame::Sunken);
    // Reads the width at the moment of the call, so font and underline must be set beforehand. A
    // label 100 pixels wide gets (249 - 100) / 2 = 74 as its left edge.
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

    // Created at the resting place of the glide, so the picture stands right even if no animation
    // ever runs. It reaches down to 64 + 89 = 153, above the next line at 166. As a child of the
    // panel it is clipped at the panel's edge while it slides in.
    creditsBild =
        new ui::Bild(Credits, hilfe::zeichneCreditsbild(), hilfe::EinblendZielLinks,
                     hilfe::EinblendZielOben, hilfe::CreditsbildBreite, hilfe::CreditsbildHoehe);

    zeile("Programmiert von:", 166, true);
    zeile("Das Kettenruf-Team", 182);
    creditsHomepageVerweis = zeile(hilfe::Homepage, 202);
    creditsHomepageVerweis->setzeTooltip(HomepageTooltip);
    rueckmeldeVerweis = zeile(hilfe::Rueckmeldeadresse, 218);
    rueckmeldeVerweis->setzeTooltip("Anklicken um eine E-Mail zu schreiben");
    for (ui::Etikett* verweis : {creditsHomepageVerweis, rueckmeldeVerweis})
        verweis->setCursor(Qt::PointingHandCursor);
    // Dieselbe Homepage erreicht die Tastatur schon unter den Themen; die Mail nur hier.
    rueckmeldeVerweis->machVerweis();
    creditsHomepageVerweis->beimKlick = [this] { beiHomepage(); };
    rueckmeldeVerweis->beimKlick = [this] { beiRueckmeldung(); };
    creditsHomepageVerweis->beiMausbewegung = [this] {
        hilfe::ueberVerweis(hervorhebung_, hilfe::Verweis::CreditsHomepage);
        zeigeHervorhebung();
    };
    rueckmeldeVerweis->beiMausbewegung = [this] {
        hilfe::ueberVerweis(hervorhebung_, hilfe::Verweis::Rueckmeldung);
        zeigeHervorhebung();
    };

    zeile("Vielen Dank an:", 246, true);
    zeile("alle, die Fehler gemeldet haben,", 262);
    zeile("und alle, die Kettenruf testen.", 278);
    zeile("© Das Kettenruf-Team. Alle Rechte vorbehalten."_cp, 318, true);
}

// Themen, Seite, Verweise, Farbfeld, "&Abbrechen": wie man das Fenster von oben liest.
void Hilfefenster::ordneTabfolge()
{
    // The chain has 18 stops: 7 topics, 6 text pages and 5 further elements. Credits is left out,
    // and so is its homepage link, which opens the same target as homepageVerweis. Hidden pages
    // may stand in the chain, since Qt skips invisible widgets on Tab.
    std::vector<QWidget*> folge(themenVerweise.begin(), themenVerweise.end());
    folge.insert(folge.end(), seiten.begin(), seiten.end() - 1);
    folge.insert(folge.end(),
                 {rueckmeldeVerweis, homepageVerweis, farbfeldAn, farbfeldAus, abbrechenKnopf});
    for (std::size_t i = 1; i < folge.size(); ++i)
        QWidget::setTabOrder(folge[i - 1], folge[i]);
}

// Die Tastatur beginnt auf der gezeigten Textseite, bei den Credits auf ihrem Thema.
void Hilfefenster::setzeAnfangsfokus()
{
    // Topic 7 gives index 6, which is not below 6, so the focus goes to the label.
    const auto thema = static_cast<std::size_t>(wahl_.hilfeThema - 1);
    if (thema < seiten.size() - 1)
        seiten.at(thema)->setFocus();
    else
        themenVerweise.back()->setFocus();
}

void Hilfefenster::fuelleSeiten()
{
    for (int thema = 1; thema <= 6; ++thema)
        static_cast<ui::Textseite*>(seiten.at(thema - 1))->setzeText(hilfe::seitentext(thema));
}

void Hilfefenster::beiZeigen()
{
    // The prefix is needed: inside the class the bare name means the inherited callback that the
    // constructor sets.
    hilfe::beimZeigen(wahl_, einblendung_, herkunft_);
    zeigeHilfeseite();
    setzeAussenbreite(450);
    setzeAussenhoehe(453);
    for (int thema = 1; thema <= 6; ++thema)
        seiten.at(thema - 1)->move(SeitenLinks, SeitenOben);
    Credits->move(SeitenLinks, CreditsOben);
    farbfeld->resize(170, 100);
    zeigeFarbfeld(palette().color(QPalette::Window));
    farbTakt->setzeAktiv(false);
    // Getipptes auf den Seiten bleibt nicht.
    fuelleSeiten();
    setzeAnfangsfokus();
}

void Hilfefenster::zeigeHilfeseite()
{
    // hilfe:: picks the free function that updates wahl_; without it the name would find this
    // method itself.
    hilfe::zeigeHilfeseite(wahl_);
    for (std::size_t i = 0; i < seiten.size(); ++i) {
        themenVerweise.at(i)->setzeFarbe(qtFarbe(wahl_.etikettfarbe.at(i)));
        seiten.at(i)->setVisible(wahl_.seiteSichtbar.at(i));
    }
}

void Hilfefenster::beiThema(int thema)
{
    // Stand der Fokus auf der alten Seite, geht er mit auf die neue statt zum naechsten Verweis.
    // Stand er auf dem Thema (Eingabe, Leertaste), geht er auf die Seite, die es oeffnet: dort
    // liest man weiter, wie nach einem Klick, nicht erst sechs Tabs spaeter.
    const auto fokusIn = [fokus = focusWidget()](const auto& elemente) {
        return std::find(elemente.begin(), elemente.end(), fokus) != elemente.end();
    };
    // Has to be settled before the switch: zeigeHilfeseite hides the old page, Qt then passes its
    // focus on, and the old place could no longer be told.
    const bool fokusZurSeite = fokusIn(seiten) || fokusIn(themenVerweise);
    hilfe::klickeThema(wahl_, einblendung_, thema, setup_);
    zeigeHilfeseite();
    // Applies a glide that klickeThema may just have started. For the other topics it repeats the
    // current state, so a glide under way goes on behind the hidden panel.
    zeigeEinblendung();
    if (fokusZurSeite)
        setzeAnfangsfokus();
}

void Hilfefenster::starteEinblendung()
{
    hilfe::starteEinblendung(einblendung_);
    zeigeEinblendung();
}

void Hilfefenster::beiEinblendTakt()
{
    hilfe::einblendSchritt(einblendung_);
    zeigeEinblendung();
}

void Hilfefenster::zeigeEinblendung()
{
    // The picture is moved and its timer switched only here. As this runs after each tick, the
    // timer goes off as soon as einblendSchritt clears laeuft, 34 ticks after the start.
    creditsBild->setzePosition(einblendung_.links, einblendung_.oben);
    einblendTakt->setzeAktiv(einblendung_.laeuft);
}

void Hilfefenster::beiAbbrechen()
{
    navigation_.ausDerHilfe(herkunft_);
}

void Hilfefenster::beiFarbTakt()
{
    zeigeFarbfeld(qtFarbe(hilfe::farbfeldFarbe()));
}

void Hilfefenster::beiFarbfeldAn()
{
    farbTakt->setzeAktiv(true);
}

void Hilfefenster::beiFarbfeldAus()
{
    farbTakt->setzeAktiv(false);
    // Stopping the timer alone would leave the last colour standing.
    zeigeFarbfeld(palette().color(QPalette::Window));
}

// Beide Homepage-Verweise (homepageVerweis und creditsHomepageVerweis) oeffnen, was homepageVerweis
// zeigt.
void Hilfefenster::beiHomepage()
{
    launch::starteProgramm(homepageVerweis->text(), "", "");
}

void Hilfefenster::beiRueckmeldung()
{
    launch::starteProgramm(hilfe::mailVerweis(), "", "");
}

void Hilfefenster::setzeLinkfarben()
{
    hilfe::setzeLinkfarben(hervorhebung_);
    zeigeHervorhebung();
}

void Hilfefenster::zeigeHervorhebung()
{
    for (std::size_t i = 0; i < themenVerweise.size(); ++i) {
        const bool unterstrichen = hervorhebung_.unterstrichen.at(i);
        // Mouse moves lead here again and again, so the font is touched only when the underline
        // really changes.
        if (themenVerweise.at(i)->font().underline() != unterstrichen)
            themenVerweise.at(i)->setzeUnterstrichen(unterstrichen);
    }
    homepageVerweis->setzeFarbe(qtFarbe(hervorhebung_.homepage));
    creditsHomepageVerweis->setzeFarbe(textfarbe(hervorhebung_.creditsHomepage));
    rueckmeldeVerweis->setzeFarbe(textfarbe(hervorhebung_.rueckmeldung));
}

void Hilfefenster::zeigeFarbfeld(const QColor& farbe)
{
    farbfeld->setzeHintergrund(farbe);
}

// Takes back highlights once the mouse has left a label for the surface around it; the labels
// switch theirs on through beiMausbewegung. Each path returns false, so the event still reaches
// its target.
bool Hilfefenster::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (ereignis->type() != QEvent::MouseMove)
        return false;
    // The constructor installs the filter on widgets, so the cast holds. The childAt test below
    // keeps a move over a label from wiping the highlight that this label has just set.
    auto* widget = static_cast<QWidget*>(objekt);
    // Bewegungen, die ein Kind-Element nicht angenommen hat, kommen hier noch einmal an.
    if (widget->childAt(static_cast<QMouseEvent*>(ereignis)->position().toPoint()))
        return false;
    ui::bewacht([&] {
        if (widget == themenGruppe)
            hilfe::ueberGruppe(hervorhebung_);
        else if (widget == Credits)
            hilfe::setzeLinkfarben(hervorhebung_);
        else
            hilfe::ueberFlaeche(hervorhebung_);
        zeigeHervorhebung();
    });
    return false;
}

} // namespace hilfe
