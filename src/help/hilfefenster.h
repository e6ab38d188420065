#pragma once
// Das Hilfefenster "Hilfe": sechs Textseiten, die Credits, Verweise und kleine Animationen.
#include <array>

#include "fensterlogik/navigation.h"
#include "help/hilfelogik.h"
#include "settings/setupdatei.h"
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

namespace hilfe {

class Hilfefenster : public ui::Fenster {
public:
    Hilfefenster(settings::Setupdatei& einstellungen, fensterlogik::Navigation& navigation);

    // Vor dem Zeigen: bestimmt Thema und Rueckweg.
    void setzeHerkunft(fensterlogik::Hilfeherkunft von) { herkunft_ = von; }
    fensterlogik::Hilfeherkunft herkunft() const { return herkunft_; }
    // Einblenden des Bildes der Credits (Menue "&Info..." bei eingeschalteten Animationen).
    void starteEinblendung();

    void beiZeigen();
    void zeigeHilfeseite();
    // Klick (oder Eingabe, Leertaste) auf das Etikett eines Themas 1..7.
    void beiThema(int thema);
    void beiAbbrechen();
    void beiFarbTakt();
    void beiFarbfeldAn();
    void beiFarbfeldAus();
    void beiEinblendTakt();
    void beiHomepage();
    void beiRueckmeldung();
    void setzeLinkfarben();

    int hilfeThema() const { return wahl_.hilfeThema; }
    bool obenFertig() const { return einblendung_.obenFertig; }
    bool linksFertig() const { return einblendung_.linksFertig; }

    // Die sieben Themen und ihre Seiten (die siebte ist die Tafel Credits).
    std::array<ui::Etikett*, hilfe::AnzahlThemen> themenVerweise{};
    std::array<QWidget*, hilfe::AnzahlThemen> seiten{};

    QGroupBox* themenGruppe;
    ui::Textseite* Kettenruf;
    ui::Textseite* Benutzung;
    ui::Textseite* Optionenhelp;
    ui::Textseite* Programme;
    ui::Textseite* Telefongesellschaften;
    ui::Textseite* Sonstiges;
    ui::Tafel* Credits;
    ui::Bild* titelBild;
    ui::Bild* creditsBild;
    ui::Knopf* abbrechenKnopf;
    ui::Etikett* homepageVerweis;
    ui::Etikett* farbfeld;
    ui::Tafel* farbfeldSchalter;
    ui::Etikett* farbfeldAn;
    ui::Etikett* farbfeldAus;
    ui::Etikett* farbfeldStrich;
    ui::Etikett* creditsHomepageVerweis;
    ui::Etikett* rueckmeldeVerweis;
    ui::Zeitgeber* farbTakt;
    ui::Zeitgeber* einblendTakt;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void legeCreditsAn();
    void fuelleSeiten();
    void zeigeHervorhebung();
    void zeigeEinblendung();
    void zeigeFarbfeld(const QColor& farbe);
    void ordneTabfolge();
    void setzeAnfangsfokus();

    const settings::TSetup& setup_;
    fensterlogik::Navigation& navigation_;
    fensterlogik::Hilfeherkunft herkunft_ = fensterlogik::Hilfeherkunft::Hauptfenster;
    hilfe::Seitenwahl wahl_;
    hilfe::Einblendung einblendung_;
    hilfe::Hervorhebung hervorhebung_;
};

} // namespace hilfe
