/*
 * Checks the decision when the program list may start after a connection program was launched.
 * Verbindungswarten receives events one by one (program ends, network state, grace period over,
 * limit reached, start anyway) and answers each with a Wartezug. Each table row plays a sequence
 * of events on a fresh object and compares the answer after every step, so no real timer, process
 * or network is needed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "launch/verbindungswarten.h"

using base::Netz;
using launch::Verbindungswarten;
using launch::Wartezug;

namespace {

// Ein Ereignis und der Zug, den es ausloest.
struct Schritt {
    // Takes the object by reference because an event changes its state, on which the later steps
    // of the row depend.
    std::function<Wartezug(Verbindungswarten&)> ereignis;
    Wartezug zug;
};

// The status is captured by value, since the lambda runs long after this function has returned.
Schritt endet(int status, Wartezug zug)
{
    return {[status](Verbindungswarten& w) { return w.programmEndet(status); }, zug};
}
Schritt netz(Netz stand, Wartezug zug)
{
    return {[stand](Verbindungswarten& w) { return w.netzMeldet(stand); }, zug};
}
Schritt gnade(Wartezug zug)
{
    return {[](Verbindungswarten& w) { return w.gnadenfristUm(); }, zug};
}
Schritt grenze(Wartezug zug)
{
    return {[](Verbindungswarten& w) { return w.grenzeUm(); }, zug};
}
Schritt nochmal(Wartezug zug)
{
    return {[](Verbindungswarten& w) { return w.nochmal(); }, zug};
}

constexpr auto Nichts = Wartezug::Nichts;
constexpr auto Starten = Wartezug::ListeStarten;

} // namespace

TEST(LaunchVerbindungswarten, JedesEreignisSagtWasNunGeschieht)
{
    struct Fall {
        const char* name;
        std::vector<Schritt> schritte;
    };
    // Exit status 0 starts the list once the network is Online or Fehlt, whichever of the two
    // events comes first; status 4 aborts. If the program keeps running, the end of the grace
    // period starts the list unless the state is Offline, and then a change to Online does. After
    // a start, an abort or OhneVerbindung, later events give Nichts, so the list cannot start
    // twice.
    const std::vector<Fall> faelle = {
        {"offline, Programm endet 0, dann online",
         {netz(Netz::Offline, Nichts), endet(0, Nichts), netz(Netz::Online, Starten)}},
        {"schon online, Programm endet 0", {netz(Netz::Online, Nichts), endet(0, Starten)}},
        {"Programm endet vor der Antwort des Dienstes",
         {endet(0, Nichts), netz(Netz::Online, Starten)}},
        {"ohne NetworkManager endet 0", {netz(Netz::Fehlt, Nichts), endet(0, Starten)}},
        {"Programm scheitert, auch schon online",
         {netz(Netz::Online, Nichts), endet(4, Wartezug::Abbrechen), netz(Netz::Online, Nichts)}},
        {"laeuft weiter, Wechsel zu online",
         {netz(Netz::Offline, Nichts), gnade(Nichts), netz(Netz::Online, Starten)}},
        {"laeuft weiter ohne NetworkManager: Gnadenfrist",
         {netz(Netz::Fehlt, Nichts), gnade(Starten)}},
        {"laeuft weiter, war schon online: Gnadenfrist",
         {netz(Netz::Online, Nichts), gnade(Starten)}},
        {"laeuft weiter, bleibt offline: Grenze",
         {netz(Netz::Offline, Nichts), gnade(Nichts), grenze(Wartezug::OhneVerbindung),
          netz(Netz::Online, Nichts)}},
        {"endet 0, bleibt offline: Grenze",
         {netz(Netz::Offline, Nichts), endet(0, Nichts), grenze(Wartezug::OhneVerbindung)}},
        {"nochmal waehrend des Wartens, danach nichts mehr",
         {netz(Netz::Offline, Nichts), nochmal(Starten), netz(Netz::Online, Nichts),
          endet(3, Nichts), grenze(Nichts)}},
        {"nach dem Start aendert das Ende nichts",
         {netz(Netz::Online, Nichts), gnade(Starten), endet(1, Nichts)}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Verbindungswarten warten;
        // The step number in the failure message counts from 0.
        for (std::size_t i = 0; i < fall.schritte.size(); ++i)
            EXPECT_EQ(fall.schritte[i].ereignis(warten), fall.schritte[i].zug) << "Schritt " << i;
    }
}
