/*
 * Pins down how base::terminaltext makes text harmless for display: printable UTF-8 passes
 * unchanged, while control characters and bytes that form no valid UTF-8 come out as a backslash,
 * x and two lowercase hex digits per byte.
 */
#include <gtest/gtest.h>

#include "base/terminaltext.h"

namespace {

TEST(BaseTerminaltext, SteuerzeichenUndKaputtesUtf8AlsHex)
{
    struct Fall {
        std::string roh;
        std::string geschrieben;
    };
    // The row with an explicit length of 3 keeps its NUL; a bare literal would end there.
    const std::vector<Fall> faelle = {
        {"/opt/zähler/€ – 𝄞", "/opt/zähler/€ – 𝄞"},
        {"/tmp/\x1b]0;Titel\x07x", "/tmp/\\x1b]0;Titel\\x07x"},
        {"a\nb\rc\td\x7f", "a\\x0ab\\x0dc\\x09d\\x7f"},
        {std::string("a\0b", 3), "a\\x00b"},
        // C1-Zeichen: U+009B ist CSI, auch als UTF-8.
        {"a\xc2\x9b"
         "2J",
         "a\\xc2\\x9b2J"},
        {"\xc2\xa0", "\xc2\xa0"},
        // Latin-1 statt UTF-8, abgeschnittene, ueberlange und Surrogat-Folgen.
        {"M\xfcller", "M\\xfcller"},
        {"\xe2\x82", "\\xe2\\x82"},
        {"\xc0\xaf", "\\xc0\\xaf"},
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.geschrieben);
        EXPECT_EQ(base::terminaltext(fall.roh), fall.geschrieben);
    }
}

} // namespace
