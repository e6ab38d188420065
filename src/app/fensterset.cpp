#include "app/fensterset.h"

#include "app/anfang.h"
#include "app/form1.h"
#include "app/passwortform.h"
#include "help/hilfe.h"
#include "options/optionen.h"
#include "options/standard.h"
#include "programme/hinzufuegenprogramme.h"
#include "startsoftware/hinzutel.h"

namespace {
Fensterset* laufendesSet = nullptr;
} // namespace

const Fensterinstanz<TForm1> Form1;
const Fensterinstanz<THinzufuegenprogramme> Hinzufuegenprogramme;
const Fensterinstanz<Thinzutel> hinzutel;
const Fensterinstanz<TOptionen> Optionen;
const Fensterinstanz<THilfe> Hilfe;
const Fensterinstanz<TAnfang> Anfang;
const Fensterinstanz<TPasswortform> Passwortform;
const Fensterinstanz<TStandard> Standard;

template <class Klasse> Klasse* Fensterinstanz<Klasse>::hole() const
{
    if (!laufendesSet)
        return nullptr;
    std::unique_ptr<Klasse>& besitzer = laufendesSet->platz(static_cast<Klasse*>(nullptr));
    if (!besitzer)
        besitzer = std::make_unique<Klasse>();
    return besitzer.get();
}

template <class Klasse> bool Fensterinstanz<Klasse>::erzeugt() const
{
    return laufendesSet && laufendesSet->platz(static_cast<Klasse*>(nullptr));
}

template class Fensterinstanz<TForm1>;
template class Fensterinstanz<THinzufuegenprogramme>;
template class Fensterinstanz<Thinzutel>;
template class Fensterinstanz<TOptionen>;
template class Fensterinstanz<THilfe>;
template class Fensterinstanz<TAnfang>;
template class Fensterinstanz<TPasswortform>;
template class Fensterinstanz<TStandard>;

Fensterset::Fensterset()
{
    laufendesSet = this;
    // Das erste Fenster ist das Hauptfenster der Anwendung; die anderen folgen bei Bedarf.
    form1_ = std::make_unique<TForm1>();
}

Fensterset::~Fensterset()
{
    laufendesSet = nullptr;
}
