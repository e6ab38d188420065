/*
 * Checks how app::leseEinstellungen reports trouble with setup.cfg. A file that cannot be created
 * comes back as a returned error together with default values, whereas a file that exists but
 * cannot be read leads to a thrown Plattformfehler. With a readable or creatable file it returns
 * no error.
 */
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/setuplesen.h"
#include "base/dateisystem.h"
#include "gemeinsam/testverzeichnis.h"
#include "settings/setupdatei.h"
#include "settings/setuphilfe.h"

namespace {

// Was ein frisch angelegtes setup.cfg beim Lesen ergibt.
settings::TSetup frischGelesen()
{
    // Declared first so that the directory exists while lesesetup creates and reads the file in
    // it.
    const Testverzeichnis verzeichnis;
    settings::TSetup setup;
    settings::TLaufzustand zustand;
    settings::lesesetup(setup, zustand);
    return setup;
}

TEST(LieferungSetupLesen, NichtAnlegbarGibtDenFehlerUndDieWerteDerStandarddatei)
{
    // Fetched before this test sets up its own directory, so the two directories do not overlap in
    // time.
    const settings::TSetup erwartet = frischGelesen();
    const Testverzeichnis verzeichnis;
    const auto ordner = verzeichnis.pfad() / "fehlt";
    base::setzeProgrammVerzeichnis(ordner);
    verzeichnis.sperreKonfigurationsordner();
    settings::TSetup setup;
    // Leftovers in a number and in a nested text show that the whole structure is replaced, not
    // just its empty fields.
    setup.Groesse = 5;
    setup.Startsoftware[2].Beschriftung = "vom letzten Lesen";
    settings::TLaufzustand zustand;

    const auto fehler = app::leseEinstellungen(setup, zustand);
    ASSERT_TRUE(fehler.has_value());
    EXPECT_EQ(fehler->text(), "Datei nicht gefunden");
    EXPECT_EQ(setup, erwartet);
    // Nothing was created, so this does not count as a first start.
    EXPECT_FALSE(zustand.ErsterStart);
    EXPECT_FALSE(std::filesystem::exists(ordner));
}

TEST(LieferungSetupLesen, VorhandeneOderAnlegbareDateiWieLesesetup)
{
    const Testverzeichnis verzeichnis;
    settings::TSetup setup;
    settings::TLaufzustand zustand;
    EXPECT_FALSE(app::leseEinstellungen(setup, zustand).has_value());
    EXPECT_TRUE(zustand.ErsterStart);
    EXPECT_TRUE(std::filesystem::is_regular_file(verzeichnis.setupCfg()));

    setup.Normalcaption = "Los";
    settings::schreibsetup(setup);
    settings::TSetup gelesen;
    // The first call left ErsterStart true; without this reset the check at the end could not tell
    // whether the second read set it.
    zustand = {};
    EXPECT_FALSE(app::leseEinstellungen(gelesen, zustand).has_value());
    EXPECT_EQ(gelesen.Normalcaption, "Los");
    EXPECT_FALSE(zustand.ErsterStart);
}

// An error that is thrown must leave the caller's structure as it was, unlike the returned error,
// which comes with defaults.
TEST(LieferungSetupLesen, VerzeichnisStattDateiGehtAlsFehlerWeiter)
{
    const Testverzeichnis verzeichnis;
    std::filesystem::create_directory(verzeichnis.setupCfg());
    settings::TSetup setup;
    settings::TLaufzustand zustand;
    try {
        app::leseEinstellungen(setup, zustand);
        ADD_FAILURE() << "kein Fehler";
    } catch (const settings::SetupNichtAngelegt&) {
        // Told apart from the general error because something does exist at this path, even if it
        // is not a file.
        ADD_FAILURE() << "als nicht angelegt gemeldet";
    } catch (const base::Plattformfehler& fehler) {
        EXPECT_EQ(fehler.text(), "Dateizugriff verweigert");
    }
    EXPECT_EQ(setup, settings::TSetup{});
}

TEST(LieferungSetupLesen, UnlesbareDateiGehtAlsFehlerWeiter)
{
    const Testverzeichnis verzeichnis;
    Testverzeichnis::schreibe(verzeichnis.setupCfg(), "Kettenruf\r\n");
    ASSERT_EQ(::chmod(verzeichnis.setupCfg().c_str(), 0), 0);
    // Root is not stopped by file mode 0, so the read has to run as another user. That user is
    // given the directory, while the file in it stays closed to him.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(verzeichnis.pfad().c_str(), setuptest::Niemand, setuptest::Niemand), 0);
    }
    // Each outcome becomes a distinct text, so one comparison covers them all. The literals are
    // wrapped in std::string because all returns of the lambda must have the same type.
    const std::string ergebnis = setuptest::alsNiemand([] {
        settings::TSetup setup;
        settings::TLaufzustand zustand;
        try {
            if (const auto fehler = app::leseEinstellungen(setup, zustand))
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
