/*
 * Holds the rules of the editor for the three slots: which slot is shown, where a save goes and
 * how a removal closes the gap. Groesse is the number of entries plus 2, so 2 means none, 5 means
 * full, and Groesse - 1 is the first free slot. Eintragsnummer carries the entry count while the
 * editor is open. Opening or showing an entry chooses the slot and leaves it in zielplatz, which
 * speichere then uses. Fields and positions come in by value and go back as results, while setup,
 * run state and flags are changed in place.
 */
#include "startsoftware/startsoftwareliste.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "base/ganzzahl.h"
#include "base/meldung.h"
#include "fensterlogik/nummernliste.h"
#include "launch/verzeichnis.h"
#include "settings/setupdatei.h"

namespace startsoftware {

using settings::AnzahlStartsoftware;
using settings::TLaufzustand;
using settings::TSetup;

namespace {

// Eine von Hand verdorbene Groesse darf nichts ueberlaufen lassen und keinen Platz
// ausserhalb 1..3 treffen.
std::int32_t begrenzt(std::int64_t wert)
{
    // Callers subtract in 64 bits and clamp afterwards: -2147483648 - 2 stays at -2147483648
    // instead of overflowing.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        wert, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

int platz(std::int64_t nummer)
{
    // Slots are counted from 1, so 0 becomes 1 and 7 becomes 3. The result can be used as an index
    // without a further check.
    return static_cast<int>(std::clamp<std::int64_t>(nummer, 1, AnzahlStartsoftware));
}

std::string zahltext(std::int64_t wert)
{
    return std::to_string(wert);
}

bool istLeer(const settings::TStartsoftwareEintrag& eintrag)
{
    // The path alone decides. An entry with a caption but without a path counts as free.
    return eintrag.Pfad == settings::KeinPfad;
}

void zeigePlatz(const TSetup& setup, int k, Editorfelder& felder)
{
    // k is not checked here; callers pass 1 to 3.
    const auto& eintrag = setup.Startsoftware[k];
    felder.pfad = eintrag.Pfad;
    felder.bezeichnung = eintrag.Beschriftung == settings::Leer ? std::string(VorgabeBezeichnung)
                                                                : eintrag.Beschriftung;
    felder.anmerkung =
        eintrag.Kommentar == settings::Leer ? std::string(VorgabeAnmerkung) : eintrag.Kommentar;
    // Puts the slot really shown into the box, in place of whatever number was asked for.
    felder.aufrufnummer.text = zahltext(k);
}

void setzeFelderLeer(Editorfelder& felder)
{
    felder.pfad = settings::KeinPfad;
    felder.bezeichnung = VorgabeBezeichnung;
    felder.anmerkung = VorgabeAnmerkung;
}

// Die Nummernliste n, ..., 1; nie mehr als drei Plaetze.
std::vector<std::string> nummern(int n)
{
    return fensterlogik::nummernliste(std::min(n, AnzahlStartsoftware));
}

// Die Entfernbox nach den belegten Plaetzen, ihr Text leer.
Nummernbox entfernbox(const TSetup& setup)
{
    // Groesse 4 means two entries and gives the list 2, 1.
    return {"", nummern(begrenzt(std::int64_t{setup.Groesse} - 2))};
}

} // namespace

Editorfelder oeffneEditor(settings::Setupdatei& einstellungen, Editorfelder felder,
                          const std::function<void(const Editorfelder&)>& zeigeEditor)
{
    TSetup& setup = einstellungen.setup;
    TLaufzustand& lauf = einstellungen.lauf;
    // Must be set before zeigeEditor, because beimZeigen takes the target slot from this text.
    // Groesse 3 gives "2", the first free slot.
    felder.aufrufnummer.text = zahltext(std::int64_t{setup.Groesse} - 1);
    if (setup.Groesse < 5) {
        zeigeEditor(felder);
        einstellungen.lesesetup();
        setzeFelderLeer(felder);
        // From here on the Groesse just read counts. With 3, one entry exists, and the list offers
        // 2 and 1: the entry and the free slot after it.
        lauf.Eintragsnummer = begrenzt(std::int64_t{setup.Groesse} - 2);
        felder.aufrufnummer.liste = nummern(begrenzt(std::int64_t{setup.Groesse} - 1));
        return felder;
    }
    einstellungen.lesesetup();
    base::zeigeMeldung(std::string(fensterlogik::MeldungSpeicherVoll));
    // With Groesse 5 there is no free slot, since 5 - 1 = 4 lies outside the range. The text
    // becomes "3", and the last entry is shown for editing.
    felder.aufrufnummer.text = zahltext(std::int64_t{setup.Groesse} - 2);
    lauf.Eintragsnummer = begrenzt(std::int64_t{setup.Groesse} - 2);
    zeigeEditor(felder);
    const auto& letzter = setup.Startsoftware[AnzahlStartsoftware];
    felder.pfad = letzter.Pfad;
    felder.bezeichnung = letzter.Beschriftung;
    felder.anmerkung = letzter.Kommentar;
    felder.aufrufnummer.liste = nummern(AnzahlStartsoftware);
    return felder;
}

Gruppenlage beimZeigen(const TSetup& setup, Editorzustand& zustand, std::string_view platztext,
                       Gruppenlage jetzt)
{
    const auto nummer = base::alsZahl(platztext);
    // A usable number in the box wins. Otherwise the first free slot is taken and clamped: Groesse
    // 5 gives 4, which becomes 3.
    zustand.zielplatz = (nummer && *nummer >= 1 && *nummer <= AnzahlStartsoftware)
                            ? *nummer
                            : platz(std::int64_t{setup.Groesse} - 1);
    zustand.verzeichnisGefunden = false;
    zustand.entfernoptionenOffen = false;
    zustand.listeErneuern = false;
    zustand.eingetippt = false;
    return {HoeheZu, false, jetzt.timerAn};
}

Editorfelder zeigeEintrag(const TSetup& setup, TLaufzustand& lauf, Editorzustand& zustand,
                          Editorfelder felder)
{
    const auto v = base::alsZahl(felder.aufrufnummer.text);
    const std::int64_t eintraege = lauf.Eintragsnummer;
    std::int64_t ziel = 0;
    // Allowed are the existing entries and the first free slot behind them. With one entry, "2" is
    // accepted, while "3" falls to the last branch and leads to slot 2, so no gap can be chosen.
    if (v && *v >= 1 && *v <= AnzahlStartsoftware && *v <= eintraege + 1) {
        if (zustand.listeErneuern) {
            // Nach einer Entfernung: zum ersten freien Platz, Liste neu.
            ziel = eintraege;
            zustand.listeErneuern = false;
            felder.aufrufnummer.liste = nummern(lauf.Eintragsnummer);
            lauf.Eintragsnummer = begrenzt(eintraege - 1);
        } else {
            ziel = *v;
        }
    } else if (!v) {
        // Without a number the last entry is shown, or slot 1 if there is none.
        ziel = eintraege == 0 ? 1 : eintraege;
    } else {
        ziel = eintraege < AnzahlStartsoftware ? eintraege + 1 : eintraege;
    }
    zustand.zielplatz = platz(ziel);
    zeigePlatz(setup, zustand.zielplatz, felder);
    return felder;
}

void nummerGetippt(Editorzustand& zustand)
{
    base::zeigeMeldung(std::string(fensterlogik::MeldungAusDerBox));
    // Stays set until the change that follows the key: platzGeaendert or entfernnummerGeaendert
    // then discards the text and clears it. Picking from the list involves no typed character and
    // leaves it unset.
    zustand.eingetippt = true;
}

Editorfelder platzGeaendert(const TSetup& setup, TLaufzustand& lauf, Editorzustand& zustand,
                            Editorfelder felder)
{
    if (zustand.eingetippt) {
        // The emptied text takes the path without a number in zeigeEintrag. With two entries,
        // typing "3" therefore shows slot 2.
        felder.aufrufnummer.text.clear();
        zustand.eingetippt = false;
    }
    return zeigeEintrag(setup, lauf, zustand, std::move(felder));
}

base::Dateiauswahl dateiauswahl()
{
    return base::programmauswahl(
        std::string("Telefongesellschaft öffnen"_cp),
        "Ausführbare Dateien (*.exe.)(*.bat*)(*.com)|*.exe;*.bat;*.com|Alle Dateien|*.*"_cp);
}

Editorfelder durchsuche(Editorfelder felder)
{
    // Without a chosen file the path stays as it was.
    if (auto pfad = base::waehleDatei(dateiauswahl()))
        felder.pfad = std::move(*pfad);
    return felder;
}

Speicherergebnis speichere(TSetup& setup, Editorzustand& zustand, Editorfelder felder,
                           const std::function<void(const Speicherergebnis&)>& felderZeigen)
{
    Speicherergebnis ergebnis{std::move(felder), false};
    // An alias into the result, so the callback and the caller see the same corrected fields.
    Editorfelder& f = ergebnis.felder;
    bool zuLang = false;
    // A length of exactly 100 passes; at 101 the field concerned falls back to its default, and
    // the other keeps its text.
    if (f.bezeichnung.size() > Hoechstlaenge || f.anmerkung.size() > Hoechstlaenge) {
        base::zeigeMeldung(
            std::string("Anmerkung und Bezeichnung dürfen maximal 100 Zeichen lang sein."_cp));
        if (f.bezeichnung.size() > Hoechstlaenge)
            f.bezeichnung = VorgabeBezeichnung;
        if (f.anmerkung.size() > Hoechstlaenge)
            f.anmerkung = VorgabeAnmerkung;
        // Does not return yet: the path is still checked and reported, but the save stops further
        // down so that the user can see the replaced text first.
        zuLang = true;
    }
    // Uses the same marker that istLeer compares with.
    if (f.pfad.empty())
        f.pfad = settings::KeinPfad;

    const bool dateiDa = launch::pruefePfad(f.pfad, zustand.verzeichnisGefunden).has_value();
    if (felderZeigen)
        felderZeigen(ergebnis);
    if (!dateiDa) {
        base::zeigeMeldung(std::string(launch::MeldungDateiFehlt));
        return ergebnis;
    }
    if (!zustand.verzeichnisGefunden || zuLang)
        return ergebnis;

    // The target is zielplatz, not the current text of the box.
    auto& eintrag = setup.Startsoftware[platz(zustand.zielplatz)];
    // The path must be set before the count is checked, because the check asks whether slot
    // Groesse - 1 is now filled. With Groesse 3, saving to slot 2 raises it to 4; overwriting slot
    // 1 leaves slot 2 empty and Groesse at 3.
    eintrag.Pfad = f.pfad;
    eintrag.Verzeichnis = launch::ermittleVerzeichnis(f.pfad).verzeichnis;
    // Der erste freie Platz vor dem Speichern ist jetzt besetzt: ein Zugangsprogramm mehr.
    if (setup.Groesse >= 2 && setup.Groesse < 5 &&
        setup.Startsoftware[setup.Groesse - 1].Pfad != settings::KeinPfad)
        ++setup.Groesse;
    eintrag.Beschriftung = f.bezeichnung;
    // An empty remark is stored as the marker Leer, which zeigePlatz later shows as the default
    // remark.
    eintrag.Kommentar = f.anmerkung.empty() ? std::string(settings::Leer) : f.anmerkung;
    ergebnis.gespeichert = true;
    return ergebnis;
}

Gruppenlage oeffneEntfernoptionen(const TSetup& setup, Editorzustand& zustand, Gruppenlage jetzt)
{
    // jetzt is a copy; the window moves only when the caller applies the returned position.
    fensterlogik::oeffneKlappe(settings::an(setup.Animation), Hoehen, zustand.entfernoptionenOffen,
                               jetzt);
    return jetzt;
}

Gruppenlage schliesseEntfernoptionen(const TSetup& setup, Editorzustand& zustand, Gruppenlage jetzt)
{
    fensterlogik::schliesseKlappe(settings::an(setup.Animation), Hoehen,
                                  zustand.entfernoptionenOffen, jetzt);
    return jetzt;
}

Gruppenlage animationsSchritt(Editorzustand& zustand, Gruppenlage jetzt)
{
    fensterlogik::klappSchritt(Hoehen, zustand.entfernoptionenOffen, jetzt);
    return jetzt;
}

Gruppenwechsel entfernoptionen(const TSetup& setup, Editorzustand& zustand, Editorfelder felder,
                               Gruppenlage jetzt)
{
    Gruppenwechsel wechsel{std::move(felder), std::nullopt};
    if (setup.Groesse <= 2) {
        base::zeigeMeldung(std::string(fensterlogik::MeldungKeinEintrag));
        return wechsel;
    }
    // Rebuilt on each press that finds entries, also when the group is about to close, so the list
    // follows earlier saves and removals.
    wechsel.felder.entfernnummer = entfernbox(setup);
    wechsel.lage = zustand.entfernoptionenOffen ? schliesseEntfernoptionen(setup, zustand, jetzt)
                                                : oeffneEntfernoptionen(setup, zustand, jetzt);
    return wechsel;
}

Editorfelder entfernnummerGeaendert(Editorzustand& zustand, Editorfelder felder)
{
    std::string& text = felder.entfernnummer.text;
    if (zustand.eingetippt) {
        text.clear();
        zustand.eingetippt = false;
    }
    // Must come before the conversion, which throws on text without a number. A typed and
    // discarded character ends here without a second message.
    if (text.empty())
        return felder;
    const std::int32_t nummer = base::zahlOderFehler(text);
    // "0", Vorzeichen und fuehrende Blanks sortieren nicht hinter "0"; "01" schon.
    if (nummer >= 4 || !(text > std::string_view("0"))) {
        base::zeigeMeldung(std::string("Diesen Eintrag gibt es nicht."));
        text.clear();
    }
    return felder;
}

Entfernergebnis entferneNummer(TSetup& setup, TLaufzustand& lauf, Editorzustand& zustand,
                               Editorfelder felder)
{
    Entfernergebnis ergebnis{std::move(felder), true, std::nullopt};
    const auto v = base::alsZahl(ergebnis.felder.entfernnummer.text);
    // The range is tested before the slot is read, so the index stays within 1 to 3.
    if (!v || *v < 1 || *v > AnzahlStartsoftware || istLeer(setup.Startsoftware[*v])) {
        base::zeigeMeldung(std::string("Ungültige Auswahl."_cp));
    } else {
        setup.Startsoftware[*v] = settings::leereStartsoftware();
        // Removing the last entry leaves no gap, so the count drops here. With three entries and
        // slot 3 removed, Groesse goes from 5 to 4, and rueckeAuf subtracts nothing more because 4
        // > 3 + 1 is false.
        if (*v == lauf.Eintragsnummer && setup.Groesse > std::numeric_limits<std::int32_t>::min())
            --setup.Groesse;
        rueckeAuf(setup);
        // Must be set before zeigeEintrag, which reads it to jump to the freed slot. The entries
        // have already moved up by then, so the fields show the new state.
        zustand.listeErneuern = true;
        ergebnis.felder = zeigeEintrag(setup, lauf, zustand, std::move(ergebnis.felder));
    }
    // With no entry left the result stays empty: one entry gives Groesse 3, and its removal gives
    // 2.
    if (setup.Groesse > 2)
        ergebnis.entfernbox = entfernbox(setup);
    return ergebnis;
}

void rueckeAuf(TSetup& setup)
{
    // One pass carries one gap to the end: with slot 1 empty, 2 moves to 1 and 3 moves to 2. Two
    // neighbouring gaps would need a second pass, so it must run after each removal.
    for (int k = 1; k < AnzahlStartsoftware; ++k)
        if (istLeer(setup.Startsoftware[k])) {
            setup.Startsoftware[k] = setup.Startsoftware[k + 1];
            setup.Startsoftware[k + 1] = settings::leereStartsoftware();
        }
    // Slot i lies within the count when Groesse > i + 1. After slot 1 of three was removed, slot 3
    // is empty and 5 > 4 holds, so Groesse becomes 4.
    for (int i = 1; i <= AnzahlStartsoftware; ++i)
        if (setup.Groesse > i + 1 && istLeer(setup.Startsoftware[i]))
            --setup.Groesse;
}

} // namespace startsoftware
