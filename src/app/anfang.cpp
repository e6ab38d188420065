/*
 * Builds a fixed-size welcome window of text lines and two buttons, and passes clicks on to the
 * navigation. The constructor lays everything out and connects the buttons. After that the window
 * decides nothing itself: one click goes to the help, the other to the main window.
 */
#include "app/anfang.h"

#include "base/texte.h"
#include "ui/etikett.h"
#include "ui/knopf.h"

// The navigation is kept by reference, so it must outlive this window.
TAnfang::TAnfang(base::Navigation& navigation)
    : ui::Fenster("Hinweis"_cp, 272, 210), Label1(new ui::Etikett(flaeche(), "Willkommen", 12, 8)),
      Label2(new ui::Etikett(flaeche(), "Sie benutzen dises Programm das erste mal?", 12, 44)),
      Label3(new ui::Etikett(flaeche(), "Dann empfehle ich Ihnen einen kurzen Blick", 12, 60)),
      Label4(
          new ui::Etikett(flaeche(), "in die Hilfe zu werfen, um einen groben Über-"_cp, 12, 76)),
      Label5(new ui::Etikett(flaeche(), "blick über die Fuktionen  und die Bedienung "_cp, 12, 92)),
      Label6(new ui::Etikett(flaeche(), "zu bekommen.", 12, 108)),
      Label7(new ui::Etikett(flaeche(), "Viel Spaß beim surfen!"_cp, 12, 132)),
      Button1(new ui::Knopf(flaeche(), "Zur &Hilfe", 12, 172, 118, 25)),
      Button2(new ui::Knopf(flaeche(), "Zum &Programm", 142, 172, 118, 25)), navigation_(navigation)
{
    Label1->setzeSchrift(19, true, true);
    Button2->setzeAbbrechen(true);
    // Both handlers capture the bare this pointer, so they may run only while this window exists.
    Button1->beimKlick = [this] { Button1Click(); };
    Button2->beimKlick = [this] { Button2Click(); };
}

// Die Hilfe kehrt wie vom Hauptfenster dorthin zurueck.
void TAnfang::Button1Click()
{
    navigation_.zurHilfe(base::Hilfeherkunft::Hauptfenster);
}

void TAnfang::Button2Click()
{
    navigation_.zumHauptfenster();
}
