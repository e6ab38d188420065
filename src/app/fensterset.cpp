#include "app/fensterset.h"

#include <QApplication>

#include "app/anfang.h"
#include "app/form1.h"
#include "app/passwortform.h"
#include "help/hilfe.h"
#include "options/optionen.h"
#include "options/standard.h"
#include "programme/hinzufuegenprogramme.h"
#include "startsoftware/hinzutel.h"

Fensterset::Fensterset()
{
    // Meldungen und Dialoge fragen die Fensterschicht, worueber sie stehen; die fragt hier.
    ui::setzeFensterVorn([this] { return fensterVorn(); });
    // Das erste Fenster ist das Hauptfenster der Anwendung; die anderen folgen bei Bedarf.
    fenster<TForm1>();
}

Fensterset::~Fensterset()
{
    ui::setzeFensterVorn(nullptr);
    gibFrei(std::make_index_sequence<std::tuple_size_v<Fensterliste>>());
}

template <std::size_t... Platz> void Fensterset::gibFrei(std::index_sequence<Platz...>)
{
    constexpr std::size_t anzahl = sizeof...(Platz);
    (std::get<anzahl - 1 - Platz>(fenster_).reset(), ...);
}

template <class Tue> void Fensterset::fuerJedes(Tue tue) const
{
    std::apply(
        [&tue](const auto&... platz) {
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
    fuerJedes([&vorn](ui::Fenster& fenster) {
        if (fenster.isVisible() && fenster.isEnabled())
            vorn = &fenster;
    });
    return vorn;
}

void Fensterset::setzeStartauftrag(std::optional<int> knopf)
{
    fenster<TForm1>().setzeStartauftrag(knopf);
}

bool Fensterset::uebernimmAuftrag(std::optional<int> knopf)
{
    TForm1& hauptfenster = fenster<TForm1>();
    QWidget* vorn = fensterVorn();
    QWidget* ziel = vorn ? vorn : &hauptfenster;
    ziel->setWindowState(ziel->windowState() & ~Qt::WindowMinimized);
    ziel->raise();
    ziel->activateWindow();
    if (ziel != &hauptfenster)
        return !knopf;
    // Wie von der Befehlszeile: laeuft nach dem Zeigen und der Startpruefung.
    if (knopf)
        hauptfenster.uebernimmAuftrag(*knopf);
    return true;
}

void Fensterset::setzeVorDemEnde(std::function<void()> aufgabe)
{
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
    zeigeAllein(fenster<TForm1>());
}

// Die Editoren lesen beim Oeffnen setup.cfg; das Hauptfenster geht, sobald der Editor steht,
// auch wenn das Lesen danach scheitert.
void Fensterset::zuDenProgrammen()
{
    fenster<THinzufuegenprogramme>().oeffne([this] { fenster<TForm1>().verberge(); });
}

void Fensterset::zurStartsoftware()
{
    fenster<Thinzutel>().oeffne([this] { fenster<TForm1>().verberge(); });
}

void Fensterset::zuDenOptionen()
{
    zeigeAllein(fenster<TOptionen>());
}

void Fensterset::zurHilfe(base::Hilfeherkunft von)
{
    THilfe& hilfefenster = fenster<THilfe>();
    hilfefenster.setzeHerkunft(von);
    zeigeAllein(hilfefenster);
    if (hilfe::blendetEin(von, einstellungen_.setup))
        hilfefenster.starteEinblendung();
}

void Fensterset::ausDerHilfe(base::Hilfeherkunft von)
{
    switch (hilfe::verlasseHilfe(von)) {
    case hilfe::Ruecksprung::Programmliste:
        zeigeAllein(fenster<THinzufuegenprogramme>());
        break;
    case hilfe::Ruecksprung::Startsoftware:
        zeigeAllein(fenster<Thinzutel>());
        break;
    case hilfe::Ruecksprung::Optionen:
        zeigeAllein(fenster<TOptionen>());
        break;
    case hilfe::Ruecksprung::Hauptfenster:
        zeigeAllein(fenster<TForm1>());
        break;
    }
}

void Fensterset::zumHinweis()
{
    zeigeAllein(fenster<TAnfang>());
}

void Fensterset::zurPasswortabfrage()
{
    zeigeAllein(fenster<TPasswortform>());
}

void Fensterset::zurStandardabfrage()
{
    TStandard& standard = fenster<TStandard>();
    TOptionen& optionen = fenster<TOptionen>();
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
    endet_ = true;
    if (vorDemEnde_)
        vorDemEnde_();
    TForm1& hauptfenster = fenster<TForm1>();
    hauptfenster.vorDemEnde(fensterVorn() == &hauptfenster);
    endet_ = false;
    for (QWidget* kasten = QApplication::activeModalWidget(); kasten && kasten->isVisible();
         kasten = QApplication::activeModalWidget())
        kasten->hide();
    fuerJedes([](ui::Fenster& fenster) { fenster.verberge(); });
    QApplication::quit();
}
