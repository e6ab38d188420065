// Arbeitsverzeichnis aus beliebigem Pfadtext: Anfang des bereinigten Texts, kein Trenner am Ende.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "launch/verzeichnis.h"

namespace {

[[noreturn]] void verletzt(const char* was, const std::string& text)
{
    std::fprintf(stderr, "Orakel verletzt (%s) fuer \"%s\"\n", was, text.c_str());
    std::abort();
}

bool trenner(char c)
{
    return c == '\\' || c == '/';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse)
{
    const std::string feld(reinterpret_cast<const char*>(daten), groesse);
    const launch::Verzeichnisergebnis e = launch::ermittleVerzeichnis(feld);

    // Bereinigt: hoechstens ein fuehrendes und dann ein schliessendes '"' weniger.
    const bool zitiert = feld.starts_with('"');
    if (e.feldNeuSchreiben != zitiert)
        verletzt("feldNeuSchreiben", feld);
    std::string erwartet = feld;
    if (zitiert) {
        erwartet.erase(0, 1);
        if (erwartet.ends_with('"'))
            erwartet.pop_back();
    }
    if (e.bereinigt != erwartet)
        verletzt("bereinigt", feld);

    if (e.gefunden) {
        if (e.verzeichnis.empty() || !e.bereinigt.starts_with(e.verzeichnis))
            verletzt("kein Anfang des bereinigten Texts", feld);
        if (trenner(e.verzeichnis.back()))
            verletzt("Trenner am Ende", feld);
        // Hinter dem Verzeichnis folgt ein Trenner, sonst waere es ein halber Name.
        if (e.verzeichnis.size() >= e.bereinigt.size() ||
            !trenner(e.bereinigt[e.verzeichnis.size()]))
            verletzt("kein Trenner hinter dem Verzeichnis", feld);
    } else if (!e.verzeichnis.empty()) {
        verletzt("Verzeichnis ohne gefunden", feld);
    }

    // Das Fenster ruft ein zweites Mal auf dem bereinigten Feld auf: dasselbe Verzeichnis.
    if (!e.bereinigt.starts_with('"')) {
        const launch::Verzeichnisergebnis zweites = launch::ermittleVerzeichnis(e.bereinigt);
        if (zweites.feldNeuSchreiben || zweites.bereinigt != e.bereinigt ||
            zweites.verzeichnis != e.verzeichnis || zweites.gefunden != e.gefunden)
            verletzt("zweiter Aufruf weicht ab", feld);
    }
    return 0;
}
