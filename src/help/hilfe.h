#pragma once
// Das Hilfefenster "Hilfe": sechs Textseiten, die Credits, Verweise und kleine Animationen.
#include <array>

#include "base/navigation.h"
#include "help/hilfelogik.h"
#include "ui/fenster.h"

class QGroupBox;

namespace ui {
class Bild;
class Etikett;
class Knopf;
class Tafel;
class Textseite;
class Zeitgeber;
} // namespace ui

class THilfe : public ui::Fenster {
public:
    THilfe(const settings::TSetup& setup, base::Navigation& navigation);

    // Vor dem Zeigen: bestimmt Thema und Rueckweg.
    void setzeHerkunft(base::Hilfeherkunft von) { herkunft_ = von; }
    base::Hilfeherkunft herkunft() const { return herkunft_; }
    // Einblenden des Bildes der Credits (Menue "&Info..." bei eingeschalteten Animationen).
    void starteEinblendung();

    void FormShow();
    void zeigeHilfeseite();
    // Label1Click bis Label7Click.
    void LabelClick(int thema);
    void Button1Click();
    void Timer1Timer();
    void Label10Click();
    void Label11Click();
    void Timer2Timer();
    void zurHomepage();
    void Label21Click();
    void setzeLinkfarben();

    int hilfeThema() const { return wahl_.hilfeThema; }
    bool obenFertig() const { return einblendung_.obenFertig; }
    bool linksFertig() const { return einblendung_.linksFertig; }

    // Label1 bis Label7 und ihre Seiten (die siebte ist die Tafel Credits).
    std::array<ui::Etikett*, hilfe::AnzahlThemen> Themenlabel{};
    std::array<QWidget*, hilfe::AnzahlThemen> Seiten{};

    QGroupBox* GroupBox1;
    ui::Textseite* Kettenruf;
    ui::Textseite* Benutzung;
    ui::Textseite* Optionenhelp;
    ui::Textseite* Programme;
    ui::Textseite* Telefongesellschaften;
    ui::Textseite* Sonstiges;
    ui::Tafel* Credits;
    ui::Bild* Image1;
    ui::Bild* Image2;
    ui::Knopf* Button1;
    ui::Etikett* Label8;
    ui::Etikett* Label9;
    ui::Tafel* Panel1;
    ui::Etikett* Label10;
    ui::Etikett* Label11;
    ui::Etikett* Label12;
    ui::Etikett* Label20;
    ui::Etikett* Label21;
    ui::Zeitgeber* Timer1;
    ui::Zeitgeber* Timer2;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void legeCreditsAn();
    void fuelleSeiten();
    void zeigeHervorhebung();
    void zeigeEinblendung();
    void zeigeFarbfeld(const QColor& farbe);

    const settings::TSetup& setup_;
    base::Navigation& navigation_;
    base::Hilfeherkunft herkunft_ = base::Hilfeherkunft::Hauptfenster;
    hilfe::Seitenwahl wahl_;
    hilfe::Einblendung einblendung_;
    hilfe::Hervorhebung hervorhebung_;
};
