/*
 * Shows tests what Qt's accessibility interface reveals about a window. zugangsbaum() flattens the
 * tree of interfaces into a list, which namenlosOderDoppelt() searches for missing or repeated
 * names. Mithoerer instead listens to update events while it exists and collects the texts that
 * masked input fields give away. Its recordings are in one global object, so only one Mithoerer
 * may exist at a time.
 */
#include "gemeinsam/zugangsbaum.h"

#include <QLineEdit>
#include <QWidget>
#include <QtGui/private/qguiapplication_p.h>
#include <algorithm>
#include <map>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace {

// schnittstelle must not be null. The element is null for entries that are not widgets of their
// own.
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
    // The window itself is exempt, otherwise a hidden one would give an empty list. An invisible
    // element drops out together with everything below it; entries without a widget stay in.
    if (element && element != fenster && !element->isVisibleTo(fenster))
        return;
    liste.push_back(eintrag(schnittstelle));
    for (int i = 0; i < schnittstelle->childCount(); ++i)
        sammle(schnittstelle->child(i), fenster, liste);
}

struct Gehoertes {
    std::vector<QString> texte;
    int einfuegungen = 0;
    QAccessible::UpdateHandler vorher = nullptr;
};
// Global because Qt takes a plain function pointer as handler, which cannot carry an object along.
Gehoertes gehoertes;

void hoere(QAccessibleEvent* ereignis)
{
    auto* feld = qobject_cast<QLineEdit*>(ereignis->object());
    // Fields with normal echo may show their text, so only the masked ones are recorded.
    if (!feld || feld->echoMode() == QLineEdit::Normal)
        return;
    auto& texte = gehoertes.texte;
    switch (ereignis->type()) {
    case QAccessible::TextInserted:
        ++gehoertes.einfuegungen;
        texte.push_back(static_cast<QAccessibleTextInsertEvent*>(ereignis)->textInserted());
        break;
    case QAccessible::TextRemoved:
        texte.push_back(static_cast<QAccessibleTextRemoveEvent*>(ereignis)->textRemoved());
        break;
    case QAccessible::TextUpdated:
        texte.push_back(static_cast<QAccessibleTextUpdateEvent*>(ereignis)->textInserted());
        texte.push_back(static_cast<QAccessibleTextUpdateEvent*>(ereignis)->textRemoved());
        break;
    case QAccessible::ValueChanged:
        texte.push_back(static_cast<QAccessibleValueChangeEvent*>(ereignis)->value().toString());
        break;
    default:
        break;
    }
    // Besides the event's own text, this records what a reader could query from the field at this
    // moment.
    QAccessibleInterface* schnittstelle = ereignis->accessibleInterface();
    if (!schnittstelle)
        return;
    texte.push_back(schnittstelle->text(QAccessible::Value));
    if (QAccessibleTextInterface* text = schnittstelle->textInterface())
        texte.push_back(text->text(0, text->characterCount()));
}

QPlatformAccessibility& plattform()
{
    return *QGuiApplicationPrivate::platformIntegration()->accessibility();
}

bool beschriftet(QWidget* element)
{
    return element &&
           !QAccessible::queryAccessibleInterface(element)->relations(QAccessible::Label).isEmpty();
}

} // namespace

Mithoerer::Mithoerer()
{
    // Discards earlier recordings, so it must come before the previous handler is stored in the
    // same object.
    gehoertes = {};
    gehoertes.vorher = QAccessible::installUpdateHandler(&hoere);
    // Qt passes updates to the handler only while accessibility is active, which otherwise
    // requires a running screen reader.
    plattform().setActive(true);
}

Mithoerer::~Mithoerer()
{
    plattform().setActive(false);
    QAccessible::installUpdateHandler(gehoertes.vorher);
}

std::vector<QString> Mithoerer::klartext() const
{
    std::vector<QString> klar;
    // Keeps texts with at least one character other than '*': "**a" stays, "***" and empty texts
    // drop out.
    for (const QString& text : gehoertes.texte)
        if (std::any_of(text.begin(), text.end(), [](QChar z) { return z != u'*'; }))
            klar.push_back(text);
    return klar;
}

int Mithoerer::einfuegungen() const
{
    // Lets a test tell an empty klartext() apart from the case where no insertion was reported at
    // all.
    return gehoertes.einfuegungen;
}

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
        // Was den Fokus nimmt, auch gesperrt (der Leser nennt es "nicht verfuegbar"), braucht
        // einen eigenen Namen; ein Text (etwa das Farbfeld) wenigstens einen, sonst spraeche der
        // Leser dort nichts. Ein Etikett traegt den Namen seines Felds mit Recht ein zweites Mal.
        const bool nimmtFokus =
            e.element && e.element->focusPolicy() != Qt::NoFocus && !e.element->focusProxy();
        if (!nimmtFokus && e.rolle != QAccessible::StaticText)
            continue;
        // A name made of spaces counts as missing. Repeats are reported at the second occurrence
        // only, so three equal names give one entry.
        if (e.name.trimmed().isEmpty()) {
            // Ohne eigenen Namen nennt der Leser ein Feld nach seinem Etikett.
            if (!beschriftet(e.element))
                fehler.push_back(QStringLiteral("ohne Namen: ") +
                                 QString::fromLatin1(e.element->metaObject()->className()));
        } else if (nimmtFokus && ++anzahl[e.name] == 2)
            fehler.push_back(QStringLiteral("doppelt: ") + e.name);
    }
    return fehler;
}

bool beschriftetVon(QWidget* element, QWidget* etikett)
{
    const auto bezuege =
        QAccessible::queryAccessibleInterface(element)->relations(QAccessible::Label);
    // Each relation pairs an interface with its kind; the label is recognised by being the same
    // object, not by its text.
    return std::any_of(bezuege.begin(), bezuege.end(),
                       [&](const auto& bezug) { return bezug.first->object() == etikett; });
}
