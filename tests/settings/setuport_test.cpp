// Wo setup.cfg liegt: neben dem Programm, wenn es dort geschrieben werden kann, sonst im
// Konfigurationsordner des Benutzers. Die Rechte gelten nur fuer einen Benutzer ohne Vorrechte.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "base/dateisystem.h"
#include "gemeinsam/testverzeichnis.h"
#include "settings/setupdatei.h"
#include "settings/setuphilfe.h"

namespace {

namespace fs = std::filesystem;

// Unter root gehoert der Ordner danach dem Benutzer, als der die Probe laeuft.
void fuerDenPruefer(const fs::path& pfad, mode_t modus)
{
    ASSERT_EQ(::chmod(pfad.c_str(), modus), 0);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(pfad.c_str(), setuptest::Niemand, setuptest::Niemand), 0);
    }
}

void ordner(const fs::path& pfad, mode_t modus, bool gehoertDemPruefer)
{
    fs::create_directories(pfad);
    if (gehoertDemPruefer) {
        fuerDenPruefer(pfad, modus);
    } else {
        ASSERT_EQ(::chmod(pfad.c_str(), modus), 0);
    }
}

std::string relativ(const fs::path& pfad, const fs::path& basis)
{
    return pfad.lexically_relative(basis).string();
}

TEST(SettingsSetupOrt, NebenDemProgrammOderImKonfigurationsordner)
{
    struct Fall {
        const char* name;
        bool programmordnerBeschreibbar;
        bool beschreibbaresSetupDaneben;
        const char*
            xdg; // nullptr: nicht gesetzt; "relativ": kein absoluter Pfad; sonst Ordner im Test
        bool xdgBeschreibbar;
        const char* erwartet; // relativ zum Testordner
    };
    const Fall faelle[] = {
        {"beschreibbarer Programmordner", true, false, "xdg", true, "prog/setup.cfg"},
        {"tragbare Kopie im gesperrten Ordner", false, true, "xdg", true, "prog/setup.cfg"},
        {"gesperrter Ordner, XDG_CONFIG_HOME", false, false, "xdg", true,
         "xdg/kettenruf/setup.cfg"},
        {"gesperrter Ordner, XDG_CONFIG_HOME fehlt", false, false, nullptr, true,
         "heim/.config/kettenruf/setup.cfg"},
        {"gesperrter Ordner, XDG_CONFIG_HOME relativ", false, false, "relativ", true,
         "heim/.config/kettenruf/setup.cfg"},
        {"nirgends beschreibbar", false, false, "xdg", false, "prog/setup.cfg"},
    };
    for (const Fall& f : faelle) {
        Testverzeichnis dir;
        const fs::path basis = dir.pfad();
        ASSERT_EQ(::chmod(basis.c_str(), 0755), 0);
        const fs::path programm = basis / "prog";
        fs::create_directory(programm);
        if (f.beschreibbaresSetupDaneben) {
            Testverzeichnis::schreibe(programm / "setup.cfg", "");
            fuerDenPruefer(programm / "setup.cfg", 0644);
        }
        ordner(programm, f.programmordnerBeschreibbar ? 0755 : 0555, f.programmordnerBeschreibbar);
        ordner(basis / "heim", 0755, true);
        ordner(basis / "xdg", f.xdgBeschreibbar ? 0755 : 0555, f.xdgBeschreibbar);
        base::setzeProgrammVerzeichnis(programm);

        const std::string ergebnis = setuptest::alsNiemand([&]() -> std::string {
            ::setenv("HOME", (basis / "heim").c_str(), 1);
            if (!f.xdg)
                ::unsetenv("XDG_CONFIG_HOME");
            else if (std::string(f.xdg) == "relativ")
                ::setenv("XDG_CONFIG_HOME", "relativ/conf", 1);
            else
                ::setenv("XDG_CONFIG_HOME", (basis / f.xdg).c_str(), 1);
            return relativ(settings::setupPfad(), basis);
        });
        EXPECT_EQ(ergebnis, f.erwartet) << f.name;
    }
}

TEST(SettingsSetupOrt, LesenLegtDieDateiImGeschuetztenKonfigurationsordnerAnUndSchreibenTrifftSie)
{
    Testverzeichnis dir;
    const fs::path basis = dir.pfad();
    ASSERT_EQ(::chmod(basis.c_str(), 0755), 0);
    ordner(basis / "prog", 0555, false);
    ordner(basis / "heim", 0755, true);
    base::setzeProgrammVerzeichnis(basis / "prog");

    const std::string ergebnis = setuptest::alsNiemand([&]() -> std::string {
        ::setenv("HOME", (basis / "heim").c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
        settings::TSetup setup;
        settings::TLaufzustand lauf;
        settings::lesesetup(setup, lauf);
        setup.Normalcaption = "Los";
        settings::schreibsetup(setup);
        settings::TSetup zurueck;
        settings::lesesetup(zurueck, lauf);
        return zurueck.Normalcaption;
    });
    EXPECT_EQ(ergebnis, "Los");
    const fs::path ordnerDerDatei = basis / "heim/.config/kettenruf";
    struct stat info {};
    ASSERT_EQ(::stat(ordnerDerDatei.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0700U);
    EXPECT_TRUE(fs::is_regular_file(ordnerDerDatei / "setup.cfg"));
    EXPECT_TRUE(fs::is_empty(basis / "prog"));
}

} // namespace
