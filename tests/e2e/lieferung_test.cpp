// Installiert in einen Ordner ohne Schreibrecht: der erste Start meldet den Zugriffsfehler,
// danach ist das Hauptfenster mit den Standardwerten da, und nichts wird geschrieben.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>

#include "gemeinsam/xsitzung.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Uhr = std::chrono::steady_clock;

// Das erste sichtbare Fenster "Kettenruf", das kein Meldungskasten ist.
std::string warteAufHauptfenster(XSitzung& sitzung)
{
    const auto ende = Uhr::now() + 20s;
    while (Uhr::now() < ende) {
        std::istringstream liste(
            sitzung.xdotool({"search", "--onlyvisible", "--name", "^Kettenruf$"}));
        for (std::string kennung; std::getline(liste, kennung);)
            if (!sitzung.istDialog(kennung))
                return kennung;
        std::this_thread::sleep_for(100ms);
    }
    return {};
}

TEST(EndeLieferung, NurLesbarerProgrammordnerMeldetZugriffsfehlerUndBleibtBenutzbar)
{
    XSitzung sitzung;
    // Wie nach einer Installation nach /usr: bin/ gehoert root, der Benutzer darf nur lesen.
    const fs::path bin = sitzung.verzeichnis() / "bin";
    fs::create_directory(bin);
    fs::rename(sitzung.verzeichnis() / "kettenruf", bin / "kettenruf");
    fs::create_symlink(bin / "kettenruf", sitzung.verzeichnis() / "kettenruf");
    fs::permissions(bin, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read |
                             fs::perms::others_exec);
    sitzung.starteUnprivilegiert();

    const std::string kasten = sitzung.warteAufFenster("Kettenruf", 20s);
    ASSERT_FALSE(kasten.empty());
    ASSERT_TRUE(sitzung.istDialog(kasten));
    EXPECT_NE(sitzung.kastentext(kasten).find("Dateizugriff verweigert"), std::string::npos);
    sitzung.taste(kasten, "Return");

    const std::string haupt = warteAufHauptfenster(sitzung);
    ASSERT_FALSE(haupt.empty());
    EXPECT_FALSE(sitzung.fensterSichtbar("Hinweis"));
    EXPECT_FALSE(sitzung.fensterSichtbar("Passwort"));

    // Escape klickt den Ende-Knopf der Standardbelegung.
    sitzung.taste(haupt, "Escape");
    EXPECT_TRUE(sitzung.warteAufEnde(20s));
    EXPECT_EQ(std::distance(fs::directory_iterator(bin), fs::directory_iterator()), 1);
}

} // namespace
