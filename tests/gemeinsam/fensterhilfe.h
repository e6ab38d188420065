#pragma once
// Grundlage der Fenstertests: frisches Verzeichnis, Rekorder an allen Naehten, das echte
// Fensterset.
#include <QAbstractButton>
#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

#include "app/fensterset.h"
#include "base/dateidialog.h"
#include "gemeinsam/meldungsrekorder.h"
#include "gemeinsam/shellrekorder.h"
#include "gemeinsam/testverzeichnis.h"

class QWidget;

// Gibt zurueck, was der Test als gewaehlte Datei vorgibt, und merkt sich die Anfrage.
class Dateidialogattrappe : public base::Dateidialog {
public:
    Dateidialogattrappe();
    ~Dateidialogattrappe() override;
    std::optional<std::string> oeffne(const base::Dateiauswahl& auswahl) override;

    std::optional<std::string> antwort;
    std::optional<base::Dateiauswahl> letzteAnfrage;
};

class Fenstertest : public testing::Test {
protected:
    Fenstertest();
    ~Fenstertest() override;

    // Zeigt das Hauptfenster wie beim Programmstart und laesst die Startpruefung laufen.
    void starte();

    // Fuehrt die Ereignisschleife, bis bedingung gilt (hoechstens zeit ms).
    static bool warteBis(const std::function<bool()>& bedingung, int zeit = 2000);
    // Fuehrt aktion in der Ereignisschleife aus; true, wenn das Programm daraufhin endet
    // (die Schleife kehrt zurueck und kein Fenster ist mehr sichtbar).
    static bool beendetDasProgramm(const std::function<void()>& aktion);
    static void tippe(QWidget* ziel, const QString& text);
    static void taste(QWidget* ziel, int taste, Qt::KeyboardModifiers mod = Qt::NoModifier);

    Testverzeichnis verzeichnis;
    Meldungsrekorder meldungen;
    Shellrekorder shell;
    Dateidialogattrappe dateidialog;
    std::unique_ptr<Fensterset> fenster;
};
