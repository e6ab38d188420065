// Eine laufende Kopie je setup.cfg: Uebergabe, verwaiste Steckdose, fremde Benutzer.
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/einzelkopie.h"

namespace {

namespace fs = std::filesystem;
using app::Auftrag;
using app::Einzelkopie;
using Rolle = app::Einzelkopie::Rolle;

constexpr uid_t Niemand = 65534;

// Ein angenommener Auftrag, auch wenn er nur "zeige" ist (optional in optional).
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

    // Wartet, bis ein weiterer Start auf dem Horcher ansteht, und nimmt ihn an.
    static std::optional<Auftrag> nimmAn(Einzelkopie& erste)
    {
        pollfd bereit{erste.horcher(), POLLIN, 0};
        if (::poll(&bereit, 1, 5000) != 1)
            return std::nullopt;
        return erste.nimmAn();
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
    const fs::path ausweich = wurzel() / ("kettenruf-" + std::to_string(ich));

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
        EXPECT_EQ(
            app::laufzeitordner(fall.laufzeit ? fall.laufzeit->c_str() : nullptr, wurzel(), ich),
            fall.erwartet);
    }
    EXPECT_EQ(fs::status(ausweich).permissions(), fs::perms::owner_all);

    // Ein Ausweichordner, den andere schreiben duerfen oder der einem anderen gehoert, zaehlt
    // nicht.
    fs::permissions(ausweich, fs::perms::all);
    EXPECT_EQ(app::laufzeitordner(nullptr, wurzel(), ich), std::nullopt);
    EXPECT_EQ(app::laufzeitordner(ordner().c_str(), wurzel(), ich + 1), std::nullopt);
}

TEST_F(AppEinzelkopie, WeitererStartUebergibtSeinenAuftrag)
{
    Einzelkopie erste(ordner(), setup(), std::nullopt);
    ASSERT_EQ(erste.rolle(), Rolle::Erste) << erste.meldung();
    for (const Auftrag& auftrag : {Auftrag(), Auftrag(0), Auftrag(2)}) {
        auto weitere = std::async(std::launch::async, [&] {
            const Einzelkopie kopie(ordner(), setup(), auftrag);
            return kopie.rolle();
        });
        EXPECT_EQ(nimmAn(erste), angenommen(auftrag));
        EXPECT_EQ(weitere.get(), Rolle::Uebergeben);
    }
    // Eine andere setup.cfg hat ihre eigene Kopie.
    const Einzelkopie andere(ordner(), wurzel() / "anderswo" / "setup.cfg", 0);
    EXPECT_EQ(andere.rolle(), Rolle::Erste);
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
    EXPECT_EQ(nimmAn(erste), std::nullopt);
    ::waitpid(fremderStart, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "fremder Start bestaetigt";
}

} // namespace
