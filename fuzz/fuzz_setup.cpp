// Beliebige Bytes als setup.cfg: lesen, schreiben und wieder lesen muss denselben Record geben.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/ganzzahl.h"
#include "base/meldung.h"
#include "gemeinsam/testverzeichnis.h"
#include "settings/passwort.h"
#include "settings/setupdatei.h"

namespace {

using settings::TSetup;

// Stores each fuzz input as the setup file, loads and saves it through one Setupdatei, then loads
// the result through a second and compares the two records. A last save by the second object must
// leave the bytes unchanged. All runs share one Umgebung, created before the first input, which
// holds the directory, the ready hash and this counter. The counter is reset between the two
// loads, because damaged input may cause messages but a file written by the program may not.
class Meldungszaehler : public base::Meldungsanzeige {
public:
    int anzahl = 0;
    void meldung(const std::string&) override { ++anzahl; }
    void fehler(const std::string&) override { ++anzahl; }
};

struct Umgebung {
    Testverzeichnis verzeichnis;
    Meldungszaehler meldungen;
    // Einmal gerechnet: ein Hash kostet 600000 Runden PBKDF2, je Eingabe waere das Ziel dann
    // tausendfach langsamer.
    std::string hash = settings::bildePasswortHash("Kettenruf");
    // Hands out the address of its own member, so the object has to stay in place for as long as
    // messages can arrive.
    Umgebung() { base::setzeMeldungsanzeige(&meldungen); }
};

// Null until LLVMFuzzerInitialize has run, which libFuzzer calls once before the first input.
Umgebung* umgebung = nullptr;

[[noreturn]] void verletzt(const std::string& was)
{
    std::fprintf(stderr, "Orakel verletzt: %s\n", was.c_str());
    std::abort();
}

// Jedes Feld einzeln, damit die Meldung sagt, welches abweicht.
void vergleiche(const TSetup& soll, const TSetup& ist)
{
    // Generic, so that one lambda serves numbers, texts and switches alike. The first difference
    // aborts, so later fields go unreported.
    auto feld = [](const char* name, const auto& a, const auto& b) {
        if (a != b)
            verletzt(std::string("Feld ") + name + " kommt anders zurueck");
    };
    feld("Groesse", soll.Groesse, ist.Groesse);
    feld("Aufrufnummer", soll.Aufrufnummer, ist.Aufrufnummer);
    feld("AufrufnummerText", soll.AufrufnummerText, ist.AufrufnummerText);
    feld("Passwort", soll.Passwort, ist.Passwort);
    feld("Schliessen", soll.Schliessen, ist.Schliessen);
    feld("Zahlsichtbar", soll.Zahlsichtbar, ist.Zahlsichtbar);
    feld("Animation", soll.Animation, ist.Animation);
    feld("Normalcaption", soll.Normalcaption, ist.Normalcaption);
    feld("Normalkommentar", soll.Normalkommentar, ist.Normalkommentar);
    feld("DFUE", soll.DFUE, ist.DFUE);
    feld("Normalexplorer", soll.Normalexplorer, ist.Normalexplorer);
    feld("Normalexplorerordner", soll.Normalexplorerordner, ist.Normalexplorerordner);
    feld("Normalexparameter", soll.Normalexparameter, ist.Normalexparameter);
    // Counts from 1 and includes the last index, as does the loop over Programme below.
    for (int k = 1; k <= settings::AnzahlStartsoftware; ++k) {
        feld("Startsoftware.Pfad", soll.Startsoftware[k].Pfad, ist.Startsoftware[k].Pfad);
        feld("Startsoftware.Verzeichnis", soll.Startsoftware[k].Verzeichnis,
             ist.Startsoftware[k].Verzeichnis);
        feld("Startsoftware.Beschriftung", soll.Startsoftware[k].Beschriftung,
             ist.Startsoftware[k].Beschriftung);
        feld("Startsoftware.Kommentar", soll.Startsoftware[k].Kommentar,
             ist.Startsoftware[k].Kommentar);
    }
    for (int k = 1; k <= settings::AnzahlProgramme; ++k) {
        feld("Programme.Pfad", soll.Programme[k].Pfad, ist.Programme[k].Pfad);
        feld("Programme.Verzeichnis", soll.Programme[k].Verzeichnis, ist.Programme[k].Verzeichnis);
        feld("Programme.Anzahlaufrufe", soll.Programme[k].Anzahlaufrufe,
             ist.Programme[k].Anzahlaufrufe);
    }
    // Backstop for the list above: a field that is missing there is still noticed if the record's
    // own comparison covers it, though without its name.
    if (!(soll == ist))
        verletzt("Record weicht ab");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Lebt bis zum Ende des Laufs; der Abbau raeumt das Verzeichnis weg.
    static Umgebung u;
    umgebung = &u;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    const auto datei = umgebung->verzeichnis.setupCfg();
    // The length is passed along, so zero bytes in the input reach the file instead of ending the
    // text.
    Testverzeichnis::schreibe(datei, std::string(reinterpret_cast<const char*>(daten), groesse));

    settings::Setupdatei erst;
    erst.lesesetup();
    // Ein Klartextpasswort wuerde schreibsetup hashen; hier tritt der fertige Hash an seine Stelle.
    if (!erst.setup.Passwort.empty() && !settings::istPasswortHash(erst.setup.Passwort))
        erst.setup.Passwort = umgebung->hash;
    erst.schreibsetup();
    // Has to be read before the second object saves, since that overwrites the same file and these
    // bytes are the yardstick for the last check.
    const std::string geschrieben = Testverzeichnis::lies(datei);

    // Discards whatever the first load and save reported, so the count below belongs to the second
    // load alone.
    umgebung->meldungen.anzahl = 0;
    settings::Setupdatei zweit;
    zweit.lesesetup();
    if (umgebung->meldungen.anzahl != 0)
        verletzt("geschriebene Datei gibt beim Lesen eine Meldung");
    if (zweit.lauf.ErsterStart)
        verletzt("geschriebene Datei gilt als leer");

    // Nur der Rohtext der Aufrufnummer aendert sich: geschrieben wird sie dezimal.
    TSetup soll = erst.setup;
    // Adjusts the expectation, not the result: if the number is 7 and its raw text was "007", the
    // second load has to return "7".
    soll.AufrufnummerText = base::alsText(erst.setup.Aufrufnummer);
    vergleiche(soll, zweit.setup);

    // Noch einmal geschrieben: Byte fuer Byte dieselbe Datei.
    zweit.schreibsetup();
    // Catches what the record comparison cannot see, such as a layout that changes with each save
    // although the fields stay equal.
    if (Testverzeichnis::lies(datei) != geschrieben)
        verletzt("zweites Schreiben gibt eine andere Datei");
    return 0;
}
