#include "ui/knopf.h"

#include "ui/qttext.h"
#include "ui/waechter.h"

namespace ui {

Knopf::Knopf(QWidget* eltern, std::string_view text, int links, int oben, int breite, int hoehe)
    : QPushButton(zuQt(text), eltern)
{
    setGeometry(links, oben, breite, hoehe);
    // Enter auf dem Knopf mit Fokus klickt ihn, wie unter Windows.
    setAutoDefault(true);
    connect(this, &QPushButton::clicked, this, [this] { bewacht(beimKlick); });
}

void Knopf::setzeText(std::string_view text)
{
    setText(zuQt(text));
}

} // namespace ui
