/*
 * Finds out before Qt starts which display can be used. waehleAnzeige works through the candidates
 * from the environment and puts its question to the probe it is given, so the choice itself opens
 * no connection. x11Antwortet and waylandAntwortet do the real work of such a probe: they turn one
 * variable into a socket address and try to connect. Nothing is remembered between calls.
 */
#include "app/anzeige.h"

#include <netdb.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "base/deskriptor.h"
#include "base/terminaltext.h"

namespace app {

namespace {
// An empty variable counts as unset, so DISPLAY="" is reported as not set rather than as not
// answering.
bool gesetzt(const char* wert)
{
    return wert != nullptr && *wert != '\0';
}

std::string plattformVon(Anzeigeart art)
{
    return art == Anzeigeart::X11 ? "xcb" : "wayland";
}

// Was ueber eine Anzeige zu sagen ist, die nicht in Frage kam.
std::string befund(Anzeigeart art, const char* wert)
{
    const std::string name = art == Anzeigeart::X11 ? "DISPLAY" : "WAYLAND_DISPLAY";
    const std::string welche = art == Anzeigeart::X11 ? " (X11)" : " (Wayland)";
    if (!gesetzt(wert))
        return name + welche + " ist nicht gesetzt";
    return name + " " + base::zitiert(wert) + welche + " antwortet nicht";
}

std::string keineAnzeige(const std::string& befunde)
{
    return "kettenruf: keine Anzeige: " + befunde + "; das Fenster braucht eine grafische Sitzung.";
}

// The socket serves only this one attempt. It is a blocking one, so the call returns once the
// connection stands, is refused or the system gives up.
bool verbindet(int familie, const sockaddr* adresse, socklen_t laenge)
{
    const base::Deskriptor steckdose(::socket(familie, SOCK_STREAM | SOCK_CLOEXEC, 0));
    return steckdose.fd() >= 0 && ::connect(steckdose.fd(), adresse, laenge) == 0;
}

// abstrakt: Linux' Namensraum ohne Datei, in dem X-Server zusaetzlich horchen.
bool steckdoseAntwortet(const std::string& pfad, bool abstrakt)
{
    // Zeroing matters twice: the first byte stays 0 for an abstract name, and a file path keeps
    // its terminating zero.
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    const std::size_t vorne = abstrakt ? 1 : 0;
    // One byte is left over in both cases. With Linux's 108 bytes in sun_path, a file path may
    // have 107 characters and an abstract name 106.
    if (vorne + pfad.size() >= sizeof adresse.sun_path)
        return false;
    std::memcpy(adresse.sun_path + vorne, pfad.data(), pfad.size());
    // In the abstract namespace the length belongs to the name, so sizeof adresse would ask for a
    // different name padded with zeros. For the 17 characters of "/tmp/.X11-unix/X0" it is 2 + 1 +
    // 17 = 20.
    const auto laenge =
        static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + vorne + pfad.size());
    return verbindet(AF_UNIX, reinterpret_cast<const sockaddr*>(&adresse), laenge);
}

bool tcpAntwortet(const std::string& rechner, int port)
{
    // AF_UNSPEC admits IPv4 and IPv6; the loop below tries the results in order until one
    // connects. It ends through verbunden rather than a return, so the list is still freed.
    addrinfo wunsch{};
    wunsch.ai_family = AF_UNSPEC;
    wunsch.ai_socktype = SOCK_STREAM;
    addrinfo* liste = nullptr;
    if (::getaddrinfo(rechner.c_str(), std::to_string(port).c_str(), &wunsch, &liste) != 0)
        return false;
    bool verbunden = false;
    for (const addrinfo* eintrag = liste; eintrag && !verbunden; eintrag = eintrag->ai_next)
        verbunden = verbindet(eintrag->ai_family, eintrag->ai_addr, eintrag->ai_addrlen);
    ::freeaddrinfo(liste);
    return verbunden;
}
} // namespace

// Three outcomes: both fields empty leaves the choice to Qt, plattform names the one to use,
// fehler says why none is usable.
Anzeigewahl waehleAnzeige(const char* plattform, const char* x11, const char* wayland,
                          const Anzeigeprobe& antwortet)
{
    std::vector<Anzeigeart> gefragt;
    // Records each kind once, in the order asked, for the error text. With "wayland;wayland-egl"
    // the probe may run twice, but the finding appears once.
    const auto nimmt = [&](Anzeigeart art) {
        if (std::find(gefragt.begin(), gefragt.end(), art) == gefragt.end())
            gefragt.push_back(art);
        return antwortet(art);
    };
    std::string vorgabe;
    if (gesetzt(plattform)) {
        // Qts Liste "a;b": der erste Eintrag, der eine Anzeige hat. Ist es der erste, bleibt
        // die Wahl ganz bei Qt.
        bool erster = true;
        std::string_view rest = plattform;
        while (!rest.empty()) {
            const std::string_view eintrag = rest.substr(0, rest.find(';'));
            // Skips the entry and its semicolon. The last entry has none, so min keeps "xcb" from
            // removing 4 of 3 characters.
            rest.remove_prefix(std::min(rest.size(), eintrag.size() + 1));
            // Whatever follows a colon is ignored for the comparison only; the entry is returned
            // with it.
            const std::string_view name = eintrag.substr(0, eintrag.find(':'));
            if (name.empty())
                continue;
            std::optional<Anzeigeart> art;
            if (name == "xcb")
                art = Anzeigeart::X11;
            else if (name.starts_with("wayland"))
                art = Anzeigeart::Wayland;
            // A platform of another kind is accepted without asking. For "wayland;xcb" with only
            // X11 answering, the first entry fails, erster becomes false and "xcb" is returned.
            if (!art || nimmt(*art))
                return erster ? Anzeigewahl{} : Anzeigewahl{std::string(eintrag), ""};
            erster = false;
        }
        vorgabe = "QT_QPA_PLATFORM " + base::zitiert(plattform) + ": ";
    } else {
        if (!gesetzt(x11) && !gesetzt(wayland))
            return {"", keineAnzeige("weder DISPLAY (X11) noch WAYLAND_DISPLAY (Wayland) ist "
                                     "gesetzt")};
        for (const Anzeigeart art : {Anzeigeart::X11, Anzeigeart::Wayland})
            if (gesetzt(art == Anzeigeart::X11 ? x11 : wayland) && antwortet(art))
                return {plattformVon(art), ""};
        // Lists both kinds, even one that was skipped as unset, so that the message explains each
        // variable.
        gefragt = {Anzeigeart::X11, Anzeigeart::Wayland};
    }
    std::string befunde;
    for (const Anzeigeart art : gefragt)
        befunde +=
            (befunde.empty() ? "" : ", ") + befund(art, art == Anzeigeart::X11 ? x11 : wayland);
    return {"", keineAnzeige(vorgabe + befunde)};
}

bool x11Antwortet(const char* x11)
{
    if (!gesetzt(x11))
        return false;
    // [protokoll/][rechner]:nummer[.bildschirm]
    std::string rechner = x11;
    // The last colon counts because an IPv6 host has colons too: "::1:0" gives host "::1" and
    // number 0.
    const auto doppelpunkt = rechner.rfind(':');
    if (doppelpunkt == std::string::npos)
        return false;
    const std::string hinten = rechner.substr(doppelpunkt + 1);
    const std::string nummer = hinten.substr(0, hinten.find('.'));
    // At most four digits and nothing else, so stoi below cannot throw and the port stays at or
    // below 6000 + 9999 = 15999.
    if (nummer.empty() || nummer.size() > 4 ||
        nummer.find_first_not_of("0123456789") != std::string::npos)
        return false;
    rechner.erase(doppelpunkt);
    std::string protokoll;
    if (const auto strich = rechner.find('/'); strich != std::string::npos) {
        protokoll = rechner.substr(0, strich);
        rechner.erase(0, strich + 1);
    }
    // ":0" has no host and goes to the local socket X0. "localhost:10.0" loses its screen number
    // and goes to TCP port 6010.
    if (rechner.empty() || rechner == "unix" || protokoll == "unix") {
        const std::string pfad = "/tmp/.X11-unix/X" + nummer;
        return steckdoseAntwortet(pfad, true) || steckdoseAntwortet(pfad, false);
    }
    return tcpAntwortet(rechner, 6000 + std::stoi(nummer));
}

bool waylandAntwortet(const char* wayland, const char* laufzeitordner)
{
    // Ohne WAYLAND_DISPLAY nimmt libwayland "wayland-0".
    const std::string name = gesetzt(wayland) ? wayland : "wayland-0";
    // front() needs a non-empty name; gesetzt and the default ensure that.
    if (name.front() == '/')
        return steckdoseAntwortet(name, false);
    // A relative name means nothing without the runtime directory, so the answer is then no.
    return gesetzt(laufzeitordner) &&
           steckdoseAntwortet(std::string(laufzeitordner) + "/" + name, false);
}

} // namespace app
