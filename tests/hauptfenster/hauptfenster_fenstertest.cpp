/*
 * Drives the real windows with simulated keys and clicks and checks what a user would see. A test
 * usually builds a TSetup, writes it to disk and shows the main window again, because the window
 * takes its settings from the file when it is shown. Afterwards it reads the widgets, the starts
 * gathered in shell and the messages in meldungen. Taking the messages with nimm also empties the
 * list, so a later nimm returns just what came since. The fixture HauptfensterAbfrage stores a
 * password before the start, so its tests begin at the password query.
 */
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "gemeinsam/fensterhilfe.h"
#include "gemeinsam/zugangsbaum.h"
#include "hauptfenster/hauptfenster.h"
#include "hauptfenster/hinweis.h"
#include "hauptfenster/passwortabfrage.h"
#include "help/hilfefenster.h"
#include "options/optionsfenster.h"
#include "programme/programmfenster.h"
#include "settings/setup.h"
#include "settings/setupdatei.h"
#include "startsoftware/startsoftwarefenster.h"
#include "ui/eingabe.h"
#include "ui/etikett.h"
#include "ui/knopf.h"
#include "ui/qttext.h"
#include "ui/zeitgeber.h"

namespace {

using HauptfensterFenster = Fenstertest;

std::string utf8(const QString& text)
{
    return text.toStdString();
}

// Die Standardeinstellungen, auf der Platte und im Speicher.
settings::TSetup standard()
{
    // An earlier write in the same test may have left other values on disk, and lesesetup would
    // pick those up instead of the defaults.
    std::filesystem::remove(settings::setupPfad());
    settings::Setupdatei datei;
    datei.lesesetup();
    return datei.setup;
}

// Zugangsprogramme 1..anzahl mit Beschriftung "Zugang k" und Kommentar (oder "leer").
settings::TSetup mitZugaengen(int anzahl, bool kommentare)
{
    settings::TSetup setup = standard();
    // The normal start and end buttons count too, so three accesses make size 5. The layout
    // accepts 2 to 5, hence anzahl must lie between 0 and 3.
    setup.Groesse = anzahl + 2;
    // Slots count from 1 but zugangsKnoepfe from 0: the entry in slot 2 appears on
    // zugangsKnoepfe[1].
    for (int platz = 1; platz <= anzahl; ++platz) {
        auto& eintrag = setup.Startsoftware[platz];
        eintrag.Pfad = "/opt/zugang" + std::to_string(platz) + "/start";
        eintrag.Verzeichnis = "/opt/zugang" + std::to_string(platz);
        eintrag.Beschriftung = "Zugang " + std::to_string(platz);
        // "leer" marks a missing comment: its label stays hidden and doesn't widen the window.
        eintrag.Kommentar = kommentare ? "Kommentar zu Zugang " + std::to_string(platz) : "leer";
    }
    return setup;
}

void zeigeMit(settings::TSetup setup)
{
    // Write before showing, since zeige reads the file anew. Hiding first lets a window that is
    // already open go through the showing again.
    settings::Setupdatei(std::move(setup)).schreibsetup();
    Hauptfenster->verberge();
    Hauptfenster->zeige();
}

// Kuerzel wirken nur im aktiven Fenster.
void druecke(QWidget* fenster, Qt::Key taste)
{
    fenster->activateWindow();
    // ASSERT_TRUE leaves this helper, not the calling test: if the window doesn't become active,
    // the failure is recorded, no key is sent and the caller runs on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenster));
    QTest::keyClick(fenster, taste);
}

TEST_F(HauptfensterFenster, GroesseFuenfMitKommentarenUndZaehler)
{
    settings::TSetup setup = mitZugaengen(3, true);
    setup.Normalcaption = "Alles starten";
    setup.Normalkommentar = "mein Kommentar";
    for (int platz = 1; platz <= 3; ++platz)
        setup.Programme[platz] = {"/bin/true", "/bin", "1"};
    // The counter shows one less than this number, so 4 becomes the "3" expected below.
    setup.Aufrufnummer = 4;
    zeigeMit(setup);

    EXPECT_EQ(Hauptfenster->aussenhoehe(), 245);
    EXPECT_EQ(Hauptfenster->normalStartenKnopf->text(), "Alles starten");
    const std::vector<std::pair<ui::Knopf*, QString>> knoepfe = {
        {Hauptfenster->zugangsKnoepfe[0], "Zugang 1"},
        {Hauptfenster->zugangsKnoepfe[1], "Zugang 2"},
        {Hauptfenster->zugangsKnoepfe[2], "Zugang 3"},
        {Hauptfenster->beendenKnopf, "Programm b&eenden"}};
    for (const auto& [knopf, text] : knoepfe) {
        EXPECT_EQ(knopf->text(), text);
        EXPECT_TRUE(knopf->isVisible()) << utf8(text);
        // Checks two things at once: the end button is the cancel button, and the access buttons
        // are not.
        EXPECT_EQ(knopf->istAbbrechen(), knopf == Hauptfenster->beendenKnopf) << utf8(text);
        EXPECT_EQ(knopf->size(), QSize(177, 25));
    }
    const std::vector<std::pair<ui::Etikett*, std::string>> kommentare = {
        {Hauptfenster->normalKommentar, "mein Kommentar"},
        {Hauptfenster->zugangsKommentare[0], "Kommentar zu Zugang 1"},
        {Hauptfenster->zugangsKommentare[1], "Kommentar zu Zugang 2"},
        {Hauptfenster->zugangsKommentare[2], "Kommentar zu Zugang 3"}};
    // The window width is 210 plus the widest label. The labels are measured here because their
    // width depends on the font.
    int breitester = 0;
    for (const auto& [etikett, text] : kommentare) {
        EXPECT_EQ(etikett->text(), text);
        EXPECT_TRUE(etikett->isVisible()) << text;
        EXPECT_EQ(etikett->x(), 192);
        breitester = std::max(breitester, etikett->breite());
    }
    EXPECT_EQ(Hauptfenster->aussenbreite(), 210 + breitester);

    EXPECT_TRUE(Hauptfenster->zaehlerAnzeige->isVisible());
    EXPECT_EQ(Hauptfenster->zaehlerAnzeige->text(), "3");
    // Both halves are rounded down before subtracting. For widths 200 and 21 this gives 100 - 10 =
    // 90, while (200 - 21) / 2 would give 89.
    EXPECT_EQ(Hauptfenster->zaehlerAnzeige->x(),
              Hauptfenster->aussenbreite() / 2 - Hauptfenster->zaehlerAnzeige->breite() / 2);
    EXPECT_EQ(Hauptfenster->zaehlerAnzeige->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(Hauptfenster->zaehlerAnzeige->font().pixelSize(), 32);
    EXPECT_TRUE(Hauptfenster->zaehlerAnzeige->font().bold());
    EXPECT_EQ(utf8(Hauptfenster->zaehlerAnzeige->toolTip()), "Kettenruf 2.0 – vom Kettenruf-Team");
    // With the counter shown, rows start at 40 and lie 32 apart, so the end button in row five is
    // at 40 + 4 * 32 = 168. A comment sits 8 below the top of its button: 136 + 8 = 144 for the
    // third access.
    EXPECT_EQ(Hauptfenster->normalStartenKnopf->y(), 40);
    EXPECT_EQ(Hauptfenster->beendenKnopf->y(), 168);
    EXPECT_EQ(Hauptfenster->normalKommentar->y(), 48);
    EXPECT_EQ(Hauptfenster->zugangsKommentare[2]->y(), 144);

    // Jeder Zugangsknopf startet sein Programm und dann die Liste.
    Hauptfenster->zugangsKnoepfe[1]->click();
    // One start for the access plus one for each of the three list entries makes four. The size is
    // asserted before the list is indexed.
    ASSERT_EQ(shell.starts.size(), 4u);
    EXPECT_EQ(shell.starts[0], (Start{"/opt/zugang2/start", "", "/opt/zugang2"}));
    EXPECT_EQ(shell.starts[1].datei, "/bin/true");
    EXPECT_TRUE(Hauptfenster->countdownTakt->aktiv());
    EXPECT_TRUE(beendetDasProgramm([] { Hauptfenster->beendenKnopf->click(); }));
}

TEST_F(HauptfensterFenster, GroesseZweiOhneZaehlerNachGroesseFuenf)
{
    // This showing leaves access buttons, their comments and the counter visible. The second one
    // has to hide them again, which a fresh window wouldn't reveal.
    zeigeMit(mitZugaengen(3, true));
    settings::TSetup setup = standard();
    setup.Zahlsichtbar = "false";
    zeigeMit(setup);

    // Size 2 takes 150 with the counter, and hiding the counter takes off 30. Without a visible
    // comment the width falls to its base of 200.
    EXPECT_EQ(Hauptfenster->aussenhoehe(), 120);
    EXPECT_EQ(Hauptfenster->aussenbreite(), 200);
    EXPECT_EQ(Hauptfenster->normalStartenKnopf->text(), "Normal starten");
    EXPECT_EQ(Hauptfenster->beendenKnopf->text(), "Programm beenden");
    EXPECT_TRUE(Hauptfenster->beendenKnopf->istAbbrechen());
    EXPECT_TRUE(Hauptfenster->beendenKnopf->isVisible());
    for (QWidget* verborgen : std::initializer_list<QWidget*>{
             Hauptfenster->zugangsKnoepfe[0], Hauptfenster->zugangsKnoepfe[1],
             Hauptfenster->zugangsKnoepfe[2], Hauptfenster->zaehlerAnzeige,
             Hauptfenster->zugangsKommentare[0], Hauptfenster->zugangsKommentare[1],
             Hauptfenster->zugangsKommentare[2], Hauptfenster->normalKommentar})
        EXPECT_FALSE(verborgen->isVisible()) << verborgen->metaObject()->className();
    // Without the counter the rows move up by 30: the first is at 10, the second at 10 + 32 = 42,
    // the first comment at 10 + 8 = 18.
    EXPECT_EQ(Hauptfenster->normalStartenKnopf->y(), 10);
    EXPECT_EQ(Hauptfenster->beendenKnopf->y(), 42);
    EXPECT_EQ(Hauptfenster->normalKommentar->y(), 18);
    EXPECT_TRUE(beendetDasProgramm([] { druecke(Hauptfenster, Qt::Key_Escape); }));
}

TEST_F(HauptfensterFenster, GroesseVierOhneZaehlerMitEinemKommentar)
{
    settings::TSetup setup = mitZugaengen(2, false);
    // Access 1 keeps "leer", so the sole comment has a gap above it. Its label must stay beside
    // its own button (74 + 8 = 82) and not move up.
    setup.Startsoftware[2].Kommentar = "nur hier";
    setup.Zahlsichtbar = "false";
    zeigeMit(setup);
    EXPECT_EQ(Hauptfenster->aussenhoehe(), 180);
    EXPECT_EQ(Hauptfenster->beendenKnopf->text(), "Programm b&eenden");
    EXPECT_TRUE(Hauptfenster->beendenKnopf->istAbbrechen());
    EXPECT_FALSE(Hauptfenster->zugangsKnoepfe[0]->istAbbrechen());
    EXPECT_EQ(
        (std::vector{Hauptfenster->normalStartenKnopf->y(), Hauptfenster->zugangsKnoepfe[0]->y(),
                     Hauptfenster->zugangsKnoepfe[1]->y(), Hauptfenster->beendenKnopf->y()}),
        (std::vector{10, 42, 74, 106}));
    EXPECT_FALSE(Hauptfenster->zugangsKommentare[0]->isVisible());
    EXPECT_TRUE(Hauptfenster->zugangsKommentare[1]->isVisible());
    EXPECT_EQ(Hauptfenster->zugangsKommentare[1]->y(), 82);
    EXPECT_EQ(Hauptfenster->aussenbreite(), 210 + Hauptfenster->zugangsKommentare[1]->breite());
}

TEST_F(HauptfensterFenster, FehlerhafteGroesseBehaeltDieKnoepfe)
{
    zeigeMit(mitZugaengen(1, false));
    // Size 0 must not disturb the rows of the valid showing before it, while the caption of the
    // normal start button still follows the new settings.
    settings::TSetup kaputt = mitZugaengen(1, false);
    kaputt.Groesse = 0;
    kaputt.Normalcaption = "Neu";
    zeigeMit(kaputt);
    EXPECT_EQ(meldungen.nimm(),
              std::vector<std::string>{
                  "Die Setupdatei ist fehlerhaft. Überprüfen oder entfernen Sie sie."});
    // An invalid size falls back to the height of size 5, not to the 180 that size 3 had before.
    EXPECT_EQ(Hauptfenster->aussenhoehe(), 245);
    EXPECT_EQ(Hauptfenster->normalStartenKnopf->text(), "Neu");
    EXPECT_EQ(Hauptfenster->zugangsKnoepfe[0]->text(), "Zugang 1");
    EXPECT_EQ(Hauptfenster->beendenKnopf->text(), "Programm b&eenden");
    EXPECT_TRUE(Hauptfenster->beendenKnopf->isVisible());
    // Der Endeknopf bleibt in seiner Reihe unter dem Zugang.
    EXPECT_EQ(Hauptfenster->beendenKnopf->y(), 104);
    EXPECT_FALSE(Hauptfenster->zugangsKnoepfe[1]->isVisible());
    EXPECT_TRUE(beendetDasProgramm([] { Hauptfenster->beendenKnopf->click(); }));
}

TEST_F(HauptfensterFenster, LesefehlerHaeltNachDemLesenAn)
{
    zeigeMit(mitZugaengen(1, false));
    // Ein Verzeichnis an der Stelle der Datei: weder lesbar noch neu anzulegen.
    std::filesystem::remove(verzeichnis.setupCfg());
    std::filesystem::create_directory(verzeichnis.setupCfg());
    Hauptfenster->verberge();
    Hauptfenster->zeige();
    const auto texte = meldungen.nimm();
    // Exactly one message must come. rfind with position 0 tests the prefix alone, so the rest of
    // the text stays open.
    ASSERT_EQ(texte.size(), 1u);
    EXPECT_EQ(texte[0].rfind("Fehler: ", 0), 0u) << texte[0];
    EXPECT_TRUE(Hauptfenster->isVisible());
    // Caption and height still come from the first showing. Falling back to the defaults would
    // mean size 2, with no access and a height of 150.
    EXPECT_EQ(Hauptfenster->zugangsKnoepfe[0]->text(), "Zugang 1");
    EXPECT_EQ(Hauptfenster->aussenhoehe(), 180);
}

TEST_F(HauptfensterFenster, MenueMitAllenEintraegenUndF1Beendet)
{
    zeigeMit(standard());
    std::vector<std::string> eintraege;
    // The lambda calls itself, so it needs a named std::function that it captures by reference. It
    // walks depth first, parent before children: "&Datei", then "&Datei/&Ende [F1]".
    const std::function<void(const QList<QAction*>&, const std::string&)> sammle =
        [&](const QList<QAction*>& aktionen, const std::string& pfad) {
            for (const QAction* aktion : aktionen) {
                const std::string name =
                    pfad + (aktion->isSeparator() ? "---" : utf8(aktion->text()));
                // The shortcut is added to the collected line alone; a submenu gets the plain name
                // as its path.
                eintraege.push_back(aktion->shortcut().isEmpty()
                                        ? name
                                        : name + " [" + utf8(aktion->shortcut().toString()) + "]");
                if (aktion->menu())
                    sammle(aktion->menu()->actions(), name + "/");
            }
        };
    sammle(Hauptfenster->findChild<QMenuBar*>()->actions(), "");
    EXPECT_EQ(eintraege, (std::vector<std::string>{
                             "&Datei",
                             "&Datei/&Ende [F1]",
                             "&Bearbeiten",
                             "&Bearbeiten/Hinzufügen",
                             "&Bearbeiten/Hinzufügen/   &Programme",
                             "&Bearbeiten/Hinzufügen/   &Telefongesellschafen",
                             "&Bearbeiten/&Optionen",
                             "&Hilfe",
                             "&Hilfe/Bedie&nung des Programms",
                             "&Hilfe/---",
                             "&Hilfe/&Info...",
                         }));
    EXPECT_TRUE(beendetDasProgramm([] { druecke(Hauptfenster, Qt::Key_F1); }));
}

TEST_F(HauptfensterFenster, MenueOeffnetEditorenUndOptionen)
{
    const std::vector<std::pair<QAction * hauptfenster::Hauptfenster::*, QWidget*>> faelle = {
        {&hauptfenster::Hauptfenster::programmeEintrag, Programmfenster},
        {&hauptfenster::Hauptfenster::telefongesellschaftenEintrag, Startsoftwarefenster},
        {&hauptfenster::Hauptfenster::optionenEintrag, Optionsfenster}};
    for (const auto& [aktion, ziel] : faelle) {
        zeigeMit(standard());
        (Hauptfenster->*aktion)->trigger();
        EXPECT_TRUE(ziel->isVisible()) << utf8(ziel->windowTitle());
        // Closed by hand, so that no editor is still open when the next round shows the main
        // window.
        ziel->hide();
    }
}

TEST_F(HauptfensterFenster, HilfeUeberMenueMerktDieHerkunft)
{
    settings::TSetup setup = standard();
    setup.Animation = "false";
    zeigeMit(setup);
    Hauptfenster->infoEintrag->trigger();
    EXPECT_EQ(Hilfefenster->herkunft(), fensterlogik::Hilfeherkunft::Info);
    EXPECT_TRUE(Hilfefenster->isVisible());
    EXPECT_FALSE(Hauptfenster->isVisible());

    // The first trigger hid the main window, so the state before the second is restored by hand.
    // One help window serves both entries, and herkunft tells them apart.
    Hilfefenster->verberge();
    Hauptfenster->zeige();
    Hauptfenster->bedienungEintrag->trigger();
    EXPECT_EQ(Hilfefenster->herkunft(), fensterlogik::Hilfeherkunft::Hauptfenster);
    EXPECT_TRUE(Hilfefenster->isVisible());
    EXPECT_FALSE(Hauptfenster->isVisible());
}

TEST_F(HauptfensterFenster, ZaehlerklicksZaehlenBisZumNaechstenZeigen)
{
    zeigeMit(standard());
    for (int klick = 1; klick <= 5; ++klick)
        QTest::mouseClick(Hauptfenster->zaehlerAnzeige, Qt::LeftButton);
    auto texte = meldungen.nimm();
    // The first four clicks give one message each and the fifth gives two: 4 + 2 = 6.
    EXPECT_EQ(texte.size(), 6u);
    EXPECT_EQ(texte.back(), "Langweilig :-(");
    // Showing the window again resets the click count. Otherwise the next click would be the sixth
    // and bring two messages.
    Hauptfenster->verberge();
    Hauptfenster->zeige();
    QTest::mouseClick(Hauptfenster->zaehlerAnzeige, Qt::LeftButton);
    EXPECT_EQ(meldungen.nimm(), std::vector<std::string>{"Klick mich :-)"});
}

TEST_F(HauptfensterFenster, NormalstartZaehltHerunterUndZeigtDannAufrufnummerText)
{
    settings::TSetup setup = standard();
    setup.DFUE = "false";
    setup.Schliessen = "false";
    setup.Programme[1] = {"/bin/true", "/bin", "1"};
    setup.Programme[2] = {"/bin/false", "/bin", "1"};
    setup.Aufrufnummer = 3;
    zeigeMit(setup);
    EXPECT_EQ(Hauptfenster->zaehlerAnzeige->text(), "2");
    Hauptfenster->normalStartenKnopf->click();
    EXPECT_EQ(shell.starts.size(), 2u);
    ASSERT_TRUE(Hauptfenster->countdownTakt->aktiv());
    EXPECT_EQ(Hauptfenster->countdownTakt->intervall(), 1000);
    // tick is called by hand, so the test doesn't wait for the 1000 ms interval.
    Hauptfenster->countdownTakt->tick();
    EXPECT_EQ(Hauptfenster->zaehlerAnzeige->text(), "1");
    EXPECT_TRUE(Hauptfenster->countdownTakt->aktiv());
    // The countdown ends here instead of showing 0. The text is then Aufrufnummer itself, 3, and
    // not the 2 it started from.
    Hauptfenster->countdownTakt->tick();
    EXPECT_EQ(Hauptfenster->zaehlerAnzeige->text(), "3");
    EXPECT_FALSE(Hauptfenster->countdownTakt->aktiv());
    EXPECT_TRUE(Hauptfenster->isVisible());
}

TEST_F(HauptfensterFenster, CountdownOhneZahlMeldetSichEinmal)
{
    zeigeMit(standard());
    // The countdown works on the label text, so a text that is no integer must stop it. If the
    // clock stayed on, further ticks would report again.
    Hauptfenster->zaehlerAnzeige->setzeText("abc");
    Hauptfenster->countdownTakt->setzeAktiv(true);
    Hauptfenster->countdownTakt->tick();
    EXPECT_EQ(meldungen.nimm(),
              std::vector<std::string>{"Fehler: 'abc' ist kein gültiger Integerwert"});
    EXPECT_FALSE(Hauptfenster->countdownTakt->aktiv());
}

TEST_F(HauptfensterFenster, NormalstartMitSchliessenBeendet)
{
    settings::TSetup setup = standard();
    setup.DFUE = "false";
    setup.Programme[1] = {"/bin/true", "/bin", "2"};
    setup.Aufrufnummer = 2;
    zeigeMit(setup);
    // Schliessen keeps its default here, and the normal start ends the program. With "false", as
    // in the countdown test above, the window stays.
    EXPECT_TRUE(beendetDasProgramm([] { Hauptfenster->normalStartenKnopf->click(); }));
    // One entry gives two starts, as its third field is "2".
    EXPECT_EQ(shell.starts.size(), 2u);
}

TEST_F(HauptfensterFenster, HinweisMitSeinenTextenFuehrtZumProgramm)
{
    starte();
    ASSERT_TRUE(Hinweisfenster->isVisible());
    EXPECT_FALSE(Hauptfenster->isVisible());
    EXPECT_EQ(Hinweisfenster->flaeche()->size(), QSize(272, 210));
    const std::vector<std::pair<ui::Etikett*, std::string>> texte = {
        {Hinweisfenster->willkommenEtikett, "Willkommen"},
        {Hinweisfenster->zeile1, "Sie benutzen dises Programm das erste mal?"},
        {Hinweisfenster->zeile2, "Dann empfehle ich Ihnen einen kurzen Blick"},
        {Hinweisfenster->zeile3, "in die Hilfe zu werfen, um einen groben Über-"},
        {Hinweisfenster->zeile4, "blick über die Fuktionen  und die Bedienung "},
        {Hinweisfenster->zeile5, "zu bekommen."},
        {Hinweisfenster->grussEtikett, "Viel Spaß beim surfen!"}};
    // The labels hold code page 1252 while the literals are UTF-8, so umlauts match just after
    // conversion. Spaces count too, including the double one and the last one in zeile4.
    for (const auto& [etikett, text] : texte)
        EXPECT_EQ(base::utf8AusCp1252(etikett->text()), text);
    EXPECT_TRUE(Hinweisfenster->willkommenEtikett->font().bold());
    EXPECT_TRUE(Hinweisfenster->willkommenEtikett->font().underline());
    EXPECT_EQ(Hinweisfenster->willkommenEtikett->font().pixelSize(), 19);
    EXPECT_EQ(Hinweisfenster->hilfeKnopf->text(), "Zur &Hilfe");
    EXPECT_EQ(Hinweisfenster->programmKnopf->text(), "Zum &Programm");

    // Escape leads on to the main window here; in the password query it ends the program.
    druecke(Hinweisfenster, Qt::Key_Escape);
    EXPECT_FALSE(Hinweisfenster->isVisible());
    EXPECT_TRUE(Hauptfenster->isVisible());
    EXPECT_FALSE(laufendesFensterset().einstellungen().lauf.ErsterStart);
}

TEST_F(HauptfensterFenster, HinweisOeffnetDieHilfeOhneMerker)
{
    starte();
    Hinweisfenster->hilfeKnopf->click();
    EXPECT_FALSE(Hinweisfenster->isVisible());
    EXPECT_FALSE(Hauptfenster->isVisible());
    EXPECT_TRUE(Hilfefenster->isVisible());
    // The hint has no origin value of its own: the help reports Hauptfenster although that window
    // isn't visible.
    EXPECT_EQ(Hilfefenster->herkunft(), fensterlogik::Hilfeherkunft::Hauptfenster);
}

class HauptfensterAbfrage : public Fenstertest {
protected:
    void SetUp() override
    {
        // The password must be in the file before starte, which decides whether to ask. If an
        // ASSERT fails in SetUp, gtest skips the test body, so the tests can rely on an open
        // query.
        settings::Setupdatei datei(standard());
        datei.setup.Passwort = "Geheim";
        datei.schreibsetup();
        starte();
        ASSERT_TRUE(Passwortabfrage->isVisible());
        ASSERT_FALSE(Hauptfenster->isVisible());
    }
    void gibEin(const QString& text)
    {
        // A wrong attempt leaves its text in the field. Clearing it makes each call one complete
        // attempt.
        Passwortabfrage->passwortFeld->clear();
        QTest::keyClicks(Passwortabfrage->passwortFeld, text);
        QTest::keyClick(Passwortabfrage->passwortFeld, Qt::Key_Return);
    }
};

TEST_F(HauptfensterAbfrage, TexteUndMaskierteEingabe)
{
    EXPECT_EQ(Passwortabfrage->flaeche()->size(), QSize(165, 118));
    EXPECT_EQ(Passwortabfrage->aufforderungEtikett->text(), "Passwort eingeben:");
    EXPECT_TRUE(Passwortabfrage->aufforderungEtikett->font().bold());
    EXPECT_TRUE(Passwortabfrage->aufforderungEtikett->font().underline());
    EXPECT_EQ(Passwortabfrage->aufforderungEtikett->font().pixelSize(), 13);
    EXPECT_EQ(Passwortabfrage->okKnopf->text(), "&OK");
    EXPECT_EQ(Passwortabfrage->beendenKnopf->text(), "Programm &beenden");
    EXPECT_TRUE(Passwortabfrage->passwortFeld->text().empty());
    QTest::keyClicks(Passwortabfrage->passwortFeld, "abc");
    EXPECT_EQ(Passwortabfrage->passwortFeld->displayText(), "***");
}

TEST_F(HauptfensterAbfrage, ZweiFalschDannRichtigMitEnter)
{
    // Differs from the stored password in the case of one letter, so case has to count.
    gibEin("geheim");
    gibEin("Falsch");
    EXPECT_EQ(Passwortabfrage->passwortFeld->text(), "Falsch");
    EXPECT_EQ(meldungen.nimm(),
              (std::vector<std::string>{"Das Passwort ist falsch!", "Das Passwort ist falsch!"}));
    EXPECT_TRUE(Passwortabfrage->isVisible());
    gibEin("Geheim");
    EXPECT_FALSE(Passwortabfrage->isVisible());
    EXPECT_TRUE(Hauptfenster->isVisible());
    // The right attempt neither adds to the count nor resets it.
    EXPECT_EQ(Passwortabfrage->Fehlversuche, 2);
}

// Wer den stehengebliebenen falschen Text nicht sieht, tippt das richtige Passwort einfach neu.
TEST_F(HauptfensterAbfrage, NachFalschemErsetztNeuesTippenDenText)
{
    gibEin("Falsch");
    EXPECT_EQ(Passwortabfrage->passwortFeld->text(), "Falsch");
    // gibEin would clear the field and hide what is tested here. If typing appended to the old
    // text, the attempt would be wrong and bring a second message.
    QTest::keyClicks(Passwortabfrage->passwortFeld, "Geheim");
    QTest::keyClick(Passwortabfrage->passwortFeld, Qt::Key_Return);
    EXPECT_EQ(meldungen.nimm(), std::vector<std::string>{"Das Passwort ist falsch!"});
    EXPECT_TRUE(Hauptfenster->isVisible());
}

// Ein Bildschirmleser (und jeder am Zugangsbus) hoert je getipptem Zeichen nur "*", auch beim
// Ersetzen, Loeschen und Leeren.
TEST_F(HauptfensterAbfrage, ZugangsbusErfaehrtKeinZeichenDesPassworts)
{
    // Created before the first key, because it hears messages only while it exists.
    const Mithoerer leser;
    gibEin("Falsch9");
    QTest::keyClicks(Passwortabfrage->passwortFeld, "Geheimx");
    // Removes the extra last letter, so the submitted text is right and deleting is covered as
    // well.
    QTest::keyClick(Passwortabfrage->passwortFeld, Qt::Key_Backspace);
    QTest::keyClick(Passwortabfrage->passwortFeld, Qt::Key_Return);
    EXPECT_EQ(meldungen.nimm(), std::vector<std::string>{"Das Passwort ist falsch!"});
    ASSERT_TRUE(Hauptfenster->isVisible());
    // Two attempts of seven typed characters make at least 14 insertions. Without this check the
    // test would also pass if nothing had been heard.
    EXPECT_GE(leser.einfuegungen(), 14);
    std::vector<std::string> klar;
    for (const QString& text : leser.klartext())
        klar.push_back(utf8(text));
    EXPECT_EQ(klar, std::vector<std::string>{});
}

TEST_F(HauptfensterAbfrage, DreimalFalschBeendet)
{
    gibEin("a");
    gibEin("b");
    // The third wrong attempt ends the program, so it runs inside beendetDasProgramm. It brings
    // the usual message and a final one, four in all.
    EXPECT_TRUE(beendetDasProgramm([this] { gibEin("c"); }));
    EXPECT_EQ(
        meldungen.nimm(),
        (std::vector<std::string>{
            "Das Passwort ist falsch!", "Das Passwort ist falsch!", "Das Passwort ist falsch!",
            "Das Passwort wurde dreimal falsch eingegeben. Das Programm wird beendet."}));
}

TEST_F(HauptfensterAbfrage, EscapeBeendet)
{
    // Leaving needs no password: Escape ends the program right after the start.
    EXPECT_TRUE(beendetDasProgramm([] { druecke(Passwortabfrage, Qt::Key_Escape); }));
}

} // namespace
