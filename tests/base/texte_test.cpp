/*
 * Checks the conversion between CP1252 and UTF-8 in both directions, the question mark that
 * replaces what CP1252 cannot hold, and the _cp literal that converts at compile time.
 */
#include <gtest/gtest.h>

#include "base/texte.h"

namespace {

TEST(BaseTexte, JedesByteUeberlebtDenWegUeberUtf8)
{
    std::string alle;
    // The counter is an int because a char could never reach 256 and the loop would not end.
    for (int b = 0; b < 256; ++b)
        alle += static_cast<char>(b);
    EXPECT_EQ(base::cp1252AusUtf8(base::utf8AusCp1252(alle)), alle);
}

TEST(BaseTexte, ZeichenBeiderRichtungen)
{
    struct Fall {
        std::string cp1252;
        std::string utf8;
    };
    const Fall faelle[] = {
        {"\x80", "€"},
        {"\xE4\xF6\xFC\xDF", "äöüß"},
        {"\x9F", "Ÿ"},
        {"\x85", "…"},
        // undefinierte Bytes: Steuerzeichen gleicher Nummer
        {"\x81\x8D\x8F\x90\x9D", "\u0081\u008D\u008F\u0090\u009D"},
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(base::utf8AusCp1252(f.cp1252), f.utf8);
        EXPECT_EQ(base::cp1252AusUtf8(f.utf8), f.cp1252);
    }
}

TEST(BaseTexte, UnbekanntesZeichenWirdFragezeichen)
{
    // A valid but unmappable character costs one question mark however long it is: the four-byte
    // emoji gives one, four invalid bytes give four.
    const std::pair<std::string, std::string> faelle[] = {
        {"Pfeil →", "Pfeil ?"},
        {"Ω", "?"},
        {"😀!", "?!"},
        // ungueltiges UTF-8: je Byte ein '?'
        {"a\xC3", "a?"},
        {"\xC3(", "?("},
        {"\xC0\xAF", "??"},           // ueberlang
        {"\xED\xA0\x80", "???"},      // Ersatzzeichenbereich
        {"\xF4\x90\x80\x80", "????"}, // jenseits U+10FFFF
    };
    for (const auto& [utf8, erwartet] : faelle)
        EXPECT_EQ(base::cp1252AusUtf8(utf8), erwartet) << utf8;
}

TEST(BaseTexte, LiteralWirdZurUebersetzungszeitGewandelt)
{
    constexpr std::string_view text = "Programme hinzufügen – 5 €"_cp;
    // Counts one byte per character; the same text takes 31 bytes in UTF-8.
    static_assert(text.size() == 26);
    EXPECT_EQ(text, base::cp1252AusUtf8("Programme hinzufügen – 5 €"));
}

} // namespace
