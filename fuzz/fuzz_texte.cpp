// Windows-1252 <-> UTF-8: jedes Byte ueberlebt den Weg, UTF-8 wird wie von glibc gelesen.
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cuchar>
#include <string>
#include <string_view>

#include "base/texte.h"

namespace {

[[noreturn]] void verletzt(const char* was, std::string_view text)
{
    std::fprintf(stderr, "Orakel verletzt (%s) fuer %zu Bytes:", was, text.size());
    for (const char c : text)
        std::fprintf(stderr, " %02X", static_cast<unsigned char>(c));
    std::fprintf(stderr, "\n");
    std::abort();
}

// glibc liest auch Folgen jenseits von U+10FFFF als Zeichen; Unicode endet dort.
bool gelesen(std::size_t n, char32_t zeichen)
{
    return n != static_cast<std::size_t>(-1) && n != static_cast<std::size_t>(-2) &&
           n != static_cast<std::size_t>(-3) && zeichen <= 0x10FFFF;
}

// Erwartetes Windows-1252 zu beliebigen Bytes als UTF-8, Zeichen fuer Zeichen mit mbrtoc32
// (C.UTF-8) gelesen; was glibc nicht als ein Zeichen liest, wird ein '?' je Byte.
std::string referenzCp1252(std::string_view utf8)
{
    std::string aus;
    std::size_t i = 0;
    while (i < utf8.size()) {
        std::mbstate_t zustand{};
        char32_t zeichen = 0;
        const std::size_t n = std::mbrtoc32(&zeichen, utf8.data() + i, utf8.size() - i, &zustand);
        if (!gelesen(n, zeichen)) {
            aus += '?';
            ++i;
        } else {
            aus += base::cp1252AusZeichen(zeichen);
            i += n == 0 ? 1 : n;
        }
    }
    return aus;
}

// Gueltiges UTF-8 nach glibc.
bool gueltigesUtf8(std::string_view utf8)
{
    std::mbstate_t zustand{};
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t zeichen = 0;
        const std::size_t n = std::mbrtoc32(&zeichen, utf8.data() + i, utf8.size() - i, &zustand);
        if (!gelesen(n, zeichen))
            return false;
        i += n == 0 ? 1 : n;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (!std::setlocale(LC_CTYPE, "C.UTF-8")) {
        std::fprintf(stderr, "Gebietsschema C.UTF-8 fehlt\n");
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    const std::string_view bytes(reinterpret_cast<const char*>(daten), groesse);

    // Die Bytes als Windows-1252-Text: gueltiges UTF-8 daraus, und zurueck dieselben Bytes.
    const std::string utf8 = base::utf8AusCp1252(bytes);
    if (!gueltigesUtf8(utf8))
        verletzt("utf8AusCp1252 gibt ungueltiges UTF-8", bytes);
    if (base::cp1252AusUtf8(utf8) != bytes)
        verletzt("Rundweg Windows-1252", bytes);

    // Die Bytes als UTF-8: Zeichen fuer Zeichen wie glibc, Ungueltiges je Byte ein '?'.
    const std::string cp = base::cp1252AusUtf8(bytes);
    if (cp != referenzCp1252(bytes))
        verletzt("cp1252AusUtf8 weicht von glibc ab", bytes);
    // Was ohne '?' heimkommt, war darstellbar: der Weg zurueck gibt dasselbe UTF-8.
    if (cp.find('?') == std::string::npos && bytes.find('?') == std::string_view::npos &&
        base::utf8AusCp1252(cp) != bytes)
        verletzt("Rundweg UTF-8", bytes);
    return 0;
}
