/*
 * Exercises saving, reading and locking files on the real file system, in a temporary directory
 * per test. After a save the tests look not only at the content but also at rights, owner, links
 * and leftover files. speichereSicher has two ways to report: refusals arrive as exceptions, while
 * a folder that could not be secured after a successful save comes as the return value. Checks
 * involving another owner need root, which hands files to that user. Calls that might block run in
 * a child process with a deadline.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "base/fehler.h"
#include "base/sicherdatei.h"
#include "gemeinsam/testverzeichnis.h"
#include "settings/setuphilfe.h"

namespace {

namespace fs = std::filesystem;

// Sorted, because directory_iterator promises no order. Comparing the complete listing also
// reveals intermediate files left behind.
std::vector<std::string> dateien(const fs::path& ordner)
{
    std::vector<std::string> namen;
    for (const auto& eintrag : fs::directory_iterator(ordner))
        namen.push_back(eintrag.path().filename().string());
    std::sort(namen.begin(), namen.end());
    return namen;
}

TEST(BaseSicherdatei, ErsetztGanzUndBehaeltRechte)
{
    Testverzeichnis dir;
    const auto datei = dir.pfad() / "a.cfg";
    // Much longer than the new content, so a remainder of the old text would be noticed.
    Testverzeichnis::schreibe(datei, std::string(5000, 'x'));
    // Group read is set on purpose: a new file gets rights for the owner alone, so this bit shows
    // whether the old rights were carried over.
    fs::permissions(datei, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    // The length 6 is given explicitly, since the string would otherwise end at the zero byte.
    // EXPECT_FALSE means that no folder error was returned, so the save went through completely.
    EXPECT_FALSE(base::speichereSicher(datei, std::string("neu\0\r\n", 6)));

    EXPECT_EQ(Testverzeichnis::lies(datei), std::string("neu\0\r\n", 6));
    EXPECT_EQ(fs::status(datei).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(dateien(dir.pfad()), std::vector<std::string>{"a.cfg"});
}

TEST(BaseSicherdatei, VerweisUndBesitzerBleiben)
{
    Testverzeichnis dir;
    const auto ziel = dir.pfad() / "echt.cfg";
    Testverzeichnis::schreibe(ziel, "alt");
    // The link target is relative and has to be resolved from the folder of the link.
    fs::create_symlink("echt.cfg", dir.pfad() / "a.cfg");
    const bool root = ::geteuid() == 0;
    if (root) {
        // Only root may give a file away. A replacement created by root would belong to root, so
        // the foreign owner shows whether ownership is restored.
        ASSERT_EQ(::chown(ziel.c_str(), 65534, 65534), 0);
    }

    EXPECT_FALSE(base::speichereSicher(dir.pfad() / "a.cfg", "neu"));

    // Replacing the path itself would turn the link into a file and leave echt.cfg with its old
    // content.
    EXPECT_TRUE(fs::is_symlink(dir.pfad() / "a.cfg"));
    EXPECT_EQ(Testverzeichnis::lies(ziel), "neu");
    struct stat info {};
    ASSERT_EQ(::stat(ziel.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, root ? 65534u : ::geteuid());
    EXPECT_EQ(dateien(dir.pfad()), (std::vector<std::string>{"a.cfg", "echt.cfg"}));
}

// Die Datei kann einen Passwort-Hash tragen: niemand sonst liest sie, welche umask auch gilt.
TEST(BaseSicherdatei, NeueDateiNurFuerDenBesitzer)
{
    Testverzeichnis dir;
    // With umask 0 nothing is masked out, so the restriction to the owner must come from the mode
    // used when creating the file.
    const mode_t maske = ::umask(0);
    EXPECT_FALSE(base::speichereSicher(dir.pfad() / "neu.cfg", "x"));
    ::umask(maske);
    EXPECT_EQ(fs::status(dir.pfad() / "neu.cfg").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

// Ordner ohne Schreibrecht: die eigene Datei wird an Ort und Stelle ersetzt, Rechte bleiben, keine
// Zwischendatei. Ordner ohne Leserecht: die Umbenennung gilt, nur die Sicherung des Ordners
// scheitert und kommt als Rueckgabe.
TEST(BaseSicherdatei, GesperrterOrdnerSpeichertTrotzdem)
{
    struct Fall {
        const char* name;
        // 0555 lets the owner list and enter the folder but not create anything in it; 0311 lets
        // the owner create and enter but not list.
        mode_t ordnermodus;
        // Whether the save should report the folder as secured; the file itself must hold the new
        // content in both cases.
        bool ordnerGesichert;
    };
    for (const Fall& f :
         {Fall{"ohne Schreibrecht", 0555, true}, Fall{"ohne Leserecht", 0311, false}}) {
        SCOPED_TRACE(f.name);
        Testverzeichnis dir;
        const auto ordner = dir.pfad() / "o";
        fs::create_directory(ordner);
        const auto datei = ordner / "a.cfg";
        Testverzeichnis::schreibe(datei, std::string(3000, 'x'));
        ASSERT_EQ(::chmod(datei.c_str(), 0640), 0);
        // The other user has to pass through the temporary directory to reach the folder.
        ASSERT_EQ(::chmod(dir.pfad().c_str(), 0755), 0);
        // Root is not bound by the permission bits, so folder and file go to another user, in
        // whose name the save then runs.
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(ordner.c_str(), setuptest::Niemand, setuptest::Niemand), 0);
            ASSERT_EQ(::chown(datei.c_str(), setuptest::Niemand, setuptest::Niemand), 0);
        }
        // Set last, because the file first had to be created in this folder.
        ASSERT_EQ(::chmod(ordner.c_str(), f.ordnermodus), 0);
        // The outcome is returned as text, which keeps a reported folder error apart from a
        // complete save.
        const std::string ergebnis = setuptest::alsNiemand([&]() -> std::string {
            const auto ordnerfehler = base::speichereSicher(datei, "neu");
            return ordnerfehler ? "Ordnerfehler " + ordnerfehler->text() : "gesichert";
        });
        // Opened again before checking: listing the folder needs the read right that 0311
        // withholds, and clearing it away needs the write right.
        ASSERT_EQ(::chmod(ordner.c_str(), 0755), 0);
        EXPECT_EQ(ergebnis,
                  f.ordnerGesichert ? "gesichert" : "Ordnerfehler Dateizugriff verweigert");
        EXPECT_EQ(Testverzeichnis::lies(datei), "neu");
        // Still 0640, whether the file was rewritten in place or replaced by renaming.
        EXPECT_EQ(fs::status(datei).permissions() & fs::perms::mask,
                  fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        EXPECT_EQ(dateien(ordner), std::vector<std::string>{"a.cfg"});
    }
}

// Ein Verweis eines anderen Benutzers fuehrt weder Lesen noch Schreiben in seine Zieldatei.
TEST(BaseSicherdatei, FremderVerweisWirdNichtGefolgt)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "einen Verweis eines anderen Besitzers legt nur root an";
    Testverzeichnis dir;
    const auto ziel = dir.pfad() / "meine.cfg";
    Testverzeichnis::schreibe(ziel, "meins");
    const auto verweis = dir.pfad() / "a.cfg";
    fs::create_symlink(ziel, verweis);
    // lchown changes the owner of the link itself; chown would follow it and change the target.
    ASSERT_EQ(::lchown(verweis.c_str(), setuptest::Niemand, setuptest::Niemand), 0);
    EXPECT_EQ(setuptest::fehlertext([&] { base::leseDatei(verweis); }), "Dateizugriff verweigert");
    EXPECT_EQ(setuptest::fehlertext([&] { (void)base::speichereSicher(verweis, "fremd"); }),
              "Dateizugriff verweigert");
    // An error alone is not enough: the target must also be untouched and the link still in place.
    EXPECT_EQ(Testverzeichnis::lies(ziel), "meins");
    EXPECT_TRUE(fs::is_symlink(verweis));
}

// Die Sperre ist eine eigene Datei des Benutzers: ein Verweis oder eine fremde Datei unter dem
// Namen gilt nicht. Wer sie hat, haelt jeden anderen Versuch hoechstens dessen Frist auf; beim
// Freigeben verschwindet sie.
TEST(BaseSicherdatei, SperreNurInEigenerDateiUndMitFrist)
{
    using namespace std::chrono_literals;
    Testverzeichnis dir;
    const auto datei = dir.pfad() / "a.sperre";
    {
        // The variable holds the lock until the end of the block. The time limit of 0 ms means a
        // single attempt without waiting.
        auto erste = base::Sperre::nimm(datei, 0ms);
        ASSERT_TRUE(erste);
        EXPECT_EQ(fs::status(datei).permissions(), fs::perms::owner_read | fs::perms::owner_write);
        const auto anfang = std::chrono::steady_clock::now();
        // The lock also holds against a second attempt from the same process. That attempt must
        // use up its time before it gives up, which the next line measures.
        EXPECT_FALSE(base::Sperre::nimm(datei, 200ms));
        EXPECT_GE(std::chrono::steady_clock::now() - anfang, 200ms);
    }
    EXPECT_FALSE(fs::exists(datei));
    // The temporary lock is released at the end of this statement, so the name is free for the
    // link created next.
    EXPECT_TRUE(base::Sperre::nimm(datei, 0ms));

    // The link points to a name that does not exist. If it were followed while creating the lock
    // file, "ziel" would appear, which the check below rules out.
    fs::create_symlink("ziel", datei);
    EXPECT_EQ(setuptest::fehlertext([&] { base::Sperre::nimm(datei, 0ms); }),
              "Dateizugriff verweigert");
    EXPECT_FALSE(fs::exists(dir.pfad() / "ziel"));
    if (::geteuid() == 0) {
        // Removes the link itself, making room for a regular file that belongs to another user.
        fs::remove(datei);
        Testverzeichnis::schreibe(datei, "");
        ASSERT_EQ(::chown(datei.c_str(), setuptest::Niemand, setuptest::Niemand), 0);
        EXPECT_EQ(setuptest::fehlertext([&] { base::Sperre::nimm(datei, 0ms); }),
                  "Dateizugriff verweigert");
    }
}

TEST(BaseSicherdatei, FehlerKommenAlsPlattformtexte)
{
    Testverzeichnis dir;
    const auto fehlt = dir.pfad() / "fehlt.cfg";
    // Turns the outcome into text so that it can be compared directly. Exceptions of another type
    // are not caught and fail the test.
    const auto text = [](auto&& tue) -> std::string {
        try {
            tue();
        } catch (const base::Plattformfehler& f) {
            return f.text();
        }
        return "kein Fehler";
    };
    EXPECT_EQ(text([&] { base::leseDatei(fehlt); }), "Datei nicht gefunden");
    EXPECT_EQ(text([&] { base::pruefeAnhaengbar(fehlt); }), "Datei nicht gefunden");
    // A missing parent folder is reported and not created, as the listing at the end confirms.
    EXPECT_EQ(text([&] { (void)base::speichereSicher(dir.pfad() / "nichtda" / "a.cfg", "x"); }),
              "Datei nicht gefunden");
    // Ein Verzeichnis wird nicht durch eine Datei ersetzt.
    fs::create_directory(dir.pfad() / "ordner.cfg");
    EXPECT_EQ(text([&] { (void)base::speichereSicher(dir.pfad() / "ordner.cfg", "x"); }),
              "Dateizugriff verweigert");
    // The failed saves must not leave an intermediate file either.
    EXPECT_EQ(dateien(dir.pfad()), std::vector<std::string>{"ordner.cfg"});
}

// Fuehrt tue in einem Kindprozess aus: ein Haenger (FIFO, endloses Geraet) laesst den Test nicht
// haengen. Zurueck kommt der Fehlertext, "kein Fehler", oder "haengt" nach 30 Sekunden. Kein
// Fall soll haengen; die Frist ist so grosszuegig, dass ein belasteter Rechner sie nie erreicht.
std::string textImKind(const std::function<void()>& tue)
{
    // The child sends its result through this pipe. Memory is not shared after fork, so a variable
    // set in the child would not reach the parent.
    int rohr[2];
    if (::pipe(rohr) != 0)
        return "kein Rohr";
    const pid_t kind = ::fork();
    // The child runs the call, writes the text and leaves with _exit, so it neither continues with
    // the remaining tests nor runs the exit handlers of the test program.
    if (kind == 0) {
        ::close(rohr[0]);
#ifndef __SANITIZE_ADDRESS__
        // Ein endloses Lesen soll am Speicher scheitern, nicht den Rechner fuellen. (Der
        // AddressSanitizer braucht Adressraum ohne Grenze; dort endet es an der Frist.)
        const rlimit grenze{512u << 20, 512u << 20};
        ::setrlimit(RLIMIT_AS, &grenze);
#endif
        std::string text = "kein Fehler";
        try {
            tue();
        } catch (const base::Plattformfehler& f) {
            text = f.text();
        }
        (void)!::write(rohr[1], text.data(), text.size());
        ::_exit(0);
    }
    ::close(rohr[1]);
    const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int status = 0;
    pid_t fertig = 0;
    // WNOHANG makes waitpid return 0 while the child is still running, so the loop can look at the
    // clock between attempts.
    while ((fertig = ::waitpid(kind, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() < ende)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Still running at the deadline: the child is killed and then waited for, so that no zombie
    // process remains.
    if (fertig == 0) {
        ::kill(kind, SIGKILL);
        ::waitpid(kind, &status, 0);
        ::close(rohr[0]);
        return "haengt";
    }
    // Reading after the child has ended works because the short text fits into the pipe buffer. If
    // the child died without writing, read returns 0, as the parent closed its own write end
    // above. The result is then an empty string, which matches none of the expected texts.
    std::string text(256, '\0');
    const ssize_t n = ::read(rohr[0], text.data(), text.size());
    ::close(rohr[0]);
    text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return text;
}

// Was keine gewoehnliche Datei ist, wird weder gelesen noch geschrieben noch ersetzt: sofort
// "Dateizugriff verweigert", und es bleibt, was es war. Ein Verweis auf eine Datei gilt.
TEST(BaseSicherdatei, NurGewoehnlicheDateienOhneHaengen)
{
    Testverzeichnis dir;
    struct Art {
        const char* name;
        // Creates the object at the given path. An ASSERT inside leaves only this function, not
        // the whole test.
        std::function<void(const fs::path&)> lege;
        // Type expected after the attempts, with links followed: the link to /dev/zero counts as a
        // character device, the link to the FIFO as a FIFO.
        fs::file_type bleibt;
        // Nie ersetzen lassen, was ausserhalb des Testverzeichnisses liegt, auch nicht von
        // einem fehlerhaften Stand.
        bool schreiben = true;
    };
    const std::vector<Art> arten = {
        {"Verzeichnis", [](const fs::path& p) { fs::create_directory(p); },
         fs::file_type::directory},
        {"Fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0666), 0); },
         fs::file_type::fifo},
        {"Socket",
         [](const fs::path& p) {
             // bind creates the socket file, and it stays in the folder after the socket is
             // closed.
             const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un adresse{};
             adresse.sun_family = AF_UNIX;
             // Copies at most one byte less than the field holds. As the structure starts out
             // zeroed, the path stays terminated.
             p.string().copy(adresse.sun_path, sizeof adresse.sun_path - 1);
             ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse), 0);
             ::close(s);
         },
         fs::file_type::socket},
        {"VerweisAufDevZero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
         fs::file_type::character, false},
        {"VerweisAufFifo",
         [](const fs::path& p) {
             // The FIFO lies beside the link under the same name plus ".ziel", so a relative
             // target is enough.
             ASSERT_EQ(::mkfifo((p.string() + ".ziel").c_str(), 0666), 0);
             fs::create_symlink(p.filename().string() + ".ziel", p);
         },
         fs::file_type::fifo},
    };
    for (const Art& art : arten) {
        SCOPED_TRACE(art.name);
        const fs::path datei = dir.pfad() / (std::string(art.name) + ".cfg");
        art.lege(datei);
        // Opening a FIFO for reading normally waits for a writer, and /dev/zero has no end. That
        // is why these calls run in the child, where "haengt" would be a failed comparison instead
        // of a stuck test.
        EXPECT_EQ(textImKind([&] { base::leseDatei(datei); }), "Dateizugriff verweigert");
        EXPECT_EQ(textImKind([&] { base::pruefeAnhaengbar(datei); }), "Dateizugriff verweigert");
        if (art.schreiben) {
            EXPECT_EQ(textImKind([&] { (void)base::speichereSicher(datei, "x"); }),
                      "Dateizugriff verweigert");
        }
        // Checks that the object was not replaced by a regular file along the way.
        EXPECT_EQ(fs::status(datei).type(), art.bleibt);
    }
    const fs::path echt = dir.pfad() / "echt.cfg";
    Testverzeichnis::schreibe(echt, "inhalt");
    fs::create_symlink("echt.cfg", dir.pfad() / "verweis.cfg");
    // The counterpart to the refusals: a link to a regular file is followed for reading and passes
    // the append check.
    EXPECT_EQ(base::leseDatei(dir.pfad() / "verweis.cfg"), "inhalt");
    EXPECT_NO_THROW(base::pruefeAnhaengbar(dir.pfad() / "verweis.cfg"));
}

} // namespace
