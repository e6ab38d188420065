/*
 * Checks the calculations behind the main window without opening one: the functions take a TSetup
 * or plain numbers and give back sizes, positions, texts and visibility. einstellungen builds the
 * input, and tests change single fields before the call. Where messages are expected, a
 * Meldungsrekorder must exist before the call; nimm then hands out what it gathered and empties
 * it.
 */
#include <gtest/gtest.h>

#include "gemeinsam/meldungsrekorder.h"
#include "hauptfenster/hauptfensterlogik.h"
#include "settings/setup.h"

namespace {

// Einstellungen wie nach standardsetup, mit so vielen Zugangsprogrammen, wie Groesse sagt.
settings::TSetup einstellungen(int groesse, bool zaehler = true)
{
    settings::TSetup setup;
    setup.Groesse = groesse;
    setup.Aufrufnummer = 1;
    setup.Zahlsichtbar = zaehler ? "true" : "false";
    setup.Normalkommentar = "leer";
    // Slots without an access also need the empty entry, so that their comment reads "leer" and
    // counts as missing.
    for (auto& eintrag : setup.Startsoftware)
        eintrag = settings::leereStartsoftware();
    // The second bound matters for invalid sizes: 6 would otherwise fill slot 4. Below size 3 the
    // loop doesn't run.
    for (int platz = 1; platz <= groesse - 2 && platz <= 3; ++platz)
        setup.Startsoftware[platz].Beschriftung = "Zugang " + std::to_string(platz);
    return setup;
}

struct Layoutfall {
    int groesse;
    bool zaehler;
    int hoehe; // nach dem Abzug fuer den verborgenen Zaehler
    int zugaenge;
};

TEST(HauptfensterLayout, KnoepfeUndHoeheNachGroesseMitUndOhneZaehler)
{
    // The first two accesses add 30 each and the third adds 35: 150, 180, 210, 245. A hidden
    // counter takes off 30.
    const Layoutfall faelle[] = {
        {2, true, 150, 0}, {2, false, 120, 0}, {3, true, 180, 1}, {3, false, 150, 1},
        {4, true, 210, 2}, {4, false, 180, 2}, {5, true, 245, 3}, {5, false, 215, 3},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(testing::Message()
                     << "Groesse " << fall.groesse << " Zaehler " << fall.zaehler);
        const settings::TSetup setup = einstellungen(fall.groesse, fall.zaehler);
        const hauptfenster::Knopflayout layout = hauptfenster::legeKnoepfeAus(setup);
        ASSERT_TRUE(layout.knoepfeSetzen);
        // layout.hoehe doesn't yet contain the deduction for a hidden counter. At size 4 that is
        // 210 - 30 = 180.
        EXPECT_EQ(layout.hoehe - hauptfenster::hoehenlage(setup).hoehenabzug, fall.hoehe);
        EXPECT_EQ(layout.zugaenge, fall.zugaenge);
        for (int platz = 1; platz <= fall.zugaenge; ++platz)
            EXPECT_EQ(layout.zugangsBeschriftung[static_cast<std::size_t>(platz - 1)],
                      "Zugang " + std::to_string(platz));
        // Nur als zweiter Knopf ohne Kuerzel.
        EXPECT_EQ(layout.endeBeschriftung,
                  fall.zugaenge == 0 ? "Programm beenden" : "Programm b&eenden");
    }
}

TEST(HauptfensterLayout, UngueltigeGroesseMeldetUndLaesstDieKnoepfe)
{
    // Valid sizes are 2 to 5, so 1 and 6 lie right beside the limits.
    for (const int groesse : {0, 1, 6, -2}) {
        for (const bool zaehler : {true, false}) {
            // A new recorder per round shows that exactly one message came, although hoehenlage
            // runs as well.
            Meldungsrekorder meldungen;
            const settings::TSetup setup = einstellungen(groesse, zaehler);
            const hauptfenster::Knopflayout layout = hauptfenster::legeKnoepfeAus(setup);
            EXPECT_FALSE(layout.knoepfeSetzen);
            EXPECT_EQ(layout.hoehe - hauptfenster::hoehenlage(setup).hoehenabzug,
                      zaehler ? 245 : 215);
            EXPECT_EQ(meldungen.nimm(),
                      std::vector<std::string>{
                          "Die Setupdatei ist fehlerhaft. Überprüfen oder entfernen Sie sie."});
        }
    }
}

TEST(HauptfensterLayout, ObenkantenFolgenDemZaehler)
{
    const hauptfenster::Hoehenlage mit = hauptfenster::hoehenlage(einstellungen(4, true));
    EXPECT_TRUE(mit.zaehlerSichtbar);
    // Five button tops but four comment tops, because the end button has no comment.
    EXPECT_EQ(mit.knopfOben, (std::array{40, 72, 104, 136, 168}));
    EXPECT_EQ(mit.kommentarOben, (std::array{48, 80, 112, 144}));
    // Nur genau "true" zeigt den Zaehler.
    for (const char* schalter : {"false", "True", "1", ""}) {
        settings::TSetup setup = einstellungen(4);
        setup.Zahlsichtbar = schalter;
        const hauptfenster::Hoehenlage ohne = hauptfenster::hoehenlage(setup);
        EXPECT_FALSE(ohne.zaehlerSichtbar) << schalter;
        EXPECT_EQ(ohne.knopfOben, (std::array{10, 42, 74, 106, 138}));
        EXPECT_EQ(ohne.kommentarOben, (std::array{18, 50, 82, 114}));
        // The deduction equals the shift of the rows, 40 - 10 = 30.
        EXPECT_EQ(ohne.hoehenabzug, 30);
    }
}

TEST(HauptfensterLayout, ZaehlertextNachAufrufnummer)
{
    // Up to 8 the text is one less than the number; 9 and 10 both give "9", so "8" is skipped.
    const std::pair<int, const char*> faelle[] = {{1, "0"}, {2, "1"},  {5, "4"}, {8, "7"},
                                                  {9, "9"}, {10, "9"}, {0, "-1"}};
    for (const auto& [aufrufnummer, text] : faelle)
        EXPECT_EQ(hauptfenster::zaehlertext(aufrufnummer), text) << aufrufnummer;
    // INT32_MIN - 1 doesn't fit in 32 bits, so the subtraction needs a wider type.
    EXPECT_EQ(hauptfenster::zaehlertext(INT32_MIN), "-2147483649");
}

TEST(HauptfensterLayout, ZaehlerMittigAbgerundet)
{
    EXPECT_EQ(hauptfenster::zaehlerLinks(200, 20), 90);
    // Both halves are rounded down: 100 - 10 = 90.
    EXPECT_EQ(hauptfenster::zaehlerLinks(201, 21), 90);
    EXPECT_EQ(hauptfenster::zaehlerLinks(305, 19), 143);
}

TEST(HauptfensterKommentare, SichtbarNurMitTextUndBelegterReihe)
{
    settings::TSetup setup = einstellungen(4);
    setup.Startsoftware[1].Kommentar = "erster";
    setup.Startsoftware[3].Kommentar = "dritter"; // Reihe 3: Endeknopf oder leer
    // The flags say which access rows are in use. Access 1 has text and row, access 2 just the
    // row, access 3 just the text, so the first alone is visible.
    const hauptfenster::Kommentare k = hauptfenster::zeigeKommentare(setup, {true, true, false});
    EXPECT_EQ(k.normal, (hauptfenster::Kommentar{false, false, ""}));
    EXPECT_EQ(k.zugang[0], (hauptfenster::Kommentar{true, true, "erster"}));
    EXPECT_EQ(k.zugang[1], (hauptfenster::Kommentar{false, true, "leer"}));
    EXPECT_EQ(k.zugang[2], (hauptfenster::Kommentar{false, true, "dritter"}));

    setup.Normalkommentar = "normal";
    EXPECT_EQ(hauptfenster::zeigeKommentare(setup, {true, true, true}).normal,
              (hauptfenster::Kommentar{true, true, "normal"}));
}

TEST(HauptfensterBreite, FolgtDemBreitestenSichtbarenKommentar)
{
    using M = hauptfenster::Etikettmass;
    // The measures stand for accesses 1 to 3, then the normal comment. If all comments are "leer",
    // they are ignored and the base width of 200 applies.
    settings::TSetup ohne = einstellungen(5);
    EXPECT_EQ(
        hauptfenster::passeBreiteAn(ohne, {M{90, false}, M{40, false}, M{70, false}, M{33, false}}),
        200);

    settings::TSetup nurNormal = einstellungen(2);
    nurNormal.Normalkommentar = "normal";
    EXPECT_EQ(hauptfenster::passeBreiteAn(nurNormal,
                                          {M{5, false}, M{5, false}, M{5, false}, M{48, true}}),
              258);

    // The widest visible label decides: 210 + 75 = 285.
    settings::TSetup zwei = einstellungen(4);
    zwei.Startsoftware[1].Kommentar = "kurz";
    zwei.Startsoftware[2].Kommentar = "viel laenger";
    EXPECT_EQ(
        hauptfenster::passeBreiteAn(zwei, {M{30, true}, M{75, true}, M{0, false}, M{0, false}}),
        285);
    // Ein verborgenes breites Etikett zaehlt nicht.
    EXPECT_EQ(
        hauptfenster::passeBreiteAn(zwei, {M{30, true}, M{75, true}, M{400, false}, M{0, false}}),
        285);
    // Gleich breit: das erste (Zugaenge 1..3, dann Normalkommentar).
    EXPECT_EQ(
        hauptfenster::passeBreiteAn(zwei, {M{60, true}, M{60, true}, M{0, false}, M{0, false}}),
        270);
    // Kommentar gesetzt, aber kein Etikett sichtbar: die Breite des verborgenen ersten.
    settings::TSetup versteckt = einstellungen(2);
    // The text alone is enough to leave the base width, though size 2 has no button for it: 210 +
    // 52 = 262.
    versteckt.Startsoftware[1].Kommentar = "ohne Knopf";
    EXPECT_EQ(hauptfenster::passeBreiteAn(versteckt,
                                          {M{52, false}, M{9, false}, M{9, false}, M{0, false}}),
              262);
}

TEST(HauptfensterZaehlerklick, MeldungenNachZahlDerKlicks)
{
    Meldungsrekorder meldungen;
    const std::vector<std::string> eine = {"Klick mich :-)"};
    const std::vector<std::string> zwei = {"Klick mich :-)", "Langweilig :-("};
    const std::vector<std::string> drei = {"Klick mich :-)", "Langweilig :-(",
                                           "Kettenruf 2.0 – vom Kettenruf-Team"};
    std::int32_t zaehler = 0;
    for (int klick = 1; klick <= 12; ++klick) {
        hauptfenster::zaehlerKlick(zaehler);
        EXPECT_EQ(zaehler, klick);
        // One message up to click 4, two from 5 to 9, three from 10 on.
        EXPECT_EQ(meldungen.nimm(), klick < 5 ? eine : klick < 10 ? zwei : drei) << klick;
    }
    // At its largest value the counter stays put instead of overflowing, and all three messages
    // still come.
    zaehler = INT32_MAX;
    hauptfenster::zaehlerKlick(zaehler);
    EXPECT_EQ(zaehler, INT32_MAX);
    EXPECT_EQ(meldungen.nimm(), drei);
}

} // namespace
