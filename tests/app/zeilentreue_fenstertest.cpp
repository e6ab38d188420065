// Kein Feld speichert, was setup.cfg nicht zuruecktraegt: Steuerzeichen, die eine Zeile oder die
// Datei beenden, kommen nicht hinein, und zu lange Werte werden abgelehnt statt gekappt.
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

#include "base/texte.h"
#include "gemeinsam/fensterhilfe.h"
#include "hauptfenster/hauptfenster.h"
#include "options/optionsfenster.h"
#include "programme/programmfenster.h"
#include "settings/setup.h"
#include "settings/setupdatei.h"
#include "startsoftware/startsoftwarefenster.h"
#include "ui/eingabe.h"
#include "ui/knopf.h"

namespace {

using Liste = std::vector<std::string>;

// The path in programm is built during construction, so its file is on disk before SetUp writes
// that path into setup.cfg. SetUp in turn writes the file before starte(), since the windows work
// with the settings loaded there.
class Zeilentreue : public Fenstertest {
protected:
    void SetUp() override
    {
        settings::Setupdatei datei;
        datei.lesesetup();
        datei.setup.Animation = "false";
        datei.setup.Normalexplorer = programm;
        datei.schreibsetup();
        starte();
        // Throws away what the start reported, so that later comparisons see only the messages of
        // the step under test.
        meldungen.nimm();
    }

    // Wie eingefuegt: der Text geht durch die Pruefung des Feldes.
    static void gibEin(ui::Eingabe* feld, const QString& text)
    {
        feld->clear();
        feld->insert(text);
    }

    static void klicke(ui::Knopf* knopf) { QTest::mouseClick(knopf, Qt::LeftButton); }

    // Alle Fenster zu, das Hauptfenster neu: jedes Oeffnen beginnt frisch.
    void zurueck()
    {
        // Hiding the top-level windows first keeps text left in one field, or a panel left open,
        // from reaching the next round. The main window is then shown again as the common starting
        // point, and messages raised on the way are dropped.
        for (QWidget* fenster : QApplication::topLevelWidgets())
            fenster->hide();
        Hauptfenster->zeige();
        meldungen.nimm();
    }

    // The initialiser may use verzeichnis because the base class is constructed before this
    // member. The file has to exist, as fields that expect a program are filled with its path.
    const std::string programm = [this] {
        const auto pfad = verzeichnis.pfad() / "werkzeug";
        Testverzeichnis::schreibe(pfad, "#!/bin/sh\n");
        return pfad.string();
    }();
};

// Ein Textfeld, wie man es fuellt und speichert, und welche Meldungen das Speichern bringt.
struct Feld {
    const char* name;
    std::function<ui::Eingabe*()> oeffne; // zeigt das Fenster, gibt das Feld
    std::function<void()> speichere;
    // Expected after saving "a", one control character and "b"; an empty list means that saving
    // stays silent.
    Liste meldungen;
    // Longest accepted length in characters; the test types exactly one more.
    std::size_t hoechstens;
    Liste zuLang; // Meldungen bei hoechstens + 1 Zeichen
    // Nur Felder, deren Wert nicht als Datei oder Zahl geprueft wird, nehmen Steuerzeichen an.
    bool steuerzeichen = true;
};

TEST_F(Zeilentreue, SteuerzeichenUndUeberlaengeInJedemTextfeld)
{
    // Both helpers are captured by reference in the table below. That holds because the table is
    // used up within this same function.
    const auto optionen = [] {
        laufendesFensterset().zuDenOptionen();
        klicke(Optionsfenster->beschriftungKnopf);
    };
    const auto zugang = [this] {
        laufendesFensterset().zurStartsoftware();
        // An existing file as path leaves the text typed afterwards as the one value that can
        // cause a message.
        Startsoftwarefenster->pfadFeld->setzeText(programm);
    };
    const Liste Uebernommen = {"Das neue Programm und der neue Parameter wurden übernommen"};
    const std::vector<Feld> felder = {
        {"Bezeichnung",
         [&] {
             optionen();
             return Optionsfenster->bezeichnungFeld;
         },
         [] { klicke(Optionsfenster->beschriftungUebernehmenKnopf); },
         {},
         100,
         {"Bezeichnung und Anmerkung dürfen maximal 100 Zeichen lang sein."}},
        {"Anmerkung",
         [&] {
             optionen();
             return Optionsfenster->anmerkungFeld;
         },
         [] { klicke(Optionsfenster->beschriftungUebernehmenKnopf); },
         {},
         100,
         {"Bezeichnung und Anmerkung dürfen maximal 100 Zeichen lang sein."}},
        {"DfueParameter",
         [&] {
             optionen();
             klicke(Optionsfenster->erweitertKnopf);
             // The program field gets an existing file, so saving succeeds and the expected
             // message is the confirmation, not a complaint about the program.
             Optionsfenster->programmFeld->setzeText(programm);
             return Optionsfenster->parameterFeld;
         },
         [] { klicke(Optionsfenster->dfueUebernehmenKnopf); },
         Uebernommen,
         100,
         {"Programm und Parameter dürfen maximal 100 Zeichen lang sein."}},
        {"DfueProgramm",
         [&] {
             // The program field is itself under test here, so it is not filled beforehand. Its
             // steuerzeichen is false, which means the empty message list above the length limit
             // is not compared.
             optionen();
             klicke(Optionsfenster->erweitertKnopf);
             return Optionsfenster->programmFeld;
         },
         [] { klicke(Optionsfenster->dfueUebernehmenKnopf); },
         {},
         100,
         {"Programm und Parameter dürfen maximal 100 Zeichen lang sein."},
         false},
        {"Zugangsbeschriftung",
         [&] {
             zugang();
             return Startsoftwarefenster->bezeichnungFeld;
         },
         [] { klicke(Startsoftwarefenster->speichernKnopf); },
         {},
         100,
         {"Anmerkung und Bezeichnung dürfen maximal 100 Zeichen lang sein."}},
        {"Zugangskommentar",
         [&] {
             zugang();
             return Startsoftwarefenster->anmerkungFeld;
         },
         [] { klicke(Startsoftwarefenster->speichernKnopf); },
         {},
         100,
         {"Anmerkung und Bezeichnung dürfen maximal 100 Zeichen lang sein."}},
        {"Anzahlaufrufe",
         [&] {
             laufendesFensterset().zuDenProgrammen();
             // The path is filled so that the count is the value being judged. With a limit of 5
             // the test types "000001": six characters, although the number is just 1.
             Programmfenster->pfadFeld->setzeText(programm);
             return Programmfenster->anzahlFeld;
         },
         [] { klicke(Programmfenster->speichernKnopf); },
         {},
         5,
         {"Die Anzahl der Aufrufe darf maximal 5 Zeichen lang sein."},
         false},
    };
    for (const Feld& feld : felder) {
        SCOPED_TRACE(feld.name);
        // The flag sits in the loop condition, so a field with steuerzeichen false skips the loop
        // and goes straight to the length check. Otherwise all 32 values from 0x00 to 0x1F are
        // tried.
        for (int byte = 0; byte < 0x20 && feld.steuerzeichen; ++byte) {
            SCOPED_TRACE(byte);
            zurueck();
            ui::Eingabe* eingabe = feld.oeffne();
            // Opening a window may report something too; emptying the list here ties the later
            // comparison to saving alone.
            meldungen.nimm();
            gibEin(eingabe, QString("a") + QChar(byte) + QString("b"));
            const std::string eingegeben = eingabe->text();
            // Carriage return, line feed and 0x1A must be gone from the field. Other control
            // characters may remain, provided they survive the round trip checked below.
            EXPECT_EQ(eingegeben.find_first_of(std::string_view("\r\n\x1a")), std::string::npos);
            feld.speichere();
            EXPECT_EQ(meldungen.nimm(), feld.meldungen);
            // Alles, was im Speicher steht, kommt aus der Datei genau so zurueck.
            EXPECT_EQ(Testverzeichnis::liesSetup(), laufendesFensterset().einstellungen().setup);
        }
        // Ein Zeichen zu viel (eine Zahl mit fuehrenden Nullen): abgelehnt, die Datei bleibt.
        zurueck();
        ui::Eingabe* eingabe = feld.oeffne();
        meldungen.nimm();
        // Taken after the window is open and before anything is typed, so a difference later can
        // come only from the rejected save.
        const std::string vorher = Testverzeichnis::lies(verzeichnis.setupCfg());
        // Builds hoechstens zeros followed by a 1: 101 characters for a limit of 100, 6 for a
        // limit of 5. If the field cut the text instead, saving would succeed and the expected
        // message would be missing.
        gibEin(eingabe, QString(static_cast<qsizetype>(feld.hoechstens), u'0') + "1");
        feld.speichere();
        EXPECT_EQ(meldungen.nimm(), feld.zuLang);
        // Compares the raw bytes, so even a rewrite with a shortened value would be noticed.
        EXPECT_EQ(Testverzeichnis::lies(verzeichnis.setupCfg()), vorher);
    }
}

// Ein Linux-Dateiname mit Zeilenumbruch oder Strg-Z kommt aus dem Dialog ohne sie ins Feld.
TEST_F(Zeilentreue, DateidialogLiefertKeinZeilenende)
{
    // The literal is split after \x1a because a hex escape takes in all hex digits that follow,
    // and the b would become part of it. The dialog answer is thus "/opt/a", 0x1A, "b", a line
    // feed and "c". The field is to hold "/opt/ab": 0x1A is dropped from the middle, and the text
    // ends at the line feed, which removes the c as well.
    dateidialog.antwort = "/opt/a\x1a"
                          "b\nc";
    laufendesFensterset().zurStartsoftware();
    klicke(Startsoftwarefenster->durchsuchenKnopf);
    EXPECT_EQ(Startsoftwarefenster->pfadFeld->text(), "/opt/ab");
    // The same answer serves the other two dialogs, so the three windows must treat it alike.
    laufendesFensterset().zuDenProgrammen();
    klicke(Programmfenster->durchsuchenKnopf);
    EXPECT_EQ(Programmfenster->pfadFeld->text(), "/opt/ab");
    laufendesFensterset().zuDenOptionen();
    klicke(Optionsfenster->beschriftungKnopf);
    klicke(Optionsfenster->erweitertKnopf);
    klicke(Optionsfenster->durchsuchenKnopf);
    EXPECT_EQ(Optionsfenster->programmFeld->text(), "/opt/ab");
}

} // namespace
