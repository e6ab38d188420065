/*
 * Drives the options window as a user would and checks what it shows, reports and saves. Each test
 * goes through oeffne of the fixture, which writes a setup.cfg, starts the program and switches to
 * the options; the test then works buttons and fields and compares the widgets, the collected
 * messages and the file on disk. The lower part of the window holds one group at a time, and much
 * of the checking is about how opening, swapping and closing these groups moves height, focus and
 * locked buttons. Animation runs on a timer which the tests tick by hand, so tests that need an
 * open group at once store Animation as "false" first.
 */
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "base/texte.h"
#include "gemeinsam/fensterhilfe.h"
#include "gemeinsam/zugangsbaum.h"
#include "hauptfenster/hauptfenster.h"
#include "hauptfenster/passwortabfrage.h"
#include "help/hilfefenster.h"
#include "options/optionsfenster.h"
#include "options/standardabfrage.h"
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

// toStdString yields UTF-8, so the result can be compared with the plain literals of this file,
// and a failed check prints readable text.
std::string utf8(const QString& text)
{
    return text.toStdString();
}

// Shares the way into the options window and two views of the saved state: datei for parsed
// values, inhalt for the raw text. The tests take the starting position from here and only add
// their own clicks.
class OptionenFenster : public Fenstertest {
protected:
    // Legt setup.cfg an, laesst aendern sie, startet wie das Programm und oeffnet "Optionen".
    void oeffne(const std::function<void(TSetup&)>& aendern = {})
    {
        // The order matters: defaults first, then what the file holds, then the changes of the
        // test, then writing. The program is started last, so it already finds the changed values
        // when it reads its setup.
        settings::Setupdatei einstellungen;
        einstellungen.standardsetup();
        einstellungen.lesesetup();
        // A default-constructed std::function is empty and would throw std::bad_function_call when
        // called, so oeffne() without an argument has to skip this step.
        if (aendern)
            aendern(einstellungen.setup);
        einstellungen.schreibsetup();
        starte();
        // Wie nach dem richtigen Passwort an der Abfrage.
        if (Passwortabfrage->isVisible()) {
            // A test that stores a password meets the prompt at start. Swapping the two windows by
            // hand leads past it, so no failed or successful attempt at the prompt mixes into what
            // the test checks in the options.
            Passwortabfrage->verberge();
            Hauptfenster->zeige();
        }
        // ASSERT_TRUE returns from the function it stands in, which is why oeffne must return
        // void. It leaves oeffne only: the test counts as failed, but its body goes on after the
        // call.
        ASSERT_TRUE(Hauptfenster->isVisible());
        laufendesFensterset().zuDenOptionen();
    }
    // Reads with a Setupdatei of its own on each call, so a check sees what reached the disk and
    // not what the window still holds in memory.
    TSetup datei() const
    {
        settings::Setupdatei gelesen;
        gelesen.lesesetup();
        return gelesen.setup;
    }
    // The raw text is stricter than datei: comparing it before and after an action shows that the
    // file was not changed at all, not just that the parsed values are the same.
    std::string inhalt() const { return Testverzeichnis::lies(verzeichnis.setupCfg()); }
    // Tickt zeitgeber, solange er laeuft; gibt die Zahl der Ticks zurueck.
    static int tickeBisAus()
    {
        // Calls tick directly instead of waiting for real time, so the count is exact and
        // repeatable. The limit of 100 keeps a timer that does not stop from hanging the test; the
        // count 100 then fails the comparison with the expected number.
        int ticks = 0;
        while (Optionsfenster->zeitgeber->aktiv() && ticks < 100) {
            Optionsfenster->zeitgeber->tick();
            ++ticks;
        }
        return ticks;
    }
    // Matches the parameter of oeffne, so it can be passed by name. With it a click on a group
    // button opens or closes the group within the click, without any ticks.
    static void ohneAnimation(TSetup& setup) { setup.Animation = "false"; }
};

TEST_F(OptionenFenster, OeffnenVerbirgtDasHauptfensterUndLaedtDieEinstellungen)
{
    oeffne([](TSetup& s) {
        s.Schliessen = "false";
        // The spelling is deliberate: the check further down expects the box to be empty, so
        // "TRUE" in capitals does not count as set. The switches are compared with lower-case
        // "true".
        s.Zahlsichtbar = "TRUE";
        s.Normalexplorer = "/opt/dfue/dfue.exe";
        s.Normalexparameter = "-p";
    });
    // Taken after opening, so the later comparison covers only what is done inside the window.
    const std::string vorher = inhalt();
    EXPECT_FALSE(Hauptfenster->isVisible());
    ASSERT_TRUE(Optionsfenster->isVisible());
    EXPECT_EQ(Optionsfenster->windowTitle(), "Optionen");
    EXPECT_EQ(Optionsfenster->aussenbreite(), 325);
    EXPECT_EQ(Optionsfenster->aussenhoehe(), 235);
    EXPECT_FALSE(Optionsfenster->passwortGruppe->isVisible());
    EXPECT_FALSE(Optionsfenster->beschriftungGruppe->isVisible());
    EXPECT_FALSE(Optionsfenster->dfueGruppe->isVisible());
    // Animation was not changed by this test, so this shows the default, while the next two boxes
    // show values from the changed file.
    EXPECT_TRUE(Optionsfenster->animationKaestchen->haken());
    EXPECT_FALSE(Optionsfenster->schliessenKaestchen->haken());
    EXPECT_FALSE(Optionsfenster->zaehlerKaestchen->haken());
    EXPECT_TRUE(Optionsfenster->dfueKaestchen->haken());
    EXPECT_EQ(Optionsfenster->programmFeld->text(), "/opt/dfue/dfue.exe");
    EXPECT_EQ(Optionsfenster->parameterFeld->text(), "-p");

    // "&Abbrechen" (Escape) schreibt nichts; das naechste Oeffnen laedt neu.
    EXPECT_TRUE(Optionsfenster->abbrechenKnopf->istAbbrechen());
    // Leaves an unsaved change behind on purpose. Cancelling must drop it twice: the file stays
    // the same, and after reopening the box is empty again because the window reloads "false".
    Optionsfenster->schliessenKaestchen->click();
    Optionsfenster->abbrechenKnopf->click();
    EXPECT_FALSE(Optionsfenster->isVisible());
    EXPECT_TRUE(Hauptfenster->isVisible());
    EXPECT_EQ(inhalt(), vorher);
    laufendesFensterset().zuDenOptionen();
    EXPECT_FALSE(Optionsfenster->schliessenKaestchen->haken());
}

TEST_F(OptionenFenster, BeschriftungDesAnimationskaestchensFolgtJederAenderungDesHakens)
{
    oeffne(ohneAnimation);
    // Ohne Aenderung bleibt die Beschriftung, mit der das Kaestchen entstand.
    EXPECT_EQ(utf8(Optionsfenster->animationKaestchen->text()), "An&imationen an");
    // The stored value is "false", so the first click sets the tick and the second removes it. The
    // caption written on a change has no "&" any more, unlike the one the box started with.
    Optionsfenster->animationKaestchen->click();
    EXPECT_EQ(utf8(Optionsfenster->animationKaestchen->text()), "Animationen an");
    Optionsfenster->animationKaestchen->click();
    EXPECT_EQ(utf8(Optionsfenster->animationKaestchen->text()), "Animationen aus");
    // Das Kaestchen aendert nicht, wie die Gruppen aufgehen: es gilt das gespeicherte Animation.
    Optionsfenster->animationKaestchen->click();
    Optionsfenster->beschriftungKnopf->click();
    EXPECT_TRUE(Optionsfenster->beschriftungGruppe->isVisible());
    // With animation in force the click would have started the timer and the group would still be
    // hidden. A visible group and an idle timer together prove that the saved "false" decided, not
    // the freshly ticked box.
    EXPECT_FALSE(Optionsfenster->zeitgeber->aktiv());
}

// Two boxes are clicked and two are left alone, so the file must show both the new values and the
// untouched defaults: Animation goes from "false" to "true", Zahlsichtbar from "true" to "false",
// Schliessen and DFUE stay "true".
TEST_F(OptionenFenster, SpeichernSchreibtDieSchalterAuchBeiOffenerGruppe)
{
    oeffne(ohneAnimation);
    Optionsfenster->animationKaestchen->click();
    Optionsfenster->zaehlerKaestchen->click();
    Optionsfenster->beschriftungKnopf->click();
    // Makes sure the group is really open before saving; 360 is the height with a group, 235 the
    // height without.
    ASSERT_EQ(Optionsfenster->aussenhoehe(), 360);
    Optionsfenster->speichernKnopf->click();
    EXPECT_FALSE(Optionsfenster->isVisible());
    EXPECT_TRUE(Hauptfenster->isVisible());
    const TSetup s = datei();
    EXPECT_EQ(s.Animation, "true");
    EXPECT_EQ(s.Schliessen, "true");
    EXPECT_EQ(s.Zahlsichtbar, "false");
    EXPECT_EQ(s.DFUE, "true");

    // The window was left with an open group. Reopening must start from the closed state again,
    // including the Standard button, which is locked while a group is open.
    laufendesFensterset().zuDenOptionen();
    EXPECT_EQ(Optionsfenster->aussenbreite(), 325);
    EXPECT_EQ(Optionsfenster->aussenhoehe(), 235);
    EXPECT_FALSE(Optionsfenster->beschriftungGruppe->isVisible());
    EXPECT_TRUE(Optionsfenster->standardKnopf->isEnabled());
}

// Follows one full cycle with the timer: open a group, swap it for another, close it. The tick
// counts fit together: from 235 to 360 are 125 pixels, closing takes 25 ticks, so 5 pixels per
// tick on average, and opening takes one more.
TEST_F(OptionenFenster, GruppenWechselnAmSelbenPlatzMitAnimation)
{
    oeffne();
    Optionsfenster->passwortKnopf->click();
    // Locked by the click itself, before the first tick, so that no reset can be asked for while
    // the window is still growing.
    EXPECT_FALSE(Optionsfenster->standardKnopf->isEnabled());
    EXPECT_EQ(Optionsfenster->zeitgeber->intervall(), 50);
    EXPECT_EQ(tickeBisAus(), 26);
    EXPECT_EQ(Optionsfenster->aussenhoehe(), 360);
    EXPECT_TRUE(Optionsfenster->passwortGruppe->isVisible());
    EXPECT_EQ(Optionsfenster->passwortGruppe->geometry(), QRect(5, 208, 305, 121));

    Optionsfenster->beschriftungKnopf->click();
    // The old group goes with the click, the new one comes with the next tick. As the window
    // already has its full height of 360, that single tick is all the swap needs.
    EXPECT_FALSE(Optionsfenster->passwortGruppe->isVisible());
    EXPECT_EQ(tickeBisAus(), 1);
    EXPECT_TRUE(Optionsfenster->beschriftungGruppe->isVisible());
    EXPECT_EQ(Optionsfenster->beschriftungGruppe->geometry(), QRect(5, 208, 305, 121));
    EXPECT_EQ(Optionsfenster->aussenhoehe(), 360);
    // These are the texts the fields show for a fresh setup. The remark shown is not the same word
    // as the one stored by a reset, which StandardFragtErstUndSetztDannZurueck expects to be
    // "leer".
    EXPECT_EQ(Optionsfenster->bezeichnungFeld->text(), "Normal starten");
    EXPECT_EQ(Optionsfenster->anmerkungFeld->text(), "Kommentar");
    // click() on a disabled button does nothing, so the query must stay hidden. This checks the
    // lock by its effect and not only by its flag.
    Optionsfenster->standardKnopf->click();
    EXPECT_FALSE(Standardabfrage->isVisible());

    Optionsfenster->beschriftungAbbrechenKnopf->click();
    // Closing releases the button and hides the group at once; only the shrinking from 360 back to
    // 235 is left to the timer.
    EXPECT_TRUE(Optionsfenster->standardKnopf->isEnabled());
    EXPECT_FALSE(Optionsfenster->beschriftungGruppe->isVisible());
    EXPECT_EQ(tickeBisAus(), 25);
    EXPECT_EQ(Optionsfenster->aussenhoehe(), 235);
}

TEST_F(OptionenFenster, VerlassenWaehrendDerAnimationOeffnetBeimNaechstenMalGeschlossen)
{
    oeffne();
    // Two ticks of the 26 leave the window partly grown with the timer running. Reopening has to
    // stop the timer and reset height, group and button, or the animation would carry on in the
    // new visit.
    Optionsfenster->passwortKnopf->click();
    Optionsfenster->zeitgeber->tick();
    Optionsfenster->zeitgeber->tick();
    Optionsfenster->abbrechenKnopf->click();
    laufendesFensterset().zuDenOptionen();
    EXPECT_FALSE(Optionsfenster->zeitgeber->aktiv());
    EXPECT_EQ(Optionsfenster->aussenhoehe(), 235);
    EXPECT_FALSE(Optionsfenster->passwortGruppe->isVisible());
    EXPECT_TRUE(Optionsfenster->standardKnopf->isEnabled());
}

// Accepting a group writes to the file straight away, without the Speichern button of the window.
// That is why cancelling the window afterwards can no longer undo it.
TEST_F(OptionenFenster, BeschriftungUebernehmenSchreibtUndSchliesst)
{
    oeffne(ohneAnimation);
    Optionsfenster->beschriftungKnopf->click();
    Optionsfenster->bezeichnungFeld->setzeText("Online");
    Optionsfenster->anmerkungFeld->setzeText("mit DFÜ"_cp);
    Optionsfenster->beschriftungUebernehmenKnopf->click();
    EXPECT_FALSE(Optionsfenster->beschriftungGruppe->isVisible());
    EXPECT_EQ(Optionsfenster->aussenhoehe(), 235);
    EXPECT_EQ(datei().Normalcaption, "Online");
    EXPECT_EQ(datei().Normalkommentar, "mit DFÜ"_cp);

    // "&Abbrechen" des Fensters nimmt nichts zurueck, was eine Gruppe uebernommen hat.
    Optionsfenster->abbrechenKnopf->click();
    EXPECT_EQ(datei().Normalcaption, "Online");
}

// Alt+B gehoert "&Beschriftung ändern" und "A&bbrechen" der offenen Gruppe: die Taste klickt
// trotzdem und schliesst die Gruppe, statt nur den Fokus zu wechseln.
TEST_F(OptionenFenster, AltBSchliesstDieOffeneBeschriftungsgruppe)
{
    oeffne(ohneAnimation);
    Optionsfenster->activateWindow();
    // Qt matches shortcuts against the active window. Without waiting for activation the key press
    // could go nowhere, and the test would depend on the speed of the desktop.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Optionsfenster));
    const auto gruppeOffen = [] { return Optionsfenster->beschriftungGruppe->isVisible(); };
    QTest::keyClick(Optionsfenster, Qt::Key_B, Qt::AltModifier);
    // Waits with the event loop running, since the click caused by the shortcut need not have
    // happened when keyClick returns. It is an ASSERT because the second key press only means
    // something with the group open.
    ASSERT_TRUE(QTest::qWaitFor(gruppeOffen));
    // Now both owners of the letter are visible, while at the first press the button inside the
    // group was still hidden. This is the press that Qt sees as ambiguous.
    QTest::keyClick(Optionsfenster, Qt::Key_B, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !gruppeOffen(); }));
    EXPECT_EQ(Optionsfenster->aussenhoehe(), 235);
    EXPECT_TRUE(Optionsfenster->standardKnopf->isEnabled());
}

TEST_F(OptionenFenster, DfueGruppeBehaeltGetippteTexte)
{
    oeffne(ohneAnimation);
    Optionsfenster->beschriftungKnopf->click();
    // This group is reached only out of the open caption group. It takes its place, and both
    // cancelling and accepting lead back to it, not to the closed window.
    Optionsfenster->erweitertKnopf->click();
    EXPECT_TRUE(Optionsfenster->dfueGruppe->isVisible());
    EXPECT_FALSE(Optionsfenster->beschriftungGruppe->isVisible());
    EXPECT_EQ(Optionsfenster->dfueGruppe->geometry(), QRect(5, 208, 305, 121));

    // Cancelling this group does not reload the fields: the typed text is still there on the next
    // opening, though nothing of it was saved.
    Optionsfenster->programmFeld->setzeText("getippt");
    Optionsfenster->dfueAbbrechenKnopf->click();
    EXPECT_TRUE(Optionsfenster->beschriftungGruppe->isVisible());
    EXPECT_FALSE(Optionsfenster->dfueGruppe->isVisible());
    Optionsfenster->erweitertKnopf->click();
    EXPECT_EQ(Optionsfenster->programmFeld->text(), "getippt");

    // "&Durchsuchen": gewaehlt -> programmFeld, abgebrochen -> nichts.
    dateidialog.antwort = "/opt/gewaehlt.exe";
    Optionsfenster->durchsuchenKnopf->click();
    EXPECT_EQ(Optionsfenster->programmFeld->text(), "/opt/gewaehlt.exe");
    // The request is dereferenced in the next lines, so the test must stop here if the button did
    // not ask for a file at all.
    ASSERT_TRUE(dateidialog.letzteAnfrage);
    // The filter is a chain of label and pattern pairs separated by "|", three pairs here. The _cp
    // at the end applies to the whole text, because C++ joins adjacent literals before it applies
    // the suffix.
    EXPECT_EQ(dateidialog.letzteAnfrage->filter,
              "Ausführbare Dateien (*.exe)(*.bat)(*.com)|*.exe;*.bat;*.com|Alle Dateien|*.*|"
              "Anwendungen|*.desktop"_cp);
    EXPECT_EQ(dateidialog.letzteAnfrage->startverzeichnis, "C:\\");
    // An empty optional stands for a dialog the user cancelled; the field must then keep the
    // earlier choice.
    dateidialog.antwort.reset();
    Optionsfenster->durchsuchenKnopf->click();
    EXPECT_EQ(Optionsfenster->programmFeld->text(), "/opt/gewaehlt.exe");
}

TEST_F(OptionenFenster, DfueUebernehmen)
{
    oeffne(ohneAnimation);
    const std::string programm = (verzeichnis.pfad() / "dfue.exe").string();
    // The program is accepted only if the file exists, so the test creates one in its own
    // directory instead of relying on something installed.
    Testverzeichnis::schreibe(programm, "#!/bin/sh\n");

    // Fehlende Datei: die Beschriftungsgruppe ist zurueck, nichts geschrieben.
    const std::string vorher = inhalt();
    Optionsfenster->beschriftungKnopf->click();
    Optionsfenster->erweitertKnopf->click();
    // The suffix turns the existing path into one that does not exist, so the two halves of the
    // test differ only in the presence of the file.
    Optionsfenster->programmFeld->setzeText(programm + ".fehlt");
    Optionsfenster->dfueUebernehmenKnopf->click();
    // nimm hands out the collected messages and empties the list, so the second call below sees
    // only the message of the second attempt.
    EXPECT_EQ(meldungen.nimm(), std::vector<std::string>{
                                    "Die angegebene Datei existiert nicht. Wählen sie ein Programm "
                                    "aus oder klicken sie auf Abbrechen."});
    EXPECT_TRUE(Optionsfenster->beschriftungGruppe->isVisible());
    EXPECT_FALSE(Optionsfenster->dfueGruppe->isVisible());
    EXPECT_EQ(inhalt(), vorher);

    Optionsfenster->erweitertKnopf->click();
    // Quotes around the path are removed before it is checked and stored: both the field and
    // Normalexplorer hold the bare path afterwards.
    Optionsfenster->programmFeld->setzeText("\"" + programm + "\"");
    Optionsfenster->parameterFeld->setzeText("-verbinden");
    Optionsfenster->dfueUebernehmenKnopf->click();
    EXPECT_EQ(meldungen.nimm(), std::vector<std::string>{
                                    "Das neue Programm und der neue Parameter wurden übernommen"});
    EXPECT_EQ(Optionsfenster->programmFeld->text(), programm);
    EXPECT_TRUE(Optionsfenster->beschriftungGruppe->isVisible());
    const TSetup s = datei();
    EXPECT_EQ(s.Normalexplorer, programm);
    // The folder is derived from the accepted path and not typed by anyone; for a program
    // /x/dfue.exe it would be /x.
    EXPECT_EQ(s.Normalexplorerordner, verzeichnis.pfad().string());
    EXPECT_EQ(s.Normalexparameter, "-verbinden");
    EXPECT_EQ(s.DFUE, "true");
}

// Was in welchem Zustand bedienbar ist, Schritt fuer Schritt durch die Gruppen und die Stufen
// des Passworts. Je Element ein Zeichen: x bedienbar, . gesperrt, - beliebig (Gruppe zu). Vor
// dem Leerzeichen Einstellungen, Speichern, Standard, Abbrechen, Passwort setzten und
// Beschriftung aendern; danach Feld und OK des alten, des neuen Passworts und der Bestaetigung,
// zuletzt Passwort uebernehmen.
TEST_F(OptionenFenster, BedienbarFolgtGruppenUndPasswortstufen)
{
    oeffne(ohneAnimation);
    options::Optionsfenster* f = Optionsfenster;
    // The order must match the characters of the step strings: the first six stand before the
    // space, the other seven after it. Whoever adds an element here has to extend each string at
    // the same place.
    const std::vector<QWidget*> elemente = {
        f->einstellungenGruppe,     f->speichernKnopf,       f->standardKnopf,
        f->abbrechenKnopf,          f->passwortKnopf,        f->beschriftungKnopf,
        f->altesPasswortFeld,       f->altesPasswortOkKnopf, f->neuesPasswortFeld,
        f->neuesPasswortOkKnopf,    f->bestaetigungFeld,     f->bestaetigungOkKnopf,
        f->passwortUebernehmenKnopf};
    // Builds a step that fills a field and presses the OK of its row. The inner lambda must copy
    // its captures, as the parameters are gone by the time the step runs; the text is a literal
    // and outlives it.
    const auto zeile = [](ui::Eingabe* feld, ui::Knopf* ok, const char* text) {
        return [=] {
            feld->setzeText(text);
            ok->click();
        };
    };
    struct Schritt {
        const char* name;
        std::function<void()> tue;
        std::string bedienbar;
    };
    // The steps build on each other and cannot be reordered. For example "xx.xxx ..xx..." after
    // opening the group without a password: only Standard is locked above, the row for the old
    // password is locked, the one for the new is open, confirmation and accepting still wait.
    // "geheiM" differs from "geheim" in one capital, so the comparison must respect case.
    const std::vector<Schritt> schritte = {
        {"Optionen geoeffnet", [] {}, "xxxxxx -------"},
        {"&Beschriftung ändern", [f] { f->beschriftungKnopf->click(); }, "xx.xxx -------"},
        {"Er&weitert", [f] { f->erweitertKnopf->click(); }, "...... -------"},
        {"Abbr&echen der DFÜ-Gruppe", [f] { f->dfueAbbrechenKnopf->click(); }, "xx.xxx -------"},
        {"Überneh&men ohne Datei",
         [&] {
             // The failed attempt before has led back to the caption group, so this group must be
             // opened again first.
             f->erweitertKnopf->click();
             zeile(f->programmFeld, f->dfueUebernehmenKnopf, "/fehlt/dfue.exe")();
             meldungen.nimm();
         },
         "xx.xxx -------"},
        {"A&bbrechen der Beschriftung", [f] { f->beschriftungAbbrechenKnopf->click(); },
         "xxxxxx -------"},
        {"&Übernehmen der Beschriftung",
         [f] {
             f->beschriftungKnopf->click();
             f->beschriftungUebernehmenKnopf->click();
         },
         "xxxxxx -------"},
        {"&Passwort setzten ohne Passwort", [f] { f->passwortKnopf->click(); }, "xx.xxx ..xx..."},
        {"OK des neuen", zeile(f->neuesPasswortFeld, f->neuesPasswortOkKnopf, "geheim"),
         "xx.xxx ..xxxx."},
        {"falsche Bestätigung", zeile(f->bestaetigungFeld, f->bestaetigungOkKnopf, "geheiM"),
         "xx.xxx ..xxxx."},
        {"richtige Bestätigung", zeile(f->bestaetigungFeld, f->bestaetigungOkKnopf, "geheim"),
         "xx.xxx ..xxxxx"},
        {"Passwort übernehmen", [f] { f->passwortUebernehmenKnopf->click(); }, "xxxxxx -------"},
        {"&Passwort setzten mit Passwort", [f] { f->passwortKnopf->click(); }, "xx.xxx xx....."},
        {"falsches altes",
         [&] {
             // The message is only taken off the list here; its wording is checked in
             // PasswortSetzenInDenStufen.
             zeile(f->altesPasswortFeld, f->altesPasswortOkKnopf, "falsch")();
             meldungen.nimm();
         },
         "xx.xxx xx....."},
        {"richtiges altes", zeile(f->altesPasswortFeld, f->altesPasswortOkKnopf, "geheim"),
         "xx.xxx xxxx..."},
        {"Abbre&chen der Passwortgruppe", [f] { f->passwortAbbrechenKnopf->click(); },
         "xxxxxx -------"},
    };
    for (const Schritt& schritt : schritte) {
        schritt.tue();
        std::string gelesen;
        for (std::size_t i = 0; i < elemente.size(); ++i) {
            // The space is added before the seventh element is read, so that the length of the
            // text read so far is always the index of the matching character: element 5 reads
            // character 5, element 6 reads character 7.
            if (i == 6)
                gelesen += ' ';
            const char soll = schritt.bedienbar[gelesen.size()];
            // A "-" is copied over and so cannot cause a mismatch; for the others the real state
            // is recorded. Comparing the whole string afterwards shows the complete state of the
            // window in one failure message.
            gelesen += soll == '-' ? '-' : elemente[i]->isEnabled() ? 'x' : '.';
        }
        EXPECT_EQ(gelesen, schritt.bedienbar) << schritt.name;
    }
}

// Auch in den drei Passwortfeldern hoert ein Bildschirmleser (und jeder am Zugangsbus) je
// getipptem Zeichen nur "*".
TEST_F(OptionenFenster, PasswortfelderVerratenDemZugangsbusKeinZeichen)
{
    oeffne([](TSetup& s) {
        ohneAnimation(s);
        // The password is stored as plain text here, not as a hash as in other tests. Typing it
        // must still open the row for the new one, or the buttons further down would stay locked.
        s.Passwort = "alt";
    });
    options::Optionsfenster* f = Optionsfenster;
    f->passwortKnopf->click();
    // Created after the group is open and before the first key press, so that what it gathers
    // belongs to the typing.
    const Mithoerer leser;
    tippe(f->altesPasswortFeld, "alt");
    f->altesPasswortOkKnopf->click();
    tippe(f->neuesPasswortFeld, "neu9");
    f->neuesPasswortOkKnopf->click();
    tippe(f->bestaetigungFeld, "neu9");
    f->bestaetigungOkKnopf->click();
    ASSERT_TRUE(f->passwortUebernehmenKnopf->isEnabled());
    // "alt", "neu9" and "neu9" are 3 + 4 + 4 = 11 characters. Without this lower limit the test
    // would also pass if the listener had heard nothing.
    EXPECT_GE(leser.einfuegungen(), 11);
    // Converted so that a failure prints the leaked texts in readable form.
    std::vector<std::string> klar;
    for (const QString& text : leser.klartext())
        klar.push_back(utf8(text));
    EXPECT_EQ(klar, std::vector<std::string>{});
}

// One password's life in one visit to the window: set it, be asked for it, remove it. The second
// opening of the group must already ask for the password just stored, without the window being
// reopened.
TEST_F(OptionenFenster, PasswortSetzenInDenStufen)
{
    oeffne(ohneAnimation);
    options::Optionsfenster* f = Optionsfenster;
    f->passwortKnopf->click();
    ASSERT_TRUE(f->passwortGruppe->isVisible());
    // Welche Zeile wann bedienbar ist, prueft BedienbarFolgtGruppenUndPasswortstufen.
    tippe(f->neuesPasswortFeld, "geheim");
    // The display shows one asterisk for each of the six letters, while text() still returns what
    // was typed.
    EXPECT_EQ(f->neuesPasswortFeld->displayText(), "******");
    f->neuesPasswortOkKnopf->click();
    tippe(f->bestaetigungFeld, "geheim");
    f->bestaetigungOkKnopf->click();
    f->passwortUebernehmenKnopf->click();

    EXPECT_FALSE(f->passwortGruppe->isVisible());
    EXPECT_EQ(f->aussenhoehe(), 235);
    // The first check looks for the password anywhere in the raw file, the next ones make sure
    // that what is stored is a hash and that it fits.
    EXPECT_EQ(inhalt().find("geheim"), std::string::npos);
    const TSetup s = datei();
    EXPECT_TRUE(settings::istPasswortHash(s.Passwort));
    EXPECT_TRUE(settings::pruefePasswort("geheim", s.Passwort));

    // Mit Passwort zuerst das alte; ein falsches leert das Feld.
    f->passwortKnopf->click();
    // The entries from the last round must be gone. The removal at the end relies on it, since it
    // presses OK on these two fields without typing anything.
    EXPECT_EQ(f->neuesPasswortFeld->text(), "");
    EXPECT_EQ(f->bestaetigungFeld->text(), "");
    f->altesPasswortFeld->setzeText("falsch");
    f->altesPasswortOkKnopf->click();
    EXPECT_EQ(meldungen.nimm(), std::vector<std::string>{"Das Passwort ist falsch!"});
    EXPECT_EQ(f->altesPasswortFeld->text(), "");
    f->altesPasswortFeld->setzeText("geheim");
    f->altesPasswortOkKnopf->click();
    // Unlike a wrong entry, the right one stays in the field.
    EXPECT_EQ(f->altesPasswortFeld->text(), "geheim");

    // Ein leeres neues Passwort entfernt es.
    f->neuesPasswortOkKnopf->click();
    f->bestaetigungOkKnopf->click();
    f->passwortUebernehmenKnopf->click();
    EXPECT_EQ(meldungen.nimm(), std::vector<std::string>{
                                    "Es wurde nichts eingegeben. Das Passwort wird deaktiviert."});
    // The line for the password stays in the file with an empty value. Lines end in CR LF, and the
    // key is followed by a colon and a space, which the search must include.
    EXPECT_NE(inhalt().find("\r\nPasswort: \r\n"), std::string::npos);
    EXPECT_EQ(datei().Passwort, "");
}

// Enter in einem Passwortfeld wirkt wie das "OK" seiner Zeile.
TEST_F(OptionenFenster, EnterInEinemPasswortfeldBestaetigtSeineZeile)
{
    oeffne([](TSetup& s) {
        s.Animation = "false";
        s.Passwort = settings::bildePasswortHash("geheim");
    });
    options::Optionsfenster* f = Optionsfenster;
    f->passwortKnopf->click();
    tippe(f->altesPasswortFeld, "geheim");
    // The key goes to the field itself, so this tests the handling in the field and needs no
    // active window.
    QTest::keyClick(f->altesPasswortFeld, Qt::Key_Return);
    // The next row must be open before typing goes on, because a disabled field takes no input.
    ASSERT_TRUE(f->neuesPasswortFeld->isEnabled());
    tippe(f->neuesPasswortFeld, "neu");
    QTest::keyClick(f->neuesPasswortFeld, Qt::Key_Return);
    ASSERT_TRUE(f->bestaetigungFeld->isEnabled());
    tippe(f->bestaetigungFeld, "neu");
    QTest::keyClick(f->bestaetigungFeld, Qt::Key_Return);
    EXPECT_TRUE(f->passwortUebernehmenKnopf->isEnabled());
    EXPECT_EQ(meldungen.nimm(), std::vector<std::string>{});
}

// Three wrong entries end the program, so two before and two after reopening only pass if the
// count starts again. The four messages prove that each entry was counted as wrong and that no
// closing message came.
TEST_F(OptionenFenster, ErneutesOeffnenSetztDieFehlversucheZurueck)
{
    oeffne([](TSetup& s) { s.Passwort = settings::bildePasswortHash("geheim"); });
    const auto falsch = [] {
        Optionsfenster->altesPasswortFeld->setzeText("falsch");
        Optionsfenster->altesPasswortOkKnopf->click();
    };
    // Animation is left on and no tick is run. The entries are judged all the same, so the row
    // works as soon as the button is clicked, before the group is in view.
    Optionsfenster->passwortKnopf->click();
    falsch();
    falsch();
    Optionsfenster->abbrechenKnopf->click();
    laufendesFensterset().zuDenOptionen();
    Optionsfenster->passwortKnopf->click();
    falsch();
    falsch();
    EXPECT_EQ(meldungen.nimm(), std::vector<std::string>(4, "Das Passwort ist falsch!"));
    EXPECT_TRUE(Optionsfenster->isVisible());
}

// The counterpart to ErneutesOeffnenSetztDieFehlversucheZurueck: within one visit neither closing
// the group nor a correct entry resets the count. Here "a" is the first failure, "geheim" counts
// as none, "b" is the second and "c" the third.
TEST_F(OptionenFenster, DritterFalscherVersuchBeendetDasProgrammOhneZuSchreiben)
{
    oeffne([](TSetup& s) {
        s.Animation = "false";
        s.Passwort = settings::bildePasswortHash("geheim");
    });
    const std::string vorher = inhalt();
    const auto versuch = [](const char* eingabe) {
        Optionsfenster->altesPasswortFeld->setzeText(eingabe);
        Optionsfenster->altesPasswortOkKnopf->click();
    };
    // Bei "falsch" steht der Versuch noch im Feld, bei der Schlussmeldung ist es schon leer.
    std::vector<std::string> feldBeiMeldung;
    // The hook runs while a message is up, the only time the state of the field between entry and
    // clearing can be seen.
    meldungen.waehrendMeldung = [&](const std::string&) {
        feldBeiMeldung.push_back(Optionsfenster->altesPasswortFeld->text());
    };
    // Zwischen den Versuchen: Gruppe zu und wieder auf, ein richtiger Versuch.
    Optionsfenster->passwortKnopf->click();
    versuch("a");
    Optionsfenster->passwortAbbrechenKnopf->click();
    Optionsfenster->passwortKnopf->click();
    versuch("geheim");
    versuch("b");
    EXPECT_TRUE(Optionsfenster->isVisible());

    EXPECT_TRUE(beendetDasProgramm([&] { versuch("c"); }));
    // Three wrong entries give four messages: the third is first reported like the others, then
    // comes the one that ends the program.
    EXPECT_EQ(
        meldungen.nimm(),
        (std::vector<std::string>{
            "Das Passwort ist falsch!", "Das Passwort ist falsch!", "Das Passwort ist falsch!",
            "Das Passwort wurde dreimal falsch eingegeben. Das Programm wird beendet."}));
    EXPECT_EQ(feldBeiMeldung, (std::vector<std::string>{"a", "b", "c", ""}));
    EXPECT_FALSE(Optionsfenster->isVisible());
    EXPECT_FALSE(Hauptfenster->isVisible());
    EXPECT_EQ(inhalt(), vorher);
}

// Each value a reset should change is first moved away from its default, so that an unchanged
// default cannot pass as a reset. Password and program path are set to show that the reset leaves
// them alone.
TEST_F(OptionenFenster, StandardFragtErstUndSetztDannZurueck)
{
    oeffne([](TSetup& s) {
        s.Animation = s.Schliessen = s.Zahlsichtbar = s.DFUE = "false";
        s.Normalcaption = "Los";
        s.Normalkommentar = "Anmerkung";
        s.Passwort = settings::bildePasswortHash("geheim");
        s.Normalexplorer = "/opt/dfue.exe";
    });
    const std::string vorher = inhalt();
    // A real mouse click moves the focus to the button, which click() would not do. The check
    // after cancelling needs this to tell a restored focus from one that fell back to the first
    // element.
    QTest::mouseClick(Optionsfenster->standardKnopf, Qt::LeftButton);
    EXPECT_TRUE(Standardabfrage->isVisible());
    EXPECT_EQ(Standardabfrage->windowTitle(), "Standard");
    EXPECT_TRUE(Optionsfenster->isVisible());
    // The window stays visible but disabled, so nothing in it can be changed while the question is
    // open.
    EXPECT_FALSE(Optionsfenster->isEnabled());

    Standardabfrage->abbrechenKnopf->click();
    EXPECT_FALSE(Standardabfrage->isVisible());
    EXPECT_TRUE(Optionsfenster->isEnabled());
    // Der Fokus steht wieder auf dem Knopf, der gefragt hat, nicht auf dem ersten Schalter.
    EXPECT_EQ(Optionsfenster->focusWidget(), Optionsfenster->standardKnopf);
    EXPECT_EQ(inhalt(), vorher);

    Optionsfenster->standardKnopf->click();
    Standardabfrage->okKnopf->click();
    EXPECT_EQ(meldungen.nimm(),
              std::vector<std::string>{
                  "Alle Werte wurden auf den Starndardwert zurückgesetzt und gespeichert."});
    EXPECT_FALSE(Standardabfrage->isVisible());
    EXPECT_TRUE(Optionsfenster->isVisible());
    EXPECT_TRUE(Optionsfenster->isEnabled());
    // The boxes must follow the reset without the window being reopened; all four were loaded as
    // empty.
    for (ui::Haekchen* kaestchen :
         {Optionsfenster->animationKaestchen, Optionsfenster->schliessenKaestchen,
          Optionsfenster->zaehlerKaestchen, Optionsfenster->dfueKaestchen})
        EXPECT_TRUE(kaestchen->haken());
    EXPECT_EQ(utf8(Optionsfenster->animationKaestchen->text()), "Animationen an");

    // "&Abbrechen" behaelt das Zuruecksetzen.
    Optionsfenster->abbrechenKnopf->click();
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
    const TSetup vorher = datei();
    // Replacing the content makes the write visible even though the values do not change. It also
    // shows that the window writes from what it holds in memory, since nothing useful could be
    // read back from this file.
    Testverzeichnis::schreibe(verzeichnis.setupCfg(), "verdorben");
    Optionsfenster->standardKnopf->click();
    Standardabfrage->okKnopf->click();
    meldungen.nimm();
    EXPECT_NE(inhalt(), "verdorben");
    TSetup nachher = datei();
    // This one field may differ after the reset, so it is taken over before the two structures are
    // compared as a whole.
    nachher.AufrufnummerText = vorher.AufrufnummerText;
    EXPECT_EQ(nachher, vorher);
}

// Saving needs an existing file, so removing it is enough to make both ways of writing fail. In
// each case the window that started it must stay open, so that the user does not take a failed
// save for a success.
TEST_F(OptionenFenster, ScheiterndesSchreibenLaesstDieFensterOffen)
{
    oeffne();
    std::filesystem::remove(verzeichnis.setupCfg());
    Optionsfenster->speichernKnopf->click();
    EXPECT_EQ(meldungen.nimm(), std::vector<std::string>{"Fehler: Datei nicht gefunden"});
    EXPECT_TRUE(Optionsfenster->isVisible());

    Optionsfenster->standardKnopf->click();
    Standardabfrage->okKnopf->click();
    // Only the error is reported; the message about the completed reset must not appear beside it.
    EXPECT_EQ(meldungen.nimm(), std::vector<std::string>{"Fehler: Datei nicht gefunden"});
    EXPECT_TRUE(Standardabfrage->isVisible());
    EXPECT_FALSE(Optionsfenster->isEnabled());
    // Cancelling has to work after the failure too, since the options window is still disabled and
    // would otherwise remain so.
    Standardabfrage->abbrechenKnopf->click();
    EXPECT_TRUE(Optionsfenster->isEnabled());
}

TEST_F(OptionenFenster, HilfeUndRueckkehrOeffnenDasFensterNeu)
{
    oeffne(ohneAnimation);
    // An unsaved change and an open group are left behind. After the return both must be gone: the
    // window reloads, and the box shows the stored "true" again.
    Optionsfenster->schliessenKaestchen->click();
    Optionsfenster->beschriftungKnopf->click();
    Optionsfenster->hilfeKnopf->click();
    EXPECT_FALSE(Optionsfenster->isVisible());
    EXPECT_TRUE(Hilfefenster->isVisible());
    // The help window keeps track of where it was called from, so it knows which window to go back
    // to.
    EXPECT_EQ(Hilfefenster->herkunft(), fensterlogik::Hilfeherkunft::Optionen);

    // So kehrt die Hilfe zurueck.
    Hilfefenster->verberge();
    Optionsfenster->zeige();
    EXPECT_EQ(Optionsfenster->aussenhoehe(), 235);
    EXPECT_FALSE(Optionsfenster->beschriftungGruppe->isVisible());
    EXPECT_TRUE(Optionsfenster->schliessenKaestchen->haken());
}

TEST_F(OptionenFenster, FragezeichenZeigenIhrenSatzUndNennenIhn)
{
    oeffne();
    // Pairs each question button with its sentence. The sentence is checked twice, as a message
    // and as the accessible description, so the two cannot drift apart.
    const std::vector<std::pair<ui::Knopf*, std::string>> faelle = {
        {Optionsfenster->passwortFrageKnopf,
         "Hier können Sie ein Passwort definieren, das beim starten abgefragt wird."},
        {Optionsfenster->beschriftungFrageKnopf,
         "Hier können Sie die Beschriftung für den ersten Button änder."},
        {Optionsfenster->bezeichnungFrageKnopf, "Geben Sie hier die neue Beschriftung an."},
        {Optionsfenster->anmerkungFrageKnopf,
         "Hier können Sie noch eine Anmerkung zum ersten Button machen."},
        {Optionsfenster->programmFrageKnopf, "Geben Sie hier den Pfad des Internetexploerers an."},
        {Optionsfenster->parameterFrageKnopf,
         "Geben Sie hier den Parameter für das DFÜ-Netzwerk ein."},
        {Optionsfenster->altesPasswortFrageKnopf,
         "Geben sie hier zur Sicherheit das alte Passwort ein."},
        {Optionsfenster->neuesPasswortFrageKnopf, "Geben Sie hier das neue Passwort ein."},
        {Optionsfenster->bestaetigungFrageKnopf,
         "Bestätigen Sie zur Sicherheit das Passwort hier nochmals."},
    };
    for (const auto& [knopf, satz] : faelle) {
        // Most of these buttons sit in groups that are closed here. click() works on a hidden
        // button as long as it is enabled, so no group has to be opened.
        knopf->click();
        EXPECT_EQ(meldungen.nimm(), std::vector<std::string>{satz});
        // Ein Bildschirmleser liest den Satz schon beim Knopf vor.
        EXPECT_EQ(zugang(knopf).beschreibung, QString::fromStdString(satz));
    }
    EXPECT_EQ(Optionsfenster->aussenhoehe(), 235);
}

// Wie ein Bildschirmleser das Fenster liest: jedes Steuerelement mit eigener Rolle und eigenem
// Namen, die Felder nach ihrem Etikett, in jedem Zustand des Unterteils keins ohne Namen oder
// doppelt.
TEST_F(OptionenFenster, BildschirmleserUnterscheidetJedesSteuerelement)
{
    oeffne(ohneAnimation);
    options::Optionsfenster* f = Optionsfenster;
    // Buttons with the same caption need the names of their rows to be told apart, such as "OK für
    // altes Passwort" and "OK für neues Passwort". The names carry no "&", even where the caption
    // has one.
    const std::vector<std::tuple<QWidget*, QAccessible::Role, const char*>> erwartet = {
        {f->einstellungenGruppe, QAccessible::Grouping, "Einstellungen"},
        {f->animationKaestchen, QAccessible::CheckBox, "Animationen an"},
        {f->schliessenKaestchen, QAccessible::CheckBox, "nach Aufruf schließen"},
        {f->zaehlerKaestchen, QAccessible::CheckBox, "Zähler"},
        {f->dfueKaestchen, QAccessible::CheckBox, "DFÜ-Netzwerk"},
        {f->passwortKnopf, QAccessible::Button, "Passwort setzten"},
        {f->passwortFrageKnopf, QAccessible::Button, "Hilfe zu Passwort setzen"},
        {f->beschriftungKnopf, QAccessible::Button, "Beschriftung ändern"},
        {f->beschriftungFrageKnopf, QAccessible::Button, "Hilfe zu Beschriftung ändern"},
        {f->hilfeKnopf, QAccessible::Button, "Hilfe"},
        {f->speichernKnopf, QAccessible::Button, "Speichern"},
        {f->standardKnopf, QAccessible::Button, "Standard"},
        {f->abbrechenKnopf, QAccessible::Button, "Abbrechen"},
        {f->passwortGruppe, QAccessible::Grouping, "Passwort setzen"},
        {f->altesPasswortFeld, QAccessible::EditableText, "altes Passwort"},
        {f->altesPasswortFrageKnopf, QAccessible::Button, "Hilfe zu altes Passwort"},
        {f->altesPasswortOkKnopf, QAccessible::Button, "OK für altes Passwort"},
        {f->neuesPasswortFeld, QAccessible::EditableText, "neues Passwort"},
        {f->neuesPasswortFrageKnopf, QAccessible::Button, "Hilfe zu neues Passwort"},
        {f->neuesPasswortOkKnopf, QAccessible::Button, "OK für neues Passwort"},
        {f->bestaetigungFeld, QAccessible::EditableText, "Passwort bestätigen"},
        {f->bestaetigungFrageKnopf, QAccessible::Button, "Hilfe zu Passwort bestätigen"},
        {f->bestaetigungOkKnopf, QAccessible::Button, "OK für Bestätigung"},
        {f->passwortUebernehmenKnopf, QAccessible::Button, "Passwort übernehmen"},
        {f->passwortAbbrechenKnopf, QAccessible::Button, "Passwort setzen abbrechen"},
        {f->beschriftungGruppe, QAccessible::Grouping, "Beschriftung ändern"},
        {f->bezeichnungFeld, QAccessible::EditableText, "Bezeichnung"},
        {f->bezeichnungFrageKnopf, QAccessible::Button, "Hilfe zu Bezeichnung"},
        {f->anmerkungFeld, QAccessible::EditableText, "Anmerkung"},
        {f->anmerkungFrageKnopf, QAccessible::Button, "Hilfe zu Anmerkung"},
        {f->beschriftungUebernehmenKnopf, QAccessible::Button, "Beschriftung übernehmen"},
        {f->erweitertKnopf, QAccessible::Button, "Erweitert"},
        {f->beschriftungAbbrechenKnopf, QAccessible::Button, "Beschriftung ändern abbrechen"},
        {f->dfueGruppe, QAccessible::Grouping, "DFÜ-Netzwerk"},
        {f->programmFeld, QAccessible::EditableText, "Programm"},
        {f->programmFrageKnopf, QAccessible::Button, "Hilfe zu Programm"},
        {f->durchsuchenKnopf, QAccessible::Button, "Durchsuchen"},
        {f->parameterFeld, QAccessible::EditableText, "Parameter"},
        {f->parameterFrageKnopf, QAccessible::Button, "Hilfe zu Parameter"},
        {f->dfueUebernehmenKnopf, QAccessible::Button, "DFÜ-Programm übernehmen"},
        {f->dfueAbbrechenKnopf, QAccessible::Button, "DFÜ-Programm abbrechen"},
    };
    // Runs with the groups closed, so role and name must be right even for elements not yet on
    // view.
    for (const auto& [element, rolle, name] : erwartet) {
        const Zugangseintrag gelesen = zugang(element);
        EXPECT_EQ(gelesen.rolle, rolle) << name;
        EXPECT_EQ(gelesen.name, QString::fromUtf8(name));
    }

    const std::vector<std::pair<const char*, std::function<void()>>> zustaende = {
        {"geschlossen", [] {}},
        {"Passwortgruppe mit allen Zeilen",
         [f] {
             // Without a stored password the row for the new one is open at once, and two empty
             // entries match each other. So the two OK clicks open all rows that can be open here.
             f->passwortKnopf->click();
             f->neuesPasswortOkKnopf->click();
             f->bestaetigungOkKnopf->click();
         }},
        {"Beschriftungsgruppe", [f] { f->beschriftungKnopf->click(); }},
        {"DFÜ-Gruppe", [f] { f->erweitertKnopf->click(); }},
    };
    // The states follow one another in the same window; the last one needs the caption group
    // opened by the one before. A group and a button may share a name, as "Beschriftung ändern"
    // does, because their roles differ.
    for (const auto& [name, schritt] : zustaende) {
        schritt();
        EXPECT_EQ(namenlosOderDoppelt(f), std::vector<QString>{}) << name;
    }
}

// Der Fokus steht nie auf einem verborgenen oder gesperrten Element: eine Gruppe, die aufgeht,
// bekommt ihn, und wer sie schliesst, findet ihn auf ihrem Knopf wieder.
TEST_F(OptionenFenster, FokusFolgtDenGruppen)
{
    oeffne(ohneAnimation);
    options::Optionsfenster* f = Optionsfenster;
    // Uses the mouse because a mouse click also moves the focus to the button. Steps that call
    // click() directly stand for a key press, where the focus stays in the field until the window
    // moves it.
    const auto klicke = [](ui::Knopf* knopf) { QTest::mouseClick(knopf, Qt::LeftButton); };
    struct Schritt {
        const char* name;
        std::function<void()> tue;
        QWidget* fokus;
    };
    // Each step starts from the state and focus the last one left. A second click on a group's own
    // button closes it again, which the step with the key from the field relies on.
    const std::vector<Schritt> schritte = {
        {"Optionen geoeffnet", [] {}, f->animationKaestchen},
        {"&Beschriftung ändern", [&] { klicke(f->beschriftungKnopf); }, f->bezeichnungFeld},
        {"Er&weitert", [&] { klicke(f->erweitertKnopf); }, f->programmFeld},
        {"Abbr&echen", [&] { klicke(f->dfueAbbrechenKnopf); }, f->erweitertKnopf},
        {"Überneh&men ohne Datei",
         [&] {
             klicke(f->erweitertKnopf);
             f->programmFeld->setzeText("/fehlt/dfue.exe");
             klicke(f->dfueUebernehmenKnopf);
             meldungen.nimm();
         },
         f->erweitertKnopf},
        {"A&bbrechen", [&] { klicke(f->beschriftungAbbrechenKnopf); }, f->beschriftungKnopf},
        {"&Passwort setzten ohne Passwort", [&] { klicke(f->passwortKnopf); },
         f->neuesPasswortFeld},
        {"Abbre&chen", [&] { klicke(f->passwortAbbrechenKnopf); }, f->passwortKnopf},
        {"&Beschriftung ändern bei offener Passwortgruppe",
         [&] {
             // Goes from one open group straight to the other; the focus must end in the new one,
             // although the field that held it has just been hidden.
             klicke(f->passwortKnopf);
             klicke(f->beschriftungKnopf);
         },
         f->bezeichnungFeld},
        {"&Beschriftung ändern per Taste aus dem Feld", [&] { f->beschriftungKnopf->click(); },
         f->beschriftungKnopf},
        {"&Übernehmen",
         [&] {
             klicke(f->beschriftungKnopf);
             klicke(f->beschriftungUebernehmenKnopf);
         },
         f->beschriftungKnopf},
        {"&Abbrechen aus offener Gruppe und wieder Optionen",
         [&] {
             klicke(f->beschriftungKnopf);
             f->abbrechenKnopf->click();
             laufendesFensterset().zuDenOptionen();
         },
         f->animationKaestchen},
        {"&Passwort setzten mit Passwort",
         [&] {
             // Changes the file beside the open window. The window only notices when it is opened
             // again, so it is left and re-entered before the group is opened.
             settings::Setupdatei mitPasswort(datei());
             mitPasswort.setup.Passwort = settings::bildePasswortHash("geheim");
             mitPasswort.schreibsetup();
             f->abbrechenKnopf->click();
             laufendesFensterset().zuDenOptionen();
             klicke(f->passwortKnopf);
         },
         f->altesPasswortFeld},
    };
    for (const Schritt& schritt : schritte) {
        SCOPED_TRACE(schritt.name);
        schritt.tue();
        // focusWidget names the element that has the focus within the window, even if the window
        // itself is not active. So no waiting for activation is needed here.
        QWidget* fokus = f->focusWidget();
        EXPECT_EQ(fokus, schritt.fokus);
        EXPECT_TRUE(fokus && fokus->isVisible() && fokus->isEnabled());
    }
}

// Ein Feld, das mit seiner Gruppe den Fokus bekommt, ist ganz markiert: Tippen ersetzt den alten
// Text, statt ihn zu verlaengern.
TEST_F(OptionenFenster, FeldDerAufgehendenGruppeIstGanzMarkiert)
{
    oeffne([](TSetup& s) {
        s.Animation = "false";
        s.Normalcaption = "Los";
        s.Normalexplorer = "/opt/dfue.exe";
    });
    options::Optionsfenster* f = Optionsfenster;
    // The order counts: the second button lies inside the group that the first one opens.
    const std::vector<std::tuple<const char*, ui::Knopf*, ui::Eingabe*, std::string>> faelle = {
        {"Beschriftung", f->beschriftungKnopf, f->bezeichnungFeld, "Los"},
        {"Erweitert", f->erweitertKnopf, f->programmFeld, "/opt/dfue.exe"},
    };
    for (const auto& [name, knopf, feld, text] : faelle) {
        SCOPED_TRACE(name);
        QTest::mouseClick(knopf, Qt::LeftButton);
        ASSERT_EQ(f->focusWidget(), feld);
        EXPECT_EQ(utf8(feld->selectedText()), text);
        // If the old text were not selected, "Los" would become something like "LosNeu" instead of
        // "Neu".
        QTest::keyClicks(feld, "Neu");
        EXPECT_EQ(feld->text(), "Neu");
    }
}

// Mit Animation kommt der Fokus in die Gruppe, sobald sie zu sehen ist.
TEST_F(OptionenFenster, FokusKommtMitDerAufgezogenenGruppe)
{
    oeffne();
    QTest::mouseClick(Optionsfenster->passwortKnopf, Qt::LeftButton);
    // The group is still hidden while the window grows, so the focus must wait on the button.
    EXPECT_EQ(Optionsfenster->focusWidget(), Optionsfenster->passwortKnopf);
    tickeBisAus();
    // No password is stored, so the row for the old one is locked and the focus goes to the first
    // field that can be used.
    EXPECT_EQ(Optionsfenster->focusWidget(), Optionsfenster->neuesPasswortFeld);
    // Per Taste aus dem Feld geschlossen: zurueck auf den Knopf, waehrend das Fenster schrumpft.
    Optionsfenster->passwortKnopf->click();
    // Checked without a single tick after the click: the focus must leave the field as soon as
    // closing begins, not when the window has finished shrinking.
    EXPECT_EQ(Optionsfenster->focusWidget(), Optionsfenster->passwortKnopf);
}

} // namespace
