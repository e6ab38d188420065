/*
 * Checks that the existence test takes Windows-1252 paths and accepts files but not folders, and
 * that a Testverzeichnis redirects the program directory for as long as it lives.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "base/dateisystem.h"
#include "base/texte.h"
#include "gemeinsam/testverzeichnis.h"

namespace {

TEST(BaseDateisystem, NurDateienExistieren)
{
    Testverzeichnis dir;
    Testverzeichnis::schreibe(dir.pfad() / "da.exe", "x");
    Testverzeichnis::schreibe(dir.pfad() / "Grüße.txt", "x");
    std::filesystem::create_directory(dir.pfad() / "ordner");
    // The directory path is converted as well, so the whole argument is in one encoding.
    const std::string basis = base::cp1252AusUtf8(dir.pfad().string()) + "/";

    EXPECT_TRUE(base::dateiExistiert(basis + "da.exe"));
    EXPECT_TRUE(base::dateiExistiert(basis + std::string("Grüße.txt"_cp)));
    // Read as Windows-1252, the two UTF-8 bytes of "ü" are two characters, so a different file is
    // looked up.
    EXPECT_FALSE(base::dateiExistiert(basis + "Grüße.txt")); // UTF-8 ist hier ein anderer Name
    EXPECT_FALSE(base::dateiExistiert(basis + "ordner"));
    EXPECT_FALSE(base::dateiExistiert(basis + "fehlt.exe"));
    EXPECT_FALSE(base::dateiExistiert(""));
}

TEST(BaseDateisystem, ProgrammverzeichnisLaesstSichUmlenken)
{
    // The inner block ends the redirection; the value from before must then be back.
    const auto vorher = base::programmVerzeichnis();
    {
        Testverzeichnis dir;
        EXPECT_EQ(base::programmVerzeichnis(), dir.pfad());
    }
    EXPECT_EQ(base::programmVerzeichnis(), vorher);
}

} // namespace
