/*
 * Checks three text functions: splitting a parameter line into words, telling addresses from files
 * and percent-encoding addresses. Inputs and expected results stand in tables or single
 * comparisons, and no program is started.
 */
#include <gtest/gtest.h>

#include "launch/shellworte.h"

using Woerter = std::vector<std::string>;

TEST(LaunchShellworte, ZerlegungOhneErweiterung)
{
    struct Fall {
        const char* text;
        Woerter woerter;
    };
    // Outside quotes a backslash keeps the next character and vanishes, so C:\Programme loses it.
    // Inside double quotes it does so before a quote, a backslash, $ or a backquote, while \x
    // stays whole. An open quote runs to the end of the text, and a lone E4 byte passes through
    // although it is not UTF-8.
    const Fall faelle[] = {
        {"", {}},
        {"   \t ", {}},
        {"-a  -b\tc\nd", {"-a", "-b", "c", "d"}},
        {"'ein Wort' \"noch eins\"", {"ein Wort", "noch eins"}},
        {"a\"b c\"'d e'f", {"ab cd ef"}},
        {"\"\" '' x", {"", "", "x"}},
        {"a\\ b \\'c\\\"", {"a b", "'c\""}},
        {"C:\\Programme \"C:\\Programme\"", {"C:Programme", "C:\\Programme"}},
        {"\"a\\\"b\\\\c\\$d\\`e\\x\"", {"a\"b\\c$d`e\\x"}},
        {"'a\\b\"c'", {"a\\b\"c"}},
        {"$HOME ~ *.txt `id` $(id) ; a|b &",
         {"$HOME", "~", "*.txt", "`id`", "$(id)", ";", "a|b", "&"}},
        {"zeile\\\nweiter", {"zeileweiter"}},
        {"ende\\", {"ende\\"}},
        {"'offen bis zum Ende", {"offen bis zum Ende"}},
        {"\"offen \\\" auch", {"offen \" auch"}},
        {"\xC3\xBC \xE4", {"\xC3\xBC", "\xE4"}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.text);
        EXPECT_EQ(launch::teileParameter(fall.text), fall.woerter);
    }
}

TEST(LaunchShellworte, AdresseOderDatei)
{
    // A single letter before the colon is a drive and not a scheme, and a scheme cannot begin with
    // a digit.
    const std::pair<const char*, bool> faelle[] = {
        {"http://example.org", true},
        {"https://example.org/a?b=c", true},
        {"ftp://host/datei", true},
        {"mailto:a@b.de?subject=x", true},
        {"svn+ssh://host/repo", true},
        {"C:\\Programme\\x.exe", false},
        {"c:/x", false},
        {"/usr/bin/x", false},
        {"./a:b", false},
        {"1http://x", false},
        {"datei", false},
        {"", false},
    };
    for (const auto& [text, adresse] : faelle) {
        SCOPED_TRACE(text);
        EXPECT_EQ(launch::istAdresse(text), adresse);
    }
}

TEST(LaunchShellworte, AdresseKodieren)
{
    EXPECT_EQ(launch::kodiereAdresse("mailto:a@b.de?subject=Feedback zum Kettenruf2"),
              "mailto:a@b.de?subject=Feedback%20zum%20Kettenruf2");
    // Separators such as ? & = # stay as they are; ü becomes its two UTF-8 bytes.
    EXPECT_EQ(launch::kodiereAdresse("https://example.org/Grüße?q=a b&r=\"x\"#teil"),
              "https://example.org/Gr%C3%BC%C3%9Fe?q=a%20b&r=%22x%22#teil");
    // Vorhandene Escapes bleiben, ein loses % wird kodiert.
    EXPECT_EQ(launch::kodiereAdresse("http://h/a%20b%zz%4"), "http://h/a%20b%25zz%254");
    EXPECT_EQ(launch::kodiereAdresse("http://h/{a}|<b>^\\`"),
              "http://h/%7Ba%7D%7C%3Cb%3E%5E%5C%60");
}
