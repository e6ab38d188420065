#include "settings/setupdatei.h"

#include <array>
#include <cerrno>
#include <chrono>
#include <string_view>
#include <type_traits>

#include "base/dateisystem.h"
#include "base/ganzzahl.h"
#include "base/meldung.h"
#include "base/protokoll.h"
#include "base/sicherdatei.h"
#include "base/terminaltext.h"
#include "base/texte.h"
#include "settings/passwort.h"

namespace settings {

namespace {

constexpr std::string_view Fehlermeldung =
    "Ihre Setup-Datei ist fehlerhaft. Es kann zu fehlern im Programm kommen";
constexpr std::string_view Besetzt = "Die Einstellungen werden gerade von einem anderen Kettenruf "
                                     "gespeichert; bitte später noch einmal versuchen."_cp;
// Laenger haelt die Sperre niemand, der nur liest, zusammenfuehrt und schreibt; so lange steht
// das Fenster hoechstens still.
constexpr std::chrono::seconds Sperrfrist{3};
constexpr std::string_view Unspeicherbar =
    "Ein Eintrag enthält einen Zeilenumbruch oder Strg-Z und wird nicht gespeichert."_cp;
using base::StrgZ;
constexpr std::size_t Ganz = std::string_view::npos;

enum class Art { Fest, Text, Groesse, Aufrufnummer };

// Eine Zeile von setup.cfg. Der Wert beginnt in Spalte schluessel.size() + 1; gelesen werden
// hoechstens so viele Zeichen. Fest: nur geschrieben, nie gelesen.
struct Zeile {
    Art art = Art::Fest;
    std::string_view schluessel{};
    std::size_t hoechstens = 0;
    std::string_view standard{};
    std::string TSetup::*feld = nullptr;
    std::string TStartsoftwareEintrag::*startsoftware = nullptr;
    std::string TProgrammEintrag::*programm = nullptr;
    int platz = 0;
    std::string_view standardschluessel{}; // nur Zeile 4 weicht ab
};

constexpr Zeile fest(std::string_view text)
{
    return {.art = Art::Fest, .standard = text};
}
// Eine Textzeile; das Feld liegt im Record selbst, in einem Zugangs- oder einem Programmplatz.
template <class Eintrag>
constexpr Zeile text(std::string_view schluessel, std::size_t hoechstens,
                     std::string Eintrag::*feld, std::string_view standard)
{
    Zeile zeile{
        .art = Art::Text, .schluessel = schluessel, .hoechstens = hoechstens, .standard = standard};
    if constexpr (std::is_same_v<Eintrag, TSetup>)
        zeile.feld = feld;
    else if constexpr (std::is_same_v<Eintrag, TStartsoftwareEintrag>)
        zeile.startsoftware = feld;
    else
        zeile.programm = feld;
    return zeile;
}

using S = TSetup;
using W = TStartsoftwareEintrag;
using P = TProgrammEintrag;

// Zeilen 1 bis 16.
constexpr std::array Kopf = {
    fest("Kettenruf Version 2.0, Das Kettenruf-Team"),
    fest("Manuelle Änderungen der Datei auf eigene Gefahr!"_cp),
    Zeile{.art = Art::Groesse, .schluessel = "Groesse: ", .hoechstens = 5, .standard = "2"},
    Zeile{.art = Art::Aufrufnummer,
          .schluessel = "Aufrufnummer: ",
          .hoechstens = 5,
          .standard = "1",
          .standardschluessel = "AufrufNummer: "},
    text("Passwort: ", 100, &S::Passwort, ""),
    text("Schließen: "_cp, 5, &S::Schliessen, Wahr),
    text("Zahlsichtbar: ", 5, &S::Zahlsichtbar, Wahr),
    text("Animation: ", 5, &S::Animation, Wahr),
    text("Normalcaption: ", 100, &S::Normalcaption, "Normal starten"),
    text("Normalkommentar: ", 100, &S::Normalkommentar, Leer),
    fest(""),
    text("DFUE: ", 5, &S::DFUE, Wahr),
    text("Normalexplorer: ", 100, &S::Normalexplorer,
         "C:\\Programme\\Internet Explorer\\IEXPLORE.EXE"),
    text("Normalexplorerordner: ", 100, &S::Normalexplorerordner,
         "C:\\Programme\\Internet Explorer"),
    text("Normalexparameter: ", 100, &S::Normalexparameter, "DFÜ-Netzwerk"_cp),
    fest(""),
};

// Zeilen 17 bis 31: je Startsoftware-Platz 1..3 ein Block.
constexpr std::array StartsoftwareBlock = {
    text("", Ganz, &W::Pfad, KeinPfad),
    text("", Ganz, &W::Verzeichnis, KeinVerzeichnis),
    text("Beschriftung: ", 100, &W::Beschriftung, Leer),
    text("Kommentar: ", 100, &W::Kommentar, Leer),
    fest(""),
};

// Zeile 32.
constexpr Zeile Trennlinie = fest("-------------------------------------");

// Zeilen 33 bis 68: je Programmplatz 1..9 ein Block.
constexpr std::array ProgrammBlock = {
    text("", Ganz, &P::Pfad, KeinPfad),
    text("", Ganz, &P::Verzeichnis, KeinVerzeichnis),
    text("Anzahlaufrufe: ", 5, &P::Anzahlaufrufe, KeineAufrufe),
    fest(""),
};

// Zeile 69.
constexpr Zeile Schluss = fest("Ende :-)");

constexpr std::size_t Zeilenzahl = Kopf.size() + AnzahlStartsoftware * StartsoftwareBlock.size() +
                                   1 + AnzahlProgramme * ProgrammBlock.size() + 1;

constexpr std::array<Zeile, Zeilenzahl> baueTabelle()
{
    std::array<Zeile, Zeilenzahl> tabelle{};
    std::size_t i = 0;
    for (const Zeile& z : Kopf)
        tabelle[i++] = z;
    for (int platz = 1; platz <= AnzahlStartsoftware; ++platz)
        for (Zeile z : StartsoftwareBlock) {
            z.platz = platz;
            tabelle[i++] = z;
        }
    tabelle[i++] = Trennlinie;
    for (int platz = 1; platz <= AnzahlProgramme; ++platz)
        for (Zeile z : ProgrammBlock) {
            z.platz = platz;
            tabelle[i++] = z;
        }
    tabelle[i++] = Schluss;
    return tabelle;
}

constexpr auto Tabelle = baueTabelle();
static_assert(Tabelle.size() == 69);
static_assert(Tabelle[31].standard == Trennlinie.standard && Tabelle[32].platz == 1);

template <class Setup> auto& feldVon(Setup& setup, const Zeile& z)
{
    if (z.startsoftware)
        return setup.Startsoftware[z.platz].*z.startsoftware;
    if (z.programm)
        return setup.Programme[z.platz].*z.programm;
    return setup.*z.feld;
}

// setup == nullptr: die Standarddatei.
std::string dateiinhalt(const TSetup* setup)
{
    std::string aus;
    aus.reserve(4096);
    for (const Zeile& z : Tabelle) {
        if (!setup && !z.standardschluessel.empty())
            aus += z.standardschluessel;
        else
            aus += z.schluessel;
        if (!setup || z.art == Art::Fest)
            aus += z.standard;
        else if (z.art == Art::Groesse)
            aus += base::alsText(setup->Groesse);
        else if (z.art == Art::Aufrufnummer)
            aus += base::alsText(setup->Aufrufnummer);
        else {
            // Letzte Sperre: sonst verschoebe oder kappte der Wert beim Lesen alle Zeilen danach.
            const std::string& wert = feldVon(*setup, z);
            if (wert.find_first_of(std::string_view("\r\n\x1a")) != std::string::npos)
                throw base::Plattformfehler(std::string(Unspeicherbar));
            aus += wert;
        }
        aus += "\r\n";
    }
    return aus;
}

// Strg-Z beendet die Datei; Blanks, Steuerzeichen und Leerzeilen am Anfang zaehlen nicht.
std::string_view lesbarerTeil(std::string_view inhalt)
{
    inhalt = inhalt.substr(0, inhalt.find(StrgZ));
    std::size_t anfang = 0;
    while (anfang < inhalt.size() && static_cast<unsigned char>(inhalt[anfang]) <= ' ')
        ++anfang;
    return inhalt.substr(anfang);
}

// Naechste Zeile; CR LF, ein einzelnes CR und ein einzelnes LF beenden sie gleichermassen.
std::string_view naechsteZeile(std::string_view& rest)
{
    const std::size_t ende = rest.find_first_of("\r\n");
    const std::string_view zeile = rest.substr(0, ende);
    if (ende == std::string_view::npos) {
        rest = {};
    } else {
        const std::size_t weiter = rest.compare(ende, 2, "\r\n") == 0 ? ende + 2 : ende + 1;
        rest.remove_prefix(weiter);
    }
    return zeile;
}

// Still: beim Zusammenfuehren unter dem Speichern, wo die Meldung schon beim Lesen kam.
enum class Zahlfehler { Melden, Still };

std::int32_t leseZahl(std::string_view wert, Zahlfehler zahlfehler, bool& gueltig)
{
    if (const auto zahl = base::alsZahl(wert))
        return *zahl;
    gueltig = false;
    if (zahlfehler == Zahlfehler::Melden)
        base::zeigeMeldung(std::string(Fehlermeldung));
    return base::fuehrenderZahlwert(wert);
}

// Liest die Zeilen 1 bis 68 ab dem lesbaren Teil; Zeile 69 wird nicht gelesen. false, wenn
// Groesse oder Aufrufnummer keine Zahl war.
bool leseZeilen(std::string_view rest, TSetup& setup, Zahlfehler zahlfehler)
{
    bool gueltig = true;
    for (std::size_t i = 0; i + 1 < Tabelle.size(); ++i) {
        const Zeile& z = Tabelle[i];
        const std::string_view zeile = naechsteZeile(rest);
        if (z.art == Art::Fest)
            continue;
        const std::size_t spalte = z.schluessel.size();
        const std::string_view wert =
            zeile.size() > spalte ? zeile.substr(spalte, z.hoechstens) : std::string_view{};
        switch (z.art) {
        case Art::Groesse:
            setup.Groesse = leseZahl(wert, zahlfehler, gueltig);
            break;
        case Art::Aufrufnummer:
            setup.AufrufnummerText = wert;
            setup.Aufrufnummer = leseZahl(wert, zahlfehler, gueltig);
            break;
        default:
            feldVon(setup, z) = wert;
        }
    }
    return gueltig;
}

// Was im Speicher vom gelesenen Stand abweicht, kommt auf den Inhalt der Platte. Die Liste der
// Programme mit ihrer Aufrufnummer und die Zugangsprogramme mit der Groesse gelten nur als
// Ganzes, sonst passten Zaehler und Plaetze nicht mehr zusammen; jedes andere Feld allein.
TSetup zusammengefuehrt(std::string_view platteninhalt, const TSetup& stand, const TSetup& speicher)
{
    // Eine leere oder verdorbene Datei hat nichts, was zu bewahren waere.
    TSetup platte = stand;
    const std::string_view rest = lesbarerTeil(platteninhalt);
    if (rest.empty() || !leseZeilen(rest, platte, Zahlfehler::Still))
        return speicher;
    if (speicher.Programme != stand.Programme || speicher.Aufrufnummer != stand.Aufrufnummer) {
        platte.Programme = speicher.Programme;
        platte.Aufrufnummer = speicher.Aufrufnummer;
    }
    if (speicher.Startsoftware != stand.Startsoftware || speicher.Groesse != stand.Groesse) {
        platte.Startsoftware = speicher.Startsoftware;
        platte.Groesse = speicher.Groesse;
    }
    for (const Zeile& z : Tabelle)
        if (z.art == Art::Text && z.feld && speicher.*z.feld != stand.*z.feld)
            platte.*z.feld = speicher.*z.feld;
    // Den Text der Aufrufnummer setzt nur das Lesen.
    platte.AufrufnummerText = speicher.AufrufnummerText;
    return platte;
}

// Der Ort, oder der Grund, warum der Konfigurationsordner nicht in Frage kommt. Der Hinweis geht
// einmal ins Protokoll, nicht bei jedem Lesen.
SetupOrt pruefterOrt()
{
    SetupOrt ort = bestimmeSetupOrt();
    static std::string gemeldet;
    if (!ort.hinweis.empty() && ort.hinweis != gemeldet) {
        base::protokolliere(ort.hinweis);
        gemeldet = ort.hinweis;
    }
    if (!ort.verweigert.empty())
        throw base::Plattformfehler(ort.verweigert);
    return ort;
}

// Die Sperre fuer Lesen, Zusammenfuehren und Schreiben; wartet hoechstens Sperrfrist.
base::Sperre sperreZumSpeichern(const SetupOrt& ort)
{
    if (ort.sperre.empty())
        throw base::Plattformfehler::ausErrno(EACCES);
    if (!std::filesystem::exists(ort.sperre.parent_path()))
        legeOrdnerAn(ort.sperre);
    auto sperre = base::Sperre::nimm(ort.sperre, Sperrfrist);
    if (!sperre)
        throw base::Plattformfehler(std::string(Besetzt));
    return std::move(*sperre);
}

// Die Umbenennung gelang; nur der Verzeichniseintrag ist nicht sicher auf der Platte.
void protokolliereOrdnerfehler(const std::filesystem::path& datei,
                               const base::Plattformfehler& fehler)
{
    base::protokolliere("kettenruf: " + base::terminaltext(datei.string()) +
                        " gespeichert, aber der Ordner ist nicht auf der Platte gesichert: " +
                        base::utf8AusCp1252(fehler.text()));
}

void speichere(const std::filesystem::path& datei, std::string_view inhalt)
{
    if (!std::filesystem::exists(datei.parent_path()))
        legeOrdnerAn(datei);
    if (const auto ordnerfehler = base::speichereSicher(datei, inhalt))
        protokolliereOrdnerfehler(datei, *ordnerfehler);
}

bool istDatei(const std::filesystem::path& pfad)
{
    std::error_code fehler;
    const auto status = std::filesystem::status(pfad, fehler);
    return std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

void legeAn(const std::filesystem::path& pfad, Setupdatei& datei)
{
    try {
        datei.standardsetup();
    } catch (const base::Plattformfehler& fehler) {
        // Ein Verzeichnis an ihrer Stelle ist ein Lesefehler, kein fehlendes setup.cfg.
        std::error_code status;
        if (std::filesystem::is_directory(pfad, status))
            throw;
        throw SetupNichtAngelegt(fehler);
    }
}

} // namespace

bool nurVorlage(const SetupOrt& ort)
{
    return !istDatei(ort.datei) && !ort.vorlage.empty() && istDatei(ort.vorlage);
}

void Setupdatei::lesesetup()
{
    SetupOrt ort;
    try {
        ort = pruefterOrt();
    } catch (const base::Plattformfehler& fehler) {
        throw SetupNichtAngelegt(fehler);
    }
    auto quelle = nurVorlage(ort) ? ort.vorlage : ort.datei;
    if (!istDatei(quelle))
        legeAn(quelle, *this);
    std::string inhalt = base::leseDatei(quelle);
    std::string_view rest = lesbarerTeil(inhalt);
    if (rest.empty()) {
        quelle = ort.datei;
        legeAn(quelle, *this);
        inhalt = base::leseDatei(quelle);
        rest = lesbarerTeil(inhalt);
    }
    leseZeilen(rest, setup, Zahlfehler::Melden);
    stand_ = setup;
}

void Setupdatei::standardsetup()
{
    const auto pfad = pruefterOrt().datei;
    // Eine vorhandene (leere) Datei muss schreibbar sein, wie beim Leeren an Ort und Stelle.
    if (istDatei(pfad))
        base::pruefeAnhaengbar(pfad);
    speichere(pfad, dateiinhalt(nullptr));
    // Groesse und AufrufnummerText kommen erst aus dem Lesen danach.
    for (const Zeile& z : Tabelle) {
        if (z.art == Art::Text)
            feldVon(setup, z) = z.standard;
        else if (z.art == Art::Aufrufnummer)
            setup.Aufrufnummer = base::zahlOderFehler(z.standard);
    }
    lauf.ErsterStart = true;
    // Erst das Lesen danach kennt den Stand der neuen Datei; bis dahin gilt der Record ganz.
    stand_.reset();
}

void Setupdatei::schreibsetup()
{
    const SetupOrt ort = pruefterOrt();
    // Ohne eigene Datei legt das erste Speichern sie aus der Vorlage an.
    if (!nurVorlage(ort))
        base::pruefeAnhaengbar(ort.datei);
    if (!setup.Passwort.empty() && !istPasswortHash(setup.Passwort))
        setup.Passwort = bildePasswortHash(setup.Passwort);

    // Lesen, Aendern, Schreiben unter einer Sperre: keine zweite Kopie und keine Hand
    // dazwischen verliert ihre Aenderung. Unter ihr zaehlt, ob noch die Vorlage gilt.
    const base::Sperre sperre = sperreZumSpeichern(ort);
    TSetup neu = stand_
                     ? zusammengefuehrt(base::leseDatei(nurVorlage(ort) ? ort.vorlage : ort.datei),
                                        *stand_, setup)
                     : setup;
    speichere(ort.datei, dateiinhalt(&neu));
    // Ein nie gelesener Record bleibt ohne Stand und wird weiter ganz geschrieben.
    if (stand_)
        stand_ = neu;
    setup = std::move(neu);
}

void standardwerte(TSetup& setup)
{
    for (const Zeile& z : Tabelle) {
        if (z.art == Art::Text)
            feldVon(setup, z) = z.standard;
        else if (z.art == Art::Groesse)
            setup.Groesse = base::zahlOderFehler(z.standard);
        else if (z.art == Art::Aufrufnummer) {
            setup.AufrufnummerText = z.standard;
            setup.Aufrufnummer = base::zahlOderFehler(z.standard);
        }
    }
}

} // namespace settings
