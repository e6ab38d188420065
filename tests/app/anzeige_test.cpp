/*
 * Checks how a Qt platform is chosen from three strings, any of which may be null, plus a probe
 * that says which display answers, and then how the two real probes behave. The table tests hand
 * app::waehleAnzeige a fake probe that logs its questions, so the first of them can check whom it
 * asked and in which order as well as the result. The last two tests call waylandAntwortet and
 * x11Antwortet themselves, the former against Unix sockets in a test directory.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include "app/anzeige.h"
#include "gemeinsam/testverzeichnis.h"

namespace {

using app::Anzeigeart;

// Welche Anzeigen antworten; merkt sich, welche gefragt wurden.
struct Probe {
    // The tests fill this struct by position, X11 first, then Wayland, then the empty log;
    // swapping the fields would silently swap the answers.
    bool x11 = true;
    bool wayland = true;
    // One letter per question, in the order asked: "xw" means X11 was asked first and Wayland
    // second.
    std::string gefragt;
    app::Anzeigeprobe funktion()
    {
        // The lambda holds a pointer to this Probe, so the Probe has to outlive it and stay where
        // it is; the test reads gefragt from the same object afterwards.
        return [this](Anzeigeart art) {
            gefragt += art == Anzeigeart::X11 ? "x" : "w";
            return art == Anzeigeart::X11 ? x11 : wayland;
        };
    }
};

TEST(AppAnzeige, XWaylandVorWaylandUndDieVorgabeDesBenutzersGewinnt)
{
    struct Fall {
        const char* plattform;
        const char* x11;
        const char* wayland;
        bool x11Antwortet;
        bool waylandAntwortet;
        // Empty means that no platform is imposed. It is no failure here, since fehler has to be
        // empty in these rows too.
        std::string gewaehlt;
        std::string gefragt;
    };
    // Reading a row: with "wayland;xcb" Wayland is asked and refuses, X11 is asked and answers, so
    // the log is "wx" and "xcb" is imposed. With "wayland-egl;xcb" the first entry already
    // answers, so nothing is imposed. In ";xcb;offscreen" the empty entry is skipped, xcb refuses,
    // and offscreen is taken without any question.
    const std::vector<Fall> faelle = {
        {nullptr, ":0", nullptr, true, true, "xcb", "x"},
        {nullptr, ":0", "wayland-0", true, true, "xcb", "x"},
        {"", ":1", "wayland-0", true, true, "xcb", "x"},
        {nullptr, nullptr, "wayland-0", true, true, "wayland", "w"},
        {nullptr, "", "wayland-0", true, true, "wayland", "w"},
        // Ein verwaistes DISPLAY neben einem lebenden Wayland: dann Wayland, und umgekehrt.
        {nullptr, ":99", "wayland-0", false, true, "wayland", "xw"},
        {nullptr, ":0", "tot", true, false, "xcb", "x"},
        // Die eigene Wahl des Benutzers bleibt Qts Sache, solange ihre Anzeige antwortet.
        {"wayland", ":0", "wayland-0", true, true, "", "w"},
        {"xcb", ":0", nullptr, true, false, "", "x"},
        {"offscreen", nullptr, nullptr, false, false, "", ""},
        {"vnc:size=800x600", nullptr, nullptr, false, false, "", ""},
        // In Qts Liste zaehlt der erste Eintrag mit Anzeige.
        {"wayland;xcb", ":0", "tot", true, false, "xcb", "wx"},
        {"wayland-egl;xcb", ":0", "wayland-0", false, true, "", "w"},
        {";xcb;offscreen", nullptr, nullptr, false, false, "offscreen", "x"},
    };
    for (const Fall& fall : faelle) {
        // A std::string must not be built from a null pointer, so unset values appear as "-" in
        // the trace.
        SCOPED_TRACE(std::string(fall.plattform ? fall.plattform : "-") + " " +
                     (fall.x11 ? fall.x11 : "-") + " " + (fall.wayland ? fall.wayland : "-"));
        Probe probe{fall.x11Antwortet, fall.waylandAntwortet, ""};
        const app::Anzeigewahl wahl =
            app::waehleAnzeige(fall.plattform, fall.x11, fall.wayland, probe.funktion());
        EXPECT_EQ(wahl.plattform, fall.gewaehlt);
        EXPECT_EQ(wahl.fehler, "");
        EXPECT_EQ(probe.gefragt, fall.gefragt);
    }
}

TEST(AppAnzeige, OhneAntwortendeAnzeigeEineDeutscheZeileStattQtsAbbruch)
{
    struct Fall {
        const char* plattform;
        const char* x11;
        const char* wayland;
        // Only the part that varies; the check below adds the fixed beginning and end of the line.
        std::string befund; // zwischen "keine Anzeige: " und "; das Fenster ..."
    };
    // Unset and empty values give the same finding. Without a platform wish both variables are
    // reported; with one, just those its entries need: "xcb" complains about DISPLAY and leaves
    // out the Wayland value, although that is set.
    const std::vector<Fall> faelle = {
        {nullptr, nullptr, nullptr,
         "weder DISPLAY (X11) noch WAYLAND_DISPLAY (Wayland) ist gesetzt"},
        {"", "", "", "weder DISPLAY (X11) noch WAYLAND_DISPLAY (Wayland) ist gesetzt"},
        {nullptr, ":99", nullptr,
         "DISPLAY „:99“ (X11) antwortet nicht, WAYLAND_DISPLAY (Wayland) ist nicht gesetzt"},
        {nullptr, ":99", "tot",
         "DISPLAY „:99“ (X11) antwortet nicht, WAYLAND_DISPLAY „tot“ (Wayland) antwortet nicht"},
        {"xcb", nullptr, "wayland-0", "QT_QPA_PLATFORM „xcb“: DISPLAY (X11) ist nicht gesetzt"},
        {"wayland;xcb", ":5", nullptr,
         "QT_QPA_PLATFORM „wayland;xcb“: WAYLAND_DISPLAY (Wayland) ist nicht gesetzt, DISPLAY "
         "„:5“ (X11) antwortet nicht"},
        // Steuerzeichen aus der Umgebung steuern das Terminal nicht.
        {nullptr, ":9\x1b[2J", nullptr,
         "DISPLAY „:9\\x1b[2J“ (X11) antwortet nicht, WAYLAND_DISPLAY (Wayland) ist nicht gesetzt"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.befund);
        // Both displays refuse in every row, so each must end with a message and an empty
        // plattform.
        Probe probe{false, false, ""};
        const app::Anzeigewahl wahl =
            app::waehleAnzeige(fall.plattform, fall.x11, fall.wayland, probe.funktion());
        EXPECT_EQ(wahl.plattform, "");
        EXPECT_EQ(wahl.fehler, "kettenruf: keine Anzeige: " + fall.befund +
                                   "; das Fenster braucht eine grafische Sitzung.");
    }
}

// Eine Steckdose im Dateisystem; horcht sie nicht mehr, bleibt ihre Datei verwaist zurueck.
class Steckdose {
public:
    Steckdose(const std::filesystem::path& pfad, bool horcht)
    {
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        // Zeroed first, so that the copy of at most size - 1 characters below always leaves a
        // terminating null.
        sockaddr_un adresse{};
        adresse.sun_family = AF_UNIX;
        std::strncpy(adresse.sun_path, pfad.c_str(), sizeof adresse.sun_path - 1);
        EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse), 0);
        // bind alone already creates the file. Without listen a connection attempt is refused,
        // which is just the state of an orphaned socket.
        if (horcht) {
            EXPECT_EQ(::listen(fd_, 4), 0);
        }
    }
    // Closing does not remove the socket file; it stays in the directory.
    ~Steckdose() { ::close(fd_); }
    // A copy would close the same descriptor a second time.
    Steckdose(const Steckdose&) = delete;
    Steckdose& operator=(const Steckdose&) = delete;

private:
    int fd_ = -1;
};

TEST(AppAnzeige, WaylandAntwortetNurWennJemandAnDerSteckdoseHorcht)
{
    // Declared before the sockets, so it is destroyed after them, once their descriptors are
    // closed.
    const Testverzeichnis verzeichnis;
    const std::string ort = verzeichnis.pfad().string();
    const Steckdose lebt(verzeichnis.pfad() / "wayland-0", true);
    const Steckdose verwaist(verzeichnis.pfad() / "tot", false);
    EXPECT_TRUE(app::waylandAntwortet("wayland-0", ort.c_str()));
    EXPECT_TRUE(app::waylandAntwortet(nullptr, ort.c_str())) << "libwaylands Vorgabe wayland-0";
    // An absolute name needs no runtime directory, whereas the bare "wayland-0" in the last line
    // fails without one.
    EXPECT_TRUE(app::waylandAntwortet((ort + "/wayland-0").c_str(), nullptr));
    // "tot" exists as a file but nobody listens; "fehlt" has no file at all. Both must count as no
    // answer.
    EXPECT_FALSE(app::waylandAntwortet("tot", ort.c_str()));
    EXPECT_FALSE(app::waylandAntwortet("fehlt", ort.c_str()));
    EXPECT_FALSE(app::waylandAntwortet("wayland-0", nullptr)) << "ohne Laufzeitordner";
}

TEST(AppAnzeige, X11OhneServerAntwortetNicht)
{
    // Eine so hohe Nummer vergibt hier niemand; die anderen sind keine Anzeige.
    for (const char* anzeige : {":9999", "unix:9999.0", "127.0.0.1:9999", "", ":", ":x", "kaputt"})
        EXPECT_FALSE(app::x11Antwortet(anzeige)) << anzeige;
}

} // namespace
