// Das Startprotokoll wartet nie auf seinen Leser und stirbt nicht an ihm.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "base/protokoll.h"

namespace {

using Uhr = std::chrono::steady_clock;

// Nimmt je Aufruf so viele Bytes an, wie die Liste vorgibt (-1: alles), und merkt sich den Text.
struct Leser {
    // One entry per call; calls beyond the end of the list accept everything.
    std::vector<int> annahme;
    std::string gelesen;
    std::size_t aufrufe = 0;

    std::size_t operator()(std::string_view text)
    {
        const int erlaubt = aufrufe < annahme.size() ? annahme[aufrufe] : -1;
        ++aufrufe;
        const std::size_t menge = erlaubt < 0 ? text.size() : static_cast<std::size_t>(erlaubt);
        // Keeps just the accepted part, so gelesen is exactly what would have reached a real
        // reader.
        gelesen += text.substr(0, menge);
        return menge;
    }
};

TEST(BaseProtokoll, ZaehltVerloreneZeilenUndNenntSieEinmal)
{
    // Line a goes through, b and c are refused with 0. When d comes, the notice about two lost
    // lines goes out first, then d and e follow normally.
    Leser leser{{-1, 0, 0, -1, -1}, {}, 0};
    // The lambda refers to leser instead of holding a copy; otherwise gelesen would stay empty
    // here.
    base::Protokollschreiber schreiber([&leser](std::string_view text) { return leser(text); });
    for (const char* zeile : {"a", "b", "c", "d", "e"})
        schreiber.schreibe(zeile);
    EXPECT_EQ(leser.gelesen, "a\n"
                             "kettenruf: … 2 Zeilen verloren (die Standardfehlerausgabe nahm "
                             "nichts an)\n"
                             "d\n"
                             "e\n");
    // Once the notice is out the count is back at zero, so e does not bring a second one.
    EXPECT_EQ(schreiber.verloren(), 0u);
}

TEST(BaseProtokoll, AngebrocheneZeileEndetVorDerNaechsten)
{
    // Of "erste" and its line feed only "ers" is accepted, and the next attempt gets nothing
    // through.
    Leser leser{{3, 0}, {}, 0};
    base::Protokollschreiber schreiber([&leser](std::string_view text) { return leser(text); });
    schreiber.schreibe("erste");
    schreiber.schreibe("zweite");
    // A line cut short counts as lost, just like one that was refused completely.
    EXPECT_EQ(schreiber.verloren(), 2u);
    schreiber.schreibe("dritte");
    // The line feed after "ers" is made up for before the notice, so the notice starts on its own
    // line and is not glued to the fragment.
    EXPECT_EQ(leser.gelesen, "ers\n"
                             "kettenruf: … 2 Zeilen verloren (die Standardfehlerausgabe nahm "
                             "nichts an)\n"
                             "dritte\n");
}

// Eine echte Pipe ohne Leser, der liest: volllaufen lassen, dann darf nichts mehr warten.
TEST(BaseProtokoll, VollePipeUndFehlenderLeserHaltenNichtAuf)
{
    std::array<int, 2> pipe{};
    ASSERT_EQ(::pipe(pipe.data()), 0);
    // 200 lines of 1000 bytes make 200000 bytes, well above the 65536 bytes a Linux pipe holds by
    // default. The pipe therefore fills up within the loop.
    const std::string zeile(1000, 'x');
    const auto start = Uhr::now();
    std::size_t angenommen = 0;
    for (int i = 0; i < 200; ++i)
        angenommen += base::schreibeOhneWarten(pipe[1], zeile);
    EXPECT_LT(angenommen, 200u * zeile.size());
    // Without this check, a function that wrote nothing at all would pass too.
    EXPECT_GT(angenommen, 0u);
    EXPECT_EQ(base::schreibeOhneWarten(pipe[1], "y"), 0u);

    // Der Leser geht: kein SIGPIPE (sonst endete dieser Test hier), und nichts bleibt haengen.
    ::close(pipe[0]);
    // Writing to a pipe without a reader raises SIGPIPE, which ends the process by default.
    EXPECT_EQ(base::schreibeOhneWarten(pipe[1], "z"), 0u);
    sigset_t wartend;
    sigpending(&wartend);
    // A signal that was merely blocked during the write would still be pending here and would
    // strike as soon as it is unblocked.
    EXPECT_EQ(sigismember(&wartend, SIGPIPE), 0);
    EXPECT_LT(Uhr::now() - start, std::chrono::seconds(1));
    ::close(pipe[1]);
}

TEST(BaseProtokoll, GeschlosseneStandardkanaeleZeigenAufDevNull)
{
    // EXPECT_EXIT runs the block in a child process, so the test program keeps its own standard
    // channels. The result travels as the exit code, because the standard error output is one of
    // the channels closed here.
    EXPECT_EXIT(
        {
            ::close(STDIN_FILENO);
            ::close(STDERR_FILENO);
            base::belegeStandardkanaele();
            const bool richtig = std::filesystem::read_symlink("/proc/self/fd/0") == "/dev/null" &&
                                 std::filesystem::read_symlink("/proc/self/fd/2") == "/dev/null";
            ::_exit(richtig ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
