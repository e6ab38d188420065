/*
 * Checks how a program path and a number become a systemd scope name: the last path component is
 * escaped bytewise, the number follows as eight hex digits, and the whole stays within 255
 * characters.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/anwendungsbereich.h"

namespace {

// systemd nimmt nur gueltige Unit-Namen an; ein ungueltiger liesse das Programm still im Bereich
// von Kettenruf.
TEST(BaseAnwendungsbereich, NameIstEinGueltigerUnitName)
{
    const auto mal = [](const std::string& stueck, int anzahl) {
        std::string text;
        for (int i = 0; i < anzahl; ++i)
            text += stueck;
        return text;
    };
    struct Fall {
        std::string programm;
        std::string name;
    };
    // The number passed below is 42, hence 0000002a. Prefix and suffix take 14 and 15 characters,
    // which leaves 226 for the program. For the hyphens, 226 / 4 allows 56 whole escapes; the name
    // then has 253 characters, because a 57th would have to be cut apart.
    const Fall faelle[] = {
        {"/usr/bin/firefox", "app-kettenruf-firefox-0000002a.scope"},
        {"xdg-open", "app-kettenruf-xdg\\x2dopen-0000002a.scope"},
        {"/opt/Mein Spiel/Spiel 2.sh", "app-kettenruf-Spiel\\x202.sh-0000002a.scope"},
        {"/home/u/.verborgen.x", "app-kettenruf-\\x2everborgen.x-0000002a.scope"},
        {"/x/\xC3\xA4:_", "app-kettenruf-\\xc3\\xa4:_-0000002a.scope"},
        // Gekuerzt auf 255 Zeichen, nur an ganzen Maskierungen.
        {mal("a", 300), "app-kettenruf-" + mal("a", 226) + "-0000002a.scope"},
        {mal("-", 100), "app-kettenruf-" + mal("\\x2d", 56) + "-0000002a.scope"},
    };
    for (const Fall& fall : faelle) {
        EXPECT_EQ(base::bereichsname(fall.programm, 42), fall.name) << fall.programm;
        // Guards the table itself: an expected name over the limit would be a mistake in the test.
        EXPECT_LE(fall.name.size(), 255u);
    }
}

} // namespace
