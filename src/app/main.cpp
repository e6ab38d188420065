#include <QApplication>
#include <QIcon>
#include <cstdio>

#include "app/befehlszeile.h"
#include "app/fensterset.h"
#include "app/form1.h"
#include "base/dateidialog.h"
#include "base/meldung.h"
#include "launch/linuxshell.h"
#include "settings/setuport.h"
#include "ui/qtnaehte.h"
#include "ui/schrift.h"
#include "ui/sprache.h"

int main(int argc, char** argv)
{
    // Erst die Befehlszeile: --help, --version und Fehlbedienung brauchen keine Anzeige.
    const app::Aufruf aufruf = app::leseAufruf(std::vector<std::string>(argv + 1, argv + argc),
                                               [] { return settings::setupPfad().string(); });
    std::fputs(aufruf.ausgabe.c_str(), stdout);
    std::fputs(aufruf.fehler.c_str(), stderr);
    if (!aufruf.fensterStarten)
        return aufruf.exitStatus;

    // Qt bekommt keine Argumente: die Befehlszeile gehoert Kettenruf.
    int qtArgc = 1;
    QApplication anwendung(qtArgc, argv);
    QApplication::setApplicationName(QString::fromLatin1(ui::Anwendungstitel));
    QApplication::setQuitOnLastWindowClosed(false);
    if (!ui::ladeQtTexte(anwendung))
        std::fputs("kettenruf: Qts deutsche Texte fehlen (qtbase_de, Paket "
                   "qt6-translations-l10n); Dateidialog und Kontextmenüs bleiben englisch.\n",
                   stderr);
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
    Form1->setzeStartauftrag(aufruf.startknopf);
    Form1->zeige();
    const int ergebnis = QApplication::exec();
    base::setzeMeldungsanzeige(nullptr);
    base::setzeDateidialog(nullptr);
    return ergebnis;
}
