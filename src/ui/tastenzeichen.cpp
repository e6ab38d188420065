/*
 * Reduces a key event to the one Windows-1252 character it types, or to nothing.
 */
#include "ui/tastenzeichen.h"

#include "ui/qttext.h"

namespace ui {

std::optional<char> tastenzeichen(const QKeyEvent& ereignis)
{
    switch (ereignis.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return '\r';
    case Qt::Key_Backspace:
        return '\b';
    // Escape and Tab carry control characters as text, which the test below would let through.
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return std::nullopt;
    default:
        break;
    }
    // Strg+Buchstabe kommt wie unter Windows als Steuerzeichen (Strg+V = 0x16).
    const QString text = ereignis.text();
    // Control characters below 0x20 pass, while other unprintable ones such as 0x7F from Delete
    // are rejected.
    if (text.isEmpty() || (!text.at(0).isPrint() && text.at(0).unicode() >= 0x20))
        return std::nullopt;
    return ausQt(text.left(1)).front();
}

bool altOhneKuerzel(const QKeyEvent& ereignis)
{
    const Qt::KeyboardModifiers tasten = ereignis.modifiers();
    const QString text = ereignis.text();
    return tasten.testFlag(Qt::AltModifier) && !tasten.testFlag(Qt::ControlModifier) &&
           !text.isEmpty() && text.at(0).isPrint();
}

} // namespace ui
