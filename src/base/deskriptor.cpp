#include "base/deskriptor.h"

#include <cerrno>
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
    const int fd = gib();
    if (::close(fd) != 0 && errno != EINTR)
        throw Plattformfehler::ausErrno(errno);
}

} // namespace base
