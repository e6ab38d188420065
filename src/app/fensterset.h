#pragma once
// Die acht Fenster des Programms und die Wege zwischen ihnen. Die einzige Stelle, die jede
// Fensterklasse kennt: jedes Fenster bekommt die Einstellungen und diese Navigation.
#include <functional>
#include <memory>

#include "base/navigation.h"
#include "settings/setup.h"

class TForm1;
class THinzufuegenprogramme;
class Thinzutel;
class TOptionen;
class THilfe;
class TAnfang;
class TPasswortform;
class TStandard;

namespace ui {
class Fenster;
}

// Das Hauptfenster entsteht mit dem Fensterset; jedes andere beim ersten Gebrauch, unsichtbar
// und im selben Zustand, als waere es beim Start erzeugt worden: der Start bezahlt nur das
// Fenster, das er zeigt. Danach werden sie nur verborgen und gezeigt; am Ende in umgekehrter
// Reihenfolge freigegeben.
class Fensterset : public base::Navigation {
public:
    Fensterset(settings::TSetup& setup, settings::TLaufzustand& lauf);
    ~Fensterset() override;
    Fensterset(const Fensterset&) = delete;
    Fensterset& operator=(const Fensterset&) = delete;

    // Das Fenster der Klasse; erzeugt es beim ersten Gebrauch.
    template <class Klasse> Klasse& fenster();
    // Ob das Fenster schon besteht, ohne es zu erzeugen.
    template <class Klasse> bool besteht() const;

    void zumHauptfenster() override;
    void zuDenProgrammen() override;
    void zurStartsoftware() override;
    void zuDenOptionen() override;
    void zurHilfe(base::Hilfeherkunft von) override;
    void ausDerHilfe(base::Hilfeherkunft von) override;
    void zumHinweis() override;
    void zurPasswortabfrage() override;
    void zurStandardabfrage() override;
    void beenden() override;

    // Laeuft einmal, sobald das Programm zu enden beschlossen hat, noch vor dem Verbergen.
    std::function<void()> vorDemEnde;

private:
    template <class Klasse> std::unique_ptr<Klasse>& platz();
    template <class Klasse> const std::unique_ptr<Klasse>& platz() const;
    // Verbirgt jedes andere bestehende Fenster und zeigt dann ziel.
    void zeigeAllein(ui::Fenster& ziel);

    settings::TSetup& setup_;
    settings::TLaufzustand& lauf_;
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<THinzufuegenprogramme> hinzufuegenprogramme_;
    std::unique_ptr<Thinzutel> hinzutel_;
    std::unique_ptr<TOptionen> optionen_;
    std::unique_ptr<THilfe> hilfe_;
    std::unique_ptr<TAnfang> anfang_;
    std::unique_ptr<TPasswortform> passwortform_;
    std::unique_ptr<TStandard> standard_;
    bool endet_ = false;
};
