/*
 * Keeps the program's windows in one tuple, creates them on demand and moves between them. Most
 * ways end in zeigeAllein, which hides the other existing windows and then shows the target; the
 * two editors get a callback that hides the main window instead. fensterVorn works out what is in
 * front, and both a handed-over start and the shutdown decide by its answer. beenden first runs
 * the final task and collects the main window's waiting buttons, and only then hides everything
 * and quits.
 */
#include "app/fensterset.h"

#include <QApplication>

#include "app/einzelkopie.h"
#include "base/protokoll.h"
#include "hauptfenster/hauptfenster.h"
#include "hauptfenster/hinweis.h"
#include "hauptfenster/passwortabfrage.h"
#include "help/hilfefenster.h"
#include "options/optionsfenster.h"
#include "options/standardabfrage.h"
#include "programme/programmfenster.h"
#include "startsoftware/startsoftwarefenster.h"

namespace app {

Fensterset::Fensterset()
{
    // Meldungen und Dialoge fragen die Fensterschicht, worueber sie stehen; die fragt hier.
    ui::setzeFensterVorn([this] { return fensterVorn(); });
    // Das erste Fenster ist das Hauptfenster der Anwendung; die anderen folgen bei Bedarf.
    fenster<hauptfenster::Hauptfenster>();
}

Fensterset::~Fensterset()
{
    // The handler set in the constructor captures this, so it has to go before the windows do;
    // otherwise a question asked during release would walk a half-emptied tuple.
    ui::setzeFensterVorn(nullptr);
    gibFrei(std::make_index_sequence<std::tuple_size_v<Fensterliste>>());
}

template <std::size_t... Platz> void Fensterset::gibFrei(std::index_sequence<Platz...>)
{
    // The fold runs left to right while the index counts down: with eight entries, Platz 0
    // releases index 7 and Platz 7 releases index 0, the main window.
    constexpr std::size_t anzahl = sizeof...(Platz);
    (std::get<anzahl - 1 - Platz>(fenster_).reset(), ...);
}

template <class Tue> void Fensterset::fuerJedes(Tue tue) const
{
    std::apply(
        [&tue](const auto&... platz) {
            // The lambda takes the base pointer, so one body serves every window class. Slots not
            // yet created hold null and are skipped; walking the list never creates a window.
            const auto jedes = [&tue](ui::Fenster* fenster) {
                if (fenster)
                    tue(*fenster);
            };
            (jedes(platz.get()), ...);
        },
        fenster_);
}

QWidget* Fensterset::fensterVorn() const
{
    if (QWidget* kasten = QApplication::activeModalWidget())
        return kasten;
    QWidget* vorn = nullptr;
    // Each match overwrites the previous one, so the last match in list order wins. A disabled
    // window is passed over even while it is visible.
    fuerJedes([&vorn](ui::Fenster& fenster) {
        if (fenster.isVisible() && fenster.isEnabled())
            vorn = &fenster;
    });
    return vorn;
}

void Fensterset::setzeStartauftrag(std::optional<int> knopf)
{
    fenster<hauptfenster::Hauptfenster>().setzeStartauftrag(knopf);
}

bool Fensterset::uebernimmAuftrag(std::optional<int> knopf)
{
    hauptfenster::Hauptfenster& hauptfenster = fenster<hauptfenster::Hauptfenster>();
    QWidget* vorn = fensterVorn();
    // With nothing visible, the main window is the target, so its button can still be accepted.
    QWidget* ziel = vorn ? vorn : &hauptfenster;
    // Only the minimised bit is cleared; a maximised window stays maximised. Qt counts a minimised
    // window as visible, so fensterVorn can return one.
    ziel->setWindowState(ziel->windowState() & ~Qt::WindowMinimized);
    ziel->raise();
    ziel->activateWindow();
    // Something else is in front: a plain request to show the program is fulfilled by now, but a
    // button is dropped and reported with false.
    if (ziel != &hauptfenster)
        return !knopf;
    // Wie von der Befehlszeile: laeuft nach dem Zeigen und der Startpruefung.
    if (knopf)
        hauptfenster.uebernimmAuftrag(*knopf);
    return true;
}

void Fensterset::setzeVorDemEnde(std::function<void()> aufgabe)
{
    // A later call replaces the earlier task, and an empty function is fine because beenden tests
    // it before calling.
    vorDemEnde_ = std::move(aufgabe);
}

void Fensterset::zeigeAllein(ui::Fenster& ziel)
{
    fuerJedes([&ziel](ui::Fenster& fenster) {
        if (&fenster != &ziel)
            fenster.verberge();
    });
    ziel.zeige();
}

void Fensterset::zumHauptfenster()
{
    zeigeAllein(fenster<hauptfenster::Hauptfenster>());
}

// Die Editoren lesen beim Oeffnen setup.cfg; das Hauptfenster geht, sobald der Editor steht,
// auch wenn das Lesen danach scheitert.
void Fensterset::zuDenProgrammen()
{
    fenster<programme::Programmfenster>().oeffne(
        [this] { fenster<hauptfenster::Hauptfenster>().verberge(); });
}

void Fensterset::zurStartsoftware()
{
    fenster<startsoftware::Startsoftwarefenster>().oeffne(
        [this] { fenster<hauptfenster::Hauptfenster>().verberge(); });
}

void Fensterset::zuDenOptionen()
{
    zeigeAllein(fenster<options::Optionsfenster>());
}

void Fensterset::zurHilfe(fensterlogik::Hilfeherkunft von)
{
    hilfe::Hilfefenster& hilfefenster = fenster<hilfe::Hilfefenster>();
    hilfefenster.setzeHerkunft(von);
    zeigeAllein(hilfefenster);
    if (hilfe::blendetEin(von, einstellungen_.setup))
        hilfefenster.starteEinblendung();
}

void Fensterset::ausDerHilfe(fensterlogik::Hilfeherkunft von)
{
    // The help window needs no hiding of its own: it is one of the existing windows that
    // zeigeAllein hides.
    switch (hilfe::verlasseHilfe(von)) {
    case hilfe::Ruecksprung::Programmliste:
        zeigeAllein(fenster<programme::Programmfenster>());
        break;
    case hilfe::Ruecksprung::Startsoftware:
        zeigeAllein(fenster<startsoftware::Startsoftwarefenster>());
        break;
    case hilfe::Ruecksprung::Optionen:
        zeigeAllein(fenster<options::Optionsfenster>());
        break;
    case hilfe::Ruecksprung::Hauptfenster:
        zeigeAllein(fenster<hauptfenster::Hauptfenster>());
        break;
    }
}

void Fensterset::zumHinweis()
{
    zeigeAllein(fenster<hauptfenster::Hinweisfenster>());
}

void Fensterset::zurPasswortabfrage()
{
    zeigeAllein(fenster<hauptfenster::Passwortabfrage>());
}

void Fensterset::zurStandardabfrage()
{
    // Both callbacks hold a reference to the options window. It stays valid because windows live
    // until the destructor, which releases this dialog, last in the list, before the options
    // window.
    options::Standardabfrage& standard = fenster<options::Standardabfrage>();
    options::Optionsfenster& optionen = fenster<options::Optionsfenster>();
    // Die Antwort geht an das Optionsfenster, nicht ueber die Navigation.
    standard.frage([&optionen] { optionen.hakeAlle(); },
                   [&optionen] { optionen.nimmFokusZurueck(); });
    optionen.setzeBedienbar(false);
}

void Fensterset::beenden()
{
    // Was vor dem Ende noch laeuft, kann selbst wieder beenden: verborgen wird danach einmal.
    if (endet_)
        return;
    // Set while the final task and the main window's queue run, so a nested beenden returns at
    // once instead of starting a second round.
    endet_ = true;
    if (vorDemEnde_)
        vorDemEnde_();
    hauptfenster::Hauptfenster& hauptfenster = fenster<hauptfenster::Hauptfenster>();
    for (const int knopf : hauptfenster.vorDemEnde(fensterVorn() == &hauptfenster))
        base::protokolliere(nichtAusgefuehrt(knopf, Unterlassung::ProgrammEndet));
    endet_ = false;
    // Boxes can be stacked: hiding the active one makes the one below it active, until none is
    // left. The isVisible test ends the loop should a box that is already hidden still be reported
    // as active.
    for (QWidget* kasten = QApplication::activeModalWidget(); kasten && kasten->isVisible();
         kasten = QApplication::activeModalWidget())
        kasten->hide();
    fuerJedes([](ui::Fenster& fenster) { fenster.verberge(); });
    QApplication::quit();
}

} // namespace app
