#include "settings/passwort.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <optional>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "base/fehler.h"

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

bool leite(const std::string& passwort, const Salz& salz, int runden, Schluessel& schluessel)
{
    return PKCS5_PBKDF2_HMAC(passwort.data(), static_cast<int>(passwort.size()), salz.data(),
                             static_cast<int>(salz.size()), runden, EVP_sha256(),
                             static_cast<int>(schluessel.size()), schluessel.data()) == 1;
}

template <std::size_t N> std::string base64(const std::array<unsigned char, N>& bytes)
{
    std::string text(4 * ((N + 2) / 3), '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                    static_cast<int>(N));
    return text;
}

// Nur die eine kanonische Schreibweise von genau N Bytes gilt.
template <std::size_t N> bool ausBase64(std::string_view text, std::array<unsigned char, N>& bytes)
{
    if (text.size() != 4 * ((N + 2) / 3))
        return false;
    std::array<unsigned char, 4 * ((N + 2) / 3)> roh{};
    if (EVP_DecodeBlock(roh.data(), reinterpret_cast<const unsigned char*>(text.data()),
                        static_cast<int>(text.size())) < static_cast<int>(N))
        return false;
    std::copy_n(roh.begin(), N, bytes.begin());
    return base64(bytes) == text;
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
    Hashform form;
    form.runden = HashRunden;
    if (RAND_bytes(form.salz.data(), static_cast<int>(form.salz.size())) != 1 ||
        !leite(passwort, form.salz, form.runden, form.schluessel))
        throw base::Plattformfehler::ausErrno(EIO);
    std::string text(HashKennung);
    text += std::to_string(form.runden);
    text += '$';
    text += base64(form.salz);
    text += '$';
    text += base64(form.schluessel);
    OPENSSL_cleanse(form.schluessel.data(), form.schluessel.size());
    return text;
}

bool istPasswortHash(const std::string& gespeichert)
{
    return zerlege(gespeichert).has_value();
}

bool pruefePasswort(const std::string& eingabe, const std::string& gespeichert)
{
    const auto form = zerlege(gespeichert);
    if (!form)
        return eingabe == gespeichert;
    Schluessel schluessel{};
    if (!leite(eingabe, form->salz, form->runden, schluessel))
        return false;
    const bool gleich =
        CRYPTO_memcmp(schluessel.data(), form->schluessel.data(), schluessel.size()) == 0;
    OPENSSL_cleanse(schluessel.data(), schluessel.size());
    return gleich;
}

} // namespace settings
