#pragma once
// Grundlage jedes Fensters: fester einfacher Rahmen, zentriert, Aussenmasse wie die Logik sie
// setzt.
#include <QWidget>
#include <functional>
#include <memory>
#include <string_view>

class QMenuBar;
class QScrollArea;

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

    // Bildschirmleser lesen das Fenster als Dialog mit seinem Text (den Zeilen seiner
    // Beschriftungen); gezeigt steht es ueber dem Fenster des Programms, das dann sichtbar ist.
    // Nach den Beschriftungen aufrufen.
    void meldeAlsDialog();
    // Ein Dialog, der das Fenster unter sich sperrt: der Fenstermanager fuehrt ihn als dessen
    // Dialog (unter X11 WM_TRANSIENT_FOR und Dialogtyp) und hebt das gesperrte nie ueber ihn.
    void meldeAlsDialogSeinesFensters();
    bool istDialog() const { return dialog_; }

    // Hauptmenue; legt die Leiste beim ersten Aufruf an.
    Menue menue();

    // Bei jedem Sichtbarwerden, bewacht; jedes Fenster haengt hier sein beiZeigen an.
    std::function<void()> beimZeigen;
    // Schliessen ueber die Titelleiste; ohne eigene Regel wirkt es wie Escape.
    std::function<void()> beimSchliessen;

protected:
    void showEvent(QShowEvent* ereignis) override;
    void closeEvent(QCloseEvent* ereignis) override;

private:
    void klickeAbbrechenKnopf();
    void passeGroesseAn();
    void zentriere();
    void bleibeAufDemBildschirm();
    QRect freieFlaeche() const;

    QWidget* flaeche_;
    QMenuBar* leiste_ = nullptr;
    // Erst da, wenn das Fenster nicht auf den Bildschirm passt.
    QScrollArea* bildlauf_ = nullptr;
    int aussenbreite_;
    int aussenhoehe_;
    bool dialog_ = false;
    std::unique_ptr<Zerstoerungswaechter> waechter_;
};

// Wer die Fenster besitzt, sagt hier, welches vorn steht (auch wenn keins den Fokus hat); ueber
// ihm stehen Dialoge und Meldungen. Ohne Auskunft steht keines vorn.
void setzeFensterVorn(std::function<QWidget*()> auskunft);
QWidget* fensterVorn();

} // namespace ui
