#pragma once
// Ein Dateideskriptor, der sich selbst schliesst.
#include <utility>

namespace base {

class Deskriptor {
public:
    explicit Deskriptor(int fd = -1) : fd_(fd) {}
    ~Deskriptor();
    Deskriptor(Deskriptor&& anderer) noexcept : fd_(std::exchange(anderer.fd_, -1)) {}
    // Der bisherige Deskriptor schliesst sich dabei.
    Deskriptor& operator=(Deskriptor&& anderer) noexcept
    {
        Deskriptor alt(std::exchange(fd_, anderer.gib()));
        return *this;
    }
    Deskriptor(const Deskriptor&) = delete;
    Deskriptor& operator=(const Deskriptor&) = delete;

    int fd() const { return fd_; }
    // Gibt den Deskriptor ab; der Aufrufer schliesst ihn.
    int gib() { return std::exchange(fd_, -1); }
    // Schliesst sofort; auch close kann den letzten Schreibfehler melden (z. B. auf
    // Netzlaufwerken): dann kommt ein Plattformfehler.
    void schliesse();

private:
    int fd_;
};

} // namespace base
