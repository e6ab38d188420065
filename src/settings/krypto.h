#pragma once
// libcrypto erst beim ersten Passwort: ein Start ohne Passwort laedt sie nie.
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace settings {

// Die Funktionen, die die Passwortform braucht; die Typen kommen aus OpenSSLs Kopfdateien.
struct Krypto {
    decltype(&PKCS5_PBKDF2_HMAC) pbkdf2Hmac;
    decltype(&EVP_sha256) sha256;
    decltype(&RAND_bytes) zufallsbytes;
    decltype(&CRYPTO_memcmp) vergleicheKonstant;
    decltype(&OPENSSL_cleanse) loesche;
};

// Laedt libcrypto.so.3 beim ersten Aufruf; nullptr, wenn sie oder eine ihrer Funktionen fehlt
// (der Grund steht dann einmal im Protokoll). Danach bleibt es bei dieser Antwort.
const Krypto* krypto();

} // namespace settings
