/*
 * Checks the rules behind the help window without opening one: which page each opener selects,
 * where leaving leads, how the credits picture slides in and which colours are drawn. The state
 * lies in two plain values, Seitenwahl for the pages and Einblendung for the picture, which the
 * tests pass to the functions and then read back. Time is a plain count of steps, and random
 * numbers come from a replaceable source.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/zufall.h"
#include "help/hilfelogik.h"

using fensterlogik::Hilfeherkunft;
using hilfe::Ruecksprung;

namespace {

struct Oeffner {
    const char* name;
    Hilfeherkunft herkunft;
    int thema;
    Ruecksprung zurueck;
};

// Info and Bedienung both lead back to the main window but open different topics, so the origin
// must tell them apart. Topics 2 and 6 have no opener.
const Oeffner oeffner[] = {
    {"Info", Hilfeherkunft::Info, 7, Ruecksprung::Hauptfenster},
    {"Bedienung", Hilfeherkunft::Hauptfenster, 1, Ruecksprung::Hauptfenster},
    {"Programmliste", Hilfeherkunft::Programmliste, 4, Ruecksprung::Programmliste},
    {"Startsoftware", Hilfeherkunft::Startsoftware, 5, Ruecksprung::Startsoftware},
    {"Optionen", Hilfeherkunft::Optionen, 3, Ruecksprung::Optionen},
};

} // namespace

TEST(HilfeLogik, OeffnerWaehlenThemaSeiteUndRueckweg)
{
    for (const Oeffner& fall : oeffner) {
        SCOPED_TRACE(fall.name);
        hilfe::Seitenwahl wahl = hilfe::anfangsSeitenwahl();
        hilfe::Einblendung bild;
        hilfe::beimZeigen(wahl, bild, fall.herkunft);

        EXPECT_EQ(wahl.hilfeThema, fall.thema);
        for (int thema = 1; thema <= hilfe::AnzahlThemen; ++thema) {
            const auto i = static_cast<std::size_t>(thema - 1);
            EXPECT_EQ(wahl.etikettfarbe[i], thema == fall.thema ? hilfe::Blau : hilfe::Schwarz);
            EXPECT_EQ(wahl.seiteSichtbar[i], thema == fall.thema);
        }

        EXPECT_EQ(hilfe::verlasseHilfe(fall.herkunft), fall.zurueck);
    }
}

TEST(HilfeLogik, NurInfoBlendetBeiAnimationenEin)
{
    settings::TSetup setup;
    for (const Oeffner& fall : oeffner) {
        SCOPED_TRACE(fall.name);
        setup.Animation = "true";
        EXPECT_EQ(hilfe::blendetEin(fall.herkunft, setup), fall.herkunft == Hilfeherkunft::Info);
        // Only the exact spelling "true" counts. A capital letter is enough to switch the slide
        // off, even for Info.
        setup.Animation = "True";
        EXPECT_FALSE(hilfe::blendetEin(fall.herkunft, setup));
    }
}

TEST(HilfeLogik, ThemaAusserhalbAendertNichts)
{
    // Both neighbours of the range 1 to 7 and a negative number. With thema - 1 as index they
    // would give -1, 7 and -2, all outside the seven entries.
    for (const int thema : {0, 8, -1}) {
        hilfe::Seitenwahl wahl = hilfe::anfangsSeitenwahl();
        const hilfe::Seitenwahl vorher = wahl;
        wahl.hilfeThema = thema;
        hilfe::zeigeHilfeseite(wahl);
        EXPECT_EQ(wahl.etikettfarbe, vorher.etikettfarbe);
        EXPECT_EQ(wahl.seiteSichtbar, vorher.seiteSichtbar);
    }
}

namespace {

// The expected picture after a number of ticks, at 5 to the right and 8 down each. Tick 18 gives
// -140 + 90 = -50 and -88 + 144 = 56; the last step down then reaches 64.
struct Stand {
    int ticks;
    int links;
    int oben;
    bool laeuft;
};

// Erst schraeg, ab Tick 19 nur noch nach rechts; nach Tick 34 steht das Bild.
const Stand staende[] = {
    {0, -140, -88, true}, {1, -135, -80, true}, {18, -50, 56, true}, {19, -45, 64, true},
    {20, -40, 64, true},  {33, 25, 64, true},   {34, 30, 64, false}, {40, 30, 64, false},
};

void tick(hilfe::Einblendung& bild, int anzahl)
{
    // Wie der Takt: nach dem Ende kommen keine Ticks mehr.
    for (int i = 0; i < anzahl && bild.laeuft; ++i)
        hilfe::einblendSchritt(bild);
}

} // namespace

TEST(HilfeLogik, EinblendungErreichtObenNach19UndLinksNach34Ticks)
{
    for (const Stand& stand : staende) {
        SCOPED_TRACE(stand.ticks);
        hilfe::Einblendung bild;
        hilfe::starteEinblendung(bild);
        tick(bild, stand.ticks);
        EXPECT_EQ(bild.links, stand.links);
        EXPECT_EQ(bild.oben, stand.oben);
        EXPECT_EQ(bild.laeuft, stand.laeuft);
        // obenFertig holds only between reaching the height and the end of the slide. From tick 34
        // on both marks are cleared again, ready for a new start.
        EXPECT_EQ(bild.obenFertig, stand.laeuft && stand.ticks >= 19);
        EXPECT_FALSE(bild.linksFertig);
    }
}

TEST(HilfeLogik, CreditsKlickStartetEinblendungNeuNurMitAnimation)
{
    settings::TSetup setup;
    setup.Animation = "true";
    hilfe::Seitenwahl wahl = hilfe::anfangsSeitenwahl();
    hilfe::Einblendung bild;
    hilfe::starteEinblendung(bild);
    // 25 ticks bring the picture to -15, 64 with obenFertig set. The restart must clear that mark
    // too, or the picture would not come down from -88 again.
    tick(bild, 25);

    hilfe::klickeThema(wahl, bild, hilfe::Credits, setup);
    EXPECT_EQ(wahl.hilfeThema, 7);
    EXPECT_EQ(bild.links, -140);
    EXPECT_EQ(bild.oben, -88);
    EXPECT_TRUE(bild.laeuft);
    tick(bild, 34);
    EXPECT_EQ(bild.links, 30);
    EXPECT_EQ(bild.oben, 64);
    EXPECT_FALSE(bild.laeuft);

    // Jeder andere Wert als genau "true" laesst das Bild stehen, ebenso jedes andere Thema.
    for (const char* animation : {"false", "TRUE", ""}) {
        setup.Animation = animation;
        hilfe::klickeThema(wahl, bild, hilfe::Credits, setup);
        EXPECT_EQ(bild.links, 30);
        EXPECT_EQ(bild.oben, 64);
        EXPECT_FALSE(bild.laeuft);
    }
    setup.Animation = "true";
    hilfe::klickeThema(wahl, bild, 6, setup);
    EXPECT_FALSE(bild.laeuft);
    EXPECT_EQ(wahl.hilfeThema, 6);
}

TEST(HilfeLogik, ZeigenLoeschtMarkenOhneEinblendungAnzuhalten)
{
    hilfe::Seitenwahl wahl = hilfe::anfangsSeitenwahl();
    hilfe::Einblendung bild;
    hilfe::starteEinblendung(bild);
    // 20 ticks put the picture at -40, 64 with the height marked as done. Showing the window
    // clears the mark, so the next step adds 8 once more before the height counts as reached: 64 +
    // 8 = 72.
    tick(bild, 20);
    ASSERT_TRUE(bild.obenFertig);

    hilfe::beimZeigen(wahl, bild, Hilfeherkunft::Hauptfenster);
    EXPECT_TRUE(bild.laeuft);
    EXPECT_FALSE(bild.obenFertig);
    EXPECT_FALSE(bild.linksFertig);
    // Die geloeschte Marke laesst das Bild noch einen Schritt tiefer gleiten; es endet trotzdem.
    tick(bild, 100);
    EXPECT_FALSE(bild.laeuft);
    EXPECT_EQ(bild.links, 30);
    EXPECT_EQ(bild.oben, 72);
}

namespace {

// Zufallsnaht: zaehlt das Saeen und liefert vorgegebene Werte.
class Zufallsattrappe : public base::Zufallsquelle {
public:
    Zufallsattrappe() { base::setzeZufallsquelle(this); }
    ~Zufallsattrappe() override { base::setzeZufallsquelle(nullptr); }
    void saeVonUhr() override { ++gesaet; }
    std::int32_t naechste(std::int32_t grenze) override
    {
        grenzen.push_back(grenze);
        // at() throws when more numbers are drawn than the test supplied, so a surplus draw shows
        // up as a failure.
        return werte.at(gezogen++);
    }
    std::vector<std::int32_t> werte;
    std::vector<std::int32_t> grenzen;
    std::size_t gezogen = 0;
    int gesaet = 0;
};

} // namespace

TEST(HilfeLogik, FarbfeldSaetJedesMalNeuUndZiehtAusNeunFarben)
{
    Zufallsattrappe zufall;
    zufall.werte = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    const hilfe::Farbe erwartet[] = {{0, 0, 0},     {128, 0, 0}, {0, 128, 0},
                                     {255, 255, 0}, {255, 0, 0}, {0, 0, 255},
                                     {128, 0, 128}, {0, 255, 0}, {0, 255, 255}};
    for (const hilfe::Farbe& farbe : erwartet)
        EXPECT_EQ(hilfe::farbfeldFarbe(), farbe);
    EXPECT_EQ(zufall.gesaet, 9);
    // Nine entries, each 9: every draw asked for the same limit, which matches the numbers 0 to 8
    // supplied above.
    EXPECT_EQ(zufall.grenzen, std::vector<std::int32_t>(9, 9));
}

TEST(HilfeLogik, MailVerweisIstFuerDenOeffnerKodiert)
{
    EXPECT_EQ(hilfe::mailVerweis(),
              "mailto:feedback@kettenruf.example?subject=Feedback%20zum%20Kettenruf2");
}
