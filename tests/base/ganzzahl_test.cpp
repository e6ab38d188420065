/*
 * Checks the conversion between text and 32-bit integers. One table feeds two functions: alsZahl
 * accepts a text as a whole or not at all, while fuehrenderZahlwert returns the value of the
 * digits that fit. Further tests cover the throwing variant and the way back to text.
 */
#include <gtest/gtest.h>

#include <optional>

#include "base/fehler.h"
#include "base/ganzzahl.h"

namespace {

struct Fall {
    const char* text;
    // Empty if the text as a whole is not a number.
    std::optional<std::int32_t> zahl;
    std::int32_t fuehrend; // Wert der passenden Ziffern davor
};

// On overflow the leading value stops before the digit that no longer fits: "2147483648" gives
// 214748364, and "$80000000" gives 0x8000000. Hex values therefore do not wrap into negative
// numbers. Leading spaces are skipped, but a tab or a trailing space makes the text invalid, and a
// sign cannot be combined with a hex prefix.
const Fall Faelle[] = {
    {"0", 0, 0},
    {"42", 42, 42},
    {"  42", 42, 42},
    {"007", 7, 7},
    {"+5", 5, 5},
    {"-0", 0, 0},
    {"-17", -17, -17},
    {"$1F", 31, 31},
    {"$ff", 255, 255},
    {"x1f", 31, 31},
    {"X1F", 31, 31},
    {"0x1F", 31, 31},
    {"0X1F", 31, 31},
    {"  $10", 16, 16},
    {"2147483647", 2147483647, 2147483647},
    {"-2147483648", INT32_MIN, INT32_MIN},
    {"$7FFFFFFF", 2147483647, 2147483647},
    // keine Zahlen
    {"", std::nullopt, 0},
    {" ", std::nullopt, 0},
    {"1 ", std::nullopt, 1},
    {"3a", std::nullopt, 3},
    {"12-", std::nullopt, 12},
    {"5 5", std::nullopt, 5},
    {"1e3", std::nullopt, 1},
    {"-$1", std::nullopt, 0},
    {"+x1", std::nullopt, 0},
    {"$-1", std::nullopt, 0},
    {"- 5", std::nullopt, 0},
    {"+", std::nullopt, 0},
    {"$", std::nullopt, 0},
    {"0x", std::nullopt, 0},
    {"$1G", std::nullopt, 1},
    {"\t5", std::nullopt, 0},
    {"2147483648", std::nullopt, 214748364},
    {"-2147483649", std::nullopt, -214748364},
    {"$80000000", std::nullopt, 0x8000000},
    {"$FFFFFFFF", std::nullopt, 0xFFFFFFF},
    {"99999999999", std::nullopt, 999999999},
};

TEST(BaseGanzzahl, RegelUndFuehrendeZiffern)
{
    for (const auto& f : Faelle) {
        EXPECT_EQ(base::alsZahl(f.text), f.zahl) << '"' << f.text << '"';
        EXPECT_EQ(base::fuehrenderZahlwert(f.text), f.fuehrend) << '"' << f.text << '"';
    }
}

TEST(BaseGanzzahl, StrengeWandlungWirftMitDemText)
{
    EXPECT_EQ(base::zahlOderFehler(" -12"), -12);
    for (const char* text : {"3a", "", "2147483648"}) {
        try {
            base::zahlOderFehler(text);
            // Reached only if nothing was thrown; it records the failure and lets the loop go on
            // to the next text.
            ADD_FAILURE() << "keine Ausnahme fuer " << text;
        } catch (const base::Plattformfehler& f) {
            EXPECT_EQ(f.what(), "'" + std::string(text) + "' ist kein gültiger Integerwert");
        }
    }
}

TEST(BaseGanzzahl, TextIstDezimal)
{
    EXPECT_EQ(base::alsText(0), "0");
    // Written as a subtraction because 2147483648 does not fit into an int, so the plain literal
    // would have a wider type.
    EXPECT_EQ(base::alsText(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(base::alsText(31), "31");
}

} // namespace
