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

// Das Fensterset des laufenden Tests.
app::Fensterset& laufendesFensterset();

// Ein Fenster des laufenden Tests, das sich wie ein Zeiger gibt und beim ersten Zugriff
// entsteht; so lesen sich die Tests wie das Zusammenspiel der Fenster.
template <class Klasse> class Testfenster {
public:
    Klasse* operator->() const { return &laufendesFensterset().fenster<Klasse>(); }
    operator Klasse*() const { return &laufendesFensterset().fenster<Klasse>(); }
    // Ob das Fenster schon besteht, ohne es zu erzeugen.
    bool erzeugt() const { return laufendesFensterset().besteht<Klasse>(); }
};

inline const Testfenster<hauptfenster::Hauptfenster> Hauptfenster;
inline const Testfenster<programme::Programmfenster> Programmfenster;
inline const Testfenster<startsoftware::Startsoftwarefenster> Startsoftwarefenster;
inline const Testfenster<options::Optionsfenster> Optionsfenster;
inline const Testfenster<hilfe::Hilfefenster> Hilfefenster;
inline const Testfenster<hauptfenster::Hinweisfenster> Hinweisfenster;
inline const Testfenster<hauptfenster::Passwortabfrage> Passwortabfrage;
inline const Testfenster<options::Standardabfrage> Standardabfrage;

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
    std::unique_ptr<app::Fensterset> fenster;
};
