/*
 * Checks which application folders are offered for given values of HOME, XDG_DATA_HOME and
 * XDG_DATA_DIRS. For each table row the test builds a fresh directory tree, puts together the
 * expected list for this machine and compares it with the result, order included. The three values
 * are passed as arguments, so the environment of the test process plays no part.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/dateidialog.h"
#include "gemeinsam/testverzeichnis.h"

namespace fs = std::filesystem;

namespace {

// '@' steht fuer das Testverzeichnis. Erwartete Systemordner (ohne '@') zaehlen nur, wenn es
// sie auf diesem Rechner gibt.
struct Fall {
    const char* name;
    // In this and the next two fields nullptr stands for a variable that is not set, which is
    // different from an empty string.
    const char* home;
    const char* datenHeim;
    const char* datenOrdner;
    std::vector<const char*> ordner;  // werden angelegt
    std::vector<const char*> dateien; // heissen wie ein Ordner, sind aber keiner
    std::vector<const char*> erwartet;
};

// The third row traces most rules at once. XDG_DATA_HOME puts @/d first, then @/b and @/a follow
// in the order given, with the trailing slash of @/a/ gone. The second @/d is a duplicate,
// @/keiner does not exist, and @/datei/applications is a plain file. The folder below @/h exists
// but is left out, because XDG_DATA_HOME replaces it.
const Fall faelle[] = {
    {"ohne XDG-Variablen die Vorgaben",
     "@/h",
     nullptr,
     nullptr,
     {"@/h/.local/share/applications", "@/h/.local/share/flatpak/exports/share/applications"},
     {},
     {"@/h/.local/share/applications", "/usr/local/share/applications", "/usr/share/applications",
      "@/h/.local/share/flatpak/exports/share/applications",
      "/var/lib/flatpak/exports/share/applications"}},
    {"leeres XDG_DATA_DIRS wie nicht gesetzt, fehlende Ordner fallen weg",
     "@/h",
     nullptr,
     "",
     {},
     {},
     {"/usr/local/share/applications", "/usr/share/applications",
      "/var/lib/flatpak/exports/share/applications"}},
    {"XDG_DATA_HOME ersetzt ~/.local/share, Reihenfolge bleibt, doppelte einmal",
     "@/h",
     "@/d",
     "@/b:@/a/:@/d:@/keiner:@/datei",
     {"@/h/.local/share/applications", "@/d/applications", "@/a/applications", "@/b/applications"},
     {"@/datei/applications"},
     {"@/d/applications", "@/b/applications", "@/a/applications",
      "/var/lib/flatpak/exports/share/applications"}},
    {"relative und leere Angaben zaehlen nicht",
     "@/h",
     "relativ",
     "relativ::@/a",
     {"@/h/.local/share/applications", "@/a/applications"},
     {},
     {"@/h/.local/share/applications", "@/a/applications",
      "/var/lib/flatpak/exports/share/applications"}},
    {"ohne HOME nur die festen Ordner",
     nullptr,
     nullptr,
     "@/a",
     {"@/a/applications"},
     {},
     {"@/a/applications", "/var/lib/flatpak/exports/share/applications"}},
};

} // namespace

TEST(BaseDateidialog, AnwendungsordnerNurBestehendeInXdgReihenfolge)
{
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        // Created anew per row, so folders of an earlier row cannot count as existing.
        const Testverzeichnis verzeichnis;
        for (const char* ordner : fall.ordner)
            fs::create_directories(verzeichnis.mitPfad(ordner));
        for (const char* datei : fall.dateien) {
            // The parent folder must be there before a file can be written in it.
            fs::create_directories(fs::path(verzeichnis.mitPfad(datei)).parent_path());
            Testverzeichnis::schreibe(verzeichnis.mitPfad(datei), "");
        }
        std::vector<fs::path> erwartet;
        // An '@' folder is expected unconditionally, so a row that forgets to create it fails. A
        // system folder is expected only if this machine has it, which keeps the test independent
        // of the installation.
        for (const char* ordner : fall.erwartet)
            if (ordner[0] == '@' || fs::is_directory(ordner))
                erwartet.emplace_back(verzeichnis.mitPfad(ordner));

        const auto wert = [&](const char* text) {
            return text ? std::optional<std::string>(verzeichnis.mitPfad(text)) : std::nullopt;
        };
        // These optionals own the strings whose c_str() is passed below, so they must outlive the
        // call.
        const auto home = wert(fall.home), heim = wert(fall.datenHeim),
                   ordner = wert(fall.datenOrdner);
        EXPECT_EQ(base::anwendungsordner(home ? home->c_str() : nullptr,
                                         heim ? heim->c_str() : nullptr,
                                         ordner ? ordner->c_str() : nullptr),
                  erwartet);
    }
}
