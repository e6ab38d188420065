#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

#include "ui/schrift.h"

int main(int argc, char** argv)
{
    // Die Testsuche startet das Programm ohne die Umgebung von ctest.
    if (!std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication anwendung(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ui::setzeGrundschrift(anwendung);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
