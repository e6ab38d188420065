// Zahlregel gegen eine Referenz aus strtoll/strtoull auf derselben Grammatik.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "base/fehler.h"
#include "base/ganzzahl.h"
#include "base/texte.h"

namespace {

// Feeds each fuzz input to alsZahl, fuehrenderZahlwert and zahlOderFehler and compares the answers
// with references computed here. Both references start from zerlege, which strips blanks and a
// sign or hex prefix without checking the rest. referenzZahl then demands that the whole remainder
// is a number in range, while referenzFuehrend shortens the digits until they fit. A mismatch ends
// in verletzt, whose abort the fuzzer records as a crash.
[[noreturn]] void verletzt(const char* was, std::string_view text)
{
    // The explicit precision is needed because a string_view has no terminating zero; the output
    // still stops early at a zero byte inside the text.
    std::fprintf(stderr, "Orakel verletzt (%s) fuer \"%.*s\"\n", was, static_cast<int>(text.size()),
                 text.data());
    std::abort();
}

bool dezimal(char c)
{
    return c >= '0' && c <= '9';
}
bool hexadezimal(char c)
{
    return dezimal(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Die Zerlegung nach der Regel; die Werte rechnet strtoll/strtoull.
struct Zerlegt {
    bool negativ = false;
    bool hex = false;
    std::string ziffern; // alles hinter Blanks und Einleitung
};

Zerlegt zerlege(std::string_view text)
{
    Zerlegt z;
    // Blanks are the only characters skipped. A tab stays in the text and later fails the digit
    // check.
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos)
        return z;
    text.remove_prefix(i);
    // Sign and hex prefix exclude each other: "-$10" leaves "$10" as decimal digits, so
    // referenzZahl rejects it and referenzFuehrend yields 0.
    if (text.starts_with('+') || text.starts_with('-')) {
        z.negativ = text[0] == '-';
        text.remove_prefix(1);
    } else if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) {
        z.hex = true;
        text.remove_prefix(1);
    } else if (text.starts_with("0x") || text.starts_with("0X")) {
        z.hex = true;
        text.remove_prefix(2);
    }
    z.ziffern = text;
    return z;
}

std::int64_t grenze(const Zerlegt& z)
{
    // Largest permitted magnitude: 2147483647, or 2147483648 after a minus, because the negative
    // int32 range reaches one further.
    return std::int64_t{INT32_MAX} + (z.negativ ? 1 : 0);
}

// Wert der Ziffernfolge oder nichts, wenn strtoull sie nicht ganz liest oder sie uebers Ziel geht.
std::optional<std::int64_t> wert(const std::string& ziffern, bool hex, std::int64_t hoechstens)
{
    // No digits count as 0, which guarantees that the shortening loop in referenzFuehrend finds a
    // value at k == 0 at the latest.
    if (ziffern.empty())
        return 0;
    // strtoull sets errno on overflow but does not clear it on success, so an old ERANGE would
    // look like a new one.
    errno = 0;
    char* ende = nullptr;
    const unsigned long long w = std::strtoull(ziffern.c_str(), &ende, hex ? 16 : 10);
    if (errno == ERANGE || *ende != '\0' || w > static_cast<unsigned long long>(hoechstens))
        return std::nullopt;
    return static_cast<std::int64_t>(w);
}

std::optional<std::int32_t> referenzZahl(std::string_view text)
{
    const Zerlegt z = zerlege(text);
    if (z.ziffern.empty())
        return std::nullopt;
    // This check must come before the conversion: strtoull with base 16 skips a prefix of its own,
    // so "$0x5" would otherwise count as 5. It also stops zero bytes, at which c_str() would end
    // the number early.
    for (const char c : z.ziffern)
        if (!(z.hex ? hexadezimal(c) : dezimal(c)))
            return std::nullopt;
    // Hex values are limited to INT32_MAX and do not wrap: "$7FFFFFFF" is a number, "$80000000" is
    // not.
    if (z.hex) {
        const auto w = wert(z.ziffern, true, INT32_MAX);
        if (!w)
            return std::nullopt;
        return static_cast<std::int32_t>(*w);
    }
    // Dezimal mit Vorzeichen: strtoll sieht das Vorzeichen selbst.
    const std::string mitVorzeichen = (z.negativ ? "-" : "+") + z.ziffern;
    errno = 0;
    char* ende = nullptr;
    const long long w = std::strtoll(mitVorzeichen.c_str(), &ende, 10);
    if (errno == ERANGE || *ende != '\0' || w < INT32_MIN || w > INT32_MAX)
        return std::nullopt;
    return static_cast<std::int32_t>(w);
}

// Wert der laengsten Ziffernfolge am Anfang, die noch in den Bereich passt.
std::int32_t referenzFuehrend(std::string_view text)
{
    const Zerlegt z = zerlege(text);
    std::size_t passend = 0;
    while (passend < z.ziffern.size() &&
           (z.hex ? hexadezimal(z.ziffern[passend]) : dezimal(z.ziffern[passend])))
        ++passend;
    // Fuehrende Nullen aendern nichts; mehr als 11 Stellen danach passen nie.
    const std::size_t nullen = z.ziffern.find_first_not_of('0');
    std::size_t k = std::min(passend, (nullen == std::string::npos ? passend : nullen) + 11);
    // Drops one digit from the end per round: "2147483648" is too large with ten digits, so nine
    // remain and give 214748364. With a minus in front all ten fit and give -2147483648.
    for (;; --k) {
        if (const auto w = wert(z.ziffern.substr(0, k), z.hex, grenze(z)))
            return static_cast<std::int32_t>(z.negativ ? -*w : *w);
        if (k == 0)
            return 0;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    const std::string_view text(reinterpret_cast<const char*>(daten), groesse);

    const auto zahl = base::alsZahl(text);
    if (zahl != referenzZahl(text))
        verletzt("alsZahl", text);

    const std::int32_t fuehrend = base::fuehrenderZahlwert(text);
    if (fuehrend != referenzFuehrend(text))
        verletzt("fuehrenderZahlwert", text);
    // Ties the two functions to each other without the reference: if the whole text is a number,
    // its leading value must be that number.
    if (zahl && fuehrend != *zahl)
        verletzt("fuehrenderZahlwert einer Zahl", text);

    try {
        // An empty zahl differs from every returned number, so a missing exception is reported
        // here as well.
        if (base::zahlOderFehler(text) != zahl)
            verletzt("zahlOderFehler", text);
    } catch (const base::Plattformfehler& f) {
        const std::string erwartet =
            "'" + std::string(text) + std::string("' ist kein gültiger Integerwert"_cp);
        // Throwing is right only for text that is no number, and the message must quote the input
        // unchanged, blanks included.
        if (zahl || f.text() != erwartet)
            verletzt("zahlOderFehler wirft", text);
    }

    // Geschrieben wird dezimal; das Geschriebene liest sich als dieselbe Zahl.
    for (const std::int32_t n : {fuehrend, zahl.value_or(0)})
        if (base::alsZahl(base::alsText(n)) != n)
            verletzt("alsText", text);
    // Taking the first four bytes as a raw number reaches the whole int32 range, which inputs read
    // as text seldom do. memcpy avoids an unaligned read.
    if (groesse >= 4) {
        std::int32_t roh = 0;
        std::memcpy(&roh, daten, sizeof roh);
        if (base::alsZahl(base::alsText(roh)) != roh)
            verletzt("alsText der Rohzahl", text);
    }
    return 0;
}
