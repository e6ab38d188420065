/*
 * Converts text between Windows-1252 and UTF-8 and reduces text to a single line. utf8AusCp1252
 * encodes the character of each byte directly; cp1252AusUtf8 goes the other way and lets leseFolge
 * check and decode one sequence at a time. Invalid UTF-8 does not stop the conversion: where
 * leseFolge returns 0, one question mark replaces one byte and reading resumes at the next.
 */
#include "base/texte.h"

namespace base {

std::string utf8AusCp1252(std::string_view text)
{
    std::string utf8;
    utf8.reserve(text.size() + text.size() / 8);
    for (const char c : text) {
        const char32_t z = zeichenAusCp1252(static_cast<unsigned char>(c));
        if (z < 0x80) {
            utf8 += static_cast<char>(z);
        } else if (z < 0x800) {
            utf8 += static_cast<char>(0xC0 | (z >> 6));
            utf8 += static_cast<char>(0x80 | (z & 0x3F));
        } else {
            // Three bytes suffice for characters up to U+FFFF: the euro sign U+20AC becomes E2 82
            // AC.
            utf8 += static_cast<char>(0xE0 | (z >> 12));
            utf8 += static_cast<char>(0x80 | ((z >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (z & 0x3F));
        }
    }
    return utf8;
}

namespace {

// Laenge einer gueltigen UTF-8-Folge ab i und ihr Zeichen; 0, wenn ungueltig.
std::size_t leseFolge(std::string_view utf8, std::size_t i, char32_t& zeichen)
{
    const auto b = static_cast<unsigned char>(utf8[i]);
    std::size_t folge = 0;
    char32_t z = 0;
    char32_t kleinstes = 0;
    if (b < 0x80) {
        zeichen = b;
        return 1;
    }
    if (b >= 0xC2 && b <= 0xDF) {
        folge = 1, z = b & 0x1F, kleinstes = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
        folge = 2, z = b & 0x0F, kleinstes = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
        folge = 3, z = b & 0x07, kleinstes = 0x10000;
    } else {
        return 0;
    }
    // folge counts only the bytes after the first, so i + folge is the index of the last one and
    // must still lie inside the text.
    if (i + folge >= utf8.size())
        return 0;
    for (std::size_t k = 1; k <= folge; ++k) {
        const auto f = static_cast<unsigned char>(utf8[i + k]);
        if ((f & 0xC0) != 0x80)
            return 0;
        z = (z << 6) | (f & 0x3F);
    }
    if (z < kleinstes || z > 0x10FFFF || (z >= 0xD800 && z <= 0xDFFF))
        return 0;
    zeichen = z;
    return folge + 1;
}

} // namespace

std::string cp1252AusUtf8(std::string_view utf8)
{
    std::string text;
    text.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t zeichen = 0;
        const std::size_t laenge = leseFolge(utf8, i, zeichen);
        if (laenge == 0) {
            text += '?';
            ++i;
        } else {
            text += cp1252AusZeichen(zeichen);
            i += laenge;
        }
    }
    return text;
}

std::string einzeilig(std::string_view text)
{
    // Without a line break find_first_of returns npos and substr keeps the whole text; a leading
    // break gives an empty result.
    text = text.substr(0, text.find_first_of("\r\n"));
    std::string ergebnis;
    for (const char zeichen : text)
        if (zeichen != StrgZ)
            ergebnis += zeichen;
    return ergebnis;
}

} // namespace base
