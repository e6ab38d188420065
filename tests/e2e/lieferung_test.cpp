// Installiert in einen Ordner ohne Schreibrecht: setup.cfg kommt in den Konfigurationsordner des
// Benutzers. Laesst sich auch der nicht anlegen, meldet der erste Start den Zugriffsfehler, danach
// ist das Hauptfenster mit den Standardwerten da, und nichts wird geschrieben.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

#include "gemeinsam/xsitzung.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Wie nach einer Installation nach /usr: bin/ gehoert root, der Benutzer darf nur lesen.
fs::path nurLesbarerProgrammordner(XSitzung& sitzung)
{
    const fs::path bin = sitzung.verzeichnis() / "bin";
    fs::create_directory(bin);
    fs::rename(sitzung.verzeichnis() / "kettenruf", bin / "kettenruf");
    fs::create_symlink(bin / "kettenruf", sitzung.verzeichnis() / "kettenruf");
    fs::permissions(bin, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read |
                             fs::perms::others_exec);
    return bin;
}

std::size_t eintraege(const fs::path& ordner)
{
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(ordner), fs::directory_iterator()));
}

TEST(EndeLieferung, NurLesbarerProgrammordnerNimmtDenKonfigurationsordnerDesBenutzers)
{
    XSitzung sitzung;
    const fs::path bin = nurLesbarerProgrammordner(sitzung);
    // Das Heimatverzeichnis des Benutzers ist das der Sitzung; XDG_CONFIG_HOME fehlt.
    sitzung.starteUnprivilegiert({"XDG_CONFIG_HOME="});

    const std::string hinweis = sitzung.warteAufFenster("Hinweis", 20s);
    ASSERT_FALSE(hinweis.empty());
    const fs::path ordner = sitzung.verzeichnis() / ".config" / "kettenruf";
    std::ifstream datei(ordner / "setup.cfg", std::ios::binary);
    std::size_t zeilen = 0;
    for (std::string zeile; std::getline(datei, zeile);)
        ++zeilen;
    EXPECT_EQ(zeilen, 69U);
    struct stat info {};
    ASSERT_EQ(::stat(ordner.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700U);

    sitzung.taste(hinweis, "Escape");
    const std::string haupt = sitzung.warteAufKettenruf(false, 20s);
    ASSERT_FALSE(haupt.empty());
    sitzung.taste(haupt, "F1");
    EXPECT_TRUE(sitzung.warteAufEnde(20s));
    EXPECT_EQ(eintraege(bin), 1U);
}

TEST(EndeLieferung, OhneBeschreibbarenOrtMeldetDerStartDenZugriffsfehlerUndBleibtBenutzbar)
{
    XSitzung sitzung;
    const fs::path bin = nurLesbarerProgrammordner(sitzung);
    // Auch der Konfigurationsordner laesst sich nicht anlegen.
    sitzung.starteUnprivilegiert({"XDG_CONFIG_HOME=" + bin.string()});

    const std::string kasten = sitzung.warteAufFenster("Kettenruf", 20s);
    ASSERT_FALSE(kasten.empty());
    ASSERT_TRUE(sitzung.istDialog(kasten));
    // Der Konfigurationsordner waere das Programm selbst: abgelehnt.
    EXPECT_NE(sitzung.kastentext(kasten).find("Der Ordner für die Einstellungen"),
              std::string::npos);
    sitzung.taste(kasten, "Return");

    const std::string haupt = sitzung.warteAufKettenruf(false, 20s);
    ASSERT_FALSE(haupt.empty());
    EXPECT_FALSE(sitzung.fensterSichtbar("Hinweis"));
    EXPECT_FALSE(sitzung.fensterSichtbar("Passwort"));

    // Escape klickt den Ende-Knopf der Standardbelegung.
    sitzung.taste(haupt, "Escape");
    EXPECT_TRUE(sitzung.warteAufEnde(20s));
    EXPECT_EQ(eintraege(bin), 1U);
    EXPECT_FALSE(fs::exists(sitzung.verzeichnis() / ".config"));
}

} // namespace
