#include "fensterlogik/klappe.h"

namespace fensterlogik {

void oeffneKlappe(bool animiert, const Klapphoehen& hoehen, bool& offen, Klapplage& lage)
{
    if (animiert) {
        // Ein laufender Zeitgeber laeuft einfach weiter.
        lage.timerAn = true;
        return;
    }
    lage.hoehe = hoehen.offen;
    lage.gruppeSichtbar = true;
    offen = true;
}

void schliesseKlappe(bool animiert, const Klapphoehen& hoehen, bool& offen, Klapplage& lage)
{
    lage.gruppeSichtbar = false;
    if (animiert) {
        lage.timerAn = true;
        return;
    }
    lage.hoehe = hoehen.zu;
    offen = false;
}

void klappSchritt(const Klapphoehen& hoehen, bool& offen, Klapplage& lage)
{
    if (!offen) {
        lage.hoehe += Klappschritt;
        if (lage.hoehe >= hoehen.offen + 1) {
            lage.timerAn = false;
            lage.gruppeSichtbar = true;
            offen = true;
        }
    }
    // Im selben Tick: das Oeffnen schiesst um einen Schritt ueber und kommt hier zurueck.
    if (offen) {
        lage.hoehe -= Klappschritt;
        if (lage.hoehe <= hoehen.zu + 1) {
            lage.timerAn = false;
            offen = false;
        }
    }
}

} // namespace fensterlogik
