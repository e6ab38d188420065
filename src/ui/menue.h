/*
 * A small handle to one Qt menu object, which it does not own; copies refer to the same menu.
 */
#pragma once
// Hauptmenue mit Untermenues, Eintraegen, Trennlinien und Tastenkuerzeln.
#include <QKeySequence>
#include <functional>
#include <string_view>

class QMenu;
class QMenuBar;
class QAction;

namespace ui {

class Menue {
public:
    explicit Menue(QMenuBar* leiste) : leiste_(leiste) {}
    explicit Menue(QMenu* menu) : menu_(menu) {}

    Menue untermenue(std::string_view text);
    QAction* eintrag(std::string_view text, std::function<void()> handler,
                     const QKeySequence& kuerzel = {});
    void trenner();

private:
    // Each constructor sets one of these pointers and leaves the other null.
    QMenuBar* leiste_ = nullptr;
    QMenu* menu_ = nullptr;
};

} // namespace ui
