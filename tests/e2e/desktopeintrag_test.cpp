// Desktop-Eintraege in jedem Platz: das echte Programm startet, was der Eintrag beschreibt.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "gemeinsam/endehilfe.h"
#include "gemeinsam/hilfsprozess.h"
#include "gemeinsam/testverzeichnis.h"
#include "gemeinsam/xsitzung.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Ein Skript, das "Arbeitsordner|Argument|...|" als eine Zeile ins Protokoll schreibt.
fs::path legeZeugenAn(const fs::path& datei, const fs::path& protokoll)
{
    // The parent may not exist yet, as with bin or danach; a directory that is already there, such
    // as the session directory, is accepted without an error.
    fs::create_directories(datei.parent_path());
    // Eine Zeile in einem Schreibaufruf: nebeneinander laufende Kinder mischen sie nicht.
    Testverzeichnis::schreibe(datei, "#!/bin/sh\nzeile=$(printf '%s|' \"$(pwd)\" \"$@\")\n"
                                     "printf '%s\\n' \"$zeile\" >> '" +
                                         protokoll.string() + "'\n");
    // owner_all replaces the previous mode with 0700. The execute bit is needed because the script
    // is started directly by its path, not handed to sh.
    fs::permissions(datei, fs::perms::owner_all);
    return datei;
}

// exec goes into the Exec line unchanged, so quoting and field codes such as %F are up to the
// caller. The entry's Path directory is created as well, since the started program is expected to
// have it as its working directory.
fs::path legeEintragAn(const fs::path& datei, const std::string& exec, const fs::path& ordner)
{
    fs::create_directories(ordner);
    Testverzeichnis::schreibe(datei, "[Desktop Entry]\nType=Application\nName=Zeuge\nExec=" + exec +
                                         "\nPath=" + ordner.string() + "\n");
    return datei;
}

// Die Zeilen des Protokolls, sobald es anzahl hat, sortiert (die Kinder laufen nebeneinander).
std::vector<std::string> aufrufe(const fs::path& protokoll, std::size_t anzahl)
{
    std::vector<std::string> gefunden;
    // The result of the wait is ignored on purpose: after a timeout the lines read last are
    // returned, and the caller's comparison shows which ones are missing. The test is >= and not
    // ==, so surplus lines end the wait too and then fail that comparison.
    XSitzung::warteBis([&] {
        gefunden = ende::zeilen(protokoll);
        return gefunden.size() >= anzahl;
    });
    // Expected lists must be written in this byte order. Under the common session directory that
    // gives d-ort, heim, l-ort, z-ort.
    std::sort(gefunden.begin(), gefunden.end());
    return gefunden;
}

// Starts the same setup twice, once with --normal and once with --zugang 1, and compares which
// witness ran, in which directory and with which arguments. The witness script prints its working
// directory first, so every entry gets a directory of its own.
TEST(EndeDesktopeintrag, EintraegeStartenIhrExecInIhremPathProgrammeDesSuchpfadsImHeimatordner)
{
    XSitzung sitzung;
    const fs::path ordner = sitzung.verzeichnis();
    const fs::path protokoll = ordner / "aufrufe.txt";
    const std::string zeuge = legeZeugenAn(ordner / "zeuge", protokoll).string();
    const fs::path bin = ordner / "bin";
    const fs::path werkzeug = legeZeugenAn(bin / "werkzeug", protokoll);
    const fs::path heim = ordner / "heim";
    fs::create_directory(heim);
    // The quoted path is the program, dfue marks the entry in the log, and %F stands for the
    // arguments from the setup: eins 'zwei drei' must arrive as the two arguments eins and zwei
    // drei.
    const fs::path dfue =
        legeEintragAn(ordner / "d.desktop", "\"" + zeuge + "\" dfue %F", ordner / "d-ort");
    // The quotes keep zwei Worte together, so the log must read liste|zwei Worte| and not
    // liste|zwei|Worte|.
    const fs::path liste =
        legeEintragAn(ordner / "l.desktop", zeuge + " liste \"zwei Worte\"", ordner / "l-ort");
    // %k is replaced by the path of the desktop file itself, which is why the expected line of the
    // second run ends with zugang.string().
    const fs::path zugang =
        legeEintragAn(ordner / "z.desktop", zeuge + " zugang %k", ordner / "z-ort");
    ende::legeSetupAn(sitzung, [&](settings::TSetup& setup) {
        setup.DFUE = "true";
        setup.Normalexplorer = dfue.string();
        setup.Normalexplorerordner = ordner.string();
        setup.Normalexparameter = "eins 'zwei drei'";
        // Neither run gets a key press, so the program has to end by itself once it has started
        // its list; warteAufEnde relies on that.
        setup.Schliessen = "true";
        setup.Programme[1] = {liste.string(), ordner.string(), "1"};
        // Der gespeicherte Ordner bleibt der Programmordner; gestartet wird im Heimatordner.
        setup.Programme[2] = {werkzeug.string(), bin.string(), "1"};
        setup.Aufrufnummer = 3;
        setup.Startsoftware[1] = {zugang.string(), ordner.string(), "Zugang", "leer"};
        setup.Groesse = 3;
    });
    // bin in PATH makes werkzeug a program of the search path, while zeuge lies outside it. HOME
    // points to a directory used for nothing else, so the log line of werkzeug shows clearly
    // whether it ran there or in bin.
    const std::vector<std::string> umgebung = {"HOME=" + heim.string(),
                                               "PATH=" + bin.string() + ":" + std::getenv("PATH")};

    sitzung.starteMit({"--normal"}, umgebung);
    EXPECT_TRUE(sitzung.warteAufEnde());
    EXPECT_EQ(aufrufe(protokoll, 3),
              (std::vector<std::string>{(ordner / "d-ort").string() + "|dfue|eins|zwei drei|",
                                        heim.string() + "|",
                                        (ordner / "l-ort").string() + "|liste|zwei Worte|"}));

    // Without this the three lines of the first run would satisfy the count at once, and the
    // comparison would see old calls.
    fs::remove(protokoll);
    // Slots 1 and 2 start again, but the entry from Startsoftware[1] now takes the place of the
    // dfue entry: the expected list has z-ort and no d-ort.
    sitzung.starteMit({"--zugang", "1"}, umgebung);
    EXPECT_TRUE(sitzung.warteAufEnde());
    EXPECT_EQ(aufrufe(protokoll, 3),
              (std::vector<std::string>{
                  heim.string() + "|", (ordner / "l-ort").string() + "|liste|zwei Worte|",
                  (ordner / "z-ort").string() + "|zugang|" + zugang.string() + "|"}));
}

// Ein eigener Sitzungsbus, auf Wunsch mit einer nachgebildeten Anwendung org.example.Zeuge
// (python3-dbusmock), die Activate annimmt und jeden Aufruf ins Protokoll schreibt.
class Anwendungsbus {
public:
    // Builds up in a fixed order: the bus, then the application that connects to it, then the
    // method that is added over the bus. A step that does not succeed in time throws, because a
    // constructor cannot return a failure; members built so far are destroyed again.
    Anwendungsbus(const fs::path& ordner, bool mitAnwendung)
        : umgebung_("DBUS_SESSION_BUS_ADDRESS=unix:path=" + (ordner / "bus").string()),
          protokoll_(ordner / "anwendung.log")
    {
        bus_.emplace(std::vector<std::string>{"dbus-daemon", "--session", "--nofork",
                                              "--address=unix:path=" + (ordner / "bus").string()},
                     umgebung_);
        // The daemon creates the socket at this path. An application started earlier could find no
        // bus to connect to.
        if (!XSitzung::warteBis([&] { return fs::exists(ordner / "bus"); }, 10s))
            throw std::runtime_error("dbus-daemon stellt keinen Bus bereit");
        if (!mitAnwendung)
            return;
        anwendung_.emplace(std::vector<std::string>{"/usr/bin/python3", "-m", "dbusmock",
                                                    "org.example.Zeuge", "/org/example/Zeuge",
                                                    "org.freedesktop.Application", "-l",
                                                    protokoll_.string()},
                           umgebung_);
        // env sets the bus address for this one dbus-send only, not for the test process. The
        // single quotes keep the shell from interpreting the address and the signature a{sv},
        // which is the argument type of Activate.
        const std::string activate =
            "env '" + umgebung_ +
            "' dbus-send --print-reply --dest=org.example.Zeuge /org/example/Zeuge "
            "org.freedesktop.DBus.Mock.AddMethod string:org.freedesktop.Application "
            "string:Activate 'string:a{sv}' string: string: >/dev/null 2>&1";
        // dbus-send fails as long as the mock has not taken its name on the bus, so the command is
        // repeated until its exit status is 0. Success therefore also means that Activate is ready
        // before the program under test starts.
        if (!XSitzung::warteBis([&] { return std::system(activate.c_str()) == 0; }, 20s))
            throw std::runtime_error("die nachgebildete Anwendung meldet sich nicht");
    }

    const std::string& umgebung() const { return umgebung_; }
    bool aktiviert() const
    {
        // The call may reach the log with a delay, hence the wait. The spaces around the word keep
        // longer names such as DBusActivatable from matching.
        return XSitzung::warteBis(
            [&] {
                return Testverzeichnis::lies(protokoll_).find(" Activate ") != std::string::npos;
            },
            10s);
    }

private:
    std::string umgebung_;
    fs::path protokoll_;
    // Members are destroyed in reverse order, so the application goes before the bus it is
    // connected to. anwendung_ stays empty when no application is wanted.
    std::optional<Hilfsprozess> bus_;
    std::optional<Hilfsprozess> anwendung_;
};

// Runs the same entry with and without an application on the bus. With it, Activate must arrive
// and Exec must not run; without it, Exec must run instead.
TEST(EndeDesktopeintrag, DBusActivatableStartetUeberDenSitzungsbusOhneAnwendungDortUeberExec)
{
    for (const bool mitAnwendung : {true, false}) {
        SCOPED_TRACE(mitAnwendung ? "Anwendung auf dem Bus" : "keine Anwendung auf dem Bus");
        XSitzung sitzung;
        const fs::path ordner = sitzung.verzeichnis();
        // Socket and log lie in the session directory, so the bus is declared after the session
        // and is destroyed before it.
        const Anwendungsbus bus(ordner, mitAnwendung);
        const fs::path protokoll = ordner / "aufrufe.txt";
        const std::string zeuge = legeZeugenAn(ordner / "zeuge", protokoll).string();
        // The file name without .desktop is the bus name to be activated, so it has to match the
        // name the mock takes.
        const fs::path eintrag = ordner / "org.example.Zeuge.desktop";
        Testverzeichnis::schreibe(eintrag, "[Desktop Entry]\nType=Application\nName=Zeuge\n"
                                           "DBusActivatable=true\nExec=" +
                                               zeuge + " exec\nPath=" + ordner.string() + "\n");
        // Erst wenn der zweite Platz gestartet ist, haette auch Exec des ersten laengst gestartet.
        const fs::path danach = legeZeugenAn(ordner / "danach" / "zeuge", protokoll);
        ende::legeSetupAn(sitzung, [&](settings::TSetup& setup) {
            setup.DFUE = "false";
            setup.Schliessen = "true";
            setup.Programme[1] = {eintrag.string(), ordner.string(), "1"};
            setup.Programme[2] = {danach.string(), danach.parent_path().string(), "1"};
            setup.Aufrufnummer = 3;
        });
        std::vector<std::string> umgebung = ende::eigenerLaufzeitordner(sitzung);
        umgebung.push_back(bus.umgebung());

        sitzung.starteMit({"--normal"}, umgebung);
        EXPECT_TRUE(sitzung.warteAufEnde());
        // The list must already be in the order aufrufe sorts into. After the common directory,
        // danach continues with / and the Exec line with |; / is the smaller character, so danach
        // comes first and the Exec line can simply be appended.
        std::vector<std::string> erwartet{(ordner / "danach").string() + "|"};
        if (mitAnwendung) {
            EXPECT_TRUE(bus.aktiviert());
            EXPECT_NE(sitzung.fehlerausgabe().find(
                          "kettenruf: über D-Bus gestartet: „" + eintrag.string() +
                          "“ als „org.example.Zeuge“ in „" + ordner.string() + "“\n"),
                      std::string::npos)
                << sitzung.fehlerausgabe();
        } else {
            erwartet.push_back(ordner.string() + "|exec|");
        }
        // With the application one line is awaited, without it two. A line written by Exec despite
        // the activation would make the lists differ.
        EXPECT_EQ(aufrufe(protokoll, erwartet.size()), erwartet);
    }
}

} // namespace
