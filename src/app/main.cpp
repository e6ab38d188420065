#include <QApplication>
#include <QIcon>

#include "app/fensterset.h"
#include "app/form1.h"
#include "base/dateidialog.h"
#include "base/meldung.h"
#include "launch/linuxshell.h"
#include "ui/qtnaehte.h"
#include "ui/schrift.h"

int main(int argc, char** argv)
{
    QApplication anwendung(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(ui::Anwendungstitel));
    QApplication::setQuitOnLastWindowClosed(false);
    QIcon symbol;
    for (const char* groesse : {"32x32", "48x48"})
        symbol.addFile(QStringLiteral(":/symbol/%1/kettenruf.png").arg(QLatin1String(groesse)));
    QApplication::setWindowIcon(symbol);
    ui::setzeGrundschrift(anwendung);

    ui::QtMeldungsanzeige meldungen;
    ui::QtDateidialog dateidialog;
    base::setzeMeldungsanzeige(&meldungen);
    base::setzeDateidialog(&dateidialog);
    launch::LinuxShell shell;
    base::setzeShell(&shell);

    const Fensterset fenster;
    Form1->zeige();
    const int ergebnis = QApplication::exec();
    base::setzeMeldungsanzeige(nullptr);
    base::setzeDateidialog(nullptr);
    return ergebnis;
}
