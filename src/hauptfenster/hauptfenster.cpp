/*
 * Connects the main window's widgets, menu and timers to the decisions in hauptfensterlogik and
 * the start actions in launch. beiZeigen reads the settings and then lays out buttons, comments,
 * width and counter, each step using what the one before has set. After the first showing, a timer
 * runs the start check, which may hand over to the hint or the password window; queued start
 * orders are clicked only after it. nachStart turns the result of a start into waiting for a
 * connection, a countdown or closing. While a connection is awaited, the start buttons talk to the
 * watch instead of beginning another start.
 */
#include "hauptfenster/hauptfenster.h"

#include <QColor>
#include <QShowEvent>
#include <QTimer>
#include <array>
#include <string>
#include <utility>

#include "base/meldung.h"
#include "base/protokoll.h"
#include "base/texte.h"
#include "hauptfenster/hauptfensterlogik.h"
#include "ui/etikett.h"
#include "ui/knopf.h"
#include "ui/menue.h"
#include "ui/waechter.h"
#include "ui/zeitgeber.h"
#include "ui/zugang.h"

namespace hauptfenster {

namespace {
// Der Zaehler sagt, worauf die Liste wartet.
constexpr std::string_view Wartetext = "Warte auf Verbindung";
constexpr int ZaehlerSchrift = 32;
constexpr int WarteSchrift = 12;
} // namespace

Hauptfenster::Hauptfenster(settings::Setupdatei& einstellungen,
                           fensterlogik::Navigation& navigation)
    : ui::Fenster("Kettenruf", 194, 121, ui::Titelleiste::MitKnoepfen),
      zaehlerAnzeige(new ui::Etikett(flaeche(), "0", 80, 0)),
      normalKommentar(new ui::Etikett(flaeche(), "", 192, 48)),
      zugangsKommentare{new ui::Etikett(flaeche(), "", 192, 80),
                        new ui::Etikett(flaeche(), "", 192, 112),
                        new ui::Etikett(flaeche(), "", 192, 144)},
      normalStartenKnopf(new ui::Knopf(flaeche(), "Normal starten", 8, 40, 177, 25)),
      zugangsKnoepfe{new ui::Knopf(flaeche(), "", 8, 72, 177, 25),
                     new ui::Knopf(flaeche(), "", 8, 104, 177, 25),
                     new ui::Knopf(flaeche(), "", 8, 136, 177, 25)},
      beendenKnopf(new ui::Knopf(flaeche(), "", 8, 72, 177, 25)),
      countdownTakt(new ui::Zeitgeber(this, 1000, false)),
      startpruefungTakt(new ui::Zeitgeber(this, 1, true)), einstellungen_(einstellungen),
      navigation_(navigation)
{
    zaehlerAnzeige->setzeFarbe(Qt::red);
    zaehlerAnzeige->setzeSchrift(ZaehlerSchrift, true);
    zaehlerAnzeige->setzeTooltip(hauptfenster::Urheberzeile);
    zaehlerAnzeige->beimKlick = [this] { beiZaehlerKlick(); };
    zeigeZaehler("0", hauptfenster::Zaehlerstand::Programme);
    normalKommentar->hide();
    for (ui::Etikett* kommentar : zugangsKommentare)
        kommentar->hide();
    normalStartenKnopf->beimKlick = [this] { beiNormalStarten(); };
    // Slots count from 1 and the array from 0. The slot is captured by value, so each button keeps
    // its own number after the loop.
    for (int platz = 1; platz <= 3; ++platz) {
        ui::Knopf* knopf = zugangsKnoepfe[static_cast<std::size_t>(platz - 1)];
        knopf->beimKlick = [this, platz] { beiZugang(platz); };
        knopf->hide();
    }
    // Wie angelegt steht der Endeknopf sichtbar in der ersten Reihe, noch ohne Aufgabe.

    ui::Menue leiste = menue();
    ui::Menue datei = leiste.untermenue("&Datei");
    endeEintrag = datei.eintrag(
        "&Ende", [this] { beenden(); }, QKeySequence(Qt::Key_F1));
    ui::Menue bearbeiten = leiste.untermenue("&Bearbeiten");
    ui::Menue hinzufuegen = bearbeiten.untermenue("Hinzufügen"_cp);
    programmeEintrag = hinzufuegen.eintrag("   &Programme", [this] { beiProgrammen(); });
    telefongesellschaftenEintrag =
        hinzufuegen.eintrag("   &Telefongesellschafen", [this] { beiTelefongesellschaften(); });
    optionenEintrag = bearbeiten.eintrag("&Optionen", [this] { beiOptionen(); });
    ui::Menue hilfe = leiste.untermenue("&Hilfe");
    bedienungEintrag = hilfe.eintrag("Bedie&nung des Programms", [this] { beiBedienung(); });
    hilfe.trenner();
    infoEintrag = hilfe.eintrag("&Info...", [this] { beiInfo(); });

    beimZeigen = [this] { beiZeigen(); };
    beimSchliessen = [this] { beenden(); };
    countdownTakt->beiTick = [this] { beiCountdownTakt(); };
    startpruefungTakt->beiTick = [this] { beiStartpruefung(); };
}

void Hauptfenster::beiZeigen()
{
    // Reset before reading, so that pruefeStart cannot see a value left over from an earlier
    // showing.
    einstellungen_.lauf.ErsterStart = false;
    // When the setup could not be created, the default values are already in place here, so the
    // layout below goes on with those after the message.
    if (const auto fehler = hauptfenster::leseEinstellungen(einstellungen_))
        base::zeigeFehler(fehler->text());
    normalStartenKnopf->setzeText(einstellungen_.setup.Normalcaption);
    // The order matters: the comments need to know which rows hold a button, the width needs the
    // comment labels filled, centring needs the final width, and richteZaehlerEin subtracts from
    // the height set here.
    legeKnoepfeAus();
    zeigeKommentare();
    passeBreiteAn();
    zentriereZaehler();
    richteZaehlerEin();
    pruefeStartauftrag();
}

void Hauptfenster::legeKnoepfeAus()
{
    const hauptfenster::Knopflayout layout = hauptfenster::legeKnoepfeAus(einstellungen_.setup);
    // With an invalid Groesse the buttons keep their texts, visibility and rows; only the height
    // is still applied.
    if (layout.knoepfeSetzen) {
        for (std::size_t i = 0; i < zugangsKnoepfe.size(); ++i) {
            const bool belegt = static_cast<int>(i) < layout.zugaenge;
            if (belegt)
                zugangsKnoepfe[i]->setzeText(layout.zugangsBeschriftung[i]);
            zugangsKnoepfe[i]->setVisible(belegt);
        }
        beendenKnopf->setzeText(layout.endeBeschriftung);
        beendenKnopf->beimKlick = [this] { beenden(); };
        beendenKnopf->setzeAbbrechen(true);
        // The end button follows the last access button: Groesse 4 gives two access buttons and
        // puts it in row 3, Groesse 5 gives three and puts it in row 4.
        endeReihe_ = layout.zugaenge + 1;
    }
    setzeAussenhoehe(layout.hoehe);
}

ui::Knopf* Hauptfenster::knopfInReihe(int reihe) const
{
    ui::Knopf* zugang = zugangsKnoepfe[static_cast<std::size_t>(reihe - 1)];
    // isVisibleTo also holds while the window itself is still hidden, where isVisible would report
    // false for every button.
    if (zugang->isVisibleTo(this))
        return zugang;
    return reihe == endeReihe_ ? beendenKnopf : nullptr;
}

void Hauptfenster::zeigeKommentare()
{
    // Comments belong to rows, not to access buttons. With Groesse 3 the end button stands in row
    // 2, so the comment of Startsoftware slot 2 appears beside it. In row 4 it is not asked for
    // and gets none.
    const std::array<ui::Knopf*, 3> reihen = {knopfInReihe(1), knopfInReihe(2), knopfInReihe(3)};
    const hauptfenster::Kommentare kommentare = hauptfenster::zeigeKommentare(
        einstellungen_.setup, {reihen[0] != nullptr, reihen[1] != nullptr, reihen[2] != nullptr});
    // Der Bildschirmleser liest den Kommentar mit dem Knopf daneben.
    const auto trageEin = [](ui::Etikett* etikett, ui::Knopf* knopf,
                             const hauptfenster::Kommentar& kommentar) {
        if (kommentar.textSetzen)
            etikett->setzeText(kommentar.text);
        etikett->setVisible(kommentar.sichtbar);
        // An empty description removes the one from an earlier showing, so a hidden comment is not
        // read out.
        if (knopf)
            ui::setzeZugangsbeschreibung(knopf, kommentar.sichtbar ? kommentar.text : "");
    };
    trageEin(normalKommentar, normalStartenKnopf, kommentare.normal);
    for (std::size_t i = 0; i < reihen.size(); ++i)
        trageEin(zugangsKommentare[i], reihen[i], kommentare.zugang[i]);
}

void Hauptfenster::passeBreiteAn()
{
    const auto mass = [this](const ui::Etikett* etikett) {
        return hauptfenster::Etikettmass{etikett->breite(), etikett->isVisibleTo(this)};
    };
    // The normal comment comes last although it stands in the top row; the order decides which
    // label wins when widths are equal or none is visible.
    setzeAussenbreite(hauptfenster::passeBreiteAn(
        einstellungen_.setup, {mass(zugangsKommentare[0]), mass(zugangsKommentare[1]),
                               mass(zugangsKommentare[2]), mass(normalKommentar)}));
}

void Hauptfenster::zentriereZaehler()
{
    zaehlerAnzeige->setzeLinks(
        hauptfenster::zaehlerLinks(aussenbreite(), zaehlerAnzeige->breite()));
    // Each showing starts the count afresh, so the thresholds in zaehlerKlick apply to clicks
    // within one stay in the window.
    Klickzaehler = 0;
}

void Hauptfenster::richteZaehlerEin()
{
    const hauptfenster::Hoehenlage lage = hauptfenster::hoehenlage(einstellungen_.setup);
    if (lage.zaehlerSichtbar) {
        zeigeZaehler(hauptfenster::zaehlertext(einstellungen_.setup.Aufrufnummer),
                     hauptfenster::Zaehlerstand::Programme);
        zaehlerAnzeige->show();
    } else {
        zaehlerAnzeige->hide();
    }
    normalStartenKnopf->setzeOben(lage.knopfOben[0]);
    for (std::size_t i = 0; i < zugangsKnoepfe.size(); ++i)
        zugangsKnoepfe[i]->setzeOben(lage.knopfOben[i + 1]);
    // Index 0 belongs to "Normal starten", so endeReihe_ fits directly as index; its highest
    // value, 4, is the last of the five positions.
    beendenKnopf->setzeOben(lage.knopfOben[static_cast<std::size_t>(endeReihe_)]);
    normalKommentar->setzeOben(lage.kommentarOben[0]);
    for (std::size_t i = 0; i < zugangsKommentare.size(); ++i)
        zugangsKommentare[i]->setzeOben(lage.kommentarOben[i + 1]);
    // Works on the current height and therefore relies on legeKnoepfeAus having just set the full
    // one. With Groesse 3 and a hidden counter, 180 becomes 150; a second call without that reset
    // would shrink the window again.
    setzeAussenhoehe(aussenhoehe() - lage.hoehenabzug);
}

// Eine nackte Zahl sagt dem Bildschirmleser nicht, was sie zaehlt.
void Hauptfenster::zeigeZaehler(std::string_view text, hauptfenster::Zaehlerstand stand)
{
    zaehlerAnzeige->setzeText(text);
    ui::setzeZugangsname(zaehlerAnzeige, hauptfenster::zaehlername(stand, text));
    zaehlerstand_ = stand;
}

void Hauptfenster::showEvent(QShowEvent* ereignis)
{
    ui::Fenster::showEvent(ereignis);
    // Spontaneous events come from the window system, for instance on restoring a minimised
    // window. They must not move the focus away from where the user left it.
    if (ereignis->spontaneous())
        return;
    // Zurueck im Hauptfenster startet oder beendet eine Taste nichts ungewollt: der Fokus steht
    // auf "Normal starten", nie auf einem Zugangsknopf (Leertaste startete ihn) oder dem Ende.
    normalStartenKnopf->setFocus();
    if (!erstesZeigenVorbei_) {
        erstesZeigenVorbei_ = true;
        // Also switches the timer on again if beiStartpruefung had stopped it because a tick came
        // during a message in the first showing.
        startpruefungTakt->setzeAktiv(true);
    }
}

void Hauptfenster::beiStartpruefung()
{
    if (!erstesZeigenVorbei_) {
        // Tick aus der Schleife einer Meldung mitten im ersten Zeigen: nach dem Zeigen wieder.
        startpruefungTakt->setzeAktiv(false);
        return;
    }
    const Startpruefung pruefung = pruefeStart(einstellungen_.setup, einstellungen_.lauf);
    if (pruefung.zeigeHinweis)
        navigation_.zumHinweis();
    if (pruefung.zeigePasswort)
        navigation_.zurPasswortabfrage();
    // One pass is enough. The stopped timer is also the sign for the queue that the check is over,
    // so this has to happen before pruefeStartauftrag.
    startpruefungTakt->setzeAktiv(false);
    pruefeStartauftrag();
}

void Hauptfenster::setzeStartauftrag(std::optional<int> knopf)
{
    // Only queues; beiZeigen and beiStartpruefung trigger the click. The false marks an order of
    // this program's own start, which vorDemEnde drops if it is never reached.
    if (knopf)
        Startauftraege.push_back({*knopf, false});
}

void Hauptfenster::pruefeStartauftrag()
{
    // Erst nach dem Zeigen: Hinweis oder Passwortabfrage koennen das Hauptfenster noch ersetzen.
    if (!Startauftraege.empty())
        QTimer::singleShot(0, this, [this] {
            // Tested when the timer fires, not when it is set, since the window may have been
            // hidden or another order begun meanwhile. Giving up loses nothing: the order stays
            // queued, and the next showing, the end of the start check or the running order asks
            // again.
            if (Startauftraege.empty() || klicktAuftrag_ || startpruefungTakt->aktiv() ||
                !sichtbar())
                return;
            klickeNaechstenAuftrag();
            // Each pass clicks one order and schedules the next only once that click has returned.
            pruefeStartauftrag();
        });
}

void Hauptfenster::klickeNaechstenAuftrag()
{
    const int knopf = Startauftraege.front().knopf;
    // Removed before the click, because a message during the click runs an event loop in which the
    // same order could otherwise be taken again.
    Startauftraege.pop_front();
    // The old value is kept because vorDemEnde can get here while an order is still running; the
    // inner call must not clear the flag of the outer one.
    const bool vorher = std::exchange(klicktAuftrag_, true);
    ui::bewacht([this, knopf] {
        if (knopf == 0)
            beiNormalStarten();
        else
            beiZugang(knopf);
    });
    klicktAuftrag_ = vorher;
}

void Hauptfenster::uebernimmAuftrag(int knopf)
{
    Startauftraege.push_back({knopf, true});
    pruefeStartauftrag();
}

std::vector<int> Hauptfenster::vorDemEnde(bool vorn)
{
    // Zugesagt ist zugesagt: wie Klicks, die vor dem Schliessen noch ankamen.
    const bool dran = vorn && !startpruefungTakt->aktiv();
    // If the window is not ready, a queue of an own order for button 2 and a handed-over one for
    // button 3 returns just 3. If it is ready, all are clicked, including those added meanwhile,
    // and the result is empty.
    std::vector<int> liegengeblieben;
    while (!Startauftraege.empty()) {
        if (dran) {
            klickeNaechstenAuftrag();
            continue;
        }
        const Startauftrag auftrag = Startauftraege.front();
        Startauftraege.pop_front();
        if (auftrag.uebergeben)
            liegengeblieben.push_back(auftrag.knopf);
    }
    return liegengeblieben;
}

void Hauptfenster::beenden()
{
    navigation_.beenden();
}

void Hauptfenster::beiZaehlerKlick()
{
    hauptfenster::zaehlerKlick(Klickzaehler);
}

void Hauptfenster::nachStart(launch::Startergebnis ergebnis)
{
    // Comes before the countdown, because warteAufVerbindung switches the countdown timer off and
    // would undo a start made earlier.
    if (ergebnis.verbindung)
        warteAufVerbindung(std::move(*ergebnis.verbindung));
    if (ergebnis.countdownAn) {
        countdownTakt->setzeAktiv(true);
        // The text stays the same; only the meaning changes, so that a screen reader announces
        // seconds instead of a number of programs.
        zeigeZaehler(zaehlerAnzeige->text(), hauptfenster::Zaehlerstand::Countdown);
    }
    if (ergebnis.schliessen)
        beenden();
}

void Hauptfenster::warteAufVerbindung(launch::Verbindungsschritt schritt)
{
    // Ein Countdown eines frueheren Starts zaehlte sonst am Wartetext weiter.
    countdownTakt->setzeAktiv(false);
    wartet_ = true;
    wartendeArt_ = schritt.art;
    verbindungsprogramm_ = std::move(schritt.programm);
    // Text and meaning must be saved before the waiting text overwrites them; nachVerbindung
    // restores both.
    zaehlerVorWarten_ = zaehlerAnzeige->text();
    standVorWarten_ = zaehlerstand_;
    // Klein genug fuer die Breite des Fensters; der Zaehler bekommt danach seine Schrift zurueck.
    zaehlerAnzeige->setzeSchrift(WarteSchrift, true);
    zeigeZaehler(Wartetext, hauptfenster::Zaehlerstand::Verbindung);
    zaehlerAnzeige->setzeLinks(
        hauptfenster::zaehlerLinks(aussenbreite(), zaehlerAnzeige->breite()));
    wache_ = std::make_unique<Verbindungswache>(
        std::move(schritt.ende),
        [this](launch::Wartezug zug, int status) { nachVerbindung(zug, status); });
    // Begun only once it is stored, since nachVerbindung looks the watch up in wache_.
    wache_->beginne();
}

void Hauptfenster::nachVerbindung(launch::Wartezug zug, int status)
{
    // Cleared first, so that clicks count as new starts again and the list started below may
    // itself begin another wait.
    wartet_ = false;
    zaehlerAnzeige->setzeSchrift(ZaehlerSchrift, true);
    zeigeZaehler(zaehlerVorWarten_, standVorWarten_);
    zaehlerAnzeige->setzeLinks(
        hauptfenster::zaehlerLinks(aussenbreite(), zaehlerAnzeige->breite()));
    // Die Wache ruft gerade selbst: fort erst danach, und nur, wenn kein neuer Start sie ersetzte.
    QTimer::singleShot(0, this, [this, fertig = wache_.get()] {
        if (wache_.get() == fertig)
            wache_.reset();
    });
    // Here the list is not started at all; the failure is reported with the program and its
    // status.
    if (zug == launch::Wartezug::Abbrechen) {
        launch::meldeGescheitert(verbindungsprogramm_, status);
        return;
    }
    // No return here: after the message the list starts even without a connection.
    if (zug == launch::Wartezug::OhneVerbindung)
        launch::meldeOhneVerbindung(static_cast<int>(launch::Verbindungswarten::Grenze.count()));
    // Uses the kind of start remembered from the click that began the wait, whichever button was
    // pressed since.
    ui::bewacht([this] { nachStart(launch::starteListe(einstellungen_.setup, wartendeArt_)); });
}

void Hauptfenster::beiNormalStarten()
{
    if (wartet_)
        wache_->nochmal();
    else
        nachStart(launch::normalStart(einstellungen_.setup, einstellungen_.lauf));
}

void Hauptfenster::beiZugang(int platz)
{
    // While waiting, platz plays no part: a click on any access button releases the list already
    // waiting and does not start its own slot.
    if (wartet_)
        wache_->nochmal();
    else
        nachStart(launch::zugangsStart(einstellungen_.setup, platz));
}

void Hauptfenster::beiCountdownTakt()
{
    // The label's text carries the remaining count from one tick to the next, so whatever else
    // writes to the label during a countdown changes it.
    const launch::Countdownschritt schritt =
        launch::countdownTick(zaehlerAnzeige->text(), einstellungen_.setup);
    zeigeZaehler(schritt.zaehlertext, schritt.timerAn ? hauptfenster::Zaehlerstand::Countdown
                                                      : hauptfenster::Zaehlerstand::Aufrufnummer);
    if (schritt.schliessen)
        beenden();
    if (!schritt.timerAn)
        countdownTakt->setzeAktiv(false);
}

void Hauptfenster::beiProgrammen()
{
    navigation_.zuDenProgrammen();
}

void Hauptfenster::beiTelefongesellschaften()
{
    navigation_.zurStartsoftware();
}

void Hauptfenster::beiOptionen()
{
    navigation_.zuDenOptionen();
}

void Hauptfenster::beiBedienung()
{
    navigation_.zurHilfe(fensterlogik::Hilfeherkunft::Hauptfenster);
}

void Hauptfenster::beiInfo()
{
    // Opens the same help window as beiBedienung; the origin passed along selects the topic.
    navigation_.zurHilfe(fensterlogik::Hilfeherkunft::Info);
}

} // namespace hauptfenster
