/*
 * Opens the real QFileDialog through ui::QtDateidialog, reads its sidebar and name filters from a
 * timer callback while it is open, and checks the copies once the dialog has been rejected.
 */
#include <QApplication>
#include <QFileDialog>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>
#include <string>

#include "base/dateidialog.h"
#include "gemeinsam/modal.h"
#include "gemeinsam/testverzeichnis.h"
#include "ui/qtnaehte.h"

namespace {

// Der echte Dialog: die Orte in der Seitenleiste, "Alle Dateien" vorgewaehlt, der Filter fuer
// Starter dahinter.
TEST(UiDateidialog, ZeigtDieOrteUndWaehltAlleDateienVor)
{
    const Testverzeichnis verzeichnis;
    base::Dateiauswahl auswahl = base::programmauswahl(std::string("Öffnen"_cp));
    auswahl.orte = {verzeichnis.pfad()};
    QList<QUrl> leiste;
    QString gewaehlt;
    QStringList filter;
    // oeffne blocks until the dialog is closed, so the callback has to be queued beforehand; it
    // then runs while the dialog is waiting.
    QTimer::singleShot(0, [&] {
        QFileDialog* dialog = warteAufModal<QFileDialog>();
        if (!dialog)
            return;
        leiste = dialog->sidebarUrls();
        gewaehlt = dialog->selectedNameFilter();
        filter = dialog->nameFilters();
        dialog->reject();
    });
    ui::QtDateidialog dialog;
    EXPECT_FALSE(dialog.oeffne(auswahl));
    EXPECT_TRUE(leiste.contains(QUrl::fromLocalFile(QString::fromStdString(verzeichnis.pfad()))));
    EXPECT_GT(leiste.size(), 1); // die ueblichen Orte bleiben
    EXPECT_EQ(gewaehlt, QStringLiteral("Alle Dateien (*)"));
    // value(2) gives an empty string for a shorter list, so a missing filter fails the comparison
    // instead of reading out of range.
    EXPECT_EQ(filter.value(2), QStringLiteral("Anwendungen (*.desktop)"));
}

} // namespace
