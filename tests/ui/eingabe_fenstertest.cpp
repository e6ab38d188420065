#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "ui/auswahlbox.h"
#include "ui/eingabe.h"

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

} // namespace
