/*
 * Runs the real Linux shell against real child processes and checks what arrives in them. Scripts
 * record their arguments, working directory, descriptors and process status in a folder; the tests
 * start them through launch::LinuxShell, wait for the finished records and read them back with the
 * parsing helpers. Other checks compare the log on stderr, the returned reasons for failure or the
 * calls seen by a bus recorder. The log is written during the start, so capturing stderr has to
 * begin before the call. Paths and parameters go to the shell in CP1252, while records and log are
 * compared as UTF-8.
 */
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "base/aktivierung.h"
#include "base/deskriptor.h"
#include "base/texte.h"
#include "gemeinsam/meldungsrekorder.h"
#include "gemeinsam/testverzeichnis.h"
#include "gemeinsam/umgebung.h"
#include "launch/linuxshell.h"
#include "launch/starter.h"
#include "settings/setup.h"

namespace fs = std::filesystem;

namespace {

// Ein echtes Skript, das Argumente, Arbeitsverzeichnis, offene Deskriptoren und /proc/$$/stat
// unter aufrufe/<name>.<pid>.* ablegt; ".fertig" kommt zuletzt.
fs::path schreibeSkript(const fs::path& ort, const std::string& name, const fs::path& aufrufe,
                        const std::string& vorDemEnde = "")
{
    // The records are named after the script and its process number: b.sh running as 4711 writes
    // b.sh.4711.pwd, b.sh.4711.args and so on. vorDemEnde runs after these two and before .fertig,
    // so a test can catch a script that has begun but is not done. The path in aufrufe must not
    // contain a single quote, since it stands between single quotes in the script.
    const fs::path skript = ort / name;
    // The temporary stream closes at the end of this statement, so the script is complete and no
    // longer open for writing when a test starts it.
    std::ofstream(skript) << "#!/bin/sh\n"
                          << "aus='" << aufrufe.string()
                          << "/'\"${0##*/}.$$\"\n"
                          // Ueber eine Pipe, damit die Umlenkung nicht 1 der Shell selbst aendert.
                          << "ls -l /proc/$$/fd | cat > \"$aus.fds\"\n"
                          << "pwd > \"$aus.pwd\"\n"
                          << "printf '%s\\0' \"$@\" > \"$aus.args\"\n"
                          << vorDemEnde << "\n"
                          << "cat /proc/$$/stat > \"$aus.stat\"\n"
                          << ": > \"$aus.fertig\"\n";
    // Sets the execute bit as well, without which the start would fail for lack of permission.
    fs::permissions(skript, fs::perms::owner_all);
    return skript;
}

std::string lies(const fs::path& datei)
{
    return Testverzeichnis::lies(datei);
}

// Alle fertigen Aufrufe, nach Startzeit (Prozessnummer) geordnet; wartet auf `anzahl`.
std::vector<fs::path> warteAufAufrufe(const fs::path& aufrufe, std::size_t anzahl)
{
    // After 10 s the function returns whatever has finished so far, so callers must check the size
    // themselves. With anzahl 0 the condition holds in the first pass, and the call becomes a
    // snapshot that does not wait.
    const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::vector<fs::path> fertig;
    do {
        // Each pass lists the folder afresh; without this, records found in the pass before would
        // count twice.
        fertig.clear();
        // Cutting .fertig off b.sh.4711.fertig leaves b.sh.4711, the prefix to which the readers
        // below add .args, .pwd, .fds or .stat.
        for (const auto& e : fs::directory_iterator(aufrufe))
            if (e.path().extension() == ".fertig")
                fertig.push_back(e.path().parent_path() / e.path().stem());
        if (fertig.size() >= anzahl)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < ende);
    // The extension of b.sh.4711 is .4711. It is compared as a number, because as text 10000 would
    // come before 9999. This matches the order of the starts as long as the process numbers do not
    // wrap around in between.
    std::sort(fertig.begin(), fertig.end(), [](const fs::path& a, const fs::path& b) {
        return std::stol(a.extension().string().substr(1)) <
               std::stol(b.extension().string().substr(1));
    });
    return fertig;
}

// Prozessnummer des ersten Aufrufs, der sein Arbeitsverzeichnis abgelegt hat; -1 nach 10 s.
pid_t warteAufBeginn(const fs::path& aufrufe)
{
    const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    do {
        // The .pwd file appears before vorDemEnde runs and so marks a script that has begun. From
        // b.sh.4711.pwd, stem() leaves b.sh.4711, and the extension of that is the process number
        // with its dot.
        for (const auto& e : fs::directory_iterator(aufrufe))
            if (e.path().extension() == ".pwd")
                return std::stoi(e.path().stem().extension().string().substr(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < ende);
    return -1;
}

// Splits at the NUL bytes, so empty arguments and those with spaces or newlines stay intact. A
// script started without arguments still writes one NUL, since printf runs its format once, and
// therefore reads back as a single empty string.
std::vector<std::string> argumente(const fs::path& aufruf)
{
    std::vector<std::string> liste;
    std::istringstream ein(lies(aufruf.string() + ".args"));
    for (std::string a; std::getline(ein, a, '\0');)
        liste.push_back(a);
    return liste;
}

// Drops just the one newline that pwd appends; the rest of the name is compared byte for byte.
std::string arbeitsverzeichnis(const fs::path& aufruf)
{
    std::string pwd = lies(aufruf.string() + ".pwd");
    if (!pwd.empty() && pwd.back() == '\n')
        pwd.pop_back();
    return pwd;
}

// fd-Nummer -> Ziel, aus "ls -l /proc/$$/fd".
std::map<int, std::string> deskriptoren(const fs::path& aufruf)
{
    std::map<int, std::string> fds;
    std::istringstream ein(lies(aufruf.string() + ".fds"));
    for (std::string zeile; std::getline(ein, zeile);) {
        // Lines without an arrow, such as the "total 0" that ls puts first, describe no
        // descriptor.
        const auto pfeil = zeile.find(" -> ");
        if (pfeil == std::string::npos)
            continue;
        // The number stands between the arrow and the last space before it: in "... 10:00 0 ->
        // /dev/null" that is 0. The search starts one character ahead of the arrow, or it would
        // find the arrow's own leading space.
        const auto vorne = zeile.rfind(' ', pfeil - 1);
        fds[std::stoi(zeile.substr(vorne + 1, pfeil - vorne - 1))] = zeile.substr(pfeil + 4);
    }
    return fds;
}

std::set<std::string> eigeneDeskriptorziele()
{
    std::set<std::string> ziele;
    // Names are collected first and resolved afterwards. Listing the folder needs a descriptor of
    // its own, which shows up in the list but is closed after the loop; its link then no longer
    // resolves and drops out through the error code.
    std::vector<fs::path> eintraege;
    for (const auto& e : fs::directory_iterator("/proc/self/fd"))
        eintraege.push_back(e.path());
    for (const auto& e : eintraege) {
        std::error_code fehler;
        const auto ziel = fs::read_symlink(e, fehler);
        // 0 to 2 are left out: the child has these numbers too, and an equal target there would
        // not prove a leak.
        if (!fehler && std::stoi(e.filename().string()) > 2)
            ziele.insert(ziel.string());
    }
    return ziele;
}

// The parts of a /proc stat line that the tests need: the state letter, where Z is a zombie, and
// the process numbers of the parent and of the session leader.
struct Prozessstatus {
    char zustand = '?';
    pid_t eltern = 0;
    pid_t sitzung = 0;
};

Prozessstatus statusAus(const std::string& stat)
{
    Prozessstatus s;
    // The program name stands in parentheses and may itself hold spaces or parentheses, so reading
    // starts two characters after the last one. "4711 (b.sh) S 1 4711 4711" leaves "S 1 4711
    // 4711". The text must not be empty: npos + 2 wraps round to 1, and substr would throw.
    std::istringstream ein(stat.substr(stat.rfind(')') + 2));
    // Read just to step over the process group, which stands between parent and session.
    pid_t gruppe = 0;
    ein >> s.zustand >> s.eltern >> gruppe >> s.sitzung;
    return s;
}

// Zombies, deren Eltern dieser Testprozess ist.
int eigeneZombies()
{
    int anzahl = 0;
    for (const auto& e : fs::directory_iterator("/proc")) {
        const std::string name = e.path().filename();
        // Names made of digits alone are processes; the other entries of /proc are of no interest
        // here.
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const std::string stat = lies(e.path() / "stat");
        // A process can vanish between listing and reading. An empty text is skipped here because
        // statusAus cannot take one.
        if (stat.empty())
            continue;
        const auto s = statusAus(stat);
        anzahl += s.eltern == ::getpid() && s.zustand == 'Z';
    }
    return anzahl;
}

// Nimmt Aktivierungen ueber den Bus an oder lehnt sie ab, und merkt sie sich.
class Aktivierungsrekorder : public base::Aktivierer {
public:
    // The recorder is registered for as long as it lives. The destructor registers nullptr and not
    // the one before it, so two recorders must not overlap.
    explicit Aktivierungsrekorder(bool gelingt) : gelingt_(gelingt) { base::setzeAktivierer(this); }
    ~Aktivierungsrekorder() override { base::setzeAktivierer(nullptr); }
    // The registration holds the address of this object; the destructor of a copy would end it
    // while the first recorder is still in use.
    Aktivierungsrekorder(const Aktivierungsrekorder&) = delete;
    Aktivierungsrekorder& operator=(const Aktivierungsrekorder&) = delete;
    bool aktiviere(const std::string& busname, const std::string& objektpfad) override
    {
        // Bus name and object path go into one string, parted by a space, so that a single
        // comparison covers both.
        aufrufe.push_back(busname + " " + objektpfad);
        return gelingt_;
    }
    std::vector<std::string> aufrufe;

private:
    // The answer to every call: true says that the bus has taken over the start, false sends the
    // shell on to the entry's Exec.
    bool gelingt_;
};

// Gives each test a tree with a folder for the records, a working directory and a home folder.
// Members are initialised in the order of their declaration, so verzeichnis has to stay ahead of
// the paths derived from it, and heim ahead of heimatordner, which takes its C string.
class LaunchLinuxShell : public testing::Test {
protected:
    LaunchLinuxShell()
    {
        fs::create_directories(aufrufe);
        fs::create_directories(arbeitsort);
        fs::create_directories(heim);
    }
    Testverzeichnis verzeichnis;
    fs::path aufrufe = verzeichnis.pfad() / "aufrufe";
    // A space and an umlaut in the name make faulty quoting or a missing conversion show up in
    // every test that starts something here.
    fs::path arbeitsort = verzeichnis.pfad() / "Mein Ordner \xC3\xA4";
    // The form in which the shell expects the path: the two UTF-8 bytes C3 A4 become the single
    // byte E4.
    std::string arbeitsortCp = base::cp1252AusUtf8(arbeitsort.string());
    fs::path heim = verzeichnis.pfad() / "heim";
    Umgebungswert heimatordner{"HOME", heim.c_str()};
};

} // namespace

TEST_F(LaunchLinuxShell, ParameterKommenWoertlichAnUndNichtsLeckt)
{
    const fs::path skript = schreibeSkript(verzeichnis.pfad(), "zeuge.sh", aufrufe);
    // Ein absichtlich vererbbarer Deskriptor, der nicht ins Kind gelangen darf.
    const fs::path marke = verzeichnis.pfad() / "marke";
    Testverzeichnis::schreibe(marke, "x");
    // Opened without O_CLOEXEC, the descriptor would survive exec, so it stays out of the child
    // only if the shell sees to it.
    const int leck = ::open(marke.c_str(), O_RDONLY);
    ASSERT_GE(leck, 3);
    const std::set<std::string> eigene = eigeneDeskriptorziele();
    // Shows that the list does contain the mark. Without this, the check for leaks further down
    // could pass without having tested anything.
    ASSERT_EQ(eigene.count(marke.string()), 1u);

    // Quotes and the backslash group words, but nothing is expanded: $HOME, * and the command
    // substitutions must arrive as written, and the pair of empty quotes as an empty argument.
    const std::string parameter =
        base::cp1252AusUtf8(R"(eins "zwei drei" 'vier $(id)' `date` ; a\ b "" $HOME * Ä)");
    // Der Verbindungsschritt startet anders (sein Ende bleibt sichtbar), mit denselben Zusagen.
    for (const bool verbindung : {false, true}) {
        SCOPED_TRACE(verbindung ? "Verbindungsschritt" : "Programm");
        // Clears the records of the first round, or the wait below would be satisfied by them at
        // once.
        fs::remove_all(aufrufe);
        fs::create_directories(aufrufe);
        launch::LinuxShell shell;
        // Die eigene Eingabe (sonst das Terminal) ist fuer die Dauer des Starts die Marke.
        const int eingabe = ::dup(STDIN_FILENO);
        // dup2 leaves the copy inheritable, so the mark would reach the child as its input unless
        // the shell replaces descriptor 0; the check of fds.at(0) depends on this.
        ASSERT_EQ(::dup2(leck, STDIN_FILENO), STDIN_FILENO);
        const std::string datei = base::cp1252AusUtf8(skript.string());
        // Declared outside the branch so that the descriptor of the connection step stays open
        // until the checks are done.
        base::Deskriptor ende;
        if (verbindung)
            ende = shell.fuehreVerbindungAus(datei, parameter, arbeitsortCp).ende;
        else
            shell.fuehreAus(datei, parameter, arbeitsortCp);
        ::dup2(eingabe, STDIN_FILENO);
        ::close(eingabe);
        // Only the connection step hands back a descriptor to wait on; after fuehreAus this one
        // still has its initial negative value.
        EXPECT_EQ(ende.fd() >= 0, verbindung);
        const auto aufrufeFertig = warteAufAufrufe(aufrufe, 1);
        ASSERT_EQ(aufrufeFertig.size(), 1u);
        const fs::path aufruf = aufrufeFertig[0];
        // The umlaut goes in as one CP1252 byte and must arrive as UTF-8, like the literal here.
        EXPECT_EQ(argumente(aufruf),
                  (std::vector<std::string>{"eins", "zwei drei", "vier $(id)", "`date`", ";", "a b",
                                            "", "$HOME", "*", "Ä"}));
        EXPECT_EQ(arbeitsverzeichnis(aufruf), arbeitsort.string());
        // Kein Ziel eines eigenen Deskriptors ab 3 taucht im Kind auf (die Shell haelt ausser
        // 0-2 nur ihr Skript und Sicherungskopien von 0-2).
        const auto fds = deskriptoren(aufruf);
        for (const auto& [fd, ziel] : fds) {
            SCOPED_TRACE(std::to_string(fd) + " -> " + ziel);
            if (fd > 2) {
                EXPECT_EQ(eigene.count(ziel), 0u);
            }
        }
        // Das Kind liest nicht aus Kettenrufs Eingabe, und seine Ausgaben mischen sich nicht
        // ins Startprotokoll auf stderr.
        EXPECT_EQ(fds.at(0), "/dev/null");
        EXPECT_EQ(fds.at(1), "/dev/null");
        EXPECT_EQ(fds.at(2), "/dev/null");
        // Eigene Sitzung: Sitzungsnummer ist die eigene Prozessnummer.
        const auto status = statusAus(lies(aufruf.string() + ".stat"));
        EXPECT_EQ(std::to_string(status.sitzung), aufruf.extension().string().substr(1));
    }
    ::close(leck);
}

TEST_F(LaunchLinuxShell, GestartetesProgrammUeberlebtSeinenStarter)
{
    // Nach dem Ende einer Shell gilt waitpid auf eigene Kinder wieder.
    {
        // If ended children were still reaped automatically after this block, waitpid on the
        // starter further down would fail with ECHILD instead of returning its number.
        launch::LinuxShell vorher;
    }
    // The pause lies between .pwd and .fertig and gives the test one second in which the script
    // has begun but is not finished.
    const fs::path skript = schreibeSkript(verzeichnis.pfad(), "lang.sh", aufrufe, "sleep 1");
    const pid_t starter = ::fork();
    ASSERT_GE(starter, 0);
    if (starter == 0) {
        // The forked copy does nothing but this start and leaves through _exit, so neither the
        // destructors of the fixture nor that of shell run in it, and the test directory stays in
        // place for the parent.
        launch::LinuxShell shell;
        shell.fuehreAus(skript.string(), "", verzeichnis.pfad().string());
        ::_exit(0);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(starter, &status, 0), starter);
    EXPECT_TRUE(WIFEXITED(status));
    // Der Starter ist abgeraeumt; das Skript lebt noch (es schlaeft) und wird spaeter fertig.
    const pid_t skriptPid = warteAufBeginn(aufrufe);
    ASSERT_GT(skriptPid, 0);
    // A snapshot without waiting; it relies on the script still being in its pause.
    EXPECT_TRUE(warteAufAufrufe(aufrufe, 0).empty());
    // Signal 0 delivers nothing and only tests whether the process exists.
    EXPECT_EQ(::kill(skriptPid, 0), 0);

    const auto fertig = warteAufAufrufe(aufrufe, 1);
    ASSERT_EQ(fertig.size(), 1u);
    // The same process number as at the beginning: the script that was seen alive is the one that
    // finished, not a second run.
    EXPECT_EQ(fertig[0].extension().string().substr(1), std::to_string(skriptPid));
}

TEST_F(LaunchLinuxShell, FehlstartIstImFensterStummUndDieFolgeGehtWeiter)
{
    const fs::path a = schreibeSkript(verzeichnis.pfad(), "a.sh", aufrufe);
    const fs::path b = schreibeSkript(verzeichnis.pfad(), "b.sh", aufrufe);
    const fs::path c = schreibeSkript(verzeichnis.pfad(), "c.sh", aufrufe);
    const std::string ort = verzeichnis.pfad().string();
    settings::TSetup setup;
    // Empties all slots first, so that only the four filled below take part in the sequence.
    for (auto& eintrag : setup.Programme)
        eintrag = settings::leeresProgramm();
    setup.Programme[1] = {ort + "/fehlt.sh", ort, "1"};          // Programm fehlt
    setup.Programme[2] = {a.string(), ort + "/gibtsnicht", "1"}; // Verzeichnis fehlt
    // The last field is the number of starts. "2" gives two log lines and two records of b.sh,
    // which together with c.sh makes the three records expected below.
    setup.Programme[3] = {b.string(), arbeitsortCp, "2"};
    setup.Programme[4] = {"c.sh", ort, "1"}; // relativ zum Arbeitsverzeichnis

    Meldungsrekorder meldungen; // keine Meldung erwartet
    launch::LinuxShell shell;
    // starteProgrammfolge is given no shell and uses the registered one. The registration is taken
    // back right after the call, since the pointer must not outlive this local object.
    base::setzeShell(&shell);
    testing::internal::CaptureStderr();
    const std::vector<base::Fehlstart> fehlstarts = launch::starteProgrammfolge(setup);
    const std::string protokoll = testing::internal::GetCapturedStderr();
    base::setzeShell(nullptr);
    // Die Fehlstarts kommen mit den Gruenden des Protokolls zurueck, fuer die Benachrichtigung.
    EXPECT_EQ(fehlstarts,
              (std::vector<base::Fehlstart>{{ort + "/fehlt.sh", "Datei nicht gefunden"},
                                            {a.string(), "Arbeitsverzeichnis nicht gefunden"}}));
    // Jeder Versuch eine Zeile; die gescheiterten sagen, woran.
    const std::string arbeitsortUtf8 = arbeitsort.string();
    // The lines follow the order of the slots, and the two failures do not stop the later ones.
    // c.sh, given as a relative name, appears with its full path.
    EXPECT_EQ(protokoll, "kettenruf: nicht gestartet: „" + ort + "/fehlt.sh“ in „" + ort +
                             "“: Datei nicht gefunden\n"
                             "kettenruf: nicht gestartet: „" +
                             a.string() + "“ in „" + ort +
                             "/gibtsnicht“: Arbeitsverzeichnis nicht gefunden\n"
                             "kettenruf: gestartet: „" +
                             b.string() + "“ in „" + arbeitsortUtf8 +
                             "“\n"
                             "kettenruf: gestartet: „" +
                             b.string() + "“ in „" + arbeitsortUtf8 +
                             "“\n"
                             "kettenruf: gestartet: „" +
                             ort + "/c.sh“ in „" + ort + "“\n");

    const auto fertig = warteAufAufrufe(aufrufe, 3);
    ASSERT_EQ(fertig.size(), 3u);
    std::this_thread::sleep_for(std::chrono::milliseconds(200)); // ein Nachzuegler haette Zeit
    EXPECT_EQ(warteAufAufrufe(aufrufe, 3).size(), 3u);
    // The stem of b.sh.4711 is b.sh. Sorted by process number, both starts of slot 3 come ahead of
    // slot 4.
    EXPECT_EQ(fertig[0].stem(), "b.sh");
    EXPECT_EQ(fertig[1].stem(), "b.sh");
    EXPECT_EQ(fertig[2].stem(), "c.sh");
    EXPECT_EQ(arbeitsverzeichnis(fertig[0]), arbeitsort.string());
    EXPECT_EQ(arbeitsverzeichnis(fertig[2]), ort);

    // Beendete Kinder bleiben nicht als Zombies stehen.
    const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // A script writes .fertig before it exits, so its end may come slightly after its record;
    // hence the repeated look with a deadline.
    while (eigeneZombies() > 0 && std::chrono::steady_clock::now() < ende)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(eigeneZombies(), 0);
}

TEST_F(LaunchLinuxShell, DokumenteUndAdressenGehenAnXdgOpen)
{
    const fs::path bin = verzeichnis.pfad() / "bin";
    fs::create_directories(bin);
    // The recording script takes the name xdg-open and its folder goes on the search path, so the
    // test sees what is handed over and no desktop program opens.
    schreibeSkript(bin, "xdg-open", aufrufe);
    const Suchpfad suchpfad(bin);

    const fs::path dokument = arbeitsort / "Brief \xC3\xA4.txt";
    Testverzeichnis::schreibe(dokument, "Hallo");
    struct Fall {
        std::string datei; // UTF-8
        std::string verzeichnis;
        std::string argument;
        std::string pwd;
    };
    // The second case names the file relative to its directory and still expects the full path as
    // argument. For addresses the directory is empty, and the child runs where the test process
    // stands. The literal is split after \x9F because the following e would otherwise be read as
    // another hex digit.
    const std::vector<Fall> faelle = {
        {dokument.string(), arbeitsort.string(), dokument.string(), arbeitsort.string()},
        {"Brief \xC3\xA4.txt", arbeitsort.string(), dokument.string(), arbeitsort.string()},
        {"https://example.org/Gr\xC3\xBC\xC3\x9F"
         "e?a=b c",
         "", "https://example.org/Gr%C3%BC%C3%9Fe?a=b%20c", fs::current_path().string()},
        {"mailto:info@example.org?subject=Feedback zum Kettenruf2", "",
         "mailto:info@example.org?subject=Feedback%20zum%20Kettenruf2",
         fs::current_path().string()},
    };
    launch::LinuxShell shell;
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.datei);
        fs::remove_all(aufrufe);
        fs::create_directories(aufrufe);
        // The parameter -x is passed on purpose: the argument lists expected below hold the
        // document or address alone, so it must not get through.
        EXPECT_FALSE(shell.fuehreAus(base::cp1252AusUtf8(fall.datei), "-x",
                                     base::cp1252AusUtf8(fall.verzeichnis)));
        const auto fertig = warteAufAufrufe(aufrufe, 1);
        ASSERT_EQ(fertig.size(), 1u);
        EXPECT_EQ(argumente(fertig[0]), std::vector<std::string>{fall.argument});
        EXPECT_EQ(arbeitsverzeichnis(fertig[0]), fall.pwd);
    }
}

TEST_F(LaunchLinuxShell, GescheiterterStartNenntImProtokollDenGrund)
{
    const fs::path ohneInterpreter = verzeichnis.pfad() / "ohne.sh";
    // The file exists, but the interpreter in its first line does not. exec reports both cases
    // with the same error, hence the reason that names the file or its interpreter.
    std::ofstream(ohneInterpreter) << "#!/gibt/es/nicht\n";
    const fs::path unbekannt = verzeichnis.pfad() / "unbekannt";
    // With neither a #! line nor a known binary header, exec refuses the file as an unknown
    // format.
    std::ofstream(unbekannt) << "kein Programm\n";
    // Both files are made executable, so that the attempts do not already fail for lack of
    // permission.
    for (const fs::path& datei : {ohneInterpreter, unbekannt})
        fs::permissions(datei, fs::perms::owner_all);
    const fs::path dokument = arbeitsort / "notiz.txt";
    Testverzeichnis::schreibe(dokument, "Hallo");
    const fs::path leer = verzeichnis.pfad() / "leer";
    fs::create_directories(leer);
    // The expected reasons need a search path on which xdg-open cannot be found, hence the empty
    // folder.
    const Suchpfad ohneOeffner(leer, true);
    const fs::path kaputt = arbeitsort / "kaputt.desktop";
    // TryExec names a program that cannot be found, and this alone must prevent the start,
    // whatever Exec says.
    Testverzeichnis::schreibe(kaputt, "[Desktop Entry]\nType=Application\nExec=/bin/true\n"
                                      "TryExec=gibtsnicht\n");

    const std::string ort = verzeichnis.pfad().string();
    struct Fall {
        std::string datei; // UTF-8
        std::string zeile;
    };
    // zeile is the log line after its fixed beginning. For the address it shows the encoded form,
    // with %20 for the space.
    const std::vector<Fall> faelle = {
        {"", "„“ in „" + ort + "“: kein Pfad angegeben"},
        {ohneInterpreter.string(), "„" + ohneInterpreter.string() + "“ in „" + ort +
                                       "“: Datei oder ihr Interpreter nicht gefunden"},
        {unbekannt.string(),
         "„" + unbekannt.string() + "“ in „" + ort + "“: nicht ausführbar (unbekanntes Format)"},
        {dokument.string(),
         "„" + dokument.string() + "“ in „" + ort + "“: xdg-open nicht gefunden (Paket xdg-utils)"},
        {"https://example.org/a b",
         "„https://example.org/a%20b“ in „" + ort + "“: xdg-open nicht gefunden (Paket xdg-utils)"},
        {kaputt.string(), "„" + kaputt.string() + "“ in „" + ort +
                              "“: Programm aus TryExec nicht gefunden: gibtsnicht"},
    };
    launch::LinuxShell shell;
    for (const bool verbindung : {false, true})
        for (const Fall& fall : faelle) {
            SCOPED_TRACE(fall.datei + (verbindung ? " als Verbindungsschritt" : ""));
            const std::string datei = base::cp1252AusUtf8(fall.datei);
            testing::internal::CaptureStderr();
            // fuehreAus returns just the failure. Putting it into the same struct lets both ways
            // of starting share the checks below, with ende left at its initial value.
            base::Verbindungsstart start;
            if (verbindung)
                start = shell.fuehreVerbindungAus(datei, "", ort);
            else
                start.fehlstart = shell.fuehreAus(datei, "", ort);
            EXPECT_EQ(testing::internal::GetCapturedStderr(),
                      "kettenruf: nicht gestartet: " + fall.zeile + "\n");
            ASSERT_TRUE(start.fehlstart);
            EXPECT_EQ(start.ende.fd(), -1);
            // The returned reason must be the end of the log line, so that the log and the
            // notification give the same cause.
            EXPECT_TRUE(fall.zeile.ends_with("“: " + start.fehlstart->grund))
                << start.fehlstart->grund;
        }
    EXPECT_TRUE(warteAufAufrufe(aufrufe, 0).empty());
    // Looked at without a deadline: whatever a failed start used must be cleared away by the time
    // the call returns.
    EXPECT_EQ(eigeneZombies(), 0);
}

TEST_F(LaunchLinuxShell, VerbindungsschrittMeldetSeinenStatusUndKeinKindBleibtZombie)
{
    struct Fall {
        const char* ende;
        int status;
    };
    // Death by a signal is reported as 128 plus the signal number, as shells do it: SIGTERM is 15,
    // which gives 143.
    const std::vector<Fall> faelle = {
        {"exit 0", 0}, {"exit 3", 3}, {"kill -TERM $$", 128 + SIGTERM}};
    launch::LinuxShell shell;
    const std::string ort = verzeichnis.pfad().string();
    // Ein gewoehnliches Programm daneben raeumt der Kern weiter selbst ab.
    const fs::path nebenbei = schreibeSkript(verzeichnis.pfad(), "nebenbei.sh", aufrufe);
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.ende);
        const fs::path skript = verzeichnis.pfad() / "verbinde.sh";
        // Laeuft, bis die Marke da ist: vorher gibt es keinen Status.
        Testverzeichnis::schreibe(skript, "#!/bin/sh\nwhile [ ! -e '" + ort +
                                              "/los' ]; do sleep 0.01; done\n" + fall.ende + "\n");
        fs::permissions(skript, fs::perms::owner_all);
        // Removes the mark of the round before; otherwise the script could end at once, and the
        // check for a missing status would fail.
        fs::remove(verzeichnis.pfad() / "los");
        base::Verbindungsstart start = shell.fuehreVerbindungAus(skript.string(), "", ort);
        ASSERT_FALSE(start.fehlstart);
        // Started while the connection step is still running, to show that the two ways of
        // clearing up children do not disturb each other.
        EXPECT_FALSE(shell.fuehreAus(nebenbei.string(), "", ort));
        EXPECT_FALSE(shell.verbindungsstatus(start.ende.fd()));
        Testverzeichnis::schreibe(verzeichnis.pfad() / "los", "");
        // The descriptor signals the end of the step. poll returns 1 as soon as it does and 0 if
        // 10 s pass without it.
        pollfd ende{start.ende.fd(), POLLIN, 0};
        ASSERT_EQ(::poll(&ende, 1, 10000), 1);
        EXPECT_EQ(shell.verbindungsstatus(start.ende.fd()), fall.status);
    }
    // verbinde.sh leaves no records, so what counts here is one run of nebenbei.sh for each of the
    // three rounds.
    EXPECT_EQ(warteAufAufrufe(aufrufe, faelle.size()).size(), faelle.size());
    const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (eigeneZombies() > 0 && std::chrono::steady_clock::now() < frist)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(eigeneZombies(), 0);
}

TEST_F(LaunchLinuxShell, DesktopEintragStartetSeinExecInSeinemPathOderImHeimatordner)
{
    const fs::path skript = schreibeSkript(verzeichnis.pfad(), "uhr.sh", aufrufe);
    const fs::path mitPfad = arbeitsort / "Uhr \xC3\xA4.desktop";
    // %c becomes the name of the entry, %k the path of its file and %F the given files as separate
    // arguments, so a 'b c' arrives as the two arguments a and b c.
    Testverzeichnis::schreibe(
        mitPfad, "[Desktop Entry]\nType=Application\nName=Uhr\nExec=\"" + skript.string() +
                     "\" --name %c %k %F\nPath=" + arbeitsort.string() + "\n");
    const fs::path ohnePfad = verzeichnis.pfad() / "ohne.desktop";
    // Called without files, %f drops out altogether and leaves no empty argument. As there is no
    // Path line either, the program runs in the home folder, although the call names arbeitsort.
    Testverzeichnis::schreibe(ohnePfad, "[Desktop Entry]\nType=Application\nName=Uhr\nExec=" +
                                            skript.string() + " %f eins\n");

    launch::LinuxShell shell;
    testing::internal::CaptureStderr();
    // Die Parameter des Verbindungsschritts sind die Dateien des Eintrags.
    EXPECT_FALSE(shell
                     .fuehreVerbindungAus(base::cp1252AusUtf8(mitPfad.string()), "a 'b c'",
                                          verzeichnis.pfad().string())
                     .fehlstart);
    EXPECT_FALSE(shell.fuehreAus(ohnePfad.string(), "", arbeitsortCp));
    // For the connection step a note takes the place of the parameters. The second start was
    // called with none and has no such part.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "kettenruf: gestartet: „" + mitPfad.string() + "“ als „" + skript.string() +
                  "“ (Parameter nicht protokolliert) in „" + arbeitsort.string() +
                  "“\n"
                  "kettenruf: gestartet: „" +
                  ohnePfad.string() + "“ als „" + skript.string() + "“ in „" + heim.string() +
                  "“\n");

    const auto fertig = warteAufAufrufe(aufrufe, 2);
    ASSERT_EQ(fertig.size(), 2u);
    // The connection step was started first and so has the lower process number, which puts it at
    // index 0.
    EXPECT_EQ(argumente(fertig[0]),
              (std::vector<std::string>{"--name", "Uhr", mitPfad.string(), "a", "b c"}));
    EXPECT_EQ(arbeitsverzeichnis(fertig[0]), arbeitsort.string());
    EXPECT_EQ(argumente(fertig[1]), std::vector<std::string>{"eins"});
    EXPECT_EQ(arbeitsverzeichnis(fertig[1]), heim.string());
    // Dieselben Garantien wie bei jedem Programm: 0-2 auf /dev/null, eigene Sitzung.
    const auto fds = deskriptoren(fertig[0]);
    EXPECT_EQ(fds.at(0), "/dev/null");
    EXPECT_EQ(fds.at(2), "/dev/null");
    const auto status = statusAus(lies(fertig[0].string() + ".stat"));
    EXPECT_EQ(std::to_string(status.sitzung), fertig[0].extension().string().substr(1));
}

TEST_F(LaunchLinuxShell, ProgrammAusEinemOrdnerDesSuchpfadsStartetImHeimatordner)
{
    const fs::path bin = verzeichnis.pfad() / "bin";
    fs::create_directories(bin);
    const fs::path werkzeug = schreibeSkript(bin, "werkzeug", aufrufe);
    // Wie /bin neben /usr/bin: der Ordner steht nur ueber einen Verweis im Suchpfad.
    fs::create_directory_symlink(bin, verzeichnis.pfad() / "verweis");
    // The search path names the link and the call names the folder behind it. As texts the two
    // differ, so they match only if the link is resolved.
    const Suchpfad suchpfad(verzeichnis.pfad() / "verweis");

    launch::LinuxShell shell;
    testing::internal::CaptureStderr();
    // The folder passed here is the program's own one on the search path; the expected working
    // directory is therefore the home folder and not bin.
    EXPECT_FALSE(shell.fuehreAus(werkzeug.string(), "-x", bin.string()));
    // An ordinary program has its parameters in the log, unlike the connection step.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "kettenruf: gestartet: „" +
                                                          werkzeug.string() + "“ mit „-x“ in „" +
                                                          heim.string() + "“\n");
    const auto fertig = warteAufAufrufe(aufrufe, 1);
    ASSERT_EQ(fertig.size(), 1u);
    EXPECT_EQ(argumente(fertig[0]), std::vector<std::string>{"-x"});
    EXPECT_EQ(arbeitsverzeichnis(fertig[0]), heim.string());
}

TEST_F(LaunchLinuxShell, DesktopEintragMitDBusActivatableGehtUeberDenBusSonstUeberExec)
{
    const fs::path skript = schreibeSkript(verzeichnis.pfad(), "uhr.sh", aufrufe);
    // The file name carries the bus name: without .desktop it is org.example.Uhr, and with slashes
    // for the dots and one in front it gives the object path /org/example/Uhr.
    const fs::path eintrag = verzeichnis.pfad() / "org.example.Uhr.desktop";
    Testverzeichnis::schreibe(eintrag, "[Desktop Entry]\nType=Application\nName=Uhr\n"
                                       "DBusActivatable=true\nExec=" +
                                           skript.string() + " ueber-exec\n");
    launch::LinuxShell shell;
    {
        // The block ends this recorder before the next one registers, since its destructor would
        // otherwise remove the new registration.
        Aktivierungsrekorder bus(true);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(shell.fuehreAus(eintrag.string(), "", ""));
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "kettenruf: über D-Bus gestartet: „" + eintrag.string() +
                      "“ als „org.example.Uhr“ in „" + heim.string() + "“\n");
        EXPECT_EQ(bus.aufrufe, std::vector<std::string>{"org.example.Uhr /org/example/Uhr"});
    }
    {
        Aktivierungsrekorder bus(false);
        // A refusal by the bus is not a failure as long as Exec can take over, so no Fehlstart
        // comes back.
        EXPECT_FALSE(shell.fuehreAus(eintrag.string(), "", ""));
        EXPECT_EQ(bus.aufrufe.size(), 1u);
    }
    // Nur der abgelehnte Aufruf startete Exec.
    const auto fertig = warteAufAufrufe(aufrufe, 1);
    ASSERT_EQ(fertig.size(), 1u);
    EXPECT_EQ(argumente(fertig[0]), std::vector<std::string>{"ueber-exec"});
    EXPECT_EQ(arbeitsverzeichnis(fertig[0]), heim.string());

    // Ohne Exec bleibt nach einer Ablehnung nur der Grund.
    Testverzeichnis::schreibe(
        eintrag, "[Desktop Entry]\nType=Application\nName=Uhr\nDBusActivatable=true\n");
    Aktivierungsrekorder bus(false);
    testing::internal::CaptureStderr();
    const auto fehlstart = shell.fuehreAus(eintrag.string(), "", "");
    // The log is not compared here; the call ends the capture begun above.
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(fehlstart);
    EXPECT_EQ(fehlstart->grund, "Start über D-Bus gescheitert, und Exec fehlt");
}
