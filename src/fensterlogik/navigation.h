#pragma once
// Wie ein Fenster an ein anderes uebergibt, ohne dessen Klasse zu kennen. Jeder Wechsel
// verbirgt das sichtbare Fenster und zeigt das naechste: sichtbar ist immer genau eines.
namespace fensterlogik {

// Woher die Hilfe gerufen wurde: bestimmt ihr Thema und wohin "&Abbrechen" zurueckkehrt.
enum class Hilfeherkunft { Hauptfenster, Info, Programmliste, Startsoftware, Optionen };

class Navigation {
public:
    virtual ~Navigation() = default;

    virtual void zumHauptfenster() = 0;
    virtual void zuDenProgrammen() = 0;
    virtual void zurStartsoftware() = 0;
    virtual void zuDenOptionen() = 0;
    virtual void zurHilfe(Hilfeherkunft von) = 0;
    virtual void ausDerHilfe(Hilfeherkunft von) = 0;
    // Nach der Startpruefung; beide ersetzen das Hauptfenster.
    virtual void zumHinweis() = 0;
    virtual void zurPasswortabfrage() = 0;
    // Die Rueckfrage vor dem Zuruecksetzen steht ueber dem gesperrten Optionsfenster.
    virtual void zurStandardabfrage() = 0;
    // Schliesst das Hauptfenster: das Programm endet, auch wenn es gerade verborgen ist.
    virtual void beenden() = 0;
};

} // namespace fensterlogik
