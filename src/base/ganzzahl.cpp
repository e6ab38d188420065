/*
 * Reads 32-bit numbers from text by one rule, held in zerlege. It reports both the value read so
 * far and whether the whole text was valid. alsZahl and zahlOderFehler insist on validity and
 * answer a failure with nullopt or an exception, while fuehrenderZahlwert takes the value either
 * way.
 */
#include "base/ganzzahl.h"

#include <limits>

#include "base/fehler.h"

namespace base {

namespace {

int ziffernwert(char c, bool hex)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (hex && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

struct Zerlegung {
    std::int64_t wert = 0;
    bool vollstaendig = false; // alles gelesen, mindestens eine Ziffer, im Bereich
};

// Liest so weit, wie die Regel traegt; wert ist der Wert der bis dahin gelesenen Ziffern.
Zerlegung zerlege(std::string_view text)
{
    Zerlegung z;
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negativ = false;
    bool hex = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negativ = text[i] == '-';
        ++i;
    } else if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' &&
               (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    // The negative side reaches one further, so "-2147483648" fits and "2147483648" does not. The
    // 64-bit type keeps the multiplication below from overflowing before the comparison.
    const std::int64_t grenze =
        std::int64_t{std::numeric_limits<std::int32_t>::max()} + (negativ ? 1 : 0);
    bool ziffern = false;
    bool imBereich = true;
    std::int64_t betrag = 0;
    for (; i < text.size(); ++i) {
        const int w = ziffernwert(text[i], hex);
        if (w < 0)
            break;
        ziffern = true;
        // Once a digit would pass the limit, the amount stays frozen while further digits are
        // still consumed: "99999999999" leaves 999999999 and counts as incomplete.
        if (imBereich) {
            const std::int64_t neu = betrag * (hex ? 16 : 10) + w;
            if (neu > grenze)
                imBereich = false;
            else
                betrag = neu;
        }
    }
    z.wert = negativ ? -betrag : betrag;
    // "12a" gives 12 but incomplete, as does a trailing blank; an empty text or a lone "-" gives 0
    // and incomplete.
    z.vollstaendig = ziffern && imBereich && i == text.size();
    return z;
}

} // namespace

std::optional<std::int32_t> alsZahl(std::string_view text)
{
    const Zerlegung z = zerlege(text);
    if (!z.vollstaendig)
        return std::nullopt;
    return static_cast<std::int32_t>(z.wert);
}

std::int32_t zahlOderFehler(std::string_view text)
{
    const auto zahl = alsZahl(text);
    if (!zahl)
        throw Plattformfehler::keineZahl(text);
    return *zahl;
}

std::int32_t fuehrenderZahlwert(std::string_view text)
{
    return static_cast<std::int32_t>(zerlege(text).wert);
}

std::string alsText(std::int32_t zahl)
{
    return std::to_string(zahl);
}

} // namespace base
