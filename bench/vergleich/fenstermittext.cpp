// Zweiter Vergleich fuer die Startzeit: ein Fenster mit einer Beschriftung. Erst Text laedt die
// Schriftenliste von fontconfig, die das leere Fenster nie braucht.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication anwendung(argc, argv);
    QWidget fenster;
    fenster.setWindowTitle(QStringLiteral("Leer"));
    fenster.resize(200, 150);
    QLabel beschriftung(QStringLiteral("Normal starten"), &fenster);
    beschriftung.adjustSize();
    fenster.show();
    return QApplication::exec();
}
