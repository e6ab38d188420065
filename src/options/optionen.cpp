#include "options/optionen.h"

#include "base/dateidialog.h"
#include "base/meldung.h"
#include "base/texte.h"
#include "settings/setupdatei.h"
#include "ui/behaelter.h"
#include "ui/eingabe.h"
#include "ui/etikett.h"
#include "ui/haekchen.h"
#include "ui/knopf.h"
#include "ui/zeitgeber.h"

namespace {
// "?"-Knoepfe dieses Fensters sind 25 breit.
ui::Knopf* frageknopf(QWidget* eltern, int links, int oben, int hoehe, std::string_view satz)
{
    return ui::frageknopf(eltern, links, oben, 25, hoehe, satz);
}

void setzeAktiv(std::initializer_list<QWidget*> steuerelemente, bool aktiv)
{
    for (QWidget* element : steuerelemente)
        element->setEnabled(aktiv);
}

ui::Eingabe* passwortfeld(QWidget* eltern, int oben)
{
    auto* feld = new ui::Eingabe(eltern, "", 116, oben, 110);
    feld->setzeMaskiert(true);
    return feld;
}
} // namespace

TOptionen::TOptionen(settings::TSetup& setup, base::Navigation& navigation)
    : ui::Fenster("Optionen", options::Breite - ui::RahmenBreite,
                  options::HoeheZu - ui::RahmenHoehe),
      GroupBox1(new ui::Gruppe(flaeche(), "Einstellungen", 5, 8, 305, 153)),
      CheckBox1(new ui::Haekchen(GroupBox1, "An&imationen an", 8, 16, 145)),
      CheckBox2(new ui::Haekchen(GroupBox1, "&nach Aufruf schließen"_cp, 8, 40, 145)),
      CheckBox3(new ui::Haekchen(GroupBox1, "&Zähler"_cp, 160, 16, 137)),
      CheckBox4(new ui::Haekchen(GroupBox1, "DFÜ-Netzwerk"_cp, 160, 40, 137)),
      passwortbutton(new ui::Knopf(GroupBox1, "&Passwort setzten", 8, 88, 113, 25)),
      Button6(frageknopf(
          GroupBox1, 136, 88, 25,
          "Hier können Sie ein Passwort definieren, das beim starten abgefragt wird."_cp)),
      Beschriftung(new ui::Knopf(GroupBox1, "&Beschriftung ändern"_cp, 8, 120, 113, 25)),
      Button7(frageknopf(GroupBox1, 136, 120, 25,
                         "Hier können Sie die Beschriftung für den ersten Button änder."_cp)),
      Hilfebutton(new ui::Knopf(GroupBox1, "&Hilfe", 216, 120, 75, 25)),
      Button2(new ui::Knopf(flaeche(), "&Speichern", 8, 176, 75, 25)),
      Button3(new ui::Knopf(flaeche(), "S&tandard", 120, 176, 75, 25)),
      Button1(new ui::Knopf(flaeche(), "&Abbrechen", 240, 176, 70, 25)),

      GroupBox2(new ui::Gruppe(flaeche(), "Passwort setzen", 5, 208, 305, 121)),
      Label3(new ui::Etikett(GroupBox2, "altes Passwort:", 8, 20)),
      Edit3(passwortfeld(GroupBox2, 16)),
      Button8(frageknopf(GroupBox2, 230, 16, 21,
                         "Geben sie hier zur Sicherheit das alte Passwort ein.")),
      Button15(new ui::Knopf(GroupBox2, "OK", 258, 16, 39, 21)),
      Label4(new ui::Etikett(GroupBox2, "neues Passwort:", 8, 44)),
      Edit4(passwortfeld(GroupBox2, 40)),
      Button9(frageknopf(GroupBox2, 230, 40, 21, "Geben Sie hier das neue Passwort ein.")),
      Button16(new ui::Knopf(GroupBox2, "OK", 258, 40, 39, 21)),
      Label5(new ui::Etikett(GroupBox2, "Passwort bestätigen:"_cp, 8, 68)),
      Edit5(passwortfeld(GroupBox2, 64)),
      Button10(frageknopf(GroupBox2, 230, 64, 21,
                          "Bestätigen Sie zur Sicherheit das Passwort hier nochmals."_cp)),
      Button17(new ui::Knopf(GroupBox2, "OK", 258, 64, 39, 21)),
      Button11(new ui::Knopf(GroupBox2, "Übe&rnehmen"_cp, 16, 90, 75, 25)),
      Button12(new ui::Knopf(GroupBox2, "Abbre&chen", 216, 90, 75, 25)),

      GroupBox3(new ui::Gruppe(flaeche(), "Beschriftung ändern"_cp, 312, 8, 305, 121)),
      Label1(new ui::Etikett(GroupBox3, "Bezeichnung:", 16, 28)),
      Edit1(new ui::Eingabe(GroupBox3, "", 120, 24, 121)),
      Button4(frageknopf(GroupBox3, 248, 24, 21, "Geben Sie hier die neue Beschriftung an.")),
      Label2(new ui::Etikett(GroupBox3, "Anmerkung:", 16, 60)),
      Edit2(new ui::Eingabe(GroupBox3, "", 120, 56, 121)),
      Button5(frageknopf(GroupBox3, 248, 56, 21,
                         "Hier können Sie noch eine Anmerkung zum ersten Button machen."_cp)),
      Button13(new ui::Knopf(GroupBox3, "&Übernehmen"_cp, 16, 88, 75, 25)),
      Button22(new ui::Knopf(GroupBox3, "Er&weitert", 112, 88, 75, 25)),
      Button14(new ui::Knopf(GroupBox3, "A&bbrechen", 208, 88, 75, 25)),

      GroupBox4(new ui::Gruppe(flaeche(), "DFÜ-Netzwerk"_cp, 312, 136, 305, 121)),
      Label6(new ui::Etikett(GroupBox4, "Programm:", 6, 20)),
      Edit6(new ui::Eingabe(GroupBox4, "", 64, 16, 121)),
      Button20(
          frageknopf(GroupBox4, 192, 16, 21, "Geben Sie hier den Pfad des Internetexploerers an.")),
      Button23(new ui::Knopf(GroupBox4, "&Durchsuchen", 224, 16, 73, 21)),
      Label7(new ui::Etikett(GroupBox4, "Parameter:", 6, 52)),
      Edit7(new ui::Eingabe(GroupBox4, "", 64, 48, 121)),
      Button21(frageknopf(GroupBox4, 192, 48, 21,
                          "Geben Sie hier den Parameter für das DFÜ-Netzwerk ein."_cp)),
      Button18(new ui::Knopf(GroupBox4, "Überneh&men"_cp, 16, 88, 75, 25)),
      Button19(new ui::Knopf(GroupBox4, "Abbr&echen", 216, 88, 75, 25)),

      Timer1(new ui::Zeitgeber(this, 50, false)), setup_(setup), navigation_(navigation)
{
    Button1->setzeAbbrechen(true);
    zeigePasswortfelder(freigaben_);
    GroupBox2->hide();
    GroupBox3->hide();
    GroupBox4->hide();

    beimZeigen = [this] { FormShow(); };
    CheckBox1->beiAenderung = [this] { CheckBox1Click(); };
    Button2->beimKlick = [this] { Button2Click(); };
    Button1->beimKlick = [this] { Button1Click(); };
    Button3->beimKlick = [this] { Button3Click(); };
    Hilfebutton->beimKlick = [this] { HilfebuttonClick(); };
    passwortbutton->beimKlick = [this] { passwortbuttonClick(); };
    Beschriftung->beimKlick = [this] { BeschriftungClick(); };
    Timer1->beiTick = [this] { Timer1Timer(); };
    Button15->beimKlick = [this] { Button15Click(); };
    Button16->beimKlick = [this] { Button16Click(); };
    Button17->beimKlick = [this] { Button17Click(); };
    Button11->beimKlick = [this] { Button11Click(); };
    Button12->beimKlick = [this] { Button12Click(); };
    Button13->beimKlick = [this] { Button13Click(); };
    Button14->beimKlick = [this] { Button14Click(); };
    Button22->beimKlick = [this] { Button22Click(); };
    Button23->beimKlick = [this] { Button23Click(); };
    Button18->beimKlick = [this] { Button18Click(); };
    Button19->beimKlick = [this] { Button19Click(); };
}

void TOptionen::anwenden()
{
    if (aussenbreite() != options::Breite)
        setzeAussenbreite(options::Breite);
    if (aussenhoehe() != unterteil_.hoehe)
        setzeAussenhoehe(unterteil_.hoehe);
    GroupBox2->setVisible(unterteil_.sichtbar == options::Gruppe::Passwort);
    GroupBox3->setVisible(unterteil_.sichtbar == options::Gruppe::Beschriftung);
    GroupBox4->setVisible(unterteil_.sichtbar == options::Gruppe::Dfue);
    Timer1->setzeAktiv(unterteil_.timerAn);
    Button3->setEnabled(unterteil_.standardAktiv);
    setzeAktiv({GroupBox1, Button1, Button2, passwortbutton, Beschriftung}, unterteil_.obenAktiv);
}

options::Passwortfelder TOptionen::passwortfelder() const
{
    options::Passwortfelder felder = freigaben_;
    felder.alt = Edit3->text();
    felder.neu = Edit4->text();
    felder.bestaetigung = Edit5->text();
    return felder;
}

void TOptionen::zeigePasswortfelder(const options::Passwortfelder& felder)
{
    freigaben_ = felder;
    Edit3->setzeText(felder.alt);
    Edit4->setzeText(felder.neu);
    Edit5->setzeText(felder.bestaetigung);
    setzeAktiv({Label3, Edit3, Button15}, felder.altAktiv);
    setzeAktiv({Label4, Edit4, Button16}, felder.neuAktiv);
    setzeAktiv({Label5, Edit5, Button17}, felder.bestaetigungAktiv);
    Button11->setEnabled(felder.uebernehmenAktiv);
}

void TOptionen::hakeAlle()
{
    for (ui::Haekchen* kaestchen : {CheckBox1, CheckBox2, CheckBox3, CheckBox4})
        kaestchen->setzeHaken(true);
}

void TOptionen::nimmFokusZurueck()
{
    setzeBedienbar(true);
    raise();
    activateWindow();
}

void TOptionen::FormShow()
{
    const options::Optionenanzeige anzeige = options::oeffneOptionen(setup_, zustand_, unterteil_);
    CheckBox1->setzeHaken(anzeige.haken[0]);
    CheckBox2->setzeHaken(anzeige.haken[1]);
    CheckBox3->setzeHaken(anzeige.haken[2]);
    CheckBox4->setzeHaken(anzeige.haken[3]);
    GroupBox3->move(5, 208);
    GroupBox4->move(5, 208);
    anwenden();
    Edit6->setzeText(anzeige.dfue.programm);
    Edit7->setzeText(anzeige.dfue.parameter);
}

void TOptionen::CheckBox1Click()
{
    CheckBox1->setzeText(options::animationsbeschriftung(CheckBox1->haken()));
}

void TOptionen::Button2Click()
{
    options::speichereOptionen(setup_, CheckBox1->haken(), CheckBox2->haken(), CheckBox3->haken(),
                               CheckBox4->haken());
    settings::schreibsetup(setup_);
    navigation_.zumHauptfenster();
}

void TOptionen::Button1Click()
{
    // Nichts schreiben: das naechste Oeffnen laedt die Kaestchen neu.
    navigation_.zumHauptfenster();
}

void TOptionen::Button3Click()
{
    navigation_.zurStandardabfrage();
}

void TOptionen::HilfebuttonClick()
{
    navigation_.zurHilfe(base::Hilfeherkunft::Optionen);
}

void TOptionen::passwortbuttonClick()
{
    options::Passwortfelder felder = passwortfelder();
    options::klickePasswortbutton(setup_, zustand_, unterteil_, felder);
    zeigePasswortfelder(felder);
    anwenden();
}

void TOptionen::BeschriftungClick()
{
    const options::Beschriftungsfelder felder =
        options::klickeBeschriftung(setup_, zustand_, unterteil_);
    Edit1->setzeText(felder.bezeichnung);
    Edit2->setzeText(felder.anmerkung);
    anwenden();
}

void TOptionen::Timer1Timer()
{
    options::animationsSchritt(zustand_, unterteil_);
    anwenden();
}

void TOptionen::Button15Click()
{
    options::Passwortfelder felder = passwortfelder();
    const auto pruefung = options::pruefeAltesPasswort(
        setup_, zustand_, felder,
        [this](const options::Passwortfelder& geleert) { zeigePasswortfelder(geleert); });
    zeigePasswortfelder(felder);
    if (pruefung == options::Altpruefung::Beenden)
        navigation_.beenden();
}

void TOptionen::Button16Click()
{
    options::Passwortfelder felder = passwortfelder();
    options::gibBestaetigungFrei(felder);
    zeigePasswortfelder(felder);
}

void TOptionen::Button17Click()
{
    options::Passwortfelder felder = passwortfelder();
    options::pruefeBestaetigung(felder);
    zeigePasswortfelder(felder);
}

void TOptionen::Button11Click()
{
    unterteil_.standardAktiv = true;
    anwenden();
    options::uebernehmePasswort(setup_, Edit5->text());
    Button12Click();
    settings::schreibsetup(setup_);
}

void TOptionen::Button12Click()
{
    options::schliessePasswortgruppe(setup_, zustand_, unterteil_);
    anwenden();
}

void TOptionen::Button13Click()
{
    // Zu lang: die Gruppe bleibt offen, nichts wird gespeichert.
    if (!options::beschriftungPasst(Edit1->text(), Edit2->text()))
        return;
    unterteil_.standardAktiv = true;
    anwenden();
    options::uebernehmeBeschriftung(setup_, Edit1->text(), Edit2->text());
    settings::schreibsetup(setup_);
    Button14Click();
}

void TOptionen::Button14Click()
{
    options::schliesseBeschriftungsgruppe(setup_, zustand_, unterteil_);
    anwenden();
}

void TOptionen::Button22Click()
{
    options::oeffneDfue(unterteil_);
    anwenden();
}

void TOptionen::Button23Click()
{
    const auto datei = base::waehleDatei(base::programmauswahl(std::string("Öffnen"_cp)));
    if (datei)
        Edit6->setzeText(*datei);
}

void TOptionen::Button19Click()
{
    options::schliesseDfue(unterteil_);
    anwenden();
}

void TOptionen::Button18Click()
{
    Button19Click();
    const auto ergebnis = options::uebernehmeDfue(
        setup_, zustand_, {Edit6->text(), Edit7->text()},
        [this](const options::Dfuefelder& felder, const std::string& meldung) {
            Edit6->setzeText(felder.programm);
            Edit7->setzeText(felder.parameter);
            base::zeigeMeldung(meldung);
        });
    if (ergebnis.gespeichert)
        settings::schreibsetup(setup_);
    Edit6->setzeText(ergebnis.felder.programm);
    Edit7->setzeText(ergebnis.felder.parameter);
}
