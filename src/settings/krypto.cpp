/*
 * Binds the OpenSSL functions for the password hash at run time instead of link time. krypto()
 * triggers lade() through a function-local static; lade() opens the library, has hole() fill the
 * pointers one by one and yields either a complete table or none, so callers need a single null
 * check.
 */
#include "settings/krypto.h"

#include <dlfcn.h>
#include <optional>
#include <string>

#include "base/protokoll.h"

namespace settings {

namespace {

// Alle Versionen 3.x tragen diesen Namen; das Paket haengt ausdruecklich von libssl3 ab.
constexpr const char* Bibliothek = "libcrypto.so.3";

template <typename Funktion> bool hole(void* bibliothek, const char* name, Funktion& funktion)
{
    funktion = reinterpret_cast<Funktion>(dlsym(bibliothek, name));
    return funktion != nullptr;
}

std::optional<Krypto> lade()
{
    void* bibliothek = dlopen(Bibliothek, RTLD_NOW | RTLD_LOCAL);
    Krypto krypto{};
    if (bibliothek && hole(bibliothek, "PKCS5_PBKDF2_HMAC", krypto.pbkdf2Hmac) &&
        hole(bibliothek, "EVP_sha256", krypto.sha256) &&
        hole(bibliothek, "RAND_bytes", krypto.zufallsbytes) &&
        hole(bibliothek, "CRYPTO_memcmp", krypto.vergleicheKonstant) &&
        hole(bibliothek, "OPENSSL_cleanse", krypto.loesche))
        return krypto;
    const char* grund = dlerror();
    base::protokolliere(std::string("kettenruf: ") + (grund ? grund : Bibliothek) +
                        "; ein Passwort lässt sich weder prüfen noch setzen.");
    // A successful load keeps the handle open, because the pointers in the table lead into the
    // library.
    if (bibliothek)
        dlclose(bibliothek);
    return std::nullopt;
}

} // namespace

const Krypto* krypto()
{
    static const std::optional<Krypto> geladen = lade();
    return geladen ? &*geladen : nullptr;
}

} // namespace settings
