#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>

#include "gemeinsam/testverzeichnis.h"
#include "gemeinsam/xsitzung.h"
#include "settings/setupdatei.h"

namespace {

// Die Standarddatei, wie das Programm sie selbst schreibt.
std::string standarddatei()
{
    const Testverzeichnis verzeichnis;
    settings::Setupdatei datei;
    datei.standardsetup();
    return Testverzeichnis::lies(verzeichnis.setupCfg());
}

TEST(EndeStart, ErsterStartLegtSetupAnUndZeigtDenHinweis)
{
    XSitzung sitzung;
    sitzung.starte();
    const std::string hinweis = sitzung.warteAufFenster("Hinweis");
    ASSERT_FALSE(hinweis.empty());
    EXPECT_FALSE(sitzung.fensterSichtbar("Kettenruf"));
    EXPECT_EQ(Testverzeichnis::lies(sitzung.setupCfg()), standarddatei());

    sitzung.taste(hinweis, "Escape");
    const std::string haupt = sitzung.warteAufFenster("Kettenruf");
    ASSERT_FALSE(haupt.empty());
    EXPECT_TRUE(sitzung.warteBisVerschwunden("Hinweis"));

    sitzung.taste(haupt, "F1");
    EXPECT_TRUE(sitzung.warteAufEnde());
}

TEST(EndeStart, SchliessenDesHauptfenstersBeendetDasProgramm)
{
    XSitzung sitzung;
    sitzung.starte();
    const std::string hinweis = sitzung.warteAufFenster("Hinweis");
    ASSERT_FALSE(hinweis.empty());
    // Das Kreuz eines Fenstermanagers (WM_DELETE_WINDOW) wirkt im Hinweis wie Escape.
    sitzung.bitteSchliessen(hinweis);
    const std::string haupt = sitzung.warteAufFenster("Kettenruf");
    ASSERT_FALSE(haupt.empty());
    sitzung.schliesse(haupt);
    EXPECT_TRUE(sitzung.warteAufEnde());
}

// Die Sitzung selbst laesst den Test scheitern, wenn das Programm am Ende noch laeuft oder nicht
// sauber endet (etwa ein Sanitizer-Befund), und startet keine zweite Kopie neben der ersten.
TEST(EndeSitzung, LaufendesOderUnsauberEndendesProgrammLaesstDenTestScheitern)
{
    EXPECT_NONFATAL_FAILURE(
        {
            XSitzung sitzung;
            sitzung.starte();
            EXPECT_FALSE(sitzung.warteAufFenster("Hinweis").empty());
            EXPECT_THROW(sitzung.starte(), std::logic_error);
        },
        "lief am Ende des Tests noch");
    EXPECT_NONFATAL_FAILURE(
        {
            XSitzung sitzung;
            sitzung.starte();
            EXPECT_FALSE(sitzung.warteAufFenster("Hinweis").empty());
            ::kill(sitzung.programmPid(), SIGABRT);
            sitzung.warteAufEnde();
        },
        "endete nicht sauber");
}

} // namespace
