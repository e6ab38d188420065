/*
 * Prepares launch text for a Linux start: one function splits a parameter line into arguments, one
 * recognises a URI by its scheme, one percent-encodes it. They do not call each other and share no
 * state; each scans its input from left to right. None reports an error, so an unfinished quote or
 * a stray percent sign still gives a usable result.
 */
#include "launch/shellworte.h"

#include <cctype>
#include <utility>

namespace launch {

namespace {

bool istBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool istHexziffer(char c)
{
    // The cast matters where char is signed: bytes from 0x80 up would be negative there, and
    // isxdigit is undefined for such values.
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

} // namespace

std::vector<std::string> teileParameter(std::string_view parameter)
{
    std::vector<std::string> woerter;
    std::string wort;
    bool imWort = false; // auch "" beginnt ein Wort
    const std::size_t n = parameter.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char c = parameter[i];
        if (istBlank(c)) {
            if (imWort)
                woerter.push_back(std::exchange(wort, {}));
            imWort = false;
            continue;
        }
        imWort = true;
        if (c == '\\') {
            // The ++i in the second test consumes the protected character, so a following blank or
            // quote joins the word instead of acting on it.
            if (i + 1 == n) {
                wort += c; // einzelner Rueckstrich am Ende bleibt stehen
            } else if (parameter[++i] != '\n') {
                wort += parameter[i];
            }
        } else if (c == '\'') {
            // The inner loop stops on the closing quote and the outer ++i steps over it; without
            // one, i reaches n and both loops end.
            for (++i; i < n && parameter[i] != '\''; ++i)
                wort += parameter[i];
        } else if (c == '"') {
            for (++i; i < n && parameter[i] != '"'; ++i) {
                const char d = parameter[i];
                // In "..." schuetzt \ nur $ ` " \ und den Zeilenumbruch, sonst bleibt es stehen
                // (Windows-Pfade in Anfuehrungszeichen behalten ihre Rueckstriche).
                if (d == '\\' && i + 1 < n) {
                    const char e = parameter[i + 1];
                    if (e == '$' || e == '`' || e == '"' || e == '\\' || e == '\n') {
                        ++i;
                        if (e != '\n')
                            wort += e;
                        continue;
                    }
                }
                wort += d;
            }
        } else {
            wort += c;
        }
    }
    // A blank closes a word, so the last word of a text without a trailing blank is still pending
    // here.
    if (imWort)
        woerter.push_back(std::move(wort));
    return woerter;
}

bool istAdresse(std::string_view text)
{
    const auto doppelpunkt = text.find(':');
    if (doppelpunkt == std::string_view::npos || doppelpunkt < 2)
        return false;
    // A path such as /tmp/a:b has its colon far enough along but fails here, because a scheme must
    // begin with a letter.
    if (!std::isalpha(static_cast<unsigned char>(text[0])))
        return false;
    for (std::size_t i = 1; i < doppelpunkt; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.')
            return false;
    }
    return true;
}

std::string kodiereAdresse(std::string_view utf8)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    static constexpr std::string_view verboten = "\"<>\\^`{|}";
    std::string ergebnis;
    ergebnis.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        // An escape that is already complete stays as it is, so encoding twice changes nothing:
        // "%20" is kept, while "100%" becomes "100%25" and then stays.
        const bool gueltigesEscape = b == '%' && i + 2 < utf8.size() && istHexziffer(utf8[i + 1]) &&
                                     istHexziffer(utf8[i + 2]);
        const bool kodieren = b <= 0x20 || b >= 0x7F ||
                              verboten.find(static_cast<char>(b)) != std::string_view::npos ||
                              (b == '%' && !gueltigesEscape);
        if (kodieren) {
            ergebnis += '%';
            // High half first, then low half: the bytes C3 BC of a UTF-8 ü become %C3%BC.
            ergebnis += hex[b >> 4];
            ergebnis += hex[b & 0x0F];
        } else {
            ergebnis += static_cast<char>(b);
        }
    }
    return ergebnis;
}

} // namespace launch
