// pruefePasswort gegen einen nackten PBKDF2-Aufruf mit derselben Rundenzahl.
#include <array>
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include "settings/passwort.h"

namespace {

// Both benchmarks derive a key from this one password, so the gap between their times shows what
// the check adds to the bare key derivation.
const std::string Passwort = "Kette 42!";

void pruefePasswortMitHash(benchmark::State& state)
{
    // Built before the loop, so the cost of creating the stored hash stays out of the measured
    // time.
    const std::string gespeichert = settings::bildePasswortHash(Passwort);
    for (auto _ : state)
        benchmark::DoNotOptimize(settings::pruefePasswort(Passwort, gespeichert));
}

void nacktesPbkdf2(benchmark::State& state)
{
    const std::array<unsigned char, 16> salz{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    std::array<unsigned char, 32> schluessel{};
    for (auto _ : state) {
        PKCS5_PBKDF2_HMAC(Passwort.data(), static_cast<int>(Passwort.size()), salz.data(),
                          static_cast<int>(salz.size()), settings::HashRunden, EVP_sha256(),
                          static_cast<int>(schluessel.size()), schluessel.data());
        // Marks the derived key as used, so the compiler cannot treat the result as dead.
        benchmark::DoNotOptimize(schluessel);
    }
}

} // namespace

// A fixed count of five replaces the library's own search for an iteration count, which would
// repeat the slow derivation more often.
BENCHMARK(pruefePasswortMitHash)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(nacktesPbkdf2)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
