/*
 * A plain text editor that takes and returns Windows-1252; text() separates lines with "\n" alone,
 * as toPlainText does.
 */
#include "ui/textseite.h"

#include "ui/qttext.h"

namespace ui {

Textseite::Textseite(QWidget* eltern, int links, int oben, int breite, int hoehe)
    : QPlainTextEdit(eltern)
{
    setGeometry(links, oben, breite, hoehe);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void Textseite::setzeText(std::string_view text)
{
    setPlainText(zuQt(text));
}

std::string Textseite::text() const
{
    return ausQt(toPlainText());
}

} // namespace ui
