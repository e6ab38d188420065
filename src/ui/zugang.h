#pragma once
// Was ein Bildschirmleser von einem Steuerelement vorliest. Texte in Windows-1252 wie ueberall.
#include <string_view>

class QLabel;
class QWidget;

namespace ui {

void setzeZugangsname(QWidget* element, std::string_view name);
// Die zweite Zeile, die der Leser nach dem Namen vorliest (etwa der Kommentar eines Knopfs).
void setzeZugangsbeschreibung(QWidget* element, std::string_view beschreibung);
// Verbindet feld mit seinem Etikett; der Leser nennt es nach dessen Text, wie ueberall ohne den
// Doppelpunkt am Ende.
void beschrifte(QLabel* etikett, QWidget* feld);
// Eingabefelder (auch die der Auswahlboxen) lesen sich ganz vor; einmal aufrufen genuegt.
void richteFeldzugangEin();

} // namespace ui
