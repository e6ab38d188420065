#include <QApplication>
#include <QIcon>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/anzeige.h"
#include "app/befehlszeile.h"
#include "app/einzelkopie.h"
#include "app/fensterset.h"
#include "base/aktivierung.h"
#include "base/anwendungsbereich.h"
#include "base/benachrichtigung.h"
#include "base/dateidialog.h"
#include "base/meldung.h"
#include "base/protokoll.h"
#include "launch/linuxshell.h"
#include "settings/setuport.h"
#include "ui/desktopaktivierung.h"
#include "ui/desktopbenachrichtigung.h"
#include "ui/desktopbereich.h"
#include "ui/netzbeobachtung.h"
#include "ui/qtnaehte.h"
#include "ui/schrift.h"
#include "ui/sprache.h"

int main(int argc, char** argv)
{
    // Vor allem anderen: kein Protokoll landet in einer Datei, die Nummer 2 bekam.
    base::belegeStandardkanaele();
    // Ohne Leser auf stderr (kettenruf 2>&1 | head) beendete Qts eigene Warnung das Programm
    // mitten in der Kette. Gestartete Programme bekommen SIGPIPE wieder normal (Startvorgabe).
    std::signal(SIGPIPE, SIG_IGN);
    // Erst die Befehlszeile: --help, --version und Fehlbedienung brauchen keine Anzeige.
    const app::Aufruf aufruf = app::leseAufruf(std::vector<std::string>(argv + 1, argv + argc),
                                               [] { return settings::bestimmeSetupOrt(); });
    if (!aufruf.fensterStarten)
        return app::gibAus(aufruf, stdout, stderr);

    // Laeuft schon eine Kopie mit derselben setup.cfg, bekommt sie den Auftrag; vor Qt, damit
    // der weitere Start schnell endet.
    app::Einzelkopie kopie(
        app::laufzeitordner(std::getenv("XDG_RUNTIME_DIR"), std::getenv("HOME"), ::getuid()),
        settings::setupPfad(), aufruf.startknopf);
    if (!kopie.meldung().empty())
        base::protokolliere(kopie.meldung());
    if (kopie.rolle() == app::Einzelkopie::Rolle::Uebergeben)
        return 0;
    if (kopie.rolle() == app::Einzelkopie::Rolle::Stumm)
        return 1;

    // Ohne Anzeige, auch mit einer verwaisten, braeche Qt englisch mit 134 ab. Die Wahl geht als
    // "-platform" an Qt, nicht ueber QT_QPA_PLATFORM: gestartete Programme erben die Umgebung
    // unveraendert.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    app::Anzeigewahl anzeige =
        app::waehleAnzeige(std::getenv("QT_QPA_PLATFORM"), x11, wayland, [&](app::Anzeigeart art) {
            return art == app::Anzeigeart::X11
                       ? app::x11Antwortet(x11)
                       : app::waylandAntwortet(wayland, std::getenv("XDG_RUNTIME_DIR"));
        });
    if (!anzeige.fehler.empty()) {
        base::protokolliere(anzeige.fehler);
        return 1;
    }
    // Sonst bekommt Qt keine Argumente: die Befehlszeile gehoert Kettenruf.
    std::string plattformSchalter = "-platform";
    std::vector<char*> qtArgv = {argv[0]};
    if (!anzeige.plattform.empty())
        qtArgv.insert(qtArgv.end(), {plattformSchalter.data(), anzeige.plattform.data()});
    int qtArgc = static_cast<int>(qtArgv.size());
    qtArgv.push_back(nullptr);
    QApplication anwendung(qtArgc, qtArgv.data());
    QApplication::setApplicationName(QString::fromLatin1(ui::Anwendungstitel));
    QApplication::setQuitOnLastWindowClosed(false);
    if (!ui::ladeQtTexte(anwendung))
        base::protokolliere("kettenruf: Qts deutsche Texte fehlen (qtbase_de, Paket "
                            "qt6-translations-l10n); Dateidialog und Kontextmenüs bleiben "
                            "englisch.");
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
    ui::Desktopbenachrichtigung benachrichtigung;
    base::setzeBenachrichtiger(&benachrichtigung);
    ui::Desktopaktivierung aktivierung;
    base::setzeAktivierer(&aktivierung);
    ui::Desktopbereich bereich;
    base::setzeBereichsverwalter(&bereich);
    ui::Netzbeobachtung netz;
    base::setzeNetzbeobachter(&netz);

    app::Fensterset fenster;
    fenster.setzeStartauftrag(aufruf.startknopf);
    std::unique_ptr<QSocketNotifier> weitereStarts;
    const auto uebernimm = [&fenster](const std::vector<app::Auftrag>& auftraege) {
        for (const app::Auftrag& auftrag : auftraege)
            if (!fenster.uebernimmAuftrag(auftrag))
                base::protokolliere(app::nichtAusgefuehrt(*auftrag));
    };
    if (kopie.horcher() >= 0) {
        weitereStarts = std::make_unique<QSocketNotifier>(kopie.horcher(), QSocketNotifier::Read);
        QObject::connect(weitereStarts.get(), &QSocketNotifier::activated,
                         [&kopie, uebernimm] { uebernimm(kopie.nimmAn()); });
    }
    // Wer jetzt noch startet, wird selbst die Erste; was schon zugesagt ist, laeuft noch.
    fenster.setzeVorDemEnde([&] {
        weitereStarts.reset();
        uebernimm(kopie.hoereAuf());
    });
    fenster.zumHauptfenster();
    const int ergebnis = QApplication::exec();
    base::setzeMeldungsanzeige(nullptr);
    base::setzeDateidialog(nullptr);
    base::setzeBenachrichtiger(nullptr);
    base::setzeAktivierer(nullptr);
    base::setzeBereichsverwalter(nullptr);
    base::setzeNetzbeobachter(nullptr);
    return ergebnis;
}
