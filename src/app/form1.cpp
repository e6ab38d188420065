/*
 * Builds the main window, fills it from the shared Setup each time FormShow runs, and passes
 * clicks on to the launch functions. The first complete showing switches Timer2 on, whose tick
 * runs the start check and may put the password window in this window's place. A button requested
 * from outside waits in Startauftrag until that check is over and the window is visible. Launch
 * results come back as two flags, one starting the countdown on Timer1 and one ending the program.
 * Laufzustand carries state shared with other windows, such as where help was opened from.
 */
#include "app/form1.h"

#include <QApplication>
#include <QColor>
#include <QShowEvent>
#include <QTimer>
#include <array>
#include <functional>
#include <utility>

#include "app/anfang.h"
#include "app/fensterset.h"
#include "app/hauptlayout.h"
#include "app/passwortform.h"
#include "app/setuplesen.h"
#include "app/startpruefung.h"
#include "app/zaehlerklick.h"
#include "base/meldung.h"
#include "base/texte.h"
#include "help/hilfe.h"
#include "launch/startaktionen.h"
#include "options/optionen.h"
#include "programme/hinzufuegenprogramme.h"
#include "startsoftware/hinzutel.h"
#include "ui/etikett.h"
#include "ui/knopf.h"
#include "ui/menue.h"
#include "ui/waechter.h"
#include "ui/zeitgeber.h"

using settings::Laufzustand;
using settings::Setup;

TForm1::TForm1()
    : ui::Fenster("Kettenruf", 194, 121, ui::Titelleiste::MitKnoepfen),
      Label1(new ui::Etikett(flaeche(), "0", 80, 0)),
      Label5(new ui::Etikett(flaeche(), "", 192, 48)),
      Label2(new ui::Etikett(flaeche(), "", 192, 80)),
      Label3(new ui::Etikett(flaeche(), "", 192, 112)),
      Label4(new ui::Etikett(flaeche(), "", 192, 144)),
      Button1(new ui::Knopf(flaeche(), "Normal starten", 8, 40, 177, 25)),
      Button2(new ui::Knopf(flaeche(), "", 8, 72, 177, 25)),
      Button3(new ui::Knopf(flaeche(), "", 8, 104, 177, 25)),
      Button4(new ui::Knopf(flaeche(), "", 8, 136, 177, 25)),
      Button5(new ui::Knopf(flaeche(), "", 8, 168, 177, 25)),
      Timer1(new ui::Zeitgeber(this, 1000, false)), Timer2(new ui::Zeitgeber(this, 1, true))
{
    Label1->setzeFarbe(Qt::red);
    Label1->setzeSchrift(32, true);
    Label1->setzeTooltip(app::Urheberzeile);
    Label1->beimKlick = [this] { Label1Click(); };
    for (ui::Etikett* kommentar : {Label5, Label2, Label3, Label4})
        kommentar->hide();
    // These handlers are only the starting state: legeKnoepfeAus rebinds Button2 to Button5 by
    // role. Button5 gets its first handler there.
    Button1->beimKlick = [this] { Button1Click(); };
    Button2->beimKlick = [this] { Button2Click(); };
    Button3->beimKlick = [this] { Button3Click(); };
    Button4->beimKlick = [this] { Button4Click(); };
    // If the size setting is invalid at the first showing, legeKnoepfeAus leaves the buttons
    // alone, and this starting state with Button1 and Button2 is what remains.
    Button3->hide();
    Button4->hide();
    Button5->hide();

    ui::Menue leiste = menue();
    ui::Menue datei = leiste.untermenue("&Datei");
    // F1 ends the program here; it does not open the help.
    Ende1 = datei.eintrag(
        "&Ende", [this] { Ende1Click(); }, QKeySequence(Qt::Key_F1));
    ui::Menue bearbeiten = leiste.untermenue("&Bearbeiten");
    ui::Menue hinzufuegen = bearbeiten.untermenue("Hinzufügen"_cp);
    Programme1 = hinzufuegen.eintrag("   &Programme", [this] { Programme1Click(); });
    Telefongesellschafen1 =
        hinzufuegen.eintrag("   &Telefongesellschafen", [this] { Telefongesellschafen1Click(); });
    Optionen1 = bearbeiten.eintrag("&Optionen", [this] { Optionen1Click(); });
    ui::Menue hilfe = leiste.untermenue("&Hilfe");
    BedienunddesProgramms1 =
        hilfe.eintrag("Bedie&nung des Programms", [this] { BedienunddesProgramms1Click(); });
    hilfe.trenner();
    Info1 = hilfe.eintrag("&Info...", [this] { Info1Click(); });

    beimZeigen = [this] { FormShow(); };
    beimSchliessen = [this] { beenden(); };
    Timer1->beiTick = [this] { Timer1Timer(); };
    Timer2->beiTick = [this] { Timer2Timer(); };
}

// The order of the steps matters. The button layout decides which comments appear, the visible
// comments decide the width, and the width decides where the counter is centred. richteZaehlerEin
// comes after legeKnoepfeAus because it subtracts from the height set there; as that height is set
// anew on every pass, repeated showings do not shrink the window further.
void TForm1::FormShow()
{
    Laufzustand.ErsterStart = false;
    // An error is only reported; the layout then goes on with whatever Setup holds.
    if (const auto fehler = app::leseEinstellungen(Setup, Laufzustand))
        base::zeigeFehler(fehler->text());
    Button1->setzeText(Setup.Normalcaption);
    legeKnoepfeAus();
    zeigeKommentare();
    passeBreiteAn();
    zentriereZaehler();
    richteZaehlerEin();
    pruefeStartauftrag();
}

void TForm1::legeKnoepfeAus()
{
    const app::Knopflayout layout = app::legeKnoepfeAus(Setup);
    if (layout.knoepfeSetzen) {
        const std::array<ui::Knopf*, 4> knoepfe = {Button2, Button3, Button4, Button5};
        // Indexed by place, not by button: a button given platz 2 gets zugaenge[1], which is
        // Button3Click and so zugangsStart(2), wherever the button sits. platz must therefore be 1
        // to 3 for the Zugang role.
        const std::array<std::function<void()>, 3> zugaenge = {
            [this] { Button2Click(); }, [this] { Button3Click(); }, [this] { Button4Click(); }};
        for (std::size_t i = 0; i < knoepfe.size(); ++i) {
            ui::Knopf* knopf = knoepfe[i];
            const app::Knopfbelegung& belegung = layout.knoepfe[i];
            switch (belegung.rolle) {
            case app::Knopfrolle::Verborgen:
                knopf->hide();
                break;
            case app::Knopfrolle::Zugang:
                knopf->setzeText(belegung.beschriftung);
                knopf->beimKlick = zugaenge[static_cast<std::size_t>(belegung.platz - 1)];
                // Has to be reset explicitly, because the same button may have had the Ende role
                // at an earlier showing.
                knopf->setzeAbbrechen(false);
                knopf->show();
                break;
            case app::Knopfrolle::Ende:
                knopf->setzeText(belegung.beschriftung);
                knopf->beimKlick = [this] { beenden(); };
                knopf->setzeAbbrechen(true);
                knopf->show();
                break;
            }
        }
    }
    // Applies even when the buttons were left untouched.
    setzeAussenhoehe(layout.hoehe);
}

void TForm1::zeigeKommentare()
{
    // isVisibleTo asks whether a button would be visible once this window is. isVisible would
    // report false for all of them as long as the window itself is not yet on screen.
    const app::Kommentare kommentare =
        app::zeigeKommentare(Setup, {Button2->isVisibleTo(this), Button3->isVisibleTo(this),
                                     Button4->isVisibleTo(this)});
    const auto trageEin = [](ui::Etikett* etikett, const app::Kommentar& kommentar) {
        if (kommentar.textSetzen)
            etikett->setzeText(kommentar.text);
        etikett->setVisible(kommentar.sichtbar);
    };
    trageEin(Label5, kommentare.label5);
    trageEin(Label2, kommentare.label2);
    trageEin(Label3, kommentare.label3);
    trageEin(Label4, kommentare.label4);
}

void TForm1::passeBreiteAn()
{
    const auto mass = [this](const ui::Etikett* etikett) {
        return app::Etikettmass{etikett->breite(), etikett->isVisibleTo(this)};
    };
    // Label5 comes last here, while zeigeKommentare and kommentarOben put it first. The arrays
    // carry only positions, so a swapped order would go unnoticed by the compiler.
    setzeAussenbreite(
        app::passeBreiteAn(Setup, {mass(Label2), mass(Label3), mass(Label4), mass(Label5)}));
}

void TForm1::zentriereZaehler()
{
    // Back at the main window, no earlier way into the help counts any more. The click count
    // starts afresh as well, so clicks from different showings do not add up.
    Laufzustand.HilfeUeberInfo = false;
    Laufzustand.HilfeAusOptionen = false;
    Laufzustand.HilfeAusProgrammliste = false;
    Laufzustand.HilfeAusStartsoftware = false;
    Label1->setzeLinks(app::zaehlerLinks(aussenbreite(), Label1->breite()));
    Klickzaehler = 0;
}

void TForm1::richteZaehlerEin()
{
    const app::Hoehenlage lage = app::hoehenlage(Setup);
    if (lage.zaehlerSichtbar) {
        Label1->setzeText(app::zaehlertext(Setup.Aufrufnummer));
        Label1->show();
    } else {
        Label1->hide();
    }
    // Both arrays must keep the order of knopfOben and kommentarOben, since positions are matched
    // by index alone.
    const std::array<ui::Knopf*, 5> knoepfe = {Button1, Button2, Button3, Button4, Button5};
    for (std::size_t i = 0; i < knoepfe.size(); ++i)
        knoepfe[i]->setzeOben(lage.knopfOben[i]);
    const std::array<ui::Etikett*, 4> kommentare = {Label5, Label2, Label3, Label4};
    for (std::size_t i = 0; i < kommentare.size(); ++i)
        kommentare[i]->setzeOben(lage.kommentarOben[i]);
    setzeAussenhoehe(aussenhoehe() - lage.hoehenabzug);
}

void TForm1::showEvent(QShowEvent* ereignis)
{
    // The base class goes first: the flag below may only be set once its handling of the event,
    // including any message loop inside, has returned.
    ui::Fenster::showEvent(ereignis);
    // Spontaneous events come from the window system, for example on restoring a minimised window,
    // and do not count as the first showing.
    if (!ereignis->spontaneous() && !erstesZeigenVorbei_) {
        erstesZeigenVorbei_ = true;
        Timer2->setzeAktiv(true);
    }
}

void TForm1::Timer2Timer()
{
    if (!erstesZeigenVorbei_) {
        // Tick aus der Schleife einer Meldung mitten im ersten Zeigen: nach dem Zeigen wieder.
        Timer2->setzeAktiv(false);
        return;
    }
    const Startpruefung pruefung = pruefeStart(Setup, Laufzustand);
    if (pruefung.zeigeHinweis)
        Anfang->zeige();
    // The password window appears before this one is hidden. A waiting Startauftrag then stays
    // put, because the window is no longer visible, and is looked at again at the next FormShow.
    if (pruefung.zeigePasswort) {
        Passwortform->zeige();
        verberge();
    }
    Timer2->setzeAktiv(false);
    pruefeStartauftrag();
}

// The zero-delay shot runs only when control is back in an event loop, so after the calling method
// has finished. With this as context, Qt drops the shot if the window is destroyed first.
void TForm1::pruefeStartauftrag()
{
    // Erst nach dem Zeigen: Hinweis oder Passwortabfrage koennen das Hauptfenster noch ersetzen.
    if (Startauftrag)
        QTimer::singleShot(0, this, [this] {
            // Everything is checked again at this later moment: another shot may have taken the
            // button, the start check may still be pending, or the window may have been hidden.
            // Returning keeps Startauftrag for the next attempt.
            if (!Startauftrag || Timer2->aktiv() || !sichtbar())
                return;
            // Emptied before the launch, so a second shot already queued, say one from FormShow
            // and one from Timer2Timer, finds nothing and the button runs once.
            const int knopf = *std::exchange(Startauftrag, std::nullopt);
            ui::bewacht([this, knopf] {
                if (knopf == 0)
                    Button1Click();
                else
                    zugangsStart(knopf);
            });
        });
}

bool TForm1::uebernimmAuftrag(std::optional<int> knopf)
{
    // Ein Meldungskasten, ein Editor oder die Passwortabfrage ist dran, nicht das Hauptfenster.
    QWidget* vorn = QApplication::activeModalWidget();
    // Without a modal box, the first other visible top-level window is taken. Menus and tooltips
    // are top-level windows in Qt too, hence the exclusion of Popup and ToolTip.
    for (QWidget* fenster : QApplication::topLevelWidgets()) {
        const Qt::WindowType art = fenster->windowType();
        if (!vorn && fenster != this && fenster->isVisible() && art != Qt::Popup &&
            art != Qt::ToolTip)
            vorn = fenster;
    }
    QWidget* ziel = vorn ? vorn : this;
    ziel->setWindowState(ziel->windowState() & ~Qt::WindowMinimized);
    ziel->raise();
    ziel->activateWindow();
    // Another window is in front: without a button the request is done, with one it is refused.
    if (vorn)
        return !knopf;
    // Wie von der Befehlszeile: laeuft nach dem Zeigen und der Startpruefung.
    if (knopf) {
        Startauftrag = knopf;
        pruefeStartauftrag();
    }
    // With a button, true means it was accepted; the launch itself follows later from the event
    // loop.
    return true;
}

void TForm1::beenden()
{
    // quit only asks the event loop to end, so callers carry on after this method returns. Hiding
    // first takes the windows off the screen at once.
    for (QWidget* fenster : QApplication::topLevelWidgets())
        fenster->hide();
    QApplication::quit();
}

void TForm1::Label1Click()
{
    app::zaehlerKlick(Klickzaehler);
}

// Common end of every launch. The two flags are independent: a result may start the countdown, end
// the program, do both or neither.
void TForm1::nachStart(bool countdownAn, bool schliessen)
{
    if (countdownAn)
        Timer1->setzeAktiv(true);
    if (schliessen)
        beenden();
}

void TForm1::Button1Click()
{
    const launch::Startergebnis ergebnis = launch::normalStart(Setup, Laufzustand);
    nachStart(ergebnis.countdownAn, ergebnis.schliessen);
}

// platz runs from 1 to 3 and is one less than the button number: Button2Click passes 1. A
// command-line button arrives here directly, whether or not a button for that place is visible.
void TForm1::zugangsStart(int platz)
{
    const launch::Startergebnis ergebnis = launch::zugangsStart(Setup, platz);
    nachStart(ergebnis.countdownAn, ergebnis.schliessen);
}

void TForm1::Button2Click()
{
    zugangsStart(1);
}

void TForm1::Button3Click()
{
    zugangsStart(2);
}

void TForm1::Button4Click()
{
    zugangsStart(3);
}

void TForm1::Timer1Timer()
{
    // The label's text is itself the countdown's state: each tick reads it, computes the next text
    // and writes it back. Setting Label1 elsewhere during a countdown, as richteZaehlerEin does,
    // therefore changes where it continues.
    const launch::Countdownschritt schritt = launch::countdownTick(Label1->text(), Setup);
    Label1->setzeText(schritt.zaehlertext);
    if (schritt.schliessen)
        beenden();
    if (!schritt.timerAn)
        Timer1->setzeAktiv(false);
}

void TForm1::Ende1Click()
{
    beenden();
}

void TForm1::Programme1Click()
{
    // Unlike the help entries, the editor and options entries do not hide this window here.
    Hinzufuegenprogramme->oeffne();
}

void TForm1::Telefongesellschafen1Click()
{
    hinzutel->oeffne();
}

void TForm1::Optionen1Click()
{
    Optionen->oeffne();
}

void TForm1::BedienunddesProgramms1Click()
{
    Laufzustand.HilfeUeberInfo = false;
    verberge();
    Hilfe->zeige();
}

void TForm1::Info1Click()
{
    // Set before zeige, so code running while the help appears already finds the right value; the
    // other help entry clears it at the same point.
    Laufzustand.HilfeUeberInfo = true;
    verberge();
    Hilfe->zeige();
    if (settings::an(Setup.Animation))
        Hilfe->starteEinblendung();
}
