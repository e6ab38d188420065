/*
 * Holds the rules for editing the list of nine program places, separate from the widgets. Field
 * contents come in by value and go back changed, while setup, lauf and zustand are changed in
 * place. The settings are read in oeffneEditor but not written here, so the caller has to write
 * when gespeichert or schreiben is set. Entries fill the places from 1 on, and setup.Aufrufnummer
 * names the next free one; 10 stands for a full list. oeffneEditor and beimZeigen prepare the
 * state that the later steps rely on.
 */
#include "programme/programmliste.h"

#include <algorithm>
#include <utility>

#include "base/dateidialog.h"
#include "base/dateisystem.h"
#include "base/ganzzahl.h"
#include "base/meldung.h"
#include "base/texte.h"
#include "fensterlogik/nummernliste.h"
#include "launch/verzeichnis.h"
#include "settings/setupdatei.h"

namespace programme {

using settings::AnzahlProgramme;
using settings::TLaufzustand;
using settings::TSetup;

namespace {

constexpr std::string_view TitelProgrammwahl = "Programm auswählen"_cp;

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
    // The range test must come first: an Aufrufnummer of 10 is answered here without reading
    // Programme[10].
    return !istPlatz(platz) || setup.Programme[platz].Pfad == settings::KeinPfad;
}

void leere(TSetup& setup, int platz)
{
    setup.Programme[platz] = settings::leeresProgramm();
}

// Text that is no number and a number outside 1 to 9 both give nullopt. zeigeEintrag has to tell
// these two apart and therefore parses on its own.
std::optional<int> platzAusText(std::string_view text)
{
    const auto zahl = base::alsZahl(text);
    if (zahl && istPlatz(*zahl))
        return *zahl;
    return std::nullopt;
}

// Pfad und Anzahl eines Platzes, wie die Felder sie zeigen ("0" erscheint als "1").
void zeigePlatz(const TSetup& setup, int platz, Editorfelder& felder)
{
    const auto& eintrag = setup.Programme[platz];
    felder.pfad = eintrag.Pfad;
    felder.anzahl =
        eintrag.Anzahlaufrufe == settings::KeineAufrufe ? std::string("1") : eintrag.Anzahlaufrufe;
    felder.aufrufnummer.text = base::alsText(platz);
}

} // namespace

Editorfelder oeffneEditor(settings::Setupdatei& einstellungen, Editorfelder felder,
                          const std::function<void(const Editorfelder&)>& zeigeEditor)
{
    TSetup& setup = einstellungen.setup;
    TLaufzustand& lauf = einstellungen.lauf;
    const bool voll = setup.Aufrufnummer >= 10;
    if (voll) {
        einstellungen.lesesetup();
        melde(fensterlogik::MeldungSpeicherVoll);
        // Nur im Speicher: Cancel liest die Datei beim Zeigen des Hauptfensters neu.
        setup.Aufrufnummer = 9;
        felder.pfad = setup.Programme[9].Pfad;
        felder.anzahl = setup.Programme[9].Anzahlaufrufe;
        felder.aufrufnummer.text = base::alsText(9);
        zeigeEditor(felder);
    } else {
        felder.pfad = settings::KeinPfad;
        felder.anzahl = std::string("1");
        felder.aufrufnummer.text = base::alsText(setup.Aufrufnummer);
        zeigeEditor(felder);
        einstellungen.lesesetup();
    }
    // Counts the filled places: an Aufrufnummer of 4 gives 3. A full list gives 9, although
    // Aufrufnummer itself was set to 9 above.
    lauf.Eintragsnummer = voll ? 9 : setup.Aufrufnummer - 1;
    felder.aufrufnummer.liste = fensterlogik::nummernliste(setup.Aufrufnummer);
    return felder;
}

Gruppenlage beimZeigen(const TSetup& setup, Editorzustand& zustand, std::string_view platztext,
                       Gruppenlage jetzt)
{
    const auto platz = platzAusText(platztext);
    // The number in the box wins; without a usable one the next free place is taken, and begrenzt
    // turns 10 into 9.
    zustand.zielplatz = platz ? *platz : begrenzt(setup.Aufrufnummer);
    zustand.verzeichnisGefunden = false;
    zustand.entfernoptionenOffen = false;
    zustand.listeErneuern = false;
    zustand.eingetippt = false;
    return {HoeheZu, false, jetzt.timerAn};
}

// Chooses zielplatz, the place a later speichere overwrites, and loads its entry into the fields.
// Numbers up to e + 1 are accepted, that is the filled places and the first free one: with e = 3 a
// 4 is taken as it is, while a 5 falls back to 4.
Editorfelder zeigeEintrag(const TSetup& setup, TLaufzustand& lauf, Editorzustand& zustand,
                          Editorfelder felder)
{
    const int e = lauf.Eintragsnummer;
    const auto zahl = base::alsZahl(felder.aufrufnummer.text);
    if (zahl && istPlatz(*zahl) && *zahl <= e + 1) {
        // Example after removing the last of 3 entries: e is still 3, so place 3, now free,
        // becomes the target and Eintragsnummer drops to 2. The flag is cleared so that the next
        // change counts as a plain choice again.
        if (zustand.listeErneuern) {
            // Nach dem Entfernen: zum naechsten freien Platz, die Liste neu.
            zustand.zielplatz = begrenzt(e);
            zustand.listeErneuern = false;
            felder.aufrufnummer.liste = fensterlogik::nummernliste(e);
            lauf.Eintragsnummer = e - 1;
        } else {
            zustand.zielplatz = *zahl;
        }
    } else if (!zahl) {
        zustand.zielplatz = begrenzt(e == 0 ? 1 : e);
    } else {
        zustand.zielplatz = begrenzt(e == 9 ? 9 : e + 1);
    }
    zeigePlatz(setup, zustand.zielplatz, felder);
    return felder;
}

Editorfelder platzGeaendert(const TSetup& setup, TLaufzustand& lauf, Editorzustand& zustand,
                            Editorfelder felder)
{
    // A typed number is wiped before zeigeEintrag reads the text, so it does not pick the place.
    if (zustand.eingetippt) {
        zustand.eingetippt = false;
        felder.aufrufnummer.text.clear();
    }
    return zeigeEintrag(setup, lauf, zustand, std::move(felder));
}

void nummerGetippt(Editorzustand& zustand)
{
    melde(fensterlogik::MeldungAusDerBox);
    zustand.eingetippt = true;
}

Editorfelder entfernnummerGeaendert(Editorzustand& zustand, Editorfelder felder)
{
    std::string& text = felder.entfernnummer.text;
    // exchange has to stand first, as it clears the flag in either case. Behind the other test it
    // would be skipped for unusable text, and the flag would then wipe the next valid choice.
    if (std::exchange(zustand.eingetippt, false) || !platzAusText(text))
        text.clear();
    return felder;
}

Editorfelder durchsuche(Editorfelder felder)
{
    if (auto pfad = base::waehleDatei(base::programmauswahl(std::string(TitelProgrammwahl))))
        felder.pfad = std::move(*pfad);
    return felder;
}

// nullopt means that the path field stays as it is: the name is unknown, or its program is not at
// the expected path, which is reported. The entry settings::Leer returns KeinPfad instead and so
// resets the path.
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

Speicherergebnis speichere(TSetup& setup, Editorzustand& zustand, Editorfelder felder,
                           const std::function<void(const Speicherergebnis&)>& felderZeigen)
{
    Speicherergebnis ergebnis{std::move(felder), false, false};
    std::string& anzahl = ergebnis.felder.anzahl;
    const auto zahl = base::alsZahl(anzahl);
    // Die Datei haelt nur 5 Zeichen: "  0010" kaeme gekappt und als keine Zahl zurueck.
    const bool passt = anzahl.size() <= AnzahlHoechstlaenge;
    // zahl is tested first, since *zahl needs a value. "101" is too large and "abc" is no number;
    // both become "1" in the field, yet this save is still refused.
    const bool anzahlGut = zahl && *zahl <= 100 && passt;
    if (!zahl)
        melde("Nur Zahlen eingeben bei \"Anzahl Aufrufe eingeben\"."_cp);
    else if (*zahl > 100)
        melde("Sie wollen dieses Programm doch nicht wirklich mehr als 100 mal starten!"_cp);
    else if (!passt)
        melde(MeldungAnzahlZuLang);
    if (!anzahlGut)
        anzahl = std::string("1");
    // Only text that is no number asks for the focus; a count that is too large or too long does
    // not.
    ergebnis.fokusAufAnzahl = !zahl;

    std::string& pfad = ergebnis.felder.pfad;
    if (pfad.empty())
        pfad = settings::KeinPfad;
    const bool dateiDa = launch::pruefePfad(pfad, zustand.verzeichnisGefunden).has_value();
    if (felderZeigen)
        felderZeigen(ergebnis);
    if (!dateiDa) {
        melde(launch::MeldungDateiFehlt);
        return ergebnis;
    }
    if (!zustand.verzeichnisGefunden || !anzahlGut)
        return ergebnis;

    auto& eintrag = setup.Programme[begrenzt(zustand.zielplatz)];
    eintrag.Pfad = pfad;
    eintrag.Verzeichnis = launch::ermittleVerzeichnis(pfad).verzeichnis;
    // Has to follow the assignment of the path. If place 4 was the next free one and has just been
    // filled, Aufrufnummer becomes 5; after a change to place 2, place 4 is still empty and the
    // number stays. Filling place 9 gives 10, the full list, and istPlatz stops any further
    // growth.
    if (istPlatz(setup.Aufrufnummer) && !istLeer(setup, setup.Aufrufnummer))
        ++setup.Aufrufnummer;
    eintrag.Anzahlaufrufe = anzahl;
    ergebnis.gespeichert = true;
    return ergebnis;
}

void rueckeAuf(TSetup& setup)
{
    // One pass carries a single gap to the end: with A, empty, C and Aufrufnummer 4, C moves to
    // place 2 and place 3 becomes empty. The second loop then finds place 3 below 4 and lowers
    // Aufrufnummer to 3.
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
                                Editorfelder felder)
{
    Entfernergebnis ergebnis{std::move(felder), false, std::nullopt};
    const int n = setup.Aufrufnummer;
    if (n <= 1) {
        melde("Ungültige Auswahl"_cp);
        return ergebnis;
    }
    // Usually Aufrufnummer names a free place and the last entry lies one before it. 10 counts as
    // free too, so place 9 is cleared then.
    if (istLeer(setup, n)) {
        leere(setup, begrenzt(n - 1));
        setup.Aufrufnummer = n - 1;
    } else {
        // Nur bei voll geoeffneter Liste: Platz 9 selbst ist der letzte.
        leere(setup, n);
    }
    rueckeAuf(setup);
    // Tells zeigeEintrag to go to the freed place and renew the list, so it has to be set before
    // that call.
    zustand.listeErneuern = true;
    ergebnis.felder = zeigeEintrag(setup, lauf, zustand, std::move(ergebnis.felder));
    ergebnis.schreiben = true;
    ergebnis.entfernbox = Nummernbox{"", fensterlogik::nummernliste(setup.Aufrufnummer)};
    return ergebnis;
}

Entfernergebnis entferneNummer(TSetup& setup, TLaufzustand& lauf, Editorzustand& zustand,
                               Editorfelder felder)
{
    Entfernergebnis ergebnis{std::move(felder), false, std::nullopt};
    const auto platz = platzAusText(ergebnis.felder.entfernnummer.text);
    if (platz && !istLeer(setup, *platz)) {
        leere(setup, *platz);
        rueckeAuf(setup);
        zustand.listeErneuern = true;
        ergebnis.schreiben = true;
    } else {
        melde("Ungültige Auswahl."_cp);
        rueckeAuf(setup);
    }
    ergebnis.felder = zeigeEintrag(setup, lauf, zustand, std::move(ergebnis.felder));
    // With no entry left there is no number to offer, and the result carries no new box.
    if (setup.Aufrufnummer > 1)
        ergebnis.entfernbox = Nummernbox{"", fensterlogik::nummernliste(setup.Aufrufnummer)};
    return ergebnis;
}

Gruppenlage schliesseEntfernoptionen(const TSetup& setup, Editorzustand& zustand, Gruppenlage jetzt)
{
    fensterlogik::schliesseKlappe(settings::an(setup.Animation), Hoehen,
                                  zustand.entfernoptionenOffen, jetzt);
    return jetzt;
}

Gruppenlage oeffneEntfernoptionen(const TSetup& setup, Editorzustand& zustand, Gruppenlage jetzt)
{
    fensterlogik::oeffneKlappe(settings::an(setup.Animation), Hoehen, zustand.entfernoptionenOffen,
                               jetzt);
    return jetzt;
}

Gruppenwechsel entfernoptionen(const TSetup& setup, Editorzustand& zustand, Editorfelder felder,
                               Gruppenlage jetzt)
{
    Gruppenwechsel wechsel{std::move(felder), std::nullopt};
    // At 1 no entry exists. lage stays empty, which tells the window to leave the group as it is.
    if (setup.Aufrufnummer <= 1) {
        melde(fensterlogik::MeldungKeinEintrag);
        return wechsel;
    }
    wechsel.felder.entfernnummer.liste = fensterlogik::nummernliste(setup.Aufrufnummer);
    wechsel.lage = zustand.entfernoptionenOffen ? schliesseEntfernoptionen(setup, zustand, jetzt)
                                                : oeffneEntfernoptionen(setup, zustand, jetzt);
    return wechsel;
}

Gruppenlage animationsSchritt(Editorzustand& zustand, Gruppenlage jetzt)
{
    // One tick: the returned state has to come in again as jetzt at the next tick, or the movement
    // would start over from the old height.
    fensterlogik::klappSchritt(Hoehen, zustand.entfernoptionenOffen, jetzt);
    return jetzt;
}

} // namespace programme
