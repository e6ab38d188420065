/*
 * Shows the real message box through ui::QtMeldungsanzeige and examines it from a timer callback
 * while the showing call is blocked. One test lays out the label's text again and checks where its
 * lines break; the other walks the accessibility tree and collects what a screen reader is given.
 * Both deal with the word joiner U+2060, which may be in the visible label but not in the
 * accessible texts. The callbacks fill local variables of the caller, which are read after the box
 * has been accepted.
 */
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <gtest/gtest.h>

#include "base/texte.h"
#include "gemeinsam/modal.h"
#include "ui/qtnaehte.h"
#include "ui/qttext.h"

namespace {

// Die Zeilen, in die die echte Meldungsbox ihren Text legt (wie ihr Label umbricht).
QStringList zeilenDerBox(const std::string& text, bool fehlerbox)
{
    // Stays empty if no box or no label is found; the caller has to treat an empty list as a
    // failure.
    QStringList zeilen;
    QTimer::singleShot(0, [&zeilen] {
        QMessageBox* box = warteAufModal<QMessageBox>();
        if (!box)
            return;
        // This is the object name Qt itself gives to the main text label of a QMessageBox.
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (label) {
            // Uses the label's own text, font and width, since a difference in any of them would
            // move the breaks. The wrap mode prefers word boundaries but splits inside a word that
            // is too wide for a line.
            QTextLayout layout(label->text(), label->font());
            QTextOption option;
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine zeile = layout.createLine(); zeile.isValid();
                 zeile = layout.createLine()) {
                // The width must be set before the line is read, because it decides how much text
                // the line takes. createLine() returns an invalid line once the text is used up,
                // which ends the loop.
                zeile.setLineWidth(label->contentsRect().width());
                zeilen << label->text().mid(zeile.textStart(), zeile.textLength());
            }
            layout.endLayout();
        }
        // Also reached without a label, as the showing call below would otherwise keep waiting.
        box->accept();
    });
    ui::QtMeldungsanzeige anzeige;
    if (fehlerbox)
        anzeige.fehler(text);
    else
        anzeige.meldung(text);
    return zeilen;
}

// Jede Meldung, die laenger als eine Zeile werden kann: umbrochen wird nur an Leerzeichen,
// nie in "-->" oder nach dem Bindestrich von "DFÜ-Netzwerk".
TEST(UiMeldungsbox, BrichtNurAnLeerzeichenUm)
{
    const std::vector<std::string> meldungen = {
        "Sie müssen erst Programme, die gestartet werden sollen, definieren. Dies können Sie unter "
        "--> Bearbeiten --> Hinzufügen --> Programme.",
        "Kann DFÜ-Netzwerk nicht starten. Falsche Angabe des aufzufufenden Programmes.",
        "Die angegebene Datei existiert nicht. Wählen sie ein Programm aus oder klicken sie auf "
        "Abbrechen.",
        "Ihr Internetexplorer wurde nicht im Standardverzeichnis intstalliert. Sie müssen ihn "
        "manuell auswählen.",
        "Ihr Netscape wurde nicht im Standardverzeichnis intstalliert. Sie müssen es manuell "
        "auswählen.",
        "Ihr Outlook wurde nicht im Standardverzeichnis intstalliert. Sie müssen es manuell "
        "auswählen.",
        "Nur Zahlen eingeben bei \"Anzahl Aufrufe eingeben\".",
        "Sie wollen dieses Programm doch nicht wirklich mehr als 100 mal starten!",
        "Alle Werte wurden auf den Starndardwert zurückgesetzt und gespeichert.",
        "Anmerkung und Bezeichnung dürfen maximal 100 Zeichen lang sein.",
        "Das Passwort wurde dreimal falsch eingegeben. Das Programm wird beendet.",
        "Das neue Programm und der neue Parameter wurden übernommen",
        "Die Setupdatei ist fehlerhaft. Überprüfen oder entfernen Sie sie.",
        "Es wurde nichts eingegeben. Das Passwort wird deaktiviert.",
        "Ihre Setup-Datei ist fehlerhaft. Es kann zu fehlern im Programm kommen",
        "Sie haben nichts eingetragen. Das Verzeichnis wird auf den alten Wert zurückgestzt.",
        "Sie haben nichts eingetragen. Der Parameter wird auf den alten Wert zurückgestzt.",
        "Geben Sie hier eine Bezeichnung der Software ein. Diese wird dann auf dem Button zu "
        "sehen sein.",
        "Hier können Sie ein Passwort definieren, das beim starten abgefragt wird.",
        "Wählen Sie hier eine ihrer schon eingegebenen Startsoftwares aus.",
    };
    // Schmaler Bildschirm: die Box muss umbrechen.
    for (const std::string& meldung : meldungen)
        for (const bool fehlerbox : {false, true}) {
            SCOPED_TRACE(meldung);
            // The table holds UTF-8 while the message display is given CP1252; the comparison at
            // the end uses the UTF-8 text again.
            const QStringList zeilen = zeilenDerBox(base::cp1252AusUtf8(meldung), fehlerbox);
            // back() below needs at least one line.
            ASSERT_FALSE(zeilen.isEmpty());
            QString ganz;
            for (const QString& zeile : zeilen) {
                // A line keeps the space it was broken at, so a proper break ends in a space. A
                // break after "DFÜ-" would leave a line ending in the hyphen and fail. The last
                // line ends with the text and is exempt.
                EXPECT_TRUE(zeile == zeilen.back() || zeile.endsWith(QLatin1Char(' ')))
                    << "Umbruch nach: " << zeile.toStdString();
                ganz += zeile;
            }
            // Without the joiners the assembled lines must equal the message exactly, which shows
            // that no character was lost or added.
            ganz.remove(QChar(0x2060));
            EXPECT_EQ(ganz.toStdString(), meldung);
        }
}

// Der Wortverbinder haelt den sichtbaren Text zusammen; was der Bildschirmleser von der Box
// erfaehrt (Namen, Beschreibungen, Werte, Texte), enthaelt ihn nicht.
TEST(Meldungsbox, LeserHoertDenTextOhneWortverbinder)
{
    const QString text = QStringLiteral(
        "Kann DFÜ-Netzwerk nicht starten. Falsche Angabe des aufzufufenden Programmes.");
    QStringList gehoert;
    bool sichtbarVerbunden = false;
    QTimer::singleShot(0, [&] {
        QMessageBox* box = warteAufModal<QMessageBox>();
        if (!box)
            return;
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        sichtbarVerbunden = label && label->text().contains(QChar(0x2060));
        // Walks the tree with an explicit stack: take one element, record its texts, push its
        // children. The visiting order does not matter, because the checks just ask whether a text
        // occurs.
        std::vector<QAccessibleInterface*> offen = {QAccessible::queryAccessibleInterface(box)};
        while (!offen.empty()) {
            QAccessibleInterface* teil = offen.back();
            offen.pop_back();
            for (const auto art : {QAccessible::Name, QAccessible::Description, QAccessible::Value})
                gehoert << teil->text(art);
            // Elements without a text interface return null here and contribute just the three
            // texts above.
            if (QAccessibleTextInterface* zeilen = teil->textInterface())
                gehoert << zeilen->text(0, zeilen->characterCount());
            for (int i = 0; i < teil->childCount(); ++i)
                offen.push_back(teil->child(i));
        }
        box->accept();
    });
    ui::QtMeldungsanzeige().meldung(ui::ausQt(text));
    // The first two checks give the loop its meaning: the joiner really was in the label, and the
    // full sentence really was heard. With an empty list, or a label without joiners, the loop
    // alone would pass.
    EXPECT_TRUE(sichtbarVerbunden);
    EXPECT_TRUE(gehoert.contains(text));
    for (const QString& teil : gehoert)
        EXPECT_FALSE(teil.contains(QChar(0x2060))) << teil.toStdString();
}

} // namespace
