#include "app/fensterset.h"

#include "app/anfang.h"
#include "app/form1.h"
#include "app/passwortform.h"
#include "help/hilfe.h"
#include "options/optionen.h"
#include "options/standard.h"
#include "programme/hinzufuegenprogramme.h"
#include "startsoftware/hinzutel.h"

TForm1* Form1 = nullptr;
THinzufuegenprogramme* Hinzufuegenprogramme = nullptr;
Thinzutel* hinzutel = nullptr;
TOptionen* Optionen = nullptr;
THilfe* Hilfe = nullptr;
TAnfang* Anfang = nullptr;
TPasswortform* Passwortform = nullptr;
TStandard* Standard = nullptr;

namespace {
template <class Klasse>
Klasse* erzeuge(std::unique_ptr<Klasse>& besitzer)
{
    besitzer = std::make_unique<Klasse>();
    return besitzer.get();
}
} // namespace

Fensterset::Fensterset()
{
    Form1 = erzeuge(form1_);
    Hinzufuegenprogramme = erzeuge(hinzufuegenprogramme_);
    hinzutel = erzeuge(hinzutel_);
    Optionen = erzeuge(optionen_);
    Hilfe = erzeuge(hilfe_);
    Anfang = erzeuge(anfang_);
    Passwortform = erzeuge(passwortform_);
    Standard = erzeuge(standard_);
}

Fensterset::~Fensterset()
{
    Form1 = nullptr;
    Hinzufuegenprogramme = nullptr;
    hinzutel = nullptr;
    Optionen = nullptr;
    Hilfe = nullptr;
    Anfang = nullptr;
    Passwortform = nullptr;
    Standard = nullptr;
}
