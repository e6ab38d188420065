#include "ui/zugang.h"

#include <QWidget>

#include "ui/qttext.h"

namespace ui {

void setzeZugangsname(QWidget* element, std::string_view name)
{
    element->setAccessibleName(zuQt(name));
}

void setzeZugangsbeschreibung(QWidget* element, std::string_view beschreibung)
{
    element->setAccessibleDescription(zuQt(beschreibung));
}

} // namespace ui
