#pragma once
#include <memory>

// Die acht Fenster des Programms. Das Hauptfenster entsteht mit dem Fensterset; jedes andere
// beim ersten Zugriff, unsichtbar und im selben Zustand, als waere es beim Start erzeugt worden:
// der Start bezahlt nur das Fenster, das er zeigt.
class TForm1;
class THinzufuegenprogramme;
class Thinzutel;
class TOptionen;
class THilfe;
class TAnfang;
class TPasswortform;
class TStandard;

// Die globale Instanz eines Fensters: greift zu wie ein Zeiger und erzeugt das Fenster beim
// ersten Zugriff im laufenden Fensterset; ohne Fensterset ist sie leer.
template <class Klasse> class Fensterinstanz {
public:
    Klasse* operator->() const { return hole(); }
    operator Klasse*() const { return hole(); }
    // Ob das Fenster schon besteht, ohne es zu erzeugen.
    bool erzeugt() const;

private:
    Klasse* hole() const;
};

extern const Fensterinstanz<TForm1> Form1;
extern const Fensterinstanz<THinzufuegenprogramme> Hinzufuegenprogramme;
extern const Fensterinstanz<Thinzutel> hinzutel;
extern const Fensterinstanz<TOptionen> Optionen;
extern const Fensterinstanz<THilfe> Hilfe;
extern const Fensterinstanz<TAnfang> Anfang;
extern const Fensterinstanz<TPasswortform> Passwortform;
extern const Fensterinstanz<TStandard> Standard;

// Besitzt alle acht Fenster und gibt sie am Ende frei, in umgekehrter Reihenfolge.
class Fensterset {
public:
    Fensterset();
    ~Fensterset();
    Fensterset(const Fensterset&) = delete;
    Fensterset& operator=(const Fensterset&) = delete;

private:
    template <class Klasse> friend class Fensterinstanz;

    std::unique_ptr<TForm1>& platz(TForm1*) { return form1_; }
    std::unique_ptr<THinzufuegenprogramme>& platz(THinzufuegenprogramme*)
    {
        return hinzufuegenprogramme_;
    }
    std::unique_ptr<Thinzutel>& platz(Thinzutel*) { return hinzutel_; }
    std::unique_ptr<TOptionen>& platz(TOptionen*) { return optionen_; }
    std::unique_ptr<THilfe>& platz(THilfe*) { return hilfe_; }
    std::unique_ptr<TAnfang>& platz(TAnfang*) { return anfang_; }
    std::unique_ptr<TPasswortform>& platz(TPasswortform*) { return passwortform_; }
    std::unique_ptr<TStandard>& platz(TStandard*) { return standard_; }

    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<THinzufuegenprogramme> hinzufuegenprogramme_;
    std::unique_ptr<Thinzutel> hinzutel_;
    std::unique_ptr<TOptionen> optionen_;
    std::unique_ptr<THilfe> hilfe_;
    std::unique_ptr<TAnfang> anfang_;
    std::unique_ptr<TPasswortform> passwortform_;
    std::unique_ptr<TStandard> standard_;
};
