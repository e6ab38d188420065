// Was ein Bildschirmleser in Hauptfenster, Hinweis, Passwortabfrage, Standard und Hilfe hoert,
// und wohin der Fokus beim Zurueckkehren faellt.
#include <QApplication>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "base/texte.h"
#include "gemeinsam/fensterhilfe.h"
#include "gemeinsam/zugangsbaum.h"
#include "hauptfenster/hauptfenster.h"
#include "hauptfenster/hauptfensterlogik.h"
#include "hauptfenster/hinweis.h"
#include "hauptfenster/passwortabfrage.h"
#include "help/hilfefenster.h"
#include "help/hilfelogik.h"
#include "help/hilfetexte.h"
#include "options/optionsfenster.h"
#include "options/standardabfrage.h"
#include "programme/programmfenster.h"
#include "settings/setup.h"
#include "settings/setupdatei.h"
#include "startsoftware/startsoftwarefenster.h"
#include "ui/auswahlbox.h"
#include "ui/behaelter.h"
#include "ui/eingabe.h"
#include "ui/etikett.h"
#include "ui/knopf.h"
#include "ui/textseite.h"
#include "ui/zeitgeber.h"

namespace {

using Bedienbarkeit = Fenstertest;

// One expected element. A description left out must really be empty; it is compared, not skipped.
struct Erwartet {
    QWidget* element;
    QAccessible::Role rolle;
    QString name;
    QString beschreibung = {};
};

// Rolle, Name und Beschreibung wie erwartet; kein Element, das den Fokus nimmt, namenlos
// oder mit dem Namen eines anderen.
void pruefeZugang(QWidget* fenster, const std::vector<Erwartet>& erwartet)
{
    // The listed elements are compared one by one; the trace carries the expected name, so a
    // failure shows which entry it belongs to.
    for (const Erwartet& e : erwartet) {
        const Zugangseintrag gelesen = zugang(e.element);
        SCOPED_TRACE(e.name.toStdString());
        EXPECT_EQ(gelesen.rolle, e.rolle);
        EXPECT_EQ(gelesen.name.toStdString(), e.name.toStdString());
        EXPECT_EQ(gelesen.beschreibung.toStdString(), e.beschreibung.toStdString());
    }
    // This sweep covers the whole window and not just the listed elements, so a call with an empty
    // list still checks something. The names become std::string so that a failure prints them
    // legibly.
    std::vector<std::string> fehler;
    for (const QString& f : namenlosOderDoppelt(fenster))
        fehler.push_back(f.toStdString());
    EXPECT_EQ(fehler, std::vector<std::string>{}) << fenster->windowTitle().toStdString();
}

// Zwei Zugaenge, der erste mit Kommentar, und zwei Programme.
void zeigeHauptfenster()
{
    // The object is local and is not handed to the window, so these values reach it through the
    // saved setup alone. Hence schreibsetup has to come before zeige.
    settings::Setupdatei datei;
    datei.lesesetup();
    datei.setup.DFUE = "false";
    datei.setup.Schliessen = "false";
    // The tests expect this text again as the description of the button "Normal starten".
    datei.setup.Normalkommentar = "mit DFÜ"_cp;
    datei.setup.Groesse = 4;
    // Places count from 1, the buttons in zugangsKnoepfe from 0: place 1 becomes
    // zugangsKnoepfe[0]. The comment "leer" stands for no comment, as the tests expect an empty
    // description for "Zugang 2".
    for (int platz = 1; platz <= 2; ++platz)
        datei.setup.Startsoftware[platz] = {"/bin/true", "/bin", "Zugang " + std::to_string(platz),
                                            std::string(platz == 1 ? "abends günstig"_cp : "leer")};
    // Two filled places make the counter start at "Anzahl der Programme: 2".
    datei.setup.Programme[1] = {"/bin/true", "/bin", "1"};
    datei.setup.Programme[2] = {"/bin/true", "/bin", "1"};
    // The number the counter has to show once the countdown has run out.
    datei.setup.Aufrufnummer = 3;
    datei.schreibsetup();
    Hauptfenster->zeige();
}

// Der Knopf, den Escape im Fenster klickt.
void verlasse(QWidget* fenster)
{
    // Takes the first cancel button that is not hidden within the window and returns at once,
    // since the click may hide the window being searched. If there is none, FAIL leaves just this
    // helper; the calling test carries on and has to check the result itself.
    for (auto* knopf : fenster->findChildren<ui::Knopf*>())
        if (knopf->istAbbrechen() && knopf->isVisibleTo(fenster))
            return knopf->click();
    FAIL() << "kein Abbrechen-Knopf in " << fenster->windowTitle().toStdString();
}

TEST_F(Bedienbarkeit, HauptfensterNenntKnoepfeMitKommentarUndDenZaehler)
{
    zeigeHauptfenster();
    // The constant is in Windows-1252, so it is converted to UTF-8 before it becomes a QString to
    // compare with.
    const QString urheber = QString::fromStdString(base::utf8AusCp1252(hauptfenster::Urheberzeile));
    pruefeZugang(
        Hauptfenster,
        {
            {Hauptfenster->normalStartenKnopf, QAccessible::Button, "Normal starten", "mit DFÜ"},
            {Hauptfenster->zugangsKnoepfe[0], QAccessible::Button, "Zugang 1", "abends günstig"},
            {Hauptfenster->zugangsKnoepfe[1], QAccessible::Button, "Zugang 2"},
            {Hauptfenster->beendenKnopf, QAccessible::Button, "Programm beenden"},
            {Hauptfenster->zaehlerAnzeige, QAccessible::StaticText, "Anzahl der Programme: 2",
             urheber},
        });
}

// Der Zaehler heisst nach dem, was er gerade zeigt, und sein Name enthaelt die sichtbare Zahl:
// Programme, Sekunden des Countdowns, danach die naechste freie Aufruf Nummer.
TEST_F(Bedienbarkeit, ZaehlerHeisstNachDemWasErZeigt)
{
    zeigeHauptfenster();
    // The steps build on each other and must stay in this order. The first does nothing and checks
    // the initial state; the click starts the countdown at 2, and two hand-made ticks take it to 1
    // and then to its end, so the test never waits for real seconds.
    const std::vector<std::pair<std::function<void()>, QString>> schritte = {
        {[] {}, "Anzahl der Programme: 2"},
        {[] { Hauptfenster->normalStartenKnopf->click(); }, "Countdown: noch 2 Sekunden"},
        {[] { Hauptfenster->countdownTakt->tick(); }, "Countdown: noch 1 Sekunde"},
        {[] { Hauptfenster->countdownTakt->tick(); }, "nächste Aufruf Nummer: 3"},
    };
    for (const auto& [schritt, name] : schritte) {
        schritt();
        const QString gelesen = zugang(Hauptfenster->zaehlerAnzeige).name;
        EXPECT_EQ(gelesen.toStdString(), name.toStdString());
        // Compares whole words, not substrings: "Countdown: noch 2 Sekunden" splits into four
        // words, one of which is the shown "2". A shown "2" would not match a name that contained
        // only "12".
        EXPECT_TRUE(gelesen.split(u' ').contains(
            QString::fromStdString(Hauptfenster->zaehlerAnzeige->text())));
    }
    // The tick that ends the countdown must also stop the timer.
    EXPECT_FALSE(Hauptfenster->countdownTakt->aktiv());
}

TEST_F(Bedienbarkeit, HinweisPasswortabfrageUndStandardSindBenannt)
{
    // The test opens none of these three windows itself; their names must be there before the user
    // gets to see them.
    pruefeZugang(Hinweisfenster,
                 {{Hinweisfenster->hilfeKnopf, QAccessible::Button, "Zur Hilfe"},
                  {Hinweisfenster->programmKnopf, QAccessible::Button, "Zum Programm"}});
    pruefeZugang(Passwortabfrage,
                 {{Passwortabfrage->passwortFeld, QAccessible::EditableText, "Passwort eingeben"},
                  {Passwortabfrage->okKnopf, QAccessible::Button, "OK"},
                  {Passwortabfrage->beendenKnopf, QAccessible::Button, "Programm beenden"}});
    pruefeZugang(Standardabfrage,
                 {{Standardabfrage->okKnopf, QAccessible::Button, "OK",
                   "Alle Werte auf den Standardwert zurücksetzen"},
                  {Standardabfrage->abbrechenKnopf, QAccessible::Button, "Abbrechen"}});
}

TEST_F(Bedienbarkeit, HilfeNenntThemenSeitenUndVerweise)
{
    zeigeHauptfenster();
    Hauptfenster->bedienungEintrag->trigger();
    std::vector<Erwartet> erwartet;
    // Links and labels run in parallel: index i holds topic i + 1. Links and labels must therefore
    // keep the same order.
    for (std::size_t i = 0; i < Hilfefenster->themenVerweise.size(); ++i)
        erwartet.push_back(
            {Hilfefenster->themenVerweise[i], QAccessible::Link,
             QString::fromStdString(base::utf8AusCp1252(hilfe::Themenetiketten[i]))});
    erwartet.push_back(
        {Hilfefenster->Kettenruf, QAccessible::EditableText, "Was ist der Kettenruf?"});
    // The link is named after the address it shows; what a click does is left to the description.
    erwartet.push_back({Hilfefenster->homepageVerweis, QAccessible::Link, hilfe::Homepage,
                        "Zur Homepage Quellwerk"});
    erwartet.push_back({Hilfefenster->farbfeldAn, QAccessible::Link, "Farbfeld an"});
    erwartet.push_back({Hilfefenster->abbrechenKnopf, QAccessible::Button, "Abbrechen"});
    pruefeZugang(Hilfefenster, erwartet);

    // Jede Seite in ihrem Zustand: eine verborgene Seite hoert der Leser erst, wenn sie gezeigt
    // ist.
    for (int thema = 2; thema < hilfe::Credits; ++thema) {
        SCOPED_TRACE(thema);
        Hilfefenster->beiThema(thema);
        // The empty list leaves just the sweep for nameless and duplicate elements, now with this
        // page showing.
        pruefeZugang(Hilfefenster, {});
    }
    Hilfefenster->beiThema(hilfe::Credits);
    pruefeZugang(Hilfefenster,
                 {{Hilfefenster->rueckmeldeVerweis, QAccessible::Link, hilfe::Rueckmeldeadresse,
                   "Anklicken um eine E-Mail zu schreiben"}});
}

// Was Tab der Reihe nach erreicht, ab dem ersten Thema.
std::vector<QWidget*> tabfolge(QWidget* fenster, QWidget* anfang)
{
    // The focus chain is a ring, so the walk ends when it is back at anfang. The do loop tests
    // anfang itself too, which a plain while loop would never enter.
    std::vector<QWidget*> folge;
    QWidget* w = anfang;
    do {
        // The chain also holds elements Tab does not stop at, such as those on hidden pages. The
        // policy is tested as a bit: StrongFocus contains TabFocus and passes, ClickFocus alone
        // does not.
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(fenster) && w->isEnabled())
            folge.push_back(w);
        w = w->nextInFocusChain();
    } while (w != anfang);
    return folge;
}

TEST_F(Bedienbarkeit, TastaturErreichtInDerHilfeJedesThemaUndDieVerweise)
{
    zeigeHauptfenster();
    Hauptfenster->bedienungEintrag->trigger();
    // The menu entry "Bedienung" puts the focus on the open page, not on its topic link.
    EXPECT_EQ(Hilfefenster->focusWidget(), Hilfefenster->Kettenruf);
    const auto& themen = Hilfefenster->themenVerweise;
    // All topics come first, then just the one visible page, then the links and the cancel button.
    // The other pages are hidden and must not appear.
    std::vector<QWidget*> erwartet(themen.begin(), themen.end());
    erwartet.insert(erwartet.end(), {Hilfefenster->Kettenruf, Hilfefenster->homepageVerweis,
                                     Hilfefenster->farbfeldAn, Hilfefenster->farbfeldAus,
                                     Hilfefenster->abbrechenKnopf});
    EXPECT_EQ(tabfolge(Hilfefenster, themen[0]), erwartet);

    // Eingabe und Leertaste oeffnen ein Thema wie der Klick.
    QTest::keyClick(themen[3], Qt::Key_Return);
    // Index 3 is topic 4, whose page is Programme.
    EXPECT_EQ(Hilfefenster->hilfeThema(), 4);
    EXPECT_TRUE(Hilfefenster->Programme->isVisible());
    QTest::keyClick(themen[1], Qt::Key_Space);
    EXPECT_EQ(Hilfefenster->hilfeThema(), 2);
    // Enter on the number pad arrives with a modifier set and must work all the same, so the link
    // cannot simply refuse every modifier; Alt below has to be refused.
    QTest::keyClick(Hilfefenster->homepageVerweis, Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(themen[6], Qt::Key_Space);
    EXPECT_TRUE(Hilfefenster->Credits->isVisible());
    QTest::keyClick(Hilfefenster->rueckmeldeVerweis, Qt::Key_Return);
    // Exactly two: the homepage and the mail. Changing topics must not start anything. ASSERT,
    // because the next lines index into the list.
    ASSERT_EQ(shell.starts.size(), 2u);
    EXPECT_EQ(shell.starts[0].datei, hilfe::Homepage);
    EXPECT_EQ(shell.starts[1].datei, hilfe::mailVerweis());
    // Andere Tasten und Alt+Buchstabe loesen nichts aus.
    QTest::keyClick(themen[0], Qt::Key_A);
    // Had either key worked, topic 1 would now be open instead of the credits.
    QTest::keyClick(themen[0], Qt::Key_Return, Qt::AltModifier);
    EXPECT_EQ(Hilfefenster->hilfeThema(), hilfe::Credits);

    // Ueber "&Info..." beginnt die Tastatur auf dem Thema der Credits.
    Hilfefenster->abbrechenKnopf->click();
    // Unlike "Bedienung", this way leaves the focus on the topic link and not on the page.
    Hauptfenster->infoEintrag->trigger();
    EXPECT_EQ(Hilfefenster->focusWidget(), themen[6]);
}

// Ein Mausklick auf ein Thema verbirgt die Seite mit dem Fokus; der Fokus geht mit auf die neue
// Seite, nicht (mit Rahmen) auf den naechsten Verweis.
TEST_F(Bedienbarkeit, ThemaPerMausNimmtDenFokusDerSeiteMit)
{
    zeigeHauptfenster();
    Hauptfenster->bedienungEintrag->trigger();
    // The precondition of the test: unless the focus sits on the page about to be hidden, the
    // check at the end proves nothing.
    ASSERT_EQ(Hilfefenster->focusWidget(), Hilfefenster->Kettenruf);
    QTest::mouseClick(Hilfefenster->themenVerweise[3], Qt::LeftButton);
    EXPECT_EQ(Hilfefenster->hilfeThema(), 4);
    EXPECT_EQ(Hilfefenster->focusWidget(), Hilfefenster->Programme);
}

// Eingabe oder Leertaste auf einem Thema bringt den Fokus auf die Seite, die es oeffnet.
TEST_F(Bedienbarkeit, ThemaPerTasteNimmtDenFokusAufDieSeite)
{
    zeigeHauptfenster();
    Hauptfenster->bedienungEintrag->trigger();
    // QApplication::focusWidget() used below gives an element only while a window of the program
    // is active; the window's own focusWidget() does not need that.
    QApplication::setActiveWindow(Hilfefenster);
    ASSERT_TRUE(QTest::qWaitForWindowActive(Hilfefenster));
    struct Fall {
        // Counts from 1 like hilfeThema, hence the - 1 when fetching the link: topic 4 is at(3).
        std::size_t thema;
        Qt::Key taste;
        QWidget* seite;
    };
    for (const Fall& fall : {Fall{4, Qt::Key_Return, Hilfefenster->Programme},
                             Fall{2, Qt::Key_Space, Hilfefenster->Benutzung}}) {
        SCOPED_TRACE(fall.thema);
        // Needed in each round, because the round before moved the focus onto a page.
        Hilfefenster->themenVerweise.at(fall.thema - 1)->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), fall.taste);
        EXPECT_EQ(Hilfefenster->hilfeThema(), static_cast<int>(fall.thema));
        EXPECT_EQ(QApplication::focusWidget(), fall.seite);
    }
}

TEST_F(Bedienbarkeit, ZurueckImHauptfensterStehtDerFokusAufNormalStarten)
{
    zeigeHauptfenster();
    struct Weg {
        const char* name;
        // A pointer to member: the action is fetched from the main window only when it is
        // triggered.
        QAction* hauptfenster::Hauptfenster::*eintrag;
        QWidget* fenster;
    };
    const std::vector<Weg> wege = {
        {"Programme", &hauptfenster::Hauptfenster::programmeEintrag, Programmfenster},
        {"Telefongesellschaften", &hauptfenster::Hauptfenster::telefongesellschaftenEintrag,
         Startsoftwarefenster},
        {"Optionen", &hauptfenster::Hauptfenster::optionenEintrag, Optionsfenster},
        {"Bedienung", &hauptfenster::Hauptfenster::bedienungEintrag, Hilfefenster},
        {"Info", &hauptfenster::Hauptfenster::infoEintrag, Hilfefenster},
    };
    for (const Weg& weg : wege) {
        // Both starting points differ from normalStartenKnopf. A focus that merely stayed where it
        // was would fail the check.
        for (ui::Knopf* vorher : {Hauptfenster->zugangsKnoepfe[1], Hauptfenster->beendenKnopf}) {
            SCOPED_TRACE(std::string(weg.name) + " von " + vorher->text().toStdString());
            vorher->setFocus();
            (Hauptfenster->*weg.eintrag)->trigger();
            ASSERT_TRUE(weg.fenster->isVisible());
            verlasse(weg.fenster);
            ASSERT_TRUE(Hauptfenster->isVisible());
            EXPECT_EQ(Hauptfenster->focusWidget(), Hauptfenster->normalStartenKnopf);
        }
    }
    // Opening and leaving the windows unchanged must not have raised a message in any round.
    EXPECT_EQ(meldungen.nimm(), std::vector<std::string>{});
}

// Escape auf einer offenen Liste schliesst nur die Liste; der Editor und das Getippte bleiben.
// Erst das naechste Escape verlaesst den Editor. Die Taste geht wie vom Fenstersystem an das
// Fenster, nicht an ein Element.
TEST_F(Bedienbarkeit, EscapeAufOffenerListeSchliesstNurDieListe)
{
    zeigeHauptfenster();
    // Window, box and field are functions, so they are looked up after oeffne has run and not
    // while the table is being built.
    struct Fall {
        const char* name;
        void (app::Fensterset::*oeffne)();
        std::function<ui::Fenster*()> fenster;
        std::function<ui::Auswahlbox*()> box;
        std::function<ui::Eingabe*()> feld;
    };
    const std::vector<Fall> faelle = {
        {"Vorgaben", &app::Fensterset::zuDenProgrammen, [] { return Programmfenster; },
         [] { return Programmfenster->vorgabenBox; }, [] { return Programmfenster->pfadFeld; }},
        {"Aufruf Nummer", &app::Fensterset::zuDenProgrammen, [] { return Programmfenster; },
         [] { return Programmfenster->aufrufnummerBox; }, [] { return Programmfenster->pfadFeld; }},
        {"Startsoftware Nummer", &app::Fensterset::zurStartsoftware,
         [] { return Startsoftwarefenster; }, [] { return Startsoftwarefenster->aufrufnummerBox; },
         [] { return Startsoftwarefenster->pfadFeld; }},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        (laufendesFensterset().*fall.oeffne)();
        ui::Fenster* editor = fall.fenster();
        ASSERT_TRUE(editor->isVisible());
        editor->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor));
        // A marker: if the first Escape closed or reset the editor, this text would be gone or the
        // window hidden.
        fall.feld()->setzeText("/getippt");
        fall.box()->setFocus();
        fall.box()->showPopup();
        // The list may open with a delay; an Escape sent before that would hit the editor itself.
        ASSERT_TRUE(warteBis([] { return QApplication::activePopupWidget() != nullptr; }));
        QTest::keyClick(editor->windowHandle(), Qt::Key_Escape);
        EXPECT_TRUE(warteBis([] { return QApplication::activePopupWidget() == nullptr; }));
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(fall.feld()->text(), "/getippt");
        // Offscreen gibt die Aktivierung nach der Liste nicht von selbst zurueck.
        editor->activateWindow();
        // The second Escape has to wait for this, or it might be sent while the editor does not
        // yet have the keyboard.
        ASSERT_TRUE(
            warteBis([&] { return QGuiApplication::focusWindow() == editor->windowHandle(); }));
        // With no list open the same key now leaves the editor, even though the typed path was not
        // saved.
        QTest::keyClick(editor->windowHandle(), Qt::Key_Escape);
        EXPECT_FALSE(editor->isVisible());
        EXPECT_TRUE(Hauptfenster->isVisible());
    }
}

TEST_F(Bedienbarkeit, NachHinweisUndPasswortStehtDerFokusAufNormalStarten)
{
    // This start leads to the notice first; its button "Zum Programm" then opens the main window.
    starte();
    ASSERT_TRUE(Hinweisfenster->isVisible());
    Hinweisfenster->programmKnopf->click();
    EXPECT_EQ(Hauptfenster->focusWidget(), Hauptfenster->normalStartenKnopf);

    // The prompt is shown directly, without a start; typing must go straight into the password
    // field.
    Hauptfenster->verberge();
    Passwortabfrage->zeige();
    EXPECT_EQ(Passwortabfrage->focusWidget(), Passwortabfrage->passwortFeld);
}

} // namespace
