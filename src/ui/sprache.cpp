#include "ui/sprache.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace ui {

bool ladeQtTexte(QApplication& anwendung)
{
    auto uebersetzung = std::make_unique<QTranslator>();
    if (!uebersetzung->load(QStringLiteral("qtbase_de"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QApplication::installTranslator(uebersetzung.get()))
        return false;
    // Die Anwendung besitzt sie und entfernt sie an ihrem Ende.
    uebersetzung.release()->setParent(&anwendung);
    return true;
}

} // namespace ui
