/*
 * Checks how reading the settings reports its failures. A file that cannot be created comes back
 * as a return value with the defaults filled in, while a file that exists but cannot be read
 * leaves as an exception. Each test sets up its own directory before it reads, so no settings
 * carry over between them.
 */
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/dateisystem.h"
#include "gemeinsam/testverzeichnis.h"
#include "hauptfenster/hauptfensterlogik.h"
#include "settings/setupdatei.h"
#include "settings/setuphilfe.h"

namespace {

// Was ein frisch angelegtes setup.cfg beim Lesen ergibt.
settings::TSetup frischGelesen()
{
    // This directory lasts just for the function, so the expected values come from a separate read
    // and the caller can set up its own directory afterwards.
    const Testverzeichnis verzeichnis;
    settings::Setupdatei datei;
    datei.lesesetup();
    return datei.setup;
}

TEST(LieferungSetupLesen, NichtAnlegbarGibtDenFehlerUndDieWerteDerStandarddatei)
{
    const settings::TSetup erwartet = frischGelesen();
    const Testverzeichnis verzeichnis;
    const auto ordner = verzeichnis.pfad() / "fehlt";
    base::setzeProgrammVerzeichnis(ordner);
    verzeichnis.sperreKonfigurationsordner();
    settings::Setupdatei datei;
    // Two stale values, one of them deep in a list entry. The comparison with erwartet shows that
    // the whole setup is replaced and not merged.
    datei.setup.Groesse = 5;
    datei.setup.Startsoftware[2].Beschriftung = "vom letzten Lesen";

    const auto fehler = hauptfenster::leseEinstellungen(datei);
    ASSERT_TRUE(fehler.has_value());
    EXPECT_EQ(fehler->text(), "Datei nicht gefunden");
    EXPECT_EQ(datei.setup, erwartet);
    // A failed creation does not count as a first start, unlike the successful creation in the
    // next test.
    EXPECT_FALSE(datei.lauf.ErsterStart);
    EXPECT_FALSE(std::filesystem::exists(ordner));
}

TEST(LieferungSetupLesen, VorhandeneOderAnlegbareDateiWieLesesetup)
{
    const Testverzeichnis verzeichnis;
    settings::Setupdatei datei;
    EXPECT_FALSE(hauptfenster::leseEinstellungen(datei).has_value());
    EXPECT_TRUE(datei.lauf.ErsterStart);
    EXPECT_TRUE(std::filesystem::is_regular_file(verzeichnis.setupCfg()));

    datei.setup.Normalcaption = "Los";
    datei.schreibsetup();
    // A fresh object, so "Los" can only come from the file; as that now exists, ErsterStart stays
    // false.
    settings::Setupdatei gelesen;
    EXPECT_FALSE(hauptfenster::leseEinstellungen(gelesen).has_value());
    EXPECT_EQ(gelesen.setup.Normalcaption, "Los");
    EXPECT_FALSE(gelesen.lauf.ErsterStart);
}

TEST(LieferungSetupLesen, VerzeichnisStattDateiGehtAlsFehlerWeiter)
{
    const Testverzeichnis verzeichnis;
    // The name is taken, so this is an access error and not a failed creation.
    std::filesystem::create_directory(verzeichnis.setupCfg());
    settings::Setupdatei datei;
    try {
        hauptfenster::leseEinstellungen(datei);
        ADD_FAILURE() << "kein Fehler";
    } catch (const settings::SetupNichtAngelegt&) {
        ADD_FAILURE() << "als nicht angelegt gemeldet";
    } catch (const base::Plattformfehler& fehler) {
        EXPECT_EQ(fehler.text(), "Dateizugriff verweigert");
    }
    // When the exception leaves, the setup still holds its initial values; the defaults are not
    // filled in here.
    EXPECT_EQ(datei.setup, settings::TSetup{});
}

TEST(LieferungSetupLesen, UnlesbareDateiGehtAlsFehlerWeiter)
{
    const Testverzeichnis verzeichnis;
    Testverzeichnis::schreibe(verzeichnis.setupCfg(), "Kettenruf\r\n");
    // Mode 0 does not stop root from reading, so the read further down runs as an unprivileged
    // user.
    ASSERT_EQ(::chmod(verzeichnis.setupCfg().c_str(), 0), 0);
    if (::geteuid() == 0) {
        // That user needs access to the directory itself; the file keeps its owner and its mode 0.
        ASSERT_EQ(::chown(verzeichnis.pfad().c_str(), setuptest::Niemand, setuptest::Niemand), 0);
    }
    // Each outcome gets its own text, so the single comparison at the end tells a returned error,
    // the wrong exception, the right one and no error apart.
    const std::string ergebnis = setuptest::alsNiemand([] {
        settings::Setupdatei datei;
        try {
            if (const auto fehler = hauptfenster::leseEinstellungen(datei))
                return "zurueckgegeben: " + fehler->text();
        } catch (const settings::SetupNichtAngelegt&) {
            return std::string("als nicht angelegt gemeldet");
        } catch (const base::Plattformfehler& fehler) {
            return fehler.text();
        }
        return std::string("kein Fehler");
    });
    EXPECT_EQ(ergebnis, "Dateizugriff verweigert");
}

} // namespace
