#pragma once
// Ein Fenster, wie ein Bildschirmleser es sieht: jedes sichtbare Element mit Rolle, Name und
// Beschreibung aus QAccessible, in der Reihenfolge des Baums.
#include <QAccessible>
#include <QString>
#include <vector>

class QWidget;

struct Zugangseintrag {
    QWidget* element;
    QAccessible::Role rolle;
    QString name;
    QString beschreibung;
};

std::vector<Zugangseintrag> zugangsbaum(QWidget* fenster);
Zugangseintrag zugang(QWidget* element);
// Sichtbare Elemente, die den Fokus selbst nehmen (auch gesperrte), und sichtbare Texte, ohne
// eigenen Namen oder mit dem Namen eines anderen. Was erst in einem Zustand sichtbar wird (eine
// offene Gruppe, eine Hilfeseite), prueft der Test in diesem Zustand.
std::vector<QString> namenlosOderDoppelt(QWidget* fenster);
// Ob der Leser element mit dem Text von etikett vorstellt (Beziehung "beschriftet von").
bool beschriftetVon(QWidget* element, QWidget* etikett);

// Hoert mit, was ein Bildschirmleser ueber Felder im Passwortmodus erfaehrt: die Texte aller
// Aenderungsmeldungen und was die Felder als Wert und Text nennen. Unter offscreen fragt kein
// Leser; solange ein Mithoerer besteht, ist die Zugaenglichkeit an wie mit einem Leser, und er
// steht am Ende der Kette, dort, wo sonst die Plattform die Meldungen auf den Bus legt.
class Mithoerer {
public:
    Mithoerer();
    ~Mithoerer();
    Mithoerer(const Mithoerer&) = delete;
    Mithoerer& operator=(const Mithoerer&) = delete;

    // Alles Gehoerte, das nicht nur aus "*" besteht.
    std::vector<QString> klartext() const;
    // Wie viele Einfuege-Meldungen ankamen (damit der Test nicht nichts prueft).
    int einfuegungen() const;
};
