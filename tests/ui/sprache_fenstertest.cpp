/*
 * Checks that Qt's own interface texts appear in German, in the file dialog and in the context
 * menus of input fields. The dialog test reads labels and buttons from inside the running modal
 * dialog and compares them after it closes. The menu test builds the menus without showing them
 * and compares their entries in order.
 */
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

#include "base/dateidialog.h"
#include "base/texte.h"
#include "gemeinsam/modal.h"
#include "ui/auswahlbox.h"
#include "ui/eingabe.h"
#include "ui/qtnaehte.h"

namespace {

// Texte ohne das Tastenkuerzel hinter dem Tabulator.
QStringList eintraege(QMenu& menue)
{
    QStringList texte;
    // Qt appends the shortcut after a tab, so "&Kopieren\tCtrl+C" yields "&Kopieren"; the mnemonic
    // ampersand stays and is compared too.
    for (const QAction* aktion : menue.actions())
        if (!aktion->isSeparator())
            texte << aktion->text().section(QLatin1Char('\t'), 0, 0);
    return texte;
}

// Der echte Dateidialog des Programms (nicht der des Systems), so wie "Durchsuchen" ihn oeffnet.
TEST(UiSprache, DateidialogIstDeutsch)
{
    QStringList gesehen;
    // Must be queued before oeffne blocks: the callback then runs in the dialog's event loop,
    // while gesehen is still alive.
    QTimer::singleShot(0, [&gesehen] {
        QFileDialog* dialog = warteAufModal<QFileDialog>();
        if (!dialog)
            return;
        for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
            if (const auto* beschriftung = dialog->findChild<QLabel*>(QLatin1String(name)))
                gesehen << beschriftung->text();
        if (const auto* knoepfe = dialog->findChild<QDialogButtonBox*>())
            for (const QAbstractButton* knopf : knoepfe->buttons())
                gesehen << knopf->text();
        // Ends the modal loop, so oeffne returns false below.
        dialog->reject();
    });
    ui::QtDateidialog dialog;
    EXPECT_FALSE(dialog.oeffne(base::programmauswahl(std::string("Programm auswählen"_cp))));
    EXPECT_EQ(gesehen, (QStringList{"Suchen in:", "Datei&name:", "Dateien des Typs:", "&Öffnen",
                                    "Abbrechen"}));
}

TEST(UiSprache, KontextmenueDerEingabefelderIstDeutsch)
{
    QWidget eltern;
    ui::Eingabe feld(&eltern, "Text", 0, 0, 100);
    ui::Auswahlbox box(&eltern, 0, 30, 100);
    const QStringList deutsch = {"&Rückgängig", "Wieder&herstellen", "&Ausschneiden",  "&Kopieren",
                                 "Einf&ügen",   "Löschen",           "Alles auswählen"};
    // The caller owns the returned menu; declared after the widgets, it is destroyed before them.
    const std::unique_ptr<QMenu> feldmenue(feld.createStandardContextMenu());
    EXPECT_EQ(eintraege(*feldmenue), deutsch);
    const std::unique_ptr<QMenu> boxmenue(box.lineEdit()->createStandardContextMenu());
    EXPECT_EQ(eintraege(*boxmenue), deutsch);
}

} // namespace
