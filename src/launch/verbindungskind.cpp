#include "launch/verbindungskind.h"

#include <fcntl.h>
#include <linux/sched.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace launch {

namespace {

// Die Kanaele im Zeugen: der Status fuer Kettenruf, der exec-Fehler des Programms.
constexpr int Statuskanal = 3;
constexpr int Fehlerkanal = 4;

// Wie fork, aber ohne die fork-Handler der Bibliotheken (Qt, GLib), die im Kind nichts verloren
// haben.
long klone()
{
    clone_args argumente{};
    argumente.exit_signal = SIGCHLD;
    return ::syscall(SYS_clone3, &argumente, sizeof argumente);
}

// Gibt errno ueber den Fehlerkanal an Kettenruf und endet.
[[noreturn]] void scheitere(int kanal)
{
    const int fehler = errno;
    static_cast<void>(::write(kanal, &fehler, sizeof fehler));
    ::_exit(127);
}

// Das Programm, ein Kind des Zeugen.
[[noreturn]] void imProgramm(const char* programm, char* const argv[], bool imPfad)
{
    ::setsid();
    sigset_t leer;
    sigemptyset(&leer);
    ::sigprocmask(SIG_SETMASK, &leer, nullptr);
    // Die Suche im PATH wie posix_spawnp, das in glibc ebenso im Kind sucht.
    if (imPfad)
        ::execvp(programm, argv);
    else
        ::execv(programm, argv);
    scheitere(Fehlerkanal);
}

// Der Zeuge, zwischen clone und _exit: nur Aufrufe, die nach fork in einem Programm mit Threads
// erlaubt sind, kein malloc. Alle Signale bleiben ihm gesperrt: er endet erst mit dem Programm.
[[noreturn]] void imZeugen(const char* programm, char* const argv[], bool imPfad, const char* ort,
                           int status, int fehler)
{
    // Erst hoch, dann auf 3 und 4: keiner der beiden ueberschreibt den anderen.
    status = ::fcntl(status, F_DUPFD_CLOEXEC, 10);
    fehler = ::fcntl(fehler, F_DUPFD_CLOEXEC, 10);
    if (status < 0 || fehler < 0 || ::dup3(fehler, Fehlerkanal, O_CLOEXEC) < 0 ||
        ::dup3(status, Statuskanal, O_CLOEXEC) < 0)
        ::_exit(127);
    ::setsid();
    if (*ort != '\0' && ::chdir(ort) != 0)
        scheitere(Fehlerkanal);
    const int ein = ::open("/dev/null", O_RDONLY);
    const int aus = ::open("/dev/null", O_WRONLY);
    if (ein < 0 || aus < 0 || ::dup2(ein, STDIN_FILENO) < 0 || ::dup2(aus, STDOUT_FILENO) < 0 ||
        ::dup2(aus, STDERR_FILENO) < 0)
        scheitere(Fehlerkanal);
    ::close_range(Fehlerkanal + 1, ~0U, 0);
    // Auch SIGCHLD wieder ohne SA_NOCLDWAIT: der Zeuge wartet auf sein Kind.
    struct sigaction vorgabe {};
    vorgabe.sa_handler = SIG_DFL;
    for (int signal = 1; signal < NSIG; ++signal)
        ::sigaction(signal, &vorgabe, nullptr);
    const long kind = klone();
    if (kind == 0)
        imProgramm(programm, argv, imPfad);
    if (kind < 0)
        scheitere(Fehlerkanal);
    ::close(Fehlerkanal);
    int ende = 0;
    while (::waitpid(static_cast<pid_t>(kind), &ende, 0) < 0 && errno == EINTR) {
    }
    const int ergebnis = WIFEXITED(ende) ? WEXITSTATUS(ende) : 128 + WTERMSIG(ende);
    static_cast<void>(::write(Statuskanal, &ergebnis, sizeof ergebnis));
    ::_exit(0);
}

} // namespace

int starteSichtbar(const std::string& programm, std::vector<std::string>& argumente, bool imPfad,
                   const std::string& verzeichnis, base::Deskriptor& ende)
{
    std::vector<char*> argv;
    argv.reserve(argumente.size() + 1);
    for (std::string& a : argumente)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    int status[2];
    int fehler[2];
    if (::pipe2(status, O_CLOEXEC | O_NONBLOCK) != 0)
        return errno;
    base::Deskriptor statusLesen(status[0]);
    base::Deskriptor statusSchreiben(status[1]);
    if (::pipe2(fehler, O_CLOEXEC) != 0)
        return errno;
    base::Deskriptor fehlerLesen(fehler[0]);
    base::Deskriptor fehlerSchreiben(fehler[1]);
    // Kein Signalbehandler von Kettenruf laeuft im Zeugen.
    sigset_t alle;
    sigset_t vorher;
    sigfillset(&alle);
    ::pthread_sigmask(SIG_SETMASK, &alle, &vorher);
    const long zeuge = klone();
    if (zeuge == 0)
        imZeugen(programm.c_str(), argv.data(), imPfad, verzeichnis.c_str(), status[1], fehler[1]);
    const int klonfehler = errno;
    ::pthread_sigmask(SIG_SETMASK, &vorher, nullptr);
    if (zeuge < 0)
        return klonfehler;
    // Nur Zeuge und Programm halten die Kanaele noch offen.
    ::close(statusSchreiben.gib());
    ::close(fehlerSchreiben.gib());
    // Leer bei gelungenem exec (der Kanal schliesst sich), sonst der Fehler.
    int grund = 0;
    ssize_t gelesen = 0;
    do
        gelesen = ::read(fehlerLesen.fd(), &grund, sizeof grund);
    while (gelesen < 0 && errno == EINTR);
    if (gelesen == sizeof grund)
        return grund;
    if (gelesen != 0)
        return EIO;
    ende = std::move(statusLesen);
    return 0;
}

std::optional<int> endstatus(int ende)
{
    int status = 0;
    const ssize_t gelesen = ::read(ende, &status, sizeof status);
    if (gelesen == sizeof status)
        return status;
    if (gelesen < 0 && (errno == EAGAIN || errno == EINTR))
        return std::nullopt;
    return 255;
}

} // namespace launch
