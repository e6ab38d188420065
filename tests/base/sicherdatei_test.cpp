#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

#include "base/fehler.h"
#include "base/sicherdatei.h"
#include "gemeinsam/testverzeichnis.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> dateien(const fs::path& ordner)
{
    std::vector<std::string> namen;
    for (const auto& eintrag : fs::directory_iterator(ordner))
        namen.push_back(eintrag.path().filename().string());
    std::sort(namen.begin(), namen.end());
    return namen;
}

TEST(BaseSicherdatei, ErsetztGanzUndBehaeltRechte)
{
    Testverzeichnis dir;
    const auto datei = dir.pfad() / "a.cfg";
    Testverzeichnis::schreibe(datei, std::string(5000, 'x'));
    fs::permissions(datei, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    base::speichereSicher(datei, std::string("neu\0\r\n", 6));

    EXPECT_EQ(Testverzeichnis::lies(datei), std::string("neu\0\r\n", 6));
    EXPECT_EQ(fs::status(datei).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(dateien(dir.pfad()), std::vector<std::string>{"a.cfg"});
}

TEST(BaseSicherdatei, VerweisUndBesitzerBleiben)
{
    Testverzeichnis dir;
    const auto ziel = dir.pfad() / "echt.cfg";
    Testverzeichnis::schreibe(ziel, "alt");
    fs::create_symlink("echt.cfg", dir.pfad() / "a.cfg");
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(ziel.c_str(), 65534, 65534), 0);
    }

    base::speichereSicher(dir.pfad() / "a.cfg", "neu");

    EXPECT_TRUE(fs::is_symlink(dir.pfad() / "a.cfg"));
    EXPECT_EQ(Testverzeichnis::lies(ziel), "neu");
    struct stat info {};
    ASSERT_EQ(::stat(ziel.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, root ? 65534u : ::geteuid());
    EXPECT_EQ(dateien(dir.pfad()), (std::vector<std::string>{"a.cfg", "echt.cfg"}));
}

TEST(BaseSicherdatei, NeueDateiFolgtDerUmask)
{
    Testverzeichnis dir;
    const mode_t maske = ::umask(022);
    base::speichereSicher(dir.pfad() / "neu.cfg", "x");
    ::umask(maske);
    EXPECT_EQ(fs::status(dir.pfad() / "neu.cfg").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
}

TEST(BaseSicherdatei, FehlerKommenAlsPlattformtexte)
{
    Testverzeichnis dir;
    const auto fehlt = dir.pfad() / "fehlt.cfg";
    const auto text = [](auto&& tue) -> std::string {
        try {
            tue();
        } catch (const base::Plattformfehler& f) {
            return f.text();
        }
        return "kein Fehler";
    };
    EXPECT_EQ(text([&] { base::leseDatei(fehlt); }), "Datei nicht gefunden");
    EXPECT_EQ(text([&] { base::pruefeAnhaengbar(fehlt); }), "Datei nicht gefunden");
    EXPECT_EQ(text([&] { base::speichereSicher(dir.pfad() / "nichtda" / "a.cfg", "x"); }),
              "Datei nicht gefunden");
    // Ein Verzeichnis wird nicht durch eine Datei ersetzt.
    fs::create_directory(dir.pfad() / "ordner.cfg");
    EXPECT_EQ(text([&] { base::speichereSicher(dir.pfad() / "ordner.cfg", "x"); }),
              "Dateizugriff verweigert");
    EXPECT_EQ(dateien(dir.pfad()), std::vector<std::string>{"ordner.cfg"});
}

} // namespace
