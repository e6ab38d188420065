#include "ui/schrift.h"

#include <QApplication>
#include <QFont>

namespace ui {

void setzeGrundschrift(QApplication& anwendung)
{
    // Liberation Sans hat die Laufweite der klassischen Windows-Schrift; fehlt sie, waehlt
    // fontconfig die serifenlose Schrift des Systems (ohne die ganze Schriftenliste zu laden).
    QFont schrift(QStringLiteral("Liberation Sans"));
    schrift.setStyleHint(QFont::SansSerif);
    schrift.setPixelSize(11);
    anwendung.setFont(schrift);
}

} // namespace ui
