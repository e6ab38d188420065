#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

#include "ui/auswahlbox.h"
#include "ui/eingabe.h"
#include "ui/knopf.h"

namespace {

// Eingefuegter Text mit Zeilenumbruch endet vor dem ersten Umbruch, wie in einem
// einzeiligen Feld; sonst verschoebe er die Zeilen von setup.cfg.
TEST(UiEingabe, EinfuegenEndetVorDemErstenZeilenumbruch)
{
    QWidget eltern;
    ui::Eingabe feld(&eltern, "", 0, 0, 100);
    ui::Auswahlbox box(&eltern, 0, 30, 100);
    for (const char* eingefuegt : {"/usr/bin/a\nb", "/usr/bin/a\r\nb", "/usr/bin/a\rb"}) {
        QApplication::clipboard()->setText(QString::fromUtf8(eingefuegt));
        feld.clear();
        feld.paste();
        EXPECT_EQ(feld.text(), "/usr/bin/a") << eingefuegt;
        box.lineEdit()->clear();
        box.lineEdit()->paste();
        EXPECT_EQ(box.text(), "/usr/bin/a") << eingefuegt;
    }
}

// Die Felder eines Fensters, wie ein Bildschirmleser sie liest: ein Eingabefeld und das Feld
// einer Auswahlbox, beide mit text.
struct Lesefelder {
    QWidget eltern;
    ui::Eingabe feld{&eltern, "", 0, 0, 100};
    ui::Auswahlbox box{&eltern, 0, 30, 100};

    std::vector<QLineEdit*> mit(const char* text)
    {
        feld.setzeText(text);
        box.setzeText(text);
        return {&feld, box.lineEdit()};
    }
};

QAccessibleTextInterface* textzugang(QLineEdit* feld)
{
    QAccessibleInterface* zugang = QAccessible::queryAccessibleInterface(feld);
    return zugang ? zugang->textInterface() : nullptr;
}

// Der Leser setzt die Zeile aus den Attributlaeufen zusammen: Ein Lauf muss den ganzen Text
// abdecken, sonst fehlt das letzte Zeichen ("Normal starte") oder ein Wert aus einem Zeichen.
// Ein Passwortfeld nennt dabei nur Sterne.
TEST(UiEingabe, LeserHoertDenGanzenWert)
{
    Lesefelder felder;
    struct Fall {
        const char* text;
        bool maskiert;
        QString gehoert;
    };
    for (const Fall& fall : {Fall{"Normal starten", false, QStringLiteral("Normal starten")},
                             Fall{"1", false, QStringLiteral("1")}, Fall{"", false, QString()},
                             Fall{"geheim", true, QStringLiteral("******")}}) {
        felder.feld.setzeMaskiert(fall.maskiert);
        for (QLineEdit* feld : felder.mit(fall.text)) {
            if (fall.maskiert && feld != &felder.feld)
                continue;
            QAccessibleTextInterface* text = textzugang(feld);
            ASSERT_NE(text, nullptr);
            const int laenge = static_cast<int>(fall.gehoert.size());
            for (int offset : {0, laenge / 2, laenge}) {
                int anfang = -1;
                int ende = -1;
                text->attributes(offset, &anfang, &ende);
                EXPECT_EQ(anfang, 0) << fall.text << " bei " << offset;
                EXPECT_EQ(ende, laenge) << fall.text << " bei " << offset;
            }
            EXPECT_EQ(text->text(0, text->characterCount()), fall.gehoert) << fall.text;
            EXPECT_EQ(QAccessible::queryAccessibleInterface(feld)->text(QAccessible::Value),
                      fall.gehoert)
                << fall.text;
        }
    }
}

// Bricht den ganzen Lauf ab, wenn pruefe nicht binnen 5 s zurueckkehrt (Qt liefe endlos).
void mitWachhund(const std::string& was, const std::function<void()>& pruefe)
{
    std::mutex sperre;
    std::condition_variable bescheid;
    bool zurueck = false;
    std::thread hund([&] {
        std::unique_lock<std::mutex> warte(sperre);
        if (!bescheid.wait_for(warte, std::chrono::seconds(5), [&] { return zurueck; })) {
            std::fprintf(stderr, "Kehrt nicht zurueck: %s\n", was.c_str());
            std::abort();
        }
    });
    pruefe();
    {
        const std::lock_guard<std::mutex> halte(sperre);
        zurueck = true;
    }
    bescheid.notify_one();
    hund.join();
}

// Fragt der Leser am Textende (dort steht die Schreibmarke nach dem Tippen) nach Zeichen, Wort,
// Satz oder Zeile, kommt die Antwort sofort und liegt im Text; die Zeile ist der ganze Text.
TEST(UiEingabe, LeserFragtAmTextendeOhneHaenger)
{
    Lesefelder felder;
    using Frage =
        QString (QAccessibleTextInterface::*)(int, QAccessible::TextBoundaryType, int*, int*) const;
    const std::pair<const char*, Frage> fragen[] = {
        {"bei", &QAccessibleTextInterface::textAtOffset},
        {"nach", &QAccessibleTextInterface::textAfterOffset},
        {"vor", &QAccessibleTextInterface::textBeforeOffset}};
    for (const char* wert : {"Normal starten", "1", ""}) {
        for (QLineEdit* feld : felder.mit(wert)) {
            QAccessibleTextInterface* text = textzugang(feld);
            ASSERT_NE(text, nullptr);
            const int laenge = text->characterCount();
            for (const auto art : {QAccessible::CharBoundary, QAccessible::WordBoundary,
                                   QAccessible::SentenceBoundary, QAccessible::LineBoundary}) {
                for (const auto& [name, frage] : fragen) {
                    for (int offset : {0, laenge}) {
                        const std::string fall = std::string(wert) + ", " + name + " " +
                                                 std::to_string(offset) + ", Art " +
                                                 std::to_string(art);
                        int anfang = -2;
                        int ende = -2;
                        mitWachhund(fall, [&] { (text->*frage)(offset, art, &anfang, &ende); });
                        EXPECT_LE(anfang, ende) << fall;
                        EXPECT_LE(ende, laenge) << fall;
                    }
                }
            }
            int anfang = -1;
            int ende = -1;
            EXPECT_EQ(text->textAtOffset(laenge, QAccessible::LineBoundary, &anfang, &ende),
                      QString::fromUtf8(wert));
            if (laenge > 0) {
                EXPECT_EQ(text->textAtOffset(laenge, QAccessible::WordBoundary, &anfang, &ende),
                          QString::fromUtf8(wert).section(u' ', -1));
            }
        }
    }
}

// Getippte Zeichen bleiben, was getippt wurde: keine Selbstvervollstaendigung aus der Liste,
// und je Taste genau eine Aenderung.
TEST(UiEingabe, AuswahlboxVervollstaendigtNichtSelbst)
{
    QWidget eltern;
    ui::Auswahlbox box(&eltern, 0, 0, 100);
    box.setzeListe({"Outlook", "Netscape"});
    std::vector<std::string> gesehen;
    box.beiAenderung = [&] { gesehen.push_back(box.text()); };
    eltern.show();
    QApplication::setActiveWindow(&eltern);
    box.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&eltern));
    QTest::keyClicks(&box, "Ou");
    EXPECT_EQ(box.text(), "Ou");
    EXPECT_EQ(gesehen, (std::vector<std::string>{"O", "Ou"}));
}

// Alt mit einem Buchstaben, der kein Kuerzel ist, tippt nichts; AltGr (von Qt als Strg+Alt oder als
// blosses Zeichen gemeldet) tippt sein Zeichen; ein Kuerzel klickt seinen Knopf. Gilt fuer Felder
// und Nummernboxen gleich.
template <class Feld> void pruefeAltTasten(Feld& feld, const std::function<void()>& leere)
{
    QWidget* fenster = feld.parentWidget();
    ui::Knopf knopf(fenster, "&Los", 0, 30, 75, 25);
    int klicks = 0;
    knopf.beimKlick = [&] { ++klicks; };
    std::string gemeldet;
    feld.beiTaste = [&](char zeichen) { gemeldet += zeichen; };
    fenster->show();
    QApplication::setActiveWindow(fenster);
    ASSERT_TRUE(QTest::qWaitForWindowActive(fenster));
    feld.setFocus();

    struct Fall {
        const char* name;
        Qt::Key taste;
        const char* text;
        Qt::KeyboardModifiers umschalter;
        std::string getippt;
        int klicks;
    };
    const std::vector<Fall> faelle = {
        {"Alt+x", Qt::Key_X, "x", Qt::AltModifier, "", 0},
        {"Alt+Umschalt+x", Qt::Key_X, "X", Qt::AltModifier | Qt::ShiftModifier, "", 0},
        {"Alt+l, Kuerzel", Qt::Key_L, "l", Qt::AltModifier, "", 1},
        {"AltGr+q als Strg+Alt", Qt::Key_Q, "@", Qt::ControlModifier | Qt::AltModifier, "@", 0},
        {"AltGr+q als Zeichen", Qt::Key_At, "@", Qt::NoModifier, "@", 0},
        {"x", Qt::Key_X, "x", Qt::NoModifier, "x", 0},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        leere();
        gemeldet.clear();
        klicks = 0;
        QTest::sendKeyEvent(QTest::Click, &feld, fall.taste, QString::fromLatin1(fall.text),
                            fall.umschalter);
        // Ein Kuerzel klickt seinen Knopf etwas spaeter (animierter Klick).
        EXPECT_TRUE(QTest::qWaitFor([&] { return klicks >= fall.klicks; }, 1000));
        EXPECT_EQ(feld.text(), fall.getippt);
        EXPECT_EQ(gemeldet, fall.getippt);
        EXPECT_EQ(klicks, fall.klicks);
    }
}

TEST(UiEingabe, AltTipptNurMitAltGr)
{
    QWidget fenster;
    ui::Eingabe feld(&fenster, "", 0, 0, 100);
    pruefeAltTasten(feld, [&] { feld.clear(); });
}

TEST(UiAuswahlbox, AltTipptNurMitAltGr)
{
    QWidget fenster;
    ui::Auswahlbox box(&fenster, 0, 0, 100);
    pruefeAltTasten(box, [&] { box.setzeText(""); });
}

} // namespace
