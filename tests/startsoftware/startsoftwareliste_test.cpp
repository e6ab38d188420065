/*
 * Checks the logic behind an editor for three start program slots, without a window, by calling
 * the functions in the order a window would. The fixture holds the settings, run state, editor
 * state, field contents and group layout; a step takes the current values and the helpers store
 * what it returns for the next one. Opening comes first, since it sets the target slot and entry
 * count on which later selecting, saving and removing rely. Messages are recorded and collected
 * with nimm(), so a test can compare them or discard them before the next step. Many tests run a
 * table of cases within one fixture, so state carries over between cases unless it is reset.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/fehler.h"
#include "base/texte.h"
#include "gemeinsam/meldungsrekorder.h"
#include "gemeinsam/testverzeichnis.h"
#include "settings/setupdatei.h"
#include "startsoftware/startsoftwareliste.h"

namespace {

using namespace startsoftware;
using Liste = std::vector<std::string>;

// This text is expected in the path field, which holds Windows-1252, so comparisons pass it
// through cp(). The message constants below are compared with the recorder's output directly, as
// UTF-8.
const std::string KeinPfad = "Verzeichnis und Datei auswählen";
const std::string Voll = "Ihr Speicher ist voll. Löschen sie einen Eintrag.";
const std::string Tippen = "Bitte wählen Sie aus der Box aus.";
const std::string ZuLang = "Anmerkung und Bezeichnung dürfen maximal 100 Zeichen lang sein.";
const std::string Fehlt = "Die angegebene Datei existiert nicht. Wählen sie ein Programm aus oder "
                          "klicken sie auf Abbrechen.";
const std::string Ungueltig = "Ungültige Auswahl.";
const std::string GibtEsNicht = "Diesen Eintrag gibt es nicht.";
const std::string KeinEintrag = "Es ist noch kein Eintrag vorhanden.";

std::string cp(const std::string& utf8)
{
    return base::cp1252AusUtf8(utf8);
}

// Frisches Verzeichnis mit Standard-setup.cfg; Plaetze 1..n mit "A", "B", "C" belegt.
class StartsoftwareLogik : public testing::Test {
protected:
    StartsoftwareLogik() { einstellungen.standardsetup(); }

    // Creates a real file, because saving refuses a path that does not exist. The returned full
    // path has a directory part, which the save step also needs.
    std::string datei(const std::string& name)
    {
        const auto pfad = verzeichnis.pfad() / name;
        Testverzeichnis::schreibe(pfad, "#!/bin/sh\n");
        return pfad.string();
    }

    // Accepts n from 0 to 3, as namen has three entries. Slots above n are left as they are, so
    // loops call standardsetup() first to avoid leftovers from the previous case.
    void belege(int n)
    {
        const Liste namen = {"A", "B", "C"};
        for (int k = 1; k <= n; ++k)
            setup.Startsoftware[k] = {datei(namen[k - 1]), verzeichnis.pfad().string(),
                                      namen[k - 1], "Kommentar " + namen[k - 1]};
        // Groesse is the number of occupied slots plus 2: an empty list has 2, a full one 5. The
        // first free slot is therefore Groesse - 1, for example slot 3 at Groesse 4.
        setup.Groesse = n + 2;
        // Keeps the file equal to the values in memory, since the editor is opened through the
        // whole Setupdatei and not just through setup.
        einstellungen.schreibsetup();
    }

    // Wie das Menue: oeffnen, dabei beiZeigen.
    void oeffne()
    {
        // The callback runs while oeffneEditor is still working, so zustand and lage are already
        // set for the shown slot before the returned fields replace felder.
        felder = oeffneEditor(einstellungen, felder, [&](const Editorfelder& gezeigt) {
            lage = beimZeigen(setup, zustand, gezeigt.aufrufnummer.text, lage);
        });
    }

    // Die Schritte, wie das Fenster sie ausfuehrt: was sie ergeben, zeigen die Felder.
    bool speichert()
    {
        const auto ergebnis = speichere(setup, zustand, felder);
        // The fields are taken over even when nothing was saved: a failed attempt can strip quotes
        // from the path or put default text in place of an overlong entry.
        felder = ergebnis.felder;
        return ergebnis.gespeichert;
    }
    void klickeEntfernoptionen()
    {
        const auto wechsel = entfernoptionen(setup, zustand, felder, lage);
        felder = wechsel.felder;
        // A click that changes nothing in the layout may return no lage; the previous one then
        // stays valid.
        if (wechsel.lage)
            lage = *wechsel.lage;
    }
    Entfernergebnis entferne()
    {
        auto ergebnis = entferneNummer(setup, lauf, zustand, felder);
        // Copies the fields and leaves the result whole for the caller. The new content of the
        // removal box comes separately in entfernbox and is not copied into felder here.
        felder = ergebnis.felder;
        return ergebnis;
    }

    // Declaration order matters: the directory is created before the settings and destroyed after
    // them, and the references setup and lauf can bind only once einstellungen exists.
    Testverzeichnis verzeichnis;
    Meldungsrekorder meldungen;
    settings::Setupdatei einstellungen;
    settings::TSetup& setup = einstellungen.setup;
    settings::TLaufzustand& lauf = einstellungen.lauf;
    Editorzustand zustand;
    Editorfelder felder;
    Gruppenlage lage{HoeheZu};
};

// --- Oeffnen -------------------------------------------------------------------------------

TEST_F(StartsoftwareLogik, OeffnenJeNachAnzahlDerZugangsprogramme)
{
    struct Fall {
        int belegt;
        std::string boxBeimZeigen;
        Liste liste;
        Liste felder; // Pfad, Bezeichnung, Anmerkung; ohne Pfad bei belegtem Platz
        std::vector<std::string> ablauf;
    };
    const std::vector<Fall> faelle = {
        {0, "1", {"1"}, {KeinPfad, "Startsoftware", "von 00.00 bis 24.00 Uhr"}, {"zeigen"}},
        {2,
         "3",
         {"3", "2", "1"},
         {KeinPfad, "Startsoftware", "von 00.00 bis 24.00 Uhr"},
         {"zeigen"}},
        {3, "3", {"3", "2", "1"}, {"", "C", "leer"}, {Voll, "zeigen"}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.belegt);
        einstellungen.standardsetup();
        belege(fall.belegt);
        // The expected path is left empty in the table for this case because it depends on the
        // test directory; it is read from slot 3 further down.
        if (fall.belegt == 3) {
            // Ein gespeichertes "leer" erscheint hier unveraendert.
            setup.Startsoftware[3].Kommentar = "leer";
            einstellungen.schreibsetup();
        }
        felder = {};
        std::vector<std::string> ablauf;
        // Messages and the show callback write to the same list, which makes their order testable:
        // with three occupied slots the "full" message must come before the editor is shown.
        meldungen.waehrendMeldung = [&](const std::string& text) { ablauf.push_back(text); };
        std::string boxBeimZeigen;
        felder = oeffneEditor(einstellungen, felder, [&](const Editorfelder& gezeigt) {
            ablauf.push_back("zeigen");
            boxBeimZeigen = gezeigt.aufrufnummer.text;
            lage = beimZeigen(setup, zustand, gezeigt.aufrufnummer.text, lage);
        });
        meldungen.nimm();
        EXPECT_EQ(ablauf, fall.ablauf);
        EXPECT_EQ(boxBeimZeigen, fall.boxBeimZeigen);
        EXPECT_EQ(felder.aufrufnummer.text, fall.boxBeimZeigen);
        EXPECT_EQ(felder.aufrufnummer.liste, fall.liste);
        // Opening derives the entry count from Groesse, here Groesse - 2. The target is the next
        // free slot, so two entries give slot 3, while three entries stay at slot 3 because there
        // is no fourth.
        EXPECT_EQ(lauf.Eintragsnummer, fall.belegt);
        EXPECT_EQ(zustand.zielplatz, std::stoi(fall.boxBeimZeigen));
        const std::string pfad = fall.belegt == 3 ? setup.Startsoftware[3].Pfad : fall.felder[0];
        EXPECT_EQ(felder.pfad, cp(pfad));
        EXPECT_EQ(felder.bezeichnung, cp(fall.felder[1]));
        EXPECT_EQ(felder.anmerkung, cp(fall.felder[2]));
    }
}

TEST_F(StartsoftwareLogik, BeimZeigenSchliesstDieGruppeUndNimmtDasZielAusDerBox)
{
    struct Fall {
        std::string box;
        int groesse;
        int ziel;
    };
    // A box number from 1 to 3 wins whatever Groesse says, as "3" at Groesse 2 shows. Otherwise
    // the target is Groesse - 1, limited to 1..3: an empty box at 4 gives 3, "7" at 5 gives 4 and
    // is cut to 3, "x" at 0 gives -1 and is raised to 1.
    const std::vector<Fall> faelle = {{"2", 5, 2}, {"3", 2, 3}, {"", 4, 3},
                                      {"0", 2, 1}, {"7", 5, 3}, {"x", 0, 1}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.box);
        // Starts with a slot outside the range and all flags set, so the checks pass only if
        // beimZeigen resets each of them itself.
        zustand = {9, true, true, true, true};
        lage = {HoeheOffen, true, true};
        setup.Groesse = fall.groesse;
        lage = beimZeigen(setup, zustand, fall.box, lage);
        EXPECT_EQ(zustand.zielplatz, fall.ziel);
        EXPECT_FALSE(zustand.verzeichnisGefunden || zustand.entfernoptionenOffen ||
                     zustand.listeErneuern || zustand.eingetippt);
        EXPECT_EQ(lage.hoehe, HoeheZu);
        EXPECT_FALSE(lage.gruppeSichtbar);
        EXPECT_TRUE(lage.timerAn); // ein laufender Zeitgeber bleibt an
    }
}

// --- Anzeigen und Nummernbox ---------------------------------------------------------------

TEST_F(StartsoftwareLogik, ZeigeEintragWaehltDenPlatzNachBoxtext)
{
    belege(2);
    setup.Startsoftware[1].Beschriftung = "leer";
    setup.Startsoftware[1].Kommentar = "leer";
    struct Fall {
        int eintraege;
        std::string box;
        int ziel;
    };
    // Text that is no number falls back to the last occupied slot, a number out of reach to the
    // first free one, both limited to 1..3. With two entries "abc" gives 2 and "4" gives 3; with
    // one entry "3" gives 2. An empty box thus leads elsewhere than in beimZeigen, which picks the
    // first free slot.
    const std::vector<Fall> faelle = {
        {2, "1", 1}, {2, "3", 3}, {2, "4", 3}, {2, "0", 3}, {2, "", 2},  {2, "abc", 2},
        {0, "", 1},  {0, "2", 1}, {3, "", 3},  {3, "9", 3}, {1, "3", 2}, {2, "$2", 2},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.box + " bei " + std::to_string(fall.eintraege));
        // Groesse stays at 4 throughout, so the fallback must come from Eintragsnummer: the case
        // with 0 entries and box "2" yields slot 1.
        lauf.Eintragsnummer = fall.eintraege;
        felder.aufrufnummer.text = fall.box;
        felder = zeigeEintrag(setup, lauf, zustand, felder);
        EXPECT_EQ(zustand.zielplatz, fall.ziel);
        EXPECT_EQ(felder.aufrufnummer.text, std::to_string(fall.ziel));
        EXPECT_EQ(felder.pfad, setup.Startsoftware[fall.ziel].Pfad);
        EXPECT_EQ(lauf.Eintragsnummer, fall.eintraege);
    }
    // "leer" erscheint als Vorgabetext.
    felder.aufrufnummer.text = "1";
    felder = zeigeEintrag(setup, lauf, zustand, felder);
    EXPECT_EQ(felder.bezeichnung, "Startsoftware");
    EXPECT_EQ(felder.anmerkung, "von 00.00 bis 24.00 Uhr");
    felder.aufrufnummer.text = "2";
    felder = zeigeEintrag(setup, lauf, zustand, felder);
    EXPECT_EQ(felder.bezeichnung, "B");
    EXPECT_EQ(felder.anmerkung, "Kommentar B");
}

TEST_F(StartsoftwareLogik, GetippteTasteFaelltAufDenLetztenBelegtenPlatzZurueck)
{
    belege(2);
    oeffne();
    // Typing is reported and only sets the eingetippt flag. The correction happens in the change
    // event that follows, which also clears the flag so that the next change counts as a normal
    // choice.
    nummerGetippt(zustand);
    EXPECT_EQ(meldungen.nimm(), Liste{Tippen});
    felder.aufrufnummer.text = "3x"; // die Taste hat den Text geaendert
    felder = platzGeaendert(setup, lauf, zustand, felder);
    EXPECT_FALSE(zustand.eingetippt);
    EXPECT_EQ(felder.aufrufnummer.text, "2");
    EXPECT_EQ(zustand.zielplatz, 2);
    EXPECT_EQ(felder.bezeichnung, "B");

    // Ohne Taste waehlt eine Aenderung direkt.
    felder.aufrufnummer.text = "1";
    felder = platzGeaendert(setup, lauf, zustand, felder);
    EXPECT_EQ(zustand.zielplatz, 1);
}

// --- Speichern -----------------------------------------------------------------------------

TEST_F(StartsoftwareLogik, SpeichernLegtDenPlatzAn)
{
    belege(1);
    oeffne();
    felder.pfad = "\"" + datei("neu.sh") + "\"";
    felder.bezeichnung = "Telekom";
    felder.anmerkung = "";
    EXPECT_TRUE(speichert());
    EXPECT_EQ(felder.pfad, datei("neu.sh")); // ohne Anfuehrungszeichen
    // The directory is derived from the path without its quotes, and an empty remark is stored as
    // "leer". An empty label, by contrast, is stored as an empty string, as the second save below
    // shows.
    const settings::TStartsoftwareEintrag erwartet = {datei("neu.sh"), verzeichnis.pfad().string(),
                                                      "Telekom", "leer"};
    EXPECT_EQ(setup.Startsoftware[2], erwartet);
    EXPECT_EQ(setup.Groesse, 4);
    einstellungen.schreibsetup(); // wie das Fenster nach dem Speichern

    // Wieder geoeffnet: "leer" erscheint als Vorgabe und wird so gespeichert.
    oeffne();
    // After reopening, the editor stands on free slot 3, so slot 2 has to be chosen before it can
    // be edited.
    felder.aufrufnummer.text = "2";
    felder = platzGeaendert(setup, lauf, zustand, felder);
    EXPECT_EQ(felder.anmerkung, "von 00.00 bis 24.00 Uhr");
    felder.bezeichnung = "";
    ASSERT_TRUE(speichert());
    EXPECT_EQ(setup.Startsoftware[2].Kommentar, "von 00.00 bis 24.00 Uhr");
    EXPECT_EQ(setup.Startsoftware[2].Beschriftung, "");
    EXPECT_EQ(setup.Groesse, 4);
}

TEST_F(StartsoftwareLogik, GroesseWaechstNurBeimErstenFreienPlatz)
{
    struct Fall {
        int belegt;
        std::string platz;
        int groesse;
    };
    // Groesse grows by one only if the target was the first free slot: with two entries, saving to
    // slot 3 turns 4 into 5, while overwriting slot 1 leaves 4. With three entries slot 3 is
    // already occupied and 5 remains.
    const std::vector<Fall> faelle = {{0, "1", 3}, {2, "3", 5}, {2, "1", 4}, {3, "3", 5}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(std::to_string(fall.belegt) + " belegt, Platz " + fall.platz);
        einstellungen.standardsetup();
        belege(fall.belegt);
        oeffne();
        // Discards the "full" message that opening raises in the case with three entries.
        meldungen.nimm();
        felder.aufrufnummer.text = fall.platz;
        felder = platzGeaendert(setup, lauf, zustand, felder);
        felder.pfad = datei("x.sh");
        ASSERT_TRUE(speichert());
        EXPECT_EQ(setup.Groesse, fall.groesse);
        EXPECT_EQ(setup.Startsoftware[std::stoi(fall.platz)].Pfad, datei("x.sh"));
    }
}

TEST_F(StartsoftwareLogik, HundertZeichenGehenHunderteinsNicht)
{
    const std::string hundert(100, 'b');
    const std::string hunderteins(101, 'b');
    // Zeichen zaehlen als Windows-1252-Bytes: in UTF-8 waeren es 101.
    const std::string umlaute = cp("ä" + std::string(99, 'a'));
    struct Fall {
        std::string bezeichnung, anmerkung;
        bool gespeichert;
        // Read in two ways: after a rejected save these are the texts expected in the fields,
        // after a successful one the values expected in slot 1.
        std::string bezeichnungDanach, anmerkungDanach;
    };
    // The limit applies to each field on its own. Only the overlong field returns to its default
    // text, the other keeps its input, and two overlong fields still raise a single message.
    const std::vector<Fall> faelle = {
        {hundert, hundert, true, hundert, hundert},
        {hunderteins, "kurz", false, "Startsoftware", "kurz"},
        {"kurz", hunderteins, false, "kurz", "von 00.00 bis 24.00 Uhr"},
        {hunderteins, hunderteins, false, "Startsoftware", "von 00.00 bis 24.00 Uhr"},
        // Zeichen zaehlen als Windows-1252-Bytes.
        {umlaute, "", true, umlaute, "leer"},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(std::to_string(fall.bezeichnung.size()) + "/" +
                     std::to_string(fall.anmerkung.size()));
        einstellungen.standardsetup();
        oeffne();
        felder.pfad = datei("z.sh");
        felder.bezeichnung = fall.bezeichnung;
        felder.anmerkung = fall.anmerkung;
        EXPECT_EQ(speichert(), fall.gespeichert);
        EXPECT_EQ(meldungen.nimm(), fall.gespeichert ? Liste{} : Liste{ZuLang});
        EXPECT_EQ(setup.Groesse, fall.gespeichert ? 3 : 2);
        if (!fall.gespeichert) {
            EXPECT_EQ(felder.bezeichnung, fall.bezeichnungDanach);
            EXPECT_EQ(felder.anmerkung, fall.anmerkungDanach);
        } else {
            EXPECT_EQ(setup.Startsoftware[1].Beschriftung, fall.bezeichnungDanach);
            EXPECT_EQ(setup.Startsoftware[1].Kommentar, fall.anmerkungDanach);
        }
    }
}

TEST_F(StartsoftwareLogik, FehlendeDateiMeldetUndLoeschtDieFlagge)
{
    oeffne();
    // A real copy, although setup is a reference: auto drops the reference. Without the copy the
    // comparison below would test setup against itself.
    const auto vorher = setup;
    const std::string ordner = verzeichnis.pfad().string();
    struct Fall {
        std::string pfad, danach;
    };
    // An empty path turns into the prompt text, quotes are removed even though saving fails, and
    // an existing directory does not count as a file.
    const std::vector<Fall> faelle = {{"", cp(KeinPfad)},
                                      {"\"" + ordner + "/fehlt.sh\"", ordner + "/fehlt.sh"},
                                      {ordner, ordner}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.pfad);
        felder.pfad = fall.pfad;
        // Set again for each case, so that the false afterwards is proven to come from this failed
        // save and not from the one before.
        zustand.verzeichnisGefunden = true;
        EXPECT_FALSE(speichert());
        EXPECT_EQ(meldungen.nimm(), Liste{Fehlt});
        EXPECT_FALSE(zustand.verzeichnisGefunden);
        EXPECT_EQ(felder.pfad, fall.danach);
        EXPECT_EQ(setup, vorher);
    }
}

// Eine Datei ohne Verzeichnis im Pfad wird nur gespeichert, wenn vorher eins gefunden wurde.
TEST_F(StartsoftwareLogik, OhneVerzeichnisNurNachFruehererFundstelle)
{
    // Die nackte Datei liegt im Arbeitsverzeichnis.
    struct Arbeitsverzeichnis {
        // Initialised before the constructor body runs, so it still holds the old directory. The
        // working directory belongs to the whole process; the destructor restores it for later
        // tests, also when an assertion ends this one early, and before the fixture's test
        // directory is destroyed.
        std::filesystem::path vorher = std::filesystem::current_path();
        explicit Arbeitsverzeichnis(const std::filesystem::path& neu)
        {
            std::filesystem::current_path(neu);
        }
        ~Arbeitsverzeichnis() { std::filesystem::current_path(vorher); }
    } const arbeitsverzeichnis(verzeichnis.pfad());
    datei("nackt.sh");
    oeffne();
    felder.pfad = "nackt.sh";
    // The file exists, so there is no message about a missing one. Saving is refused silently
    // because the path names no directory and none was found earlier.
    EXPECT_FALSE(speichert());
    EXPECT_EQ(meldungen.nimm(), Liste{});
    EXPECT_EQ(setup.Groesse, 2);

    // Ein Versuch mit ganzem Pfad, aber zu langer Bezeichnung, findet das Verzeichnis.
    felder.pfad = datei("nackt.sh");
    // The path is examined before the length is rejected, so verzeichnisGefunden stays set
    // although nothing was saved. That lets the bare file name through next time, with an empty
    // Verzeichnis and the label that the rejection reset to its default.
    felder.bezeichnung = std::string(101, 'x');
    EXPECT_FALSE(speichert());
    EXPECT_EQ(meldungen.nimm(), Liste{ZuLang});
    felder.pfad = "nackt.sh";
    EXPECT_TRUE(speichert());
    EXPECT_EQ(setup.Startsoftware[1].Pfad, "nackt.sh");
    EXPECT_EQ(setup.Startsoftware[1].Verzeichnis, "");
    EXPECT_EQ(setup.Startsoftware[1].Beschriftung, "Startsoftware");
}

// --- Gruppe "Entfernoptionen" ---------------------------------------------------------------

TEST_F(StartsoftwareLogik, GruppeOeffnetIn13TickUndSchliesstIn12)
{
    belege(2);
    oeffne();
    setup.Animation = "true";
    klickeEntfernoptionen();
    EXPECT_TRUE(lage.timerAn);
    EXPECT_EQ(felder.entfernnummer.liste, (Liste{"2", "1"}));
    std::vector<int> hoehen;
    // The limit of 50 ends the loop if the timer is never switched off; the count below then fails
    // instead of the test hanging.
    while (lage.timerAn && hoehen.size() < 50) {
        EXPECT_FALSE(lage.gruppeSichtbar);
        lage = animationsSchritt(zustand, lage);
        hoehen.push_back(lage.hoehe);
    }
    // The height has reached 280 by the twelfth tick. The thirteenth leaves it there, shows the
    // group and stops the timer, so the group never appears in a half-open window.
    EXPECT_EQ(hoehen.size(), 13u);
    EXPECT_EQ(hoehen[11], 280);
    EXPECT_EQ(hoehen.back(), 280);
    EXPECT_TRUE(lage.gruppeSichtbar);
    EXPECT_TRUE(zustand.entfernoptionenOffen);

    // Zweiter Klick schliesst und fuellt die Liste neu.
    felder.entfernnummer = {"2", {}};
    klickeEntfernoptionen();
    EXPECT_EQ(felder.entfernnummer, (Nummernbox{"", {"2", "1"}}));
    // Closing runs in the reverse order: the group disappears with the click, before the first
    // tick, so no extra tick is needed and 12 are enough.
    EXPECT_FALSE(lage.gruppeSichtbar);
    int ticks = 0;
    while (lage.timerAn && ticks < 50) {
        lage = animationsSchritt(zustand, lage);
        ++ticks;
    }
    EXPECT_EQ(ticks, 12);
    EXPECT_EQ(lage.hoehe, 220);
    EXPECT_FALSE(zustand.entfernoptionenOffen);
}

TEST_F(StartsoftwareLogik, GruppeOhneAnimationSofortUndOhneEintragGarNicht)
{
    belege(1);
    oeffne();
    setup.Animation = "TRUE"; // nur "true" ist an
    klickeEntfernoptionen();
    EXPECT_EQ(lage.hoehe, 280);
    EXPECT_TRUE(lage.gruppeSichtbar);
    EXPECT_FALSE(lage.timerAn);
    lage = schliesseEntfernoptionen(setup, zustand, lage);
    EXPECT_EQ(lage.hoehe, 220);
    EXPECT_FALSE(lage.gruppeSichtbar || zustand.entfernoptionenOffen);

    // Slot 1 still holds its data. Whether there is anything to remove is decided by Groesse, and
    // 2 means no entries; the click then reports this and leaves the height alone.
    setup.Groesse = 2;
    klickeEntfernoptionen();
    EXPECT_EQ(meldungen.nimm(), Liste{KeinEintrag});
    EXPECT_EQ(lage.hoehe, 220);
}

// --- Entfernen -----------------------------------------------------------------------------

TEST_F(StartsoftwareLogik, EntfernboxPrueftDieNummer)
{
    struct Fall {
        std::string text;
        bool bleibt;
    };
    // This check knows nothing of the occupied slots, as it receives neither setup nor lauf. "3"
    // therefore stays even if slot 3 is free, and "00" stays as well; entferneNummer refuses both
    // later.
    const std::vector<Fall> faelle = {{"1", true},   {"2", true},   {"3", true},   {"01", true},
                                      {"00", true},  {"0", false},  {"-1", false}, {"4", false},
                                      {"10", false}, {" 1", false}, {"$2", false}, {"x3", true}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.text);
        felder.entfernnummer.text = fall.text;
        felder = entfernnummerGeaendert(zustand, felder);
        EXPECT_EQ(felder.entfernnummer.text, fall.bleibt ? fall.text : "");
        EXPECT_EQ(meldungen.nimm(), fall.bleibt ? Liste{} : Liste{GibtEsNicht});
    }

    felder.entfernnummer.text = "x";
    try {
        // The exception leaves before the assignment, so felder keeps the text "x" and the user's
        // input is not lost.
        felder = entfernnummerGeaendert(zustand, felder);
        ADD_FAILURE() << "kein Fehler";
    } catch (const base::Plattformfehler& fehler) {
        EXPECT_EQ(base::utf8AusCp1252(fehler.text()), "'x' ist kein gültiger Integerwert");
    }
    EXPECT_EQ(felder.entfernnummer.text, "x");

    // Nach einer Taste leert die Aenderung die Box, ohne zu pruefen.
    zustand.eingetippt = true;
    felder.entfernnummer.text = "x";
    felder = entfernnummerGeaendert(zustand, felder);
    EXPECT_EQ(felder.entfernnummer.text, "");
    EXPECT_FALSE(zustand.eingetippt);
}

TEST_F(StartsoftwareLogik, EntfernenRuecktDieUebrigenNachVorn)
{
    struct Fall {
        std::string nummer;
        Liste bleiben;
    };
    // Later entries move up by one and the last slot is emptied. Removing "2" from A, B, C keeps A
    // in slot 1, moves C from 3 to 2 and lowers Groesse from 5 to 4.
    const std::vector<Fall> faelle = {{"1", {"B", "C"}}, {"2", {"A", "C"}}, {"3", {"A", "B"}}};
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.nummer);
        einstellungen.standardsetup();
        belege(3);
        oeffne();
        EXPECT_EQ(meldungen.nimm(), Liste{Voll});
        // Opens the group in each round, because beimZeigen cleared entfernoptionenOffen when the
        // editor was reopened.
        klickeEntfernoptionen();
        felder.entfernnummer.text = fall.nummer;
        const Entfernergebnis ergebnis = entferne();
        EXPECT_TRUE(ergebnis.schreiben);
        EXPECT_EQ(setup.Groesse, 4);
        EXPECT_EQ(setup.Startsoftware[1].Beschriftung, fall.bleiben[0]);
        EXPECT_EQ(setup.Startsoftware[2].Beschriftung, fall.bleiben[1]);
        EXPECT_EQ(setup.Startsoftware[3], settings::leereStartsoftware());
        // Der Editor steht auf dem ersten freien Platz.
        EXPECT_EQ(felder.aufrufnummer, (Nummernbox{"3", {"3", "2", "1"}}));
        EXPECT_EQ(zustand.zielplatz, 3);
        EXPECT_EQ(lauf.Eintragsnummer, 2);
        EXPECT_EQ(felder.pfad, cp(KeinPfad));
        EXPECT_EQ(felder.bezeichnung, "Startsoftware");
        EXPECT_EQ(felder.anmerkung, "von 00.00 bis 24.00 Uhr");
        EXPECT_EQ(ergebnis.entfernbox, (Nummernbox{"", {"2", "1"}}));
    }
}

TEST_F(StartsoftwareLogik, DasEinzigeEntfernenLaesstDieEntfernlisteStehen)
{
    belege(1);
    oeffne();
    setup.Animation = "false";
    klickeEntfernoptionen();
    felder.entfernnummer.text = "1";
    // The removal itself happens inside this check. No value in entfernbox means the window leaves
    // its removal box untouched, so the old "1" remains there and can be submitted again below.
    EXPECT_EQ(entferne().entfernbox, std::nullopt);
    EXPECT_EQ(setup.Groesse, 2);
    EXPECT_EQ(setup.Startsoftware[1], settings::leereStartsoftware());
    EXPECT_EQ(felder.aufrufnummer, (Nummernbox{"1", {"1"}}));
    EXPECT_EQ(lauf.Eintragsnummer, 0);
    EXPECT_EQ(felder.entfernnummer, (Nummernbox{"1", {"1"}}));
    EXPECT_TRUE(zustand.entfernoptionenOffen);

    // The second attempt with the leftover "1" is refused, since no slot is occupied any more;
    // Groesse must not drop below 2.
    entferne();
    EXPECT_EQ(meldungen.nimm(), Liste{Ungueltig});
    EXPECT_EQ(setup.Groesse, 2);
}

TEST_F(StartsoftwareLogik, UngueltigeAuswahlSchreibtTrotzdem)
{
    belege(2);
    oeffne();
    klickeEntfernoptionen();
    const auto vorher = setup;
    // Taken after the click, so its removal box has an empty text and the list 2, 1. This is the
    // state each refused removal must return.
    const auto editorfelder = felder;
    // "3" is a slot number but free with two entries. "x" is merely refused here, whereas
    // entfernnummerGeaendert throws for the same text.
    for (const std::string text : {"3", "00", "", "x", "4"}) {
        SCOPED_TRACE(text);
        felder.entfernnummer.text = text;
        const Entfernergebnis ergebnis = entferne();
        EXPECT_EQ(meldungen.nimm(), Liste{Ungueltig});
        EXPECT_EQ(setup, vorher);
        EXPECT_TRUE(ergebnis.schreiben);
        // Entfernliste neu gefuellt, Text leer
        EXPECT_EQ(ergebnis.entfernbox, editorfelder.entfernnummer);
    }
}

// Eine von Hand verdorbene Groesse bringt nichts zum Absturz.
TEST_F(StartsoftwareLogik, VerdorbeneGroesseBleibtInDenPlaetzen)
{
    // Regular values run from 2 to 5; 0 and 7 lie outside, the other two are the limits of a
    // 32-bit int, where subtracting or adding could overflow. The smallest is written as a
    // subtraction because 2147483648 does not fit into an int.
    for (const int groesse : {0, -2147483647 - 1, 7, 2147483647}) {
        SCOPED_TRACE(groesse);
        einstellungen.standardsetup();
        setup.Groesse = groesse;
        einstellungen.schreibsetup();
        felder = {};
        oeffne();
        meldungen.nimm();
        EXPECT_LE(felder.aufrufnummer.liste.size(), 3u);
        // An empty box forces the fallback computed from the entry count, the place where a bad
        // Groesse could lead to a slot outside 1..3.
        felder.aufrufnummer.text = "";
        felder = platzGeaendert(setup, lauf, zustand, felder);
        EXPECT_GE(zustand.zielplatz, 1);
        EXPECT_LE(zustand.zielplatz, 3);
        felder.pfad = datei("g.sh");
        EXPECT_TRUE(speichert());
        klickeEntfernoptionen();
        EXPECT_LE(felder.entfernnummer.liste.size(), 3u);
        felder.entfernnummer.text = std::to_string(zustand.zielplatz);
        // Neither the result nor the message is compared: depending on Groesse the number may be
        // removed or refused, and what counts is that the call returns.
        entferne();
        meldungen.nimm();
    }
}

} // namespace
