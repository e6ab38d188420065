// Untergrenze fuer die Startzeit: ein reines Qt-Programm, das nur ein Fenster zeigt, das dem
// Hauptfenster mit frischer setup.cfg Pixel fuer Pixel gleicht (Titel, Groesse, Menueleiste mit
// drei Menues, rote fette Zahl, zwei Knoepfe, dieselbe Grundschrift), und sonst nichts tut.
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <utility>

int main(int argc, char** argv)
{
    QApplication anwendung(argc, argv);
    QFont schrift(QStringLiteral("Liberation Sans"));
    schrift.setStyleHint(QFont::SansSerif);
    schrift.setPixelSize(11);
    QApplication::setFont(schrift);

    QWidget fenster(nullptr, Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                 Qt::WindowCloseButtonHint);
    fenster.setWindowTitle(QStringLiteral("Kettenruf"));

    auto* leiste = new QMenuBar(&fenster);
    leiste->setNativeMenuBar(false);
    leiste->addMenu(QStringLiteral("&Datei"))
        ->addAction(QStringLiteral("&Ende"))
        ->setShortcut(Qt::Key_F1);
    QMenu* bearbeiten = leiste->addMenu(QStringLiteral("&Bearbeiten"));
    QMenu* hinzufuegen = bearbeiten->addMenu(QStringLiteral("Hinzufügen"));
    hinzufuegen->addAction(QStringLiteral("   &Programme"));
    hinzufuegen->addAction(QStringLiteral("   &Telefongesellschafen"));
    bearbeiten->addAction(QStringLiteral("&Optionen"));
    QMenu* hilfe = leiste->addMenu(QStringLiteral("&Hilfe"));
    hilfe->addAction(QStringLiteral("Bedie&nung des Programms"));
    hilfe->addSeparator();
    hilfe->addAction(QStringLiteral("&Info..."));

    // Innen 194 x 125 (aussen 200 x 150 mit Rahmen und Titelleiste).
    const int menuHoehe = leiste->sizeHint().height();
    leiste->setGeometry(0, 0, 194, menuHoehe);
    auto* flaeche = new QWidget(&fenster);
    flaeche->setGeometry(0, menuHoehe, 194, 125 - menuHoehe);
    fenster.setFixedSize(194, 125);

    auto* zahl = new QLabel(QStringLiteral("0"), flaeche);
    QPalette rot = zahl->palette();
    rot.setColor(QPalette::WindowText, Qt::red);
    zahl->setPalette(rot);
    QFont gross = zahl->font();
    gross.setPixelSize(32);
    gross.setBold(true);
    zahl->setFont(gross);
    zahl->adjustSize();
    zahl->move(200 / 2 - zahl->width() / 2, 0);
    for (const auto& [text, oben] : {std::pair{"Normal starten", 40}, {"Programm beenden", 72}}) {
        auto* knopf = new QPushButton(QString::fromUtf8(text), flaeche);
        knopf->setGeometry(8, oben, 177, 25);
        // Wie im Hauptfenster: der Knopf mit dem Fokus zeichnet sich als Vorgabeknopf.
        knopf->setAutoDefault(true);
    }

    const QRect bild = QGuiApplication::primaryScreen()->availableGeometry();
    fenster.move(bild.x() + (bild.width() - 200) / 2, bild.y() + (bild.height() - 150) / 2);
    fenster.show();
    fenster.raise();
    fenster.activateWindow();
    return QApplication::exec();
}
