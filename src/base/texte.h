#pragma once
// Texte der Logik sind Windows-1252-Bytes in std::string, genau wie setup.cfg sie speichert.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace base {

// Zeichen 0x80..0x9F in Windows-1252 als Unicode; die fuenf undefinierten Bytes
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) stehen fuer das Steuerzeichen gleicher Nummer.
inline constexpr std::array<char32_t, 32> cp1252Oberteil = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char32_t zeichenAusCp1252(unsigned char byte)
{
    return (byte >= 0x80 && byte <= 0x9F) ? cp1252Oberteil[byte - 0x80] : char32_t{byte};
}

// '?' fuer Zeichen, die Windows-1252 nicht kennt.
constexpr char cp1252AusZeichen(char32_t zeichen)
{
    if (zeichen < 0x80 || (zeichen >= 0xA0 && zeichen <= 0xFF))
        return static_cast<char>(zeichen);
    for (std::size_t i = 0; i < cp1252Oberteil.size(); ++i)
        if (cp1252Oberteil[i] == zeichen)
            return static_cast<char>(0x80 + i);
    return '?';
}

std::string utf8AusCp1252(std::string_view text);
// Ungueltige UTF-8-Folgen werden je Byte zu '?'.
std::string cp1252AusUtf8(std::string_view utf8);

// CR und LF beenden eine Zeile von setup.cfg, Strg-Z (26) die ganze Datei.
inline constexpr char StrgZ = 26;
// Was von einer Eingabe in eine Zeile von setup.cfg passt: der Text vor dem ersten
// Zeilenumbruch, ohne Strg-Z.
std::string einzeilig(std::string_view text);

// Zur Uebersetzungszeit nach Windows-1252 gewandeltes Literal: "auswählen"_cp. Nicht im
// Initialisierer einer lokalen Variablen: daran stuerzt clang-tidy 14 ab; dort eine Konstante im
// Namensraum nehmen.
template <std::size_t N> struct FesterText {
    char daten[N]{};
    std::size_t laenge = 0;

    consteval FesterText(const char (&utf8)[N])
    {
        std::size_t i = 0;
        while (i + 1 < N) {
            const auto b = static_cast<unsigned char>(utf8[i]);
            char32_t z = b;
            std::size_t folge = 0;
            if (b >= 0xF0) {
                z = b & 0x07;
                folge = 3;
            } else if (b >= 0xE0) {
                z = b & 0x0F;
                folge = 2;
            } else if (b >= 0xC0) {
                z = b & 0x1F;
                folge = 1;
            }
            for (std::size_t k = 1; k <= folge; ++k)
                z = (z << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
            i += folge + 1;
            daten[laenge++] = cp1252AusZeichen(z);
        }
    }
    constexpr std::string_view text() const { return {daten, laenge}; }
};

} // namespace base

template <base::FesterText T> constexpr std::string_view operator""_cp()
{
    return T.text();
}
