#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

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
