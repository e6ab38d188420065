// Eine laufende Kopie je setup.cfg: Uebergabe, verwaiste Steckdose, fremde Benutzer.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <future>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/einzelkopie.h"
#include "base/deskriptor.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Uhr = std::chrono::steady_clock;
using app::Auftrag;
using app::Einzelkopie;
using Rolle = app::Einzelkopie::Rolle;

constexpr uid_t Niemand = 65534;

// Ein gelesener Auftrag, auch wenn er nur "zeige" ist (optional in optional).
std::optional<Auftrag> angenommen(const Auftrag& auftrag)
{
    return std::optional<Auftrag>(std::in_place, auftrag);
}

class AppEinzelkopie : public testing::Test {
protected:
    AppEinzelkopie()
    {
        std::string muster = (fs::temp_directory_path() / "kettenruf-kopie-XXXXXX").string();
        if (!::mkdtemp(muster.data()))
            throw std::runtime_error("mkdtemp");
        wurzel_ = muster;
        fs::create_directory(ordner());
        fs::permissions(ordner(), fs::perms::owner_all);
    }
    ~AppEinzelkopie() override { fs::remove_all(wurzel_); }

    const fs::path& wurzel() const { return wurzel_; }
    fs::path ordner() const { return wurzel_ / "laufzeit"; }
    fs::path setup() const { return wurzel_ / "programm" / "setup.cfg"; }

    // Nimmt an, bis fertig(zugesagt) gilt oder fuenf Sekunden um sind; gibt alle Zusagen.
    static std::vector<Auftrag>
    sammle(Einzelkopie& erste, const std::function<bool(const std::vector<Auftrag>&)>& fertig)
    {
        std::vector<Auftrag> zugesagt;
        for (const auto ende = Uhr::now() + 5s; !fertig(zugesagt) && Uhr::now() < ende;) {
            pollfd bereit{erste.horcher(), POLLIN, 0};
            if (::poll(&bereit, 1, 10) == 1)
                std::ranges::copy(erste.nimmAn(), std::back_inserter(zugesagt));
        }
        return zugesagt;
    }
    static std::vector<Auftrag> sammle(Einzelkopie& erste, std::size_t anzahl)
    {
        return sammle(erste, [anzahl](const auto& zugesagt) { return zugesagt.size() >= anzahl; });
    }

    // Ein weiterer Start in eigenem Faden.
    std::future<Rolle> weitererStart(const Auftrag& auftrag,
                                     std::chrono::milliseconds frist = app::Antwortfrist) const
    {
        return std::async(std::launch::async, [this, auftrag, frist] {
            return Einzelkopie(ordner(), setup(), auftrag, frist).rolle();
        });
    }

    // Eine rohe Verbindung zur Steckdose, blockierend; -1, wenn sie nicht zustande kam.
    int verbinde(int art = 0) const
    {
        sockaddr_un adresse{};
        adresse.sun_family = AF_UNIX;
        app::steckdose(ordner(), setup())
            .string()
            .copy(adresse.sun_path, sizeof(adresse.sun_path) - 1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | art, 0);
        const timeval frist{5, 0}; // kein Test haengt an einer Antwort, die nie kommt
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &frist, sizeof(frist));
        if (::connect(fd, reinterpret_cast<sockaddr*>(&adresse), sizeof(adresse)) == 0)
            return fd;
        ::close(fd);
        return -1;
    }

private:
    fs::path wurzel_;
};

TEST_F(AppEinzelkopie, AuftragstextHinUndZurueck)
{
    for (const Auftrag& auftrag : {Auftrag(), Auftrag(0), Auftrag(1), Auftrag(3)})
        EXPECT_EQ(app::leseAuftragstext(app::auftragstext(auftrag)), angenommen(auftrag));
    for (const char* kaputt : {"", "normal", "zugang 4\n", "zugang 0\n", "zugang\n", "ZEIGE\n"})
        EXPECT_EQ(app::leseAuftragstext(kaputt), std::nullopt) << kaputt;
}

TEST_F(AppEinzelkopie, LaufzeitordnerNurWennErDemBenutzerAlleinGehoert)
{
    const uid_t ich = ::getuid();
    const fs::path offen = wurzel() / "offen";
    fs::create_directory(offen);
    fs::permissions(offen, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_exec);
    const fs::path verweis = wurzel() / "verweis";
    fs::create_directory_symlink(ordner(), verweis);
    const fs::path heim = wurzel() / "heim";
    fs::create_directory(heim);
    const fs::path ausweich = heim / ".cache" / "kettenruf";

    struct Fall {
        std::optional<std::string> laufzeit;
        fs::path erwartet;
    };
    const std::vector<Fall> faelle = {
        {ordner().string(), ordner()}, {std::nullopt, ausweich}, {offen.string(), ausweich},
        {verweis.string(), ausweich},  {"laufzeit", ausweich},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.laufzeit.value_or("(fehlt)"));
        EXPECT_EQ(app::laufzeitordner(fall.laufzeit ? fall.laufzeit->c_str() : nullptr,
                                      heim.c_str(), ich),
                  fall.erwartet);
    }
    EXPECT_EQ(fs::status(ausweich).permissions(), fs::perms::owner_all);
    EXPECT_EQ(app::laufzeitordner(nullptr, nullptr, ich), std::nullopt);

    // Ein Ausweichordner, den andere schreiben duerfen oder der einem anderen gehoert, zaehlt
    // nicht.
    fs::permissions(ausweich, fs::perms::all);
    EXPECT_EQ(app::laufzeitordner(nullptr, heim.c_str(), ich), std::nullopt);
    EXPECT_EQ(app::laufzeitordner(ordner().c_str(), heim.c_str(), ich + 1), std::nullopt);

    // Im Heim eines anderen (root mit dessen HOME) entsteht nichts.
    const fs::path fremd = wurzel() / "fremd";
    fs::create_directory(fremd);
    EXPECT_EQ(app::laufzeitordner(nullptr, fremd.c_str(), ich + 1), std::nullopt);
    EXPECT_TRUE(fs::is_empty(fremd));
}

TEST_F(AppEinzelkopie, EinOrdnerEinesAnderenInTmpSchaltetDieUebergabeNichtAb)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "braucht root fuer einen zweiten Benutzer und ein eigenes /tmp";
    // In einem eigenen /tmp (Einhaengeraum nur des Kindes) legt "ein anderer Benutzer" den
    // Ordner an, bevor Kettenruf je lief.
    const pid_t kind = ::fork();
    if (kind == 0) {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("kettenruf", "/tmp", "tmpfs", 0, nullptr) != 0)
            ::_exit(77);
        const std::string besetzt = "/tmp/kettenruf-" + std::to_string(::getuid());
        if (::mkdir(besetzt.c_str(), 0777) != 0 ||
            ::chown(besetzt.c_str(), Niemand, Niemand) != 0 || ::mkdir("/tmp/heim", 0700) != 0)
            ::_exit(2);
        const auto gefunden = app::laufzeitordner(nullptr, "/tmp/heim", ::getuid());
        if (gefunden != fs::path("/tmp/heim/.cache/kettenruf"))
            ::_exit(3);
        const Einzelkopie erste(*gefunden, "/tmp/heim/setup.cfg", std::nullopt);
        ::_exit(erste.rolle() == Rolle::Erste ? 0 : 4);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(kind, &status, 0), kind);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "kein eigener Einhaengeraum moeglich";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(AppEinzelkopie, WeitererStartUebergibtSeinenAuftrag)
{
    Einzelkopie erste(ordner(), setup(), std::nullopt);
    ASSERT_EQ(erste.rolle(), Rolle::Erste) << erste.meldung();
    for (const Auftrag& auftrag : {Auftrag(), Auftrag(0), Auftrag(2)}) {
        auto weitere = weitererStart(auftrag);
        EXPECT_EQ(sammle(erste, 1), std::vector<Auftrag>{auftrag});
        EXPECT_EQ(weitere.get(), Rolle::Uebergeben);
    }
    // Eine andere setup.cfg hat ihre eigene Kopie.
    const Einzelkopie andere(ordner(), wurzel() / "anderswo" / "setup.cfg", 0);
    EXPECT_EQ(andere.rolle(), Rolle::Erste);
}

// Zugesagt ist ein Auftrag erst, wenn der weitere Start das "ok" der Kopie bestaetigt hat:
// vorher kann er aufgeben, danach nicht mehr verloren gehen, auch wenn die Kopie aufhoert.
TEST_F(AppEinzelkopie, ZugesagtIstNurWasDerWeitereStartBestaetigt)
{
    Einzelkopie erste(ordner(), setup(), std::nullopt);
    ASSERT_EQ(erste.rolle(), Rolle::Erste) << erste.meldung();

    // Die Kopie ist beschaeftigt: der weitere Start gibt nach seiner Frist auf, und was er
    // geschickt hat, gilt nie.
    EXPECT_EQ(weitererStart(1, 200ms).get(), Rolle::Stumm);
    EXPECT_EQ(erste.nimmAn(), std::vector<Auftrag>{});

    // Drei Starts von Hand: jeder bekommt "ok"; die Zusagen gelten in ihrer Reihenfolge.
    std::vector<int> starts;
    for (const Auftrag& auftrag : {Auftrag(2), Auftrag(0), Auftrag(3)}) {
        starts.push_back(verbinde());
        ASSERT_GE(starts.back(), 0);
        const std::string text = app::auftragstext(auftrag);
        ASSERT_EQ(::write(starts.back(), text.data(), text.size()), std::ssize(text));
    }
    EXPECT_EQ(erste.nimmAn(), std::vector<Auftrag>{});
    for (const int start : starts) {
        char antwort[8] = {};
        EXPECT_EQ(::read(start, antwort, sizeof(antwort)), 3);
        EXPECT_STREQ(antwort, "ok\n");
    }
    for (const int start : {starts[0], starts[1]})
        ASSERT_EQ(::write(start, "ok\n", 3), 3);
    // Die Kopie hoert auf, bevor sie die Bestaetigungen las: sie gelten trotzdem. Wer danach
    // bestaetigt, erfaehrt, dass es zu spaet ist.
    EXPECT_EQ(erste.hoereAuf(), (std::vector<Auftrag>{2, 0}));
    EXPECT_EQ(::send(starts[2], "ok\n", 3, MSG_NOSIGNAL), -1);
    EXPECT_EQ(errno, EPIPE);
    for (const int start : starts)
        ::close(start);
    EXPECT_EQ(erste.horcher(), -1);
    // Die Steckdose ist fort: der naechste Start wird selbst die Erste.
    EXPECT_EQ(Einzelkopie(ordner(), setup(), 0).rolle(), Rolle::Erste);
}

// Haelt eine andere Kopie die Sperre ueber die Frist hinaus, wird der weitere Start weder Erste
// noch eine Kopie fuer sich: er endet stumm. Erst nach der Freigabe entscheidet der naechste.
TEST_F(AppEinzelkopie, GehalteneSperreLaesstKeinenZweitenErstenZu)
{
    {
        const base::Deskriptor halter(
            ::open((ordner() / "kettenruf.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600));
        ASSERT_EQ(::flock(halter.fd(), LOCK_EX), 0);
        const Einzelkopie weiterer(ordner(), setup(), std::nullopt, 200ms);
        EXPECT_EQ(weiterer.rolle(), Rolle::Stumm);
        EXPECT_EQ(weiterer.meldung(),
                  "kettenruf: die laufende Kopie hat den Start nicht bestätigt");
    }
    EXPECT_EQ(Einzelkopie(ordner(), setup(), std::nullopt).rolle(), Rolle::Erste);
}

TEST_F(AppEinzelkopie, AufEineVolleWarteschlangeWartetDerWeitereStart)
{
    Einzelkopie erste(ordner(), setup(), std::nullopt);
    ASSERT_EQ(erste.rolle(), Rolle::Erste) << erste.meldung();
    // Angenommen wird noch nichts: Verbindungen fuellen die Warteschlange des Horchers.
    for (int gefuellt = 0;; ++gefuellt) {
        const int fd = verbinde(SOCK_NONBLOCK);
        if (fd < 0) {
            ASSERT_EQ(errno, EAGAIN);
            break;
        }
        ::close(fd);
        ASSERT_LT(gefuellt, 1 << 20);
    }
    auto weitere = weitererStart(0);
    EXPECT_EQ(weitere.wait_for(300ms), std::future_status::timeout) << "gab sofort auf";
    EXPECT_EQ(sammle(erste, 1), std::vector<Auftrag>{0});
    EXPECT_EQ(weitere.get(), Rolle::Uebergeben);
}

TEST_F(AppEinzelkopie, EinSchweigenderStartHaeltDieKopieNichtAuf)
{
    Einzelkopie erste(ordner(), setup(), std::nullopt);
    ASSERT_EQ(erste.rolle(), Rolle::Erste) << erste.meldung();
    const int schweiger = verbinde();
    ASSERT_GE(schweiger, 0);
    auto weitere = weitererStart(3);
    std::vector<Auftrag> zugesagt;
    Uhr::duration laengste{};
    for (const auto ende = Uhr::now() + 5s; zugesagt.empty() && Uhr::now() < ende;) {
        pollfd bereit{erste.horcher(), POLLIN, 0};
        if (::poll(&bereit, 1, 10) != 1)
            continue;
        const auto vorher = Uhr::now();
        std::ranges::copy(erste.nimmAn(), std::back_inserter(zugesagt));
        laengste = std::max(laengste, Uhr::now() - vorher);
    }
    ::close(schweiger);
    EXPECT_EQ(zugesagt, std::vector<Auftrag>{3});
    EXPECT_EQ(weitere.get(), Rolle::Uebergeben);
    EXPECT_LT(laengste, 50ms);
}

TEST_F(AppEinzelkopie, VerwaisteSteckdoseWirdErsetztUndAmEndeEntfernt)
{
    // Wie nach einem Absturz: die Datei ist da, niemand horcht.
    const fs::path pfad = app::steckdose(ordner(), setup());
    {
        const int verwaist = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un adresse{};
        adresse.sun_family = AF_UNIX;
        pfad.string().copy(adresse.sun_path, sizeof(adresse.sun_path) - 1);
        ASSERT_EQ(::bind(verwaist, reinterpret_cast<sockaddr*>(&adresse), sizeof(adresse)), 0);
        ::close(verwaist);
    }
    {
        const Einzelkopie erste(ordner(), setup(), 0);
        EXPECT_EQ(erste.rolle(), Rolle::Erste) << erste.meldung();
        EXPECT_TRUE(fs::is_socket(pfad));
    }
    EXPECT_FALSE(fs::exists(pfad));
}

TEST_F(AppEinzelkopie, OhneSicherenOrtLaeuftJederStartFuerSich)
{
    const Einzelkopie kopie(std::nullopt, setup(), 0);
    EXPECT_EQ(kopie.rolle(), Rolle::Allein);
    EXPECT_EQ(kopie.horcher(), -1);
    EXPECT_NE(kopie.meldung(), "");
}

// Ein Kind als anderer Benutzer; meldet ueber eine Pipe, wenn es bereit ist.
template <class Arbeit> pid_t alsNiemand(Arbeit arbeit)
{
    std::array<int, 2> bereit{};
    if (::pipe(bereit.data()) != 0)
        throw std::runtime_error("pipe");
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(bereit[0]);
        if (::setresgid(Niemand, Niemand, Niemand) != 0 ||
            ::setresuid(Niemand, Niemand, Niemand) != 0)
            ::_exit(2);
        arbeit(bereit[1]);
        ::_exit(0);
    }
    ::close(bereit[1]);
    char zeichen = 0;
    [[maybe_unused]] const ssize_t gelesen = ::read(bereit[0], &zeichen, 1);
    ::close(bereit[0]);
    return pid;
}

TEST_F(AppEinzelkopie, KeinAuftragVonUndAnEinenAnderenBenutzer)
{
    if (::getuid() != 0)
        GTEST_SKIP() << "braucht root fuer einen zweiten Benutzer";
    // Ein Ordner, in dem beide Benutzer Steckdosen anlegen koennen.
    fs::permissions(ordner(), fs::perms::all);
    fs::permissions(wurzel(), fs::perms::all);
    const fs::path pfad = app::steckdose(ordner(), setup());
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    pfad.string().copy(adresse.sun_path, sizeof(adresse.sun_path) - 1);
    const auto* ziel = reinterpret_cast<const sockaddr*>(&adresse);

    // Ein fremder Horcher bekommt nichts; diese Kopie laeuft fuer sich.
    const pid_t fremderHorcher = alsNiemand([&](int bereit) {
        const int horcher = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::bind(horcher, ziel, sizeof(adresse)) != 0 || ::listen(horcher, 4) != 0)
            ::_exit(3);
        [[maybe_unused]] const ssize_t gemeldet = ::write(bereit, "x", 1);
        const int verbindung = ::accept(horcher, nullptr, nullptr);
        char gelesen[32] = {};
        ::_exit(::read(verbindung, gelesen, sizeof(gelesen)) > 0 ? 4 : 0);
    });
    {
        const Einzelkopie kopie(ordner(), setup(), 0);
        EXPECT_EQ(kopie.rolle(), Rolle::Allein);
        EXPECT_NE(kopie.meldung().find("anderen Benutzer"), std::string::npos) << kopie.meldung();
    }
    int status = 0;
    ::waitpid(fremderHorcher, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "Auftrag ging hinaus";
    ::unlink(pfad.c_str());

    // Ein fremder Start wird nicht angenommen.
    Einzelkopie erste(ordner(), setup(), std::nullopt);
    ASSERT_EQ(erste.rolle(), Rolle::Erste) << erste.meldung();
    fs::permissions(pfad, fs::perms::all); // sonst verbietet schon das Dateirecht die Verbindung
    const pid_t fremderStart = alsNiemand([&](int bereit) {
        const int verbindung = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::connect(verbindung, ziel, sizeof(adresse)) != 0)
            ::_exit(3);
        [[maybe_unused]] const ssize_t gesendet = ::write(verbindung, "normal\n", 7);
        [[maybe_unused]] const ssize_t gemeldet = ::write(bereit, "x", 1);
        char antwort[8] = {};
        ::_exit(::read(verbindung, antwort, sizeof(antwort)) > 0 ? 4 : 0);
    });
    bool geendet = false;
    EXPECT_EQ(sammle(erste,
                     [&](const auto&) {
                         return geendet = ::waitpid(fremderStart, &status, WNOHANG) == fremderStart;
                     }),
              std::vector<Auftrag>{});
    EXPECT_TRUE(geendet && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "fremder Start bestaetigt";
}

} // namespace
