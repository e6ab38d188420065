/*
 * Adds submenus, entries and separators to a menu bar or a drop-down menu, whichever the Menue
 * wraps, and runs triggered entries through bewacht.
 */
#include "ui/menue.h"

#include <QMenu>
#include <QMenuBar>

#include "ui/qttext.h"
#include "ui/waechter.h"

namespace ui {

Menue Menue::untermenue(std::string_view text)
{
    return Menue(leiste_ ? leiste_->addMenu(zuQt(text)) : menu_->addMenu(zuQt(text)));
}

QAction* Menue::eintrag(std::string_view text, std::function<void()> handler,
                        const QKeySequence& kuerzel)
{
    QAction* aktion = leiste_ ? leiste_->addAction(zuQt(text)) : menu_->addAction(zuQt(text));
    aktion->setShortcut(kuerzel);
    aktion->setShortcutContext(Qt::WindowShortcut);
    // The action is also the connection's context, so the stored handler lives exactly as long as
    // the action.
    QObject::connect(aktion, &QAction::triggered, aktion,
                     [handler = std::move(handler)] { bewacht(handler); });
    return aktion;
}

void Menue::trenner()
{
    if (menu_)
        menu_->addSeparator();
}

} // namespace ui
