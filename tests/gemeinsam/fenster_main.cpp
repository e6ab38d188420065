#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

#include "ui/schrift.h"
#include "ui/sprache.h"

int main(int argc, char** argv)
{
    // Die Testsuche startet das Programm ohne die Umgebung von ctest.
    if (!std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication anwendung(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ui::setzeGrundschrift(anwendung);
    // Wie das Programm; fehlt die Datei, scheitern die Tests der deutschen Qt-Texte.
    ui::ladeQtTexte(anwendung);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
