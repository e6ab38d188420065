/*
 * Runs a handler and shows a Plattformfehler or std::exception as an error box; empty handlers are
 * skipped, other exception types pass through.
 */
#include "ui/waechter.h"

#include <exception>

#include "base/fehler.h"
#include "base/meldung.h"
#include "base/texte.h"

namespace ui {

void bewacht(const std::function<void()>& handler)
{
    if (!handler)
        return;
    try {
        handler();
    } catch (const base::Plattformfehler& fehler) {
        base::zeigeFehler(fehler.text());
    } catch (const std::exception& fehler) {
        base::zeigeFehler(base::cp1252AusUtf8(fehler.what()));
    }
}

} // namespace ui
