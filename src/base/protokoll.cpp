#include "base/protokoll.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <ctime>

namespace base {

void Protokollschreiber::schreibe(const std::string& zeile)
{
    std::string text;
    if (angebrochen_)
        text += '\n';
    if (verloren_ > 0)
        text += "kettenruf: … " + std::to_string(verloren_) +
                (verloren_ == 1 ? " Zeile" : " Zeilen") +
                " verloren (die Standardfehlerausgabe nahm nichts an)\n";
    text += zeile + '\n';
    const std::size_t geschrieben = schreibe_(text);
    if (geschrieben == text.size()) {
        verloren_ = 0;
        angebrochen_ = false;
        return;
    }
    ++verloren_;
    // Ging nur ein Teil hinaus, beginnt die naechste Zeile auf einer neuen.
    if (geschrieben > 0)
        angebrochen_ = true;
}

namespace {

// SIGPIPE nur fuer diesen Schreibversuch gesperrt und ein dabei ausgeloestes verworfen: ein
// verschwundener Leser beendet Kettenruf nicht, und sonst aendert sich keine Signalbehandlung.
class OhneSigpipe {
public:
    OhneSigpipe()
    {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        sigset_t wartend;
        sigpending(&wartend);
        warSchonDa_ = sigismember(&wartend, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipe_, &vorher_);
    }
    ~OhneSigpipe()
    {
        if (!warSchonDa_) {
            const timespec sofort{};
            while (sigtimedwait(&pipe_, nullptr, &sofort) == SIGPIPE) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &vorher_, nullptr);
    }
    OhneSigpipe(const OhneSigpipe&) = delete;
    OhneSigpipe& operator=(const OhneSigpipe&) = delete;

private:
    sigset_t pipe_{};
    sigset_t vorher_{};
    bool warSchonDa_ = false;
};

bool sofortSchreibbar(int fd)
{
    pollfd bereit{fd, POLLOUT, 0};
    return ::poll(&bereit, 1, 0) == 1 && (bereit.revents & POLLOUT) != 0 &&
           (bereit.revents & (POLLERR | POLLHUP | POLLNVAL)) == 0;
}

} // namespace

std::size_t schreibeOhneWarten(int fd, std::string_view text)
{
    struct stat art {};
    if (::fstat(fd, &art) != 0)
        return 0;
    if (S_ISSOCK(art.st_mode)) {
        const ssize_t gesendet = ::send(fd, text.data(), text.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
        return gesendet > 0 ? static_cast<std::size_t>(gesendet) : 0;
    }
    // Der Deskriptor wird nicht auf O_NONBLOCK gestellt: ein Terminal teilen sich viele
    // Prozesse. Statt dessen: erst fragen, dann hoechstens PIPE_BUF Bytes schreiben. Eine Pipe,
    // die Platz meldet, nimmt so viel ohne Warten und in einem Stueck; die gestarteten Kinder
    // schreiben nicht hinein (ihr stderr ist /dev/null), niemand fuellt sie dazwischen.
    const OhneSigpipe ohneSigpipe;
    std::size_t geschrieben = 0;
    while (geschrieben < text.size() && sofortSchreibbar(fd)) {
        const std::size_t stueck = std::min<std::size_t>(text.size() - geschrieben, PIPE_BUF);
        const ssize_t ergebnis = ::write(fd, text.data() + geschrieben, stueck);
        if (ergebnis < 0 && errno == EINTR)
            continue;
        if (ergebnis <= 0)
            break;
        geschrieben += static_cast<std::size_t>(ergebnis);
    }
    return geschrieben;
}

void protokolliere(const std::string& zeile)
{
    // Ein kaputtes stderr (geschlossen, voll, ohne Leser) haelt keinen Start auf.
    static Protokollschreiber schreiber(
        [](std::string_view text) { return schreibeOhneWarten(STDERR_FILENO, text); });
    schreiber.schreibe(zeile);
}

void belegeStandardkanaele()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd)
        // open nimmt die kleinste freie Nummer: die eben als geschlossen erkannte.
        if (::fcntl(fd, F_GETFD) == -1 && errno == EBADF &&
            ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY) != fd)
            return;
}

} // namespace base
