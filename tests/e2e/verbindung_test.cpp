// Erst online, dann die Liste: nach dem Verbindungsschritt wartet die Kette auf die Verbindung.
// NetworkManager ist der nachgebildete Dienst von python3-dbusmock auf einem eigenen Systembus.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "gemeinsam/endehilfe.h"
#include "gemeinsam/hilfsprozess.h"
#include "gemeinsam/xsitzung.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Uhr = std::chrono::steady_clock;

// Each value names how far Systembus builds its surroundings: no bus, a bus alone, or a bus with
// the mocked service in a given state. DienstHaengt goes through the same steps as Online and is
// then stopped.
enum class Netz { KeinBus, OhneDienst, Offline, Online, DienstHaengt };

// NM_STATE_DISCONNECTED und NM_STATE_CONNECTED_GLOBAL.
constexpr int Offline = 20;
constexpr int Online = 70;

// Ein eigener Systembus, auf Wunsch mit NetworkManager in einem Zustand.
class Systembus {
public:
    // The address is fixed before anything starts, so with KeinBus the program still gets one, but
    // no socket lies behind it. Each early return leaves the remaining optionals empty. A bus or
    // service that does not come up in time throws, so no test runs against a half-built
    // environment.
    Systembus(const fs::path& ordner, Netz netz)
        : umgebung_("DBUS_SYSTEM_BUS_ADDRESS=unix:path=" + (ordner / "systembus").string())
    {
        if (netz == Netz::KeinBus)
            return;
        bus_.emplace(
            std::vector<std::string>{"dbus-daemon", "--session", "--nofork",
                                     "--address=unix:path=" + (ordner / "systembus").string()},
            umgebung_);
        // The socket file is the sign that the bus accepts connections; the mock started next
        // needs it to connect.
        if (!XSitzung::warteBis([&] { return fs::exists(ordner / "systembus"); }, 10s))
            throw std::runtime_error("dbus-daemon stellt keinen Bus bereit");
        if (netz == Netz::OhneDienst)
            return;
        // With umgebung_ in its environment, --system leads the mock to the private bus instead of
        // the machine's own.
        dienst_.emplace(std::vector<std::string>{"/usr/bin/python3", "-m", "dbusmock", "--system",
                                                 "--template", "networkmanager", "-l",
                                                 (ordner / "dienst.log").string()},
                        umgebung_);
        // Setting the state doubles as the readiness probe: the call fails until the mock answers,
        // and the first success leaves the wanted state behind. Everything but Offline becomes
        // Online, including DienstHaengt, which must be set before SIGSTOP because a stopped
        // service can no longer reply.
        if (!XSitzung::warteBis(
                [&] { return setzeZustand(netz == Netz::Offline ? Offline : Online); }, 20s))
            throw std::runtime_error("NetworkManager meldet sich nicht");
        // Angehalten nimmt der Dienst den Bus an, antwortet aber nie.
        if (netz == Netz::DienstHaengt)
            ::kill(dienst_->pid(), SIGSTOP);
    }

    // "DBUS_SYSTEM_BUS_ADDRESS=..." fuer die Umgebung des Programms.
    const std::string& umgebung() const { return umgebung_; }

    // Waits for the reply through --print-reply, so an error or a missing service gives a nonzero
    // exit status and false. The address stands in single quotes for the shell, so the directory
    // path must not contain one.
    bool setzeZustand(int zustand) const
    {
        return std::system(("env '" + umgebung_ +
                            "' dbus-send --system --print-reply "
                            "--dest=org.freedesktop.NetworkManager /org/freedesktop/NetworkManager "
                            "org.freedesktop.DBus.Mock.SetGlobalConnectionState uint32:" +
                            std::to_string(zustand) + " >/dev/null 2>&1")
                               .c_str()) == 0;
    }

private:
    std::string umgebung_;
    // Members are destroyed in reverse order, so the service goes before the bus it is connected
    // to.
    std::optional<Hilfsprozess> bus_;
    std::optional<Hilfsprozess> dienst_;
};

// Eine Kette: der Verbindungsschritt (ein Skript, das seine Argumente eintraegt und dann tut, was
// ende sagt) und ein Programm in der Liste; Kettenruf bleibt nach dem Start offen.
struct Kette {
    // Must stay the first member: bus, verbinde and liste are initialised from its directory, and
    // it is destroyed after them.
    XSitzung sitzung;
    Systembus bus;
    fs::path verbinde = sitzung.verzeichnis() / "verbinde.txt";
    fs::path liste = sitzung.verzeichnis() / "liste.txt";

    // ende is shell text placed after the echo, so the arguments are logged before the step
    // sleeps, fails or exits.
    Kette(Netz netz, const std::string& ende) : bus(sitzung.verzeichnis(), netz)
    {
        const fs::path skript = sitzung.verzeichnis() / "verbinde.sh";
        // The temporary stream closes at the end of this statement, so the script is complete and
        // no longer open for writing when it is executed.
        std::ofstream(skript) << "#!/bin/sh\necho \"$@\" >> '" << verbinde.string() << "'\n"
                              << ende << "\n";
        fs::permissions(skript, fs::perms::owner_all);
        const fs::path programm =
            ende::legeSkriptAn(sitzung.verzeichnis() / "liste", "liste", liste);
        ende::legeSetupAn(sitzung, [&](settings::TSetup& setup) {
            setup.DFUE = "true";
            setup.Normalexplorer = skript.string();
            // The quotes belong to the setting, not to the argument: the script logs "connection
            // up id Heim-VPN" without them.
            setup.Normalexparameter = "connection up id \"Heim-VPN\"";
            setup.Normalexplorerordner = sitzung.verzeichnis().string();
            setup.Schliessen = "false";
            setup.Programme[1] = {programm.string(), programm.parent_path().string(), "1"};
            // One past the last filled slot; only slot 1 is used.
            setup.Aufrufnummer = 2;
        });
    }

    // The first start and a second one beside it both take their environment from here, so both
    // use the same bus address.
    std::vector<std::string> umgebung() const
    {
        std::vector<std::string> umgebung = ende::eigenerLaufzeitordner(sitzung);
        umgebung.push_back(bus.umgebung());
        return umgebung;
    }
    // Startet mit --normal; gibt zurueck, wann der Verbindungsschritt lief.
    Uhr::time_point starte()
    {
        sitzung.starteMit({"--normal"}, umgebung());
        // EXPECT rather than ASSERT, because ASSERT needs a function returning void. The returned
        // time is when polling saw the line, slightly after the script wrote it.
        EXPECT_TRUE(XSitzung::warteBis([&] { return !ende::zeilen(verbinde).empty(); }))
            << sitzung.fehlerausgabe();
        return Uhr::now();
    }
    // Ob die Liste innerhalb von zeit startet.
    bool listeStartet(std::chrono::milliseconds zeit) const
    {
        // Returns at the first line, but an expected false costs the whole of zeit.
        return XSitzung::warteBis([&] { return !ende::zeilen(liste).empty(); }, zeit);
    }
    void beende()
    {
        sitzung.taste(sitzung.warteAufFenster("Kettenruf"), "F1");
        EXPECT_TRUE(sitzung.warteAufEnde());
    }
};

} // namespace

TEST(EndeVerbindung, OhneWartegrundStartetDieListeGleich)
{
    struct Fall {
        const char* name;
        Netz netz;
    };
    for (const Fall& fall :
         {Fall{"schon online", Netz::Online}, Fall{"kein NetworkManager", Netz::OhneDienst},
          Fall{"kein Systembus", Netz::KeinBus},
          Fall{"Dienst antwortet nie", Netz::DienstHaengt}}) {
        SCOPED_TRACE(fall.name);
        // Die Liste kommt erst nach dem Ende des Verbindungsprogramms, dann ohne Aufschub: vor
        // dem Ende der Gnadenfrist (0,3 s + 3 s), mit Luft fuer zwei belastete Kerne.
        Kette kette(fall.netz, "sleep 0.3; echo fertig >> \"${0%/*}/verbinde.txt\"");
        // Returns once the arguments are logged, so the 2.5 s below also cover the script's 0.3 s
        // sleep.
        kette.starte();
        EXPECT_TRUE(kette.listeStartet(2500ms));
        // Comparing the whole log shows that the step ran once and had finished by the time the
        // list was seen.
        EXPECT_EQ(ende::zeilen(kette.verbinde),
                  (std::vector<std::string>{"connection up id Heim-VPN", "fertig"}));
        // Kein Fehlerkasten, keine Warnung: nur die beiden Startzeilen.
        EXPECT_EQ(ende::zeilen(kette.sitzung.verzeichnis() / "stderr.txt").size(), 2u)
            << kette.sitzung.fehlerausgabe();
        kette.beende();
    }
}

TEST(EndeVerbindung, OfflineWartetDieListeBisZurVerbindungOderZumNutzer)
{
    enum class Anstoss { Online, ZweiterStart, Knopf, Ende };
    struct Fall {
        const char* name;
        const char* ende; // des Verbindungsprogramms
        Anstoss anstoss;
    };
    for (const Fall& fall : {Fall{"endet 0, dann online", "exit 0", Anstoss::Online},
                             Fall{"laeuft weiter, dann online", "exec sleep 30", Anstoss::Online},
                             Fall{"zweiter Start", "exit 0", Anstoss::ZweiterStart},
                             Fall{"Knopf noch einmal", "exec sleep 30", Anstoss::Knopf},
                             Fall{"Programm beenden", "exit 0", Anstoss::Ende}}) {
        SCOPED_TRACE(fall.name);
        Kette kette(Netz::Offline, fall.ende);
        kette.starte();
        // Fetched before the trigger, since Knopf and Ende send their key to this window.
        const std::string fenster = kette.sitzung.warteAufFenster("Kettenruf");
        // Laenger als die Gnadenfrist: offline am Anfang wartet auf den gemeldeten Wechsel.
        EXPECT_FALSE(kette.listeStartet(3500ms));
        switch (fall.anstoss) {
        case Anstoss::Online:
            ASSERT_TRUE(kette.bus.setzeZustand(Online));
            break;
        case Anstoss::ZweiterStart:
            // An elapsed timeout yields an empty optional, which does not equal 0 and so fails as
            // well.
            EXPECT_EQ(XSitzung::warteAufStatus(
                          kette.sitzung.starteDaneben({"--normal"}, kette.umgebung()), 5s),
                      0);
            break;
        case Anstoss::Knopf:
            // "Normal starten" hat den Fokus.
            kette.sitzung.taste(fenster, "space");
            break;
        case Anstoss::Ende:
            kette.sitzung.taste(fenster, "Escape");
            EXPECT_TRUE(kette.sitzung.warteAufEnde());
            EXPECT_FALSE(kette.listeStartet(500ms));
            // Continues the loop over the cases: the program has already ended, so the checks
            // below and beende would find no window.
            continue;
        }
        // One second is shorter than the 3 s grace period, so a list that only began that period
        // at the trigger would fail here.
        EXPECT_TRUE(kette.listeStartet(1s));
        // Der Verbindungsschritt lief nur einmal.
        EXPECT_EQ(ende::zeilen(kette.verbinde).size(), 1u);
        kette.beende();
    }
}

TEST(EndeVerbindung, LaeuftDasVerbindungsprogrammWeiterStartetDieListeNachDerGnadenfrist)
{
    // exec replaces the shell with sleep, so the step is still running when the list is expected.
    Kette kette(Netz::Online, "exec sleep 30");
    const auto start = kette.starte();
    // Waits beyond the 5 s limit below, so a start after 5.5 s is still measured and reported as
    // too late.
    EXPECT_TRUE(kette.listeStartet(6s));
    const auto dauer = Uhr::now() - start;
    // The bounds enclose the 3 s grace period. start is taken slightly late, which shortens the
    // measured time, hence the slack downwards.
    EXPECT_GT(dauer, 2s);
    EXPECT_LT(dauer, 5s);
    kette.beende();
}

TEST(EndeVerbindung, GescheiterterVerbindungsschrittStartetDieListeNicht)
{
    // Already online, so only the exit status can hold the list back.
    Kette kette(Netz::Online, "exit 3");
    kette.starte();
    // The escaped bytes are the German quotation marks in UTF-8, around the full path of the
    // script.
    const std::string zeile = "kettenruf: Verbindungsschritt \xE2\x80\x9E" +
                              (kette.sitzung.verzeichnis() / "verbinde.sh").string() +
                              "\xE2\x80\x9C endete mit Status 3; Programme nicht gestartet";
    // Waiting for the message first gives the next check its meaning: the chain has already
    // decided, and the list is not merely late.
    EXPECT_TRUE(XSitzung::warteBis(
        [&] { return kette.sitzung.fehlerausgabe().find(zeile) != std::string::npos; }, 5s))
        << kette.sitzung.fehlerausgabe();
    EXPECT_FALSE(kette.listeStartet(1s));
    // Ein neuer Klick versucht es noch einmal.
    kette.sitzung.taste(kette.sitzung.warteAufFenster("Kettenruf"), "space");
    // The script appends, so a second line means a second run; unlike a waiting chain, a failed
    // one begins again with the connection step.
    EXPECT_TRUE(XSitzung::warteBis([&] { return ende::zeilen(kette.verbinde).size() == 2; }, 5s));
    EXPECT_FALSE(kette.listeStartet(1s));
    kette.beende();
}
