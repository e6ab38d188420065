#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/texte.h"
#include "gemeinsam/meldungsrekorder.h"
#include "gemeinsam/testverzeichnis.h"
#include "options/optionenlogik.h"
#include "settings/passwort.h"
#include "settings/setupdatei.h"

namespace {

using options::Gruppe;
using options::Optionenzustand;
using options::Unterteil;
using options::Ziel;
using settings::TSetup;

// Frische setup.cfg mit Standardwerten; setup haelt sie.
class OptionenLogik : public testing::Test {
protected:
    // Defaults are created first, then read back, so that each test starts from the record as it
    // looks after a trip through the file. The assignment goes through the reference and so fills
    // einstellungen.setup.
    OptionenLogik()
    {
        einstellungen.standardsetup();
        setup = gelesen();
    }

    // Reads through a new Setupdatei, so the result comes from the file and not from the record
    // the test has just changed. Changes in setup that have not been written do not appear here.
    TSetup gelesen() const
    {
        settings::Setupdatei neu;
        neu.lesesetup();
        return neu.setup;
    }
    // Splits setup.cfg at CRLF. Text after the last CRLF is dropped, and an empty file gives an
    // empty list. Indexes count from 0, so at(4) is the fifth line.
    std::vector<std::string> zeilen() const
    {
        const std::string inhalt = Testverzeichnis::lies(verzeichnis.setupCfg());
        std::vector<std::string> ergebnis;
        std::size_t anfang = 0;
        for (auto ende = inhalt.find("\r\n"); ende != std::string::npos;
             anfang = ende + 2, ende = inhalt.find("\r\n", anfang))
            ergebnis.push_back(inhalt.substr(anfang, ende - anfang));
        return ergebnis;
    }
    // Creates a real file in the test directory, because the code under test looks at the disk to
    // decide whether a program exists. The returned path includes the directory.
    std::filesystem::path legeDateiAn(const std::string& name) const
    {
        const auto pfad = verzeichnis.pfad() / name;
        Testverzeichnis::schreibe(pfad, "#!/bin/sh\n");
        return pfad;
    }

    // Members are built in this order and destroyed in reverse, so the directory and the message
    // recorder exist before einstellungen and outlive it.
    Testverzeichnis verzeichnis;
    Meldungsrekorder meldungen;
    settings::Setupdatei einstellungen;
    // A reference into einstellungen and not a copy: what a test sets here is what
    // einstellungen.schreibsetup() writes.
    TSetup& setup = einstellungen.setup;
};

// Only the exact lower-case text "true" counts as on. "TRUE" and "1" read as off, and saving the
// switches then replaces them with "false", so odd spellings do not survive a save.
TEST_F(OptionenLogik, NurTrueIstAnUndGeschriebenWirdTrueOderFalse)
{
    setup.Animation = "TRUE";
    setup.Schliessen = "true";
    setup.Zahlsichtbar = "1";
    setup.DFUE = "false";
    setup.Normalexplorer = "/opt/dfue";
    setup.Normalexparameter = "-x";
    Optionenzustand zustand;
    Unterteil unterteil;
    const auto anzeige = options::beimZeigen(setup, zustand, unterteil);
    EXPECT_EQ(anzeige.schalter, (options::Schalter{false, true, false, false}));
    EXPECT_EQ(anzeige.dfue, (options::Dfuefelder{"/opt/dfue", "-x"}));

    // Changes the record only; the file follows with the next call.
    options::speichereOptionen(setup, anzeige.schalter);
    einstellungen.schreibsetup(); // wie das Fenster
    const TSetup datei = gelesen();
    EXPECT_EQ(datei.Animation, "false");
    EXPECT_EQ(datei.Schliessen, "true");
    EXPECT_EQ(datei.Zahlsichtbar, "false");
    EXPECT_EQ(datei.DFUE, "false");
}

// Starts from a state with both groups open, the timer running at height 300 and two failed
// attempts, so that each value that opening must reset differs from its expected result.
TEST_F(OptionenLogik, OeffnenSchliesstAllesUndSetztDenZaehlerZurueck)
{
    Optionenzustand zustand{true, true, Ziel::Passwort, true, 2};
    const Unterteil unterteil =
        options::beimZeigen(setup, zustand, {300, Gruppe::Beschriftung, true, false, true})
            .unterteil;
    // Ziel und verzeichnisGefunden bleiben ueber das Oeffnen hinweg.
    EXPECT_EQ(zustand, (Optionenzustand{false, false, Ziel::Passwort, true, 0}));
    EXPECT_EQ(unterteil, (Unterteil{options::HoeheZu, Gruppe::Keine, false, true, true}));
}

// An empty remark and the exact word "Kommentar" are both stored as "leer". The match is strict:
// "kommentar" in lower case and "Kommentar " with a trailing space are kept as real remarks. The
// caption is stored as entered, even when empty.
TEST_F(OptionenLogik, BeschriftungUndAnmerkung)
{
    struct Fall {
        std::string bezeichnung, anmerkung, caption, kommentar;
    };
    const std::vector<Fall> faelle = {
        {"Los geht's", "Kommentar", "Los geht's", "leer"},
        {"", "", "", "leer"},
        {"Start", "mein Text", "Start", "mein Text"},
        {"Start", "kommentar", "Start", "kommentar"},
        {"Gr\xFC\xDF", "Kommentar ", "Gr\xFC\xDF", "Kommentar "},
    };
    for (const auto& fall : faelle) {
        options::uebernehmeBeschriftung(setup, {fall.bezeichnung, fall.anmerkung});
        einstellungen.schreibsetup(); // wie das Fenster
        const TSetup datei = gelesen();
        EXPECT_EQ(datei.Normalcaption, fall.caption) << fall.anmerkung;
        EXPECT_EQ(datei.Normalkommentar, fall.kommentar) << fall.anmerkung;
    }

    // The way back: a stored "leer" is shown as "Kommentar", which would again be stored as "leer"
    // if the user left it alone. Other texts pass unchanged.
    setup.Normalkommentar = "leer";
    EXPECT_EQ(options::beschriftungsfelder(setup).anmerkung, "Kommentar");
    setup.Normalkommentar = "Hallo";
    setup.Normalcaption = "";
    EXPECT_EQ(options::beschriftungsfelder(setup), (options::Beschriftungsfelder{"", "Hallo"}));
}

// Meldungen des DFÜ-Teils mit dem, was die Felder dabei zeigen.
struct Dfuemeldung {
    options::Dfuefelder felder;
    std::string text;
    // Needed so that whole vectors of messages can be compared with one EXPECT_EQ.
    bool operator==(const Dfuemeldung&) const = default;
};

// Adds a record of each message together with the field contents at that moment. This makes the
// order of filling in fields and reporting testable, not just the final result.
class OptionenDfue : public OptionenLogik {
protected:
    // Runs the takeover with two hooks: one notes each update of the fields, the other fires
    // during a message and pairs its text with the latest note. Entries are appended to gezeigt,
    // so a test that calls this repeatedly has to clear the list in between.
    options::Dfueergebnis uebernimm(const std::string& programm, const std::string& parameter)
    {
        // Jede Meldung mit dem, was die Felder zuletzt zeigen sollten.
        options::Dfuefelder zuletzt;
        meldungen.waehrendMeldung = [&](const std::string& text) {
            gezeigt.push_back({zuletzt, text});
        };
        auto ergebnis = options::uebernehmeDfue(
            setup, zustand, {programm, parameter},
            [&zuletzt](const options::Dfuefelder& felder) { zuletzt = felder; });
        // The hook refers to the local zuletzt and must be removed before this method returns; a
        // later message would otherwise use a dead variable.
        meldungen.waehrendMeldung = nullptr;
        // Empties the recorder, since the messages are already held in gezeigt.
        meldungen.nimm();
        return ergebnis;
    }

    Optionenzustand zustand;
    std::vector<Dfuemeldung> gezeigt;
};

// Both fields are restored one after the other. At the first message the program is back but the
// parameter is still empty; at the second both are back. The restored values then go through the
// normal takeover, which ends with the success message.
TEST_F(OptionenDfue, BeideFelderLeerHoltDieAltenWerteUndSpeichertSieErneut)
{
    // The file must really exist, because a restored program is checked just like one that was
    // typed in.
    const std::string programm = legeDateiAn("dfue.exe").string();
    setup.Normalexplorer = programm;
    setup.Normalexparameter = "-verbinden";
    einstellungen.schreibsetup();

    const auto ergebnis = uebernimm("", "");
    const std::vector<Dfuemeldung> erwartet = {
        {{programm, ""},
         "Sie haben nichts eingetragen. Das Verzeichnis wird auf den alten Wert zurückgestzt."},
        {{programm, "-verbinden"},
         "Sie haben nichts eingetragen. Der Parameter wird auf den alten Wert zurückgestzt."},
        {{programm, "-verbinden"}, "Das neue Programm und der neue Parameter wurden übernommen"},
    };
    EXPECT_EQ(gezeigt, erwartet);
    EXPECT_TRUE(ergebnis.gespeichert);
    einstellungen.schreibsetup(); // wie das Fenster
    const TSetup datei = gelesen();
    EXPECT_EQ(datei.Normalexplorer, programm);
    // The folder was not set by the test; it is derived from the program path, without a trailing
    // separator.
    EXPECT_EQ(datei.Normalexplorerordner, verzeichnis.pfad().string());
    EXPECT_EQ(datei.Normalexparameter, "-verbinden");
}

// The quotes are removed before the existence check, so a path containing a blank is found. The
// shown field, the message and the stored value then all carry the bare path.
TEST_F(OptionenDfue, PfadInAnfuehrungszeichenWirdOhneSieGeprueftUndGespeichert)
{
    const std::string programm = legeDateiAn("mit leer.exe").string();
    const auto ergebnis = uebernimm("\"" + programm + "\"", std::string("DFÜ-Netzwerk"_cp));
    EXPECT_EQ(ergebnis.felder.programm, programm);
    ASSERT_EQ(gezeigt.size(), 1u);
    EXPECT_EQ(gezeigt[0].felder.programm, programm);
    EXPECT_EQ(gezeigt[0].text, "Das neue Programm und der neue Parameter wurden übernommen");
    EXPECT_TRUE(zustand.verzeichnisGefunden);
    einstellungen.schreibsetup(); // wie das Fenster
    const TSetup datei = gelesen();
    EXPECT_EQ(datei.Normalexplorer, programm);
    EXPECT_EQ(datei.Normalexplorerordner, verzeichnis.pfad().string());
    EXPECT_EQ(datei.Normalexparameter, "DFÜ-Netzwerk"_cp);
}

// Die Grenze von 100 Zeichen gilt fuer den Pfad, wie er gespeichert wird: ohne Anfuehrungszeichen.
TEST_F(OptionenDfue, LaengeZaehltOhneAnfuehrungszeichen)
{
    struct Fall {
        std::size_t laenge;
        bool inAnfuehrung;
        bool angenommen;
    };
    // Covers both sides of the limit, with and without quotes. A path of 100 characters in quotes
    // is an input of 102 and is still accepted, while 101 is refused in either form.
    const std::vector<Fall> faelle = {
        {99, true, true},  {100, true, true},  {101, true, false},
        {99, false, true}, {100, false, true}, {101, false, false},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(testing::Message() << fall.laenge << (fall.inAnfuehrung ? " in \"\"" : ""));
        // Appending an empty name adds the trailing separator, so the size counts everything in
        // front of the file name. With 30 characters here, a total of 99 needs a name of 69.
        const std::string ordner = (verzeichnis.pfad() / "").string();
        // Makes sure at least two characters remain for the name. Without this check a long test
        // directory would make the unsigned subtraction below wrap around.
        ASSERT_LT(ordner.size() + 1, fall.laenge);
        const std::string programm =
            legeDateiAn(std::string(fall.laenge - ordner.size(), 'p')).string();
        ASSERT_EQ(programm.size(), fall.laenge);
        gezeigt.clear();

        const auto ergebnis =
            uebernimm(fall.inAnfuehrung ? "\"" + programm + "\"" : programm, "-p");
        EXPECT_EQ(ergebnis.gespeichert, fall.angenommen);
        ASSERT_EQ(gezeigt.size(), 1u);
        EXPECT_EQ(gezeigt[0].text,
                  fall.angenommen ? "Das neue Programm und der neue Parameter wurden übernommen"
                                  : "Programm und Parameter dürfen maximal 100 Zeichen lang sein.");
        // The record lives on across the cases, so after a refusal it still holds an earlier
        // program and merely has to differ from the refused one.
        if (fall.angenommen)
            EXPECT_EQ(setup.Normalexplorer, programm);
        else
            EXPECT_NE(setup.Normalexplorer, programm);
    }
}

// A missing file, a directory and an empty entry with nothing stored to fall back on all count as
// no program. The record and the bytes of the file must stay as they were.
TEST_F(OptionenDfue, OhneDateiWirdNichtsGespeichertUndNichtsGeschrieben)
{
    std::filesystem::create_directory(verzeichnis.pfad() / "ordner.d");
    struct Fall {
        std::string programm, gespeichertesProgramm;
    };
    const std::vector<Fall> faelle = {
        {(verzeichnis.pfad() / "fehlt.exe").string(), "C:\\x.exe"},
        {(verzeichnis.pfad() / "ordner.d").string(), "C:\\x.exe"},
        {"", ""},
    };
    for (const auto& fall : faelle) {
        setup.Normalexplorer = fall.gespeichertesProgramm;
        setup.Normalexplorerordner = "alt";
        setup.Normalexparameter = "p";
        einstellungen.schreibsetup();
        const std::string vorher = Testverzeichnis::lies(verzeichnis.setupCfg());
        const TSetup davor = setup;
        // Set to true beforehand so that the refusal visibly has to clear it.
        zustand.verzeichnisGefunden = true;
        gezeigt.clear();

        const auto ergebnis = uebernimm(fall.programm, "p");
        EXPECT_FALSE(ergebnis.gespeichert);
        ASSERT_FALSE(gezeigt.empty()) << fall.programm;
        // Looks at the last message only, because the empty entry can first report that the old
        // value was put back.
        EXPECT_EQ(gezeigt.back().text, "Die angegebene Datei existiert nicht. Wählen sie ein "
                                       "Programm aus oder klicken sie auf Abbrechen.");
        EXPECT_FALSE(zustand.verzeichnisGefunden);
        EXPECT_EQ(setup, davor);
        EXPECT_EQ(Testverzeichnis::lies(verzeichnis.setupCfg()), vorher);
    }
}

// A bare file name passes the existence check but has no parent directory to store. The takeover
// then ends without saving and without a message, so callers have to look at gespeichert and
// cannot rely on a message having appeared.
TEST_F(OptionenDfue, DateiOhneAbleitbaresVerzeichnisSpeichertNichtsUndMeldetNichts)
{
    legeDateiAn("start");
    // Der Name allein gilt vom Arbeitsverzeichnis aus.
    struct Arbeitsverzeichnis {
        // Remembered when the object is created, which has to happen before the directory is
        // changed below.
        std::filesystem::path vorher = std::filesystem::current_path();
        // Restores the working directory even if the test leaves early, so that later tests do not
        // run from the test directory.
        ~Arbeitsverzeichnis() { std::filesystem::current_path(vorher); }
    } zurueck;
    std::filesystem::current_path(verzeichnis.pfad());
    const TSetup davor = setup;
    const auto ergebnis = uebernimm("start", "p");
    EXPECT_FALSE(ergebnis.gespeichert);
    EXPECT_TRUE(gezeigt.empty());
    EXPECT_EQ(setup, davor);
}

// Ein Fenster im Kleinen: Zustand, Unterteil, und der Klick auf die Gruppenknoepfe.
struct Ablauf {
    // The setup here is a plain record in memory with just the animation switch set; nothing is
    // read from disk.
    explicit Ablauf(bool animation) { setup.Animation = animation ? "true" : "false"; }

    // Prepares the password fields before the click, so each press discards what was typed,
    // including a press that closes the group.
    void passwortbutton()
    {
        felder = options::bereitePasswortfelderVor(setup);
        unterteil = options::klickeGruppenknopf(setup, zustand, Ziel::Passwort, unterteil);
    }
    void beschriftung()
    {
        unterteil = options::klickeGruppenknopf(setup, zustand, Ziel::Beschriftung, unterteil);
    }
    // Closes as the cancel button does, naming the group directly instead of clicking its own
    // button.
    void schliesse(Ziel ziel)
    {
        unterteil = options::schliesseGruppe(setup, zustand, ziel, unterteil);
    }
    // Tickt, solange der Zeitgeber laeuft; gibt die Hoehen nach jedem Tick zurueck.
    std::vector<int> tickeBisAus(int hoechstens = 100)
    {
        std::vector<int> hoehen;
        while (unterteil.timerAn && hoechstens-- > 0) {
            unterteil = options::animationsSchritt(zustand, unterteil);
            hoehen.push_back(unterteil.hoehe);
        }
        return hoehen;
    }
    // Runs exactly this many ticks without looking at the timer, to stop a movement halfway.
    std::vector<int> ticke(int anzahl)
    {
        std::vector<int> hoehen;
        for (int i = 0; i < anzahl; ++i) {
            unterteil = options::animationsSchritt(zustand, unterteil);
            hoehen.push_back(unterteil.hoehe);
        }
        return hoehen;
    }

    TSetup setup;
    Optionenzustand zustand;
    Unterteil unterteil;
    options::Passwortfelder felder;
};

// Builds the expected heights in steps of 5, both ends included, upwards or downwards depending on
// the arguments. For example, 240 to 255 gives 240, 245, 250, 255, and 355 down to 235 gives 25
// values.
std::vector<int> stufen(int von, int bis)
{
    std::vector<int> ergebnis;
    for (int h = von; von <= bis ? h <= bis : h >= bis; h += von <= bis ? 5 : -5)
        ergebnis.push_back(h);
    return ergebnis;
}

// Opening starts at 235, so the first tick gives 240. The group becomes visible only when the
// movement has ended, whereas on closing it disappears with the click. The extra tick belongs to
// opening alone: closing ends as soon as 235 is reached.
TEST(OptionenAnimation, EineGruppeOeffnetIn26TickUndSchliesstIn25)
{
    for (const bool passwort : {true, false}) {
        Ablauf a(true);
        passwort ? a.passwortbutton() : a.beschriftung();
        EXPECT_FALSE(a.unterteil.standardAktiv);
        EXPECT_EQ(a.unterteil.sichtbar, Gruppe::Keine);
        // 25 Schritte bis 360, im 26. Tick 365 und gleich wieder 360.
        std::vector<int> erwartet = stufen(240, 360);
        erwartet.push_back(360);
        EXPECT_EQ(a.tickeBisAus(), erwartet);
        EXPECT_EQ(a.unterteil.sichtbar, passwort ? Gruppe::Passwort : Gruppe::Beschriftung);
        EXPECT_EQ(a.zustand.passwortOffen, passwort);
        EXPECT_EQ(a.zustand.beschriftungOffen, !passwort);

        // Schliessen ueber den eigenen Knopf.
        passwort ? a.passwortbutton() : a.beschriftung();
        EXPECT_TRUE(a.unterteil.standardAktiv);
        EXPECT_EQ(a.unterteil.sichtbar, Gruppe::Keine);
        EXPECT_EQ(a.tickeBisAus(), stufen(355, 235));
        EXPECT_FALSE(a.zustand.passwortOffen);
        EXPECT_FALSE(a.zustand.beschriftungOffen);
        EXPECT_EQ(a.unterteil.hoehe, options::HoeheZu);
    }
}

TEST(OptionenAnimation, SchliessenUeberAbbrechenDauert25Ticks)
{
    Ablauf a(true);
    a.passwortbutton();
    a.tickeBisAus();
    a.schliesse(Ziel::Passwort);
    EXPECT_TRUE(a.zustand.passwortOffen); // bis das Fenster geschrumpft ist
    EXPECT_EQ(a.tickeBisAus().size(), 25u);
    EXPECT_FALSE(a.zustand.passwortOffen);

    // The same window is used again, which also shows that closing one group leaves nothing behind
    // that disturbs opening the other.
    a.beschriftung();
    a.tickeBisAus();
    a.schliesse(Ziel::Beschriftung);
    EXPECT_EQ(a.tickeBisAus(), stufen(355, 235));
    EXPECT_FALSE(a.zustand.beschriftungOffen);
}

// Both groups need the same height of 360, so there is nothing to grow. One tick is enough to show
// the new group and swap the two open flags.
TEST(OptionenAnimation, WechselZwischenOffenenGruppenInEinemTick)
{
    Ablauf a(true);
    a.passwortbutton();
    a.tickeBisAus();
    a.beschriftung();
    // Die alte Gruppe verschwindet beim Klick.
    EXPECT_EQ(a.unterteil.sichtbar, Gruppe::Keine);
    EXPECT_EQ(a.tickeBisAus(), std::vector<int>{360});
    EXPECT_EQ(a.unterteil.sichtbar, Gruppe::Beschriftung);
    EXPECT_TRUE(a.zustand.beschriftungOffen);
    EXPECT_FALSE(a.zustand.passwortOffen);

    a.passwortbutton();
    EXPECT_EQ(a.tickeBisAus(), std::vector<int>{360});
    EXPECT_EQ(a.unterteil.sichtbar, Gruppe::Passwort);
}

// After 10 closing ticks the height is 310. The other button turns the movement round from there
// and not from 235, so 315 to 360 plus the final tick makes 11 ticks.
TEST(OptionenAnimation, SchliessendeGruppeUndDerAndereKnopfWaechstVonDortWieder)
{
    Ablauf a(true);
    a.beschriftung();
    a.tickeBisAus();
    a.beschriftung();
    EXPECT_EQ(a.ticke(10), stufen(355, 310));
    a.passwortbutton();
    std::vector<int> erwartet = stufen(315, 360);
    erwartet.push_back(360);
    EXPECT_EQ(a.tickeBisAus(), erwartet);
    EXPECT_EQ(a.unterteil.sichtbar, Gruppe::Passwort);
}

// Pressing the button of the group that is already moving does not reverse it. The tick totals
// stay the same as without the second press: 4 and 22 for opening, 4 and 21 for closing.
TEST(OptionenAnimation, NochmalDerselbeKnopfLaesstDieBewegungWeiterlaufen)
{
    // Beim Oeffnen.
    Ablauf a(true);
    a.passwortbutton();
    EXPECT_EQ(a.ticke(4), stufen(240, 255));
    a.passwortbutton();
    std::vector<int> erwartet = stufen(260, 360);
    erwartet.push_back(360);
    EXPECT_EQ(a.tickeBisAus(), erwartet);
    EXPECT_EQ(a.unterteil.sichtbar, Gruppe::Passwort);

    // Beim Schliessen.
    a.passwortbutton();
    EXPECT_EQ(a.ticke(4), stufen(355, 340));
    a.passwortbutton();
    EXPECT_EQ(a.tickeBisAus(), stufen(335, 235));
    EXPECT_FALSE(a.zustand.passwortOffen);
    EXPECT_TRUE(a.unterteil.standardAktiv);
}

// Without animation the click itself does what the last tick would do: height, visible group and
// open flags change at once and the timer stays off.
TEST(OptionenAnimation, OhneAnimationSpringtDieHoehe)
{
    Ablauf a(false);
    a.beschriftung();
    EXPECT_EQ(a.unterteil, (Unterteil{360, Gruppe::Beschriftung, false, false, true}));
    a.passwortbutton();
    EXPECT_EQ(a.unterteil, (Unterteil{360, Gruppe::Passwort, false, false, true}));
    EXPECT_TRUE(a.zustand.passwortOffen);
    EXPECT_FALSE(a.zustand.beschriftungOffen);
    a.schliesse(Ziel::Passwort);
    EXPECT_EQ(a.unterteil, (Unterteil{235, Gruppe::Keine, false, true, true}));
    EXPECT_FALSE(a.zustand.passwortOffen);
}

// The function gets only the panel and not the state, so the caption group stays marked as open
// underneath. That is why closing can bring it back at the same height.
TEST(OptionenAnimation, DfueGruppeNimmtDenPlatzDerBeschriftungUndSperrtDenRest)
{
    Ablauf a(false);
    a.beschriftung();
    a.unterteil = options::oeffneDfue(a.unterteil);
    EXPECT_EQ(a.unterteil, (Unterteil{360, Gruppe::Dfue, false, false, false}));
    EXPECT_TRUE(a.zustand.beschriftungOffen);
    a.unterteil = options::schliesseDfue(a.unterteil);
    EXPECT_EQ(a.unterteil, (Unterteil{360, Gruppe::Beschriftung, false, false, true}));
}

// Without a password the field for the new one is free at once. With one, only the field for the
// old password is active and the new one stays locked until the old one has been checked.
TEST_F(OptionenLogik, PasswortfelderJeNachGesetztemPasswort)
{
    EXPECT_EQ(options::bereitePasswortfelderVor(setup),
              (options::Passwortfelder{"", "", "", false, true, false, false}));

    setup.Passwort = settings::bildePasswortHash("geheim");
    EXPECT_EQ(options::bereitePasswortfelderVor(setup),
              (options::Passwortfelder{"", "", "", true, false, false, false}));
}

// A stored hash is checked as a hash, other stored text is compared directly, and case matters in
// both. A wrong entry empties the field but leaves it active for another try, and adds one to the
// counter.
TEST_F(OptionenLogik, AltesPasswortRichtigGibtDasNeueFrei)
{
    struct Fall {
        std::string gespeichert, eingabe;
        bool richtig;
    };
    const std::vector<Fall> faelle = {
        {settings::bildePasswortHash("geheim"), "geheim", true},
        {settings::bildePasswortHash("geheim"), "Geheim", false},
        {"Geheim", "Geheim", true}, // Klartext aus einer alten Datei
        {"Geheim", "geheim", false},
    };
    for (const auto& fall : faelle) {
        setup.Passwort = fall.gespeichert;
        Optionenzustand zustand;
        options::Passwortfelder felder = options::bereitePasswortfelderVor(setup);
        felder.alt = fall.eingabe;
        const auto pruefung = options::pruefeAltesPasswort(setup, zustand, felder);
        EXPECT_FALSE(pruefung.beenden);
        felder = pruefung.felder;
        EXPECT_EQ(felder.neuAktiv, fall.richtig) << fall.eingabe;
        EXPECT_EQ(felder.altAktiv, true);
        EXPECT_EQ(felder.alt, fall.richtig ? fall.eingabe : "");
        EXPECT_EQ(zustand.fehlversucheOptionen, fall.richtig ? 0 : 1);
        EXPECT_EQ(meldungen.nimm(), fall.richtig ? std::vector<std::string>{}
                                                 : std::vector<std::string>{"Das Passwort ist "
                                                                            "falsch!"});
    }
}

// The counter belongs to one opening of the window. Closing the group or entering the right
// password does not reset it; only beimZeigen does. In the second half "a" and "b" count 1 and 2,
// "geheim" changes nothing, and "c" is the third failure that ends the program.
TEST_F(OptionenLogik, DreiFehlversucheSeitDemOeffnenBeendenDasProgramm)
{
    setup.Passwort = settings::bildePasswortHash("geheim");
    einstellungen.schreibsetup();
    const std::string datei = Testverzeichnis::lies(verzeichnis.setupCfg());
    Ablauf a(true);
    a.setup = setup;
    a.unterteil = options::beimZeigen(a.setup, a.zustand, a.unterteil).unterteil;
    // true: das Programm endet.
    const auto versuch = [&a](const std::string& eingabe) {
        // Carries the returned fields over to the next attempt, as the window would.
        a.felder.alt = eingabe;
        const auto pruefung = options::pruefeAltesPasswort(a.setup, a.zustand, a.felder);
        a.felder = pruefung.felder;
        return pruefung.beenden;
    };
    const std::vector<std::string> falsch = {"Das Passwort ist falsch!"};

    // Falsch, Gruppe zu und auf, richtig, falsch, Fenster neu geoeffnet: der Zaehler beginnt neu.
    a.passwortbutton();
    a.tickeBisAus();
    EXPECT_EQ(versuch("x"), false);
    a.passwortbutton();
    a.tickeBisAus();
    a.passwortbutton();
    a.tickeBisAus();
    EXPECT_EQ(versuch("geheim"), false);
    EXPECT_EQ(versuch("y"), false);
    EXPECT_EQ(meldungen.nimm(), (std::vector<std::string>{falsch[0], falsch[0]}));
    // Two failures have been counted by now. Without the reset here, the next wrong entry would
    // already be the third.
    a.unterteil = options::beimZeigen(a.setup, a.zustand, a.unterteil).unterteil;
    EXPECT_EQ(a.zustand.fehlversucheOptionen, 0);

    a.passwortbutton();
    EXPECT_EQ(versuch("a"), false);
    a.schliesse(Ziel::Passwort);
    a.passwortbutton();
    EXPECT_EQ(versuch("b"), false);
    EXPECT_EQ(versuch("geheim"), false);
    EXPECT_EQ(versuch("c"), true);
    EXPECT_EQ(meldungen.nimm(),
              (std::vector<std::string>{
                  falsch[0], falsch[0], falsch[0],
                  "Das Passwort wurde dreimal falsch eingegeben. Das Programm wird beendet."}));
    // Failed attempts and the forced end leave the file untouched, byte for byte.
    EXPECT_EQ(Testverzeichnis::lies(verzeichnis.setupCfg()), datei);
}

// Releasing the confirmation field does not require equal texts; only the release of the takeover
// button compares them.
TEST(OptionenPasswort, BestaetigungGibtUebernehmenNurBeiGleichenTextenFrei)
{
    options::Passwortfelder felder{"", "abc", "abd", false, true, false, false};
    felder = options::gibBestaetigungFrei(felder);
    EXPECT_TRUE(felder.bestaetigungAktiv);
    felder = options::pruefeBestaetigung(felder);
    EXPECT_FALSE(felder.uebernehmenAktiv);
    felder.bestaetigung = "abc";
    felder = options::pruefeBestaetigung(felder);
    EXPECT_TRUE(felder.uebernehmenAktiv);
    // Ein spaeteres Abweichen nimmt die Freigabe nicht zurueck.
    felder.bestaetigung = "abcd";
    felder = options::pruefeBestaetigung(felder);
    EXPECT_TRUE(felder.uebernehmenAktiv);
}

// Setting the same text twice has to give two different hashes that both count as valid. The plain
// text must not appear in the password line, and the hash read back accepts only the exact
// spelling.
TEST_F(OptionenLogik, NeuesPasswortWirdAlsFrischerHashGespeichert)
{
    options::uebernehmePasswort(setup, std::string("Sesam öffne dich"_cp));
    const std::string erster = setup.Passwort;
    options::uebernehmePasswort(setup, std::string("Sesam öffne dich"_cp));
    einstellungen.schreibsetup();

    EXPECT_TRUE(settings::istPasswortHash(erster));
    EXPECT_TRUE(settings::istPasswortHash(setup.Passwort));
    EXPECT_NE(erster, setup.Passwort); // eigenes Salz je Setzen
    EXPECT_EQ(zeilen().at(4).find("Sesam"), std::string::npos);
    const TSetup datei = gelesen();
    EXPECT_EQ(datei.Passwort, setup.Passwort);
    EXPECT_TRUE(settings::pruefePasswort(std::string("Sesam öffne dich"_cp), datei.Passwort));
    EXPECT_FALSE(settings::pruefePasswort(std::string("sesam öffne dich"_cp), datei.Passwort));
}

// An empty password is stored as empty text and not as the hash of an empty string, so it counts
// as no password. The line keeps its key and the blank after the colon, because its position in
// the file matters to the tests that read it by index.
TEST_F(OptionenLogik, LeeresNeuesPasswortLoeschtEsUndSchreibtDenNacktenSchluessel)
{
    setup.Passwort = settings::bildePasswortHash("geheim");
    einstellungen.schreibsetup();
    options::uebernehmePasswort(setup, "");
    EXPECT_EQ(meldungen.nimm(), std::vector<std::string>{
                                    "Es wurde nichts eingegeben. Das Passwort wird deaktiviert."});
    einstellungen.schreibsetup();
    EXPECT_EQ(zeilen().at(4), "Passwort: ");
    EXPECT_EQ(gelesen().Passwort, "");
}

// Fills the record with values that differ from the defaults, then expects exactly six to change:
// the four switches, the caption and the remark. Comparing the whole record catches a reset that
// reaches too far.
TEST_F(OptionenLogik, StandardwerteLassenPasswortDfueUndListenUnberuehrt)
{
    setup.Animation = "false";
    setup.Schliessen = "false";
    setup.Zahlsichtbar = "TRUE";
    setup.DFUE = "false";
    setup.Normalcaption = "Los";
    setup.Normalkommentar = "mit Kommentar";
    setup.Passwort = settings::bildePasswortHash("geheim");
    setup.Normalexplorer = "/opt/dfue";
    setup.Normalexplorerordner = "/opt";
    setup.Normalexparameter = "-p";
    setup.Programme[1] = {"/bin/true", "/bin", "2"};
    setup.Aufrufnummer = 2;
    setup.Startsoftware[1] = {"/bin/false", "/bin", "Zugang", "leer"};
    setup.Groesse = 3;
    einstellungen.schreibsetup();

    TSetup erwartet = setup;
    erwartet.Animation = erwartet.Schliessen = erwartet.Zahlsichtbar = erwartet.DFUE = "true";
    erwartet.Normalcaption = "Normal starten";
    erwartet.Normalkommentar = "leer";
    options::setzeStandardwerte(setup);
    EXPECT_EQ(setup, erwartet);
    einstellungen.schreibsetup(); // wie das Fenster
    TSetup datei = gelesen();
    // Copied over to take this field out of the comparison; all others must survive writing and
    // reading unchanged.
    datei.AufrufnummerText = erwartet.AufrufnummerText;
    EXPECT_EQ(datei, erwartet);
}

// Ties the two sources of defaults together: if standardsetup() and setzeStandardwerte() ever
// disagree on a value that the latter resets, this fails.
TEST_F(OptionenLogik, StandardwerteOhneAenderungLassenDenRecordGleich)
{
    const settings::TSetup vorher = setup;
    options::setzeStandardwerte(setup);
    EXPECT_EQ(setup, vorher);
}

} // namespace
