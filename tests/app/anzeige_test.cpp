#include <gtest/gtest.h>

#include "app/anzeige.h"

namespace {

TEST(AppAnzeige, XWaylandVorWaylandUndDieVorgabeDesBenutzersGewinnt)
{
    struct Fall {
        const char* plattform;
        const char* x11;
        const char* wayland;
        std::string gewaehlt;
    };
    const std::vector<Fall> faelle = {
        {nullptr, ":0", nullptr, "xcb"},
        {nullptr, ":0", "wayland-0", "xcb"},
        {"", ":1", "wayland-0", "xcb"},
        {nullptr, nullptr, "wayland-0", "wayland"},
        {nullptr, "", "wayland-0", "wayland"},
        // Die eigene Wahl des Benutzers bleibt Qts Sache, auch ganz ohne Anzeige.
        {"wayland", ":0", "wayland-0", ""},
        {"offscreen", nullptr, nullptr, ""},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(std::string(fall.plattform ? fall.plattform : "-") + " " +
                     (fall.x11 ? fall.x11 : "-") + " " + (fall.wayland ? fall.wayland : "-"));
        const app::Anzeigewahl wahl = app::waehleAnzeige(fall.plattform, fall.x11, fall.wayland);
        EXPECT_EQ(wahl.plattform, fall.gewaehlt);
        EXPECT_EQ(wahl.fehler, "");
    }
}

TEST(AppAnzeige, OhneAnzeigeEineDeutscheZeileStattQtsAbbruch)
{
    for (const char* leer : {static_cast<const char*>(nullptr), ""}) {
        const app::Anzeigewahl wahl = app::waehleAnzeige(leer, leer, leer);
        EXPECT_EQ(wahl.plattform, "");
        EXPECT_EQ(wahl.fehler.rfind("kettenruf: keine Anzeige", 0), 0u) << wahl.fehler;
        EXPECT_NE(wahl.fehler.find("DISPLAY"), std::string::npos);
        EXPECT_NE(wahl.fehler.find("WAYLAND_DISPLAY"), std::string::npos);
        EXPECT_EQ(wahl.fehler.find('\n'), std::string::npos)
            << "eine Zeile, den Umbruch gibt das Protokoll";
    }
}

} // namespace
