#pragma once
// Was die Editoren und das Optionsfenster mit ihren Feldern tun: zeigen, was ein Schritt der
// Logik ergab, und sie fuer Bildschirmleser und Tastatur erreichbar machen (jedes Feld mit seinem
// Etikett verbunden und nach ihm benannt, der Fokus nie auf einem verborgenen Element).
#include <QLabel>
#include <QLineEdit>
#include <string>
#include <string_view>

#include "fensterlogik/editor.h"
#include "ui/auswahlbox.h"
#include "ui/eingabe.h"
#include "ui/zugang.h"

namespace ui {

inline fensterlogik::Nummernbox nummernbox(const Auswahlbox& box)
{
    return {box.text(), box.liste()};
}

// Nur Geaendertes schreiben: sonst springt die Schreibmarke im Feld.
inline void zeigeText(Eingabe& feld, const std::string& text)
{
    if (feld.text() != text)
        feld.setzeText(text);
}

inline void zeigeNummernbox(Auswahlbox& box, const fensterlogik::Nummernbox& inhalt)
{
    if (box.liste() != inhalt.liste)
        box.setzeListe(inhalt.liste);
    if (box.text() != inhalt.text)
        box.setzeText(inhalt.text);
}

// Ein "?"-Knopf heisst nach dem, was er erklaert.
inline void benenneFrage(QWidget* frage, std::string_view worum)
{
    setzeZugangsname(frage, "Hilfe zu " + std::string(worum));
}

// name ist der Text des Etiketts ohne Doppelpunkt; der "?"-Knopf daneben heisst "Hilfe zu name".
inline void verbindeFeld(QLabel* etikett, QWidget* feld, std::string_view name, QWidget* frage)
{
    etikett->setBuddy(feld);
    // Das Textfeld einer Auswahlbox bleibt ohne eigenen Namen (ein Leser naehme ihn als Wert
    // der leeren Box); es ist beschriftet wie die Box.
    setzeZugangsname(feld, name);
    benenneFrage(frage, name);
}

// Wie ein Windows-Eingabefeld beim Betreten: ganz markiert, Tippen ersetzt den Text.
// Der Anfang bleibt zu sehen.
inline void markiereGanz(QLineEdit* feld)
{
    const auto laenge = static_cast<int>(feld->text().size());
    feld->setSelection(laenge, -laenge);
}

inline void betrete(QLineEdit* feld)
{
    feld->setFocus();
    markiereGanz(feld);
}

// Zeigt oder verbirgt eine aufklappbare Gruppe. Der Fokus folgt: beim Oeffnen auf ihr erstes
// Feld (ein Eingabefeld wird betreten), beim Schliessen aus ihr heraus auf den Knopf, der sie
// oeffnet.
inline void zeigeGruppe(QWidget* gruppe, bool sichtbar, QWidget* erstesFeld, QWidget* oeffner)
{
    if (sichtbar != gruppe->isHidden())
        return;
    if (!sichtbar && gruppe->isAncestorOf(gruppe->window()->focusWidget()))
        oeffner->setFocus();
    gruppe->setVisible(sichtbar);
    if (!sichtbar)
        return;
    if (auto* feld = qobject_cast<QLineEdit*>(erstesFeld))
        betrete(feld);
    else
        erstesFeld->setFocus();
}

} // namespace ui
