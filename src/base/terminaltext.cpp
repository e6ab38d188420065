/*
 * Walks a text from front to back, copying printable ASCII and accepted UTF-8 sequences unchanged,
 * while control characters and broken bytes come out as visible \xHH escapes. terminaltext asks
 * folgenlaenge about each non-ASCII position and moves on by the length it returns, or by a single
 * byte after an escape. zitiert puts the same result between quotation marks.
 */
#include "base/terminaltext.h"

#include <cstddef>

namespace base {

namespace {

void maskiere(std::string& ziel, unsigned char byte)
{
    constexpr const char* Ziffern = "0123456789abcdef";
    ziel += "\\x";
    ziel += Ziffern[byte >> 4];
    ziel += Ziffern[byte & 0xf];
}

// Laenge der gueltigen UTF-8-Folge ab text[i] (ohne ueberlange Formen und Surrogate), sonst 0.
std::size_t folgenlaenge(const std::string& text, std::size_t i, char32_t& zeichen)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned char erstes = byte(0);
    std::size_t laenge = 0;
    char32_t minimum = 0;
    if (erstes >= 0xc2 && erstes <= 0xdf) {
        laenge = 2;
        zeichen = erstes & 0x1f;
        minimum = 0x80;
    } else if (erstes >= 0xe0 && erstes <= 0xef) {
        laenge = 3;
        zeichen = erstes & 0x0f;
        minimum = 0x800;
    } else if (erstes >= 0xf0 && erstes <= 0xf4) {
        laenge = 4;
        zeichen = erstes & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    // Checked before a continuation byte is read: a sequence cut off by the end of the text counts
    // as invalid.
    if (i + laenge > text.size())
        return 0;
    for (std::size_t k = 1; k < laenge; ++k) {
        if ((byte(k) & 0xc0) != 0x80)
            return 0;
        zeichen = (zeichen << 6) | (byte(k) & 0x3f);
    }
    const bool surrogat = zeichen >= 0xd800 && zeichen <= 0xdfff;
    // E0 80 AF decodes to 0x2F, below the minimum 0x800, so this overlong slash is rejected.
    if (zeichen < minimum || zeichen > 0x10ffff || surrogat)
        return 0;
    return laenge;
}

} // namespace

std::string terminaltext(const std::string& text)
{
    std::string ergebnis;
    ergebnis.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            if (byte < 0x20 || byte == 0x7f)
                maskiere(ergebnis, byte);
            else
                ergebnis += text[i];
            ++i;
            continue;
        }
        char32_t zeichen = 0;
        const std::size_t laenge = folgenlaenge(text, i, zeichen);
        // C1-Zeichen wie U+009B (CSI) steuern manche Terminals auch in UTF-8.
        if (laenge == 0 || zeichen < 0xa0) {
            // Only the first byte is masked here; the next round examines the following one by
            // itself, so C2 9B becomes \xc2\x9b.
            maskiere(ergebnis, byte);
            ++i;
            continue;
        }
        ergebnis.append(text, i, laenge);
        i += laenge;
    }
    return ergebnis;
}

std::string zitiert(const std::string& text)
{
    return "„" + terminaltext(text) + "“";
}

} // namespace base
