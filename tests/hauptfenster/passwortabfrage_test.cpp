/*
 * Runs the password check against a stored hash and against a plain text value, and compares the
 * returned result, the messages shown and the failure count. The counter belongs to the caller and
 * is passed along to every call, so each test begins with its own at 0. The recorder is set up
 * before the first check and collects the messages in the order they appear.
 */
#include <gtest/gtest.h>

#include "gemeinsam/meldungsrekorder.h"
#include "hauptfenster/passwortpruefung.h"
#include "settings/passwort.h"

namespace {

using hauptfenster::Passwortergebnis;

const std::string Falsch = "Das Passwort ist falsch!";
const std::string Ende = "Das Passwort wurde dreimal falsch eingegeben. Das Programm wird beendet.";

TEST(HauptfensterPasswort, ZweiFalschDannRichtig)
{
    Meldungsrekorder meldungen;
    const std::string gespeichert = settings::bildePasswortHash("Geheim");
    std::int32_t fehlversuche = 0;
    EXPECT_EQ(hauptfenster::pruefeEingabe("geheim", gespeichert, fehlversuche),
              Passwortergebnis::Falsch);
    EXPECT_EQ(hauptfenster::pruefeEingabe("", gespeichert, fehlversuche), Passwortergebnis::Falsch);
    // Taking the messages also empties the recorder, so the check after the correct password sees
    // just what that call added.
    EXPECT_EQ(meldungen.nimm(), (std::vector{Falsch, Falsch}));
    EXPECT_EQ(hauptfenster::pruefeEingabe("Geheim", gespeichert, fehlversuche),
              Passwortergebnis::Richtig);
    EXPECT_TRUE(meldungen.nimm().empty());
    // The correct entry does not reset the counter: the two failures before it still stand.
    EXPECT_EQ(fehlversuche, 2);
}

TEST(HauptfensterPasswort, DreimalFalschBeendet)
{
    Meldungsrekorder meldungen;
    const std::string gespeichert = settings::bildePasswortHash("Geheim");
    std::int32_t fehlversuche = 0;
    // Gross- und Kleinschreibung zaehlt.
    for (const char* versuch : {"GEHEIM", "geheim"})
        EXPECT_EQ(hauptfenster::pruefeEingabe(versuch, gespeichert, fehlversuche),
                  Passwortergebnis::Falsch);
    // The trailing space alone makes this the third failure, which yields Beenden and adds the
    // closing message after the usual one.
    EXPECT_EQ(hauptfenster::pruefeEingabe("Geheim ", gespeichert, fehlversuche),
              Passwortergebnis::Beenden);
    EXPECT_EQ(meldungen.nimm(), (std::vector{Falsch, Falsch, Falsch, Ende}));
}

TEST(HauptfensterPasswort, KlartextAusAlterDatei)
{
    Meldungsrekorder meldungen;
    std::int32_t fehlversuche = 0;
    // The stored value is no hash here and is compared as it stands, with case: "Alt" fails, "alt"
    // passes.
    EXPECT_EQ(hauptfenster::pruefeEingabe("Alt", "alt", fehlversuche), Passwortergebnis::Falsch);
    EXPECT_EQ(hauptfenster::pruefeEingabe("alt", "alt", fehlversuche), Passwortergebnis::Richtig);
    EXPECT_EQ(meldungen.nimm(), std::vector{Falsch});
}

} // namespace
