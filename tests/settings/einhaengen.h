#pragma once
// Ein kleines tmpfs ueber einem Ordner, nur fuer den laufenden Prozess (Kindprozesse der Tests).
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace einhaengen {

inline bool schreibeSystemdatei(const char* datei, const std::string& text)
{
    const int fd = ::open(datei, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool gut = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    return ::close(fd) == 0 && gut;
}

// Haengt ein tmpfs von seiten Seiten ueber ordner, nur fuer diesen Prozess: eigener
// Mount-Namensraum, ohne Vorrechte in einem eigenen Benutzer-Namensraum. Leer: gelungen.
inline std::string kleinesDateisystem(const std::filesystem::path& ordner, long seiten)
{
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (uid != 0 || ::unshare(CLONE_NEWNS) != 0) {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return std::string("unshare: ") + std::strerror(errno);
        if (!schreibeSystemdatei("/proc/self/setgroups", "deny") ||
            !schreibeSystemdatei("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !schreibeSystemdatei("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return std::string("uid_map: ") + std::strerror(errno);
    }
    // Nichts davon darf nach aussen dringen.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return std::string("mount --make-rprivate: ") + std::strerror(errno);
    // mode=0700: ein Ordner, in dem jeder schreiben darf, gaelte nicht als Programmordner.
    const std::string groesse =
        "size=" + std::to_string(seiten * ::sysconf(_SC_PAGESIZE)) + ",mode=0700";
    if (::mount("none", ordner.c_str(), "tmpfs", 0, groesse.c_str()) != 0)
        return std::string("mount tmpfs: ") + std::strerror(errno);
    return "";
}

} // namespace einhaengen
