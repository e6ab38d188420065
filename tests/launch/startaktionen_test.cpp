/*
 * Checks what the start actions do for given settings: which programs start, which messages
 * appear, whether the countdown runs and whether the window is to close. Recorders take the place
 * of the shell and the message output, and tables hold the expected records. If a start leaves a
 * connection pending, mitListe carries on as if it stood, so that a table row covers both stages.
 * One test uses the real LinuxShell with scripts, to show that the parameters of the connection
 * step reach the program but neither the log nor the notification.
 */
#include <gtest/gtest.h>

#include <poll.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "base/benachrichtigung.h"
#include "base/fehler.h"
#include "base/texte.h"
#include "gemeinsam/meldungsrekorder.h"
#include "gemeinsam/shellrekorder.h"
#include "gemeinsam/testverzeichnis.h"
#include "launch/linuxshell.h"
#include "launch/startaktionen.h"
#include "settings/setup.h"

namespace {

// The texts are compared whole, so their spelling has to match the program's letter for letter.
const std::string DfueFehlt =
    "Kann DFÜ-Netzwerk nicht starten. Falsche Angabe des aufzufufenden Programmes.";
const std::string KeineProgramme =
    "Sie müssen erst Programme, die gestartet werden sollen, definieren. Dies können Sie unter "
    "--> Bearbeiten --> Hinzufügen --> Programme.";

// Puts the directory ahead of the parameter, so that the latter can be left out; Start itself has
// the order file, parameter, directory.
Start start(const std::string& datei, const std::string& verzeichnis,
            const std::string& parameter = "")
{
    return {datei, parameter, verzeichnis};
}

// Standardwerte wie nach dem ersten Start, mit n Programmen /p1../pn.
settings::TSetup setupMit(int programme)
{
    settings::TSetup setup;
    setup.Schliessen = "true";
    setup.DFUE = "false";
    // One more than the number of programs, so setupMit(3) gives "4". The countdown tests expect
    // this text once the counter has run out.
    setup.AufrufnummerText = std::to_string(programme + 1);
    setup.Normalexparameter = "-x";
    setup.Normalexplorerordner = "/dfue";
    for (auto& eintrag : setup.Startsoftware)
        eintrag = settings::leereStartsoftware();
    // The slots count from 1. Those above the given number are emptied, so setupMit(0) means that
    // there are no programs at all.
    for (int k = 1; k <= settings::AnzahlProgramme; ++k)
        setup.Programme[k] = k <= programme
                                 ? settings::TProgrammEintrag{"/p" + std::to_string(k), "/d", "1"}
                                 : settings::leeresProgramm();
    return setup;
}

// Setzt einen Start, dessen Liste auf die Verbindung wartet, fort, als stuende sie.
launch::Startergebnis mitListe(launch::Startergebnis ergebnis, const settings::TSetup& setup)
{
    // Without a pending connection the result is already final. Otherwise the list is started with
    // the same art, and its result replaces the first one.
    if (!ergebnis.verbindung)
        return ergebnis;
    return launch::starteListe(setup, ergebnis.verbindung->art);
}

} // namespace

TEST(LaunchStartaktionen, NormalStart)
{
    Testverzeichnis verzeichnis;
    const std::string dfue = (verzeichnis.pfad() / "dfue").string();
    // The file has to exist although the recorder starts nothing: a missing one brings a message
    // in place of the start.
    Testverzeichnis::schreibe(dfue, "");
    const std::string fehlt = (verzeichnis.pfad() / "fehlt").string();

    struct Fall {
        const char* name;
        const char* DFUE;
        std::string explorer;
        bool ersterStart;
        int programme;
        const char* schliessen;
        std::vector<Start> starts;
        std::vector<std::string> meldungen;
        bool countdown;
    };
    // ErsterStart has the same effect as a missing program: a message and no start, even though
    // the file is there. The value TRUE in capitals skips the connection step and goes straight to
    // the list. Without programs KeineProgramme appears and the countdown stays off, whether or
    // not the connection step ran.
    const std::vector<Fall> faelle = {
        {"Standard, DFUE-Programm da",
         "true",
         dfue,
         false,
         0,
         "true",
         {start(dfue, "/dfue", "-x")},
         {KeineProgramme},
         false},
        {"Standard, DFUE-Programm fehlt",
         "true",
         fehlt,
         false,
         0,
         "true",
         {},
         {DfueFehlt, KeineProgramme},
         false},
        {"ErsterStart noch gesetzt",
         "true",
         dfue,
         true,
         0,
         "true",
         {},
         {DfueFehlt, KeineProgramme},
         false},
        {"DFUE nur bei genau true", "TRUE", dfue, false, 1, "true", {start("/p1", "/d")}, {}, true},
        {"DFUE aus, zwei Programme, schliessen",
         "false",
         dfue,
         false,
         2,
         "true",
         {start("/p1", "/d"), start("/p2", "/d")},
         {},
         true},
        {"DFUE und drei Programme, offen bleiben",
         "true",
         dfue,
         false,
         3,
         "false",
         {start(dfue, "/dfue", "-x"), start("/p1", "/d"), start("/p2", "/d"), start("/p3", "/d")},
         {},
         true},
        {"keine Programme, offen bleiben",
         "false",
         dfue,
         false,
         0,
         "false",
         {},
         {KeineProgramme},
         false},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Shellrekorder shell;
        Meldungsrekorder meldungen;
        settings::TSetup setup = setupMit(fall.programme);
        setup.DFUE = fall.DFUE;
        setup.Normalexplorer = fall.explorer;
        setup.Schliessen = fall.schliessen;
        settings::TLaufzustand zustand;
        zustand.ErsterStart = fall.ersterStart;

        const auto ergebnis = mitListe(launch::normalStart(setup, zustand), setup);
        EXPECT_EQ(shell.starts, fall.starts);
        EXPECT_EQ(meldungen.nimm(), fall.meldungen);
        EXPECT_EQ(ergebnis.countdownAn, fall.countdown);
        // The flag follows the setting in all of these cases, even where nothing was started.
        EXPECT_EQ(ergebnis.schliessen, std::string(fall.schliessen) == "true");
    }
}

TEST(LaunchStartaktionen, NormalStartMitKaputterAufrufnummerSchliesstNicht)
{
    Shellrekorder shell;
    Meldungsrekorder meldungen;
    settings::TSetup setup = setupMit(2);
    setup.AufrufnummerText = "3a";
    try {
        // The unreadable number has to surface as an exception before the first start. No result
        // comes back then, so nothing can ask for closing, and the shell's record stays empty.
        launch::normalStart(setup, {});
        FAIL() << "kein Fehler";
    } catch (const base::Plattformfehler& fehler) {
        EXPECT_EQ(base::utf8AusCp1252(fehler.text()), "'3a' ist kein gültiger Integerwert");
    }
    EXPECT_TRUE(shell.starts.empty());
}

// Nimmt auf, was der Desktop als Benachrichtigung zeigen wuerde.
struct Benachrichtigungsrekorder : base::Benachrichtiger {
    // Registered for as long as it lives. The destructor leaves no Benachrichtiger behind, so two
    // of these must not overlap.
    Benachrichtigungsrekorder() { base::setzeBenachrichtiger(this); }
    ~Benachrichtigungsrekorder() override { base::setzeBenachrichtiger(nullptr); }
    void benachrichtige(const base::Benachrichtigung& nachricht) override
    {
        nachrichten.push_back(nachricht);
    }
    std::vector<base::Benachrichtigung> nachrichten;
};

TEST(LaunchStartaktionen, ZugangsdatenDesVerbindungsschrittsStehenInKeinemProtokoll)
{
    namespace fs = std::filesystem;
    const Testverzeichnis verzeichnis;
    const std::string ort = verzeichnis.pfad().string();
    // A word that occurs nowhere else in the test, so that a plain text search is enough to find
    // it in the log or a notification.
    const std::string geheim = "Geheim-7x";
    // Ein Verbindungsprogramm, das seine Argumente ablegt, und eins, dessen Interpreter fehlt.
    const fs::path gut = verzeichnis.pfad() / "vpn";
    // Writes one argument per line into a file that the last check of the test reads.
    Testverzeichnis::schreibe(gut, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + ort + "/argumente'\n");
    const fs::path kaputt = verzeichnis.pfad() / "vpn-kaputt";
    Testverzeichnis::schreibe(kaputt, "#!/gibt/es/nicht\n");
    for (const fs::path& programm : {gut, kaputt})
        fs::permissions(programm, fs::perms::owner_all);

    for (const fs::path& programm : {gut, kaputt}) {
        SCOPED_TRACE(programm.string());
        settings::TSetup setup = setupMit(0);
        setup.DFUE = "true";
        setup.Normalexplorer = programm.string();
        setup.Normalexplorerordner = ort;
        // The quotes belong to the parameter line and not to the argument: the program receives
        // Heim-VPN without them.
        setup.Normalexparameter = "connection up id \"Heim-VPN\" password " + geheim;
        Meldungsrekorder meldungen;
        Benachrichtigungsrekorder benachrichtigungen;
        launch::LinuxShell shell;
        base::setzeShell(&shell);
        testing::internal::CaptureStderr();
        launch::Startergebnis ergebnis = launch::normalStart(setup, {});
        // Only the working program leaves a connection pending. With the broken one normalStart
        // has already gone on to the list by itself, which is why KeineProgramme is expected in
        // both passes.
        if (ergebnis.verbindung) {
            pollfd ende{ergebnis.verbindung->ende.fd(), POLLIN, 0};
            ASSERT_EQ(::poll(&ende, 1, 10000), 1);
            // Asked only after poll has reported the end of the step; 0 is the script's exit
            // status.
            EXPECT_EQ(shell.verbindungsstatus(ende.fd), 0);
            mitListe(std::move(ergebnis), setup);
        }
        const std::string protokoll = testing::internal::GetCapturedStderr();
        // Taken back before shell goes out of scope at the end of the pass, as the registration is
        // a bare pointer.
        base::setzeShell(nullptr);
        EXPECT_EQ(meldungen.nimm(), std::vector<std::string>{KeineProgramme});
        // Makes sure that the start was logged at all. Otherwise the search for the secret word
        // would also succeed on an empty log.
        EXPECT_NE(protokoll.find("„" + programm.string() + "“ (Parameter nicht protokolliert) in"),
                  std::string::npos)
            << protokoll;
        EXPECT_EQ(protokoll.find(geheim), std::string::npos) << protokoll;
        // Der Fehlstart erscheint auf dem Desktop mit Pfad und Grund, ohne die Parameter.
        ASSERT_EQ(benachrichtigungen.nachrichten.size(), programm == kaputt ? 1u : 0u);
        for (const base::Benachrichtigung& nachricht : benachrichtigungen.nachrichten) {
            EXPECT_NE(nachricht.text.find(programm.string()), std::string::npos) << nachricht.text;
            EXPECT_EQ((nachricht.titel + nachricht.text).find(geheim), std::string::npos)
                << nachricht.text;
        }
    }
    // Das Programm selbst bekommt sie vollstaendig.
    const fs::path argumente = verzeichnis.pfad() / "argumente";
    const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waits until the secret word is in the file, since its absence could also mean that the
    // script has not written yet.
    while (Testverzeichnis::lies(argumente).find(geheim) == std::string::npos &&
           std::chrono::steady_clock::now() < frist)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(Testverzeichnis::lies(argumente),
              "connection\nup\nid\nHeim-VPN\npassword\n" + geheim + "\n");
}

TEST(LaunchStartaktionen, ZugangsStart)
{
    struct Fall {
        const char* name;
        int platz;
        settings::TStartsoftwareEintrag eintrag;
        int programme;
        std::vector<Start> starts;
    };
    const std::string keinPfad(settings::KeinPfad);
    const std::string keinVerzeichnis(settings::KeinVerzeichnis);
    // Path and directory must both be set. If either holds its text for "none", nothing starts,
    // not even the two programs of the list. An entry without further programs is started alone,
    // and no message is expected for it, unlike with normalStart.
    const std::vector<Fall> faelle = {
        {"unbesetzt", 1, settings::leereStartsoftware(), 2, {}},
        {"Verzeichnis fehlt", 2, {"/z", keinVerzeichnis, "T", "leer"}, 2, {}},
        {"Pfad fehlt", 3, {keinPfad, "/dz", "T", "leer"}, 2, {}},
        {"ohne Programme", 2, {"/z", "/dz", "T", "leer"}, 0, {start("/z", "/dz")}},
        {"mit Programmen",
         3,
         {"/z", "/dz", "T", "leer"},
         2,
         {start("/z", "/dz"), start("/p1", "/d"), start("/p2", "/d")}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Shellrekorder shell;
        Meldungsrekorder meldungen; // keine Meldung erwartet
        settings::TSetup setup = setupMit(fall.programme);
        setup.Startsoftware[fall.platz] = fall.eintrag;
        const auto ergebnis = mitListe(launch::zugangsStart(setup, fall.platz), setup);
        EXPECT_EQ(shell.starts, fall.starts);
        // The countdown runs as soon as anything was started, so also for the single entry without
        // programs.
        EXPECT_EQ(ergebnis.countdownAn, !fall.starts.empty());
        // False although setupMit switches closing on.
        EXPECT_FALSE(ergebnis.schliessen); // schliesst erst der Countdown
    }
}

TEST(LaunchStartaktionen, CountdownZaehltHerunterUndZeigtDannAufrufnummer)
{
    settings::TSetup setup = setupMit(3);
    setup.Schliessen = "false";
    std::string label = "3";
    std::vector<std::string> gesehen;
    bool an = true;
    // The text of each tick becomes the label of the next one. From 3 this gives 2 and 1, then the
    // number 4 from the settings in place of 0, with the timer off. The limit of 10 ticks keeps a
    // countdown that does not stop from hanging the test.
    for (int tick = 0; an && tick < 10; ++tick) {
        const auto schritt = launch::countdownTick(label, setup);
        EXPECT_FALSE(schritt.schliessen);
        label = schritt.zaehlertext;
        an = schritt.timerAn;
        gesehen.push_back(label);
    }
    EXPECT_EQ(gesehen, (std::vector<std::string>{"2", "1", "4"}));
}

TEST(LaunchStartaktionen, CountdownEinzelschritte)
{
    struct Fall {
        const char* label;
        const char* schliessen;
        const char* danach;
        bool timerAn;
        bool beenden;
    };
    // A tick takes one off and goes on while the rest is above 0. Otherwise the timer stops, and
    // the label changes to the 7 of setupMit(6) or the window closes, depending on the setting. $A
    // is hexadecimal 10 and gives 9.
    const Fall faelle[] = {
        {"10", "false", "9", true, false}, // "9" sortiert nach "0"
        {"$A", "false", "9", true, false}, // Zahlregel mit Hex
        {" 2", "true", "1", true, false},
        {"1", "true", "0", false, true},   // Ende: schliessen
        {"0", "false", "7", false, false}, // N = 0 endet am ersten Tick
        {"-5", "false", "7", false, false},
        {"-2147483648", "false", "7", false, false}, // kein Ueberlauf zurueck ins Positive
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.label);
        settings::TSetup setup = setupMit(6);
        setup.Schliessen = fall.schliessen;
        const auto schritt = launch::countdownTick(fall.label, setup);
        // When the window closes the label no longer matters, so the "0" in that row is not
        // compared.
        if (!fall.beenden) {
            EXPECT_EQ(schritt.zaehlertext, fall.danach);
        }
        EXPECT_EQ(schritt.timerAn, fall.timerAn);
        EXPECT_EQ(schritt.schliessen, fall.beenden);
    }
}

TEST(LaunchStartaktionen, CountdownOhneZahlMeldetEinmalUndHaeltAn)
{
    Meldungsrekorder meldungen;
    settings::TSetup setup = setupMit(1);
    setup.Schliessen = "true";
    // Unlike normalStart, the tick turns the unreadable number into a message and does not throw.
    // The timer goes off, so the message cannot return with each tick, and the window stays open
    // although closing is switched on.
    const auto schritt = launch::countdownTick("zwei", setup);
    EXPECT_EQ(meldungen.nimm(),
              std::vector<std::string>{"Fehler: 'zwei' ist kein gültiger Integerwert"});
    EXPECT_FALSE(schritt.timerAn);
    EXPECT_FALSE(schritt.schliessen);
    EXPECT_EQ(schritt.zaehlertext, "zwei");
}
