/*
 * Exercises the logic of an editor for nine program slots without opening a window: saving,
 * choosing and removing entries, filling the number boxes and moving the group of remove options.
 * Multi-step tests let Editor carry setup, run state, editor state and fields from call to call,
 * while others call one step directly on hand-built state. beimZeigen or a later change of slot
 * sets zielplatz, and a following save writes to that slot. Slots count from 1 to 9; Aufrufnummer
 * normally names the next free one, so a full list has 10, but opening a full list lowers it to 9.
 * Reading the message recorder empties it, so the order of those reads matters.
 */
#include <filesystem>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <unistd.h>
#include <vector>

#include "base/texte.h"
#include "gemeinsam/meldungsrekorder.h"
#include "gemeinsam/testverzeichnis.h"
#include "programme/programmliste.h"
#include "settings/setupdatei.h"

using namespace programme;
using settings::TLaufzustand;
using settings::TSetup;
using Liste = std::vector<std::string>;

namespace {

// Programm k heisst "Pk".
std::string programmname(int k)
{
    // append works on a named string and returns a reference to it, so the return statement copies
    // the result out before name dies.
    std::string name = "P";
    return name.append(std::to_string(k));
}

// Path text of an empty slot, written in UTF-8 like this source. The setup and the path field hold
// it in CP1252, so a comparison has to go through cp or convert the stored value back first.
const std::string Platzhalter = "Verzeichnis und Datei auswählen";

// Needed for expected paths with umlauts: the "ä" in Platzhalter is two bytes in UTF-8 but one in
// CP1252, so the raw literal would not equal the field. Message texts are compared in UTF-8 and do
// not go through here.
std::string cp(const std::string& utf8)
{
    return base::cp1252AusUtf8(utf8);
}

// Dichte Liste mit den Pfaden der Reihe nach; Verzeichnis "D<Pfad>", Anzahl "1".
TSetup liste(std::initializer_list<std::string> pfade)
{
    // Animation is switched off so that the remove options open and close at once; the animation
    // test turns it on again.
    TSetup setup;
    setup.Animation = "false";
    for (auto& eintrag : setup.Programme)
        eintrag = settings::leeresProgramm();
    // Slots count from 1, and platz ends one past the last filled slot. For {"A", "B"} it ends at
    // 3, which becomes Aufrufnummer, the next free slot. With nine paths it ends at 10. More than
    // nine would index past the last slot.
    int platz = 1;
    for (const auto& pfad : pfade)
        setup.Programme[platz++] = {pfad, "D" + pfad, "1"};
    setup.Aufrufnummer = platz;
    return setup;
}

// Returns the paths of the nine slots in UTF-8, empty ones as Platzhalter. The vector counts from
// 0 and the slots from 1, so index 1 of the result is slot 2.
std::vector<std::string> pfade(const TSetup& setup)
{
    std::vector<std::string> ergebnis;
    for (const auto& eintrag : setup.Programme)
        ergebnis.push_back(base::utf8AusCp1252(eintrag.Pfad));
    return ergebnis;
}

// Der Editor, wie ihn das Oeffnen bei dieser Liste hinterlaesst; die Schritte wie das Fenster sie
// ausfuehrt: was sie ergeben, zeigen die Felder.
struct Editor {
    // Derives the entry count from Aufrufnummer, e.g. 4 gives three entries, and lets beimZeigen
    // work out zielplatz from the box text. Path and count fields keep their defaults until a
    // later step fills them. A list opened full does not fit this derivation, so its tests set
    // Eintragsnummer by hand.
    explicit Editor(TSetup s) : setup(std::move(s))
    {
        lauf.Eintragsnummer = setup.Aufrufnummer - 1;
        felder.aufrufnummer.text = std::to_string(setup.Aufrufnummer);
        beimZeigen(setup, zustand, felder.aufrufnummer.text, {});
    }
    // Copies the returned fields back, as the next step must start from what the editor now shows.
    // Tests that need the earlier fields have to copy them before the call.
    Entfernergebnis letzten()
    {
        auto ergebnis = entferneLetzten(setup, lauf, zustand, felder);
        felder = ergebnis.felder;
        return ergebnis;
    }
    // Puts the text straight into the remove box without passing entfernnummerGeaendert, so
    // entferneNummer also receives texts which that handler would have emptied.
    Entfernergebnis nummer(const std::string& text)
    {
        felder.entfernnummer.text = text;
        auto ergebnis = entferneNummer(setup, lauf, zustand, felder);
        felder = ergebnis.felder;
        return ergebnis;
    }
    // Stands for a change of the slot box: platzGeaendert reads the new text, moves zielplatz and
    // returns fields filled from that slot.
    void waehle(const std::string& text)
    {
        felder.aufrufnummer.text = text;
        felder = platzGeaendert(setup, lauf, zustand, felder);
    }
    // Leaves the corrected fields in the result and does not copy them back, so tests look at
    // ergebnis.felder after a save. setup and zustand are changed in place and carry over to the
    // next call.
    Speicherergebnis speichert(const std::string& pfad, const std::string& anzahl)
    {
        felder.pfad = pfad;
        felder.anzahl = anzahl;
        return speichere(setup, zustand, felder);
    }

    TSetup setup;
    TLaufzustand lauf;
    Editorzustand zustand;
    Editorfelder felder;
};

// Gives each test a real file inside a subdirectory, since saving checks that the file exists and
// derives the directory from its path. ordner is the directory expected for programm. The recorder
// is a member so that messages raised anywhere in a test are collected.
class ProgrammeLogik : public testing::Test {
protected:
    ProgrammeLogik()
    {
        std::filesystem::create_directories(verzeichnis.pfad() / "werkzeug");
        Testverzeichnis::schreibe(verzeichnis.pfad() / "werkzeug" / "prog", "#!/bin/sh\n");
        programm = (verzeichnis.pfad() / "werkzeug" / "prog").string();
        ordner = (verzeichnis.pfad() / "werkzeug").string();
    }

    Testverzeichnis verzeichnis;
    Meldungsrekorder meldungen;
    std::string programm;
    std::string ordner;
};

const std::string ZahlFehlt = "Nur Zahlen eingeben bei \"Anzahl Aufrufe eingeben\".";
const std::string UeberHundert =
    "Sie wollen dieses Programm doch nicht wirklich mehr als 100 mal starten!";
const std::string DateiFehlt = "Die angegebene Datei existiert nicht. Wählen sie ein Programm "
                               "aus oder klicken sie auf Abbrechen.";

} // namespace

TEST_F(ProgrammeLogik, AnzahlBeimSpeichern)
{
    // One typed count with its expected outcome: messages, whether it is saved, the text left in
    // the field, and whether the focus goes back to it.
    struct Fall {
        std::string anzahl;
        std::vector<std::string> meldungen;
        bool gespeichert;
        std::string feldDanach;
        bool fokus;
    };
    // 100 is the highest count accepted and 101 is refused. Both kinds of refusal reset the field
    // to "1", but only text that is no number asks for the focus. Zero and negative numbers pass,
    // and accepted text such as " 7" or "$10" is stored as typed, not normalised.
    const Fall faelle[] = {
        {"100", {}, true, "100", false},
        {"101", {UeberHundert}, false, "1", false},
        {"abc", {ZahlFehlt}, false, "1", true},
        {"", {ZahlFehlt}, false, "1", true},
        {"0", {}, true, "0", false},
        {"-3", {}, true, "-3", false},
        {" 7", {}, true, " 7", false},
        {"$10", {}, true, "$10", false},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE("Anzahl '" + fall.anzahl + "'");
        Editor editor(liste({}));
        const auto ergebnis = editor.speichert(programm, fall.anzahl);
        EXPECT_EQ(meldungen.nimm(), fall.meldungen);
        EXPECT_EQ(ergebnis.gespeichert, fall.gespeichert);
        EXPECT_EQ(ergebnis.felder.anzahl, fall.feldDanach);
        EXPECT_EQ(ergebnis.fokusAufAnzahl, fall.fokus);
        if (fall.gespeichert) {
            EXPECT_EQ(editor.setup.Programme[1],
                      (settings::TProgrammEintrag{programm, ordner, fall.anzahl}));
            // The empty list starts with Aufrufnummer 1; filling slot 1 moves it on to 2.
            EXPECT_EQ(editor.setup.Aufrufnummer, 2);
        } else {
            // A refused save must leave the setup untouched, so it still equals a fresh empty
            // list.
            EXPECT_EQ(editor.setup, liste({}));
        }
    }
}

TEST_F(ProgrammeLogik, AbgelehnteAnzahlUndFehlendeDateiGebenBeideMeldungen)
{
    Editor editor(liste({}));
    const auto ergebnis = editor.speichert(programm + "-fehlt", "abc");
    // A bad count does not end the checks: the path is still tested, and the count message comes
    // first.
    EXPECT_EQ(meldungen.nimm(), (Liste{ZahlFehlt, DateiFehlt}));
    EXPECT_EQ(ergebnis.felder.anzahl, "1");
    EXPECT_FALSE(ergebnis.gespeichert);
    EXPECT_FALSE(editor.zustand.verzeichnisGefunden);
}

TEST_F(ProgrammeLogik, PfadOhneDateiOderLeer)
{
    // Three paths that name no file: empty, the placeholder of an empty slot, and an existing
    // directory, which does not count as a file.
    for (const std::string& pfad : {std::string(), cp(Platzhalter), ordner}) {
        SCOPED_TRACE(pfad);
        Editor editor(liste({}));
        const auto ergebnis = editor.speichert(pfad, "1");
        EXPECT_EQ(meldungen.nimm(), Liste{DateiFehlt});
        EXPECT_FALSE(ergebnis.gespeichert);
        // An empty path field is filled with the placeholder even though nothing is saved; the
        // other texts stay as typed.
        EXPECT_EQ(ergebnis.felder.pfad, pfad.empty() ? cp(Platzhalter) : pfad);
    }
}

// Quotes around the path are stripped before the file check and before the directory is derived,
// so field, stored path and stored directory come out without them.
TEST_F(ProgrammeLogik, PfadInAnfuehrungszeichenWirdOhneGespeichert)
{
    Editor editor(liste({}));
    const auto ergebnis = editor.speichert("\"" + programm + "\"", "2");
    EXPECT_TRUE(ergebnis.gespeichert);
    EXPECT_EQ(ergebnis.felder.pfad, programm);
    EXPECT_EQ(editor.setup.Programme[1].Pfad, programm);
    EXPECT_EQ(editor.setup.Programme[1].Verzeichnis, ordner);
}

// Ohne ableitbares Verzeichnis wird still nichts gespeichert, es sei denn, ein frueherer
// Versuch derselben Anzeige hat das Flag schon gesetzt.
TEST_F(ProgrammeLogik, DateiOhneVerzeichnis)
{
    const auto vorher = std::filesystem::current_path();
    // From inside this directory the bare name "prog" exists as a file but has no directory part.
    // The current directory belongs to the whole process, so it must be put back before later
    // tests run.
    std::filesystem::current_path(verzeichnis.pfad() / "werkzeug");
    Editor editor(liste({}));
    auto ergebnis = editor.speichert("prog", "1");
    EXPECT_FALSE(ergebnis.gespeichert);
    EXPECT_TRUE(meldungen.nimm().empty());

    // The count is refused, but the directory of programm has been found by then, and
    // editor.zustand keeps that flag. The same "prog" that was silently dropped before is
    // therefore saved next, with an empty directory.
    editor.speichert(programm, "101");
    EXPECT_EQ(meldungen.nimm(), Liste{UeberHundert});
    ergebnis = editor.speichert("prog", "1");
    std::filesystem::current_path(vorher);
    EXPECT_TRUE(ergebnis.gespeichert);
    EXPECT_EQ(editor.setup.Programme[1], (settings::TProgrammEintrag{"prog", "", "1"}));
}

TEST_F(ProgrammeLogik, SpeichernInBesetztenPlatzLaesstAufrufnummer)
{
    Editor editor(liste({"A", "B", "C"}));
    editor.waehle("2");
    EXPECT_EQ(editor.felder.pfad, "B");
    ASSERT_TRUE(editor.speichert(programm, "4").gespeichert);
    // Index 1 is slot 2, the chosen one.
    EXPECT_EQ(pfade(editor.setup)[1], programm);
    // Overwriting slot 2 leaves the next free slot at 4; the number moves on when the free slot
    // itself is filled.
    EXPECT_EQ(editor.setup.Aufrufnummer, 4);
}

TEST(ProgrammeAnzeige, PlatzboxText)
{
    struct Fall {
        int programme;
        std::string text;
        int ziel;
    };
    // A number from 1 up to the next free slot is taken as it is. Other numbers lead to the next
    // free slot, so "5" with three programs gives 4. Text that is no number leads to the last
    // entry, so "abc" gives 3. Results stay within 1 to 9: an empty list gives 1, and "12" in a
    // full list gives 9, not 10.
    const Fall faelle[] = {
        {3, "2", 2},  {3, "4", 4}, {3, "5", 4},   {3, "0", 4},  {3, "10", 4},
        {3, "-1", 4}, {3, "", 3},  {3, "abc", 3}, {3, " 2", 2}, {3, "$2", 2},
        {0, "", 1},   {0, "7", 1}, {9, "12", 9},  {9, "x", 9},  {9, "9", 9},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(std::to_string(fall.programme) + " Programme, Text '" + fall.text + "'");
        TSetup setup = liste({});
        // Slot 2 stores the count "0" so that the shown value can be told apart from the stored
        // one.
        for (int k = 1; k <= fall.programme; ++k)
            setup.Programme[k] = {programmname(k), "D", k == 2 ? "0" : "5"};
        setup.Aufrufnummer = fall.programme + 1;
        TLaufzustand lauf;
        lauf.Eintragsnummer = fall.programme;
        Editorzustand zustand;
        Editorfelder felder;
        // The entry "alt" proves that the drop-down list is left alone while listeErneuern is not
        // set.
        felder.aufrufnummer = {fall.text, {"alt"}};
        const auto anzeige = zeigeEintrag(setup, lauf, zustand, felder);
        EXPECT_EQ(zustand.zielplatz, fall.ziel);
        EXPECT_EQ(anzeige.aufrufnummer.text, std::to_string(fall.ziel));
        EXPECT_EQ(anzeige.pfad, setup.Programme[fall.ziel].Pfad);
        // Eine gespeicherte "0" erscheint als "1", ebenso der leere Platz.
        EXPECT_EQ(anzeige.anzahl, fall.ziel > fall.programme || fall.ziel == 2 ? "1" : "5");
        EXPECT_EQ(anzeige.aufrufnummer.liste, Liste{"alt"});
        EXPECT_EQ(lauf.Eintragsnummer, fall.programme);
    }
}

TEST(ProgrammeAnzeige, NachEntfernenErneuertDieListe)
{
    TSetup setup = liste({"A", "B"});
    TLaufzustand lauf;
    // The count is stale on purpose: two entries exist, as after a removal that has not been shown
    // yet. With listeErneuern set, the text "1" is ignored, the next free slot 3 is shown, the
    // list is rebuilt, the count is corrected to 2 and the flag is cleared.
    lauf.Eintragsnummer = 3;
    Editorzustand zustand;
    zustand.listeErneuern = true;
    Editorfelder felder;
    felder.aufrufnummer.text = "1";
    const auto anzeige = zeigeEintrag(setup, lauf, zustand, felder);
    EXPECT_EQ(zustand.zielplatz, 3);
    EXPECT_EQ(anzeige.aufrufnummer.text, "3");
    EXPECT_EQ(anzeige.aufrufnummer.liste, (Liste{"3", "2", "1"}));
    EXPECT_EQ(lauf.Eintragsnummer, 2);
    EXPECT_FALSE(zustand.listeErneuern);
}

TEST(ProgrammeAnzeige, ZeigeSchrittNimmtPlatzAusDerBox)
{
    TSetup setup = liste({"A", "B", "C"});
    // Starts with a wrong slot and the flags set, so the checks below show that beimZeigen resets
    // them and does not merely find them clear.
    Editorzustand zustand{7, true, true, true, true};
    const Gruppenlage lage = beimZeigen(setup, zustand, "2", {HoeheOffen, true, true});
    EXPECT_EQ(zustand.zielplatz, 2);
    EXPECT_FALSE(zustand.verzeichnisGefunden || zustand.entfernoptionenOffen ||
                 zustand.listeErneuern || zustand.eingetippt);
    // Der Zeitgeber laeuft weiter: nur die Animation selbst haelt ihn an.
    EXPECT_EQ(lage, (Gruppenlage{HoeheZu, false, true}));

    // Unlike zeigeEintrag, which goes to the last entry for text that is no number, beimZeigen
    // takes the next free slot for any unusable text, here 4.
    for (const char* text : {"", "0", "12", "x"}) {
        beimZeigen(setup, zustand, text, {});
        EXPECT_EQ(zustand.zielplatz, 4) << text;
    }
    // Aufrufnummer 10 means a full list, and the slot is capped at 9.
    setup.Aufrufnummer = 10;
    beimZeigen(setup, zustand, "", {});
    EXPECT_EQ(zustand.zielplatz, 9);
    // Von Hand verdorbene Datei: nie ein Platz ausserhalb 1..9.
    setup.Aufrufnummer = 0;
    beimZeigen(setup, zustand, "", {});
    EXPECT_EQ(zustand.zielplatz, 1);
}

TEST(ProgrammeNummernbox, GetippteTasteLeertDieBox)
{
    Meldungsrekorder meldungen;
    for (int anzahl : {3, 0}) {
        TSetup setup = liste({});
        for (int k = 1; k <= anzahl; ++k)
            setup.Programme[k] = {programmname(k), "D", "1"};
        setup.Aufrufnummer = anzahl + 1;
        Editor editor(setup);
        // Reports the message and sets eingetippt; the text itself is dealt with by the change
        // that follows.
        nummerGetippt(editor.zustand);
        EXPECT_EQ(meldungen.nimm(), Liste{"Bitte wählen Sie aus der Box aus."});
        // Die Taste landet in der Box; die Aenderung danach leert sie.
        editor.waehle(editor.felder.aufrufnummer.text + "7");
        // With three entries the box goes from "4" to "47". As a plain number that would lead to
        // slot 4, but the emptied box leads to the last entry, 3. With no entries slot 1 is left.
        const int letzter = anzahl == 0 ? 1 : anzahl;
        EXPECT_EQ(editor.zustand.zielplatz, letzter);
        EXPECT_EQ(editor.felder.aufrufnummer.text, std::to_string(letzter));
        EXPECT_EQ(editor.felder.pfad, editor.setup.Programme[letzter].Pfad);
        EXPECT_FALSE(editor.zustand.eingetippt);
    }
}

TEST(ProgrammeNummernbox, Entfernbox)
{
    Editorzustand zustand;
    auto entfernnummerGeaendert = [](Editorzustand& z, const std::string& text) {
        Editorfelder felder;
        felder.entfernnummer.text = text;
        // The lambda has the same name as the function it calls, so the namespace must be written
        // out; without it the name would mean the lambda variable itself.
        return programme::entfernnummerGeaendert(z, felder).entfernnummer.text;
    };
    // A number from 1 to 9 stays, whether or not that slot is filled, since the handler gets no
    // setup. entferneNummer checks against the real entries later.
    const std::pair<std::string, std::string> faelle[] = {
        {"5", "5"}, {"1", "1"}, {"9", "9"}, {"0", ""}, {"10", ""}, {"x", ""}, {"", ""},
    };
    for (const auto& [text, danach] : faelle)
        EXPECT_EQ(entfernnummerGeaendert(zustand, text), danach) << text;

    Meldungsrekorder meldungen;
    nummerGetippt(zustand);
    EXPECT_EQ(meldungen.nimm(), Liste{"Bitte wählen Sie aus der Box aus."});
    EXPECT_EQ(entfernnummerGeaendert(zustand, "5"), "");
    EXPECT_FALSE(zustand.eingetippt);
    // Enter aendert nichts: das Flag leert dann auch die naechste Auswahl.
    nummerGetippt(zustand);
    meldungen.nimm();
    EXPECT_EQ(entfernnummerGeaendert(zustand, "3"), "");
    // The flag is used up by one change, so the same choice now stays.
    EXPECT_EQ(entfernnummerGeaendert(zustand, "3"), "3");
}

TEST_F(ProgrammeLogik, Vorgaben)
{
    // Unter Linux ist der Windows-Pfad ein Dateiname im aktuellen Verzeichnis.
    const std::string outlook = R"(C:\Programme\Outlook Express\msimn.exe)";
    Testverzeichnis::schreibe(verzeichnis.pfad() / outlook, "");
    const auto vorher = std::filesystem::current_path();
    std::filesystem::current_path(verzeichnis.pfad());

    struct Fall {
        std::string vorgabe;
        std::optional<std::string> pfad;
        std::vector<std::string> meldungen;
    };
    // A known name gives its path if the file exists; otherwise there is no path, but a message
    // with its own wording. "leer" gives the placeholder in CP1252. Names must match exactly:
    // "Outloo" and "outlook" give neither path nor message.
    const Fall faelle[] = {
        {"Outlook", outlook, {}},
        {"Internetexplorer",
         std::nullopt,
         {"Ihr Internetexplorer wurde nicht im Standardverzeichnis intstalliert. Sie müssen ihn "
          "manuell auswählen."}},
        {"Netscape",
         std::nullopt,
         {"Ihr Netscape wurde nicht im Standardverzeichnis intstalliert. Sie müssen es manuell "
          "auswählen."}},
        {"leer", cp(Platzhalter), {}},
        {"Outloo", std::nullopt, {}},
        {"outlook", std::nullopt, {}},
    };
    for (const auto& fall : faelle) {
        EXPECT_EQ(waehleVorgabe(fall.vorgabe), fall.pfad) << fall.vorgabe;
        EXPECT_EQ(meldungen.nimm(), fall.meldungen) << fall.vorgabe;
    }
    // With its file gone, the preset that worked in the table now takes the message branch.
    std::filesystem::remove(verzeichnis.pfad() / outlook);
    EXPECT_EQ(waehleVorgabe("Outlook"), std::nullopt);
    std::filesystem::current_path(vorher);
    EXPECT_EQ(meldungen.nimm(),
              Liste{"Ihr Outlook wurde nicht im Standardverzeichnis intstalliert. Sie müssen es "
                    "manuell auswählen."});
}

TEST_F(ProgrammeLogik, OeffnenLiestDieDatei)
{
    settings::Setupdatei einstellungen;
    einstellungen.standardsetup();
    // References into einstellungen, so what oeffneEditor changes there is visible in the checks
    // afterwards.
    TSetup& setup = einstellungen.setup;
    TLaufzustand& lauf = einstellungen.lauf;
    setup.Programme[1] = {"A", "DA", "1"};
    setup.Programme[2] = {"B", "DB", "1"};
    setup.Aufrufnummer = 3;
    einstellungen.schreibsetup();
    setup.Aufrufnummer = 3;

    std::vector<Editorfelder> gezeigt;
    const auto felder =
        oeffneEditor(einstellungen, {}, [&](const auto& a) { gezeigt.push_back(a); });
    ASSERT_EQ(gezeigt.size(), 1u);
    // The editor opens on the free slot 3, not on the last entry B.
    EXPECT_EQ(base::utf8AusCp1252(gezeigt[0].pfad), Platzhalter);
    EXPECT_EQ(gezeigt[0].anzahl, "1");
    EXPECT_EQ(gezeigt[0].aufrufnummer.text, "3");
    EXPECT_EQ(felder.aufrufnummer.liste, (Liste{"3", "2", "1"}));
    EXPECT_EQ(lauf.Eintragsnummer, 2);
    EXPECT_EQ(setup.Programme[2].Pfad, "B");
}

TEST_F(ProgrammeLogik, OeffnenVollerListe)
{
    settings::Setupdatei einstellungen;
    einstellungen.standardsetup();
    TSetup& setup = einstellungen.setup;
    TLaufzustand& lauf = einstellungen.lauf;
    for (int k = 1; k <= 9; ++k)
        setup.Programme[k] = {programmname(k), "D", std::to_string(k)};
    setup.Aufrufnummer = 10;
    einstellungen.schreibsetup();

    std::vector<std::string> ablauf;
    // The hook writes messages into the same log as the callback, which fixes the order: the
    // warning about the full list comes before the editor is shown.
    meldungen.waehrendMeldung = [&](const std::string& text) { ablauf.push_back(text); };
    Editorfelder gezeigt;
    const auto felder = oeffneEditor(einstellungen, {}, [&](const auto& a) {
        ablauf.push_back("gezeigt");
        gezeigt = a;
    });
    EXPECT_EQ(ablauf, (Liste{"Ihr Speicher ist voll. Löschen sie einen Eintrag.", "gezeigt"}));
    // Drops the warning already checked through ablauf.
    meldungen.nimm();
    EXPECT_EQ(gezeigt.pfad, "P9");
    EXPECT_EQ(gezeigt.anzahl, "9");
    EXPECT_EQ(gezeigt.aufrufnummer.text, "9");
    // Opening lowers Aufrufnummer from 10 to 9 so that it names an existing slot, while
    // Eintragsnummer still counts nine entries.
    EXPECT_EQ(setup.Aufrufnummer, 9);
    EXPECT_EQ(lauf.Eintragsnummer, 9);
    EXPECT_EQ(felder.aufrufnummer.liste, (Liste{"9", "8", "7", "6", "5", "4", "3", "2", "1"}));

    // Speichern in Platz 9 bringt die Aufrufnummer zurueck auf 10.
    Editorzustand zustand;
    beimZeigen(setup, zustand, "9", {});
    ASSERT_TRUE(speichere(setup, zustand, Editorfelder{programm, "1", {}, {}}).gespeichert);
    EXPECT_EQ(setup.Programme[9].Pfad, programm);
    EXPECT_EQ(setup.Aufrufnummer, 10);
}

TEST_F(ProgrammeLogik, NummerZweiVonFuenfEntfernen)
{
    Editor editor(liste({"A", "B", "C", "D", "E"}));
    const auto ergebnis = editor.nummer("2");
    EXPECT_TRUE(meldungen.nimm().empty());
    // C, D and E move up one slot and slot 5 becomes empty. Aufrufnummer falls from 6 to 5, and
    // the entry count from 5 to 4.
    EXPECT_EQ(pfade(editor.setup), (Liste{"A", "C", "D", "E", Platzhalter, Platzhalter, Platzhalter,
                                          Platzhalter, Platzhalter}));
    // Whole entries move, not just paths: slot 2 now has the directory that belongs to C.
    EXPECT_EQ(editor.setup.Programme[2].Verzeichnis, "DC");
    EXPECT_EQ(editor.setup.Programme[5], settings::leeresProgramm());
    EXPECT_EQ(editor.setup.Aufrufnummer, 5);
    EXPECT_EQ(ergebnis.felder.aufrufnummer.text, "5");
    EXPECT_EQ(ergebnis.felder.aufrufnummer.liste, (Liste{"5", "4", "3", "2", "1"}));
    EXPECT_EQ(base::utf8AusCp1252(editor.felder.pfad), Platzhalter);
    EXPECT_EQ(editor.felder.anzahl, "1");
    EXPECT_EQ(editor.lauf.Eintragsnummer, 4);
    EXPECT_TRUE(ergebnis.schreiben);
    // entfernbox is optional, and the comparison holds only if it has a value. The new list runs
    // from the next free slot down to 1, so it includes the empty slot 5.
    EXPECT_EQ(ergebnis.entfernbox, (Nummernbox{"", Liste{"5", "4", "3", "2", "1"}}));

    // The save shows that the target slot moved along with the display: it fills slot 5 and brings
    // Aufrufnummer back to 6.
    ASSERT_TRUE(editor.speichert(programm, "1").gespeichert);
    EXPECT_EQ(editor.setup.Programme[5].Pfad, programm);
    EXPECT_EQ(editor.setup.Aufrufnummer, 6);
}

// After a successful removal the editor leaves the chosen slot 2 and goes to the next free one,
// here 5 of four remaining entries.
TEST_F(ProgrammeLogik, GewaehlterPlatzWeichtDemNaechstenFreien)
{
    Editor editor(liste({"A", "B", "C", "D", "E"}));
    editor.waehle("2");
    editor.nummer("4");
    EXPECT_EQ(editor.felder.aufrufnummer.text, "5");
    EXPECT_EQ(editor.zustand.zielplatz, 5);
}

TEST_F(ProgrammeLogik, LetztenDreimalEntfernen)
{
    Editor editor(liste({"A", "B", "C"}));
    // rest is the number of entries left. The slot just freed is rest + 1, which is also the new
    // Aufrufnummer and the slot shown.
    for (int rest : {2, 1, 0}) {
        const auto ergebnis = editor.letzten();
        EXPECT_TRUE(ergebnis.schreiben);
        EXPECT_EQ(editor.setup.Aufrufnummer, rest + 1);
        EXPECT_EQ(editor.setup.Programme[rest + 1], settings::leeresProgramm());
        EXPECT_EQ(editor.felder.aufrufnummer.text, std::to_string(rest + 1));
        EXPECT_EQ(editor.lauf.Eintragsnummer, rest);
    }
    EXPECT_TRUE(meldungen.nimm().empty());
    EXPECT_EQ(editor.setup, liste({}));

    const TSetup vorher = editor.setup;
    const Editorfelder felderVorher = editor.felder;
    const auto ergebnis = editor.letzten();
    // Here the text has no full stop; entferneNummer reports the same error with one, and the
    // comparison is exact.
    EXPECT_EQ(meldungen.nimm(), Liste{"Ungültige Auswahl"});
    EXPECT_FALSE(ergebnis.schreiben);
    EXPECT_EQ(ergebnis.felder, felderVorher);
    EXPECT_FALSE(ergebnis.entfernbox);
    EXPECT_EQ(editor.setup, vorher);
}

TEST_F(ProgrammeLogik, LetztenNachDemDrittenListetNurEins)
{
    Editor editor(liste({"A"}));
    const auto ergebnis = editor.letzten();
    // Removing the only entry this way still refreshes the remove box, down to "1". Removing it by
    // number leaves the box alone.
    EXPECT_EQ(ergebnis.entfernbox, (Nummernbox{"", Liste{"1"}}));
    EXPECT_EQ(ergebnis.felder.aufrufnummer.liste, Liste{"1"});
    EXPECT_EQ(editor.felder.aufrufnummer.text, "1");
}

TEST_F(ProgrammeLogik, VollGeoeffneteListe)
{
    auto voll = [] {
        TSetup setup = liste({"P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8", "P9"});
        setup.Aufrufnummer = 9; // wie nach dem Oeffnen
        return setup;
    };
    {
        Editor editor(voll());
        // The constructor derived 8 from Aufrufnummer 9, but after opening a full list nine slots
        // are in use.
        editor.lauf.Eintragsnummer = 9;
        editor.felder.aufrufnummer.text = "9";
        const auto ergebnis = editor.letzten();
        EXPECT_EQ(editor.setup.Programme[9], settings::leeresProgramm());
        EXPECT_EQ(editor.setup.Programme[8].Pfad, "P8");
        // Slot 9 has been freed, so the unchanged 9 is now truly the next free slot, and the save
        // below raises it to 10.
        EXPECT_EQ(editor.setup.Aufrufnummer, 9);
        EXPECT_TRUE(ergebnis.schreiben);
        EXPECT_EQ(editor.felder.aufrufnummer.text, "9");
        ASSERT_TRUE(editor.speichert(programm, "1").gespeichert);
        EXPECT_EQ(editor.setup.Aufrufnummer, 10);
    }
    {
        Editor editor(voll());
        editor.lauf.Eintragsnummer = 9;
        editor.felder.aufrufnummer.text = "9";
        editor.nummer("3");
        // P4 to P9 move up one slot and slot 9 becomes free, while Aufrufnummer stays 9 as in the
        // case above.
        EXPECT_EQ(pfade(editor.setup),
                  (Liste{"P1", "P2", "P4", "P5", "P6", "P7", "P8", "P9", Platzhalter}));
        EXPECT_EQ(editor.setup.Aufrufnummer, 9);
    }
    EXPECT_TRUE(meldungen.nimm().empty());
}

TEST_F(ProgrammeLogik, EinzigenEintragEntfernen)
{
    Editor editor(liste({"A"}));
    const auto ergebnis = editor.nummer("1");
    EXPECT_EQ(editor.setup, liste({}));
    EXPECT_TRUE(ergebnis.schreiben);
    // Die Entfernbox behaelt Liste und Text.
    EXPECT_FALSE(ergebnis.entfernbox);
    EXPECT_EQ(editor.felder.aufrufnummer.text, "1");

    const auto nochmal = editor.nummer("1");
    EXPECT_EQ(meldungen.nimm(), Liste{"Ungültige Auswahl."});
    EXPECT_FALSE(nochmal.schreiben);
    // With an empty list even the error leaves the remove box alone; with entries left, as in
    // UngueltigeNummer, an error rebuilds it.
    EXPECT_FALSE(nochmal.entfernbox);
}

TEST_F(ProgrammeLogik, UngueltigeNummer)
{
    // "4" is the free slot of a list with three entries: the remove box offers it, but there is
    // nothing to remove in it.
    for (const char* text : {"4", "0", "10", "x", "", "-1"}) {
        SCOPED_TRACE(text);
        Editor editor(liste({"A", "B", "C"}));
        editor.waehle("2");
        // Unsaved typing in the path field, which the failed removal discards by loading slot 2
        // again.
        editor.felder.pfad = "getippt";
        const auto ergebnis = editor.nummer(text);
        EXPECT_EQ(meldungen.nimm(), Liste{"Ungültige Auswahl."});
        EXPECT_EQ(editor.setup, liste({"A", "B", "C"}));
        EXPECT_FALSE(ergebnis.schreiben);
        EXPECT_EQ(ergebnis.entfernbox, (Nummernbox{"", Liste{"4", "3", "2", "1"}}));
        // Die Anzeige bleibt beim gewaehlten Platz, zeigt aber wieder dessen Eintrag.
        EXPECT_EQ(editor.felder.aufrufnummer.text, "2");
        EXPECT_EQ(editor.felder.pfad, "B");
        // Nothing was removed, so the drop-down list of the slot box is not rebuilt and stays
        // empty as the test left it.
        EXPECT_TRUE(ergebnis.felder.aufrufnummer.liste.empty());
    }
}

TEST(ProgrammeGruppe, AnimationOeffnetIn18UndSchliesstIn17Ticks)
{
    Meldungsrekorder meldungen;
    TSetup setup = liste({"A"});
    setup.Animation = "true";
    Editorzustand zustand;
    Gruppenlage lage{HoeheZu};

    auto wechsel = entfernoptionen(setup, zustand, {}, lage);
    // One entry gives "2" and "1": the list starts at the next free slot.
    EXPECT_EQ(wechsel.felder.entfernnummer.liste, (Liste{"2", "1"}));
    lage = *wechsel.lage;
    // The click only starts the timer; the group stays hidden at its closed height until the last
    // tick.
    EXPECT_EQ(lage, (Gruppenlage{HoeheZu, false, true}));
    int ticks = 0;
    // The limit of 100 ends the loop if the timer were never switched off, and the count check
    // then fails.
    while (lage.timerAn && ticks < 100) {
        lage = animationsSchritt(zustand, lage);
        ++ticks;
        if (lage.timerAn) {
            EXPECT_FALSE(lage.gruppeSichtbar) << ticks;
            // Ein Klick waehrend der Animation aendert nichts.
            if (ticks == 5) {
                EXPECT_EQ(entfernoptionen(setup, zustand, {}, lage).lage, lage);
                EXPECT_EQ(schliesseEntfernoptionen(setup, zustand, lage), lage);
            }
        }
    }
    EXPECT_EQ(ticks, 18);
    EXPECT_EQ(lage, (Gruppenlage{HoeheOffen, true, false}));
    EXPECT_TRUE(zustand.entfernoptionenOffen);

    // The same call closes the group when it is open. The group is hidden at once, before the
    // height starts to shrink.
    lage = *entfernoptionen(setup, zustand, {}, lage).lage;
    EXPECT_EQ(lage, (Gruppenlage{HoeheOffen, false, true}));
    ticks = 0;
    while (lage.timerAn && ticks < 100) {
        lage = animationsSchritt(zustand, lage);
        ++ticks;
    }
    EXPECT_EQ(ticks, 17);
    EXPECT_EQ(lage, (Gruppenlage{HoeheZu, false, false}));
    EXPECT_FALSE(zustand.entfernoptionenOffen);
}

TEST(ProgrammeGruppe, OhneAnimationSofort)
{
    Meldungsrekorder meldungen;
    TSetup setup = liste({"A"});
    Editorzustand zustand;
    // Without animation one call reaches the final state, and the timer stays off.
    auto lage = *entfernoptionen(setup, zustand, {}, {}).lage;
    EXPECT_EQ(lage, (Gruppenlage{HoeheOffen, true, false}));
    EXPECT_TRUE(zustand.entfernoptionenOffen);
    lage = schliesseEntfernoptionen(setup, zustand, lage);
    EXPECT_EQ(lage, (Gruppenlage{HoeheZu, false, false}));
    EXPECT_FALSE(zustand.entfernoptionenOffen);

    // Ohne Eintrag bleibt die Gruppe, wie sie ist.
    setup = liste({});
    const auto wechsel = entfernoptionen(setup, zustand, {}, lage);
    EXPECT_EQ(meldungen.nimm(), Liste{"Es ist noch kein Eintrag vorhanden."});
    EXPECT_TRUE(wechsel.felder.entfernnummer.liste.empty());
    // An empty lage tells the caller to leave the group as it is, so it must be checked before it
    // is dereferenced.
    EXPECT_FALSE(wechsel.lage);
    EXPECT_FALSE(zustand.entfernoptionenOffen);
}
