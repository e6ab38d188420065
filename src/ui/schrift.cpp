#include "ui/schrift.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

namespace ui {

void setzeGrundschrift(QApplication& anwendung)
{
    QFont schrift = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // Liberation Sans hat die Laufweite der klassischen Windows-Schrift; sonst die des Systems.
    if (QFontDatabase::families().contains(QStringLiteral("Liberation Sans")))
        schrift.setFamily(QStringLiteral("Liberation Sans"));
    schrift.setPixelSize(11);
    anwendung.setFont(schrift);
}

} // namespace ui
