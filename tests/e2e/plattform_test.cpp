// Das echte Programm und sein Fenstersystem: Wayland ohne Bildschirm (weston), X11-Eltern,
// verwaiste Anzeigen.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "gemeinsam/endehilfe.h"
#include "gemeinsam/testverzeichnis.h"
#include "gemeinsam/xsitzung.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool imSuchpfad(const std::string& programm)
{
    const char* suchpfad = std::getenv("PATH");
    std::istringstream ordner(suchpfad ? suchpfad : "");
    for (std::string teil; std::getline(ordner, teil, ':');)
        if (!teil.empty() && ::access((fs::path(teil) / programm).c_str(), X_OK) == 0)
            return true;
    return false;
}

// weston ohne Bildschirm mit eigenem Laufzeitordner (0700) und eigener Steckdose.
class Weston {
public:
    static constexpr const char* Steckdose = "kettenruf-test";

    explicit Weston(const fs::path& laufzeit) : laufzeit_(laufzeit)
    {
        fs::create_directory(laufzeit_);
        fs::permissions(laufzeit_, fs::perms::owner_all);
        // env setzt den Laufzeitordner; sonst erbt weston die Umgebung des Tests.
        std::vector<std::string> argumente = {"env",
                                              "XDG_RUNTIME_DIR=" + laufzeit_.string(),
                                              "weston",
                                              "--backend=headless-backend.so",
                                              std::string("--socket=") + Steckdose,
                                              "--idle-time=0"};
        std::vector<char*> argv;
        for (auto& a : argumente)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        // Seine Meldungen gehoeren nicht in die Testausgabe.
        const fs::path protokoll = laufzeit_ / "weston.log";
        posix_spawn_file_actions_t aktionen;
        posix_spawn_file_actions_init(&aktionen);
        posix_spawn_file_actions_addopen(&aktionen, 1, protokoll.c_str(), O_WRONLY | O_CREAT, 0644);
        posix_spawn_file_actions_adddup2(&aktionen, 1, 2);
        if (posix_spawnp(&pid_, argv[0], &aktionen, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&aktionen);
    }
    ~Weston()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    Weston(const Weston&) = delete;
    Weston& operator=(const Weston&) = delete;

    bool bereit() const
    {
        return pid_ > 0 &&
               XSitzung::warteBis([this] { return fs::exists(laufzeit_ / Steckdose); }, 10s);
    }
    // Was ein Programm in dieser Wayland-Sitzung sieht (ohne QT_QPA_PLATFORM des Benutzers).
    // Ohne eigene Fensterrahmen laedt Qt keine Grafikanbindung (wayland-egl): die braechte Mesas
    // EGL mit einem Treiber, dessen Code vom Prozessor abhaengt und der beim Ende entladen wird;
    // was er angelegt hat, meldete LeakSanitizer dann als Leck eines unbekannten Moduls, das sich
    // keiner Bibliothek zuordnen laesst. Das Programm zeichnet ohnehin in geteilten Speicher.
    std::vector<std::string> umgebung() const
    {
        return {"QT_QPA_PLATFORM=", "XDG_RUNTIME_DIR=" + laufzeit_.string(),
                std::string("WAYLAND_DISPLAY=") + Steckdose,
                "QT_WAYLAND_DISABLE_WINDOWDECORATION=1"};
    }

private:
    fs::path laufzeit_;
    pid_t pid_ = -1;
};

// Ein Programm, das die geerbte Plattformwahl aufschreibt, und ein Start, der danach endet.
fs::path richteStartEin(XSitzung& sitzung)
{
    const fs::path protokoll = sitzung.verzeichnis() / "protokoll.txt";
    const fs::path kind =
        ende::legeSkriptAn(sitzung.verzeichnis() / "kind", "kind", protokoll,
                           "echo \"QT_QPA_PLATFORM=${QT_QPA_PLATFORM-ungesetzt}\" > '" +
                               (sitzung.verzeichnis() / "umgebung.txt").string() + "'");
    ende::legeSetupAn(sitzung, [&](settings::TSetup& setup) {
        setup.DFUE = "false";
        setup.Schliessen = "true";
        setup.Programme[1] = {kind.string(), kind.parent_path().string(), "1"};
        setup.Aufrufnummer = 2;
    });
    return protokoll;
}

// Ein zweiter Start mit --normal laesst die laufende Kopie starten; sie endet danach selbst.
void beendeUeberZweitstart(XSitzung& sitzung, const std::vector<std::string>& umgebung,
                           const fs::path& protokoll)
{
    EXPECT_EQ(XSitzung::warteAufStatus(sitzung.starteDaneben({"--normal"}, umgebung), 10s), 0);
    EXPECT_EQ(ende::aufrufe(protokoll, 1).size(), 1u);
    EXPECT_TRUE(sitzung.warteAufEnde(10s));
    // Das gestartete Programm erbt die Umgebung, wie sie war: keine Wahl von Kettenruf.
    EXPECT_EQ(ende::zeilen(sitzung.verzeichnis() / "umgebung.txt"),
              std::vector<std::string>{"QT_QPA_PLATFORM="});
}

class EndeWayland : public testing::Test {
protected:
    void SetUp() override
    {
        if (!imSuchpfad("weston"))
            GTEST_SKIP() << "weston ist nicht installiert (Paketliste testen.txt)";
        weston_ = std::make_unique<Weston>(sitzung.verzeichnis() / "laufzeit");
        ASSERT_TRUE(weston_->bereit()) << "weston kam nicht hoch";
    }

    XSitzung sitzung;
    std::unique_ptr<Weston> weston_;
};

TEST_F(EndeWayland, StartetNurMitWaylandOhneWarnungUndBleibt)
{
    const fs::path protokoll = richteStartEin(sitzung);
    std::vector<std::string> umgebung = weston_->umgebung();
    umgebung.push_back("DISPLAY=");
    sitzung.starteMit({}, umgebung);
    std::this_thread::sleep_for(2s);
    ASSERT_TRUE(sitzung.laeuft());
    EXPECT_EQ(sitzung.fehlerausgabe(), "");
    // Das Fenster steht beim Compositor, nicht auf dem X-Server der Sitzung.
    EXPECT_TRUE(sitzung.kettenrufFenster(false).empty());
    beendeUeberZweitstart(sitzung, umgebung, protokoll);
}

TEST_F(EndeWayland, NimmtXWaylandWoEsDaIst)
{
    const fs::path protokoll = richteStartEin(sitzung);
    const std::vector<std::string> umgebung = weston_->umgebung();
    sitzung.starteMit({}, umgebung);
    EXPECT_FALSE(sitzung.warteAufFenster("Kettenruf").empty());
    EXPECT_EQ(sitzung.fehlerausgabe(), "");
    beendeUeberZweitstart(sitzung, umgebung, protokoll);
}

// Eine Meldung steht ueber dem Hauptfenster, auch wenn gerade kein Fenster den Fokus hat (ein
// Start von einem Tastenkuerzel aus).
TEST(EndeEltern, MeldungOhneFokusStehtUeberDemHauptfenster)
{
    XSitzung sitzung;
    ende::legeSetupAn(sitzung, [](settings::TSetup& setup) { setup.DFUE = "false"; });
    const fs::path laufzeit = sitzung.verzeichnis() / "laufzeit";
    fs::create_directory(laufzeit);
    fs::permissions(laufzeit, fs::perms::owner_all);
    const std::vector<std::string> umgebung = {"XDG_RUNTIME_DIR=" + laufzeit.string()};
    sitzung.starteMit({}, umgebung);
    const std::string haupt = sitzung.warteAufFenster("Kettenruf");
    ASSERT_FALSE(haupt.empty());

    // Bis das Programm den Verlust bemerkt hat: dann malt es sein Fenster als inaktiv.
    const std::vector<std::uint32_t> aktiv = sitzung.ruhigeBildpunkte(haupt);
    sitzung.nimmFokusWeg();
    ASSERT_NE(sitzung.ruhigeBildpunkte(haupt, 0, 0, aktiv), aktiv);
    // Ohne Programme meldet "Normal starten", dass erst welche definiert werden muessen.
    EXPECT_EQ(XSitzung::warteAufStatus(sitzung.starteDaneben({"--normal"}, umgebung), 10s), 0);
    const std::string kasten = sitzung.warteAufKettenruf(true);
    ASSERT_FALSE(kasten.empty());
    EXPECT_EQ(sitzung.steheUeber(kasten), haupt);
    sitzung.taste(kasten, "Return");
    // "Schliessen" steht wie nach dem ersten Start auf "true": nach der Meldung endet es selbst.
    EXPECT_TRUE(sitzung.warteAufEnde());
}

// Eine Anzeige, die es nicht mehr gibt (eine beendete Sitzung), endet wie gar keine: eine
// deutsche Zeile und Status 1, nicht Qts Abbruch mit Speicherabzug.
TEST(EndeVerwaist, VerwaisteAnzeigeEndetMitDeutscherZeileUndStatus1)
{
    XSitzung sitzung;
    // Eine Wayland-Steckdose, an der niemand mehr horcht: ihre Datei blieb liegen.
    const fs::path laufzeit = sitzung.verzeichnis() / "laufzeit";
    fs::create_directory(laufzeit);
    fs::permissions(laufzeit, fs::perms::owner_all);
    const int steckdose = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    std::strncpy(adresse.sun_path, (laufzeit / "tot").c_str(), sizeof adresse.sun_path - 1);
    ASSERT_EQ(::bind(steckdose, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse), 0);
    ::close(steckdose);

    const std::string ohneWayland = "WAYLAND_DISPLAY=";
    const std::string laufzeitordner = "XDG_RUNTIME_DIR=" + laufzeit.string();
    const std::vector<std::vector<std::string>> faelle = {
        {"DISPLAY=:9999", "QT_QPA_PLATFORM=", ohneWayland, laufzeitordner},
        {"DISPLAY=", "QT_QPA_PLATFORM=xcb", ohneWayland, laufzeitordner},
        {"DISPLAY=", "QT_QPA_PLATFORM=", "WAYLAND_DISPLAY=tot", laufzeitordner},
    };
    for (const auto& umgebung : faelle) {
        SCOPED_TRACE(umgebung[0] + " " + umgebung[1] + " " + umgebung[2]);
        const fs::path fehler = sitzung.verzeichnis() / "fehler.txt";
        const int ausgabe = ::open(fehler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(ausgabe, 0);
        const pid_t pid = sitzung.starteDaneben({"--normal"}, umgebung, ausgabe);
        ::close(ausgabe);
        // Ein Abbruch durch ein Signal (SIGABRT, 134 in der Shell) gaebe -1.
        EXPECT_EQ(XSitzung::warteAufStatus(pid, 30s), 1);
        const std::vector<std::string> zeilen = ende::zeilen(fehler);
        ASSERT_EQ(zeilen.size(), 1u) << Testverzeichnis::lies(fehler);
        EXPECT_TRUE(zeilen[0].starts_with("kettenruf: keine Anzeige: ")) << zeilen[0];
        EXPECT_TRUE(zeilen[0].ends_with("; das Fenster braucht eine grafische Sitzung."))
            << zeilen[0];
    }
}

} // namespace
