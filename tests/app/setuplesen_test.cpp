#include <filesystem>
#include <gtest/gtest.h>

#include "app/setuplesen.h"
#include "base/dateisystem.h"
#include "gemeinsam/testverzeichnis.h"
#include "settings/setupdatei.h"

namespace {

// Was ein frisch angelegtes setup.cfg beim Lesen ergibt.
settings::TSetup frischGelesen()
{
    const Testverzeichnis verzeichnis;
    settings::TSetup setup;
    settings::TLaufzustand zustand;
    settings::lesesetup(setup, zustand);
    return setup;
}

TEST(LieferungSetupLesen, NichtAnlegbarGibtDenFehlerUndDieWerteDerStandarddatei)
{
    const settings::TSetup erwartet = frischGelesen();
    const Testverzeichnis verzeichnis;
    const auto ordner = verzeichnis.pfad() / "fehlt";
    base::setzeProgrammVerzeichnis(ordner);
    settings::TSetup setup;
    setup.Groesse = 5;
    setup.Startsoftware[2].Beschriftung = "vom letzten Lesen";
    settings::TLaufzustand zustand;

    const auto fehler = app::leseEinstellungen(setup, zustand);
    ASSERT_TRUE(fehler.has_value());
    EXPECT_EQ(fehler->text(), "Datei nicht gefunden");
    EXPECT_EQ(setup, erwartet);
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
    zustand = {};
    EXPECT_FALSE(app::leseEinstellungen(gelesen, zustand).has_value());
    EXPECT_EQ(gelesen.Normalcaption, "Los");
    EXPECT_FALSE(zustand.ErsterStart);
}

TEST(LieferungSetupLesen, AndereLesefehlerGehenWeiter)
{
    const Testverzeichnis verzeichnis;
    std::filesystem::create_directory(verzeichnis.setupCfg());
    settings::TSetup setup;
    settings::TLaufzustand zustand;
    EXPECT_THROW(app::leseEinstellungen(setup, zustand), base::Plattformfehler);
    EXPECT_EQ(setup, settings::TSetup{});
}

} // namespace
