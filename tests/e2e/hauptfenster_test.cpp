#include <algorithm>
#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

#include "gemeinsam/testverzeichnis.h"
#include "gemeinsam/xsitzung.h"
#include "settings/passwort.h"
#include "settings/setupdatei.h"

namespace {

using namespace std::chrono_literals;

// Einstellungen wie nach dem ersten Start, veraendert und als setup.cfg neben das Programm gelegt.
void legeSetupAn(const XSitzung& sitzung, const std::function<void(settings::TSetup&)>& aendere)
{
    const Testverzeichnis werkstatt;
    settings::TSetup setup;
    settings::TLaufzustand zustand;
    settings::lesesetup(setup, zustand);
    aendere(setup);
    settings::schreibsetup(setup);
    Testverzeichnis::schreibe(sitzung.setupCfg(), Testverzeichnis::lies(werkstatt.setupCfg()));
}

// Ein Skript in eigenem Verzeichnis, das PID, Namen und Arbeitsverzeichnis ins Protokoll schreibt.
std::filesystem::path legeSkriptAn(const std::filesystem::path& verzeichnis,
                                   const std::string& name, const std::filesystem::path& protokoll)
{
    std::filesystem::create_directory(verzeichnis);
    const auto skript = verzeichnis / "aufnahme";
    std::ofstream(skript) << "#!/bin/sh\necho \"$$ " << name << " $(pwd)\" >> '"
                          << protokoll.string() << "'\n";
    std::filesystem::permissions(skript, std::filesystem::perms::owner_all |
                                             std::filesystem::perms::group_read |
                                             std::filesystem::perms::others_read);
    return skript;
}

std::vector<std::string> zeilen(const std::filesystem::path& datei)
{
    std::vector<std::string> ergebnis;
    std::istringstream ein(Testverzeichnis::lies(datei));
    for (std::string zeile; std::getline(ein, zeile);)
        ergebnis.push_back(zeile);
    return ergebnis;
}

// Der naechste sichtbare "Kettenruf"-Meldungskasten, der nicht alt ist.
std::string naechsteMeldung(XSitzung& sitzung, const std::string& alt)
{
    const auto ende = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < ende) {
        std::istringstream gefunden(
            sitzung.xdotool({"search", "--onlyvisible", "--name", "^Kettenruf$"}));
        for (std::string kennung; std::getline(gefunden, kennung);)
            if (kennung != alt)
                return kennung;
        std::this_thread::sleep_for(100ms);
    }
    return {};
}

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

        std::vector<std::string> aufrufe;
        for (int versuch = 0; versuch < 100 && aufrufe.size() < 3; ++versuch) {
            std::this_thread::sleep_for(50ms);
            aufrufe = zeilen(protokoll);
        }
        // Nach PID geordnet: die Reihenfolge der Starts.
        std::sort(aufrufe.begin(), aufrufe.end(), [](const std::string& a, const std::string& b) {
            return std::stol(a) < std::stol(b);
        });
        for (auto& zeile : aufrufe)
            zeile = zeile.substr(zeile.find(' ') + 1);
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
    for (int versuch = 0; versuch < 20 && fokus != "Passwort\n"; ++versuch) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        fokus = sitzung.xdotool({"getwindowfocus", "getwindowname"});
    }
    EXPECT_EQ(fokus, "Passwort\n");
    gibEin("Geheim");
    EXPECT_TRUE(sitzung.warteBisVerschwunden("Passwort"));
    const std::string haupt = sitzung.warteAufFenster("Kettenruf");
    ASSERT_FALSE(haupt.empty());
    sitzung.taste(haupt, "F1");
    EXPECT_TRUE(sitzung.warteAufEnde());
}

} // namespace
