/*
 * Operates the options window as a user would and checks what is visible and enabled, which
 * messages appear and what is stored in setup.cfg. A test prepares the file through oeffne(),
 * clicks buttons, moves the animation on by hand and reads the file back with datei() or inhalt().
 * Saving happens on two levels: the check boxes wait for Button2, while accepting a group or
 * resetting to defaults writes at once and is not undone by Button1. Opening the window again
 * loads the stored values and closes any open group.
 */
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/form1.h"
#include "app/passwortform.h"
#include "base/texte.h"
#include "gemeinsam/fensterhilfe.h"
#include "help/hilfe.h"
#include "options/optionen.h"
#include "options/standard.h"
#include "settings/passwort.h"
#include "settings/setup.h"
#include "settings/setupdatei.h"
#include "ui/behaelter.h"
#include "ui/eingabe.h"
#include "ui/haekchen.h"
#include "ui/knopf.h"
#include "ui/zeitgeber.h"

namespace {

using settings::TSetup;

// toStdString() yields UTF-8, so the result can be compared directly with the string literals.
std::string utf8(const QString& text)
{
    return text.toStdString();
}

// Holds the common start of the tests and the ways to look at the stored settings. The windows
// exist only after starte(), so a test calls oeffne() before it touches one of them.
class OptionenFenster : public Fenstertest {
protected:
    // Legt setup.cfg an, laesst aendern sie, startet wie das Programm und oeffnet "Optionen".
    void oeffne(const std::function<void(TSetup&)>& aendern = {})
    {
        // Defaults come first and the values from the file are laid over them, so the change made
        // by the test has the last word. The file must be written before starte(), because the
        // program is to start with these values.
        TSetup setup;
        settings::TLaufzustand zustand;
        settings::standardsetup(setup, zustand);
        settings::lesesetup(setup, zustand);
        if (aendern)
            aendern(setup);
        settings::schreibsetup(setup);
        starte();
        // Wie nach dem richtigen Passwort an der Abfrage.
        if (Passwortform->isVisible()) {
            // With a stored password the program first shows its password window. Swapping it for
            // the main window here lets tests with a password pass the check below.
            Passwortform->verberge();
            Form1->zeige();
        }
        ASSERT_TRUE(Form1->isVisible());
        laufendesFensterset().zuDenOptionen();
    }
    // Reads the file into a new TSetup each time, so a test sees what was really stored and not
    // what the window holds in memory.
    TSetup datei() const
    {
        TSetup setup;
        settings::TLaufzustand zustand;
        settings::lesesetup(setup, zustand);
        return setup;
    }
    // The raw text of the file: comparing it before and after an action shows whether anything was
    // written, whatever field it concerns.
    std::string inhalt() const { return Testverzeichnis::lies(verzeichnis.setupCfg()); }
    // Tickt Timer1, solange er laeuft; gibt die Zahl der Ticks zurueck.
    static int tickeBisAus()
    {
        int ticks = 0;
        // The limit of 100 ends the loop if the timer should fail to switch itself off; the
        // longest animation expected here takes 26 ticks.
        while (Optionen->Timer1->aktiv() && ticks < 100) {
            Optionen->Timer1->tick();
            ++ticks;
        }
        return ticks;
    }
    // With this value a group opens and closes at once without Timer1, so these tests need no
    // ticks.
    static void ohneAnimation(TSetup& setup) { setup.Animation = "false"; }
};

TEST_F(OptionenFenster, OeffnenVerbirgtDasHauptfensterUndLaedtDieEinstellungen)
{
    oeffne([](TSetup& s) {
        s.Schliessen = "false";
        // Upper case does not count as true: CheckBox3, which stands for this value, is expected
        // without a tick below.
        s.Zahlsichtbar = "TRUE";
        s.Normalexplorer = "/opt/dfue/dfue.exe";
        s.Normalexparameter = "-p";
    });
    const std::string vorher = inhalt();
    EXPECT_FALSE(Form1->isVisible());
    ASSERT_TRUE(Optionen->isVisible());
    EXPECT_EQ(Optionen->windowTitle(), "Optionen");
    EXPECT_EQ(Optionen->aussenbreite(), 325);
    EXPECT_EQ(Optionen->aussenhoehe(), 235);
    EXPECT_FALSE(Optionen->GroupBox2->isVisible());
    EXPECT_FALSE(Optionen->GroupBox3->isVisible());
    EXPECT_FALSE(Optionen->GroupBox4->isVisible());
    // Button3 opens the reset dialog and is enabled only while no group is open, as it is right
    // after opening.
    EXPECT_TRUE(Optionen->Button3->isEnabled());
    EXPECT_TRUE(Optionen->CheckBox1->haken());
    EXPECT_FALSE(Optionen->CheckBox2->haken());
    EXPECT_FALSE(Optionen->CheckBox3->haken());
    EXPECT_TRUE(Optionen->CheckBox4->haken());
    EXPECT_EQ(Optionen->Edit6->text(), "/opt/dfue/dfue.exe");
    EXPECT_EQ(Optionen->Edit7->text(), "-p");

    // "&Abbrechen" (Escape) schreibt nichts; das naechste Oeffnen laedt neu.
    EXPECT_TRUE(Optionen->Button1->istAbbrechen());
    // The click sets a tick that is not saved. Once the window has been left and opened again, the
    // box must show the stored "false".
    Optionen->CheckBox2->click();
    Optionen->Button1->click();
    EXPECT_FALSE(Optionen->isVisible());
    EXPECT_TRUE(Form1->isVisible());
    EXPECT_EQ(inhalt(), vorher);
    laufendesFensterset().zuDenOptionen();
    EXPECT_FALSE(Optionen->CheckBox2->haken());
}

TEST_F(OptionenFenster, BeschriftungVonCheckBox1FolgtJederAenderungDesHakens)
{
    oeffne(ohneAnimation);
    // Ohne Aenderung bleibt die Beschriftung, mit der das Kaestchen entstand.
    EXPECT_EQ(utf8(Optionen->CheckBox1->text()), "An&imationen an");
    // The box starts without a tick because "false" is stored, so this click sets it and the next
    // one removes it. The caption assigned on a change has no "&", unlike the first one.
    Optionen->CheckBox1->click();
    EXPECT_EQ(utf8(Optionen->CheckBox1->text()), "Animationen an");
    Optionen->CheckBox1->click();
    EXPECT_EQ(utf8(Optionen->CheckBox1->text()), "Animationen aus");
    // Das Kaestchen aendert nicht, wie die Gruppen aufgehen: es gilt das gespeicherte Animation.
    Optionen->CheckBox1->click();
    Optionen->Beschriftung->click();
    EXPECT_TRUE(Optionen->GroupBox3->isVisible());
    EXPECT_FALSE(Optionen->Timer1->aktiv());
}

TEST_F(OptionenFenster, SpeichernSchreibtDieSchalterAuchBeiOffenerGruppe)
{
    oeffne(ohneAnimation);
    // Animation goes from "false" to "true", and the next click takes Zahlsichtbar from its
    // default "true" to "false". The other two boxes are left alone and must come back as "true".
    Optionen->CheckBox1->click();
    Optionen->CheckBox3->click();
    Optionen->Beschriftung->click();
    ASSERT_EQ(Optionen->aussenhoehe(), 360);
    Optionen->Button2->click();
    EXPECT_FALSE(Optionen->isVisible());
    EXPECT_TRUE(Form1->isVisible());
    const TSetup s = datei();
    EXPECT_EQ(s.Animation, "true");
    EXPECT_EQ(s.Schliessen, "true");
    EXPECT_EQ(s.Zahlsichtbar, "false");
    EXPECT_EQ(s.DFUE, "true");

    // The window was left with an open group at height 360; opening it again must restore the
    // closed state.
    laufendesFensterset().zuDenOptionen();
    EXPECT_EQ(Optionen->aussenbreite(), 325);
    EXPECT_EQ(Optionen->aussenhoehe(), 235);
    EXPECT_FALSE(Optionen->GroupBox3->isVisible());
    EXPECT_TRUE(Optionen->Button3->isEnabled());
}

TEST_F(OptionenFenster, GruppenWechselnAmSelbenPlatzMitAnimation)
{
    oeffne();
    Optionen->passwortbutton->click();
    EXPECT_FALSE(Optionen->Button3->isEnabled());
    EXPECT_EQ(Optionen->Timer1->intervall(), 50);
    // Opening grows the window from 235 to 360, that is by 125, and takes 26 ticks. Closing below
    // takes 25, on average 5 pixels per tick. A switch between two groups at full height needs a
    // single tick.
    EXPECT_EQ(tickeBisAus(), 26);
    EXPECT_EQ(Optionen->aussenhoehe(), 360);
    EXPECT_TRUE(Optionen->GroupBox2->isVisible());
    EXPECT_EQ(Optionen->GroupBox2->geometry(), QRect(5, 208, 305, 121));

    Optionen->Beschriftung->click();
    // The old group disappears with the click itself, while the new one appears only after the
    // tick.
    EXPECT_FALSE(Optionen->GroupBox2->isVisible());
    EXPECT_EQ(tickeBisAus(), 1);
    EXPECT_TRUE(Optionen->GroupBox3->isVisible());
    EXPECT_EQ(Optionen->GroupBox3->geometry(), QRect(5, 208, 305, 121));
    EXPECT_EQ(Optionen->aussenhoehe(), 360);
    EXPECT_EQ(Optionen->Edit1->text(), "Normal starten");
    EXPECT_EQ(Optionen->Edit2->text(), "Kommentar");
    // Button3 is disabled while a group is open, so this click must have no effect.
    Optionen->Button3->click();
    EXPECT_FALSE(Standard->isVisible());

    Optionen->Button14->click();
    // Button3 is free and the group hidden as soon as Button14 is clicked, before the window has
    // shrunk.
    EXPECT_TRUE(Optionen->Button3->isEnabled());
    EXPECT_FALSE(Optionen->GroupBox3->isVisible());
    EXPECT_EQ(tickeBisAus(), 25);
    EXPECT_EQ(Optionen->aussenhoehe(), 235);
}

TEST_F(OptionenFenster, VerlassenWaehrendDerAnimationOeffnetBeimNaechstenMalGeschlossen)
{
    oeffne();
    Optionen->passwortbutton->click();
    // Two ticks leave the window between its two heights with the timer still running. Opening it
    // again must stop the timer and reset the height, or the group would go on unfolding.
    Optionen->Timer1->tick();
    Optionen->Timer1->tick();
    Optionen->Button1->click();
    laufendesFensterset().zuDenOptionen();
    EXPECT_FALSE(Optionen->Timer1->aktiv());
    EXPECT_EQ(Optionen->aussenhoehe(), 235);
    EXPECT_FALSE(Optionen->GroupBox2->isVisible());
    EXPECT_TRUE(Optionen->Button3->isEnabled());
}

TEST_F(OptionenFenster, BeschriftungUebernehmenSchreibtUndSchliesst)
{
    oeffne(ohneAnimation);
    Optionen->Beschriftung->click();
    Optionen->Edit1->setzeText("Online");
    Optionen->Edit2->setzeText("mit DFÜ"_cp);
    // Accepting the group stores both texts on its own; Button2 is not clicked in this test.
    Optionen->Button13->click();
    EXPECT_FALSE(Optionen->GroupBox3->isVisible());
    EXPECT_EQ(Optionen->aussenhoehe(), 235);
    EXPECT_TRUE(Optionen->Button3->isEnabled());
    EXPECT_EQ(datei().Normalcaption, "Online");
    EXPECT_EQ(datei().Normalkommentar, "mit DFÜ"_cp);

    // "&Abbrechen" des Fensters nimmt nichts zurueck, was eine Gruppe uebernommen hat.
    Optionen->Button1->click();
    EXPECT_EQ(datei().Normalcaption, "Online");
}

// Alt+B gehoert "&Beschriftung ändern" und "A&bbrechen" der offenen Gruppe: die Taste klickt
// trotzdem und schliesst die Gruppe, statt nur den Fokus zu wechseln.
TEST_F(OptionenFenster, AltBSchliesstDieOffeneBeschriftungsgruppe)
{
    oeffne(ohneAnimation);
    Optionen->activateWindow();
    // Key presses reach the shortcuts only in an active window, so the test waits for that first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Optionen));
    // The wait keeps the event loop running, so that whatever the key press set off is finished
    // before the checks.
    const auto altB = [] {
        QTest::keyClick(Optionen, Qt::Key_B, Qt::AltModifier);
        QTest::qWait(300);
    };
    // While the group is closed its button is hidden and the key has one target. The second press
    // meets two buttons with the same letter, which Qt treats as ambiguous.
    altB();
    ASSERT_TRUE(Optionen->GroupBox3->isVisible());
    altB();
    EXPECT_FALSE(Optionen->GroupBox3->isVisible());
    EXPECT_EQ(Optionen->aussenhoehe(), 235);
    EXPECT_TRUE(Optionen->Button3->isEnabled());
}

TEST_F(OptionenFenster, DfueGruppeSperrtDenRestUndBehaeltGetippteTexte)
{
    oeffne(ohneAnimation);
    Optionen->Beschriftung->click();
    // Button22 belongs to the second level: GroupBox4 takes the place of GroupBox3 at the same
    // position, and until it is left the rest of the window stays locked.
    Optionen->Button22->click();
    EXPECT_TRUE(Optionen->GroupBox4->isVisible());
    EXPECT_FALSE(Optionen->GroupBox3->isVisible());
    EXPECT_EQ(Optionen->GroupBox4->geometry(), QRect(5, 208, 305, 121));
    for (QWidget* gesperrt :
         std::vector<QWidget*>{Optionen->GroupBox1, Optionen->Button1, Optionen->Button2,
                               Optionen->Button3, Optionen->passwortbutton, Optionen->Beschriftung})
        EXPECT_FALSE(gesperrt->isEnabled());

    Optionen->Edit6->setzeText("getippt");
    // Button19 leads back to GroupBox3 instead of closing everything. The lock is lifted, but
    // Button3 stays disabled because a group is still open.
    Optionen->Button19->click();
    EXPECT_TRUE(Optionen->GroupBox3->isVisible());
    EXPECT_FALSE(Optionen->GroupBox4->isVisible());
    EXPECT_TRUE(Optionen->GroupBox1->isEnabled());
    EXPECT_TRUE(Optionen->Button1->isEnabled());
    EXPECT_FALSE(Optionen->Button3->isEnabled());
    Optionen->Button22->click();
    // Going back did not reload the field: the typed text is still there although it was not
    // saved.
    EXPECT_EQ(Optionen->Edit6->text(), "getippt");

    // "&Durchsuchen": gewaehlt -> Edit6, abgebrochen -> nichts.
    dateidialog.antwort = "/opt/gewaehlt.exe";
    Optionen->Button23->click();
    EXPECT_EQ(Optionen->Edit6->text(), "/opt/gewaehlt.exe");
    // The request is optional, so it must be present before its members are read below.
    ASSERT_TRUE(dateidialog.letzteAnfrage);
    EXPECT_EQ(dateidialog.letzteAnfrage->filter,
              "Ausführbare Dateien (*.exe)(*.bat)(*.com)|*.exe;*.bat;*.com|Alle Dateien|*.*"_cp);
    EXPECT_EQ(dateidialog.letzteAnfrage->startverzeichnis, "C:\\");
    // An empty answer stands for a cancelled dialog.
    dateidialog.antwort.reset();
    Optionen->Button23->click();
    EXPECT_EQ(Optionen->Edit6->text(), "/opt/gewaehlt.exe");
}

TEST_F(OptionenFenster, DfueUebernehmen)
{
    oeffne(ohneAnimation);
    // The program must really exist, because Button18 checks the file before it stores the path.
    const std::string programm = (verzeichnis.pfad() / "dfue.exe").string();
    Testverzeichnis::schreibe(programm, "#!/bin/sh\n");

    // Fehlende Datei: die Beschriftungsgruppe ist zurueck, nichts geschrieben.
    const std::string vorher = inhalt();
    Optionen->Beschriftung->click();
    Optionen->Button22->click();
    Optionen->Edit6->setzeText(programm + ".fehlt");
    Optionen->Button18->click();
    // nimm() hands over the messages collected so far and empties the list, so the next check sees
    // new ones only.
    EXPECT_EQ(meldungen.nimm(), std::vector<std::string>{
                                    "Die angegebene Datei existiert nicht. Wählen sie ein Programm "
                                    "aus oder klicken sie auf Abbrechen."});
    EXPECT_TRUE(Optionen->GroupBox3->isVisible());
    EXPECT_FALSE(Optionen->GroupBox4->isVisible());
    EXPECT_TRUE(Optionen->GroupBox1->isEnabled());
    EXPECT_EQ(inhalt(), vorher);

    Optionen->Button22->click();
    // The quotes are removed on acceptance: the field and the file receive the bare path, and the
    // folder for Normalexplorerordner is derived from it.
    Optionen->Edit6->setzeText("\"" + programm + "\"");
    Optionen->Edit7->setzeText("-verbinden");
    Optionen->Button18->click();
    EXPECT_EQ(meldungen.nimm(), std::vector<std::string>{
                                    "Das neue Programm und der neue Parameter wurden übernommen"});
    EXPECT_EQ(Optionen->Edit6->text(), programm);
    EXPECT_TRUE(Optionen->GroupBox3->isVisible());
    const TSetup s = datei();
    EXPECT_EQ(s.Normalexplorer, programm);
    EXPECT_EQ(s.Normalexplorerordner, verzeichnis.pfad().string());
    EXPECT_EQ(s.Normalexparameter, "-verbinden");
    EXPECT_EQ(s.DFUE, "true");
}

// The group leads through three stages, each with a field and a button: Edit3 and Button15 for the
// old password, Edit4 and Button16 for the new one, Edit5 and Button17 for its repetition. A stage
// is unlocked by the one before it, and Button11, which saves, only by a matching repetition.
TEST_F(OptionenFenster, PasswortSetzenInDenStufen)
{
    oeffne(ohneAnimation);
    TOptionen* f = Optionen;
    f->passwortbutton->click();
    ASSERT_TRUE(f->GroupBox2->isVisible());
    // Ohne Passwort beginnt es beim neuen.
    EXPECT_FALSE(f->Edit3->isEnabled());
    EXPECT_FALSE(f->Button15->isEnabled());
    EXPECT_TRUE(f->Edit4->isEnabled());
    EXPECT_TRUE(f->Button16->isEnabled());
    EXPECT_FALSE(f->Edit5->isEnabled());
    EXPECT_FALSE(f->Button17->isEnabled());
    EXPECT_FALSE(f->Button11->isEnabled());

    tippe(f->Edit4, "geheim");
    // Six typed characters appear as six asterisks, so the password cannot be read on the screen.
    EXPECT_EQ(f->Edit4->displayText(), "******");
    f->Button16->click();
    EXPECT_TRUE(f->Edit5->isEnabled());
    EXPECT_TRUE(f->Button17->isEnabled());
    // Differs from the password only in the case of its last letter, so the comparison must be
    // exact and Button11 stays locked.
    tippe(f->Edit5, "geheiM");
    f->Button17->click();
    EXPECT_FALSE(f->Button11->isEnabled());
    f->Edit5->setzeText("geheim");
    f->Button17->click();
    ASSERT_TRUE(f->Button11->isEnabled());
    f->Button11->click();

    EXPECT_FALSE(f->GroupBox2->isVisible());
    EXPECT_EQ(f->aussenhoehe(), 235);
    EXPECT_TRUE(f->Button3->isEnabled());
    // The password must not appear in the file as plain text; what is stored is a hash that
    // pruefePasswort can check.
    EXPECT_EQ(inhalt().find("geheim"), std::string::npos);
    const TSetup s = datei();
    EXPECT_TRUE(settings::istPasswortHash(s.Passwort));
    EXPECT_TRUE(settings::pruefePasswort("geheim", s.Passwort));

    // Mit Passwort zuerst das alte; ein falsches leert das Feld.
    f->passwortbutton->click();
    EXPECT_TRUE(f->Edit3->isEnabled());
    EXPECT_FALSE(f->Edit4->isEnabled());
    // The new password and its repetition from the previous round must be gone when the group
    // opens again.
    EXPECT_EQ(f->Edit4->text(), "");
    EXPECT_EQ(f->Edit5->text(), "");
    f->Edit3->setzeText("falsch");
    f->Button15->click();
    EXPECT_EQ(meldungen.nimm(), std::vector<std::string>{"Das Passwort ist falsch!"});
    EXPECT_EQ(f->Edit3->text(), "");
    EXPECT_FALSE(f->Edit4->isEnabled());
    f->Edit3->setzeText("geheim");
    f->Button15->click();
    EXPECT_TRUE(f->Edit4->isEnabled());
    EXPECT_TRUE(f->Edit3->isEnabled());
    EXPECT_EQ(f->Edit3->text(), "geheim");

    // Ein leeres neues Passwort entfernt es.
    f->Button16->click();
    // Edit4 and Edit5 are both empty and therefore match, so Button11 is unlocked and the deletion
    // can be accepted.
    f->Button17->click();
    f->Button11->click();
    EXPECT_EQ(meldungen.nimm(), std::vector<std::string>{
                                    "Es wurde nichts eingegeben. Das Passwort wird deaktiviert."});
    // The entry stays in the file with an empty value instead of vanishing.
    EXPECT_NE(inhalt().find("\r\nPasswort: \r\n"), std::string::npos);
    EXPECT_EQ(datei().Passwort, "");
}

TEST_F(OptionenFenster, ErneutesOeffnenSetztDieFehlversucheZurueck)
{
    // The stored password makes the group ask for the old one, which is what the attempts are
    // counted on.
    oeffne([](TSetup& s) { s.Passwort = settings::bildePasswortHash("geheim"); });
    const auto falsch = [] {
        Optionen->Edit3->setzeText("falsch");
        Optionen->Button15->click();
    };
    Optionen->passwortbutton->click();
    falsch();
    falsch();
    // Leaving after two wrong attempts and opening again starts the count anew. If it went on, the
    // next wrong attempt would be the third and end the program; instead there are four plain
    // messages and the window stays open.
    Optionen->Button1->click();
    laufendesFensterset().zuDenOptionen();
    Optionen->passwortbutton->click();
    falsch();
    falsch();
    EXPECT_EQ(meldungen.nimm(), std::vector<std::string>(4, "Das Passwort ist falsch!"));
    EXPECT_TRUE(Optionen->isVisible());
}

TEST_F(OptionenFenster, DritterFalscherVersuchBeendetDasProgrammOhneZuSchreiben)
{
    oeffne([](TSetup& s) {
        s.Animation = "false";
        s.Passwort = settings::bildePasswortHash("geheim");
    });
    const std::string vorher = inhalt();
    const auto versuch = [](const char* eingabe) {
        Optionen->Edit3->setzeText(eingabe);
        Optionen->Button15->click();
    };
    // Bei "falsch" steht der Versuch noch im Feld, bei der Schlussmeldung ist es schon leer.
    std::vector<std::string> feldBeiMeldung;
    // The callback runs while a message is up and records the field at that moment, which could
    // not be seen after the click has returned.
    meldungen.waehrendMeldung = [&](const std::string&) {
        feldBeiMeldung.push_back(Optionen->Edit3->text());
    };
    // Zwischen den Versuchen: Gruppe zu und wieder auf, ein richtiger Versuch.
    Optionen->passwortbutton->click();
    // Wrong attempts are "a", "b" and "c", so the third one is "c". Neither closing the group nor
    // the correct entry in between resets the count; if either did, "c" would not end the program.
    versuch("a");
    Optionen->Button12->click();
    Optionen->passwortbutton->click();
    versuch("geheim");
    versuch("b");
    EXPECT_TRUE(Optionen->isVisible());

    // The last attempt runs inside beendetDasProgramm because it is expected to end the program,
    // and the checks below have to run after that.
    EXPECT_TRUE(beendetDasProgramm([&] { versuch("c"); }));
    EXPECT_EQ(
        meldungen.nimm(),
        (std::vector<std::string>{
            "Das Passwort ist falsch!", "Das Passwort ist falsch!", "Das Passwort ist falsch!",
            "Das Passwort wurde dreimal falsch eingegeben. Das Programm wird beendet."}));
    // The third wrong attempt raises two messages, so there are four records for three attempts.
    EXPECT_EQ(feldBeiMeldung, (std::vector<std::string>{"a", "b", "c", ""}));
    EXPECT_FALSE(Optionen->isVisible());
    EXPECT_FALSE(Form1->isVisible());
    EXPECT_EQ(inhalt(), vorher);
}

TEST_F(OptionenFenster, StandardFragtErstUndSetztDannZurueck)
{
    oeffne([](TSetup& s) {
        // The values differ from the defaults so that the reset can be seen in each of them.
        // Password and program path are set as well, because they must survive it.
        s.Animation = s.Schliessen = s.Zahlsichtbar = s.DFUE = "false";
        s.Normalcaption = "Los";
        s.Normalkommentar = "Anmerkung";
        s.Passwort = settings::bildePasswortHash("geheim");
        s.Normalexplorer = "/opt/dfue.exe";
    });
    const std::string vorher = inhalt();
    Optionen->Button3->click();
    EXPECT_TRUE(Standard->isVisible());
    EXPECT_EQ(Standard->windowTitle(), "Standard");
    EXPECT_TRUE(Optionen->isVisible());
    // The options window stays visible but locked while the question is open, and both answers
    // unlock it again.
    EXPECT_FALSE(Optionen->isEnabled());

    Standard->abbrechenKnopf->click();
    EXPECT_FALSE(Standard->isVisible());
    EXPECT_TRUE(Optionen->isEnabled());
    EXPECT_EQ(inhalt(), vorher);

    Optionen->Button3->click();
    Standard->okKnopf->click();
    EXPECT_EQ(meldungen.nimm(),
              std::vector<std::string>{
                  "Alle Werte wurden auf den Starndardwert zurückgesetzt und gespeichert."});
    EXPECT_FALSE(Standard->isVisible());
    EXPECT_TRUE(Optionen->isVisible());
    EXPECT_TRUE(Optionen->isEnabled());
    // The boxes must follow the reset at once. CheckBox1 changes from "false" to "true" here,
    // which also renews its caption.
    for (ui::Haekchen* kaestchen :
         {Optionen->CheckBox1, Optionen->CheckBox2, Optionen->CheckBox3, Optionen->CheckBox4})
        EXPECT_TRUE(kaestchen->haken());
    EXPECT_EQ(utf8(Optionen->CheckBox1->text()), "Animationen an");

    // "&Abbrechen" behaelt das Zuruecksetzen.
    Optionen->Button1->click();
    const TSetup s = datei();
    EXPECT_EQ(s.Animation, "true");
    EXPECT_EQ(s.Schliessen, "true");
    EXPECT_EQ(s.Zahlsichtbar, "true");
    EXPECT_EQ(s.DFUE, "true");
    EXPECT_EQ(s.Normalcaption, "Normal starten");
    EXPECT_EQ(s.Normalkommentar, "leer");
    EXPECT_TRUE(settings::pruefePasswort("geheim", s.Passwort));
    EXPECT_EQ(s.Normalexplorer, "/opt/dfue.exe");
}

// Das Fenster schreibt nach "&OK" immer, auch wenn sich nichts aendert.
TEST_F(OptionenFenster, StandardSchreibtAuchOhneAenderung)
{
    oeffne();
    // Has to be read before the file is overwritten, since it is the standard for the comparison
    // at the end.
    const TSetup vorher = datei();
    // The file no longer holds usable settings, so a correct result can only come from values the
    // program has in memory.
    Testverzeichnis::schreibe(verzeichnis.setupCfg(), "verdorben");
    Optionen->Button3->click();
    Standard->okKnopf->click();
    meldungen.nimm();
    EXPECT_NE(inhalt(), "verdorben");
    TSetup nachher = datei();
    // AufrufnummerText is taken over before the comparison, so a difference in this one field does
    // not count.
    nachher.AufrufnummerText = vorher.AufrufnummerText;
    EXPECT_EQ(nachher, vorher);
}

TEST_F(OptionenFenster, ScheiterndesSchreibenLaesstDieFensterOffen)
{
    oeffne();
    // Saving does not create a missing file but reports an error, so removing it is enough to make
    // every write fail.
    std::filesystem::remove(verzeichnis.setupCfg());
    Optionen->Button2->click();
    EXPECT_EQ(meldungen.nimm(), std::vector<std::string>{"Fehler: Datei nicht gefunden"});
    EXPECT_TRUE(Optionen->isVisible());

    Optionen->Button3->click();
    Standard->okKnopf->click();
    EXPECT_EQ(meldungen.nimm(), std::vector<std::string>{"Fehler: Datei nicht gefunden"});
    EXPECT_TRUE(Standard->isVisible());
    // After a failed reset the question stays open and the options window stays locked; cancelling
    // must still release it.
    EXPECT_FALSE(Optionen->isEnabled());
    Standard->abbrechenKnopf->click();
    EXPECT_TRUE(Optionen->isEnabled());
}

TEST_F(OptionenFenster, HilfeUndRueckkehrOeffnenDasFensterNeu)
{
    oeffne(ohneAnimation);
    Optionen->CheckBox2->click();
    Optionen->Beschriftung->click();
    Optionen->Hilfebutton->click();
    EXPECT_FALSE(Optionen->isVisible());
    EXPECT_TRUE(Hilfe->isVisible());
    // The help window remembers where it was called from, so that it can lead back there.
    EXPECT_EQ(Hilfe->herkunft(), base::Hilfeherkunft::Optionen);

    // So kehrt die Hilfe zurueck.
    Hilfe->verberge();
    // Showing the window again loads the stored settings. The unsaved click on CheckBox2 is lost,
    // so the tick from the file is back, and the open group is closed.
    Optionen->zeige();
    EXPECT_EQ(Optionen->aussenhoehe(), 235);
    EXPECT_FALSE(Optionen->GroupBox3->isVisible());
    EXPECT_TRUE(Optionen->CheckBox2->haken());
}

TEST_F(OptionenFenster, FragezeichenZeigenIhrenSatz)
{
    oeffne();
    // Built after oeffne(), since the buttons exist only then. click() needs an enabled button but
    // not a visible one, so those inside closed groups can be tested without opening them.
    const std::vector<std::pair<ui::Knopf*, std::string>> faelle = {
        {Optionen->Button6,
         "Hier können Sie ein Passwort definieren, das beim starten abgefragt wird."},
        {Optionen->Button7, "Hier können Sie die Beschriftung für den ersten Button änder."},
        {Optionen->Button4, "Geben Sie hier die neue Beschriftung an."},
        {Optionen->Button5, "Hier können Sie noch eine Anmerkung zum ersten Button machen."},
        {Optionen->Button20, "Geben Sie hier den Pfad des Internetexploerers an."},
        {Optionen->Button21, "Geben Sie hier den Parameter für das DFÜ-Netzwerk ein."},
        {Optionen->Button8, "Geben sie hier zur Sicherheit das alte Passwort ein."},
        {Optionen->Button9, "Geben Sie hier das neue Passwort ein."},
        {Optionen->Button10, "Bestätigen Sie zur Sicherheit das Passwort hier nochmals."},
    };
    for (const auto& [knopf, satz] : faelle) {
        knopf->click();
        EXPECT_EQ(meldungen.nimm(), std::vector<std::string>{satz});
    }
    // The explanations only show a message; the window must not have opened a group along the way.
    EXPECT_EQ(Optionen->aussenhoehe(), 235);
}

} // namespace
