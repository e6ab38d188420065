/*
 * Plays through the use of Startsoftwarefenster on live widgets, from opening it out of
 * Hauptfenster to saving, removing, cancelling and returning from Hilfefenster, and also checks
 * accessible names and keyboard focus. The common start is starteMit, which prepares the setup
 * file and shows Hauptfenster, and then zurStartsoftware, which switches to the editor. Results
 * are looked for in the widgets, in the messages that meldungen has gathered and in the setup on
 * disk or in memory. The order matters: the file must be written before Hauptfenster is shown
 * again, and messages from opening are taken with nimm() before later ones are checked.
 */
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/texte.h"
#include "gemeinsam/fensterhilfe.h"
#include "gemeinsam/zugangsbaum.h"
#include "hauptfenster/hauptfenster.h"
#include "help/hilfefenster.h"
#include "settings/setup.h"
#include "settings/setupdatei.h"
#include "startsoftware/startsoftwarefenster.h"
#include "ui/auswahlbox.h"
#include "ui/behaelter.h"
#include "ui/eingabe.h"
#include "ui/etikett.h"
#include "ui/knopf.h"
#include "ui/zeitgeber.h"

namespace {

using Liste = std::vector<std::string>;

// "Voll" is expected when the editor opens and finds all three slots filled, "Tippen" when someone
// types into a box that only allows choosing.
const std::string Voll = "Ihr Speicher ist voll. Löschen sie einen Eintrag.";
const std::string Tippen = "Bitte wählen Sie aus der Box aus.";

// Needed wherever a text with umlauts comes out of a field or a dialog request as CP1252 and is
// compared with a UTF-8 literal. For plain ASCII both encodings have the same bytes, so those
// comparisons do without it.
std::string utf8(const std::string& cp1252)
{
    return base::utf8AusCp1252(cp1252);
}

// Fixture with the shared steps. The two tests below the closing brace of the unnamed namespace
// can still use it, because its names stay visible up to the end of this source file.
class StartsoftwareFenster : public Fenstertest {
protected:
    // setup.cfg mit n Zugangsprogrammen "A", "B", "C" (echte Dateien), dann das Hauptfenster.
    void starteMit(int n, const std::string& animation = "true")
    {
        settings::Setupdatei einstellungen;
        einstellungen.lesesetup();
        settings::TSetup& setup = einstellungen.setup;
        const Liste namen = {"A", "B", "C"};
        // k is the slot number and k - 1 the index into namen: slot 3 gets namen[2], "C". Four or
        // more programs are not possible here, as namen ends after three.
        for (int k = 1; k <= n; ++k)
            setup.Startsoftware[k] = {datei(namen[k - 1]), verzeichnis.pfad().string(),
                                      namen[k - 1], "leer"};
        // The count kept in the file runs two ahead of the filled slots, so one program gives 3
        // and two give 4. Many checks below rely on this, such as a Groesse of 4 after one of
        // three programs is removed.
        setup.Groesse = n + 2;
        setup.Animation = animation;
        einstellungen.schreibsetup();
        Hauptfenster->verberge(); // damit beiZeigen die Datei neu liest
        starte();
        // This ends only the helper if it fails, not the calling test.
        ASSERT_TRUE(Hauptfenster->isVisible());
    }

    // Returns the full path of a file that now exists, which an entry needs in order to pass the
    // check on saving.
    std::string datei(const std::string& name)
    {
        const auto pfad = verzeichnis.pfad() / name;
        Testverzeichnis::schreibe(pfad, "#!/bin/sh\n");
        return pfad.string();
    }

    // Eine Nummer aus der Liste waehlen, wie der Benutzer es tut.
    static void waehle(ui::Auswahlbox* box, const QString& nummer)
    {
        const int index = box->findText(nummer);
        // findText returns -1 for a number that is not in the list; the check keeps that from
        // being sent on as an index.
        ASSERT_GE(index, 0) << nummer.toStdString();
        emit box->activated(index);
    }

    // Goes through mouse events and not through click(), so the press reaches the button the way a
    // user's would.
    static void klicke(QAbstractButton* knopf) { QTest::mouseClick(knopf, Qt::LeftButton); }
};

TEST_F(StartsoftwareFenster, OeffnenMitNullZweiUndDreiProgrammen)
{
    struct Fall {
        int belegt;
        std::string box;
        Liste liste;
        std::string bezeichnung, anmerkung;
        Liste meldungen;
    };
    // Each row gives the filled slots, then what the editor must show. For 0 the first free slot
    // is 1 and the list has just that number; for 2 it is slot 3, listed above the filled ones.
    // For 3 there is no free slot, so the stored entry "C" appears together with a message.
    const std::vector<Fall> faelle = {
        {0, "1", {"1"}, "Startsoftware", "von 00.00 bis 24.00 Uhr", {}},
        {2, "3", {"3", "2", "1"}, "Startsoftware", "von 00.00 bis 24.00 Uhr", {}},
        {3, "3", {"3", "2", "1"}, "C", "leer", {Voll}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.belegt);
        starteMit(fall.belegt);
        // Starts as false in each round, so it can only become true through a message that comes
        // up while Hauptfenster is visible and the editor is not.
        bool hauptfensterBeiMeldung = false;
        meldungen.waehrendMeldung = [&](const std::string&) {
            hauptfensterBeiMeldung =
                Hauptfenster->isVisible() && !Startsoftwarefenster->isVisible();
        };
        laufendesFensterset().zurStartsoftware();
        EXPECT_EQ(meldungen.nimm(), fall.meldungen);
        // Expected to be true for three programs only, the one row with a message.
        EXPECT_EQ(hauptfensterBeiMeldung, !fall.meldungen.empty());
        EXPECT_TRUE(Startsoftwarefenster->isVisible());
        EXPECT_FALSE(Hauptfenster->isVisible());
        // 220 is the height with the panel folded up; opened, the editor measures 280.
        EXPECT_EQ(Startsoftwarefenster->aussenhoehe(), 220);
        EXPECT_FALSE(Startsoftwarefenster->entfernoptionenGruppe->isVisible());
        EXPECT_EQ(Startsoftwarefenster->aufrufnummerBox->text(), fall.box);
        EXPECT_EQ(Startsoftwarefenster->aufrufnummerBox->liste(), fall.liste);
        EXPECT_EQ(Startsoftwarefenster->zustand().zielplatz, std::stoi(fall.box));
        // Only slot 3 of the last row has a stored path to show; a free slot shows the
        // placeholder.
        EXPECT_EQ(utf8(Startsoftwarefenster->pfadFeld->text()),
                  fall.belegt == 3 ? verzeichnis.pfad().string() + "/C"
                                   : "Verzeichnis und Datei auswählen");
        EXPECT_EQ(Startsoftwarefenster->bezeichnungFeld->text(), fall.bezeichnung);
        EXPECT_EQ(Startsoftwarefenster->anmerkungFeld->text(), fall.anmerkung);

        // "&Abbrechen" (auch Escape) fuehrt zurueck und schreibt die Datei.
        EXPECT_TRUE(Startsoftwarefenster->abbrechenKnopf->istAbbrechen());
        // Without this the check on Groesse would pass even if the button wrote nothing, because
        // starteMit has already stored the same number.
        Testverzeichnis::schreibe(verzeichnis.setupCfg(), "");
        klicke(Startsoftwarefenster->abbrechenKnopf);
        EXPECT_FALSE(Startsoftwarefenster->isVisible());
        EXPECT_TRUE(Hauptfenster->isVisible());
        EXPECT_EQ(Testverzeichnis::liesSetup().Groesse, fall.belegt + 2);
    }
}

// Scheitert das Schreiben beim Abbrechen, kommt die Fehlerbox, und der Editor geht trotzdem
// zurueck ins Hauptfenster; die Entfernung bleibt im Speicher.
TEST_F(StartsoftwareFenster, AbbrechenFuehrtZurueckAuchWennSchreibenScheitert)
{
    // With the animation off, the panel opens within the click, and the next line can choose from
    // its box straight away.
    starteMit(2, "false");
    laufendesFensterset().zurStartsoftware();
    klicke(Startsoftwarefenster->entfernoptionenKnopf);
    waehle(Startsoftwarefenster->entfernnummerBox, "1");
    klicke(Startsoftwarefenster->nummerEntfernenKnopf);
    EXPECT_EQ(laufendesFensterset().einstellungen().setup.Startsoftware[1].Beschriftung, "B");
    // The file is replaced by a directory of the same name, which can be neither written nor read
    // as a file. Removing it comes first, because create_directory fails where a file is in the
    // way.
    std::filesystem::remove(verzeichnis.setupCfg());
    std::filesystem::create_directory(verzeichnis.setupCfg());
    klicke(Startsoftwarefenster->abbrechenKnopf);
    // Die zweite Box kommt vom Lesen des Hauptfensters.
    EXPECT_EQ(meldungen.nimm(),
              (Liste{"Fehler: Dateizugriff verweigert", "Fehler: Dateizugriff verweigert"}));
    EXPECT_FALSE(Startsoftwarefenster->isVisible());
    EXPECT_TRUE(Hauptfenster->isVisible());
    // The failed reading by Hauptfenster has not overwritten the settings in memory either: slot 1
    // still holds "B".
    EXPECT_EQ(laufendesFensterset().einstellungen().setup.Startsoftware[1].Beschriftung, "B");
}

TEST_F(StartsoftwareFenster, FragezeichenUndDurchsuchen)
{
    starteMit(0);
    laufendesFensterset().zurStartsoftware();
    const std::vector<std::pair<ui::Knopf*, std::string>> hilfen = {
        {Startsoftwarefenster->pfadFrage,
         "Geben Sie hier Pfad und Dateinamen der Startsoftware ein."},
        {Startsoftwarefenster->bezeichnungFrage,
         "Geben Sie hier eine Bezeichnung der Software ein. Diese wird dann "
         "auf dem Button zu sehen sein."},
        {Startsoftwarefenster->anmerkungFrage,
         "Hier können Sie noch eine Anmerkung zu der Startsoftware machen."},
        {Startsoftwarefenster->aufrufnummerFrage,
         "Wählen Sie hier eine ihrer schon eingegebenen Startsoftwares aus."},
        {Startsoftwarefenster->nummerEntfernenFrage, "Entfernt den gewählten Eintrag."},
    };
    // The list handed over by nimm() must hold this one text and nothing from the button before,
    // so every round starts with no messages pending.
    for (const auto& [knopf, text] : hilfen) {
        Startsoftwarefenster->entfernoptionenGruppe->show(); // Das Fragezeichen liegt in der Tafel
        klicke(knopf);
        EXPECT_EQ(meldungen.nimm(), Liste{text});
    }

    // An empty optional plays the user who closes the dialog without choosing; the field must then
    // stay as it was.
    dateidialog.antwort = std::nullopt;
    klicke(Startsoftwarefenster->durchsuchenKnopf);
    EXPECT_EQ(utf8(Startsoftwarefenster->pfadFeld->text()), "Verzeichnis und Datei auswählen");
    // Stops the test if the button did not ask for a file, since the lines below read from that
    // request.
    ASSERT_TRUE(dateidialog.letzteAnfrage);
    EXPECT_EQ(utf8(dateidialog.letzteAnfrage->titel), "Telefongesellschaft öffnen");
    EXPECT_EQ(utf8(dateidialog.letzteAnfrage->filter),
              "Ausführbare Dateien (*.exe.)(*.bat*)(*.com)|*.exe;*.bat;*.com|Alle Dateien|*.*|"
              "Anwendungen|*.desktop");
    EXPECT_EQ(dateidialog.letzteAnfrage->startverzeichnis, "C:\\");
    // The dialog answers in CP1252, where "ä" is one byte. The check below reads the field as a
    // QString, so it fails if that byte is not turned into the right character.
    dateidialog.antwort = base::cp1252AusUtf8("/opt/zugang/wählen");
    klicke(Startsoftwarefenster->durchsuchenKnopf);
    EXPECT_EQ(Startsoftwarefenster->pfadFeld->QLineEdit::text(),
              QString::fromUtf8("/opt/zugang/wählen"));
}

TEST_F(StartsoftwareFenster, GetipptesSpeichernLandetImErstenFreienPlatz)
{
    starteMit(1);
    laufendesFensterset().zurStartsoftware();
    // An existing file is needed here; with an invented path the editor would stay open and report
    // the missing file.
    const std::string pfad = datei("zugang.sh");
    // The placeholder is removed before typing, so that the field holds nothing but the typed
    // path.
    Startsoftwarefenster->pfadFeld->clear();
    tippe(Startsoftwarefenster->pfadFeld, QString::fromStdString("\"" + pfad + "\""));
    Startsoftwarefenster->bezeichnungFeld->clear();
    tippe(Startsoftwarefenster->bezeichnungFeld, "T-Online");
    // Nothing is typed into the remark, and the entry is then stored with "leer" in its place.
    Startsoftwarefenster->anmerkungFeld->clear();
    klicke(Startsoftwarefenster->speichernKnopf);
    EXPECT_FALSE(Startsoftwarefenster->isVisible());
    EXPECT_TRUE(Hauptfenster->isVisible());
    const auto gelesen = Testverzeichnis::liesSetup();
    EXPECT_EQ(gelesen.Groesse, 4);
    // Path without the typed quotes, its directory, the caption and the remark. The entry belongs
    // in slot 2, because slot 1 was the only one filled.
    const settings::TStartsoftwareEintrag erwartet = {pfad, verzeichnis.pfad().string(), "T-Online",
                                                      "leer"};
    EXPECT_EQ(gelesen.Startsoftware[2], erwartet);
}

// Hinter der Meldung der fehlenden Datei stehen die Felder schon bereinigt: der Pfad ohne
// Anfuehrungszeichen, die zu lange Bezeichnung durch ihre Vorgabe ersetzt.
TEST_F(StartsoftwareFenster, AbgelehntesSpeichernZeigtDieBereinigtenFelderVorDerMeldung)
{
    starteMit(0);
    laufendesFensterset().zurStartsoftware();
    Startsoftwarefenster->pfadFeld->setzeText("\"/fehlt/zugang\"");
    // The message allows at most 100 characters, so 101 is the shortest length that is refused.
    Startsoftwarefenster->bezeichnungFeld->setzeText(std::string(101, 'x'));
    std::vector<std::pair<std::string, std::string>> felder;
    // Records both fields at the moment of each message. Looking only after the click would not
    // show whether they were cleaned before or after the second message.
    meldungen.waehrendMeldung = [&](const std::string&) {
        felder.emplace_back(Startsoftwarefenster->pfadFeld->text(),
                            Startsoftwarefenster->bezeichnungFeld->text());
    };
    Startsoftwarefenster->speichernKnopf->click();
    EXPECT_EQ(meldungen.nimm(),
              (Liste{"Anmerkung und Bezeichnung dürfen maximal 100 Zeichen lang sein.",
                     "Die angegebene Datei existiert nicht. Wählen sie ein Programm aus oder "
                     "klicken sie auf Abbrechen."}));
    using Felder = std::pair<std::string, std::string>;
    // One pair per message: as entered for the complaint about the length, then without quotes and
    // with the default caption for the missing file.
    EXPECT_EQ(felder, (std::vector<Felder>{{"\"/fehlt/zugang\"", std::string(101, 'x')},
                                           {"/fehlt/zugang", "Startsoftware"}}));
    // Nothing was saved, so the editor stays open for a correction.
    EXPECT_TRUE(Startsoftwarefenster->isVisible());
}

TEST_F(StartsoftwareFenster, GetippteNummerZeigtDenLetztenBelegtenPlatz)
{
    starteMit(2);
    laufendesFensterset().zurStartsoftware();
    // On opening, the box stood on the free slot 3. The refused typing moves it to slot 2 and
    // loads that entry.
    tippe(Startsoftwarefenster->aufrufnummerBox, "1");
    EXPECT_EQ(meldungen.nimm(), Liste{Tippen});
    EXPECT_EQ(Startsoftwarefenster->aufrufnummerBox->text(), "2");
    EXPECT_EQ(Startsoftwarefenster->bezeichnungFeld->text(), "B");
    // The default text appears although "leer" is stored for slot 2.
    EXPECT_EQ(Startsoftwarefenster->anmerkungFeld->text(), "von 00.00 bis 24.00 Uhr");

    // "&Speichern" schreibt jetzt Platz 2.
    Startsoftwarefenster->bezeichnungFeld->setzeText("Neu");
    klicke(Startsoftwarefenster->speichernKnopf);
    // The path of "B" points to an existing file, so saving goes through. Groesse stays at 4
    // because slot 2 was already filled.
    const auto gelesen = Testverzeichnis::liesSetup();
    EXPECT_EQ(gelesen.Startsoftware[2].Beschriftung, "Neu");
    EXPECT_EQ(gelesen.Groesse, 4);
}

TEST_F(StartsoftwareFenster, EntfernenMitAnimierterTafel)
{
    starteMit(3);
    laufendesFensterset().zurStartsoftware();
    // Takes the message from opening, so that the later checks see only what the panel itself
    // reports.
    EXPECT_EQ(meldungen.nimm(), Liste{Voll});

    klicke(Startsoftwarefenster->entfernoptionenKnopf);
    EXPECT_TRUE(Startsoftwarefenster->animationsZeitgeber->aktiv());
    EXPECT_EQ(Startsoftwarefenster->animationsZeitgeber->intervall(), 100);
    EXPECT_EQ(Startsoftwarefenster->entfernnummerBox->liste(), (Liste{"3", "2", "1"}));
    // Twelve ticks make up the 60 between 220 and 280. The group is still hidden then, as the
    // panel's contents come with one further tick, which also ends the timer.
    for (int tick = 1; tick <= 12; ++tick)
        Startsoftwarefenster->animationsZeitgeber->tick();
    EXPECT_EQ(Startsoftwarefenster->aussenhoehe(), 280);
    EXPECT_FALSE(Startsoftwarefenster->entfernoptionenGruppe->isVisible());
    Startsoftwarefenster->animationsZeitgeber->tick();
    EXPECT_EQ(Startsoftwarefenster->aussenhoehe(), 280);
    EXPECT_TRUE(Startsoftwarefenster->entfernoptionenGruppe->isVisible());
    EXPECT_FALSE(Startsoftwarefenster->animationsZeitgeber->aktiv());

    // Removes the first of three, so that both remaining entries have to move: "B" from 2 to 1 and
    // "C" from 3 to 2. Slot 3 becomes the empty entry.
    waehle(Startsoftwarefenster->entfernnummerBox, "1");
    klicke(Startsoftwarefenster->nummerEntfernenKnopf);
    const auto gelesen = Testverzeichnis::liesSetup();
    EXPECT_EQ(gelesen.Groesse, 4);
    EXPECT_EQ(gelesen.Startsoftware[1].Beschriftung, "B");
    EXPECT_EQ(gelesen.Startsoftware[2].Beschriftung, "C");
    EXPECT_EQ(gelesen.Startsoftware[3], settings::leereStartsoftware());
    // Slot 3 is listed as before, now as the free one, and the fields show defaults. The removal
    // box offers only the filled slots, so its list shrinks to "2" and "1".
    EXPECT_EQ(Startsoftwarefenster->aufrufnummerBox->text(), "3");
    EXPECT_EQ(Startsoftwarefenster->aufrufnummerBox->liste(), (Liste{"3", "2", "1"}));
    EXPECT_EQ(Startsoftwarefenster->bezeichnungFeld->text(), "Startsoftware");
    EXPECT_EQ(Startsoftwarefenster->entfernnummerBox->text(), "");
    EXPECT_EQ(Startsoftwarefenster->entfernnummerBox->liste(), (Liste{"2", "1"}));
    EXPECT_TRUE(Startsoftwarefenster->entfernoptionenGruppe->isVisible());

    // Getippt wird nicht, auch nicht mit Strg+V (Steuerzeichen 0x16): die Box leert sich.
    // Nur ueber das Kontextmenue Eingefuegtes kommt an; Unsinn ist dann ein Plattformfehler.
    tippe(Startsoftwarefenster->entfernnummerBox, "2");
    EXPECT_EQ(meldungen.nimm(), Liste{Tippen});
    EXPECT_EQ(Startsoftwarefenster->entfernnummerBox->text(), "");
    QApplication::clipboard()->setText("x");
    // Built by hand so that its text is exactly the control character: 0x56 for "V" less 0x40
    // gives 0x16.
    QKeyEvent einfuegen(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
    // sendEvent returns after the event has been handled, so the message can be checked directly
    // afterwards.
    QApplication::sendEvent(Startsoftwarefenster->entfernnummerBox, &einfuegen);
    EXPECT_EQ(meldungen.nimm(), Liste{Tippen});
    EXPECT_EQ(Startsoftwarefenster->entfernnummerBox->text(), "");
    // paste() works on the inner line edit and sends no key event to the box. The "x" therefore
    // gets in, is reported as not being a number and stays in the box.
    Startsoftwarefenster->entfernnummerBox->lineEdit()->paste();
    EXPECT_EQ(meldungen.nimm(), Liste{"Fehler: 'x' ist kein gültiger Integerwert"});
    EXPECT_EQ(Startsoftwarefenster->entfernnummerBox->text(), "x");

    // "A&bbrechen" schliesst in 12 Ticks; "&Abbrechen" holt nichts zurueck.
    klicke(Startsoftwarefenster->gruppeSchliessenKnopf);
    // The contents vanish before the first tick; only then does the height go back from 280 to
    // 220. Unlike opening, this takes no thirteenth tick.
    EXPECT_FALSE(Startsoftwarefenster->entfernoptionenGruppe->isVisible());
    for (int tick = 1; tick <= 12; ++tick)
        Startsoftwarefenster->animationsZeitgeber->tick();
    EXPECT_EQ(Startsoftwarefenster->aussenhoehe(), 220);
    EXPECT_FALSE(Startsoftwarefenster->animationsZeitgeber->aktiv());
    klicke(Startsoftwarefenster->abbrechenKnopf);
    // The removal was written when it happened, and leaving the editor keeps it.
    EXPECT_EQ(Testverzeichnis::liesSetup().Startsoftware[1].Beschriftung, "B");
    EXPECT_TRUE(Hauptfenster->isVisible());
}

// Pfeil ab in der frisch gefuellten, leeren Entfernbox nimmt die oberste Nummer.
TEST_F(StartsoftwareFenster, PfeilAbWaehltDenErstenEintragDerEntfernliste)
{
    starteMit(3, "false");
    laufendesFensterset().zurStartsoftware();
    EXPECT_EQ(meldungen.nimm(), Liste{Voll});
    klicke(Startsoftwarefenster->entfernoptionenKnopf);
    // An empty box has no chosen entry yet, so the key goes to the first one, which is the highest
    // number.
    QTest::keyClick(Startsoftwarefenster->entfernnummerBox, Qt::Key_Down);
    EXPECT_EQ(Startsoftwarefenster->entfernnummerBox->text(), "3");
    klicke(Startsoftwarefenster->nummerEntfernenKnopf);
    // Slot 3 was the last one, so nothing moves: "B" stays in slot 2 and Groesse goes from 5 to 4.
    EXPECT_EQ(Testverzeichnis::liesSetup().Groesse, 4);
    EXPECT_EQ(Testverzeichnis::liesSetup().Startsoftware[2].Beschriftung, "B");

    // The removal has emptied the box again, so the key once more takes the first entry, now "2".
    QTest::keyClick(Startsoftwarefenster->entfernnummerBox, Qt::Key_Down);
    EXPECT_EQ(Startsoftwarefenster->entfernnummerBox->text(), "2");
    // Die Nummernbox steht auf "3" und ist gewaehlt: Pfeil ab geht zu "2".
    QTest::keyClick(Startsoftwarefenster->aufrufnummerBox, Qt::Key_Down);
    EXPECT_EQ(Startsoftwarefenster->aufrufnummerBox->text(), "2");
    EXPECT_EQ(Startsoftwarefenster->bezeichnungFeld->text(), "B");
}

TEST_F(StartsoftwareFenster, RueckkehrAusDerHilfeBehaeltFelderUndPlatz)
{
    starteMit(2, "false");
    laufendesFensterset().zurStartsoftware();
    waehle(Startsoftwarefenster->aufrufnummerBox, "1");
    EXPECT_EQ(Startsoftwarefenster->bezeichnungFeld->text(), "A");
    // Changed but not saved, so after the return from the help it can only come from the editor
    // itself.
    Startsoftwarefenster->bezeichnungFeld->setzeText("Anders");
    klicke(Startsoftwarefenster->entfernoptionenKnopf);
    EXPECT_EQ(Startsoftwarefenster->aussenhoehe(), 280);

    klicke(Startsoftwarefenster->hilfeKnopf);
    // The help window keeps where it was opened from; its own cancel button must lead back there.
    EXPECT_EQ(Hilfefenster->herkunft(), fensterlogik::Hilfeherkunft::Startsoftware);
    EXPECT_FALSE(Startsoftwarefenster->isVisible());
    ASSERT_TRUE(Hilfefenster->isVisible());
    QAbstractButton* zurueck = nullptr;
    // Searches all buttons inside the help window for this caption. If none matches, zurueck stays
    // null and the test stops before the click.
    for (auto* knopf : Hilfefenster->findChildren<QAbstractButton*>())
        if (knopf->text() == "&Abbrechen")
            zurueck = knopf;
    ASSERT_NE(zurueck, nullptr);
    klicke(zurueck);

    ASSERT_TRUE(Startsoftwarefenster->isVisible());
    EXPECT_FALSE(Hilfefenster->isVisible());
    // The panel was open at 280 when the help was called and is folded up on return, while caption
    // and slot number are kept.
    EXPECT_EQ(Startsoftwarefenster->aussenhoehe(), 220);
    EXPECT_FALSE(Startsoftwarefenster->entfernoptionenGruppe->isVisible());
    EXPECT_EQ(Startsoftwarefenster->bezeichnungFeld->text(), "Anders");
    EXPECT_EQ(Startsoftwarefenster->aufrufnummerBox->text(), "1");
    // Slot 1 is still the target, so its caption changes and the number of entries does not.
    klicke(Startsoftwarefenster->speichernKnopf);
    const auto gelesen = Testverzeichnis::liesSetup();
    EXPECT_EQ(gelesen.Startsoftware[1].Beschriftung, "Anders");
    EXPECT_EQ(gelesen.Groesse, 4);
}

} // namespace

TEST_F(StartsoftwareFenster, BildschirmleserNenntJedesElementBeimEigenenNamen)
{
    starteMit(2, "false");
    laufendesFensterset().zurStartsoftware();
    // The panel is opened because its controls are part of the expected names too.
    klicke(Startsoftwarefenster->entfernoptionenKnopf);
    using R = QAccessible::Role;
    // Question mark buttons are named after the field they explain, since several of them would
    // otherwise sound alike. "Entfernoptionen" occurs twice, as a button and as a group, told
    // apart by the role.
    const std::vector<std::tuple<QWidget*, R, QString>> erwartet = {
        {Startsoftwarefenster->startsoftwareGruppe, R::Grouping, "Startsoftware auswählen"},
        {Startsoftwarefenster->pfadFeld, R::EditableText, "Startsoftware"},
        {Startsoftwarefenster->pfadFrage, R::Button, "Hilfe zu Startsoftware"},
        {Startsoftwarefenster->durchsuchenKnopf, R::Button, "Durchsuchen"},
        {Startsoftwarefenster->bezeichnungFeld, R::EditableText, "Bezeichnung"},
        {Startsoftwarefenster->bezeichnungFrage, R::Button, "Hilfe zu Bezeichnung"},
        {Startsoftwarefenster->aufrufnummerBox, R::ComboBox, "Startsoftware Nummer"},
        {Startsoftwarefenster->aufrufnummerFrage, R::Button, "Hilfe zu Startsoftware Nummer"},
        {Startsoftwarefenster->anmerkungFeld, R::EditableText, "Anmerkung"},
        {Startsoftwarefenster->anmerkungFrage, R::Button, "Hilfe zu Anmerkung"},
        {Startsoftwarefenster->speichernKnopf, R::Button, "Speichern"},
        {Startsoftwarefenster->entfernoptionenKnopf, R::Button, "Entfernoptionen"},
        {Startsoftwarefenster->abbrechenKnopf, R::Button, "Abbrechen"},
        {Startsoftwarefenster->hilfeKnopf, R::Button, "Hilfe"},
        {Startsoftwarefenster->entfernoptionenGruppe, R::Grouping, "Entfernoptionen"},
        {Startsoftwarefenster->entfernnummerBox, R::ComboBox, "Startsoftware Nummer zum Entfernen"},
        {Startsoftwarefenster->nummerEntfernenKnopf, R::Button, "gewählte Startsoftware entfernen"},
        {Startsoftwarefenster->nummerEntfernenFrage, R::Button,
         "Hilfe zu Startsoftware Nummer zum Entfernen"},
        {Startsoftwarefenster->gruppeSchliessenKnopf, R::Button, "Entfernoptionen abbrechen"},
    };
    // Keyed by widget, so that the order in which the tree is walked plays no part. If a widget
    // came up twice, emplace would keep its first entry.
    std::map<QWidget*, Zugangseintrag> baum;
    for (const auto& eintrag : zugangsbaum(Startsoftwarefenster))
        baum.emplace(eintrag.element, eintrag);
    for (const auto& [element, rolle, name] : erwartet) {
        // at() throws for an unknown key, hence the fatal check before it.
        ASSERT_TRUE(baum.contains(element)) << name.toStdString();
        EXPECT_EQ(baum.at(element).rolle, rolle) << name.toStdString();
        EXPECT_EQ(baum.at(element).name, name);
    }
    // An element missing from the table is caught here if it has no name or shares one in a way
    // that counts as a double.
    EXPECT_EQ(namenlosOderDoppelt(Startsoftwarefenster), std::vector<QString>{});
    // Eine Auswahlbox heisst nach ihrem Etikett, nicht nach ihrem Wert (so nannte Qt sie); das
    // Etikett ist zudem ueber "beschriftet von" mit ihr verbunden.
    EXPECT_TRUE(beschriftetVon(Startsoftwarefenster->aufrufnummerBox,
                               Startsoftwarefenster->aufrufnummerEtikett));
    EXPECT_TRUE(beschriftetVon(Startsoftwarefenster->entfernnummerBox,
                               Startsoftwarefenster->entfernnummerEtikett));
}

TEST_F(StartsoftwareFenster, FokusBeimOeffnenUndMitDenEntfernoptionen)
{
    starteMit(2, "false");
    // The lambda looks the focus up anew on each call. focusWidget() works within the editor and
    // does not depend on its being the active window.
    auto fokus = [] { return Startsoftwarefenster->focusWidget(); };
    // Opening a second time must give the same picture, although the editor was left with the
    // focus on another field.
    for (int runde = 1; runde <= 2; ++runde) {
        SCOPED_TRACE(runde);
        laufendesFensterset().zurStartsoftware();
        // Tippen ersetzt den ganz markierten Platzhalter.
        EXPECT_EQ(fokus(), Startsoftwarefenster->pfadFeld);
        EXPECT_EQ(Startsoftwarefenster->pfadFeld->selectedText(),
                  Startsoftwarefenster->pfadFeld->QLineEdit::text());

        // click() is used because a mouse press could move the focus by itself and hide whether
        // the editor does it.
        Startsoftwarefenster->entfernoptionenKnopf->click();
        EXPECT_EQ(fokus(), Startsoftwarefenster->entfernnummerBox);
        Startsoftwarefenster->gruppeSchliessenKnopf->click();
        EXPECT_EQ(fokus(), Startsoftwarefenster->entfernoptionenKnopf);
        // Mit "&Entfernoptionen" zu, waehrend der Fokus in der Gruppe steht.
        Startsoftwarefenster->entfernoptionenKnopf->click();
        // The same button opens and closes the panel. The focus was inside the group that is now
        // hidden, so it has to be moved to a control that is still visible.
        Startsoftwarefenster->entfernoptionenKnopf->click();
        EXPECT_TRUE(Startsoftwarefenster->entfernoptionenGruppe->isHidden());
        EXPECT_EQ(fokus(), Startsoftwarefenster->entfernoptionenKnopf);

        // Moves the focus away from pfadFeld before leaving, so that the next round can tell a
        // fresh start from a remembered focus.
        Startsoftwarefenster->bezeichnungFeld->setFocus();
        klicke(Startsoftwarefenster->abbrechenKnopf);
    }
}
