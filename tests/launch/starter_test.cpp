/*
 * Checks how programs are handed to the shell; a Shellrekorder collects the calls in its list
 * starts. One test passes very long strings through starteProgramm. The other fills the places of
 * a TSetup, runs starteProgrammfolge and compares the recorded starts with the expected order.
 * Only this record is compared, so the invented paths need not exist.
 */
#include <gtest/gtest.h>

#include "gemeinsam/shellrekorder.h"
#include "launch/starter.h"
#include "settings/setup.h"

namespace {

settings::TSetup leeresSetup()
{
    settings::TSetup setup;
    // A case fills just the front places, so the ones behind them must count as empty, or the run
    // would not stop there.
    for (auto& eintrag : setup.Programme)
        eintrag = settings::leeresProgramm();
    return setup;
}

// The places hold no parameters, so the expected start carries an empty string there.
Start start(const std::string& datei, const std::string& verzeichnis)
{
    return {datei, "", verzeichnis, base::SW_SHOWNORMAL};
}

} // namespace

TEST(LaunchStarter, ProgrammGehtGanzAnDieShell)
{
    Shellrekorder shell;
    const std::string lang(300, 'x'); // laenger als jeder alte Puffer
    launch::starteProgramm("/bin/" + lang, "-a " + lang, "/tmp/" + lang, base::SW_SHOWNORMAL);
    ASSERT_EQ(shell.starts.size(), 1u);
    EXPECT_EQ(shell.starts[0],
              (Start{"/bin/" + lang, "-a " + lang, "/tmp/" + lang, base::SW_SHOWNORMAL}));
}

TEST(LaunchStarter, FolgeStartetInPlatzreihenfolgeBisZumErstenUnbesetzten)
{
    struct Fall {
        const char* name;
        std::vector<settings::TProgrammEintrag> plaetze; // ab Platz 1, Rest leer
        std::vector<Start> erwartet;
    };
    const std::string kein(settings::KeinVerzeichnis);
    // Counts 1, 2, 1 give /a, /b, /b, /c. The word "zwei" ends the run, so /c stays out, whereas 0
    // and -3 merely skip their place; "$2" yields two starts.
    const std::vector<Fall> faelle = {
        {"Platz 1 leer", {}, {}},
        {"Anzahlen 1, 2, 1",
         {{"/a", "/da", "1"}, {"/b", "/db", "2"}, {"/c", "/dc", "1"}},
         {start("/a", "/da"), start("/b", "/db"), start("/b", "/db"), start("/c", "/dc")}},
        {"Anzahl keine Zahl haelt an",
         {{"/a", "/da", "1"}, {"/b", "/db", "zwei"}, {"/c", "/dc", "1"}},
         {start("/a", "/da")}},
        {"0 und -3 starten nichts, der Lauf geht weiter",
         {{"/a", "/da", "0"}, {"/b", "/db", "-3"}, {"/c", "/dc", "$2"}},
         {start("/c", "/dc"), start("/c", "/dc")}},
        {"Platzhalter im Verzeichnis haelt an",
         {{"/a", "/da", "1"}, {"/b", kein, "1"}, {"/c", "/dc", "1"}},
         {start("/a", "/da")}},
        {"alle neun Plaetze",
         {{"/1", "/d", "1"},
          {"/2", "/d", "1"},
          {"/3", "/d", "1"},
          {"/4", "/d", "1"},
          {"/5", "/d", "1"},
          {"/6", "/d", "1"},
          {"/7", "/d", "1"},
          {"/8", "/d", "1"},
          {"/9", "/d", "1"}},
         {start("/1", "/d"), start("/2", "/d"), start("/3", "/d"), start("/4", "/d"),
          start("/5", "/d"), start("/6", "/d"), start("/7", "/d"), start("/8", "/d"),
          start("/9", "/d")}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        settings::TSetup setup = leeresSetup();
        // Places count from 1: element 0 of a case goes to Programme[1].
        for (std::size_t i = 0; i < fall.plaetze.size(); ++i)
            setup.Programme[static_cast<int>(i) + 1] = fall.plaetze[i];
        // The copy proves that the run leaves the setup itself unchanged.
        const settings::TSetup vorher = setup;
        Shellrekorder shell;
        launch::starteProgrammfolge(setup);
        EXPECT_EQ(shell.starts, fall.erwartet);
        EXPECT_EQ(setup, vorher);
    }
}
