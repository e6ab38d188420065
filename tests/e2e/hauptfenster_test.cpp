/*
 * Drives the main window and the password prompt of the real program from the keyboard, each test
 * in its own X session with a prepared setup file. The tests write the settings, start the
 * program, wait for a window by its title, send keys and then check the script log, the error
 * output or the end of the process. The password tests share a fixture that starts the program and
 * waits for the prompt; a derived fixture changes the environment before that start. Several tests
 * also look into the memory map of the running process to see when libcrypto is loaded.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "gemeinsam/endehilfe.h"
#include "gemeinsam/testverzeichnis.h"
#include "gemeinsam/xsitzung.h"
#include "settings/passwort.h"
#include "settings/setupdatei.h"

namespace {

using ende::legeSetupAn;
using ende::legeSkriptAn;
using ende::naechsteMeldung;

// Ob der Prozess libcrypto in seinen Adressraum abgebildet hat.
bool libcryptoGeladen(pid_t pid)
{
    // The kernel lists each mapped file with its path here, for example /usr/lib/libcrypto.so.3.
    // If the process has ended, the file cannot be opened and the result is false, so a false only
    // means something while the program is running.
    std::ifstream karte("/proc/" + std::to_string(pid) + "/maps");
    for (std::string zeile; std::getline(karte, zeile);)
        if (zeile.find("/libcrypto.so") != std::string::npos)
            return true;
    return false;
}

// One key press in the main window must be enough to run the whole list and end the program. Each
// key gets a fresh session, so the logs do not mix.
TEST(EndeHauptfenster, EinTastendruckStartetDieListeUndBeendet)
{
    for (const char* taste : {"Return", "space"}) {
        SCOPED_TRACE(taste);
        XSitzung sitzung;
        const auto protokoll = sitzung.verzeichnis() / "protokoll.txt";
        const auto eins = legeSkriptAn(sitzung.verzeichnis() / "eins", "eins", protokoll);
        const auto zwei = legeSkriptAn(sitzung.verzeichnis() / "zwei", "zwei", protokoll);
        legeSetupAn(sitzung, [&](settings::TSetup& setup) {
            setup.DFUE = "false";
            setup.Schliessen = "true";
            setup.Programme[1] = {eins.string(), eins.parent_path().string(), "1"};
            // The last field is the number of starts: eins once and zwei twice make the three
            // lines expected below.
            setup.Programme[2] = {zwei.string(), zwei.parent_path().string(), "2"};
            setup.Aufrufnummer = 3;
        });
        sitzung.starte();
        const std::string haupt = sitzung.warteAufFenster("Kettenruf");
        ASSERT_FALSE(haupt.empty());
        EXPECT_FALSE(sitzung.fensterSichtbar("Hinweis"));
        sitzung.taste(haupt, taste);
        EXPECT_TRUE(sitzung.warteAufEnde());

        const std::vector<std::string> aufrufe = ende::aufrufe(protokoll, 3);
        const std::string basis = sitzung.verzeichnis().string();
        EXPECT_EQ(aufrufe,
                  (std::vector<std::string>{"eins " + basis + "/eins", "zwei " + basis + "/zwei",
                                            "zwei " + basis + "/zwei"}));
    }
}

// Ein Start ohne Passwort braucht libcrypto nicht und laedt sie auch nicht.
TEST(EndeHauptfenster, OhnePasswortBleibtLibcryptoUngeladen)
{
    XSitzung sitzung;
    legeSetupAn(sitzung, [](settings::TSetup&) {});
    sitzung.starte();
    const std::string haupt = sitzung.warteAufFenster("Kettenruf");
    ASSERT_FALSE(haupt.empty());
    // Checked while the main window is open, because a finished process would give false as well.
    EXPECT_FALSE(libcryptoGeladen(sitzung.programmPid()));
    sitzung.taste(haupt, "F1");
    EXPECT_TRUE(sitzung.warteAufEnde());
}

// Sets up a program that waits at its password prompt. abfrage holds the prompt window and meldung
// the message box confirmed last.
class EndeHauptfensterPasswort : public testing::Test {
protected:
    void SetUp() override
    {
        legeSetupAn(sitzung, [](settings::TSetup& setup) {
            // The hash is computed in the test process, so this does not load libcrypto into the
            // program being tested.
            setup.Passwort = settings::bildePasswortHash("Geheim");
        });
        // umgebung is empty here unless a derived class has filled it before calling this SetUp.
        sitzung.starteMit({}, umgebung);
        abfrage = sitzung.warteAufFenster("Passwort");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can rely on a
        // valid prompt window.
        ASSERT_FALSE(abfrage.empty());
        EXPECT_FALSE(sitzung.fensterSichtbar("Kettenruf"));
    }
    // Tippt ohne Klick: das Eingabefeld hat den Fokus.
    void gibEin(const std::string& text)
    {
        // Selects the text of an earlier attempt, so the new input replaces it.
        sitzung.taste(abfrage, "ctrl+a");
        sitzung.tippe(abfrage, text);
        sitzung.taste(abfrage, "Return");
    }
    // text: was der Kasten sagen muss; leer, wenn es nicht zaehlt.
    void bestaetige(const std::string& text = "")
    {
        // The previous box is passed along and then overwritten, so that the next call can tell a
        // new box from the one just confirmed.
        meldung = naechsteMeldung(sitzung, meldung);
        ASSERT_FALSE(meldung.empty());
        if (!text.empty()) {
            EXPECT_NE(sitzung.kastentext(meldung).find(text), std::string::npos) << text;
        }
        sitzung.taste(meldung, "Return");
    }

    XSitzung sitzung;
    std::vector<std::string> umgebung;
    std::string abfrage;
    std::string meldung;
};

// Laesst sich libcrypto nicht laden (hier eine leere Datei ihres Namens vor der echten), gilt
// kein Passwort, auch das richtige nicht, und das Protokoll nennt den Grund.
class EndeHauptfensterOhneLibcrypto : public EndeHauptfensterPasswort {
protected:
    // The environment has to be complete before the base class starts the program. The loader
    // searches LD_LIBRARY_PATH before the system directories and so finds the unusable file first.
    // The variable applies only to the started program, so the base class can still compute the
    // hash.
    void SetUp() override
    {
        const auto ordner = sitzung.verzeichnis() / "kaputt";
        std::filesystem::create_directory(ordner);
        Testverzeichnis::schreibe(ordner / "libcrypto.so.3", "");
        umgebung = {"LD_LIBRARY_PATH=" + ordner.string()};
        EndeHauptfensterPasswort::SetUp();
    }
};

// Two of the inputs differ from Geheim only in case, so upper and lower case must count. The
// program is still running after each of the three error messages; it ends only when a fourth box
// has been confirmed.
TEST_F(EndeHauptfensterPasswort, DreiFalscheEingabenBeenden)
{
    for (const char* falsch : {"geheim", "GEHEIM", "x"}) {
        gibEin(falsch);
        bestaetige();
        EXPECT_TRUE(sitzung.laeuft());
    }
    bestaetige();
    EXPECT_TRUE(sitzung.warteAufEnde());
}

// Enters the correct password three times and gets the same message as for a wrong one, so a
// failed check never lets the user in.
TEST_F(EndeHauptfensterOhneLibcrypto, RichtigesPasswortGiltNicht)
{
    for (int versuch = 0; versuch < 3; ++versuch) {
        gibEin("Geheim");
        bestaetige("Das Passwort ist falsch!");
    }
    bestaetige("Das Programm wird beendet.");
    EXPECT_TRUE(sitzung.warteAufEnde());
    // Read after the program has ended, when its error output is complete.
    EXPECT_NE(sitzung.fehlerausgabe().find("libcrypto.so.3"), std::string::npos);
}

TEST_F(EndeHauptfensterPasswort, RichtigesPasswortZeigtDasHauptfenster)
{
    // Die Abfrage allein laedt libcrypto nicht, erst die Pruefung der Eingabe.
    EXPECT_FALSE(libcryptoGeladen(sitzung.programmPid()));
    gibEin("falsch");
    bestaetige();
    // The wait further down looks for the same title. With no such window left at this point, it
    // can only find the main window that opens after the correct password.
    EXPECT_TRUE(sitzung.warteBisVerschwunden("Kettenruf"));
    // Nach der Meldung tippt der Benutzer gleich weiter in die Abfrage.
    std::string fokus;
    // The focus returns with a delay once the box is closed, hence the wait. xdotool ends its
    // output with a newline, which belongs to the comparison.
    XSitzung::warteBis([&] {
        fokus = sitzung.xdotool({"getwindowfocus", "getwindowname"});
        return fokus == "Passwort\n";
    });
    EXPECT_EQ(fokus, "Passwort\n");
    gibEin("Geheim");
    EXPECT_TRUE(sitzung.warteBisVerschwunden("Passwort"));
    const std::string haupt = sitzung.warteAufFenster("Kettenruf");
    ASSERT_FALSE(haupt.empty());
    // Counterpart to the check at the start of the test: verifying the input has now loaded the
    // library.
    EXPECT_TRUE(libcryptoGeladen(sitzung.programmPid()));
    sitzung.taste(haupt, "F1");
    EXPECT_TRUE(sitzung.warteAufEnde());
}

} // namespace
