#include "programme/programmliste.h"

#include <algorithm>

#include "base/dateisystem.h"
#include "base/ganzzahl.h"
#include "base/meldung.h"
#include "base/nummernliste.h"
#include "base/texte.h"
#include "launch/verzeichnis.h"
#include "settings/setupdatei.h"

namespace programme {

using settings::AnzahlProgramme;
using settings::TLaufzustand;
using settings::TSetup;

namespace {

void melde(std::string_view text)
{
    base::zeigeMeldung(std::string(text));
}

// Eine von Hand verdorbene Aufrufnummer darf nie einen Platz ausserhalb 1..9 ergeben.
int begrenzt(int platz)
{
    return std::clamp(platz, 1, AnzahlProgramme);
}

bool istPlatz(int n)
{
    return n >= 1 && n <= AnzahlProgramme;
}

// Plaetze jenseits der Liste gelten als leer.
bool istLeer(const TSetup& setup, int platz)
{
    return !istPlatz(platz) || setup.Programme[platz].Pfad == settings::KeinPfad;
}

void leere(TSetup& setup, int platz)
{
    setup.Programme[platz] = settings::leeresProgramm();
}

std::optional<int> platzAusText(std::string_view text)
{
    const auto zahl = base::alsZahl(text);
    if (zahl && istPlatz(*zahl))
        return *zahl;
    return std::nullopt;
}

} // namespace

Eintragsanzeige zeigePlatz(const TSetup& setup, int platz)
{
    const auto& eintrag = setup.Programme[platz];
    Eintragsanzeige anzeige;
    anzeige.pfad = eintrag.Pfad;
    anzeige.anzahl =
        eintrag.Anzahlaufrufe == settings::KeineAufrufe ? std::string("1") : eintrag.Anzahlaufrufe;
    anzeige.platztext = base::alsText(platz);
    return anzeige;
}

std::vector<std::string>
oeffneEditor(TSetup& setup, TLaufzustand& lauf,
             const std::function<void(const Eintragsanzeige&)>& zeigeEditor)
{
    const bool voll = setup.Aufrufnummer >= 10;
    if (voll) {
        settings::lesesetup(setup, lauf);
        melde(base::MeldungSpeicherVoll);
        // Nur im Speicher: Cancel liest die Datei beim Zeigen des Hauptfensters neu.
        setup.Aufrufnummer = 9;
        zeigeEditor({setup.Programme[9].Pfad, setup.Programme[9].Anzahlaufrufe, "9", {}});
    } else {
        zeigeEditor({std::string(settings::KeinPfad), "1", base::alsText(setup.Aufrufnummer), {}});
        settings::lesesetup(setup, lauf);
    }
    lauf.Eintragsnummer = voll ? 9 : setup.Aufrufnummer - 1;
    return base::nummernliste(setup.Aufrufnummer);
}

Gruppenlage beimZeigen(const TSetup& setup, Editorzustand& zustand, std::string_view platztext,
                       Gruppenlage jetzt)
{
    const auto platz = platzAusText(platztext);
    zustand.zielplatz = platz ? *platz : begrenzt(setup.Aufrufnummer);
    zustand.verzeichnisGefunden = false;
    zustand.entfernoptionenOffen = false;
    zustand.listeErneuern = false;
    zustand.eingetippt = false;
    return {HoeheZu, false, jetzt.timerAn};
}

Eintragsanzeige zeigeEintrag(const TSetup& setup, TLaufzustand& lauf, Editorzustand& zustand,
                             std::string_view platztext)
{
    const int e = lauf.Eintragsnummer;
    const auto zahl = base::alsZahl(platztext);
    std::optional<std::vector<std::string>> liste;
    if (zahl && istPlatz(*zahl) && *zahl <= e + 1) {
        if (zustand.listeErneuern) {
            // Nach dem Entfernen: zum naechsten freien Platz, die Liste neu.
            zustand.zielplatz = begrenzt(e);
            zustand.listeErneuern = false;
            liste = base::nummernliste(e);
            lauf.Eintragsnummer = e - 1;
        } else {
            zustand.zielplatz = *zahl;
        }
    } else if (!zahl) {
        zustand.zielplatz = begrenzt(e == 0 ? 1 : e);
    } else {
        zustand.zielplatz = begrenzt(e == 9 ? 9 : e + 1);
    }
    Eintragsanzeige anzeige = zeigePlatz(setup, zustand.zielplatz);
    anzeige.platzliste = std::move(liste);
    return anzeige;
}

Eintragsanzeige platzGeaendert(const TSetup& setup, TLaufzustand& lauf, Editorzustand& zustand,
                               std::string_view platztext)
{
    if (zustand.eingetippt) {
        zustand.eingetippt = false;
        platztext = {};
    }
    return zeigeEintrag(setup, lauf, zustand, platztext);
}

void nummerGetippt(Editorzustand& zustand)
{
    melde(base::MeldungAusDerBox);
    zustand.eingetippt = true;
}

std::string entfernnummerGeaendert(Editorzustand& zustand, std::string_view text)
{
    if (zustand.eingetippt) {
        zustand.eingetippt = false;
        return {};
    }
    return platzAusText(text) ? std::string(text) : std::string();
}

std::optional<std::string> waehleVorgabe(std::string_view vorgabe)
{
    struct Vorgabe {
        std::string_view name;
        std::string_view pfad;
        std::string_view fehlt;
    };
    static constexpr Vorgabe vorgaben[] = {
        {"Internetexplorer", "C:\\Programme\\Internet Explorer\\IEXPLORE.EXE",
         "Ihr Internetexplorer wurde nicht im Standardverzeichnis intstalliert. Sie müssen ihn "
         "manuell auswählen."_cp},
        {"Outlook", "C:\\Programme\\Outlook Express\\msimn.exe",
         "Ihr Outlook wurde nicht im Standardverzeichnis intstalliert. Sie müssen es manuell "
         "auswählen."_cp},
        {"Netscape", "C:\\Programme\\Netscape\\Communicator\\Program\\netscape.exe",
         "Ihr Netscape wurde nicht im Standardverzeichnis intstalliert. Sie müssen es manuell "
         "auswählen."_cp},
    };
    for (const auto& v : vorgaben) {
        if (vorgabe != v.name)
            continue;
        if (base::dateiExistiert(v.pfad))
            return std::string(v.pfad);
        melde(v.fehlt);
        return std::nullopt;
    }
    if (vorgabe == settings::Leer)
        return std::string(settings::KeinPfad);
    return std::nullopt;
}

Speicherergebnis speichere(TSetup& setup, Editorzustand& zustand, std::string_view pfad,
                           std::string_view anzahl,
                           const std::function<void(const Speicherergebnis&)>& felderZeigen)
{
    const auto zahl = base::alsZahl(anzahl);
    // Die Datei haelt nur 5 Zeichen: "  0010" kaeme gekappt und als keine Zahl zurueck.
    const bool passt = anzahl.size() <= AnzahlHoechstlaenge;
    const bool anzahlGut = zahl && *zahl <= 100 && passt;
    if (!zahl)
        melde("Nur Zahlen eingeben bei \"Anzahl Aufrufe eingeben\"."_cp);
    else if (*zahl > 100)
        melde("Sie wollen dieses Programm doch nicht wirklich mehr als 100 mal starten!"_cp);
    else if (!passt)
        melde(MeldungAnzahlZuLang);
    Speicherergebnis ergebnis{std::string(pfad), anzahlGut ? std::string(anzahl) : "1"};
    ergebnis.fokusAufAnzahl = !zahl;

    if (ergebnis.pfad.empty())
        ergebnis.pfad = settings::KeinPfad;
    const bool dateiDa = launch::pruefePfad(ergebnis.pfad, zustand.verzeichnisGefunden).has_value();
    if (felderZeigen)
        felderZeigen(ergebnis);
    if (!dateiDa) {
        melde(launch::MeldungDateiFehlt);
        return ergebnis;
    }
    if (!zustand.verzeichnisGefunden || !anzahlGut)
        return ergebnis;

    auto& eintrag = setup.Programme[begrenzt(zustand.zielplatz)];
    eintrag.Pfad = ergebnis.pfad;
    eintrag.Verzeichnis = launch::ermittleVerzeichnis(ergebnis.pfad).verzeichnis;
    if (istPlatz(setup.Aufrufnummer) && !istLeer(setup, setup.Aufrufnummer))
        ++setup.Aufrufnummer;
    eintrag.Anzahlaufrufe = ergebnis.anzahl;
    ergebnis.gespeichert = true;
    return ergebnis;
}

void rueckeAuf(TSetup& setup)
{
    for (int n = 1; n <= AnzahlProgramme - 1; ++n)
        if (istLeer(setup, n)) {
            setup.Programme[n] = setup.Programme[n + 1];
            leere(setup, n + 1);
        }
    for (int n = 1; n <= AnzahlProgramme; ++n)
        if (n < setup.Aufrufnummer && istLeer(setup, n))
            --setup.Aufrufnummer;
}

Entfernergebnis entferneLetzten(TSetup& setup, TLaufzustand& lauf, Editorzustand& zustand,
                                std::string_view platztext)
{
    Entfernergebnis ergebnis;
    const int n = setup.Aufrufnummer;
    if (n <= 1) {
        melde("Ungültige Auswahl"_cp);
        return ergebnis;
    }
    if (istLeer(setup, n)) {
        leere(setup, begrenzt(n - 1));
        setup.Aufrufnummer = n - 1;
    } else {
        // Nur bei voll geoeffneter Liste: Platz 9 selbst ist der letzte.
        leere(setup, n);
    }
    rueckeAuf(setup);
    zustand.listeErneuern = true;
    ergebnis.anzeige = zeigeEintrag(setup, lauf, zustand, platztext);
    ergebnis.schreiben = true;
    ergebnis.entfernliste = base::nummernliste(setup.Aufrufnummer);
    return ergebnis;
}

Entfernergebnis entferneNummer(TSetup& setup, TLaufzustand& lauf, Editorzustand& zustand,
                               std::string_view platztext, std::string_view entferntext)
{
    Entfernergebnis ergebnis;
    const auto platz = platzAusText(entferntext);
    if (platz && !istLeer(setup, *platz)) {
        leere(setup, *platz);
        rueckeAuf(setup);
        zustand.listeErneuern = true;
        ergebnis.anzeige = zeigeEintrag(setup, lauf, zustand, platztext);
        ergebnis.schreiben = true;
    } else {
        melde("Ungültige Auswahl."_cp);
        rueckeAuf(setup);
        ergebnis.anzeige = zeigeEintrag(setup, lauf, zustand, platztext);
    }
    if (setup.Aufrufnummer > 1)
        ergebnis.entfernliste = base::nummernliste(setup.Aufrufnummer);
    return ergebnis;
}

Gruppenlage schliesseEntfernoptionen(const TSetup& setup, Editorzustand& zustand, Gruppenlage jetzt)
{
    base::schliesseKlappe(settings::an(setup.Animation), Hoehen, zustand.entfernoptionenOffen,
                          jetzt);
    return jetzt;
}

Gruppenlage oeffneEntfernoptionen(const TSetup& setup, Editorzustand& zustand, Gruppenlage jetzt)
{
    base::oeffneKlappe(settings::an(setup.Animation), Hoehen, zustand.entfernoptionenOffen, jetzt);
    return jetzt;
}

Gruppenwechsel entfernoptionen(const TSetup& setup, Editorzustand& zustand, Gruppenlage jetzt)
{
    Gruppenwechsel wechsel{std::nullopt, jetzt};
    if (setup.Aufrufnummer <= 1) {
        melde(base::MeldungKeinEintrag);
        return wechsel;
    }
    wechsel.entfernliste = base::nummernliste(setup.Aufrufnummer);
    wechsel.lage = zustand.entfernoptionenOffen ? schliesseEntfernoptionen(setup, zustand, jetzt)
                                                : oeffneEntfernoptionen(setup, zustand, jetzt);
    return wechsel;
}

Gruppenlage animationsSchritt(Editorzustand& zustand, Gruppenlage jetzt)
{
    base::klappSchritt(Hoehen, zustand.entfernoptionenOffen, jetzt);
    return jetzt;
}

} // namespace programme
