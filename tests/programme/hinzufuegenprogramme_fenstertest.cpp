/*
 * Drives the editor for the list of programs through its own widgets and checks what the user
 * sees, which messages appear and what ends up in setup.cfg. starteMit() has to run first: it
 * writes a setup with the wanted number of programs and then starts the application, and the
 * window pointers are used only after that. A test then opens the editor with zuDenProgrammen(),
 * types or clicks, and compares the widgets, the texts taken from meldungen and a fresh read of
 * the file by gespeichert(). Memory and file are compared separately because they can differ while
 * the editor is open.
 */
#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

#include "app/form1.h"
#include "base/texte.h"
#include "gemeinsam/fensterhilfe.h"
#include "help/hilfe.h"
#include "programme/hinzufuegenprogramme.h"
#include "settings/setupdatei.h"
#include "ui/auswahlbox.h"
#include "ui/behaelter.h"
#include "ui/eingabe.h"
#include "ui/etikett.h"
#include "ui/knopf.h"
#include "ui/qttext.h"
#include "ui/zeitgeber.h"

using Liste = std::vector<std::string>;

namespace {

// This literal is UTF-8, while Edit1->text() delivers CP1252, so the umlaut matches only after
// utf8(). A QString taken from QLineEdit::text() can be compared through toStdString() without
// that step.
const std::string Platzhalter = "Verzeichnis und Datei auswählen";

std::string utf8(const std::string& cp1252)
{
    return base::utf8AusCp1252(cp1252);
}

class ProgrammeFenster : public Fenstertest {
protected:
    // setup.cfg mit den Programmen P1.. (echte Dateien im Testverzeichnis), dann Programmstart.
    void starteMit(int anzahl, bool animation = false)
    {
        // The folder is made even for starteMit(0), because tests call programm(1) later and that
        // writes into bin.
        std::filesystem::create_directories(verzeichnis.pfad() / "bin");
        settings::TSetup setup;
        settings::TLaufzustand lauf;
        settings::standardsetup(setup, lauf);
        settings::lesesetup(setup, lauf);
        setup.Animation = animation ? "true" : "false";
        // Slots count from 1, and slot k gets k as its number of calls. A count field showing "3"
        // therefore proves that slot 3 was loaded and not a neighbour.
        for (int k = 1; k <= anzahl; ++k)
            setup.Programme[k] = {programm(k), ordner(), std::to_string(k)};
        // Aufrufnummer names the next free slot: 3 programs give 4. With 9 programs it becomes 10,
        // one past the last slot, which is how a full list looks in the file.
        setup.Aufrufnummer = anzahl + 1;
        settings::schreibsetup(setup);
        starte();
    }

    // Creates the file on first use and leaves an existing one alone. Naming programm(4) in a test
    // is thus enough to make a path that saving accepts, since a path to a missing file is
    // refused.
    std::string programm(int k) const
    {
        const auto pfad = verzeichnis.pfad() / "bin" / ("P" + std::to_string(k));
        if (!std::filesystem::exists(pfad))
            Testverzeichnis::schreibe(pfad, "#!/bin/sh\n");
        return pfad.string();
    }
    std::string ordner() const { return (verzeichnis.pfad() / "bin").string(); }

    // Reads into a new object instead of using settings::Setup, so a change that was made in
    // memory but not written shows up as a difference.
    static settings::TSetup gespeichert()
    {
        settings::TSetup setup;
        settings::TLaufzustand lauf;
        settings::lesesetup(setup, lauf);
        return setup;
    }

    // Wie eine Auswahl des Benutzers aus der Liste.
    static void waehle(ui::Auswahlbox* box, const std::string& eintrag)
    {
        // findText() gives -1 for an unknown entry. The ASSERT then leaves only this helper; the
        // calling test carries on, with its failure recorded.
        const int index = box->findText(ui::zuQt(eintrag));
        ASSERT_GE(index, 0) << eintrag;
        // Qt sends activated for a choice by the user, not for a change of index by code, so the
        // signal is emitted by hand to reach the editor's handler.
        emit box->activated(index);
    }

    THinzufuegenprogramme& editor() { return *Hinzufuegenprogramme; }
};

} // namespace

TEST_F(ProgrammeFenster, OeffnenUndNeuesProgrammSpeichern)
{
    starteMit(3);
    laufendesFensterset().zuDenProgrammen();
    EXPECT_TRUE(editor().sichtbar());
    EXPECT_FALSE(Form1->sichtbar());
    EXPECT_EQ(utf8(editor().Edit1->text()), Platzhalter);
    EXPECT_EQ(editor().Edit3->text(), "1");
    EXPECT_EQ(editor().aufrufnrComboBox2->text(), "4");
    EXPECT_EQ(editor().aufrufnrComboBox2->liste(), (Liste{"4", "3", "2", "1"}));
    EXPECT_EQ(editor().aussenhoehe(), 210);
    EXPECT_TRUE(editor().GroupBox1->isHidden());
    // Eintragsnummer counts the filled slots and so lies one below the offered slot: 3 against 4.
    EXPECT_EQ(settings::Laufzustand.Eintragsnummer, 3);

    // Der Platzhalter ist beim Oeffnen markiert: Tippen ersetzt ihn.
    tippe(editor().Edit1, ui::zuQt(programm(4)));
    EXPECT_EQ(editor().Edit1->text(), programm(4));
    // Without clearing, the result would depend on whether the default "1" is marked at this
    // moment.
    editor().Edit3->clear();
    // The leading space is deliberate: the entry passes as a number and is expected in the file
    // unchanged, as " 7".
    tippe(editor().Edit3, QStringLiteral(" 7"));
    editor().speichern->click();

    EXPECT_FALSE(editor().sichtbar());
    EXPECT_TRUE(Form1->sichtbar());
    const auto datei = gespeichert();
    // The folder was not typed anywhere; saving derives it from the path, here the bin folder of
    // P4.
    EXPECT_EQ(datei.Programme[4], (settings::TProgrammEintrag{programm(4), ordner(), " 7"}));
    EXPECT_EQ(datei.Aufrufnummer, 5);
}

// Both inputs are bad at once, so one click has to give two messages, the one about the number
// first. Quotes around the path are stripped and a count that is no number becomes "1", yet the
// editor stays open.
TEST_F(ProgrammeFenster, AbgelehntesSpeichernBleibtImEditor)
{
    starteMit(0);
    laufendesFensterset().zuDenProgrammen();
    editor().Edit1->setzeText("\"/fehlt/prog\"");
    editor().Edit3->setzeText("abc");
    // Hinter der zweiten Meldung stehen die Felder schon bereinigt.
    std::vector<std::pair<std::string, std::string>> felder;
    // Runs while a message is open and notes both fields at that moment. The first pair still
    // holds the raw input, the second the corrected one, which pins the correction between the two
    // messages.
    meldungen.waehrendMeldung = [&](const std::string&) {
        felder.emplace_back(editor().Edit1->text(), editor().Edit3->text());
    };
    editor().speichern->click();
    EXPECT_EQ(meldungen.nimm(),
              (Liste{"Nur Zahlen eingeben bei \"Anzahl Aufrufe eingeben\".",
                     "Die angegebene Datei existiert nicht. Wählen sie ein Programm aus oder "
                     "klicken sie auf Abbrechen."}));
    using Felder = std::pair<std::string, std::string>;
    EXPECT_EQ(felder, (std::vector<Felder>{{"\"/fehlt/prog\"", "abc"}, {"/fehlt/prog", "1"}}));
    EXPECT_EQ(editor().Edit1->text(), "/fehlt/prog");
    EXPECT_EQ(editor().Edit3->text(), "1");
    // Edit3 wurde betreten: die neue Zahl ersetzt die "1".
    tippe(editor().Edit3, QStringLiteral("5"));
    EXPECT_EQ(editor().Edit3->text(), "5");
    EXPECT_TRUE(editor().sichtbar());
    // 1 is the value written by starteMit(0), so the refused save has not claimed a slot.
    EXPECT_EQ(gespeichert().Aufrufnummer, 1);
}

TEST_F(ProgrammeFenster, VolleListeOeffnetAufPlatzNeun)
{
    starteMit(9);
    // The second round shows that opening again still lands on slot 9 and does not count down to
    // 8.
    for (int runde = 0; runde < 2; ++runde) {
        laufendesFensterset().zuDenProgrammen();
        EXPECT_EQ(meldungen.nimm(), Liste{"Ihr Speicher ist voll. Löschen sie einen Eintrag."});
        EXPECT_EQ(editor().Edit1->text(), programm(9));
        EXPECT_EQ(editor().Edit3->text(), "9");
        EXPECT_EQ(editor().aufrufnrComboBox2->text(), "9");
        // Only the number in memory steps back from 10 to 9 on opening; the file is checked
        // further down and keeps 10.
        EXPECT_EQ(settings::Setup.Aufrufnummer, 9);
        // Abbrechen schreibt nichts: die Datei bleibt bei 10.
        EXPECT_TRUE(editor().Button6->istAbbrechen());
        editor().Button6->click();
        EXPECT_TRUE(Form1->sichtbar());
        EXPECT_EQ(gespeichert().Aufrufnummer, 10);
    }

    // Entfernen des letzten leert Platz 9 selbst und schreibt 9.
    laufendesFensterset().zuDenProgrammen();
    // Takes out the message about the full list that this third opening has caused again.
    meldungen.nimm();
    editor().Entfernen->click();
    editor().entfern1->click();
    const auto datei = gespeichert();
    EXPECT_EQ(datei.Aufrufnummer, 9);
    EXPECT_EQ(datei.Programme[8].Pfad, programm(8));
    EXPECT_EQ(datei.Programme[9], settings::leeresProgramm());
    EXPECT_EQ(editor().aufrufnrComboBox2->text(), "9");
}

TEST_F(ProgrammeFenster, GetippteZeichenInDenNummernboxen)
{
    starteMit(3);
    laufendesFensterset().zuDenProgrammen();
    // With 3 programs the box offers 4 to 1, so 7 is refused. The editor falls back to slot 3, the
    // last filled one, and loads its path and count.
    tippe(editor().aufrufnrComboBox2, QStringLiteral("7"));
    EXPECT_EQ(meldungen.nimm(), Liste{"Bitte wählen Sie aus der Box aus."});
    EXPECT_EQ(editor().aufrufnrComboBox2->text(), "3");
    EXPECT_EQ(editor().Edit1->text(), programm(3));
    EXPECT_EQ(editor().Edit3->text(), "3");
    EXPECT_EQ(editor().zustand().zielplatz, 3);

    editor().EntfernenClick();
    tippe(editor().EntfernComboBox3, QStringLiteral("5"));
    EXPECT_EQ(meldungen.nimm(), Liste{"Bitte wählen Sie aus der Box aus."});
    // Unlike the box for the call number, this one has no fallback and ends up empty, so no entry
    // is preselected for removal.
    EXPECT_EQ(editor().EntfernComboBox3->text(), "");
}

TEST_F(ProgrammeFenster, EntfernenBleibtNachAbbrechen)
{
    starteMit(5);
    laufendesFensterset().zuDenProgrammen();
    waehle(editor().aufrufnrComboBox2, "2");
    EXPECT_EQ(editor().Edit1->text(), programm(2));

    editor().Entfernen->click();
    EXPECT_FALSE(editor().GroupBox1->isHidden());
    EXPECT_EQ(editor().aussenhoehe(), 295);
    // The free slot 6 is offered too, although only 1 to 5 are filled.
    EXPECT_EQ(editor().EntfernComboBox3->liste(), (Liste{"6", "5", "4", "3", "2", "1"}));
    EXPECT_EQ(editor().EntfernComboBox3->text(), "");
    waehle(editor().EntfernComboBox3, "4");
    editor().entfern2->click();

    // Removing an entry leaves the slot being edited: the editor goes from 2 to the new free slot
    // 5 and shows the placeholder again.
    EXPECT_EQ(editor().aufrufnrComboBox2->text(), "5");
    EXPECT_EQ(editor().aufrufnrComboBox2->liste(), (Liste{"5", "4", "3", "2", "1"}));
    EXPECT_EQ(utf8(editor().Edit1->text()), Platzhalter);
    EXPECT_EQ(editor().EntfernComboBox3->text(), "");
    EXPECT_EQ(editor().EntfernComboBox3->liste(), (Liste{"5", "4", "3", "2", "1"}));

    editor().entfern1->click();
    editor().Button6->click();
    EXPECT_TRUE(Form1->sichtbar());
    const auto datei = gespeichert();
    // Two removals took the number from 6 to 5 to 4. Reading after Abbrechen proves that each was
    // written at once and is not taken back.
    EXPECT_EQ(datei.Aufrufnummer, 4);
    EXPECT_EQ(datei.Programme[3].Pfad, programm(3));
    EXPECT_EQ(datei.Programme[4], settings::leeresProgramm());
}

TEST_F(ProgrammeFenster, HilfeUndZurueckBehaeltDenPlatz)
{
    starteMit(3);
    laufendesFensterset().zuDenProgrammen();
    waehle(editor().aufrufnrComboBox2, "2");
    editor().EntfernenClick();
    editor().Hilfebutton->click();
    EXPECT_FALSE(editor().sichtbar());
    EXPECT_TRUE(Hilfe->sichtbar());
    EXPECT_EQ(Hilfe->herkunft(), base::Hilfeherkunft::Programmliste);

    Hilfe->abbrechenKnopf->click();
    EXPECT_FALSE(Hilfe->sichtbar());
    EXPECT_TRUE(editor().sichtbar());
    EXPECT_EQ(editor().aufrufnrComboBox2->text(), "2");
    EXPECT_EQ(editor().Edit1->text(), programm(2));
    // The chosen slot survives the trip to the help window, but the opened group does not: the
    // height is back from 295 to 210.
    EXPECT_EQ(editor().aussenhoehe(), 210);
    EXPECT_TRUE(editor().GroupBox1->isHidden());

    editor().Edit1->setzeText(programm(7));
    editor().speichern->click();
    const auto datei = gespeichert();
    EXPECT_EQ(datei.Programme[2].Pfad, programm(7));
    // Slot 2 was already filled, so saving replaces its entry and the next free slot stays 4.
    EXPECT_EQ(datei.Aufrufnummer, 4);
}

TEST_F(ProgrammeFenster, AnimationUeberTimer1)
{
    starteMit(1, true);
    laufendesFensterset().zuDenProgrammen();
    editor().Entfernen->click();
    EXPECT_TRUE(editor().Timer1->aktiv());
    EXPECT_EQ(editor().Timer1->intervall(), 100);
    // The ticks are triggered by hand, so the test does not wait for the interval. Opening takes
    // 18 of them: the group is still hidden after 17 and appears with the last.
    for (int tick = 1; tick <= 17; ++tick)
        editor().Timer1->tick();
    EXPECT_TRUE(editor().GroupBox1->isHidden());
    editor().Timer1->tick();
    EXPECT_FALSE(editor().GroupBox1->isHidden());
    EXPECT_EQ(editor().aussenhoehe(), 295);
    EXPECT_FALSE(editor().Timer1->aktiv());

    editor().entfernok->click();
    EXPECT_TRUE(editor().GroupBox1->isHidden());
    // Closing hides the group first and then shrinks the window by 85, from 295 to 210, which is 5
    // per tick over 17 ticks.
    for (int tick = 1; tick <= 17; ++tick)
        editor().Timer1->tick();
    EXPECT_EQ(editor().aussenhoehe(), 210);
    EXPECT_FALSE(editor().Timer1->aktiv());
}

TEST_F(ProgrammeFenster, FragezeichenUndKeinEintrag)
{
    starteMit(0);
    laufendesFensterset().zuDenProgrammen();
    // The last case is no question mark: with an empty list the button for removing gives a
    // message instead of opening the group.
    const std::pair<ui::Knopf*, std::string> faelle[] = {
        {editor().Button4, "Geben Sie hier den Pfad und den Dateinamen des Programmes ein."},
        {editor().Button2, "Hier können Sie vorgegebene Programme einfügen."},
        {editor().Button3, "Hier legen Sie fest, wie oft das Programm aufgerufen werden soll."},
        {editor().Button7, "Reihenfolge der Programmaufrufe."},
        {editor().Button5, "Entfernt den letzten Ihrer Einträge."},
        {editor().Button9, "Entfernt den gewählten Eintrag."},
        {editor().Entfernen, "Es ist noch kein Eintrag vorhanden."},
    };
    // Taking the messages after every click ties each text to its own button. click() also works
    // on the buttons inside the hidden group, as Qt only asks whether a button is enabled.
    for (const auto& [knopf, text] : faelle) {
        knopf->click();
        EXPECT_EQ(meldungen.nimm(), Liste{text});
    }
    EXPECT_TRUE(editor().GroupBox1->isHidden());
}

TEST_F(ProgrammeFenster, DurchsuchenUndVorgaben)
{
    starteMit(0);
    laufendesFensterset().zuDenProgrammen();
    dateidialog.antwort = programm(1);
    editor().Auswaehlen->click();
    EXPECT_EQ(editor().Edit1->text(), programm(1));
    ASSERT_TRUE(dateidialog.letzteAnfrage);
    EXPECT_EQ(utf8(dateidialog.letzteAnfrage->titel), "Programm auswählen");
    EXPECT_EQ(utf8(dateidialog.letzteAnfrage->filter),
              "Ausführbare Dateien (*.exe)(*.bat)(*.com)|*.exe;*.bat;*.com|Alle Dateien|*.*");
    EXPECT_EQ(dateidialog.letzteAnfrage->startverzeichnis, "C:\\");

    // An empty answer stands for a cancelled dialog; the path chosen before has to stay.
    dateidialog.antwort.reset();
    editor().Auswaehlen->click();
    EXPECT_EQ(editor().Edit1->text(), programm(1));

    // Ganz getippt wirkt "leer" wie die Auswahl aus der Liste.
    tippe(editor().auswahlComboBox1, QStringLiteral("leer"));
    EXPECT_EQ(utf8(editor().Edit1->text()), Platzhalter);
    // Unter X meldet sich die Box noch einmal, waehrend ihre Meldung offen ist.
    bool nochmal = true;
    // std::exchange() hands out true once and sets the flag to false, so the box reports again
    // only during the first message. Exactly one message is expected, so the nested report must
    // not open a second.
    meldungen.waehrendMeldung = [&](const std::string&) {
        if (std::exchange(nochmal, false))
            emit editor().auswahlComboBox1->lineEdit()->textEdited(QStringLiteral("Netscape"));
    };
    waehle(editor().auswahlComboBox1, "Netscape");
    meldungen.waehrendMeldung = nullptr;
    EXPECT_EQ(meldungen.nimm(), Liste{"Ihr Netscape wurde nicht im Standardverzeichnis "
                                      "intstalliert. Sie müssen es manuell auswählen."});
    EXPECT_EQ(utf8(editor().Edit1->text()), Platzhalter);

    // Jedes Zeigen leert die Vorgabenbox.
    editor().Button6->click();
    laufendesFensterset().zuDenProgrammen();
    EXPECT_EQ(editor().auswahlComboBox1->text(), "");
}

TEST_F(ProgrammeFenster, PfadfeldZeigtSeinenAnfangstextGanzUndDenPfadAlsTooltip)
{
    starteMit(0);
    laufendesFensterset().zuDenProgrammen();
    ui::Eingabe& feld = *editor().Edit1;
    // The qualified call gets the QString of the base class; text() of ui::Eingabe returns a
    // std::string.
    const QString anfang = feld.QLineEdit::text();
    ASSERT_EQ(anfang.toStdString(), Platzhalter);
    // Rechts neben dem ganzen Text liegt die Schreibmarke hinter dem letzten Zeichen.
    EXPECT_EQ(feld.cursorPositionAt(QPoint(feld.width() - 4, feld.height() / 2)), anfang.size());
    // Das breitere Feld bleibt zwischen seiner Beschriftung und dem "?".
    EXPECT_LT(editor().Label1->geometry().right(), feld.geometry().left());
    EXPECT_LT(feld.geometry().right(), editor().Button4->geometry().left());
    EXPECT_EQ(feld.toolTip(), anfang);

    const std::string lang = "/home/anna/Programme/Zugangssoftware des Anbieters/bin/einwahl";
    dateidialog.antwort = lang;
    editor().Auswaehlen->click();
    EXPECT_EQ(feld.toolTip().toStdString(), lang);
    // Marking everything lets the typed path replace the long one, and the tooltip has to follow
    // typing as well as the dialog.
    feld.selectAll();
    tippe(&feld, QStringLiteral("/usr/bin/a"));
    EXPECT_EQ(feld.toolTip(), QStringLiteral("/usr/bin/a"));
}
