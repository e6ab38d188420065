// Vergleich fuer die Startzeit: das kleinste Qt-Widgets-Programm mit einem leeren Fenster.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication anwendung(argc, argv);
    QWidget fenster;
    fenster.setWindowTitle(QStringLiteral("Leer"));
    fenster.resize(200, 150);
    fenster.show();
    return QApplication::exec();
}
