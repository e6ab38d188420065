#include "ui/knopf.h"

#include <QShortcutEvent>

#include "base/meldung.h"
#include "ui/qttext.h"
#include "ui/waechter.h"
#include "ui/zugang.h"

namespace ui {

Knopf::Knopf(QWidget* eltern, std::string_view text, int links, int oben, int breite, int hoehe)
    : QPushButton(zuQt(text), eltern)
{
    setGeometry(links, oben, breite, hoehe);
    // Enter auf dem Knopf mit Fokus klickt ihn, wie unter Windows.
    setAutoDefault(true);
    connect(this, &QPushButton::clicked, this, [this] { bewacht(beimKlick); });
}

bool Knopf::event(QEvent* ereignis)
{
    // Tragen mehrere bedienbare Knoepfe eines Fensters denselben Buchstaben, klickt Alt+Buchstabe
    // den ersten von ihnen, wie unter Windows; Qt wuerde nur den Fokus zwischen ihnen wechseln.
    if (ereignis->type() == QEvent::Shortcut &&
        static_cast<QShortcutEvent*>(ereignis)->isAmbiguous()) {
        const QKeySequence taste = static_cast<QShortcutEvent*>(ereignis)->key();
        for (Knopf* knopf : window()->findChildren<Knopf*>())
            if (knopf->isVisible() && knopf->isEnabled() &&
                QKeySequence::mnemonic(knopf->text()) == taste) {
                knopf->click();
                return true;
            }
    }
    return QPushButton::event(ereignis);
}

void Knopf::setzeText(std::string_view text)
{
    setText(zuQt(text));
}

Knopf* frageknopf(QWidget* eltern, int links, int oben, int breite, int hoehe,
                  std::string_view satz)
{
    auto* knopf = new Knopf(eltern, "?", links, oben, breite, hoehe);
    knopf->beimKlick = [satz = std::string(satz)] { base::zeigeMeldung(satz); };
    // Ein Bildschirmleser liest den Satz gleich mit; den Namen gibt das Fenster.
    setzeZugangsbeschreibung(knopf, satz);
    return knopf;
}

} // namespace ui
