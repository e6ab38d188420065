/*
 * Fills example TSetup records, runs lesesetup while collecting its messages, turns a platform
 * error into text and runs code in a forked child. PrintTo gives gtest a readable form of a record
 * for failed comparisons and shows merely whether a password is set. A child hands its result back
 * as one string through a pipe, so changes to its environment or user id do not reach the test
 * process. Failures in the child arrive as strings too, and the caller notices them by comparing
 * the result.
 */
#pragma once
// Gemeinsame Helfer der setup.cfg-Tests: Beispiel-Records, Lesen mit Meldungen, Plattformtexte,
// Kindprozesse.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/fehler.h"
#include "base/texte.h"
#include "gemeinsam/meldungsrekorder.h"
#include "settings/setup.h"
#include "settings/setupdatei.h"

namespace settings {
// Lesbare Ausgabe, wenn ein Record abweicht.
inline void PrintTo(const TSetup& s, std::ostream* aus)
{
    *aus << "{Groesse " << s.Groesse << ", Aufrufnummer " << s.Aufrufnummer << " '"
         << s.AufrufnummerText << "', '" << s.Schliessen << "' '" << s.Zahlsichtbar << "' '"
         << s.Animation << "' '" << s.Normalcaption << "' '" << s.Normalkommentar << "' '" << s.DFUE
         << "' '" << s.Normalexplorer << "' '" << s.Normalexplorerordner << "' '"
         << s.Normalexparameter << "'";
    for (const auto& w : s.Startsoftware)
        *aus << " | '" << w.Pfad << "' '" << w.Verzeichnis << "' '" << w.Beschriftung << "' '"
             << w.Kommentar << "'";
    for (const auto& p : s.Programme)
        *aus << " | '" << p.Pfad << "' '" << p.Verzeichnis << "' '" << p.Anzahlaufrufe << "'";
    *aus << (s.Passwort.empty() ? "" : " (Passwort gesetzt)") << "}";
}
} // namespace settings

namespace setuptest {

inline settings::TSetup standardRecord()
{
    settings::TSetup s;
    s.Groesse = 2;
    s.Aufrufnummer = 1;
    s.AufrufnummerText = "1";
    s.Schliessen = s.Zahlsichtbar = s.Animation = s.DFUE = "true";
    s.Normalcaption = "Normal starten";
    s.Normalkommentar = "leer";
    s.Normalexplorer = "C:\\Programme\\Internet Explorer\\IEXPLORE.EXE";
    s.Normalexplorerordner = "C:\\Programme\\Internet Explorer";
    s.Normalexparameter = "DFÜ-Netzwerk"_cp;
    for (auto& w : s.Startsoftware)
        w = {std::string("Verzeichnis und Datei auswählen"_cp), "Verzeichnis eingeben", "leer",
             "leer"};
    for (auto& p : s.Programme)
        p = {std::string("Verzeichnis und Datei auswählen"_cp), "Verzeichnis eingeben", "0"};
    return s;
}

// Ein Record, in dem jedes Feld anders ist als in der Standarddatei.
inline settings::TSetup buntesRecord()
{
    settings::TSetup s;
    s.Groesse = 4;
    s.Aufrufnummer = 3;
    s.AufrufnummerText = "3";
    s.Schliessen = "false";
    s.Zahlsichtbar = "true";
    s.Animation = "nein";
    s.Normalcaption = " Los geht's ";
    s.Normalkommentar = "Kommentar: mit Doppelpunkt";
    s.DFUE = "false";
    s.Normalexplorer = "/usr/bin/wvdial";
    s.Normalexplorerordner = "/tmp";
    s.Normalexparameter = "-c \"Provider Nord\"";
    // Filling starts at index 1, so Startsoftware[1] gets "Zugang 1" and Programme[9] below gets
    // the call count "9".
    for (int k = 1; k <= 3; ++k)
        s.Startsoftware[k] = {"/opt/zugang" + std::to_string(k), "/opt",
                              "Zugang " + std::to_string(k), "Tarif " + std::to_string(k)};
    for (int k = 1; k <= 9; ++k)
        s.Programme[k] = {"/usr/bin/prog" + std::to_string(k), "/usr/bin", std::to_string(k)};
    return s;
}

struct Gelesen : settings::Setupdatei {
    std::vector<std::string> meldungen;
};

inline Gelesen lies()
{
    // Created before lesesetup so that it is in place while messages arise; nimm collects them
    // afterwards.
    Meldungsrekorder rekorder;
    Gelesen g;
    g.lesesetup();
    g.meldungen = rekorder.nimm();
    return g;
}

inline std::string fehlertext(const std::function<void()>& tue)
{
    // Other exception types are not caught here and reach the calling test.
    try {
        tue();
    } catch (const base::Plattformfehler& f) {
        return f.what();
    }
    return "kein Fehler";
}

// Fuehrt tue in einem Kindprozess aus und liefert, was es zurueckgibt.
inline std::string imKind(const std::function<std::string()>& tue)
{
    int rohr[2];
    if (::pipe(rohr) != 0)
        return "pipe";
    const pid_t kind = ::fork();
    if (kind < 0) {
        ::close(rohr[0]);
        ::close(rohr[1]);
        return "fork";
    }
    if (kind == 0) {
        ::close(rohr[0]);
        std::string ergebnis;
        // An exception must not leave the child, or it would unwind into the copied test runner;
        // its text becomes the result instead.
        try {
            ergebnis = tue();
        } catch (const std::exception& f) {
            ergebnis = std::string("Ausnahme: ") + f.what();
        }
        // _exit skips exit handlers and stdio flushing, which would otherwise repeat the parent's
        // work and buffered output.
        if (::write(rohr[1], ergebnis.data(), ergebnis.size()) < 0)
            ::_exit(2);
        ::_exit(0);
    }
    ::close(rohr[1]);
    std::string ergebnis;
    char puffer[256];
    // Reading ends when no write end is open, hence the parent's close above. Reading before
    // waitpid also keeps a long result from blocking the child on a full pipe.
    for (ssize_t n; (n = ::read(rohr[0], puffer, sizeof puffer)) > 0;)
        ergebnis.append(puffer, static_cast<std::size_t>(n));
    ::close(rohr[0]);
    int status = 0;
    ::waitpid(kind, &status, 0);
    // The number reported is the raw wait status: a child leaving with _exit(2) shows up as 512 on
    // Linux.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "Kind beendet mit Status " + std::to_string(status);
    return ergebnis;
}

inline constexpr uid_t Niemand = 65534;

// Root darf alles; die Rechte pruefen nur ein Benutzer ohne Vorrechte.
inline std::string alsNiemand(const std::function<std::string()>& tue)
{
    return imKind([&]() -> std::string {
        // Order matters: groups and group id have to change while the process is still root,
        // because setuid gives up that right. Without root the function runs as the current user.
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(Niemand) != 0 || ::setuid(Niemand) != 0))
            return "unmoeglich";
        return tue();
    });
}

} // namespace setuptest
