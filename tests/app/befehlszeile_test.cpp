/*
 * Checks how command line arguments turn into an app::Aufruf, which either opens the window,
 * perhaps with a start button to press, or carries a text and an exit status. Most tests parse
 * through lies, which supplies a fixed location for setup.cfg, so the result does not depend on
 * the machine. The texts come back in ausgabe and fehler; the last test passes them to app::gibAus
 * with real file handles to check the writing and its failure.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "app/befehlszeile.h"
#include "gemeinsam/testverzeichnis.h"

namespace {

const std::string SetupOrt = "/home/anna/.config/kettenruf/setup.cfg";

app::Aufruf lies(const std::vector<std::string>& argumente)
{
    // The location comes from a function, not a value. The template is left empty here, so the
    // help must name one file only.
    return app::leseAufruf(argumente, [] { return settings::SetupOrt{.datei = SetupOrt}; });
}

TEST(AppBefehlszeile, StartaktionenOeffnenDasFensterMitIhremKnopf)
{
    struct Fall {
        std::vector<std::string> argumente;
        // Number 0 is the normal start and 1 to 3 are the accesses, so 0 must stay distinct from
        // nullopt, which opens the window without starting anything.
        std::optional<app::Startknopf> knopf;
    };
    // The value may follow as its own argument or after "=". A lone "--" ends the options and is
    // allowed with nothing after it.
    const std::vector<Fall> faelle = {
        {{}, std::nullopt},      {{"--"}, std::nullopt}, {{"--normal"}, 0},
        {{"--zugang", "1"}, 1},  {{"--zugang", "3"}, 3}, {{"--zugang=2"}, 2},
        {{"--normal", "--"}, 0},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(testing::PrintToString(fall.argumente));
        const app::Aufruf aufruf = lies(fall.argumente);
        EXPECT_TRUE(aufruf.fensterStarten);
        EXPECT_EQ(aufruf.startknopf, fall.knopf);
        EXPECT_EQ(aufruf.ausgabe, "");
        EXPECT_EQ(aufruf.fehler, "");
    }
}

TEST(AppBefehlszeile, HilfeNenntJedeOptionUndDenOrtVonSetupCfg)
{
    for (const char* option : {"--help", "-h"}) {
        SCOPED_TRACE(option);
        const app::Aufruf aufruf = lies({option});
        EXPECT_FALSE(aufruf.fensterStarten);
        EXPECT_EQ(aufruf.exitStatus, 0);
        EXPECT_EQ(aufruf.fehler, "");
        for (const char* text :
             {"Aufruf: kettenruf", "--normal", "--zugang N", "-h, --help", "-v, --version",
              "Eine installierte Kopie nimmt setup.cfg im Konfigurationsordner",
              "in ihrem eigenen Ordner nimmt setup.cfg neben dem Programm",
              "Eine schreibgeschützte setup.cfg neben dem Programm ist\ndie Vorlage"})
            EXPECT_NE(aufruf.ausgabe.find(text), std::string::npos) << text;
        // The blank line right after the path is part of the check: no note about a template may
        // stand between them.
        EXPECT_NE(aufruf.ausgabe.find("Diese Datei gilt:\n  " + SetupOrt + "\n\n"),
                  std::string::npos);
    }
}

// Solange die eigene Datei fehlt, wird die Vorlage gelesen: die Hilfe nennt beide.
TEST(AppBefehlszeile, HilfeNenntDieVorlageBisZumErstenSpeichern)
{
    Testverzeichnis dir;
    const auto vorlage = dir.pfad() / "vorlage.cfg";
    const auto eigene = dir.pfad() / "eigene.cfg";
    // Only the template exists at first. The files stay empty, as their existence decides and not
    // their content.
    Testverzeichnis::schreibe(vorlage, "");
    // Parses anew on each call, so the same arguments give a different text once the own file has
    // been written below.
    const auto hilfe = [&] {
        return app::leseAufruf(
                   {"--help"},
                   [&] { return settings::SetupOrt{.datei = eigene, .vorlage = vorlage}; })
            .ausgabe;
    };
    const std::string nachVorlage = "Diese Datei gilt:\n  " + eigene.string() +
                                    "\n  (gelesen aus der Vorlage " + vorlage.string() +
                                    ", bis zum ersten Speichern)\n\n";
    EXPECT_NE(hilfe().find(nachVorlage), std::string::npos) << hilfe();
    Testverzeichnis::schreibe(eigene, "");
    EXPECT_NE(hilfe().find("Diese Datei gilt:\n  " + eigene.string() + "\n\n"), std::string::npos)
        << hilfe();
}

TEST(AppBefehlszeile, VersionAufStdout)
{
    for (const char* option : {"--version", "-v"}) {
        const app::Aufruf aufruf = lies({option});
        EXPECT_FALSE(aufruf.fensterStarten);
        EXPECT_EQ(aufruf.exitStatus, 0);
        EXPECT_EQ(aufruf.ausgabe, "Kettenruf 2.0\n");
        EXPECT_EQ(aufruf.fehler, "");
    }
}

TEST(AppBefehlszeile, FehlbedienungMeldetAufStderrMitStatus2)
{
    struct Fall {
        std::vector<std::string> argumente;
        std::string grund;
    };
    // Values are taken literally: " 1" is not trimmed, and after "--zugang" even "--normal" counts
    // as the value and is refused as a number. After "--" everything is a plain argument, so
    // "--help" there is an error and prints no help.
    const std::vector<Fall> faelle = {
        {{"--start"}, "unbekannte Option „--start“"},
        {{"-n"}, "unbekannte Option „-n“"},
        {{"--Normal"}, "unbekannte Option „--Normal“"},
        {{"--normal=1"}, "--normal nimmt keinen Wert"},
        {{"--zugang"}, "--zugang braucht eine Nummer (1, 2 oder 3)"},
        {{"--zugang", "0"}, "ungültige Nummer „0“ für --zugang (1, 2 oder 3)"},
        {{"--zugang", "4"}, "ungültige Nummer „4“ für --zugang (1, 2 oder 3)"},
        {{"--zugang", " 1"}, "ungültige Nummer „ 1“ für --zugang (1, 2 oder 3)"},
        {{"--zugang=x"}, "ungültige Nummer „x“ für --zugang (1, 2 oder 3)"},
        {{"--zugang", "--normal"}, "ungültige Nummer „--normal“ für --zugang (1, 2 oder 3)"},
        {{"--normal", "--zugang", "2"}, "nur ein Start auf einmal, nicht --normal und --zugang 2"},
        {{"--normal", "--normal"}, "nur ein Start auf einmal, nicht --normal und --normal"},
        {{"setup.cfg"}, "unerwartetes Argument „setup.cfg“"},
        {{"--", "--help"}, "unerwartetes Argument „--help“"},
        {{"-"}, "unerwartetes Argument „-“"},
        // Der Reihe nach: ein Fehler vor --help zaehlt.
        {{"--bla", "--help"}, "unbekannte Option „--bla“"},
        // Steuerzeichen erreichen das Terminal nicht roh.
        {{"\x1b[2J"}, "unerwartetes Argument „\\x1b[2J“"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(testing::PrintToString(fall.argumente));
        const app::Aufruf aufruf = lies(fall.argumente);
        EXPECT_FALSE(aufruf.fensterStarten);
        // Status 2 stands for wrong usage, 1 for output that could not be written, as the last
        // test shows. ausgabe stays empty, so a pipe receives nothing.
        EXPECT_EQ(aufruf.exitStatus, 2);
        EXPECT_EQ(aufruf.ausgabe, "");
        EXPECT_EQ(aufruf.fehler, "kettenruf: " + fall.grund + "\nMehr mit „kettenruf --help“.\n");
    }
}

TEST(AppBefehlszeile, HilfeUndVersionGehenEinemSpaeterenFehlerVor)
{
    // Parsing is settled at --help or --version; what follows is no longer judged. The row
    // "--bla", "--help" above shows the reverse order, where the error wins.
    EXPECT_EQ(lies({"--normal", "--help", "--bla"}).exitStatus, 0);
    EXPECT_EQ(lies({"--version", "--zugang", "9"}).ausgabe, "Kettenruf 2.0\n");
}

// Was eine Datei schrieb, nachdem sie geschlossen wurde.
struct Ausgabe {
    // tmpfile deletes itself when closed, and the unique_ptr closes it even if a check ends the
    // test early.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> datei{std::tmpfile(), &std::fclose};
    std::string text()
    {
        // Reading after writing on one stream needs a repositioning in between; rewind also
        // flushes what is still buffered.
        std::rewind(datei.get());
        std::string gelesen;
        // zeichen is an int so that EOF stays distinct from every byte value.
        for (int zeichen; (zeichen = std::fgetc(datei.get())) != EOF;)
            gelesen += static_cast<char>(zeichen);
        return gelesen;
    }
};

TEST(AppBefehlszeile, AusgabeOhnePlatzEndetMitStatus1UndMeldung)
{
    for (const char* option : {"--help", "--version"}) {
        SCOPED_TRACE(option);
        const app::Aufruf aufruf = lies({option});
        // New in each round. It has to be empty after the successful write, so the message found
        // at the end can come only from the failed one.
        Ausgabe fehler;
        Ausgabe gut;
        EXPECT_EQ(app::gibAus(aufruf, gut.datei.get(), fehler.datei.get()), 0);
        EXPECT_EQ(gut.text(), aufruf.ausgabe);
        EXPECT_EQ(fehler.text(), "");

        // /dev/full opens normally but refuses every write for lack of space. These short texts
        // fit into the stream's buffer, so the error shows up only on flushing; gibAus must flush
        // before it decides on its status.
        const std::unique_ptr<std::FILE, int (*)(std::FILE*)> voll(std::fopen("/dev/full", "w"),
                                                                   &std::fclose);
        ASSERT_TRUE(voll);
        // The failed write outranks the status 0 that the call itself carries.
        EXPECT_EQ(app::gibAus(aufruf, voll.get(), fehler.datei.get()), 1);
        EXPECT_EQ(fehler.text(), "kettenruf: die Ausgabe ließ sich nicht schreiben.\n");
    }
}

} // namespace
