#pragma once
// Das Hauptfenster "Kettenruf".
#include <cstdint>
#include <optional>

#include "ui/fenster.h"

class QAction;

namespace ui {
class Etikett;
class Knopf;
class Zeitgeber;
} // namespace ui

class TForm1 : public ui::Fenster {
public:
    TForm1();

    void FormShow();
    void Timer2Timer();
    // Schliesst das Hauptfenster: das Programm endet, auch wenn es gerade verborgen ist.
    void beenden();
    // Start von der Befehlszeile (0: "Normal starten", 1..3: Zugangsknopf): einmal, sobald das
    // Hauptfenster nach der Startpruefung sichtbar und bedienbar ist.
    void setzeStartauftrag(std::optional<int> knopf) { Startauftrag = knopf; }
    // Ein weiterer Start hat uebergeben: das offene Fenster kommt nach vorn, und der Knopf wird
    // wie ein Klick ausgefuehrt, wenn das Hauptfenster dran ist. false: Knopf nicht ausgefuehrt.
    bool uebernimmAuftrag(std::optional<int> knopf);

    void Label1Click();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();
    void Timer1Timer();

    void Ende1Click();
    void Programme1Click();
    void Telefongesellschafen1Click();
    void Optionen1Click();
    void BedienunddesProgramms1Click();
    void Info1Click();

    ui::Etikett* Label1;
    ui::Etikett* Label5;
    ui::Etikett* Label2;
    ui::Etikett* Label3;
    ui::Etikett* Label4;
    ui::Knopf* Button1;
    ui::Knopf* Button2;
    ui::Knopf* Button3;
    ui::Knopf* Button4;
    ui::Knopf* Button5;
    ui::Zeitgeber* Timer1;
    ui::Zeitgeber* Timer2;

    QAction* Ende1 = nullptr;
    QAction* Programme1 = nullptr;
    QAction* Telefongesellschafen1 = nullptr;
    QAction* Optionen1 = nullptr;
    QAction* BedienunddesProgramms1 = nullptr;
    QAction* Info1 = nullptr;

    std::int32_t klickzaehler() const { return Klickzaehler; }

protected:
    void showEvent(QShowEvent* ereignis) override;

private:
    void legeKnoepfeAus();
    void zeigeKommentare();
    void passeBreiteAn();
    void zentriereZaehler();
    void richteZaehlerEin();
    void zugangsStart(int platz);
    void nachStart(bool countdownAn, bool schliessen);
    void pruefeStartauftrag();

    std::int32_t Klickzaehler = 0;
    std::optional<int> Startauftrag;
    // Die Startpruefung laeuft erst nach dem ganzen ersten Zeigen, auch wenn dabei Meldungen
    // (mit eigener Ereignisschleife) kamen: vorher ist das Passwort noch nicht gelesen.
    bool erstesZeigenVorbei_ = false;
};
