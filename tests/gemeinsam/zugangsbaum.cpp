#include "gemeinsam/zugangsbaum.h"

#include <QWidget>
#include <algorithm>
#include <map>

namespace {

Zugangseintrag eintrag(QAccessibleInterface* schnittstelle)
{
    return {qobject_cast<QWidget*>(schnittstelle->object()), schnittstelle->role(),
            schnittstelle->text(QAccessible::Name), schnittstelle->text(QAccessible::Description)};
}

// Sichtbar gilt, was beim Zeigen des Fensters zu sehen waere; so geht auch ein verborgenes Fenster.
void sammle(QAccessibleInterface* schnittstelle, const QWidget* fenster,
            std::vector<Zugangseintrag>& liste)
{
    if (!schnittstelle)
        return;
    const auto* element = qobject_cast<QWidget*>(schnittstelle->object());
    if (element && element != fenster && !element->isVisibleTo(fenster))
        return;
    liste.push_back(eintrag(schnittstelle));
    for (int i = 0; i < schnittstelle->childCount(); ++i)
        sammle(schnittstelle->child(i), fenster, liste);
}

} // namespace

std::vector<Zugangseintrag> zugangsbaum(QWidget* fenster)
{
    std::vector<Zugangseintrag> liste;
    sammle(QAccessible::queryAccessibleInterface(fenster), fenster, liste);
    return liste;
}

Zugangseintrag zugang(QWidget* element)
{
    return eintrag(QAccessible::queryAccessibleInterface(element));
}

std::vector<QString> namenlosOderDoppelt(QWidget* fenster)
{
    std::vector<QString> fehler;
    std::map<QString, int> anzahl;
    for (const Zugangseintrag& e : zugangsbaum(fenster)) {
        if (!e.element || e.element->focusPolicy() == Qt::NoFocus || e.element->focusProxy() ||
            !e.element->isEnabled())
            continue;
        if (e.name.trimmed().isEmpty())
            fehler.push_back(QStringLiteral("ohne Namen: ") +
                             QString::fromLatin1(e.element->metaObject()->className()));
        else if (++anzahl[e.name] == 2)
            fehler.push_back(QStringLiteral("doppelt: ") + e.name);
    }
    return fehler;
}

bool beschriftetVon(QWidget* element, QWidget* etikett)
{
    const auto bezuege =
        QAccessible::queryAccessibleInterface(element)->relations(QAccessible::Label);
    return std::any_of(bezuege.begin(), bezuege.end(),
                       [&](const auto& bezug) { return bezug.first->object() == etikett; });
}
