/*
 * Runs a desktop program end to end on a private X server. The constructor creates a temporary
 * directory, copies the program into it, starts Xvfb and learns the display number; the start
 * methods then launch the copy against that display. Input and window searches go through xdotool
 * child processes, while clipboard, window properties and pixels are read over short-lived Xlib
 * connections. Window ids travel between the two as decimal strings. programm_ holds the one
 * supervised child: laeuft() reaps it and judges its exit status, so the start methods,
 * warteAufEnde() and the destructor all rely on it. Waiting for window states is polling through
 * warteBis().
 */
#include "gemeinsam/xsitzung.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <grp.h>
#include <gtest/gtest.h>
#include <iterator>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>

#include <QImage>
#include <QString>
// Xlib zuletzt: es definiert Makros wie None und Success.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

// POSIX leaves it to the program to declare this variable; umgebungMit() reads the inherited
// environment from it.
extern char** environ;

namespace {

using Uhr = std::chrono::steady_clock;

// Die eigene Umgebung, jeder Zusatz "NAME=wert" ersetzt einen gleichnamigen Eintrag.
std::vector<std::string> umgebungMit(const std::vector<std::string>& zusaetze)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    for (const auto& zusatz : zusaetze) {
        // The '=' stays part of the prefix, so "DISPLAY=:5" replaces "DISPLAY=:0" but leaves
        // "DISPLAYX=1" alone. Each addition must contain '='; without one the prefix would be
        // empty and match every entry.
        const auto name = zusatz.substr(0, zusatz.find('=') + 1);
        std::erase_if(env, [&](const std::string& e) { return e.rfind(name, 0) == 0; });
        // Additions are applied in order, so a later one wins over an earlier one of the same
        // name. starteDaneben() uses this to let callers override its defaults.
        env.push_back(zusatz);
    }
    return env;
}

// Nullterminierte Zeigerliste fuer exec; die Texte muessen so lange leben.
std::vector<char*> zeigerAuf(std::vector<std::string>& texte)
{
    std::vector<char*> zeiger;
    // exec wants char*, hence the non-const parameter. The pointers lead into the strings
    // themselves, so the vector must not grow or change after this call.
    for (auto& t : texte)
        zeiger.push_back(t.data());
    zeiger.push_back(nullptr);
    return zeiger;
}

// Spawns a child and returns its pid; reaping it is up to the caller. A program name without a
// slash, such as "Xvfb" or "xdotool", is looked up in PATH. An empty directory or a descriptor of
// -1 means the child inherits what this process has.
pid_t starteProzess(const std::vector<std::string>& argumente,
                    const std::vector<std::string>& umgebung, const std::string& verzeichnis,
                    int ausgabe = -1, int fehler = -1)
{
    std::vector<std::string> args = argumente;
    std::vector<char*> argv = zeigerAuf(args);
    std::vector<std::string> env = umgebungMit(umgebung);
    std::vector<char*> envp = zeigerAuf(env);
    posix_spawn_file_actions_t aktionen;
    posix_spawn_file_actions_init(&aktionen);
    if (!verzeichnis.empty())
        posix_spawn_file_actions_addchdir_np(&aktionen, verzeichnis.c_str());
    // These actions run in the child only, so the descriptors of the test process itself stay as
    // they are.
    if (ausgabe >= 0)
        posix_spawn_file_actions_adddup2(&aktionen, ausgabe, 1);
    if (fehler >= 0)
        posix_spawn_file_actions_adddup2(&aktionen, fehler, 2);
    pid_t pid = -1;
    // posix_spawnp returns the error number directly instead of setting errno, so any value other
    // than 0 means that no usable child exists.
    const int ergebnis = posix_spawnp(&pid, argv[0], &aktionen, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&aktionen);
    if (ergebnis != 0)
        throw std::runtime_error("kann nicht starten: " + argumente[0]);
    return pid;
}

// Wie starteProzess, aber das Kind wird vor exec uid/gid 65534 (nur mit fork moeglich).
pid_t starteUnprivilegiertenProzess(const std::string& programm,
                                    const std::vector<std::string>& umgebung,
                                    const std::string& verzeichnis)
{
    constexpr uid_t Niemand = 65534;
    // Everything that allocates memory is prepared before fork: in the child another thread's heap
    // lock could be held forever.
    std::vector<std::string> env = umgebungMit(umgebung);
    std::vector<char*> envp = zeigerAuf(env);
    std::string name = programm;
    std::array<char*, 2> argv = {name.data(), nullptr};
    // Nach fork nur noch async-signalsichere Aufrufe.
    const pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error("fork");
    if (pid == 0) {
        // The order matters: groups and gid must change while the process still has its
        // privileges, because after setresuid it could no longer do so. Exit code 126 means this
        // preparation failed, 127 that execve failed. _exit skips the exit handlers and stdio
        // buffers copied from the parent.
        if (::setgroups(0, nullptr) != 0 || ::setresgid(Niemand, Niemand, Niemand) != 0 ||
            ::setresuid(Niemand, Niemand, Niemand) != 0 || ::chdir(verzeichnis.c_str()) != 0)
            ::_exit(126);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    return pid;
}

// Eine Verbindung zur Anzeige mit einem unsichtbaren Fenster als Empfaenger.
class XVerbindung {
public:
    // Throws if the display cannot be opened, so the other members can rely on a valid anzeige_.
    // The error handler set here applies to the whole process and stays in place after this object
    // is gone; Xlib's default handler would end the process.
    explicit XVerbindung(const std::string& anzeige) : anzeige_(XOpenDisplay(anzeige.c_str()))
    {
        if (!anzeige_)
            throw std::runtime_error("keine Verbindung zu " + anzeige);
        // Ein inzwischen verschwundenes Fenster ist kein Grund, den Test zu beenden.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        fenster_ = XCreateSimpleWindow(anzeige_, DefaultRootWindow(anzeige_), 0, 0, 1, 1, 0, 0, 0);
    }
    // The server destroys fenster_ along with the connection, so it needs no call of its own.
    ~XVerbindung() { XCloseDisplay(anzeige_); }
    XVerbindung(const XVerbindung&) = delete;
    XVerbindung& operator=(const XVerbindung&) = delete;

    // False makes the server create the atom if it does not exist yet.
    Atom atom(const char* name) { return XInternAtom(anzeige_, name, False); }
    Display* anzeige() const { return anzeige_; }
    Window fenster() const { return fenster_; }

    // Wartet hoechstens zeit auf ein SelectionNotify.
    bool warteAufAuswahl(std::chrono::milliseconds zeit)
    {
        const auto ende = Uhr::now() + zeit;
        XFlush(anzeige_);
        while (Uhr::now() < ende) {
            // Events Xlib has already read from the socket would not wake poll, so its queue is
            // emptied before waiting. Events of other types are dropped.
            while (XPending(anzeige_) > 0) {
                XEvent ereignis;
                XNextEvent(anzeige_, &ereignis);
                // A property of None is also an answer: the selection has no owner, or the owner
                // could not deliver the requested format.
                if (ereignis.type == SelectionNotify)
                    return ereignis.xselection.property != None;
            }
            // The wait is cut into pieces of 50 ms so that the deadline is checked even when
            // nothing arrives.
            pollfd warte{ConnectionNumber(anzeige_), POLLIN, 0};
            ::poll(&warte, 1, 50);
        }
        return false;
    }

private:
    Display* anzeige_;
    Window fenster_ = 0;
};

} // namespace

XSitzung::XSitzung(const std::string& bildschirm)
{
    // mkdtemp replaces the six X characters in place, which is why the path is held in a
    // modifiable string and read back afterwards.
    std::string muster = (std::filesystem::temp_directory_path() / "kettenruf-e2e-XXXXXX").string();
    if (!::mkdtemp(muster.data()))
        throw std::runtime_error("mkdtemp");
    verzeichnis_ = muster;
    std::filesystem::copy_file(KETTENRUF_PROGRAMM, verzeichnis_ / "kettenruf");

    // Xvfb nennt die freie Anzeigenummer selbst (-displayfd).
    std::array<int, 2> rohr{};
    if (::pipe(rohr.data()) != 0)
        throw std::runtime_error("pipe");
    // Descriptors from pipe() survive exec, so the number passed as an argument is also valid
    // inside Xvfb.
    xvfb_ = starteProzess({"Xvfb", "-displayfd", std::to_string(rohr[1]), "-screen", "0",
                           bildschirm, "-nolisten", "tcp", "-noreset"},
                          {}, {});
    ::close(rohr[1]);
    std::string nummer;
    char zeichen = 0;
    // The write end is already closed here, so read returns 0 if Xvfb exits without an answer, and
    // the loop does not hang. An answer of "99" plus newline becomes the display ":99".
    while (::read(rohr[0], &zeichen, 1) == 1 && zeichen != '\n')
        nummer += zeichen;
    ::close(rohr[0]);
    if (nummer.empty())
        throw std::runtime_error("Xvfb meldet keine Anzeige");
    anzeige_ = ":" + nummer;
}

// Takes things down in dependency order: side copies, the program, then the X server they draw on,
// and finally the directory they run in.
XSitzung::~XSitzung()
{
    // Nur eigene, noch nicht abgeholte Kinder: waitpid liefert fuer sie 0.
    for (const pid_t pid : daneben_)
        if (::waitpid(pid, nullptr, WNOHANG) == 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    // laeuft() also reaps a program that has ended unnoticed, so an unclean exit still fails the
    // test here.
    if (programm_ > 0 && laeuft()) {
        ADD_FAILURE() << "Das Programm lief am Ende des Tests noch; jeder Lauf endet ueber F1 "
                         "oder den Ausgang seines Fensters";
        ::kill(programm_, SIGKILL);
        ::waitpid(programm_, nullptr, 0);
    }
    // SIGTERM, unlike SIGKILL, lets Xvfb remove its lock file and socket before it exits.
    if (xvfb_ > 0) {
        ::kill(xvfb_, SIGTERM);
        ::waitpid(xvfb_, nullptr, 0);
    }
    // The overload with an error code does not throw on file system errors; an exception leaving a
    // destructor would end the whole test run.
    std::error_code fehler;
    std::filesystem::remove_all(verzeichnis_, fehler);
}

void XSitzung::pruefeNichtsLaeuft()
{
    // Once this check passes, programm_ is -1: laeuft() has reaped an ended predecessor and judged
    // its status.
    if (laeuft())
        throw std::logic_error("das Programm laeuft noch; eine zweite Kopie gaebe an sie ab");
}

void XSitzung::starte(const std::vector<std::string>& umgebung)
{
    starteProgramm({}, umgebung, -1);
}

void XSitzung::starteMit(const std::vector<std::string>& argumente,
                         const std::vector<std::string>& umgebung)
{
    // O_TRUNC limits fehlerausgabe() to the latest run. The child gets its own duplicate of the
    // descriptor, so the parent can close its copy right after the start.
    const int fehler =
        ::open((verzeichnis_ / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fehler < 0)
        throw std::runtime_error("stderr.txt");
    starteProgramm(argumente, umgebung, fehler);
    ::close(fehler);
}

void XSitzung::starteProgramm(const std::vector<std::string>& argumente,
                              const std::vector<std::string>& umgebung, int fehler)
{
    // Must come before the assignment below, which would otherwise overwrite the pid of a child
    // still running.
    pruefeNichtsLaeuft();
    // starteDaneben() enters the pid in daneben_; taking it out again leaves programm_ as its
    // single owner. Otherwise the destructor would kill the program as a side copy before laeuft()
    // could report it as still running.
    programm_ = starteDaneben(argumente, umgebung, fehler);
    daneben_.pop_back(); // programm_ beendet die Sitzung selbst
}

pid_t XSitzung::starteDaneben(const std::vector<std::string>& argumente,
                              const std::vector<std::string>& umgebung, int fehler)
{
    // Faellt die Wahl auf den Konfigurationsordner, nie den echten des Pruefers.
    std::vector<std::string> env = {"DISPLAY=" + anzeige_, "QT_QPA_PLATFORM=xcb",
                                    "XDG_CONFIG_HOME=" + (verzeichnis_ / "konfig").string()};
    // Callers' entries come after the defaults and therefore replace them, for instance to point
    // XDG_CONFIG_HOME elsewhere.
    env.insert(env.end(), umgebung.begin(), umgebung.end());
    std::vector<std::string> befehl = {(verzeichnis_ / "kettenruf").string()};
    befehl.insert(befehl.end(), argumente.begin(), argumente.end());
    // Recording the pid lets the destructor end a copy that the test has not waited for.
    daneben_.push_back(starteProzess(befehl, env, verzeichnis_.string(), -1, fehler));
    return daneben_.back();
}

// Meant for pids from starteDaneben(). The status can be fetched once, so a second call for the
// same pid runs into the timeout. For programmPid() use warteAufEnde(): if the child were reaped
// here, laeuft() would not notice its end.
std::optional<int> XSitzung::warteAufStatus(pid_t pid, std::chrono::milliseconds zeit)
{
    const auto ende = Uhr::now() + zeit;
    // The check comes before the deadline test, so even a time of 0 looks once.
    do {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (Uhr::now() < ende);
    return std::nullopt;
}

std::string XSitzung::fehlerausgabe() const
{
    // Can be read while the program is still running and then returns what has been written so
    // far. Without an earlier starteMit() the file does not exist and the result is empty.
    std::ifstream ein(verzeichnis_ / "stderr.txt", std::ios::binary);
    return {std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>()};
}

void XSitzung::starteUnprivilegiert(const std::vector<std::string>& umgebung)
{
    pruefeNichtsLaeuft();
    // mkdtemp creates the directory with mode 0700 for the calling user, so owner and mode are
    // changed before the other user has to enter it and write there. Changing the owner needs
    // root.
    if (::chown(verzeichnis_.c_str(), 65534, 65534) != 0 ||
        ::chmod(verzeichnis_.c_str(), 0755) != 0)
        throw std::runtime_error("Verzeichnis nicht uebergeben");
    // No XDG_CONFIG_HOME is set here, unlike in starteDaneben(). The empty XDG_RUNTIME_DIR
    // replaces an inherited value.
    std::vector<std::string> env = {"DISPLAY=" + anzeige_, "QT_QPA_PLATFORM=xcb",
                                    "HOME=" + verzeichnis_.string(), "XDG_RUNTIME_DIR="};
    env.insert(env.end(), umgebung.begin(), umgebung.end());
    programm_ = starteUnprivilegiertenProzess((verzeichnis_ / "kettenruf").string(), env,
                                              verzeichnis_.string());
}

// Asks without blocking, but has a side effect: the call that first sees the end consumes the exit
// status and checks it.
bool XSitzung::laeuft()
{
    if (programm_ <= 0)
        return false;
    int status = 0;
    const pid_t ergebnis = ::waitpid(programm_, &status, WNOHANG);
    if (ergebnis == programm_) {
        // Forgetting the pid makes later calls return false at once, so an unclean exit is
        // reported a single time, and a pid the system may hand out again is not queried.
        programm_ = -1;
        // Ein Sanitizer-Befund endet mit eigenem Code; ein sauberes Ende ist 0.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "Programm endete nicht sauber (Status " << status << ")";
        return false;
    }
    return true;
}

// Tests the condition before the deadline, so it runs at least once and once more after the last
// sleep. The time a call of bedingung takes is not cut off, so a slow condition can exceed zeit.
// Callers also use the condition to fill captured variables with the latest result.
bool XSitzung::warteBis(const std::function<bool()>& bedingung, std::chrono::milliseconds zeit)
{
    const auto ende = Uhr::now() + zeit;
    while (!bedingung()) {
        if (Uhr::now() >= ende)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

bool XSitzung::warteAufEnde(std::chrono::milliseconds zeit)
{
    // A program that ended uncleanly also counts as ended: the result is true, while laeuft() has
    // already failed the test.
    return warteBis([this] { return !laeuft(); }, zeit);
}

std::chrono::milliseconds XSitzung::rechenzeit() const
{
    // The program must still be running and not yet reaped; otherwise there is no line to take
    // apart and substr throws.
    std::ifstream ein("/proc/" + std::to_string(programm_) + "/stat");
    std::string zeile;
    std::getline(ein, zeile);
    // Nach dem Namen in Klammern: Zustand ist Feld 3, utime und stime sind Feld 14 und 15.
    std::istringstream felder(zeile.substr(zeile.rfind(')') + 2));
    std::string feld;
    // Skips the eleven fields 3 to 13. The search above runs from the right because the name may
    // itself contain spaces or parentheses.
    for (int nummer = 3; nummer < 14; ++nummer)
        felder >> feld;
    long benutzer = 0;
    long system = 0;
    felder >> benutzer >> system;
    // The kernel counts in clock ticks: 150 user and 50 system ticks at 100 per second give 200 *
    // 1000 / 100 = 2000 ms.
    return std::chrono::milliseconds((benutzer + system) * 1000 / ::sysconf(_SC_CLK_TCK));
}

// Runs one xdotool command on the session's display and waits for it to finish. argumente must not
// be empty, since its first entry is the subcommand examined below.
std::string XSitzung::xdotool(const std::vector<std::string>& argumente)
{
    std::array<int, 2> rohr{};
    if (::pipe(rohr.data()) != 0)
        throw std::runtime_error("pipe");
    std::vector<std::string> befehl = {"xdotool"};
    befehl.insert(befehl.end(), argumente.begin(), argumente.end());
    const pid_t pid = starteProzess(befehl, {"DISPLAY=" + anzeige_}, {}, rohr[1]);
    ::close(rohr[1]);
    std::string ausgabe;
    std::array<char, 256> puffer{};
    ssize_t gelesen = 0;
    // Reads to the end of the pipe before waitpid: a child with more output than the pipe holds
    // would otherwise block while the parent waits for it. The end is reached because the parent's
    // own write end is closed.
    while ((gelesen = ::read(rohr[0], puffer.data(), puffer.size())) > 0)
        ausgabe.append(puffer.data(), static_cast<std::size_t>(gelesen));
    ::close(rohr[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // "search" endet mit 1, wenn es nichts findet; jedes andere Scheitern (ein Fenster, das es
    // nicht gibt, eine unbekannte Taste) ist ein Fehler des Tests, kein stiller Nichtschritt.
    const bool nichtsGefunden =
        argumente.front() == "search" && WIFEXITED(status) && WEXITSTATUS(status) == 1;
    // The failure is recorded without throwing, so callers carry on with whatever output there
    // was, often an empty string.
    if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0) && !nichtsGefunden) {
        std::string befehlszeile;
        for (const std::string& argument : befehl)
            befehlszeile += (befehlszeile.empty() ? "" : " ") + argument;
        ADD_FAILURE() << befehlszeile << " scheiterte (Status " << status << ")";
    }
    return ausgabe;
}

bool XSitzung::warteAufFokus(const std::string& fensterkennung, std::chrono::milliseconds zeit)
{
    // xdotool prints the id with a newline, so the comparison is made on text and fensterkennung
    // must be in the same decimal form.
    return warteBis([&] { return xdotool({"getwindowfocus"}) == fensterkennung + "\n"; }, zeit);
}

std::string XSitzung::warteAufFenster(const std::string& titel, std::chrono::milliseconds zeit)
{
    std::string gefunden;
    warteBis(
        [&] {
            // The anchors exclude windows whose title merely contains titel.
            gefunden = xdotool({"search", "--onlyvisible", "--name", "^" + titel + "$"});
            return !gefunden.empty();
        },
        zeit);
    // With several matches the first one counts: "123\n456\n" becomes "123". An empty result stays
    // empty.
    return gefunden.substr(0, gefunden.find('\n'));
}

bool XSitzung::fensterSichtbar(const std::string& titel)
{
    return !xdotool({"search", "--onlyvisible", "--name", "^" + titel + "$"}).empty();
}

bool XSitzung::warteBisVerschwunden(const std::string& titel, std::chrono::milliseconds zeit)
{
    // Because the search covers visible windows, a window that is merely hidden counts as gone,
    // just like a destroyed one.
    return warteBis([&] { return !fensterSichtbar(titel); }, zeit);
}

std::vector<std::string> XSitzung::kettenrufFenster(bool kasten)
{
    std::vector<std::string> gefunden;
    // Message boxes and the main window share this title, so the window type read by istDialog()
    // has to tell them apart.
    std::istringstream liste(xdotool({"search", "--onlyvisible", "--name", "^Kettenruf$"}));
    for (std::string kennung; std::getline(liste, kennung);)
        if (istDialog(kennung) == kasten)
            gefunden.push_back(kennung);
    return gefunden;
}

std::string XSitzung::warteAufKettenruf(bool kasten, std::chrono::milliseconds zeit)
{
    std::vector<std::string> gefunden;
    warteBis(
        [&] {
            gefunden = kettenrufFenster(kasten);
            return !gefunden.empty();
        },
        zeit);
    return gefunden.empty() ? std::string() : gefunden.front();
}

std::size_t XSitzung::sichtbareFensterDesProgramms()
{
    const std::string liste =
        xdotool({"search", "--onlyvisible", "--pid", std::to_string(programm_)});
    // xdotool prints one id per line, so the number of newlines is the number of windows.
    return static_cast<std::size_t>(std::count(liste.begin(), liste.end(), '\n'));
}

bool XSitzung::menue(const std::string& fensterkennung, const std::vector<std::string>& tasten)
{
    // Counted before the first key; afterwards the new menu might already be included and the wait
    // below would expect one window too many.
    std::size_t offen = sichtbareFensterDesProgramms();
    for (std::size_t i = 0; i < tasten.size(); ++i) {
        if (i == 0) {
            taste(fensterkennung, tasten[i]);
            continue;
        }
        // Das aufgeklappte Menue ist ein eigenes Fenster; erst dann nimmt es Tasten.
        if (!warteBis([&] { return sichtbareFensterDesProgramms() > offen; }))
            return false;
        // With one window open at the start, the second key waits for two windows and the third
        // for three. So each key except the last must open a further menu; an arrow key in between
        // would run into the timeout.
        ++offen;
        xdotool({"key", "--clearmodifiers", tasten[i]});
    }
    return true;
}

std::pair<int, int> XSitzung::groesse(const std::string& fensterkennung)
{
    const Fensterlage l = lage(fensterkennung);
    return {l.breite, l.hoehe};
}

Fensterlage XSitzung::lage(const std::string& fensterkennung)
{
    std::istringstream ausgabe(xdotool({"getwindowgeometry", "--shell", fensterkennung}));
    Fensterlage l;
    for (std::string zeile; std::getline(ausgabe, zeile);)
        for (auto [name, wert] : {std::pair{"X=", &l.x}, std::pair{"Y=", &l.y},
                                  std::pair{"WIDTH=", &l.breite}, std::pair{"HEIGHT=", &l.hoehe}})
            if (zeile.rfind(name, 0) == 0)
                *wert = std::stoi(zeile.substr(std::string_view(name).size()));
    return l;
}

bool XSitzung::warteAufHoehe(const std::string& fensterkennung, int hoehe)
{
    return warteBis([&] { return groesse(fensterkennung).second == hoehe; });
}

void XSitzung::taste(const std::string& fensterkennung, const std::string& tasten)
{
    // The keys that follow name no window and go to whichever one has the focus, so --sync waits
    // until the focus has arrived.
    xdotool({"windowfocus", "--sync", fensterkennung});
    xdotool({"key", "--clearmodifiers", tasten});
}

void XSitzung::tippe(const std::string& fensterkennung, const std::string& text)
{
    xdotool({"windowfocus", "--sync", fensterkennung});
    xdotool({"type", "--delay", "20", text});
}

void XSitzung::klicke(const std::string& fensterkennung, int x, int y)
{
    // The coordinates count from the window's top left corner. The click itself goes to whatever
    // lies under the pointer, so the spot must not be covered by another window.
    xdotool({"mousemove", "--window", fensterkennung, std::to_string(x), std::to_string(y)});
    xdotool({"click", "1"});
}

void XSitzung::schliesse(const std::string& fensterkennung)
{
    // Destroys the window from outside without asking the program; bitteSchliessen() is the polite
    // way, which the program can answer or refuse.
    xdotool({"windowclose", fensterkennung});
}

void XSitzung::bitteSchliessen(const std::string& fensterkennung)
{
    XVerbindung x(anzeige_);
    XEvent ereignis{};
    ereignis.xclient.type = ClientMessage;
    // Ids are parsed as decimal, the form in which xdotool prints them.
    ereignis.xclient.window = std::stoul(fensterkennung);
    ereignis.xclient.message_type = x.atom("WM_PROTOCOLS");
    // Format 32 tells the server that the payload is in data.l: first the protocol atom, then the
    // timestamp.
    ereignis.xclient.format = 32;
    ereignis.xclient.data.l[0] = static_cast<long>(x.atom("WM_DELETE_WINDOW"));
    ereignis.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window.
    XSendEvent(x.anzeige(), ereignis.xclient.window, False, NoEventMask, &ereignis);
    // Waits until the server has processed the request, before x closes its connection. The
    // program's reaction is not awaited.
    XSync(x.anzeige(), False);
}

std::string XSitzung::zwischenablage()
{
    XVerbindung x(anzeige_);
    const Atom eigenschaft = x.atom("KETTENRUF_ABLAGE");
    // X keeps no clipboard content itself: the owner is asked to store the text as a property on
    // our window and to report with SelectionNotify. Reading the property makes sense only after
    // that.
    XConvertSelection(x.anzeige(), x.atom("CLIPBOARD"), x.atom("UTF8_STRING"), eigenschaft,
                      x.fenster(), CurrentTime);
    if (!x.warteAufAuswahl(std::chrono::seconds(5)))
        return {};
    Atom typ = None;
    int format = 0;
    unsigned long anzahl = 0;
    unsigned long rest = 0;
    unsigned char* daten = nullptr;
    std::string text;
    // The length counts 32-bit units, so up to 4 MiB are read. True deletes the property once it
    // has been read completely.
    if (XGetWindowProperty(x.anzeige(), x.fenster(), eigenschaft, 0, 1 << 20, True, AnyPropertyType,
                           &typ, &format, &anzahl, &rest, &daten) == Success &&
        daten) {
        // Text arrives as bytes, that is format 8. The announcement of a piecewise transfer (INCR)
        // has format 32 and leaves the text empty.
        if (format == 8)
            text.assign(reinterpret_cast<const char*>(daten), anzahl);
        XFree(daten);
    }
    return text;
}

std::string XSitzung::steheUeber(const std::string& fensterkennung)
{
    XVerbindung x(anzeige_);
    Window eltern = 0;
    if (!XGetTransientForHint(x.anzeige(), std::stoul(fensterkennung), &eltern) || eltern == 0)
        return {};
    // Returned in decimal, so it can be compared directly with ids from xdotool.
    return std::to_string(eltern);
}

void XSitzung::nimmFokusWeg()
{
    XVerbindung x(anzeige_);
    // With the focus on None the server discards keystrokes until a window is given the focus
    // again.
    XSetInputFocus(x.anzeige(), None, RevertToNone, CurrentTime);
    XSync(x.anzeige(), False);
}

bool XSitzung::istDialog(const std::string& fensterkennung)
{
    XVerbindung x(anzeige_);
    const Atom dialog = x.atom("_NET_WM_WINDOW_TYPE_DIALOG");
    Atom typ = None;
    int format = 0;
    unsigned long anzahl = 0;
    unsigned long rest = 0;
    unsigned char* daten = nullptr;
    bool ergebnis = false;
    if (XGetWindowProperty(x.anzeige(), std::stoul(fensterkennung), x.atom("_NET_WM_WINDOW_TYPE"),
                           0, 16, False, XA_ATOM, &typ, &format, &anzahl, &rest,
                           &daten) == Success &&
        daten) {
        // Xlib delivers format 32 data as an array of long, even where long has 64 bits, and Atom
        // has that same size. A window may list several types, so the whole list is searched.
        const auto* arten = reinterpret_cast<const Atom*>(daten);
        ergebnis = format == 32 && std::find(arten, arten + anzahl, dialog) != arten + anzahl;
        XFree(daten);
    }
    return ergebnis;
}

void XSitzung::leereZwischenablage()
{
    XVerbindung x(anzeige_);
    // Without an owner the server itself answers the next request, with property None, so
    // zwischenablage() returns empty without waiting out its five seconds.
    XSetSelectionOwner(x.anzeige(), x.atom("CLIPBOARD"), None, CurrentTime);
    XSync(x.anzeige(), False);
}

std::string XSitzung::kastentext(const std::string& fensterkennung)
{
    // Kommt die Taste zu frueh (Fenster noch nicht bereit), wird sie wiederholt.
    std::string text;
    warteBis([&] {
        // Emptied in each round so that a text found afterwards comes from this keystroke and not
        // from an earlier copy.
        leereZwischenablage();
        taste(fensterkennung, "ctrl+c");
        text = zwischenablage();
        return !text.empty();
    });
    return text;
}

namespace {

// Liest den Ausschnitt ab (0, 0) des Fensters; breite/hoehe 0 heisst: ganz.
std::vector<std::uint32_t> liesBild(XVerbindung& x, Window fenster, int& breite, int& hoehe)
{
    XWindowAttributes attribute;
    if (!XGetWindowAttributes(x.anzeige(), fenster, &attribute))
        return {};
    // Both sizes are also results: for a window 80 wide, a request of 100 or 0 becomes 80. foto()
    // needs the values written back here.
    breite = breite > 0 ? std::min(breite, attribute.width) : attribute.width;
    hoehe = hoehe > 0 ? std::min(hoehe, attribute.height) : attribute.height;
    XImage* bild = XGetImage(x.anzeige(), fenster, 0, 0, static_cast<unsigned>(breite),
                             static_cast<unsigned>(hoehe), AllPlanes, ZPixmap);
    if (!bild)
        return {};
    std::vector<std::uint32_t> punkte;
    punkte.reserve(static_cast<std::size_t>(breite) * static_cast<std::size_t>(hoehe));
    // Row by row, so pixel (5, 2) of a cutout 100 wide is at index 205. The mask keeps the lower
    // 24 bits, the colour without padding.
    for (int y = 0; y < hoehe; ++y)
        for (int px = 0; px < breite; ++px)
            punkte.push_back(static_cast<std::uint32_t>(XGetPixel(bild, px, y) & 0xFFFFFF));
    XDestroyImage(bild);
    return punkte;
}

} // namespace

std::vector<std::uint32_t> XSitzung::bildpunkte(const std::string& fensterkennung, int breite,
                                                int hoehe)
{
    XVerbindung x(anzeige_);
    // breite and hoehe are copies here, so a caller does not learn of a size cut down to the
    // window.
    return liesBild(x, std::stoul(fensterkennung), breite, hoehe);
}

std::vector<std::uint32_t> XSitzung::ruhigeBildpunkte(const std::string& fensterkennung, int breite,
                                                      int hoehe,
                                                      const std::vector<std::uint32_t>& vorher)
{
    // Zwei Aufnahmen im Abstand von 200 ms gleich: fertig gemalt, kein Knopf mehr gedrueckt.
    std::vector<std::uint32_t> letzte;
    std::vector<std::uint32_t> jetzt = bildpunkte(fensterkennung, breite, hoehe);
    warteBis([&] {
        // Together with the 50 ms pause in warteBis() this makes the 200 ms between pictures from
        // the second round on.
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        letzte = std::exchange(jetzt, bildpunkte(fensterkennung, breite, hoehe));
        // Two failed captures would be equal as well, hence the test for empty. vorher must show a
        // cutout of the same size, since vectors of different length differ in any case.
        return !jetzt.empty() && jetzt == letzte && (vorher.empty() || jetzt != vorher);
    });
    return jetzt;
}

void XSitzung::foto(const std::filesystem::path& ziel)
{
    XVerbindung x(anzeige_);
    int breite = 0;
    int hoehe = 0;
    auto punkte = liesBild(x, DefaultRootWindow(x.anzeige()), breite, hoehe);
    // QImage uses the buffer without copying it, so punkte must outlive bild. Format_RGB32 matches
    // the 0xRRGGBB values and ignores the top byte; a row 1024 wide takes 4096 bytes.
    QImage bild(reinterpret_cast<const uchar*>(punkte.data()), breite, hoehe,
                breite * static_cast<int>(sizeof(std::uint32_t)), QImage::Format_RGB32);
    bild.save(QString::fromStdString(ziel.string()), "PNG");
}
