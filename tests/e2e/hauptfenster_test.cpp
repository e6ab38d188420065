#include <gtest/gtest.h>

#include "gemeinsam/endehilfe.h"
#include "gemeinsam/testverzeichnis.h"
#include "gemeinsam/xsitzung.h"
#include "settings/passwort.h"
#include "settings/setupdatei.h"

namespace {

using ende::legeSetupAn;
using ende::legeSkriptAn;
using ende::naechsteMeldung;

TEST(EndeHauptfenster, EinTastendruckStartetDieListeUndBeendet)
{
    for (const char* taste : {"Return", "space"}) {
        SCOPED_TRACE(taste);
        XSitzung sitzung;
        const auto protokoll = sitzung.verzeichnis() / "protokoll.txt";
        const auto eins = legeSkriptAn(sitzung.verzeichnis() / "eins", "eins", protokoll);
        const auto zwei = legeSkriptAn(sitzung.verzeichnis() / "zwei", "zwei", protokoll);
        legeSetupAn(sitzung, [&](settings::TSetup& setup) {
            setup.DFUE = "false";
            setup.Schliessen = "true";
            setup.Programme[1] = {eins.string(), eins.parent_path().string(), "1"};
            setup.Programme[2] = {zwei.string(), zwei.parent_path().string(), "2"};
            setup.Aufrufnummer = 3;
        });
        sitzung.starte();
        const std::string haupt = sitzung.warteAufFenster("Kettenruf");
        ASSERT_FALSE(haupt.empty());
        EXPECT_FALSE(sitzung.fensterSichtbar("Hinweis"));
        sitzung.taste(haupt, taste);
        EXPECT_TRUE(sitzung.warteAufEnde());

        const std::vector<std::string> aufrufe = ende::aufrufe(protokoll, 3);
        const std::string basis = sitzung.verzeichnis().string();
        EXPECT_EQ(aufrufe,
                  (std::vector<std::string>{"eins " + basis + "/eins", "zwei " + basis + "/zwei",
                                            "zwei " + basis + "/zwei"}));
    }
}

class EndeHauptfensterPasswort : public testing::Test {
protected:
    void SetUp() override
    {
        legeSetupAn(sitzung, [](settings::TSetup& setup) {
            setup.Passwort = settings::bildePasswortHash("Geheim");
        });
        sitzung.starte();
        abfrage = sitzung.warteAufFenster("Passwort");
        ASSERT_FALSE(abfrage.empty());
        EXPECT_FALSE(sitzung.fensterSichtbar("Kettenruf"));
    }
    // Tippt ohne Klick: das Eingabefeld hat den Fokus.
    void gibEin(const std::string& text)
    {
        sitzung.taste(abfrage, "ctrl+a");
        sitzung.tippe(abfrage, text);
        sitzung.taste(abfrage, "Return");
    }
    void bestaetige()
    {
        meldung = naechsteMeldung(sitzung, meldung);
        ASSERT_FALSE(meldung.empty());
        sitzung.taste(meldung, "Return");
    }

    XSitzung sitzung;
    std::string abfrage;
    std::string meldung;
};

TEST_F(EndeHauptfensterPasswort, DreiFalscheEingabenBeenden)
{
    for (const char* falsch : {"geheim", "GEHEIM", "x"}) {
        gibEin(falsch);
        bestaetige();
        EXPECT_TRUE(sitzung.laeuft());
    }
    bestaetige();
    EXPECT_TRUE(sitzung.warteAufEnde());
}

TEST_F(EndeHauptfensterPasswort, RichtigesPasswortZeigtDasHauptfenster)
{
    gibEin("falsch");
    bestaetige();
    EXPECT_TRUE(sitzung.warteBisVerschwunden("Kettenruf"));
    // Nach der Meldung tippt der Benutzer gleich weiter in die Abfrage.
    std::string fokus;
    XSitzung::warteBis([&] {
        fokus = sitzung.xdotool({"getwindowfocus", "getwindowname"});
        return fokus == "Passwort\n";
    });
    EXPECT_EQ(fokus, "Passwort\n");
    gibEin("Geheim");
    EXPECT_TRUE(sitzung.warteBisVerschwunden("Passwort"));
    const std::string haupt = sitzung.warteAufFenster("Kettenruf");
    ASSERT_FALSE(haupt.empty());
    sitzung.taste(haupt, "F1");
    EXPECT_TRUE(sitzung.warteAufEnde());
}

} // namespace
