/*
 * Owns file descriptors and takes exclusive flock locks with a deadline, retrying without blocking
 * inside flock.
 */
#include "base/deskriptor.h"

#include <algorithm>
#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "base/fehler.h"

namespace base {

Deskriptor::~Deskriptor()
{
    if (fd_ >= 0)
        ::close(fd_);
}

void Deskriptor::schliesse()
{
    // Ownership is given up first, so the destructor cannot close the same number again when the
    // throw below unwinds.
    const int fd = gib();
    if (::close(fd) != 0 && errno != EINTR)
        throw Plattformfehler::ausErrno(errno);
}

Deskriptor oeffneSperrdatei(const std::filesystem::path& datei)
{
    int fd;
    do
        fd = ::open(datei.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    while (fd < 0 && errno == EINTR);
    return Deskriptor(fd);
}

bool sperreBis(const Deskriptor& datei, std::chrono::steady_clock::time_point ende,
               std::chrono::milliseconds takt)
{
    // With a takt of 50 ms the pauses are 2, 4, 8, 16, 32, then 50 ms; the last is cut to the time
    // left.
    auto pause = std::min(std::chrono::milliseconds(2), takt);
    while (::flock(datei.fd(), LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR)
            return false;
        const auto jetzt = std::chrono::steady_clock::now();
        if (jetzt >= ende) {
            // The last attempt may have ended with EINTR, but the caller should see a timeout.
            errno = EWOULDBLOCK;
            return false;
        }
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(pause, ende - jetzt));
        pause = std::min(pause * 2, takt);
    }
    return true;
}

} // namespace base
