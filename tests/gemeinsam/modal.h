#pragma once
// Fuer Tests, die einen modalen Dialog aus seiner eigenen Ereignisschleife heraus pruefen.
#include <QApplication>
#include <QTest>
#include <QWidget>

// Wartet, bis ein Dialog dieser Art modal offen und sichtbar ist; nullptr nach der Frist.
template <class Dialog> Dialog* warteAufModal()
{
    Dialog* dialog = nullptr;
    const bool offen = QTest::qWaitFor([&dialog] {
        dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        return dialog != nullptr && dialog->isVisible();
    });
    return offen ? dialog : nullptr;
}
