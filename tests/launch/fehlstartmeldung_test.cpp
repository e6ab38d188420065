/*
 * Checks the text of the one desktop notification that is built from a list of failed starts. A
 * table pairs lists of path and reason with the expected title and body, or with no value for the
 * empty list, and one loop compares launch::fehlstartmeldung with it. The cases cover singular and
 * plural titles, merged attempts, escaped markup and bytes made visible.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "launch/fehlstartmeldung.h"

namespace {

TEST(LaunchFehlstartmeldung, EineBenachrichtigungJeStartMitAllenFehlstarts)
{
    struct Fall {
        const char* name;
        std::vector<base::Fehlstart> fehlstarts;
        // Empty means that no notification is due at all, which is not the same as one with empty
        // texts.
        std::optional<base::Benachrichtigung> erwartet;
    };
    // The third case has four failures, but its title says 3: the two equal attempts on /opt/mail
    // share a line, while the same path with another reason keeps its own.
    const std::vector<Fall> faelle = {
        {"alles gestartet", {}, std::nullopt},
        {"einer",
         {{"/opt/mail", "Datei nicht gefunden"}},
         base::Benachrichtigung{"Kettenruf: Programm nicht gestartet",
                                "„/opt/mail“: Datei nicht gefunden"}},
        {"mehrere in Startreihenfolge, gleiche Versuche zusammengefasst",
         {{"/usr/bin/pon", "nicht ausführbar (keine Berechtigung)"},
          {"/opt/mail", "Datei nicht gefunden"},
          {"/opt/mail", "Datei nicht gefunden"},
          {"/opt/mail", "Arbeitsverzeichnis nicht gefunden"}},
         base::Benachrichtigung{"Kettenruf: 3 Programme nicht gestartet",
                                "„/usr/bin/pon“: nicht ausführbar (keine Berechtigung)\n"
                                "„/opt/mail“: Datei nicht gefunden (2 Versuche)\n"
                                "„/opt/mail“: Arbeitsverzeichnis nicht gefunden"}},
        {"Auszeichnung im Pfad bleibt Text",
         {{"/opt/M&M <neu>/a>b", "Datei nicht gefunden"}},
         base::Benachrichtigung{"Kettenruf: Programm nicht gestartet",
                                "„/opt/M&amp;M &lt;neu&gt;/a&gt;b“: Datei nicht gefunden"}},
        {"Zeilenumbruch und ungueltiges UTF-8 im Pfad werden sichtbar",
         {{"/opt/zwei\nZeilen/\xFF\xC3", "Datei nicht gefunden"}},
         base::Benachrichtigung{"Kettenruf: Programm nicht gestartet",
                                "„/opt/zwei\\x0aZeilen/\\xff\\xc3“: Datei nicht gefunden"}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        EXPECT_EQ(launch::fehlstartmeldung(fall.fehlstarts), fall.erwartet);
    }
}

} // namespace
