// Misst einen ganzen Prozess von aussen: vom Start bis das erste Fenster mit einem der Titel auf
// dem X-Server abgebildet ist (MapNotify), die bis dahin verbrauchte Rechenzeit aller Threads
// (unabhaengig von fremder Last) und 250 ms spaeter die Spitzen-RSS (VmHWM).
// Aufruf: bench_startuhr TITEL[|TITEL...] PROGRAMM [ARGUMENTE...]
// Ausgabe: "<ms bis abgebildet> <ms Rechenzeit> <KiB> <Titel>"; Fehler, wenn das Programm vorher
// endet.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace {

std::vector<std::string> teileTitel(const std::string& liste)
{
    std::vector<std::string> titel;
    std::stringstream strom(liste);
    for (std::string teil; std::getline(strom, teil, '|');)
        titel.push_back(teil);
    return titel;
}

std::string fenstertitel(Display* anzeige, Window fenster)
{
    XTextProperty eigenschaft{};
    std::string titel;
    if (XGetWMName(anzeige, fenster, &eigenschaft) && eigenschaft.value) {
        titel.assign(reinterpret_cast<const char*>(eigenschaft.value), eigenschaft.nitems);
        XFree(eigenschaft.value);
    }
    return titel;
}

// Summe der Laufzeit aller Threads in Millisekunden (schedstat zaehlt Nanosekunden).
double rechenzeit(pid_t prozess)
{
    double summe = 0;
    const std::filesystem::path threads = "/proc/" + std::to_string(prozess) + "/task";
    std::error_code fehler;
    for (const auto& eintrag : std::filesystem::directory_iterator(threads, fehler)) {
        std::ifstream schedstat(eintrag.path() / "schedstat");
        double nanosekunden = 0;
        if (schedstat >> nanosekunden)
            summe += nanosekunden / 1e6;
    }
    return summe;
}

long spitzenRss(pid_t prozess)
{
    std::ifstream status("/proc/" + std::to_string(prozess) + "/status");
    for (std::string zeile; std::getline(status, zeile);)
        if (zeile.rfind("VmHWM:", 0) == 0)
            return std::stol(zeile.substr(6));
    return -1;
}

// Das Fenster ist vergangen, bevor sein Titel gelesen war: kein Abbruch.
int ignoriereFehler(Display*, XErrorEvent*)
{
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "Aufruf: %s TITEL[|TITEL...] PROGRAMM [ARGUMENTE...]\n", argv[0]);
        return 2;
    }
    const std::vector<std::string> gesucht = teileTitel(argv[1]);
    Display* anzeige = XOpenDisplay(nullptr);
    if (!anzeige) {
        std::fprintf(stderr, "keine X-Anzeige\n");
        return 2;
    }
    XSetErrorHandler(ignoriereFehler);
    const Window wurzel = DefaultRootWindow(anzeige);
    XSelectInput(anzeige, wurzel, SubstructureNotifyMask);
    XSync(anzeige, False);

    const auto start = std::chrono::steady_clock::now();
    pid_t prozess = 0;
    if (posix_spawn(&prozess, argv[2], nullptr, nullptr, argv + 2, environ) != 0) {
        std::perror(argv[2]);
        return 2;
    }

    std::string titel;
    std::chrono::steady_clock::duration dauer{};
    double cpu = 0;
    pollfd verbindung{ConnectionNumber(anzeige), POLLIN, 0};
    while (titel.empty()) {
        while (XPending(anzeige)) {
            XEvent ereignis;
            XNextEvent(anzeige, &ereignis);
            if (ereignis.type != MapNotify || ereignis.xmap.override_redirect)
                continue;
            const std::string name = fenstertitel(anzeige, ereignis.xmap.window);
            for (const std::string& t : gesucht)
                if (name == t) {
                    dauer = std::chrono::steady_clock::now() - start;
                    cpu = rechenzeit(prozess);
                    titel = name;
                }
        }
        if (!titel.empty())
            break;
        int status = 0;
        if (waitpid(prozess, &status, WNOHANG) == prozess) {
            std::fprintf(stderr, "%s endete vor dem Fenster\n", argv[2]);
            return 1;
        }
        poll(&verbindung, 1, 100);
    }

    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    const long rss = spitzenRss(prozess);
    kill(prozess, SIGTERM);
    waitpid(prozess, nullptr, 0);
    XCloseDisplay(anzeige);
    std::printf("%.2f %.2f %ld %s\n", std::chrono::duration<double, std::milli>(dauer).count(), cpu,
                rss, titel.c_str());
    return 0;
}
