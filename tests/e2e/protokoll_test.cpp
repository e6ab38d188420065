// Das Startprotokoll haelt die Kette nicht auf: 900 Starts, waehrend niemand stderr liest.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "gemeinsam/endehilfe.h"
#include "gemeinsam/testverzeichnis.h"
#include "gemeinsam/xsitzung.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Uhr = std::chrono::steady_clock;

// Nine slots with 100 calls each give the 900 starts; the setup below puts Aufrufnummer at 10, one
// past the last filled slot.
constexpr int Programme = 9;
constexpr int Aufrufe = 100;

std::size_t anzahl(const fs::path& ordner)
{
    // Counts entries directly in the folder, without descending. The iterator throws if the folder
    // does not exist, so it must be created before the first call.
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(ordner), fs::directory_iterator{}));
}

TEST(EndeProtokoll, NeunhundertStartsMitUngelesenerFehlerausgabe)
{
    for (const bool leserGeht : {false, true}) {
        SCOPED_TRACE(leserGeht ? "Leser beendet" : "Leser liest nie");
        XSitzung sitzung;
        // Lange Pfade: die Pipe ist nach wenigen hundert Zeilen voll.
        const fs::path ordner =
            sitzung.verzeichnis() / "ein-recht-langer-ordnername-damit-die-pipe-bald-voll-ist";
        const fs::path aufnahmen = sitzung.verzeichnis() / "aufnahmen";
        fs::create_directories(ordner);
        fs::create_directories(aufnahmen);
        const fs::path skript = ordner / "aufnahme";
        // $$ stands outside the single quotes, so the shell puts in its own process ID and each
        // start leaves an empty file of that name. The count therefore relies on distinct process
        // IDs.
        Testverzeichnis::schreibe(skript, "#!/bin/sh\n: > '" + aufnahmen.string() + "/'$$\n");
        fs::permissions(skript, fs::perms::owner_all);
        ende::legeSetupAn(sitzung, [&](settings::TSetup& setup) {
            setup.DFUE = "false";
            setup.Schliessen = "true";
            for (int platz = 1; platz <= Programme; ++platz)
                setup.Programme[platz] = {skript.string(), ordner.string(),
                                          std::to_string(Aufrufe)};
            setup.Aufrufnummer = Programme + 1;
        });

        std::array<int, 2> pipe{};
        ASSERT_EQ(::pipe(pipe.data()), 0);
        // Closed before the start, so no process inherits a read end: writes then fail with a
        // broken pipe instead of filling the buffer.
        if (leserGeht)
            ::close(pipe[0]);
        const auto start = Uhr::now();
        const pid_t kettenruf = sitzung.starteDaneben({"--normal"}, {}, pipe[1]);
        ::close(pipe[1]);
        // Schliessen: das Programm endet nach dem letzten Start, sauber und ohne SIGPIPE.
        EXPECT_EQ(XSitzung::warteAufStatus(kettenruf, 60s), 0);
        // Taken before the wait below, so the measurement leaves out scripts that are still
        // running.
        const auto bisEnde = Uhr::now() - start;
        constexpr std::size_t Erwartet = Programme * Aufrufe;
        // The scripts may outlive the program that started them, so the folder is polled until 900
        // files are there or 30 seconds have passed.
        for (const auto ende = Uhr::now() + 30s; anzahl(aufnahmen) < Erwartet && Uhr::now() < ende;)
            std::this_thread::sleep_for(100ms);
        EXPECT_EQ(anzahl(aufnahmen), Erwartet);
        std::cout << "[ Messung  ] " << Erwartet << " Starts bis zum Ende in "
                  << std::chrono::duration_cast<std::chrono::milliseconds>(bisEnde).count()
                  << " ms\n";
        // In the unread case the read end has to stay open until here, otherwise the pipe would
        // break rather than fill up.
        if (!leserGeht)
            ::close(pipe[0]);
    }
}

} // namespace
