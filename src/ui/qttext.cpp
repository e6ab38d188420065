/*
 * Converts text character by character between Windows-1252 bytes and QString.
 */
#include "ui/qttext.h"

#include <QList>

#include "base/texte.h"

namespace ui {

QString zuQt(std::string_view cp1252)
{
    QString text;
    text.reserve(static_cast<qsizetype>(cp1252.size()));
    for (const char c : cp1252)
        text += QChar(static_cast<char16_t>(base::zeichenAusCp1252(static_cast<unsigned char>(c))));
    return text;
}

std::string ausQt(const QString& text)
{
    std::string cp1252;
    cp1252.reserve(static_cast<std::size_t>(text.size()));
    // toUcs4 merges surrogate pairs, so a character above U+FFFF is converted once, not as two
    // halves.
    for (const uint zeichen : text.toUcs4())
        cp1252 += base::cp1252AusZeichen(zeichen);
    return cp1252;
}

} // namespace ui
