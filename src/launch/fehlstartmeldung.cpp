/*
 * Words the desktop notifications about failed starts and about the connection step; sending them
 * is left to the caller. Equal failures are folded into one line with a counter, in the order of
 * their first appearance. Paths and reasons are escaped for markup last, after base::zitiert has
 * made them readable.
 */
#include "launch/fehlstartmeldung.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/terminaltext.h"

namespace launch {

namespace {

// Der Dienst liest den Text als einfache Auszeichnung: ein "<" im Pfad waere sonst ein Tag.
std::string alsAuszeichnungstext(const std::string& text)
{
    // Each character is looked at once, so the ampersand of an inserted replacement is not escaped
    // again.
    std::string ergebnis;
    ergebnis.reserve(text.size());
    for (const char zeichen : text) {
        switch (zeichen) {
        case '&':
            ergebnis += "&amp;";
            break;
        case '<':
            ergebnis += "&lt;";
            break;
        case '>':
            ergebnis += "&gt;";
            break;
        default:
            ergebnis += zeichen;
        }
    }
    return ergebnis;
}

} // namespace

std::optional<base::Benachrichtigung>
fehlstartmeldung(const std::vector<base::Fehlstart>& fehlstarts)
{
    // The pointers refer to elements of the caller's vector, which stays unchanged during the
    // call. Failures are compared by value: A, B, A gives A with 2 and B with 1.
    std::vector<std::pair<const base::Fehlstart*, int>> zeilen;
    for (const base::Fehlstart& fehlstart : fehlstarts) {
        const auto gleich = std::find_if(zeilen.begin(), zeilen.end(), [&](const auto& zeile) {
            return *zeile.first == fehlstart;
        });
        if (gleich == zeilen.end())
            zeilen.emplace_back(&fehlstart, 1);
        else
            ++gleich->second;
    }
    if (zeilen.empty())
        return std::nullopt;

    base::Benachrichtigung nachricht;
    // Counts the different failures, not the attempts: A, B, A is titled with 2 programs.
    nachricht.titel = zeilen.size() == 1 ? "Kettenruf: Programm nicht gestartet"
                                         : "Kettenruf: " + std::to_string(zeilen.size()) +
                                               " Programme nicht gestartet";
    for (const auto& [fehlstart, versuche] : zeilen) {
        if (!nachricht.text.empty())
            nachricht.text += '\n';
        // Steuerzeichen und ungueltiges UTF-8 im Pfad werden sichtbar wie im Protokoll.
        nachricht.text +=
            alsAuszeichnungstext(base::zitiert(fehlstart->datei) + ": " + fehlstart->grund);
        if (versuche > 1)
            nachricht.text += " (" + std::to_string(versuche) + " Versuche)";
    }
    return nachricht;
}

base::Benachrichtigung verbindungGescheitert(const std::string& programm, int status)
{
    // Only the program name comes from outside and needs escaping; the rest is fixed text and a
    // number.
    return {"Kettenruf: Verbindung gescheitert",
            alsAuszeichnungstext(base::zitiert(programm)) + " endete mit Status " +
                std::to_string(status) + "; die Programme starten nicht."};
}

base::Benachrichtigung keineVerbindungGemeldet(int sekunden)
{
    return {"Kettenruf: keine Verbindung gemeldet",
            "Nach " + std::to_string(sekunden) +
                " Sekunden meldete niemand eine Verbindung; die Programme starten trotzdem."};
}

} // namespace launch
