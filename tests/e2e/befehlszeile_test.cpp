/*
 * Runs the built kettenruf program and judges it by its exit status, its output and the programs
 * it starts. Two tests run it through fuehreAus without a display and compare both output streams
 * after its end. The other two use an XSitzung: they write a setup, start the program, send keys
 * to its window and compare the record that the started scripts leave in protokoll.txt. The setup
 * is written before starteMit, so the program finds it when it starts.
 */
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>

#include "gemeinsam/endehilfe.h"
#include "gemeinsam/testverzeichnis.h"
#include "gemeinsam/xsitzung.h"
#include "settings/passwort.h"

// POSIX leaves this declaration to the program that uses it.
extern char** environ;

namespace {

using namespace std::chrono_literals;

struct Lauf {
    // Stays -1 when posix_spawn reports an error, a value no exit code can take.
    int status = -1;
    std::string ausgabe;
    std::string fehler;
};

// Das Programm (eine Kopie in verzeichnis) ohne jede Anzeige: kein DISPLAY, kein Wayland;
// plattform leer: auch keine vorgegebene Qt-Plattform.
Lauf fuehreAus(const Testverzeichnis& verzeichnis, const std::vector<std::string>& argumente,
               const std::string& plattform = "xcb")
{
    const auto programm = verzeichnis.pfad() / "kettenruf";
    std::vector<std::string> texte = {programm.string()};
    texte.insert(texte.end(), argumente.begin(), argumente.end());
    std::vector<char*> argv;
    // argv only borrows the characters, so the loop needs references, and texte must not change
    // any more until the child is started.
    for (auto& t : texte)
        argv.push_back(t.data());
    argv.push_back(nullptr);
    std::vector<std::string> umgebung;
    if (!plattform.empty())
        umgebung.push_back("QT_QPA_PLATFORM=" + plattform);
    for (char** e = environ; *e; ++e) {
        const std::string eintrag = *e;
        // Inherited values are dropped so that the entry added above is the only platform setting,
        // or none exists at all. The equals sign in each prefix keeps variables whose names merely
        // begin the same way.
        if (!eintrag.starts_with("DISPLAY=") && !eintrag.starts_with("WAYLAND_DISPLAY=") &&
            !eintrag.starts_with("QT_QPA_PLATFORM="))
            umgebung.push_back(eintrag);
    }
    std::vector<char*> envp;
    for (auto& u : umgebung)
        envp.push_back(u.data());
    envp.push_back(nullptr);

    const auto aus = verzeichnis.pfad() / "stdout.txt";
    const auto fehler = verzeichnis.pfad() / "stderr.txt";
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    // Files instead of pipes: a child that writes a lot cannot block on a full pipe while the
    // parent waits. O_TRUNC lets several runs share one directory without seeing older output.
    posix_spawn_file_actions_addopen(&aktionen, 1, aus.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&aktionen, 2, fehler.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = -1;
    Lauf lauf;
    if (posix_spawn(&pid, argv[0], &aktionen, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // Death by a signal becomes 128 plus its number, as in a shell: SIGABRT (6) gives 134 and
        // so cannot pass for the expected 0, 1 or 2.
        lauf.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&aktionen);
    // Read only after waitpid, when the child has finished writing.
    lauf.ausgabe = Testverzeichnis::lies(aus);
    lauf.fehler = Testverzeichnis::lies(fehler);
    return lauf;
}

TEST(EndeBefehlszeile, HilfeVersionUndFehlbedienungBrauchenKeineAnzeige)
{
    const Testverzeichnis verzeichnis;
    std::filesystem::copy_file(KETTENRUF_PROGRAMM, verzeichnis.pfad() / "kettenruf");

    // The default platform xcb cannot open without a display, so these runs succeed only if the
    // arguments are handled before Qt connects to one.
    const Lauf hilfe = fuehreAus(verzeichnis, {"--help"});
    EXPECT_EQ(hilfe.status, 0);
    EXPECT_TRUE(hilfe.ausgabe.starts_with("Aufruf: kettenruf [OPTION]\n")) << hilfe.ausgabe;
    EXPECT_NE(hilfe.ausgabe.find("  " + verzeichnis.setupCfg().string() + "\n"), std::string::npos);
    EXPECT_EQ(hilfe.fehler, "");

    const Lauf version = fuehreAus(verzeichnis, {"-v"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.ausgabe, "Kettenruf 2.0\n");
    EXPECT_EQ(version.fehler, "");

    for (const auto& falsch : std::vector<std::vector<std::string>>{
             {"--zugang", "4"}, {"--start"}, {"--normal", "--zugang", "1"}}) {
        SCOPED_TRACE(testing::PrintToString(falsch));
        const Lauf lauf = fuehreAus(verzeichnis, falsch);
        // Misuse has its own status, apart from the 1 for a missing display.
        EXPECT_EQ(lauf.status, 2);
        EXPECT_EQ(lauf.ausgabe, "");
        EXPECT_TRUE(lauf.fehler.starts_with("kettenruf: ")) << lauf.fehler;
        EXPECT_TRUE(lauf.fehler.ends_with("\nMehr mit „kettenruf --help“.\n")) << lauf.fehler;
    }
    // Kein Fenster, also auch kein gelesenes oder angelegtes setup.cfg.
    EXPECT_FALSE(std::filesystem::exists(verzeichnis.setupCfg()));
}

TEST(EndeBefehlszeile, OhneAnzeigeEineDeutscheZeileUndStatus1)
{
    const Testverzeichnis verzeichnis;
    std::filesystem::copy_file(KETTENRUF_PROGRAMM, verzeichnis.pfad() / "kettenruf");
    const Lauf lauf = fuehreAus(verzeichnis, {"--normal"}, "");
    EXPECT_EQ(lauf.status, 1);
    EXPECT_EQ(lauf.ausgabe, "");
    EXPECT_TRUE(lauf.fehler.starts_with("kettenruf: keine Anzeige: weder DISPLAY")) << lauf.fehler;
    // Exactly one line break, so no further message may follow the program's own.
    EXPECT_EQ(std::count(lauf.fehler.begin(), lauf.fehler.end(), '\n'), 1) << lauf.fehler;
}

TEST(EndeBefehlszeile, NormalStartetNachDemPasswortUndProtokolliertJedenVersuch)
{
    XSitzung sitzung;
    const auto protokoll = sitzung.verzeichnis() / "protokoll.txt";
    // Was die Kinder selbst ausgeben, gehoert nicht ins Protokoll von Kettenruf.
    const std::string plaudern = "echo Ausgabe des Kindes; echo Fehler des Kindes >&2";
    const auto eins =
        ende::legeSkriptAn(sitzung.verzeichnis() / "eins", "eins", protokoll, plaudern);
    const auto zwei =
        ende::legeSkriptAn(sitzung.verzeichnis() / "zwei", "zwei", protokoll, plaudern);
    const std::string basis = sitzung.verzeichnis().string();
    // The missing program sits between two good ones, which shows that a failed start does not
    // stop the chain. Aufrufnummer is one past the last filled slot: 4 for slots 1 to 3.
    ende::legeSetupAn(sitzung, [&](settings::TSetup& setup) {
        setup.DFUE = "false";
        setup.Schliessen = "true";
        setup.Programme[1] = {eins.string(), eins.parent_path().string(), "1"};
        setup.Programme[2] = {basis + "/fehlt", basis, "1"};
        setup.Programme[3] = {zwei.string(), zwei.parent_path().string(), "1"};
        setup.Aufrufnummer = 4;
        setup.Passwort = settings::bildePasswortHash("Geheim");
    });
    sitzung.starteMit({"--normal"});
    const std::string abfrage = sitzung.warteAufFenster("Passwort");
    // ASSERT instead of EXPECT, because the keys below need a window.
    ASSERT_FALSE(abfrage.empty());
    EXPECT_FALSE(std::filesystem::exists(protokoll)); // erst nach dem Passwort

    sitzung.tippe(abfrage, "Geheim");
    sitzung.taste(abfrage, "Return");
    EXPECT_TRUE(sitzung.warteAufEnde()); // Schliessen: wie nach dem Klick
    EXPECT_EQ(ende::aufrufe(protokoll, 2),
              (std::vector<std::string>{"eins " + basis + "/eins", "zwei " + basis + "/zwei"}));

    const std::string fehler = sitzung.fehlerausgabe();
    const std::string erwartet = "kettenruf: gestartet: „" + eins.string() + "“ in „" + basis +
                                 "/eins“\n"
                                 "kettenruf: nicht gestartet: „" +
                                 basis + "/fehlt“ in „" + basis +
                                 "“: Datei nicht gefunden\n"
                                 "kettenruf: gestartet: „" +
                                 zwei.string() + "“ in „" + basis + "/zwei“\n";
    // Searching for the three lines as one block demands their order and that nothing stands
    // between them, but allows other output before and after.
    EXPECT_NE(fehler.find(erwartet), std::string::npos) << fehler;
    // Both echo texts contain these words, so one search covers the child's stdout and stderr.
    EXPECT_EQ(fehler.find("des Kindes"), std::string::npos) << fehler;
}

TEST(EndeBefehlszeile, ZugangStartetSeinZugangsprogrammUndDieListeEinmal)
{
    XSitzung sitzung;
    const auto protokoll = sitzung.verzeichnis() / "protokoll.txt";
    const auto z1 = ende::legeSkriptAn(sitzung.verzeichnis() / "z1", "z1", protokoll);
    const auto z2 = ende::legeSkriptAn(sitzung.verzeichnis() / "z2", "z2", protokoll);
    const auto eins = ende::legeSkriptAn(sitzung.verzeichnis() / "eins", "eins", protokoll);
    ende::legeSetupAn(sitzung, [&](settings::TSetup& setup) {
        setup.DFUE = "false";
        setup.Schliessen = "false";
        setup.Programme[1] = {eins.string(), eins.parent_path().string(), "1"};
        setup.Aufrufnummer = 2;
        setup.Groesse = 4;
        setup.Startsoftware[1] = {z1.string(), z1.parent_path().string(), "Zugang &1", "leer"};
        setup.Startsoftware[2] = {z2.string(), z2.parent_path().string(), "Zugang &2", "leer"};
    });
    sitzung.starteMit({"--zugang", "2"});
    const std::string haupt = sitzung.warteAufFenster("Kettenruf");
    ASSERT_FALSE(haupt.empty());
    const std::string basis = sitzung.verzeichnis().string();
    // The access program comes first, then the list; z1 must not appear, since only access 2 was
    // asked for.
    EXPECT_EQ(ende::aufrufe(protokoll, 2),
              (std::vector<std::string>{"z2 " + basis + "/z2", "eins " + basis + "/eins"}));
    EXPECT_TRUE(sitzung.laeuft()); // ohne Schliessen bleibt das Fenster
    sitzung.taste(haupt, "F1");
    EXPECT_TRUE(sitzung.warteAufEnde());
    // Counted again after the end, so that a second, late start of the list would show up as well.
    EXPECT_EQ(ende::zeilen(protokoll).size(), 2u); // einmal, bis zum Ende
}

} // namespace
