#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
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

} // namespace
