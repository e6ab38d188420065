/*
 * Checks how a password becomes a stored hash, how a stored value is recognised as such a hash and
 * how an entered password is tested against it. A value that parses completely as a hash is
 * verified by deriving the key again; otherwise it counts as plaintext and has to match byte for
 * byte. One hash computed elsewhere pins the algorithm and the encoding, while freshly made ones
 * are judged by form and behaviour, since their text changes from call to call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "base/texte.h"
#include "settings/passwort.h"

namespace {

using settings::bildePasswortHash;
using settings::istPasswortHash;
using settings::pruefePasswort;

// Unabhaengig berechnet: PBKDF2-HMAC-SHA256("Straße" in Windows-1252, Salz 01..10, 1000, 32).
const std::string Bekannt =
    "$pbkdf2-sha256$1000$AQIDBAUGBwgJCgsMDQ4PEA==$vNvgQeHuRV1cyWTNABMTkPie9iy9ZVACbOR5T/ADoO8=";

// "$pbkdf2-sha256$600000$" + 22 Base64-Zeichen "==" + "$" + 43 Base64-Zeichen "=".
bool hatDieForm(const std::string& wert)
{
    // 22 characters long, so the salt starts at 22, the key at 22 + 25 = 47, and a complete value
    // has 47 + 44 = 91 characters.
    const std::string kopf = "$pbkdf2-sha256$600000$";
    // Has no bounds check of its own: the length comparison must stay first in the return
    // expression, or a short value would be read past its end.
    const auto base64 = [&](std::size_t von, std::size_t n) {
        return std::all_of(wert.begin() + static_cast<std::ptrdiff_t>(von),
                           wert.begin() + static_cast<std::ptrdiff_t>(von + n), [](char c) {
                               // isalnum is undefined for negative values, which a plain char
                               // above 127 can have.
                               return std::isalnum(static_cast<unsigned char>(c)) || c == '+' ||
                                      c == '/';
                           });
    };
    const std::size_t salz = kopf.size();
    const std::size_t schluessel = salz + 25;
    return wert.size() == schluessel + 44 && wert.starts_with(kopf) && base64(salz, 22) &&
           wert.compare(salz + 22, 3, "==$") == 0 && base64(schluessel, 43) && wert.back() == '=';
}

TEST(SettingsPasswort, ZweimalGesetztZweiWerteBeideGelten)
{
    const std::string pw = "Kette 42!";
    const std::string a = bildePasswortHash(pw);
    const std::string b = bildePasswortHash(pw);
    // A fixed salt would give the same text twice.
    EXPECT_NE(a, b);
    for (const auto& wert : {a, b}) {
        EXPECT_TRUE(hatDieForm(wert)) << wert;
        EXPECT_LE(wert.size(), 100u);
        EXPECT_TRUE(istPasswortHash(wert));
        EXPECT_TRUE(pruefePasswort(pw, wert));
    }
    EXPECT_FALSE(pruefePasswort("kette 42!", a));
    EXPECT_FALSE(pruefePasswort("", a));
}

TEST(SettingsPasswort, FremdBerechneterHashGiltMitWindows1252Bytes)
{
    ASSERT_TRUE(istPasswortHash(Bekannt));
    // ß is the single byte DF here but C3 9F in UTF-8, so the two spellings derive different keys.
    EXPECT_TRUE(pruefePasswort(std::string("Straße"_cp), Bekannt));
    EXPECT_FALSE(pruefePasswort("Straße", Bekannt)); // UTF-8-Bytes sind ein anderes Passwort
    EXPECT_FALSE(pruefePasswort("Strasse", Bekannt));
}

TEST(SettingsPasswort, KlartextWirdGenauVerglichen)
{
    // Neither case nor a trailing blank is forgiven. The last row is a bare hash prefix: it does
    // not parse as a hash and is therefore compared as plaintext.
    const struct {
        const char* eingabe;
        const char* gespeichert;
        bool gilt;
    } faelle[] = {
        {"Geheim", "Geheim", true},
        {"geheim", "Geheim", false},
        {"Geheim ", "Geheim", false},
        {"", "", true},
        {"", "Geheim", false},
        {"Geheim", "", false},
        {"$pbkdf2-sha256$", "$pbkdf2-sha256$", true},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(pruefePasswort(f.eingabe, f.gespeichert), f.gilt)
            << '"' << f.eingabe << "\" gegen \"" << f.gespeichert << '"';
}

TEST(SettingsPasswort, NurGanzLesbareWerteSindHashes)
{
    const std::string salz = "AQIDBAUGBwgJCgsMDQ4PEA==";
    const std::string schluessel = "vNvgQeHuRV1cyWTNABMTkPie9iy9ZVACbOR5T/ADoO8=";
    const auto mit = [](std::string runden, std::string s, std::string k) {
        return "$pbkdf2-sha256$" + runden + "$" + s + "$" + k;
    };
    // The same text as Bekannt, which the test above accepts, so the variants below are refused
    // because of their alteration.
    const std::string gut = mit("1000", salz, schluessel);
    // In the non-canonical entry, "EB==" decodes to the same last byte as "EA=="; B merely sets
    // leftover bits that have to be zero.
    const std::string keine[] = {
        "$pbkdf2-sha256$",
        "$pbkdf2-sha256$1000$",
        gut + "x",
        gut + "$",
        gut + "\n",
        " " + gut,
        "$PBKDF2-SHA256$1000$" + salz + "$" + schluessel,
        "$pbkdf2-sha512$1000$" + salz + "$" + schluessel,
        mit("01000", salz, schluessel),
        mit("+1000", salz, schluessel),
        mit("", salz, schluessel),
        mit("999", salz, schluessel),                         // zu wenige Runden
        mit("2000000000", salz, schluessel),                  // wuerde ewig rechnen
        mit("1000", "AQIDBAUGBwgJCgsMDQ4P", schluessel),      // 15 Bytes
        mit("1000", "AQIDBAUGBwgJCgsMDQ4PEBE=", schluessel),  // 17 Bytes
        mit("1000", "AQIDBAUGBwgJCgsMDQ4PEB==", schluessel),  // nicht kanonisch
        mit("1000", "AQIDBAUGBwgJCgsMDQ4PEA", schluessel),    // ohne Auffuellung
        mit("1000", "AQIDBAUGBwgJCgsM DQ4PEA==", schluessel), // Blank
        mit("1000", salz, schluessel.substr(0, 43)),
        mit("1000", salz, "AA" + schluessel),
        mit("1000", salz, schluessel.substr(0, 42) + "-="), // URL-Alphabet
    };
    for (const auto& wert : keine) {
        EXPECT_FALSE(istPasswortHash(wert)) << wert;
        // Dann ist es ein Klartextpasswort, und nur genau dieser Text passt.
        EXPECT_TRUE(pruefePasswort(wert, wert)) << wert;
        // This is the password behind the intact hash. A parser that tolerated, say, the missing
        // padding would derive the right key and let it through.
        EXPECT_FALSE(pruefePasswort(std::string("Straße"_cp), wert)) << wert;
    }
}

} // namespace
