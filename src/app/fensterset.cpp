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

Fensterset::Fensterset(settings::TSetup& setup, settings::TLaufzustand& lauf)
    : setup_(setup), lauf_(lauf)
{
    // Das erste Fenster ist das Hauptfenster der Anwendung; die anderen folgen bei Bedarf.
    fenster<TForm1>();
}

Fensterset::~Fensterset() = default;

template <> std::unique_ptr<TForm1>& Fensterset::platz()
{
    return form1_;
}
template <> std::unique_ptr<THinzufuegenprogramme>& Fensterset::platz()
{
    return hinzufuegenprogramme_;
}
template <> std::unique_ptr<Thinzutel>& Fensterset::platz()
{
    return hinzutel_;
}
template <> std::unique_ptr<TOptionen>& Fensterset::platz()
{
    return optionen_;
}
template <> std::unique_ptr<THilfe>& Fensterset::platz()
{
    return hilfe_;
}
template <> std::unique_ptr<TAnfang>& Fensterset::platz()
{
    return anfang_;
}
template <> std::unique_ptr<TPasswortform>& Fensterset::platz()
{
    return passwortform_;
}
template <> std::unique_ptr<TStandard>& Fensterset::platz()
{
    return standard_;
}

template <class Klasse> const std::unique_ptr<Klasse>& Fensterset::platz() const
{
    return const_cast<Fensterset*>(this)->platz<Klasse>();
}

namespace {
// Was jedes Fenster in seinem Konstruktor bekommt.
template <class Klasse>
std::unique_ptr<Klasse> erzeuge(settings::TSetup& setup, settings::TLaufzustand& lauf,
                                base::Navigation& navigation)
{
    if constexpr (std::is_constructible_v<Klasse, settings::TSetup&, settings::TLaufzustand&,
                                          base::Navigation&>)
        return std::make_unique<Klasse>(setup, lauf, navigation);
    else if constexpr (std::is_constructible_v<Klasse, settings::TSetup&, base::Navigation&>)
        return std::make_unique<Klasse>(setup, navigation);
    else
        return std::make_unique<Klasse>(navigation);
}
} // namespace

template <class Klasse> Klasse& Fensterset::fenster()
{
    std::unique_ptr<Klasse>& besitzer = platz<Klasse>();
    if (!besitzer)
        besitzer = erzeuge<Klasse>(setup_, lauf_, *this);
    return *besitzer;
}

template <class Klasse> bool Fensterset::besteht() const
{
    return platz<Klasse>() != nullptr;
}

#define KETTENRUF_FENSTER(Klasse)                                                                  \
    template Klasse& Fensterset::fenster<Klasse>();                                                \
    template bool Fensterset::besteht<Klasse>() const;
KETTENRUF_FENSTER(TForm1)
KETTENRUF_FENSTER(THinzufuegenprogramme)
KETTENRUF_FENSTER(Thinzutel)
KETTENRUF_FENSTER(TOptionen)
KETTENRUF_FENSTER(THilfe)
KETTENRUF_FENSTER(TAnfang)
KETTENRUF_FENSTER(TPasswortform)
KETTENRUF_FENSTER(TStandard)
#undef KETTENRUF_FENSTER

void Fensterset::zeigeAllein(ui::Fenster& ziel)
{
    const auto verberge = [&ziel](ui::Fenster* fenster) {
        if (fenster && fenster != &ziel)
            fenster->verberge();
    };
    verberge(form1_.get());
    verberge(hinzufuegenprogramme_.get());
    verberge(hinzutel_.get());
    verberge(optionen_.get());
    verberge(hilfe_.get());
    verberge(anfang_.get());
    verberge(passwortform_.get());
    verberge(standard_.get());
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
    if (hilfe::blendetEin(von, setup_))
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
    if (vorDemEnde)
        vorDemEnde();
    endet_ = false;
    for (QWidget* fenster : QApplication::topLevelWidgets())
        fenster->hide();
    QApplication::quit();
}
