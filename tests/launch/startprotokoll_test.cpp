/*
 * Checks the one-line log text that describes an attempt to start a program, and how such a line
 * reaches stderr. protokollzeile turns a Startversuch into text without writing it, so a table of
 * attempts and expected lines is enough. protokolliere does the writing and is tested on its own
 * with captured output.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "base/protokoll.h"
#include "launch/startprotokoll.h"

namespace {

using launch::Startfehler;
using launch::Startweg;

TEST(LaunchStartprotokoll, EineZeileJeVersuchMitPfadVerzeichnisUndGrund)
{
    struct Fall {
        // Fields left out at the end of a row keep their defaults: with path, parameters and
        // directory alone, the attempt counts as a successful start without xdg-open.
        launch::Startversuch versuch;
        std::string zeile;
    };
    // The line is built in a fixed order: outcome, path, parameters if there are some, directory,
    // then the reason after a colon. An error outweighs the chosen way, so an Oeffner row with
    // OeffnerFehlt reads "nicht gestartet". For Startfehler::System the error number picks the
    // reason: ENOENT, EACCES and ENOEXEC have their own words, while EIO falls back to the bare
    // number. The last row hides parameters but has none, so the note about them is left out.
    const std::vector<Fall> faelle = {
        {{"/opt/zähler/zaehler", "", "/opt/zähler"},
         "kettenruf: gestartet: „/opt/zähler/zaehler“ in „/opt/zähler“"},
        {{"/usr/bin/pon", "provider -v", "/"},
         "kettenruf: gestartet: „/usr/bin/pon“ mit „provider -v“ in „/“"},
        {{"/home/a/Brief.pdf", "", "/home/a", Startweg::Oeffner},
         "kettenruf: an xdg-open übergeben: „/home/a/Brief.pdf“ in „/home/a“"},
        {{"", "", "/home/a", Startweg::Direkt, Startfehler::KeinPfad},
         "kettenruf: nicht gestartet: „“ in „/home/a“: kein Pfad angegeben"},
        {{"/weg/mail", "", "/weg", Startweg::Direkt, Startfehler::DateiFehlt},
         "kettenruf: nicht gestartet: „/weg/mail“ in „/weg“: Datei nicht gefunden"},
        {{"/bin/mail", "", "/alt", Startweg::Direkt, Startfehler::VerzeichnisFehlt},
         "kettenruf: nicht gestartet: „/bin/mail“ in „/alt“: Arbeitsverzeichnis nicht gefunden"},
        {{"https://example.org", "", "/h", Startweg::Oeffner, Startfehler::OeffnerFehlt},
         "kettenruf: nicht gestartet: „https://example.org“ in „/h“: xdg-open nicht gefunden "
         "(Paket xdg-utils)"},
        {{"/s/skript", "", "/s", Startweg::Direkt, Startfehler::System, ENOENT},
         "kettenruf: nicht gestartet: „/s/skript“ in „/s“: Datei oder ihr Interpreter nicht "
         "gefunden"},
        {{"/s/x", "", "/s", Startweg::Direkt, Startfehler::System, EACCES},
         "kettenruf: nicht gestartet: „/s/x“ in „/s“: nicht ausführbar (keine Berechtigung)"},
        {{"/s/x", "", "/s", Startweg::Direkt, Startfehler::System, ENOEXEC},
         "kettenruf: nicht gestartet: „/s/x“ in „/s“: nicht ausführbar (unbekanntes Format)"},
        {{"/s/x", "-a", "/s", Startweg::Direkt, Startfehler::System, EIO},
         "kettenruf: nicht gestartet: „/s/x“ mit „-a“ in „/s“: Systemfehler " +
             std::to_string(EIO)},
        // Der Verbindungsschritt: nur dass es Parameter gab, nicht welche.
        {{"/usr/bin/nmcli", "connection up id Heim-VPN password geheim", "/", Startweg::Direkt,
          std::nullopt, 0, true},
         "kettenruf: gestartet: „/usr/bin/nmcli“ (Parameter nicht protokolliert) in „/“"},
        {{"/s/vpn", "-p geheim", "/s", Startweg::Direkt, Startfehler::System, EACCES, true},
         "kettenruf: nicht gestartet: „/s/vpn“ (Parameter nicht protokolliert) in „/s“: nicht "
         "ausführbar (keine Berechtigung)"},
        {{"/s/vpn", "", "/s", Startweg::Direkt, std::nullopt, 0, true},
         "kettenruf: gestartet: „/s/vpn“ in „/s“"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.zeile);
        EXPECT_EQ(launch::protokollzeile(fall.versuch), fall.zeile);
    }
}

TEST(LaunchStartprotokoll, SchreibtDieZeileMitZeilenendeAufStderr)
{
    // Capturing must begin before the call; GetCapturedStderr() ends it and returns the text. The
    // line passed in has no line break, so the expected "\n" comes from protokolliere.
    testing::internal::CaptureStderr();
    base::protokolliere("kettenruf: gestartet: „/a“ in „/“");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "kettenruf: gestartet: „/a“ in „/“\n");
}

} // namespace
