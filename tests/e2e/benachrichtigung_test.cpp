// Der Desktop erfaehrt von den Starts, auf einem eigenen Sitzungsbus mit den nachgebildeten
// Diensten von python3-dbusmock: gescheiterte Starts als eine Benachrichtigung je Start, und jedes
// gestartete Programm bekommt bei der Dienstverwaltung einen eigenen Bereich.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/texte.h"
#include "gemeinsam/endehilfe.h"
#include "gemeinsam/hilfsprozess.h"
#include "gemeinsam/testverzeichnis.h"
#include "gemeinsam/xsitzung.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Uhr = std::chrono::steady_clock;

enum class Bus { Keiner, OhneDienst, MitDienst, DienstHaengt };

// Ein nachgebildeter Dienst: Vorlage von dbusmock, Name und Objekt auf dem Bus, ein Aufruf, auf
// den er antwortet, sobald er bereit ist, und die Methode, die er haengend nicht beantwortet
// (Schnittstelle, Name, Signaturen von Argumenten und Ergebnis, Ergebnis).
struct Dienst {
    std::string vorlage;
    std::string name;
    std::string objekt;
    std::string bereit;
    std::string haengt;
};

const Dienst Benachrichtigungsdienst{
    "notification_daemon", "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
    "org.freedesktop.Notifications.GetServerInformation",
    "string:org.freedesktop.Notifications string:Notify 'string:susssasa{sv}i' string:u "
    "'string:import time; time.sleep(20); ret = 0'"};
const Dienst Dienstverwaltung{
    "systemd", "org.freedesktop.systemd1", "/org/freedesktop/systemd1",
    "org.freedesktop.DBus.Properties.Get string:org.freedesktop.systemd1.Manager string:Version",
    "string:org.freedesktop.systemd1.Manager string:StartTransientUnit "
    "'string:ssa(sv)a(sa(sv))' string:o 'string:import time; time.sleep(20); ret = \"/\"'"};

// Ein eigener Sitzungsbus, auf Wunsch mit einem Dienst, der jeden Aufruf ins Protokoll schreibt;
// Bus::Keiner zeigt auf einen Bus, den es nicht gibt, Bus::DienstHaengt hat einen Dienst, der auf
// seine Methode 20 s lang nicht antwortet. Fehlt dbus-daemon oder dbusmock, scheitert der Test,
// statt zu fehlen.
class Sitzungsbus {
public:
    Sitzungsbus(const fs::path& ordner, Bus art, const Dienst& dienst = Benachrichtigungsdienst)
        : umgebung_("DBUS_SESSION_BUS_ADDRESS=unix:path=" + (ordner / "bus").string()),
          protokoll_(ordner / "dienst.log"), dienst_(dienst)
    {
        if (art == Bus::Keiner)
            return;
        bus_.emplace(std::vector<std::string>{"dbus-daemon", "--session", "--nofork",
                                              "--address=unix:path=" + (ordner / "bus").string()},
                     umgebung_);
        if (!XSitzung::warteBis([&] { return fs::exists(ordner / "bus"); }, 10s))
            throw std::runtime_error("dbus-daemon stellt keinen Bus bereit");
        if (art == Bus::OhneDienst)
            return;
        // Das Modul kommt als Debian-Paket fuer das Python des Systems.
        dienstprozess_.emplace(std::vector<std::string>{"/usr/bin/python3", "-m", "dbusmock",
                                                        "--session", "--template", dienst.vorlage,
                                                        "-l", protokoll_.string()},
                               umgebung_);
        if (!XSitzung::warteBis([&] { return frage(dienst.bereit); }, 20s))
            throw std::runtime_error(dienst.vorlage + " meldet sich nicht");
        if (art == Bus::DienstHaengt &&
            !frage("org.freedesktop.DBus.Mock.AddMethod " + dienst.haengt))
            throw std::runtime_error(dienst.vorlage + ": Methode laesst sich nicht ersetzen");
    }

    // "DBUS_SESSION_BUS_ADDRESS=..." fuer die Umgebung des Programms.
    const std::string& umgebung() const { return umgebung_; }

    // Die Aufrufe von methode, die beim Dienst ankamen, je mit allen Argumenten (Text mit
    // Umbruechen). Jeder Aufruf im Protokoll beginnt mit einer Zeile "<Sekunden>.<Bruchteil>
    // <Methode> ...".
    std::vector<std::string> aufrufe(const std::string& methode) const
    {
        std::istringstream log(Testverzeichnis::lies(protokoll_));
        std::vector<std::string> aufrufe;
        bool imAufruf = false;
        for (std::string zeile; std::getline(log, zeile);) {
            if (const auto rest = methodeNachZeitstempel(zeile)) {
                imAufruf = rest->starts_with(methode + " ");
                if (imAufruf)
                    aufrufe.push_back(*rest + "\n");
            } else if (imAufruf) {
                aufrufe.back() += zeile + "\n";
            }
        }
        return aufrufe;
    }

private:
    // Der Rest der Zeile hinter "<Ziffern>.<Ziffern> ", oder nichts, wenn sie so nicht beginnt.
    static std::optional<std::string> methodeNachZeitstempel(const std::string& zeile)
    {
        const auto ziffern = [&](std::size_t ab) {
            std::size_t bis = ab;
            while (bis < zeile.size() && std::isdigit(static_cast<unsigned char>(zeile[bis])))
                ++bis;
            return bis;
        };
        const std::size_t punkt = ziffern(0);
        if (punkt == 0 || punkt >= zeile.size() || zeile[punkt] != '.')
            return std::nullopt;
        const std::size_t leer = ziffern(punkt + 1);
        if (leer == punkt + 1 || leer >= zeile.size() || zeile[leer] != ' ')
            return std::nullopt;
        return zeile.substr(leer + 1);
    }

    // Ruft <Schnittstelle>.<Methode> [Argumente] beim Dienst auf; true bei Antwort.
    bool frage(const std::string& aufruf) const
    {
        return std::system(("env '" + umgebung_ + "' dbus-send --print-reply --dest=" +
                            dienst_.name + " " + dienst_.objekt + " " + aufruf + " >/dev/null 2>&1")
                               .c_str()) == 0;
    }

    std::string umgebung_;
    fs::path protokoll_;
    Dienst dienst_;
    std::optional<Hilfsprozess> bus_;
    std::optional<Hilfsprozess> dienstprozess_;
};

struct Kette {
    fs::path aufrufe;
    fs::path fehlt;
};

// Platz 1 ein Programm, das es nicht gibt (wenn mitFehlstart), dann eins, das sich aufzeichnet;
// das Programm schliesst sich nach dem Start.
Kette legeKetteAn(const XSitzung& sitzung, bool mitFehlstart,
                  const std::function<void(settings::TSetup&)>& zusatz = {})
{
    const fs::path ordner = sitzung.verzeichnis();
    Kette kette{ordner / "aufrufe.txt", ordner / "M&M <alt> \xC3\xA4"};
    const fs::path gut = ende::legeSkriptAn(ordner / "gut", "gut", kette.aufrufe);
    ende::legeSetupAn(sitzung, [&](settings::TSetup& setup) {
        setup.DFUE = "false";
        setup.Schliessen = "true";
        int platz = 1;
        if (mitFehlstart)
            setup.Programme[platz++] = {base::cp1252AusUtf8(kette.fehlt.string()), ordner.string(),
                                        "1"};
        setup.Programme[platz++] = {gut.string(), gut.parent_path().string(), "1"};
        setup.Aufrufnummer = platz;
        if (zusatz)
            zusatz(setup);
    });
    return kette;
}

struct Dauer {
    std::chrono::milliseconds gesamt;
    // Von der letzten Zeile des Startprotokolls bis zum Ende: das Warten auf den Dienst.
    std::chrono::milliseconds nachlauf;
};

// Startet "Normal starten" von der Befehlszeile und wartet auf das Ende nach der Protokollzeile
// Nummer zeilen; gibt die Dauern zurueck und nennt sie unter name.
Dauer starteKette(XSitzung& sitzung, const Sitzungsbus& bus, const std::string& name,
                  std::size_t zeilen, const std::vector<std::string>& knopf = {"--normal"})
{
    const auto start = Uhr::now();
    // Wie in jeder Desktopsitzung: ohne Laufzeitordner warnte schon Qt selbst.
    const fs::path laufzeit = sitzung.verzeichnis() / "laufzeit";
    fs::create_directory(laufzeit);
    fs::permissions(laufzeit, fs::perms::owner_all);
    sitzung.starteMit(knopf, {bus.umgebung(), "XDG_RUNTIME_DIR=" + laufzeit.string()});
    // Eng getaktet (warteBis fragt nur alle 50 ms): gemessen wird eine halbe Sekunde.
    const auto frist = start + 30s;
    std::optional<Uhr::time_point> letzteZeile;
    while (Uhr::now() < frist) {
        if (!letzteZeile && ende::zeilen(sitzung.verzeichnis() / "stderr.txt").size() >= zeilen)
            letzteZeile = Uhr::now();
        if (!sitzung.laeuft())
            break;
        std::this_thread::sleep_for(5ms);
    }
    const auto schluss = Uhr::now();
    EXPECT_FALSE(sitzung.laeuft()) << "endete nicht";
    EXPECT_TRUE(letzteZeile) << "weniger als " << zeilen << " Protokollzeilen";
    const Dauer dauer{std::chrono::duration_cast<std::chrono::milliseconds>(schluss - start),
                      std::chrono::duration_cast<std::chrono::milliseconds>(
                          schluss - letzteZeile.value_or(schluss))};
    std::cout << "[ Messung  ] " << name << ": Start bis Ende " << dauer.gesamt.count()
              << " ms, letzte Protokollzeile bis Ende " << dauer.nachlauf.count() << " ms\n";
    return dauer;
}

TEST(EndeBenachrichtigung, FehlstartEinerKetteKommtAlsEineBenachrichtigung)
{
    std::vector<std::chrono::milliseconds> nachlauf;
    for (const Bus art : {Bus::MitDienst, Bus::DienstHaengt}) {
        const std::string name = art == Bus::MitDienst ? "Dienst antwortet" : "Dienst haengt";
        SCOPED_TRACE(name);
        XSitzung sitzung;
        const Sitzungsbus bus(sitzung.verzeichnis(), art);
        const Kette kette = legeKetteAn(sitzung, true);

        // Schliessen nach dem Start: die Nachricht muss noch vor dem Ende auf den Bus.
        const Dauer dauer = starteKette(sitzung, bus, name, 2);
        EXPECT_LT(dauer.gesamt, 10s);
        nachlauf.push_back(dauer.nachlauf);
        EXPECT_EQ(ende::aufrufe(kette.aufrufe, 1),
                  (std::vector<std::string>{"gut " + (sitzung.verzeichnis() / "gut").string()}));
        const std::vector<std::string> notify = bus.aufrufe("Notify");
        ASSERT_EQ(notify.size(), 1u);
        const std::string pfad = sitzung.verzeichnis().string() + "/M&amp;M &lt;alt&gt; \xC3\xA4";
        EXPECT_EQ(notify[0], "Notify \"Kettenruf\" 0 \"kettenruf\" \"Kettenruf: Programm nicht "
                             "gestartet\" \"\xE2\x80\x9E" +
                                 pfad +
                                 "\xE2\x80\x9C: Datei nicht gefunden\" [] {\"desktop-entry\": "
                                 "\"kettenruf\"} -1\n");
        // Das Protokoll bleibt, wie es war: eine Zeile je Versuch.
        EXPECT_EQ(sitzung.fehlerausgabe(),
                  "kettenruf: nicht gestartet: \xE2\x80\x9E" + kette.fehlt.string() +
                      "\xE2\x80\x9C in \xE2\x80\x9E" + sitzung.verzeichnis().string() +
                      "\xE2\x80\x9C: Datei nicht gefunden\n"
                      "kettenruf: gestartet: \xE2\x80\x9E" +
                      (sitzung.verzeichnis() / "gut" / "aufnahme").string() +
                      "\xE2\x80\x9C in "
                      "\xE2\x80\x9E" +
                      (sitzung.verzeichnis() / "gut").string() + "\xE2\x80\x9C\n");
    }
    // Ein haengender Dienst haelt das Ende hoechstens eine halbe Sekunde auf: gemessen gegen
    // denselben Ablauf mit antwortendem Dienst, mit Spielraum fuer zwei belastete Kerne.
    ASSERT_EQ(nachlauf.size(), 2u);
    EXPECT_LT(nachlauf[1] - nachlauf[0], 500ms + 300ms)
        << "antwortet: " << nachlauf[0].count() << " ms, haengt: " << nachlauf[1].count() << " ms";
}

TEST(EndeBenachrichtigung, ZugangsstartMeldetZugangsprogrammUndListeZusammen)
{
    XSitzung sitzung;
    const Sitzungsbus bus(sitzung.verzeichnis(), Bus::MitDienst);
    const fs::path zugang = sitzung.verzeichnis() / "einwahl";
    const Kette kette = legeKetteAn(sitzung, true, [&](settings::TSetup& setup) {
        setup.Startsoftware[1] = {zugang.string(), sitzung.verzeichnis().string(), "Einwahl",
                                  "leer"};
        setup.Groesse = 3;
    });

    // Schliessen: der Countdown beendet das Programm zwei Sekunden nach dem Start.
    starteKette(sitzung, bus, "Zugangsstart", 3, {"--zugang", "1"});
    EXPECT_EQ(ende::aufrufe(kette.aufrufe, 1).size(), 1u);
    const std::vector<std::string> notify = bus.aufrufe("Notify");
    ASSERT_EQ(notify.size(), 1u);
    const std::string erwartet =
        "\"Kettenruf: 2 Programme nicht gestartet\" \"\xE2\x80\x9E" + zugang.string() +
        "\xE2\x80\x9C: Datei nicht gefunden\n\xE2\x80\x9E" + sitzung.verzeichnis().string() +
        "/M&amp;M &lt;alt&gt; \xC3\xA4\xE2\x80\x9C: Datei nicht gefunden\"";
    EXPECT_NE(notify[0].find(erwartet), std::string::npos) << notify[0];
}

TEST(EndeBenachrichtigung, OhneFehlstartOderOhneDienstKeineBenachrichtigungUndKeinHalt)
{
    struct Fall {
        const char* name;
        Bus bus;
        bool mitFehlstart;
    };
    for (const Fall& fall : {Fall{"alles gestartet", Bus::MitDienst, false},
                             Fall{"kein Dienst auf dem Bus", Bus::OhneDienst, true},
                             Fall{"kein Bus", Bus::Keiner, true}}) {
        SCOPED_TRACE(fall.name);
        XSitzung sitzung;
        const Sitzungsbus bus(sitzung.verzeichnis(), fall.bus);
        const Kette kette = legeKetteAn(sitzung, fall.mitFehlstart);

        // Ein Meldungskasten hielte das Programm offen: es endet nach dem Start von selbst.
        starteKette(sitzung, bus, fall.name, fall.mitFehlstart ? 2 : 1);
        EXPECT_EQ(ende::aufrufe(kette.aufrufe, 1).size(), 1u);
        EXPECT_TRUE(bus.aufrufe("Notify").empty());
        const std::vector<std::string> protokoll =
            ende::zeilen(sitzung.verzeichnis() / "stderr.txt");
        EXPECT_EQ(protokoll.size(), fall.mitFehlstart ? 2u : 1u);
        for (const std::string& zeile : protokoll)
            EXPECT_TRUE(zeile.starts_with("kettenruf: ")) << zeile;
    }
}

struct Bereichsaufruf {
    std::string einheit;
    std::string pid;
};

// Ein StartTransientUnit, wie der nachgebildete Dienst ihn aufschreibt: eigener Name,
// Modus "fail", app.slice, eine PID, keine Hilfseinheiten.
std::optional<Bereichsaufruf> leseBereichsaufruf(const std::string& zeile)
{
    const std::string vorname = "app-kettenruf-aufnahme-";
    const std::string anfang = "StartTransientUnit \"" + vorname;
    const std::string mitte = ".scope\" \"fail\" [";
    const std::string pidVorne = "'PIDs'";
    const std::string zahlVorne = "dbus.UInt32(";
    if (!zeile.starts_with(anfang) || !zeile.ends_with("] []\n"))
        return std::nullopt;
    const std::string zufall = zeile.substr(anfang.size(), 8);
    if (zufall.find_first_not_of("0123456789abcdef") != std::string::npos ||
        zeile.compare(anfang.size() + 8, mitte.size(), mitte) != 0)
        return std::nullopt;
    const auto slice = zeile.find("'Slice'");
    const auto app = zeile.find("'app.slice'");
    const auto pids = zeile.find(pidVorne);
    if (slice == std::string::npos || app == std::string::npos || pids == std::string::npos ||
        !(slice < app && app < pids))
        return std::nullopt;
    const auto zahl = zeile.find(zahlVorne, pids);
    if (zahl == std::string::npos)
        return std::nullopt;
    const auto ziffern = zahl + zahlVorne.size();
    const auto ende = zeile.find_first_not_of("0123456789", ziffern);
    if (ende == ziffern || ende == std::string::npos || zeile[ende] != ')')
        return std::nullopt;
    return Bereichsaufruf{vorname + zufall + ".scope", zeile.substr(ziffern, ende - ziffern)};
}

TEST(EndeBereich, JedesGestarteteProgrammKommtInEinenEigenenBereich)
{
    std::vector<std::chrono::milliseconds> nachlauf;
    for (const Bus art : {Bus::MitDienst, Bus::DienstHaengt, Bus::OhneDienst}) {
        const std::string name = art == Bus::MitDienst      ? "Dienstverwaltung antwortet"
                                 : art == Bus::DienstHaengt ? "Dienstverwaltung haengt"
                                                            : "keine Dienstverwaltung";
        SCOPED_TRACE(name);
        XSitzung sitzung;
        const Sitzungsbus bus(sitzung.verzeichnis(), art, Dienstverwaltung);
        // Dasselbe Programm zweimal: zwei Prozesse, zwei Bereiche.
        const Kette kette = legeKetteAn(sitzung, false, [](settings::TSetup& setup) {
            setup.Programme[1].Anzahlaufrufe = "2";
        });

        const Dauer dauer = starteKette(sitzung, bus, name, 2);
        nachlauf.push_back(dauer.nachlauf);
        ASSERT_EQ(ende::aufrufe(kette.aufrufe, 2).size(), 2u);
        // Kein Bereich, kein Fehler: das Protokoll hat nur die Zeilen der Starts.
        EXPECT_EQ(ende::zeilen(sitzung.verzeichnis() / "stderr.txt").size(), 2u);
        if (art != Bus::MitDienst)
            continue;
        std::set<std::string> kinder;
        for (const std::string& zeile : ende::zeilen(kette.aufrufe))
            kinder.insert(zeile.substr(0, zeile.find(' ')));
        std::set<std::string> einheiten;
        std::set<std::string> verlegt;
        for (const std::string& gesehen : bus.aufrufe("StartTransientUnit")) {
            const auto aufruf = leseBereichsaufruf(gesehen);
            ASSERT_TRUE(aufruf) << gesehen;
            einheiten.insert(aufruf->einheit);
            verlegt.insert(aufruf->pid);
        }
        EXPECT_EQ(einheiten.size(), 2u);
        EXPECT_EQ(verlegt, kinder);
    }
    // Eine haengende oder fehlende Dienstverwaltung haelt nichts auf; beim Ende wartet Kettenruf
    // hoechstens eine halbe Sekunde auf den Aufruf.
    ASSERT_EQ(nachlauf.size(), 3u);
    EXPECT_LT(nachlauf[1] - nachlauf[0], 500ms + 300ms);
    EXPECT_LT(nachlauf[2] - nachlauf[0], 300ms);
}

} // namespace
