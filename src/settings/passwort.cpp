/*
 * Turns a password into a self-describing hash string and checks an input against a stored one.
 * bildePasswortHash draws a salt, derives the key through leite and writes prefix, rounds, salt
 * and key; pruefePasswort takes these parts back out with zerlege, derives again with the stored
 * salt and rounds, and compares the keys. Because the rounds travel in the string, hashes made
 * with another permitted count stay checkable.
 */
#include "settings/passwort.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <optional>

#include "base/fehler.h"
#include "settings/krypto.h"

namespace settings {

namespace {

constexpr std::size_t SalzBytes = 16;
constexpr std::size_t SchluesselBytes = 32;
// Schuetzt vor einer Datei, deren Rundenzahl das Programm minutenlang rechnen liesse.
constexpr long KleinsteRunden = 1000;
constexpr long GroessteRunden = 10000000;

using Salz = std::array<unsigned char, SalzBytes>;
using Schluessel = std::array<unsigned char, SchluesselBytes>;

struct Hashform {
    int runden = 0;
    Salz salz{};
    Schluessel schluessel{};
};

constexpr std::string_view Base64Zeichen =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

bool leite(const Krypto& krypto, const std::string& passwort, const Salz& salz, int runden,
           Schluessel& schluessel)
{
    return krypto.pbkdf2Hmac(passwort.data(), static_cast<int>(passwort.size()), salz.data(),
                             static_cast<int>(salz.size()), runden, krypto.sha256(),
                             static_cast<int>(schluessel.size()), schluessel.data()) == 1;
}

// Base64 ohne libcrypto: ob ein Wert ein Hash ist, entscheidet sich, ohne sie zu laden.
template <std::size_t N> std::string base64(const std::array<unsigned char, N>& bytes)
{
    std::string text;
    for (std::size_t i = 0; i < N; i += 3) {
        // da is the number of bytes in this group of three. With N = 16 the last group at i = 15
        // has da = 1, so it yields two characters and two '='; the 16 bytes become 24 characters.
        const std::size_t da = std::min<std::size_t>(3, N - i);
        std::uint32_t block = std::uint32_t{bytes[i]} << 16;
        if (da > 1)
            block |= std::uint32_t{bytes[i + 1]} << 8;
        if (da > 2)
            block |= bytes[i + 2];
        for (std::size_t j = 0; j < 4; ++j)
            text += j <= da ? Base64Zeichen[(block >> (18 - 6 * j)) & 63] : '=';
    }
    return text;
}

// Nur die eine kanonische Schreibweise von genau N Bytes gilt.
template <std::size_t N> bool ausBase64(std::string_view text, std::array<unsigned char, N>& bytes)
{
    // Padding included, 16 bytes need 4 * 6 = 24 characters and 32 bytes need 4 * 11 = 44.
    if (text.size() != 4 * ((N + 2) / 3))
        return false;
    std::uint32_t puffer = 0;
    int bits = 0;
    std::size_t n = 0;
    for (const char zeichen : text.substr(0, text.find('='))) {
        const std::size_t wert = Base64Zeichen.find(zeichen);
        if (wert == std::string_view::npos)
            return false;
        // Older bits may fall out at the top of puffer: fewer than 8 are still pending before each
        // step, and the cast below keeps just the lowest 8.
        puffer = (puffer << 6) | static_cast<std::uint32_t>(wert);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            if (n == N)
                return false;
            bytes[n++] = static_cast<unsigned char>(puffer >> bits);
        }
    }
    // Encoding again catches what the loop lets through, such as text after a '=' or leftover bits
    // that are not zero: 22 characters carry 132 bits, but 16 bytes fill only 128.
    return n == N && base64(bytes) == text;
}

std::optional<Hashform> zerlege(std::string_view wert)
{
    if (!wert.starts_with(HashKennung))
        return std::nullopt;
    wert.remove_prefix(HashKennung.size());
    const std::size_t trenner1 = wert.find('$');
    if (trenner1 == std::string_view::npos)
        return std::nullopt;
    const std::string_view runden = wert.substr(0, trenner1);
    wert.remove_prefix(trenner1 + 1);
    const std::size_t trenner2 = wert.find('$');
    if (trenner2 == std::string_view::npos)
        return std::nullopt;

    Hashform form;
    // Eight digits are enough for the upper limit of 10000000 and keep zahl within a 32-bit long;
    // refusing a leading zero leaves one spelling per number.
    if (runden.empty() || runden.size() > 8 || runden[0] == '0')
        return std::nullopt;
    long zahl = 0;
    for (const char c : runden) {
        if (c < '0' || c > '9')
            return std::nullopt;
        zahl = zahl * 10 + (c - '0');
    }
    if (zahl < KleinsteRunden || zahl > GroessteRunden)
        return std::nullopt;
    form.runden = static_cast<int>(zahl);
    if (!ausBase64(wert.substr(0, trenner2), form.salz) ||
        !ausBase64(wert.substr(trenner2 + 1), form.schluessel))
        return std::nullopt;
    return form;
}

} // namespace

std::string bildePasswortHash(const std::string& passwort)
{
    const Krypto* krypto = settings::krypto();
    Hashform form;
    form.runden = HashRunden;
    if (!krypto ||
        krypto->zufallsbytes(form.salz.data(), static_cast<int>(form.salz.size())) != 1 ||
        !leite(*krypto, passwort, form.salz, form.runden, form.schluessel))
        throw base::Plattformfehler::ausErrno(EIO);
    // With 600000 rounds this gives 15 + 6 + 1 + 24 + 1 + 44 = 91 characters, which fits the 100
    // that setup.cfg reads back for the password.
    std::string text(HashKennung);
    text += std::to_string(form.runden);
    text += '$';
    text += base64(form.salz);
    text += '$';
    text += base64(form.schluessel);
    krypto->loesche(form.schluessel.data(), form.schluessel.size());
    return text;
}

bool istPasswortHash(const std::string& gespeichert)
{
    return zerlege(gespeichert).has_value();
}

bool pruefePasswort(const std::string& eingabe, const std::string& gespeichert)
{
    const auto form = zerlege(gespeichert);
    // A value that starts with the prefix but does not parse is also compared as plain text.
    if (!form)
        return eingabe == gespeichert;
    // Ohne libcrypto gilt kein Passwort.
    const Krypto* krypto = settings::krypto();
    Schluessel schluessel{};
    if (!krypto || !leite(*krypto, eingabe, form->salz, form->runden, schluessel))
        return false;
    const bool gleich = krypto->vergleicheKonstant(schluessel.data(), form->schluessel.data(),
                                                   schluessel.size()) == 0;
    krypto->loesche(schluessel.data(), schluessel.size());
    return gleich;
}

} // namespace settings
