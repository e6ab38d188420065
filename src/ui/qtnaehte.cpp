/*
 * Implements message box, error box and file dialog with Qt, taking and returning Windows-1252
 * text at the interface. Both boxes share zeigeBox, which shows the text with invisible word
 * joiners but gives the plain text to screen readers and the clipboard. Boxes and file dialog
 * alike take the window from fensterVorn as parent and block until they are closed.
 */
#include "ui/qtnaehte.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QShortcut>
#include <QUrl>

#include "base/dateisystem.h"
#include "ui/fenster.h"
#include "ui/qttext.h"

namespace ui {

namespace {
// Qt bricht nach jedem Bindestrich um; ein Wortverbinder dahinter haelt "-->" und
// "DFÜ-Netzwerk" zusammen, ohne dass sich am sichtbaren Text etwas aendert.
constexpr QChar Wortverbinder(0x2060);

QString ohneUmbruchNachBindestrich(const QString& text)
{
    QString ergebnis;
    for (qsizetype i = 0; i < text.size(); ++i) {
        ergebnis += text[i];
        // In "-->" both hyphens get a joiner. A hyphen before a space, as in "a - b", or at the
        // very end gets none, so a line may still break at the space.
        if (text[i] == u'-' && i + 1 < text.size() && !text[i + 1].isSpace())
            ergebnis += Wortverbinder;
    }
    return ergebnis;
}

// Wie Qts Zugang zur Meldungsbox (Text als Wert, Zusatztext als Hilfe), nur ohne die
// Wortverbinder: Manche Sprachausgabe spraeche sie aus.
class Meldungszugang : public QAccessibleWidget {
public:
    explicit Meldungszugang(QMessageBox* box) : QAccessibleWidget(box, QAccessible::AlertMessage) {}
    QString text(QAccessible::Text art) const override
    {
        const auto* box = static_cast<const QMessageBox*>(widget());
        // text() returns a copy, so removing the joiners leaves the box itself unchanged.
        if (art == QAccessible::Value)
            return box->text().remove(Wortverbinder);
        if (art == QAccessible::Help)
            return box->informativeText();
        return QAccessibleWidget::text(art);
    }
};

QAccessibleInterface* meldungsFabrik(const QString& /*klasse*/, QObject* objekt)
{
    auto* box = qobject_cast<QMessageBox*>(objekt);
    // Null for other objects lets Qt go on to its remaining factories.
    return box ? new Meldungszugang(box) : nullptr;
}

void zeigeBox(QMessageBox::Icon symbol, const std::string& text)
{
    // The static initialiser installs the factory once, before the first box exists, however many
    // boxes follow.
    static const bool fabrikDa = (QAccessible::installFactory(&meldungsFabrik), true);
    (void)fabrikDa;
    // exec below runs a nested event loop in which this window may be destroyed; the QPointer then
    // turns null.
    const QPointer<QWidget> fenster = fensterVorn();
    const QString meldung = zuQt(text);
    QMessageBox box(symbol, QString::fromLatin1(Anwendungstitel),
                    ohneUmbruchNachBindestrich(meldung), QMessageBox::Ok, fenster);
    // Without this Qt would guess the format, and a message containing tags could be rendered as
    // rich text.
    box.setTextFormat(Qt::PlainText);
    // Auch ihre Zeile liest der Leser ohne Wortverbinder.
    if (auto* zeile = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
        zeile->setAccessibleName(meldung);
    // Strg+C kopiert Titel, Text und Knopf wie der Meldungskasten unter Windows.
    const QShortcut kopieren(QKeySequence::Copy, &box);
    // Capturing by reference works because box and meldung both outlive the shortcut, which is
    // destroyed first.
    QObject::connect(&kopieren, &QShortcut::activated, &box, [&box, &meldung] {
        const QString strich = QStringLiteral("---------------------------\n");
        QApplication::clipboard()->setText(strich + box.windowTitle() + QLatin1Char('\n') + strich +
                                           meldung + QLatin1Char('\n') + strich +
                                           QStringLiteral("OK   \n") + strich);
    });
    box.exec();
    // Ohne Fenstermanager faellt der Fokus sonst ins Leere: zurueck an das Fenster darunter.
    if (fenster && fenster->isVisible())
        fenster->activateWindow();
}
} // namespace

void QtMeldungsanzeige::meldung(const std::string& text)
{
    zeigeBox(QMessageBox::NoIcon, text);
}

void QtMeldungsanzeige::fehler(const std::string& text)
{
    zeigeBox(QMessageBox::Critical, text);
}

std::vector<QString> qtFilter(const std::string& filter)
{
    const QStringList teile = zuQt(filter).split(QLatin1Char('|'));
    std::vector<QString> filterliste;
    for (qsizetype i = 0; i + 1 < teile.size(); i += 2) {
        QString muster = teile[i + 1];
        muster.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Unter Linux heisst "alle Dateien" "*", nicht "*.*".
        if (muster == QLatin1String("*.*"))
            muster = QStringLiteral("*");
        filterliste.push_back(teile[i] + QStringLiteral(" (") + muster + QLatin1Char(')'));
    }
    return filterliste;
}

std::optional<std::string> QtDateidialog::oeffne(const base::Dateiauswahl& auswahl)
{
    QFileDialog dialog(fensterVorn(), zuQt(auswahl.titel));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const std::vector<QString> filter = qtFilter(auswahl.filter);
    dialog.setNameFilters(QStringList(filter.begin(), filter.end()));
    // The preselection counts from 0; an index past the end leaves the dialog's own choice in
    // place.
    if (auswahl.vorauswahl < filter.size())
        dialog.selectNameFilter(filter[auswahl.vorauswahl]);
    // Setting the sidebar replaces its entries, so the extra places are appended to the existing
    // ones.
    QList<QUrl> orte = dialog.sidebarUrls();
    for (const auto& ort : auswahl.orte)
        orte.append(QUrl::fromLocalFile(QString::fromStdString(ort.string())));
    dialog.setSidebarUrls(orte);
    const QDir start(QString::fromStdString(base::hostPfad(auswahl.startverzeichnis).string()));
    // An empty QDir path means the current directory, which exists, so the empty start directory
    // needs its own test to end up in the home directory.
    dialog.setDirectory(start.exists() && !auswahl.startverzeichnis.empty() ? start.path()
                                                                            : QDir::homePath());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return ausQt(dialog.selectedFiles().front());
}

} // namespace ui
