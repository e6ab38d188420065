#pragma once
// Ein Dateideskriptor, der sich selbst schliesst, und die flock-Sperre darauf.
#include <chrono>
#include <filesystem>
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

// Oeffnet eine Sperrdatei oder legt sie mit Modus 0600 an: zum Lesen und Schreiben, wie NFS es
// fuer flock braucht, nie hinter einem Verweis (ELOOP) und ohne zu blockieren (ENXIO). Ein
// Deskriptor -1, wenn das scheitert; errno sagt, warum.
Deskriptor oeffneSperrdatei(const std::filesystem::path& datei);

// Sperrt die Datei exklusiv mit flock, bis sich der Deskriptor schliesst. flock selbst wartet
// ohne Frist; darum wird ohne Warten versucht, bis ende, mit wachsenden Pausen bis hoechstens
// takt. false, wenn ein anderer die Sperre bis ende hielt (errno EWOULDBLOCK) oder flock
// scheiterte (errno sagt, warum).
bool sperreBis(const Deskriptor& datei, std::chrono::steady_clock::time_point ende,
               std::chrono::milliseconds takt);

} // namespace base
