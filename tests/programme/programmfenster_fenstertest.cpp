/*
 * Exercises the window for editing the program list from the user's side: filling slots, removing
 * entries, browsing for a file, keyboard focus and what a screen reader is told. Each test calls
 * starteMit() first, which writes setup.cfg and starts the application; most then open the window
 * with zuDenProgrammen(). Results are read from the widgets, from the collected meldungen, from
 * the last request to the file dialog and, through gespeichert(), from the file itself. Timer
 * ticks and dialog answers are supplied by the tests, so no test waits for an animation or a real
 * dialog. The accessibility tests walk the tree of elements instead of looking at pixels.
 */
#include <QAccessible>
#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/texte.h"
#include "gemeinsam/fensterhilfe.h"
#include "gemeinsam/umgebung.h"
#include "gemeinsam/zugangsbaum.h"
#include "hauptfenster/hauptfenster.h"
#include "help/hilfefenster.h"
#include "programme/programmfenster.h"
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

// Compared in two ways: pfadFeld->text() gives CP1252 and needs utf8(), whereas the QString of the
// underlying QLineEdit gives UTF-8 by toStdString().
const std::string Platzhalter = "Verzeichnis und Datei auswählen";

std::string utf8(const std::string& cp1252)
{
    return base::utf8AusCp1252(cp1252);
}

// Sets up the list in the file and offers shortcuts to the window. The order inside starteMit()
// matters: folder, program files, setup file, start. The started application is meant to find the
// prepared list.
class ProgrammeFenster : public Fenstertest {
protected:
    // setup.cfg mit den Programmen P1.. (echte Dateien im Testverzeichnis), dann Programmstart.
    void starteMit(int anzahl, bool animation = false)
    {
        std::filesystem::create_directories(verzeichnis.pfad() / "bin");
        settings::Setupdatei datei;
        datei.standardsetup();
        datei.lesesetup();
        settings::TSetup& setup = datei.setup;
        setup.Animation = animation ? "true" : "false";
        // The entries fill slots 1 to anzahl. The number of calls equals the slot, so slot 2 holds
        // P2 with "2" and a mix-up of slots shows in the path as well as in the count.
        for (int k = 1; k <= anzahl; ++k)
            setup.Programme[k] = {programm(k), ordner(), std::to_string(k)};
        // The first slot after the filled ones: 5 programs give 6, none gives 1. After 9 programs
        // the value is 10, although slot 9 is the last that can be edited.
        setup.Aufrufnummer = anzahl + 1;
        datei.schreibsetup();
        starte();
    }

    // Returns the path of Pk and writes a small script there if it does not exist yet. The method
    // is const because it changes the disk and not the fixture.
    std::string programm(int k) const
    {
        const auto pfad = verzeichnis.pfad() / "bin" / ("P" + std::to_string(k));
        if (!std::filesystem::exists(pfad))
            Testverzeichnis::schreibe(pfad, "#!/bin/sh\n");
        return pfad.string();
    }
    std::string ordner() const { return (verzeichnis.pfad() / "bin").string(); }

    // Loads the file with an object of its own, apart from the settings the running application
    // holds. The return type is a value, so the caller gets a copy that outlives the local datei.
    static settings::TSetup gespeichert()
    {
        settings::Setupdatei datei;
        datei.lesesetup();
        settings::TSetup& setup = datei.setup;
        return setup;
    }

    // Wie eine Auswahl des Benutzers aus der Liste.
    static void waehle(ui::Auswahlbox* box, const std::string& eintrag)
    {
        // Searching by text keeps the tests independent of the order in the list, which runs
        // downwards: in 4, 3, 2, 1 the entry "2" has index 2.
        const int index = box->findText(ui::zuQt(eintrag));
        ASSERT_GE(index, 0) << eintrag;
        // Emitting the signal stands in for the click in the list; Qt does not send activated when
        // code merely sets the index.
        emit box->activated(index);
    }

    // The unqualified Programmfenster is the global pointer, the qualified one the class. The
    // pointer is followed anew on each call, so this must not be called before starte().
    programme::Programmfenster& editor() { return *Programmfenster; }
};

} // namespace

TEST_F(ProgrammeFenster, OeffnenUndNeuesProgrammSpeichern)
{
    starteMit(3);
    laufendesFensterset().zuDenProgrammen();
    EXPECT_TRUE(editor().sichtbar());
    EXPECT_FALSE(Hauptfenster->sichtbar());
    EXPECT_EQ(utf8(editor().pfadFeld->text()), Platzhalter);
    EXPECT_EQ(editor().anzahlFeld->text(), "1");
    EXPECT_EQ(editor().aufrufnummerBox->text(), "4");
    EXPECT_EQ(editor().aufrufnummerBox->liste(), (Liste{"4", "3", "2", "1"}));
    EXPECT_EQ(editor().aussenhoehe(), 210);
    EXPECT_TRUE(editor().entfernoptionenGruppe->isHidden());
    // One less than the slot on offer, because it counts the 3 stored programs while the box
    // already shows 4.
    EXPECT_EQ(laufendesFensterset().einstellungen().lauf.Eintragsnummer, 3);

    // Der Platzhalter ist beim Oeffnen markiert: Tippen ersetzt ihn.
    tippe(editor().pfadFeld, ui::zuQt(programm(4)));
    EXPECT_EQ(editor().pfadFeld->text(), programm(4));
    // Empties the default "1" so that the typed text stands alone in the field.
    editor().anzahlFeld->clear();
    tippe(editor().anzahlFeld, QStringLiteral(" 7"));
    editor().speichernKnopf->click();

    EXPECT_FALSE(editor().sichtbar());
    EXPECT_TRUE(Hauptfenster->sichtbar());
    const auto datei = gespeichert();
    // Path and count are stored as typed, including the space before the 7. The folder is worked
    // out from the path.
    EXPECT_EQ(datei.Programme[4], (settings::TProgrammEintrag{programm(4), ordner(), " 7"}));
    EXPECT_EQ(datei.Aufrufnummer, 5);
}

// Checks the order of the steps in a refused save: complaint about the number, correction of both
// fields, complaint about the missing file. The window stays open with the corrected values so
// that the user can go on from there.
TEST_F(ProgrammeFenster, AbgelehntesSpeichernBleibtImEditor)
{
    starteMit(0);
    laufendesFensterset().zuDenProgrammen();
    editor().pfadFeld->setzeText("\"/fehlt/prog\"");
    editor().anzahlFeld->setzeText("abc");
    // Hinter der zweiten Meldung stehen die Felder schon bereinigt.
    std::vector<std::pair<std::string, std::string>> felder;
    // A look into the fields from within each open message. After the click alone one would see
    // only the final values and could not tell when they were corrected.
    meldungen.waehrendMeldung = [&](const std::string&) {
        felder.emplace_back(editor().pfadFeld->text(), editor().anzahlFeld->text());
    };
    editor().speichernKnopf->click();
    EXPECT_EQ(meldungen.nimm(),
              (Liste{"Nur Zahlen eingeben bei \"Anzahl Aufrufe eingeben\".",
                     "Die angegebene Datei existiert nicht. Wählen sie ein Programm aus oder "
                     "klicken sie auf Abbrechen."}));
    using Felder = std::pair<std::string, std::string>;
    EXPECT_EQ(felder, (std::vector<Felder>{{"\"/fehlt/prog\"", "abc"}, {"/fehlt/prog", "1"}}));
    EXPECT_EQ(editor().pfadFeld->text(), "/fehlt/prog");
    EXPECT_EQ(editor().anzahlFeld->text(), "1");
    // Das Anzahlfeld wurde betreten: die neue Zahl ersetzt die "1".
    tippe(editor().anzahlFeld, QStringLiteral("5"));
    EXPECT_EQ(editor().anzahlFeld->text(), "5");
    EXPECT_TRUE(editor().sichtbar());
    // Still the number from the start, so nothing was written although the fields were changed.
    EXPECT_EQ(gespeichert().Aufrufnummer, 1);
}

TEST_F(ProgrammeFenster, VolleListeOeffnetAufPlatzNeun)
{
    starteMit(9);
    // Opening lowers the number in memory from 10 to 9. A second pass makes sure that the message
    // comes again and that the number stays at 9 instead of sinking further.
    for (int runde = 0; runde < 2; ++runde) {
        laufendesFensterset().zuDenProgrammen();
        EXPECT_EQ(meldungen.nimm(), Liste{"Ihr Speicher ist voll. Löschen sie einen Eintrag."});
        EXPECT_EQ(editor().pfadFeld->text(), programm(9));
        EXPECT_EQ(editor().anzahlFeld->text(), "9");
        EXPECT_EQ(editor().aufrufnummerBox->text(), "9");
        EXPECT_EQ(laufendesFensterset().einstellungen().setup.Aufrufnummer, 9);
        // Abbrechen schreibt nichts: die Datei bleibt bei 10.
        EXPECT_TRUE(editor().abbrechenKnopf->istAbbrechen());
        editor().abbrechenKnopf->click();
        EXPECT_TRUE(Hauptfenster->sichtbar());
        EXPECT_EQ(gespeichert().Aufrufnummer, 10);
    }

    // Entfernen des letzten leert Platz 9 selbst und schreibt 9.
    laufendesFensterset().zuDenProgrammen();
    // Clears the message of this opening, which the loop above has already checked twice.
    meldungen.nimm();
    editor().entfernoptionenKnopf->click();
    editor().letztenEntfernenKnopf->click();
    const auto datei = gespeichert();
    EXPECT_EQ(datei.Aufrufnummer, 9);
    EXPECT_EQ(datei.Programme[8].Pfad, programm(8));
    EXPECT_EQ(datei.Programme[9], settings::leeresProgramm());
    EXPECT_EQ(editor().aufrufnummerBox->text(), "9");
}

TEST_F(ProgrammeFenster, GetippteZeichenInDenNummernboxen)
{
    starteMit(3);
    laufendesFensterset().zuDenProgrammen();
    // 7 is not among 4, 3, 2, 1. After the message the window shows the last filled slot, 3, with
    // its data, and zielplatz has moved along with the display.
    tippe(editor().aufrufnummerBox, QStringLiteral("7"));
    EXPECT_EQ(meldungen.nimm(), Liste{"Bitte wählen Sie aus der Box aus."});
    EXPECT_EQ(editor().aufrufnummerBox->text(), "3");
    EXPECT_EQ(editor().pfadFeld->text(), programm(3));
    EXPECT_EQ(editor().anzahlFeld->text(), "3");
    EXPECT_EQ(editor().zustand().zielplatz, 3);

    // Calls the handler directly instead of clicking the button. The animation is off here, so
    // there are no ticks to run through before typing.
    editor().beiEntfernoptionen();
    tippe(editor().entfernnummerBox, QStringLiteral("5"));
    EXPECT_EQ(meldungen.nimm(), Liste{"Bitte wählen Sie aus der Box aus."});
    // The box for removal goes back to empty after a wrong number and does not pick an entry by
    // itself.
    EXPECT_EQ(editor().entfernnummerBox->text(), "");
}

// Removing takes effect in the file at once, while Abbrechen only closes the window. The next free
// number goes from 6 to 5 with the chosen entry and to 4 with the last one.
TEST_F(ProgrammeFenster, EntfernenBleibtNachAbbrechen)
{
    starteMit(5);
    laufendesFensterset().zuDenProgrammen();
    waehle(editor().aufrufnummerBox, "2");
    EXPECT_EQ(editor().pfadFeld->text(), programm(2));

    editor().entfernoptionenKnopf->click();
    EXPECT_FALSE(editor().entfernoptionenGruppe->isHidden());
    EXPECT_EQ(editor().aussenhoehe(), 295);
    EXPECT_EQ(editor().entfernnummerBox->liste(), (Liste{"6", "5", "4", "3", "2", "1"}));
    EXPECT_EQ(editor().entfernnummerBox->text(), "");
    waehle(editor().entfernnummerBox, "4");
    editor().nummerEntfernenKnopf->click();

    // Slot 2 was open before the removal. Afterwards the window offers the new free slot 5 with
    // the placeholder, and both lists are one entry shorter.
    EXPECT_EQ(editor().aufrufnummerBox->text(), "5");
    EXPECT_EQ(editor().aufrufnummerBox->liste(), (Liste{"5", "4", "3", "2", "1"}));
    EXPECT_EQ(utf8(editor().pfadFeld->text()), Platzhalter);
    EXPECT_EQ(editor().entfernnummerBox->text(), "");
    EXPECT_EQ(editor().entfernnummerBox->liste(), (Liste{"5", "4", "3", "2", "1"}));

    editor().letztenEntfernenKnopf->click();
    editor().abbrechenKnopf->click();
    EXPECT_TRUE(Hauptfenster->sichtbar());
    const auto datei = gespeichert();
    EXPECT_EQ(datei.Aufrufnummer, 4);
    EXPECT_EQ(datei.Programme[3].Pfad, programm(3));
    EXPECT_EQ(datei.Programme[4], settings::leeresProgramm());
}

TEST_F(ProgrammeFenster, HilfeUndZurueckBehaeltDenPlatz)
{
    starteMit(3);
    laufendesFensterset().zuDenProgrammen();
    waehle(editor().aufrufnummerBox, "2");
    editor().beiEntfernoptionen();
    editor().hilfeKnopf->click();
    EXPECT_FALSE(editor().sichtbar());
    EXPECT_TRUE(Hilfefenster->sichtbar());
    // The help window remembers where it was opened from; its own Abbrechen leads back here and
    // not to the main window.
    EXPECT_EQ(Hilfefenster->herkunft(), fensterlogik::Hilfeherkunft::Programmliste);

    Hilfefenster->abbrechenKnopf->click();
    EXPECT_FALSE(Hilfefenster->sichtbar());
    EXPECT_TRUE(editor().sichtbar());
    EXPECT_EQ(editor().aufrufnummerBox->text(), "2");
    EXPECT_EQ(editor().pfadFeld->text(), programm(2));
    // The group was open when the help was called and is closed on return, while slot 2 and its
    // path are kept.
    EXPECT_EQ(editor().aussenhoehe(), 210);
    EXPECT_TRUE(editor().entfernoptionenGruppe->isHidden());

    editor().pfadFeld->setzeText(programm(7));
    editor().speichernKnopf->click();
    const auto datei = gespeichert();
    EXPECT_EQ(datei.Programme[2].Pfad, programm(7));
    // A filled slot was overwritten, so the list has not grown and the free slot remains 4.
    EXPECT_EQ(datei.Aufrufnummer, 4);
}

TEST_F(ProgrammeFenster, AnimationUeberDenZeitgeber)
{
    starteMit(1, true);
    laufendesFensterset().zuDenProgrammen();
    editor().entfernoptionenKnopf->click();
    EXPECT_TRUE(editor().animationsZeitgeber->aktiv());
    EXPECT_EQ(editor().animationsZeitgeber->intervall(), 100);
    // One tick short of the end: the group must not show before the window has finished growing.
    // The 18th tick brings the group, the height of 295 and the stop of the timer.
    for (int tick = 1; tick <= 17; ++tick)
        editor().animationsZeitgeber->tick();
    EXPECT_TRUE(editor().entfernoptionenGruppe->isHidden());
    editor().animationsZeitgeber->tick();
    EXPECT_FALSE(editor().entfernoptionenGruppe->isHidden());
    EXPECT_EQ(editor().aussenhoehe(), 295);
    EXPECT_FALSE(editor().animationsZeitgeber->aktiv());

    editor().gruppeSchliessenKnopf->click();
    EXPECT_TRUE(editor().entfernoptionenGruppe->isHidden());
    // On the way back the group disappears before the first tick. 17 ticks then cover the 85
    // between 295 and 210, 5 each, and the timer has stopped by the end.
    for (int tick = 1; tick <= 17; ++tick)
        editor().animationsZeitgeber->tick();
    EXPECT_EQ(editor().aussenhoehe(), 210);
    EXPECT_FALSE(editor().animationsZeitgeber->aktiv());
}

TEST_F(ProgrammeFenster, FragezeichenUndKeinEintrag)
{
    starteMit(0);
    laufendesFensterset().zuDenProgrammen();
    const std::pair<ui::Knopf*, std::string> faelle[] = {
        {editor().pfadFrage, "Geben Sie hier den Pfad und den Dateinamen des Programmes ein."},
        {editor().vorgabenFrage, "Hier können Sie vorgegebene Programme einfügen."},
        {editor().anzahlFrage, "Hier legen Sie fest, wie oft das Programm aufgerufen werden soll."},
        {editor().aufrufnummerFrage, "Reihenfolge der Programmaufrufe."},
        {editor().letztenEntfernenFrage, "Entfernt den letzten Ihrer Einträge."},
        {editor().nummerEntfernenFrage, "Entfernt den gewählten Eintrag."},
        {editor().entfernoptionenKnopf, "Es ist noch kein Eintrag vorhanden."},
    };
    // Every click has to give exactly its own text, so the messages are taken within the loop. Two
    // of the buttons lie in the hidden group; click() still reaches them because they are enabled.
    for (const auto& [knopf, text] : faelle) {
        knopf->click();
        EXPECT_EQ(meldungen.nimm(), Liste{text});
    }
    EXPECT_TRUE(editor().entfernoptionenGruppe->isHidden());
}

TEST_F(ProgrammeFenster, DurchsuchenUndVorgaben)
{
    starteMit(0);
    laufendesFensterset().zuDenProgrammen();
    dateidialog.antwort = programm(1);
    editor().durchsuchenKnopf->click();
    EXPECT_EQ(editor().pfadFeld->text(), programm(1));
    ASSERT_TRUE(dateidialog.letzteAnfrage);
    EXPECT_EQ(utf8(dateidialog.letzteAnfrage->titel), "Programm auswählen");
    // Labels and patterns alternate, separated by a bar. The third pair adds *.desktop, the
    // launchers of the Linux desktop.
    EXPECT_EQ(utf8(dateidialog.letzteAnfrage->filter),
              "Ausführbare Dateien (*.exe)(*.bat)(*.com)|*.exe;*.bat;*.com|Alle Dateien|*.*|"
              "Anwendungen|*.desktop");
    EXPECT_EQ(dateidialog.letzteAnfrage->startverzeichnis, "C:\\");

    // No answer means that the dialog was cancelled, which must leave the chosen path alone.
    dateidialog.antwort.reset();
    editor().durchsuchenKnopf->click();
    EXPECT_EQ(editor().pfadFeld->text(), programm(1));

    // Ganz getippt wirkt "leer" wie die Auswahl aus der Liste.
    tippe(editor().vorgabenBox, QStringLiteral("leer"));
    EXPECT_EQ(utf8(editor().pfadFeld->text()), Platzhalter);
    // Unter X meldet sich die Box noch einmal, waehrend ihre Meldung offen ist.
    bool nochmal = true;
    meldungen.waehrendMeldung = [&](const std::string&) {
        // The flag lets the box report just once during the message. If a nested report did open a
        // message, this function would run again, and without the flag it would go on calling
        // itself.
        if (std::exchange(nochmal, false))
            emit editor().vorgabenBox->lineEdit()->textEdited(QStringLiteral("Netscape"));
    };
    waehle(editor().vorgabenBox, "Netscape");
    // Detached as soon as the case is done, since the function refers to the local flag.
    meldungen.waehrendMeldung = nullptr;
    EXPECT_EQ(meldungen.nimm(), Liste{"Ihr Netscape wurde nicht im Standardverzeichnis "
                                      "intstalliert. Sie müssen es manuell auswählen."});
    EXPECT_EQ(utf8(editor().pfadFeld->text()), Platzhalter);

    // Jedes Zeigen leert die Vorgabenbox.
    editor().abbrechenKnopf->click();
    laufendesFensterset().zuDenProgrammen();
    EXPECT_EQ(editor().vorgabenBox->text(), "");
}

// Die Ordner der Starter stehen in der Seitenleiste, soweit es sie gibt.
TEST_F(ProgrammeFenster, DurchsuchenBietetDieAnwendungsordner)
{
    starteMit(0);
    laufendesFensterset().zuDenProgrammen();
    // Both folders must exist before the click, because folders that are missing are left out of
    // the dialog's side bar.
    std::filesystem::create_directories(verzeichnis.mitPfad("@/h/.local/share/applications"));
    std::filesystem::create_directories(verzeichnis.mitPfad("@/a/applications"));
    // The three values are named locals and so live until the end of the test, which covers the
    // click below. An unnamed object would be gone at the end of its own line.
    const Umgebungswert home("HOME", verzeichnis.mitPfad("@/h").c_str());
    // Without XDG_DATA_HOME the XDG standard falls back to .local/share below HOME, which leads to
    // the first expected folder.
    const Umgebungswert datenHeim("XDG_DATA_HOME", nullptr);
    // A list separated by colons. Its second folder was never created and therefore does not
    // appear in erwartet.
    const Umgebungswert datenOrdner("XDG_DATA_DIRS", verzeichnis.mitPfad("@/a:@/fehlt").c_str());
    editor().durchsuchenKnopf->click();
    ASSERT_TRUE(dateidialog.letzteAnfrage);
    // The order counts in the comparison: the user's own folder first, then those from
    // XDG_DATA_DIRS.
    std::vector<std::filesystem::path> erwartet = {
        verzeichnis.mitPfad("@/h/.local/share/applications"),
        verzeichnis.mitPfad("@/a/applications")};
    // Whether this folder exists depends on the machine running the test and not on the variables
    // set above, so it is expected only where it is found.
    const std::filesystem::path systemweit = "/var/lib/flatpak/exports/share/applications";
    if (std::filesystem::is_directory(systemweit))
        erwartet.push_back(systemweit);
    EXPECT_EQ(dateidialog.letzteAnfrage->orte, erwartet);
}

// Ein blosser Befehlsname wird in PATH gefunden und mit vollem Pfad gespeichert.
TEST_F(ProgrammeFenster, BefehlsnameWirdMitVollemPfadGespeichert)
{
    starteMit(0);
    // Gives the owner the right to execute the file, as is usual for a command found through PATH.
    // By default permissions() replaces the old rights, so group and others end up with none.
    std::filesystem::permissions(programm(1), std::filesystem::perms::owner_all);
    // PATH holds just the test's own bin folder, so a P1 elsewhere on the machine cannot be found
    // instead.
    const Umgebungswert suchpfad("PATH", ordner().c_str());
    laufendesFensterset().zuDenProgrammen();
    tippe(editor().pfadFeld, QStringLiteral("P1"));
    editor().speichernKnopf->click();
    EXPECT_FALSE(editor().sichtbar());
    // Typed was only "P1"; stored are the full path, its folder and the untouched default count
    // "1".
    EXPECT_EQ(gespeichert().Programme[1], (settings::TProgrammEintrag{programm(1), ordner(), "1"}));
}

TEST_F(ProgrammeFenster, PfadfeldZeigtSeinenAnfangstextGanzUndDenPfadAlsTooltip)
{
    starteMit(0);
    laufendesFensterset().zuDenProgrammen();
    ui::Eingabe& feld = *editor().pfadFeld;
    // Asks the base class for the QString, because text() of ui::Eingabe gives a CP1252 string
    // whose bytes need not match the number of characters on screen.
    const QString anfang = feld.QLineEdit::text();
    ASSERT_EQ(anfang.toStdString(), Platzhalter);
    // Rechts neben dem ganzen Text liegt die Schreibmarke hinter dem letzten Zeichen.
    EXPECT_EQ(feld.cursorPositionAt(QPoint(feld.width() - 4, feld.height() / 2)), anfang.size());
    // Das breitere Feld bleibt zwischen seiner Beschriftung und dem "?".
    EXPECT_LT(editor().pfadEtikett->geometry().right(), feld.geometry().left());
    EXPECT_LT(feld.geometry().right(), editor().pfadFrage->geometry().left());
    EXPECT_EQ(feld.toolTip(), anfang);

    // This path does not have to exist, as it is shown and never saved. It is long so that the
    // tooltip has to carry more than a short name.
    const std::string lang = "/home/anna/Programme/Zugangssoftware des Anbieters/bin/einwahl";
    dateidialog.antwort = lang;
    editor().durchsuchenKnopf->click();
    EXPECT_EQ(feld.toolTip().toStdString(), lang);
    // Typing replaces the marked text, so the tooltip must end up with the new path alone and not
    // with both joined.
    feld.selectAll();
    tippe(&feld, QStringLiteral("/usr/bin/a"));
    EXPECT_EQ(feld.toolTip(), QStringLiteral("/usr/bin/a"));
}

TEST_F(ProgrammeFenster, BildschirmleserNenntJedesElementBeimEigenenNamen)
{
    starteMit(2);
    laufendesFensterset().zuDenProgrammen();
    // Opens the group so that its elements are on screen too. Without animation it is there right
    // after the click.
    editor().entfernoptionenKnopf->click();
    using R = QAccessible::Role;
    // Widget, role and spoken name. Button and group are both called "Entfernoptionen" and are
    // told apart by their role. A question mark is named after the field it explains, since its
    // "?" alone would say nothing.
    const std::vector<std::tuple<QWidget*, R, QString>> erwartet = {
        {editor().programmGruppe, R::Grouping, "Programm auswählen"},
        {editor().pfadFeld, R::EditableText, "Programm"},
        {editor().pfadFrage, R::Button, "Hilfe zu Programm"},
        {editor().durchsuchenKnopf, R::Button, "Durchsuchen"},
        {editor().vorgabenBox, R::ComboBox, "Vorgaben"},
        {editor().vorgabenFrage, R::Button, "Hilfe zu Vorgaben"},
        {editor().anzahlFeld, R::EditableText, "Anzahl der Aufrufe"},
        {editor().anzahlFrage, R::Button, "Hilfe zu Anzahl der Aufrufe"},
        {editor().hilfeKnopf, R::Button, "Hilfe"},
        {editor().aufrufnummerBox, R::ComboBox, "Aufruf Nummer"},
        {editor().aufrufnummerFrage, R::Button, "Hilfe zu Aufruf Nummer"},
        {editor().speichernKnopf, R::Button, "Speichern"},
        {editor().entfernoptionenKnopf, R::Button, "Entfernoptionen"},
        {editor().abbrechenKnopf, R::Button, "Abbrechen"},
        {editor().entfernoptionenGruppe, R::Grouping, "Entfernoptionen"},
        {editor().letztenEntfernenKnopf, R::Button, "letzten Aufruf entfernen"},
        {editor().letztenEntfernenFrage, R::Button, "Hilfe zu letzten Aufruf entfernen"},
        {editor().entfernnummerBox, R::ComboBox, "Aufruf Nummer zum Entfernen"},
        {editor().nummerEntfernenKnopf, R::Button, "gewählte Aufruf Nummer entfernen"},
        {editor().nummerEntfernenFrage, R::Button, "Hilfe zu Aufruf Nummer zum Entfernen"},
        {editor().gruppeSchliessenKnopf, R::Button, "Entfernoptionen abbrechen"},
    };
    std::map<QWidget*, Zugangseintrag> baum;
    // emplace() keeps the first entry if a widget turns up twice in the tree.
    for (const auto& eintrag : zugangsbaum(&editor()))
        baum.emplace(eintrag.element, eintrag);
    for (const auto& [element, rolle, name] : erwartet) {
        // Stops the test when an element is missing, because at() below would otherwise throw. The
        // name is appended to show which row of the table failed.
        ASSERT_TRUE(baum.contains(element)) << name.toStdString();
        EXPECT_EQ(baum.at(element).rolle, rolle) << name.toStdString();
        EXPECT_EQ(baum.at(element).name, name);
    }
    // Covers the whole window, so an element added later without a name is noticed even if nobody
    // enters it in the table.
    EXPECT_EQ(namenlosOderDoppelt(&editor()), std::vector<QString>{});
    // Der Tooltip des Pfads zeigt nur seinen Wert: keine Beschreibung, die ihn wiederholt.
    ASSERT_FALSE(editor().pfadFeld->toolTip().isEmpty());
    // The check just above makes sure that there is a tooltip at all; with an empty one this
    // comparison would prove nothing.
    EXPECT_EQ(baum.at(editor().pfadFeld).beschreibung, QString());
    // Eine Auswahlbox heisst nach ihrem Etikett, nicht nach ihrem Wert (so nannte Qt sie); das
    // Etikett ist zudem ueber "beschriftet von" mit ihr verbunden.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(editor().aufrufnummerBox)
                  ->text(QAccessible::Value)
                  .toStdString(),
              editor().aufrufnummerBox->text());
    EXPECT_TRUE(beschriftetVon(editor().aufrufnummerBox, editor().aufrufnummerEtikett));
    EXPECT_TRUE(beschriftetVon(editor().entfernnummerBox, editor().entfernnummerEtikett));
}

// Ist ein Feld leer, nennt ein Leser statt des Werts den Namen des Felds; haette das Textfeld der
// Box ihren Namen, hoerte man "Vorgaben" als Wert. Es ist ohne eigenen Namen nach dem Etikett
// benannt.
TEST_F(ProgrammeFenster, LeereAuswahlboxKlingtLeer)
{
    starteMit(2, true);
    // The text field inside the box is an element of its own for a screen reader, separate from
    // the box around it. The window is examined here without being opened first.
    QLineEdit* feld = editor().vorgabenBox->lineEdit();
    QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(feld);
    // Imitates a reader: it speaks the value and, if that is empty, the name. For "3" it returns
    // "3"; for an empty box the result is empty only if the text field has no name of its own.
    auto gehoert = [&] {
        QAccessibleTextInterface* text = zugang->textInterface();
        const QString wert = text->text(0, text->characterCount());
        return wert.isEmpty() ? zugang->text(QAccessible::Name) : wert;
    };
    editor().vorgabenBox->setzeText("");
    EXPECT_EQ(gehoert(), QString());
    // The tie to the label remains, so the field can still be identified although its name is
    // empty.
    EXPECT_TRUE(beschriftetVon(feld, editor().vorgabenEtikett));
    editor().vorgabenBox->setzeText("3");
    EXPECT_EQ(gehoert(), QStringLiteral("3"));
}

TEST_F(ProgrammeFenster, FokusBeimOeffnenUndMitDenEntfernoptionen)
{
    starteMit(2, true);
    // focusWidget() of the window gives the child that has or would get the focus, even if the
    // window itself is not active during the test run.
    auto fokus = [this] { return editor().focusWidget(); };
    // True if the selection covers the whole text, so that the first key typed replaces the
    // placeholder.
    auto platzhalterMarkiert = [this] {
        return editor().pfadFeld->selectedText() == editor().pfadFeld->QLineEdit::text();
    };
    // The first pass sees a fresh window, the second one that was left with the focus in another
    // field. SCOPED_TRACE adds the number of the pass to a failure message.
    for (int runde = 1; runde <= 2; ++runde) {
        SCOPED_TRACE(runde);
        laufendesFensterset().zuDenProgrammen();
        EXPECT_EQ(fokus(), editor().pfadFeld);
        EXPECT_TRUE(platzhalterMarkiert());

        // Die Gruppe geht animiert auf: der Fokus kommt erst hinein, wenn sie zu sehen ist.
        editor().entfernoptionenKnopf->click();
        EXPECT_EQ(fokus(), editor().pfadFeld);
        // Ticks until the timer stops itself, so the loop does not depend on the number of steps.
        // It ends only because the animation switches the timer off.
        while (editor().animationsZeitgeber->aktiv())
            editor().animationsZeitgeber->tick();
        EXPECT_EQ(fokus(), editor().entfernnummerBox);
        // Beim Schliessen geht er sofort zurueck auf den Knopf, der sie oeffnet.
        editor().gruppeSchliessenKnopf->click();
        // Checked before any further tick: the focus must not wait in a group that is already
        // hidden while the window is still shrinking.
        EXPECT_EQ(fokus(), editor().entfernoptionenKnopf);

        // Verlassen mit dem Fokus woanders: das naechste Oeffnen beginnt wieder beim Pfad.
        editor().anzahlFeld->setFocus();
        editor().abbrechenKnopf->click();
    }
}
