#pragma once
// Grundlage jedes Fensters: fester einfacher Rahmen, zentriert, Aussenmasse wie die Logik sie setzt.
#include <QWidget>
#include <functional>
#include <memory>
#include <string_view>

class QMenuBar;

namespace ui {

class Menue;
class Zerstoerungswaechter;

enum class Titelleiste { OhneKnoepfe, MitKnoepfen };

// Aussenmasse zaehlen Titelleiste und Rahmen mit (wie unter Windows klassisch).
inline constexpr int RahmenBreite = 6;
inline constexpr int RahmenHoehe = 25;

class Fenster : public QWidget {
public:
    Fenster(std::string_view titel, int innenBreite, int innenHoehe,
            Titelleiste leiste = Titelleiste::OhneKnoepfe);
    ~Fenster() override;

    // Elternteil aller Steuerelemente; Positionen gelten ab seiner linken oberen Ecke.
    QWidget* flaeche() const { return flaeche_; }

    void setzeAussenbreite(int breite);
    void setzeAussenhoehe(int hoehe);
    int aussenbreite() const { return aussenbreite_; }
    int aussenhoehe() const { return aussenhoehe_; }

    void zeige();
    void verberge();
    bool sichtbar() const { return isVisible(); }
    void setzeBedienbar(bool bedienbar) { setEnabled(bedienbar); }

    // Hauptmenue; legt die Leiste beim ersten Aufruf an.
    Menue menue();

    // FormShow: bei jedem Sichtbarwerden, bewacht.
    std::function<void()> beimZeigen;
    // Schliessen ueber die Titelleiste (nur Hauptfenster).
    std::function<void()> beimSchliessen;

protected:
    void showEvent(QShowEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;

private:
    void klickeAbbrechenKnopf();
    void passeGroesseAn();
    void zentriere();

    QWidget* flaeche_;
    QMenuBar* leiste_ = nullptr;
    int aussenbreite_;
    int aussenhoehe_;
    std::unique_ptr<Zerstoerungswaechter> waechter_;
};

} // namespace ui
