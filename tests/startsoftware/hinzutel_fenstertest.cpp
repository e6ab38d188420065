/*
 * Drives the form hinzutel through its real widgets: opening it from Form1, editing and saving a
 * slot, removing one in the fold-out panel, visiting the help form, and what a screen reader and
 * the keyboard focus get to see. Every test starts with starteMit, which writes a setup file with
 * n filled slots and brings up Form1, followed by zurStartsoftware, which opens the form. The
 * checks then compare the widgets, the messages collected in meldungen and the setup read back
 * from disk. Since nimm() hands over the messages gathered so far, a test takes those from opening
 * the form before it provokes new ones.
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

#include "app/form1.h"
#include "base/texte.h"
#include "gemeinsam/fensterhilfe.h"
#include "gemeinsam/zugangsbaum.h"
#include "help/hilfe.h"
#include "settings/setup.h"
#include "settings/setupdatei.h"
#include "startsoftware/hinzutel.h"
#include "ui/auswahlbox.h"
#include "ui/behaelter.h"
#include "ui/eingabe.h"
#include "ui/etikett.h"
#include "ui/knopf.h"
#include "ui/zeitgeber.h"

namespace {

using Liste = std::vector<std::string>;

// Messages are compared with these UTF-8 texts as they stand, umlauts included; the placeholder of
// the path field, by contrast, has to go through utf8() first.
const std::string Voll = "Ihr Speicher ist voll. Löschen sie einen Eintrag.";
const std::string Tippen = "Bitte wählen Sie aus der Box aus.";

// The fields hand out CP1252 bytes while the literals here are UTF-8. The "ä" in "auswählen" is
// the single byte 0xE4 in one and 0xC3 0xA4 in the other, so a direct comparison would fail.
std::string utf8(const std::string& cp1252)
{
    return base::utf8AusCp1252(cp1252);
}

// Holds the steps shared by the tests. Helpers with an ASSERT must return void, and a failure
// there leaves only the helper: the test body carries on after the call.
class StartsoftwareFenster : public Fenstertest {
protected:
    // setup.cfg mit n Zugangsprogrammen "A", "B", "C" (echte Dateien), dann das Hauptfenster.
    void starteMit(int n, const std::string& animation = "true")
    {
        // The settings are read before they are changed, so that what goes back to disk differs
        // only in the slots, Groesse and Animation.
        settings::Setupdatei einstellungen;
        einstellungen.lesesetup();
        settings::TSetup& setup = einstellungen.setup;
        const Liste namen = {"A", "B", "C"};
        // Slots count from 1 but namen from 0, so k = 2 takes namen[1], which is "B". As there are
        // three names, n must lie between 0 and 3.
        for (int k = 1; k <= n; ++k)
            setup.Startsoftware[k] = {datei(namen[k - 1]), verzeichnis.pfad().string(),
                                      namen[k - 1], "leer"};
        // Groesse is two more than the number of filled slots: 0 programs give 2, three give 5.
        // The next free slot is therefore Groesse - 1, for example 3 when two are filled.
        setup.Groesse = n + 2;
        setup.Animation = animation;
        einstellungen.schreibsetup();
        Form1->verberge(); // damit beiZeigen die Datei neu liest
        starte();
        ASSERT_TRUE(Form1->isVisible());
    }

    // The file is really created because the form refuses to save an entry whose file does not
    // exist.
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
        ASSERT_GE(index, 0) << nummer.toStdString();
        // Qt sends activated when the user picks an entry; a plain setCurrentIndex would not send
        // it.
        emit box->activated(index);
    }

    // Press and release go to the widget as events, so a button that takes focus on a click gets
    // it here too. A call to click() on the button leaves that out.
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
    // With a free slot the form offers that one with default texts: two programs fill slots 1 and
    // 2, so the box stands on "3". With three programs nothing is free, so the last slot is shown
    // with its stored values and the message Voll appears.
    const std::vector<Fall> faelle = {
        {0, "1", {"1"}, "Startsoftware", "von 00.00 bis 24.00 Uhr", {}},
        {2, "3", {"3", "2", "1"}, "Startsoftware", "von 00.00 bis 24.00 Uhr", {}},
        {3, "3", {"3", "2", "1"}, "C", "leer", {Voll}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.belegt);
        starteMit(fall.belegt);
        bool hauptfensterBeiMeldung = false;
        // The hook refers to the flag of the current round, so it is set anew in each round. If no
        // message comes up it does not run and the flag stays false.
        meldungen.waehrendMeldung = [&](const std::string&) {
            hauptfensterBeiMeldung = Form1->isVisible() && !hinzutel->isVisible();
        };
        laufendesFensterset().zurStartsoftware();
        EXPECT_EQ(meldungen.nimm(), fall.meldungen);
        // The message has to come before the change of windows, while Form1 is still visible and
        // hinzutel is not.
        EXPECT_EQ(hauptfensterBeiMeldung, !fall.meldungen.empty());
        EXPECT_TRUE(hinzutel->isVisible());
        EXPECT_FALSE(Form1->isVisible());
        EXPECT_EQ(hinzutel->aussenhoehe(), 220);
        EXPECT_FALSE(hinzutel->entfernoptionenGruppe->isVisible());
        EXPECT_EQ(hinzutel->aufrufnummerBox->text(), fall.box);
        EXPECT_EQ(hinzutel->aufrufnummerBox->liste(), fall.liste);
        // The slot that saving will write to must agree with the number the user sees.
        EXPECT_EQ(hinzutel->zustand().zielplatz, std::stoi(fall.box));
        EXPECT_EQ(utf8(hinzutel->pfadFeld->text()), fall.belegt == 3
                                                        ? verzeichnis.pfad().string() + "/C"
                                                        : "Verzeichnis und Datei auswählen");
        EXPECT_EQ(hinzutel->bezeichnungFeld->text(), fall.bezeichnung);
        EXPECT_EQ(hinzutel->anmerkungFeld->text(), fall.anmerkung);

        // "&Abbrechen" (auch Escape) fuehrt zurueck und schreibt die Datei.
        EXPECT_TRUE(hinzutel->abbrechenKnopf->istAbbrechen());
        // The file from starteMit already holds the expected Groesse. Overwriting it first means
        // that the value read below can only come from a write caused by the button.
        Testverzeichnis::schreibe(verzeichnis.setupCfg(), "");
        klicke(hinzutel->abbrechenKnopf);
        EXPECT_FALSE(hinzutel->isVisible());
        EXPECT_TRUE(Form1->isVisible());
        EXPECT_EQ(Testverzeichnis::liesSetup().Groesse, fall.belegt + 2);
    }
}

// Scheitert das Schreiben beim Abbrechen, kommt die Fehlerbox, und der Editor geht trotzdem
// zurueck ins Hauptfenster; die Entfernung bleibt im Speicher.
TEST_F(StartsoftwareFenster, AbbrechenFuehrtZurueckAuchWennSchreibenScheitert)
{
    // Without animation the panel is open as soon as the click returns, so its controls can be
    // used without any ticks.
    starteMit(2, "false");
    laufendesFensterset().zurStartsoftware();
    klicke(hinzutel->entfernoptionenKnopf);
    waehle(hinzutel->entfernnummerBox, "1");
    klicke(hinzutel->nummerEntfernenKnopf);
    // Removing slot 1, which held "A", moves "B" down from slot 2.
    EXPECT_EQ(laufendesFensterset().einstellungen().setup.Startsoftware[1].Beschriftung, "B");
    // A directory under the name of the file makes both writing and reading fail, whatever rights
    // the test runs with. The file has to go first, since no directory can be created over it.
    std::filesystem::remove(verzeichnis.setupCfg());
    std::filesystem::create_directory(verzeichnis.setupCfg());
    klicke(hinzutel->abbrechenKnopf);
    // Die zweite Box kommt vom Lesen des Hauptfensters.
    EXPECT_EQ(meldungen.nimm(),
              (Liste{"Fehler: Dateizugriff verweigert", "Fehler: Dateizugriff verweigert"}));
    EXPECT_FALSE(hinzutel->isVisible());
    EXPECT_TRUE(Form1->isVisible());
    EXPECT_EQ(laufendesFensterset().einstellungen().setup.Startsoftware[1].Beschriftung, "B");
}

TEST_F(StartsoftwareFenster, FragezeichenUndDurchsuchen)
{
    starteMit(0);
    laufendesFensterset().zurStartsoftware();
    const std::vector<std::pair<ui::Knopf*, std::string>> hilfen = {
        {hinzutel->pfadFrage, "Geben Sie hier Pfad und Dateinamen der Startsoftware ein."},
        {hinzutel->bezeichnungFrage,
         "Geben Sie hier eine Bezeichnung der Software ein. Diese wird dann "
         "auf dem Button zu sehen sein."},
        {hinzutel->anmerkungFrage,
         "Hier können Sie noch eine Anmerkung zu der Startsoftware machen."},
        {hinzutel->aufrufnummerFrage,
         "Wählen Sie hier eine ihrer schon eingegebenen Startsoftwares aus."},
        {hinzutel->nummerEntfernenFrage, "Entfernt den gewählten Eintrag."},
    };
    // Each click is compared with a list of exactly one message, so a second box or one left over
    // from the previous button would show up.
    for (const auto& [knopf, text] : hilfen) {
        hinzutel->entfernoptionenGruppe->show(); // Das Fragezeichen liegt in der Tafel
        klicke(knopf);
        EXPECT_EQ(meldungen.nimm(), Liste{text});
    }

    // No answer stands for a cancelled dialog: the path field must keep its placeholder.
    dateidialog.antwort = std::nullopt;
    klicke(hinzutel->durchsuchenKnopf);
    EXPECT_EQ(utf8(hinzutel->pfadFeld->text()), "Verzeichnis und Datei auswählen");
    // The request is dereferenced in the next lines, so the test ends here if no dialog was asked
    // for.
    ASSERT_TRUE(dateidialog.letzteAnfrage);
    EXPECT_EQ(utf8(dateidialog.letzteAnfrage->titel), "Telefongesellschaft öffnen");
    EXPECT_EQ(utf8(dateidialog.letzteAnfrage->filter),
              "Ausführbare Dateien (*.exe.)(*.bat*)(*.com)|*.exe;*.bat;*.com|Alle Dateien|*.*|"
              "Anwendungen|*.desktop");
    EXPECT_EQ(dateidialog.letzteAnfrage->startverzeichnis, "C:\\");
    dateidialog.antwort = base::cp1252AusUtf8("/opt/zugang/wählen");
    klicke(hinzutel->durchsuchenKnopf);
    // The qualified call reads the QString of the Qt base class instead of the CP1252 text. This
    // shows that the widget itself holds a proper "ä" and not the bytes of some encoding.
    EXPECT_EQ(hinzutel->pfadFeld->QLineEdit::text(), QString::fromUtf8("/opt/zugang/wählen"));
}

TEST_F(StartsoftwareFenster, GetipptesSpeichernLandetImErstenFreienPlatz)
{
    starteMit(1);
    laufendesFensterset().zurStartsoftware();
    const std::string pfad = datei("zugang.sh");
    hinzutel->pfadFeld->clear();
    // The quotes are typed along with the path, as they come with a copied path, and must be gone
    // from the stored entry.
    tippe(hinzutel->pfadFeld, QString::fromStdString("\"" + pfad + "\""));
    hinzutel->bezeichnungFeld->clear();
    tippe(hinzutel->bezeichnungFeld, "T-Online");
    // An empty remark is stored as "leer", which is what the expected entry below contains.
    hinzutel->anmerkungFeld->clear();
    klicke(hinzutel->speichernKnopf);
    EXPECT_FALSE(hinzutel->isVisible());
    EXPECT_TRUE(Form1->isVisible());
    const auto gelesen = Testverzeichnis::liesSetup();
    // Slot 1 was filled, so Groesse was 3 and slot 2 was free; filling it raises Groesse to 4.
    EXPECT_EQ(gelesen.Groesse, 4);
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
    hinzutel->pfadFeld->setzeText("\"/fehlt/zugang\"");
    // 101 characters is one more than the limit of 100 named in the message.
    hinzutel->bezeichnungFeld->setzeText(std::string(101, 'x'));
    std::vector<std::pair<std::string, std::string>> felder;
    meldungen.waehrendMeldung = [&](const std::string&) {
        felder.emplace_back(hinzutel->pfadFeld->text(), hinzutel->bezeichnungFeld->text());
    };
    hinzutel->speichernKnopf->click();
    EXPECT_EQ(meldungen.nimm(),
              (Liste{"Anmerkung und Bezeichnung dürfen maximal 100 Zeichen lang sein.",
                     "Die angegebene Datei existiert nicht. Wählen sie ein Programm aus oder "
                     "klicken sie auf Abbrechen."}));
    using Felder = std::pair<std::string, std::string>;
    // The first message finds both fields as entered. The second finds them cleaned, so the
    // clean-up happens between the two and before the check for the file.
    EXPECT_EQ(felder, (std::vector<Felder>{{"\"/fehlt/zugang\"", std::string(101, 'x')},
                                           {"/fehlt/zugang", "Startsoftware"}}));
    EXPECT_TRUE(hinzutel->isVisible());
}

TEST_F(StartsoftwareFenster, GetippteNummerZeigtDenLetztenBelegtenPlatz)
{
    starteMit(2);
    laufendesFensterset().zurStartsoftware();
    // Typing is refused, and the box goes neither to the typed "1" nor back to the free slot 3 but
    // to 2, the highest filled slot.
    tippe(hinzutel->aufrufnummerBox, "1");
    EXPECT_EQ(meldungen.nimm(), Liste{Tippen});
    EXPECT_EQ(hinzutel->aufrufnummerBox->text(), "2");
    EXPECT_EQ(hinzutel->bezeichnungFeld->text(), "B");
    // Slot 2 stores "leer" as its remark, yet the field shows the default text here. When the form
    // opens with three programs, "leer" is shown as stored.
    EXPECT_EQ(hinzutel->anmerkungFeld->text(), "von 00.00 bis 24.00 Uhr");

    // "&Speichern" schreibt jetzt Platz 2.
    hinzutel->bezeichnungFeld->setzeText("Neu");
    klicke(hinzutel->speichernKnopf);
    const auto gelesen = Testverzeichnis::liesSetup();
    EXPECT_EQ(gelesen.Startsoftware[2].Beschriftung, "Neu");
    // Overwriting a filled slot does not count as a new entry, so Groesse stays at 4.
    EXPECT_EQ(gelesen.Groesse, 4);
}

TEST_F(StartsoftwareFenster, EntfernenMitAnimierterTafel)
{
    starteMit(3);
    laufendesFensterset().zurStartsoftware();
    EXPECT_EQ(meldungen.nimm(), Liste{Voll});

    klicke(hinzutel->entfernoptionenKnopf);
    EXPECT_TRUE(hinzutel->animationsZeitgeber->aktiv());
    EXPECT_EQ(hinzutel->animationsZeitgeber->intervall(), 100);
    EXPECT_EQ(hinzutel->entfernnummerBox->liste(), (Liste{"3", "2", "1"}));
    // The ticks are triggered by hand, so the test need not wait for the timer. Twelve of them
    // take the height from 220 to 280, which is 5 per tick on average.
    for (int tick = 1; tick <= 12; ++tick)
        hinzutel->animationsZeitgeber->tick();
    EXPECT_EQ(hinzutel->aussenhoehe(), 280);
    EXPECT_FALSE(hinzutel->entfernoptionenGruppe->isVisible());
    // The full height is reached one tick before the panel appears: the thirteenth tick shows the
    // group and stops the timer.
    hinzutel->animationsZeitgeber->tick();
    EXPECT_EQ(hinzutel->aussenhoehe(), 280);
    EXPECT_TRUE(hinzutel->entfernoptionenGruppe->isVisible());
    EXPECT_FALSE(hinzutel->animationsZeitgeber->aktiv());

    waehle(hinzutel->entfernnummerBox, "1");
    klicke(hinzutel->nummerEntfernenKnopf);
    // The removal is on disk at once, without saving. "B" and "C" each move down one slot, slot 3
    // is reset to the empty entry and Groesse falls from 5 to 4.
    const auto gelesen = Testverzeichnis::liesSetup();
    EXPECT_EQ(gelesen.Groesse, 4);
    EXPECT_EQ(gelesen.Startsoftware[1].Beschriftung, "B");
    EXPECT_EQ(gelesen.Startsoftware[2].Beschriftung, "C");
    EXPECT_EQ(gelesen.Startsoftware[3], settings::leereStartsoftware());
    // The number is "3" as before, but slot 3 is now the free one, hence the default texts instead
    // of "C".
    EXPECT_EQ(hinzutel->aufrufnummerBox->text(), "3");
    EXPECT_EQ(hinzutel->aufrufnummerBox->liste(), (Liste{"3", "2", "1"}));
    EXPECT_EQ(hinzutel->bezeichnungFeld->text(), "Startsoftware");
    EXPECT_EQ(hinzutel->entfernnummerBox->text(), "");
    EXPECT_EQ(hinzutel->entfernnummerBox->liste(), (Liste{"2", "1"}));
    EXPECT_TRUE(hinzutel->entfernoptionenGruppe->isVisible());

    // Getippt wird nicht, auch nicht mit Strg+V (Steuerzeichen 0x16): die Box leert sich.
    // Nur ueber das Kontextmenue Eingefuegtes kommt an; Unsinn ist dann ein Plattformfehler.
    tippe(hinzutel->entfernnummerBox, "2");
    EXPECT_EQ(meldungen.nimm(), Liste{Tippen});
    EXPECT_EQ(hinzutel->entfernnummerBox->text(), "");
    QApplication::clipboard()->setText("x");
    // The event carries the control character as its text: "V" is 0x56, and Ctrl takes off 0x40,
    // which leaves 0x16.
    QKeyEvent einfuegen(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
    QApplication::sendEvent(hinzutel->entfernnummerBox, &einfuegen);
    EXPECT_EQ(meldungen.nimm(), Liste{Tippen});
    EXPECT_EQ(hinzutel->entfernnummerBox->text(), "");
    // Pasting directly into the inner line edit does not pass the key handling of the box, so the
    // text stays and only its conversion to a number fails.
    hinzutel->entfernnummerBox->lineEdit()->paste();
    EXPECT_EQ(meldungen.nimm(), Liste{"Fehler: 'x' ist kein gültiger Integerwert"});
    EXPECT_EQ(hinzutel->entfernnummerBox->text(), "x");

    // "A&bbrechen" schliesst in 12 Ticks; "&Abbrechen" holt nichts zurueck.
    klicke(hinzutel->gruppeSchliessenKnopf);
    // Closing runs the other way round: the group disappears at once and the height shrinks
    // afterwards. The timer stops with the twelfth tick, without the extra one needed for opening.
    EXPECT_FALSE(hinzutel->entfernoptionenGruppe->isVisible());
    for (int tick = 1; tick <= 12; ++tick)
        hinzutel->animationsZeitgeber->tick();
    EXPECT_EQ(hinzutel->aussenhoehe(), 220);
    EXPECT_FALSE(hinzutel->animationsZeitgeber->aktiv());
    klicke(hinzutel->abbrechenKnopf);
    EXPECT_EQ(Testverzeichnis::liesSetup().Startsoftware[1].Beschriftung, "B");
    EXPECT_TRUE(Form1->isVisible());
}

// Pfeil ab in der frisch gefuellten, leeren Entfernbox nimmt die oberste Nummer.
TEST_F(StartsoftwareFenster, PfeilAbWaehltDenErstenEintragDerEntfernliste)
{
    starteMit(3, "false");
    laufendesFensterset().zurStartsoftware();
    EXPECT_EQ(meldungen.nimm(), Liste{Voll});
    klicke(hinzutel->entfernoptionenKnopf);
    // The list runs from the highest number down, so its first entry is "3".
    QTest::keyClick(hinzutel->entfernnummerBox, Qt::Key_Down);
    EXPECT_EQ(hinzutel->entfernnummerBox->text(), "3");
    klicke(hinzutel->nummerEntfernenKnopf);
    EXPECT_EQ(Testverzeichnis::liesSetup().Groesse, 4);
    EXPECT_EQ(Testverzeichnis::liesSetup().Startsoftware[2].Beschriftung, "B");

    // After the removal the box is empty again and its list is "2", "1", so the same key now
    // yields "2".
    QTest::keyClick(hinzutel->entfernnummerBox, Qt::Key_Down);
    EXPECT_EQ(hinzutel->entfernnummerBox->text(), "2");
    // Die Nummernbox steht auf "3" und ist gewaehlt: Pfeil ab geht zu "2".
    QTest::keyClick(hinzutel->aufrufnummerBox, Qt::Key_Down);
    EXPECT_EQ(hinzutel->aufrufnummerBox->text(), "2");
    EXPECT_EQ(hinzutel->bezeichnungFeld->text(), "B");
}

TEST_F(StartsoftwareFenster, RueckkehrAusDerHilfeBehaeltFelderUndPlatz)
{
    starteMit(2, "false");
    laufendesFensterset().zurStartsoftware();
    waehle(hinzutel->aufrufnummerBox, "1");
    EXPECT_EQ(hinzutel->bezeichnungFeld->text(), "A");
    hinzutel->bezeichnungFeld->setzeText("Anders");
    klicke(hinzutel->entfernoptionenKnopf);
    EXPECT_EQ(hinzutel->aussenhoehe(), 280);

    klicke(hinzutel->hilfeKnopf);
    EXPECT_EQ(Hilfe->herkunft(), base::Hilfeherkunft::Startsoftware);
    EXPECT_FALSE(hinzutel->isVisible());
    ASSERT_TRUE(Hilfe->isVisible());
    // The button is looked up by its caption, including the "&" that marks its shortcut key. The
    // check below guards the click against a null pointer.
    QAbstractButton* zurueck = nullptr;
    for (auto* knopf : Hilfe->findChildren<QAbstractButton*>())
        if (knopf->text() == "&Abbrechen")
            zurueck = knopf;
    ASSERT_NE(zurueck, nullptr);
    klicke(zurueck);

    ASSERT_TRUE(hinzutel->isVisible());
    EXPECT_FALSE(Hilfe->isVisible());
    // Coming back folds the panel up again, from 280 to 220, but keeps the unsaved text and the
    // chosen slot. Saving then writes to slot 1 and leaves Groesse alone.
    EXPECT_EQ(hinzutel->aussenhoehe(), 220);
    EXPECT_FALSE(hinzutel->entfernoptionenGruppe->isVisible());
    EXPECT_EQ(hinzutel->bezeichnungFeld->text(), "Anders");
    EXPECT_EQ(hinzutel->aufrufnummerBox->text(), "1");
    klicke(hinzutel->speichernKnopf);
    const auto gelesen = Testverzeichnis::liesSetup();
    EXPECT_EQ(gelesen.Startsoftware[1].Beschriftung, "Anders");
    EXPECT_EQ(gelesen.Groesse, 4);
}

} // namespace

TEST_F(StartsoftwareFenster, BildschirmleserNenntJedesElementBeimEigenenNamen)
{
    starteMit(2, "false");
    laufendesFensterset().zurStartsoftware();
    klicke(hinzutel->entfernoptionenKnopf);
    using R = QAccessible::Role;
    // The names come without the "&" of the captions. The button that closes the panel has a name
    // of its own, so that it cannot be confused with the one that leaves the form.
    const std::vector<std::tuple<QWidget*, R, QString>> erwartet = {
        {hinzutel->startsoftwareGruppe, R::Grouping, "Startsoftware auswählen"},
        {hinzutel->pfadFeld, R::EditableText, "Startsoftware"},
        {hinzutel->pfadFrage, R::Button, "Hilfe zu Startsoftware"},
        {hinzutel->durchsuchenKnopf, R::Button, "Durchsuchen"},
        {hinzutel->bezeichnungFeld, R::EditableText, "Bezeichnung"},
        {hinzutel->bezeichnungFrage, R::Button, "Hilfe zu Bezeichnung"},
        {hinzutel->aufrufnummerBox, R::ComboBox, "Startsoftware Nummer"},
        {hinzutel->aufrufnummerFrage, R::Button, "Hilfe zu Startsoftware Nummer"},
        {hinzutel->anmerkungFeld, R::EditableText, "Anmerkung"},
        {hinzutel->anmerkungFrage, R::Button, "Hilfe zu Anmerkung"},
        {hinzutel->speichernKnopf, R::Button, "Speichern"},
        {hinzutel->entfernoptionenKnopf, R::Button, "Entfernoptionen"},
        {hinzutel->abbrechenKnopf, R::Button, "Abbrechen"},
        {hinzutel->hilfeKnopf, R::Button, "Hilfe"},
        {hinzutel->entfernoptionenGruppe, R::Grouping, "Entfernoptionen"},
        {hinzutel->entfernnummerBox, R::ComboBox, "Startsoftware Nummer zum Entfernen"},
        {hinzutel->nummerEntfernenKnopf, R::Button, "gewählte Startsoftware entfernen"},
        {hinzutel->nummerEntfernenFrage, R::Button, "Hilfe zu Startsoftware Nummer zum Entfernen"},
        {hinzutel->gruppeSchliessenKnopf, R::Button, "Entfernoptionen abbrechen"},
    };
    std::map<QWidget*, Zugangseintrag> baum;
    for (const auto& eintrag : zugangsbaum(hinzutel))
        baum.emplace(eintrag.element, eintrag);
    for (const auto& [element, rolle, name] : erwartet) {
        // A missing widget ends the test here, since at() would throw for it.
        ASSERT_TRUE(baum.contains(element)) << name.toStdString();
        EXPECT_EQ(baum.at(element).rolle, rolle) << name.toStdString();
        EXPECT_EQ(baum.at(element).name, name);
    }
    // This also covers elements that are not in the table above.
    EXPECT_EQ(namenlosOderDoppelt(hinzutel), std::vector<QString>{});
    // Eine Auswahlbox heisst nach ihrem Etikett, nicht nach ihrem Wert (so nannte Qt sie); das
    // Etikett ist zudem ueber "beschriftet von" mit ihr verbunden.
    EXPECT_TRUE(beschriftetVon(hinzutel->aufrufnummerBox, hinzutel->aufrufnummerEtikett));
    EXPECT_TRUE(beschriftetVon(hinzutel->entfernnummerBox, hinzutel->entfernnummerEtikett));
}

TEST_F(StartsoftwareFenster, FokusBeimOeffnenUndMitDenEntfernoptionen)
{
    starteMit(2, "false");
    // focusWidget() gives the child that holds the focus within the form, even if the window
    // itself is not the active one.
    auto fokus = [] { return hinzutel->focusWidget(); };
    // The second round shows that opening sets the focus afresh, although the first one left the
    // form with the focus in bezeichnungFeld.
    for (int runde = 1; runde <= 2; ++runde) {
        SCOPED_TRACE(runde);
        laufendesFensterset().zurStartsoftware();
        // Tippen ersetzt den ganz markierten Platzhalter.
        EXPECT_EQ(fokus(), hinzutel->pfadFeld);
        EXPECT_EQ(hinzutel->pfadFeld->selectedText(), hinzutel->pfadFeld->QLineEdit::text());

        // click() sends no mouse press, so the focus seen below was not moved by clicking on the
        // button.
        hinzutel->entfernoptionenKnopf->click();
        EXPECT_EQ(fokus(), hinzutel->entfernnummerBox);
        hinzutel->gruppeSchliessenKnopf->click();
        EXPECT_EQ(fokus(), hinzutel->entfernoptionenKnopf);
        // Mit "&Entfernoptionen" zu, waehrend der Fokus in der Gruppe steht.
        hinzutel->entfernoptionenKnopf->click();
        hinzutel->entfernoptionenKnopf->click();
        // isHidden() asks for the state of the group itself, whereas isVisible() would also be
        // false if a parent were hidden.
        EXPECT_TRUE(hinzutel->entfernoptionenGruppe->isHidden());
        EXPECT_EQ(fokus(), hinzutel->entfernoptionenKnopf);

        hinzutel->bezeichnungFeld->setFocus();
        klicke(hinzutel->abbrechenKnopf);
    }
}
