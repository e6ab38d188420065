/*
 * Works out from the setup what the main window shows and where, and returns plain values that the
 * window applies to its widgets. Button rows come first, because comments, width and vertical
 * positions refer to them. Not everything here is free of effects: an invalid size and clicks on
 * the counter show messages, and leseEinstellungen fills the setup itself.
 */
#include "hauptfenster/hauptfensterlogik.h"

#include <limits>
#include <string>

#include "base/meldung.h"

namespace hauptfenster {

using settings::Leer;

Knopflayout legeKnoepfeAus(const settings::TSetup& setup)
{
    Knopflayout layout;
    const int groesse = setup.Groesse;
    // Groesse counts all buttons, including "Normal starten" and the end button, so 2 to 5 leave 0
    // to 3 access buttons.
    if (groesse < 2 || groesse > 5) {
        base::zeigeMeldung(std::string(SetupFehlerhaft));
        return layout;
    }
    layout.knoepfeSetzen = true;
    // Gives 150, 180, 210 and 245: the largest size breaks the step of 30.
    layout.hoehe = groesse == 5 ? 245 : 150 + 30 * (groesse - 2);
    layout.zugaenge = groesse - 2;
    for (int platz = 1; platz <= layout.zugaenge; ++platz)
        layout.zugangsBeschriftung[static_cast<std::size_t>(platz - 1)] =
            setup.Startsoftware[platz].Beschriftung;
    // Als zweiter Knopf traegt der Endeknopf kein Kuerzel.
    layout.endeBeschriftung = std::string(layout.zugaenge == 0 ? EndeKurz : EndeMitKuerzel);
    return layout;
}

Kommentare zeigeKommentare(const settings::TSetup& setup, const std::array<bool, 3>& reiheBelegt)
{
    Kommentare k;
    if (setup.Normalkommentar != Leer)
        k.normal = {true, true, setup.Normalkommentar};
    for (std::size_t i = 0; i < k.zugang.size(); ++i) {
        const std::string& text = setup.Startsoftware[static_cast<int>(i) + 1].Kommentar;
        // The text is handed over even for a hidden comment, so its label still has a width to
        // measure.
        k.zugang[i] = {text != Leer && reiheBelegt[i], true, text};
    }
    return k;
}

int passeBreiteAn(const settings::TSetup& setup, const std::array<Etikettmass, 4>& etiketten)
{
    bool alleLeer = setup.Normalkommentar == Leer;
    for (const auto& eintrag : setup.Startsoftware)
        alleLeer = alleLeer && eintrag.Kommentar == Leer;
    if (alleLeer)
        return 200;
    // Das erste Etikett mit der groessten wirksamen Breite; ist keins sichtbar, das erste.
    std::size_t breitestes = 0;
    int groesste = -1;
    for (std::size_t i = 0; i < etiketten.size(); ++i) {
        const int wirksam = etiketten[i].sichtbar ? etiketten[i].breite : 0;
        if (wirksam > groesste) {
            groesste = wirksam;
            breitestes = i;
        }
    }
    // With a visible label of 120, a hidden one of 300 and a visible one of 150, the result is
    // 360. If none is visible, the first label's width counts although it is hidden.
    return 210 + etiketten[breitestes].breite;
}

int zaehlerLinks(int fensterbreite, int zaehlerbreite)
{
    // Each half is rounded down separately: 200 and 81 give 100 - 40 = 60, not 59.
    return fensterbreite / 2 - zaehlerbreite / 2;
}

std::string zaehlertext(std::int32_t aufrufnummer)
{
    // 9 stays as it is, while other numbers are shown one lower: 5 becomes "4".
    if (aufrufnummer == 9)
        return "9";
    // Widened first, so that subtracting from the smallest 32-bit value cannot overflow.
    return std::to_string(static_cast<long long>(aufrufnummer) - 1);
}

std::string zaehlername(Zaehlerstand stand, std::string_view text)
{
    std::string zahl(text);
    switch (stand) {
    case Zaehlerstand::Countdown:
        return "Countdown: noch " + zahl + (zahl == "1" ? " Sekunde" : " Sekunden");
    case Zaehlerstand::Aufrufnummer:
        return std::string("nächste Aufruf Nummer: "_cp) + zahl;
    case Zaehlerstand::Verbindung:
        return zahl; // der Wartetext sagt es selbst
    case Zaehlerstand::Programme:
        break;
    }
    return "Anzahl der Programme: " + zahl;
}

Hoehenlage hoehenlage(const settings::TSetup& setup)
{
    if (settings::an(setup.Zahlsichtbar))
        return {true, {40, 72, 104, 136, 168}, {48, 80, 112, 144}, 0};
    // Without the counter everything moves up by 30, and the window loses the same 30 in height.
    return {false, {10, 42, 74, 106, 138}, {18, 50, 82, 114}, 30};
}

std::optional<base::Plattformfehler> leseEinstellungen(settings::Setupdatei& einstellungen)
{
    try {
        einstellungen.lesesetup();
    } catch (const settings::SetupNichtAngelegt& fehler) {
        // Sonst stuende das Fenster ohne Ende-Knopf da, mit einem leeren Knopf ohne Programm.
        settings::standardwerte(einstellungen.setup);
        // Keeps the hint for a first start from appearing after this error.
        einstellungen.lauf.ErsterStart = false;
        return fehler;
    }
    return std::nullopt;
}

Startpruefung pruefeStart(const settings::TSetup& setup, const settings::TLaufzustand& zustand)
{
    return {zustand.ErsterStart, !setup.Passwort.empty()};
}

void zaehlerKlick(std::int32_t& klickzaehler)
{
    base::zeigeMeldung(std::string(KlickMich));
    // Bleibt an der Obergrenze stehen statt ueberzulaufen.
    if (klickzaehler < std::numeric_limits<std::int32_t>::max())
        ++klickzaehler;
    // The messages add up: the fifth click shows two, the tenth three.
    if (klickzaehler >= 5)
        base::zeigeMeldung(std::string(Langweilig));
    if (klickzaehler >= 10)
        base::zeigeMeldung(std::string(Urheberzeile));
}

} // namespace hauptfenster
