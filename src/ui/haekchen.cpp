/*
 * A check box whose toggled signal runs its handler through bewacht; the handler is looked up at
 * each toggle and may be empty.
 */
#include "ui/haekchen.h"

#include "ui/qttext.h"
#include "ui/waechter.h"

namespace ui {

Haekchen::Haekchen(QWidget* eltern, std::string_view text, int links, int oben, int breite,
                   int hoehe)
    : QCheckBox(zuQt(text), eltern)
{
    setGeometry(links, oben, breite, hoehe);
    connect(this, &QCheckBox::toggled, this, [this] { bewacht(beiAenderung); });
}

void Haekchen::setzeText(std::string_view text)
{
    setText(zuQt(text));
}

} // namespace ui
