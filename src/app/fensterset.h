#pragma once
#include <memory>

// Die acht Fenster des Programms, einmal beim Start in fester Reihenfolge erzeugt.
class TForm1;
class THinzufuegenprogramme;
class Thinzutel;
class TOptionen;
class THilfe;
class TAnfang;
class TPasswortform;
class TStandard;

extern TForm1* Form1;
extern THinzufuegenprogramme* Hinzufuegenprogramme;
extern Thinzutel* hinzutel;
extern TOptionen* Optionen;
extern THilfe* Hilfe;
extern TAnfang* Anfang;
extern TPasswortform* Passwortform;
extern TStandard* Standard;

// Erzeugt alle acht unsichtbar und setzt die globalen Instanzen; gibt sie am Ende frei.
class Fensterset {
public:
    Fensterset();
    ~Fensterset();
    Fensterset(const Fensterset&) = delete;
    Fensterset& operator=(const Fensterset&) = delete;

private:
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<THinzufuegenprogramme> hinzufuegenprogramme_;
    std::unique_ptr<Thinzutel> hinzutel_;
    std::unique_ptr<TOptionen> optionen_;
    std::unique_ptr<THilfe> hilfe_;
    std::unique_ptr<TAnfang> anfang_;
    std::unique_ptr<TPasswortform> passwortform_;
    std::unique_ptr<TStandard> standard_;
};
