#pragma once
// Die acht Fenster des Programms und die Wege zwischen ihnen. Die einzige Stelle, die jede
// Fensterklasse kennt: jedes Fenster bekommt die Einstellungen und diese Navigation.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>

#include "fensterlogik/navigation.h"
#include "settings/setupdatei.h"

class QWidget;

namespace ui {
class Fenster;
}
namespace hauptfenster {
class Hauptfenster;
class Hinweisfenster;
class Passwortabfrage;
} // namespace hauptfenster
namespace programme {
class Programmfenster;
}
namespace startsoftware {
class Startsoftwarefenster;
}
namespace options {
class Optionsfenster;
class Standardabfrage;
} // namespace options
namespace hilfe {
class Hilfefenster;
}

namespace app {

// Jedes Fenster, in der Reihenfolge, in der das Programm sie anlegt. Jedes entsteht als
// Klasse(Setupdatei&, fensterlogik::Navigation&). Ein neues Fenster: seine Vorausdeklaration
// oben, ein Eintrag hier und sein Include in fensterset.cpp.
using Fensterliste = std::tuple<
    std::unique_ptr<hauptfenster::Hauptfenster>, std::unique_ptr<programme::Programmfenster>,
    std::unique_ptr<startsoftware::Startsoftwarefenster>, std::unique_ptr<options::Optionsfenster>,
    std::unique_ptr<hilfe::Hilfefenster>, std::unique_ptr<hauptfenster::Hinweisfenster>,
    std::unique_ptr<hauptfenster::Passwortabfrage>, std::unique_ptr<options::Standardabfrage>>;

// Das Hauptfenster entsteht mit dem Fensterset; jedes andere beim ersten Gebrauch, unsichtbar
// und im selben Zustand, als waere es beim Start erzeugt worden: der Start bezahlt nur das
// Fenster, das er zeigt. Danach werden sie nur verborgen und gezeigt; am Ende gegen die
// Reihenfolge der Liste freigegeben, das Hauptfenster zuletzt.
class Fensterset : public fensterlogik::Navigation {
public:
    Fensterset();
    ~Fensterset() override;
    Fensterset(const Fensterset&) = delete;
    Fensterset& operator=(const Fensterset&) = delete;

    // Das Fenster der Klasse; erzeugt es beim ersten Gebrauch.
    template <class Klasse> Klasse& fenster()
    {
        std::unique_ptr<Klasse>& platz = std::get<std::unique_ptr<Klasse>>(fenster_);
        if (!platz)
            platz = std::make_unique<Klasse>(einstellungen_, *this);
        return *platz;
    }
    // Ob das Fenster schon besteht, ohne es zu erzeugen.
    template <class Klasse> bool besteht() const
    {
        return std::get<std::unique_ptr<Klasse>>(fenster_) != nullptr;
    }

    // Die Einstellungen, die jedes Fenster bekommt.
    settings::Setupdatei& einstellungen() { return einstellungen_; }

    // Was vorn steht: ein offener Kasten (Meldung, Dateidialog), sonst das bedienbare sichtbare
    // Fenster, das als letztes in der Liste steht ("Standard" vor dem gesperrten
    // Optionsfenster); nullptr, wenn keines sichtbar ist.
    QWidget* fensterVorn() const;

    // Start von der Befehlszeile (0: "Normal starten", 1..3: Zugangsknopf): einmal, sobald das
    // Hauptfenster nach der Startpruefung sichtbar und bedienbar ist.
    void setzeStartauftrag(std::optional<int> knopf);
    // Ein weiterer Start hat uebergeben: was vorn steht, kommt nach vorn, und der Knopf wird wie
    // ein Klick ausgefuehrt, wenn das Hauptfenster dran ist, nach allen, die schon warten.
    // false: Knopf nicht ausgefuehrt.
    bool uebernimmAuftrag(std::optional<int> knopf);
    // Laeuft einmal, sobald das Programm zu enden beschlossen hat, noch vor den wartenden
    // Auftraegen des Hauptfensters und dem Verbergen.
    void setzeVorDemEnde(std::function<void()> aufgabe);

    void zumHauptfenster() override;
    void zuDenProgrammen() override;
    void zurStartsoftware() override;
    void zuDenOptionen() override;
    void zurHilfe(fensterlogik::Hilfeherkunft von) override;
    void ausDerHilfe(fensterlogik::Hilfeherkunft von) override;
    void zumHinweis() override;
    void zurPasswortabfrage() override;
    void zurStandardabfrage() override;
    void beenden() override;

private:
    // Jedes bestehende Fenster, in der Reihenfolge der Liste.
    template <class Tue> void fuerJedes(Tue tue) const;
    template <std::size_t... Platz> void gibFrei(std::index_sequence<Platz...>);
    // Verbirgt jedes andere bestehende Fenster und zeigt dann ziel.
    void zeigeAllein(ui::Fenster& ziel);

    // Vor den Fenstern angelegt, nach ihnen freigegeben.
    settings::Setupdatei einstellungen_;
    Fensterliste fenster_;
    std::function<void()> vorDemEnde_;
    bool endet_ = false;
};

} // namespace app
