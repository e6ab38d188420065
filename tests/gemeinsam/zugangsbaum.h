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
// Sichtbare Elemente, die den Fokus selbst nehmen, ohne eigenen Namen oder mit dem Namen eines
// anderen.
std::vector<QString> namenlosOderDoppelt(QWidget* fenster);
// Ob der Leser element mit dem Text von etikett vorstellt (Beziehung "beschriftet von").
bool beschriftetVon(QWidget* element, QWidget* etikett);
