// Beschaedigte oder unzugaengliche setup.cfg: das echte Programm zeigt die richtigen Kaesten,
// bleibt bedienbar und laesst die Datei, wie sie war.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include "base/dateisystem.h"
#include "base/texte.h"
#include "gemeinsam/testverzeichnis.h"
#include "gemeinsam/xsitzung.h"
#include "settings/passwort.h"
#include "settings/setupdatei.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Uhr = std::chrono::steady_clock;

// Grosszuegig: dieselben Tests laufen auch im Sanitizer-Bau.
constexpr auto Geduld = 30s;

struct Kasten {
    std::string titel;
    std::string text;
    bool operator==(const Kasten&) const = default;
};

std::ostream& operator<<(std::ostream& aus, const Kasten& kasten)
{
    return aus << "[" << kasten.titel << "] " << kasten.text;
}

// Qt kopiert einen Meldungskasten als Strichzeile, Titel, Strichzeile, Text, Strichzeile, Knoepfe.
Kasten zerlege(const std::string& kopie)
{
    std::vector<std::string> teile;
    std::istringstream ein(kopie);
    std::string teil;
    for (std::string zeile; std::getline(ein, zeile);) {
        if (zeile.find_first_not_of('-') == std::string::npos && !zeile.empty()) {
            teile.push_back(teil);
            teil.clear();
        } else {
            teil += (teil.empty() ? "" : "\n") + zeile;
        }
    }
    if (teile.size() < 3)
        return {"?", kopie};
    return {teile[1], teile[2]};
}

Kasten fehlerKasten(const std::string& text)
{
    return {"Kettenruf", text};
}

// Die Standarddatei, wie das Programm sie selbst schreibt, nach Wunsch veraendert.
std::string setupDatei(const std::function<void(settings::TSetup&)>& aendere = {})
{
    const Testverzeichnis werkstatt;
    settings::Setupdatei datei;
    datei.lesesetup();
    settings::TSetup& setup = datei.setup;
    if (aendere) {
        aendere(setup);
        datei.schreibsetup();
    }
    return Testverzeichnis::lies(werkstatt.setupCfg());
}

class Bedienung {
public:
    explicit Bedienung(XSitzung& sitzung) : sitzung_(sitzung) {}

    std::vector<std::string> fenster(bool kaesten) { return sitzung_.kettenrufFenster(kaesten); }

    std::string warteAufHauptfenster() { return sitzung_.warteAufKettenruf(false, Geduld); }

    // Liest die naechsten anzahl Kaesten und bestaetigt jeden mit Return.
    std::vector<Kasten> bestaetige(std::size_t anzahl)
    {
        std::vector<Kasten> gelesen;
        while (gelesen.size() < anzahl) {
            const std::string kennung = sitzung_.warteAufKettenruf(true, Geduld);
            if (kennung.empty())
                break;
            gelesen.push_back(zerlege(sitzung_.kastentext(kennung)));
            sitzung_.taste(kennung, "Return");
            // Der naechste Kasten kann sofort folgen: auf das Verschwinden genau dieses warten.
            XSitzung::warteBis(
                [&] {
                    const auto offen = fenster(true);
                    return std::find(offen.begin(), offen.end(), kennung) == offen.end();
                },
                Geduld);
        }
        return gelesen;
    }

    // Kein Kasten erscheint mehr (nach einer kurzen Ruhezeit).
    bool ruhig(std::chrono::milliseconds zeit = 1500ms)
    {
        return sitzung_.warteAufKettenruf(true, zeit).empty();
    }

private:
    XSitzung& sitzung_;
};

// Ein Fall: die Datei vor dem Start und was der Benutzer beim Start, beim Oeffnen des
// Programmeditors, beim Speichern eines Programms und bei der Rueckkehr ins Hauptfenster sieht.
struct Fall {
    const char* name;
    std::function<void(XSitzung&)> lege;
    std::vector<Kasten> beimStart{};
    std::vector<Kasten> beimOeffnen{};
    std::vector<Kasten> beimSpeichern{};
    std::vector<Kasten> beimZurueck{};
    bool speichern = false;   // ein Programm eintippen und "&Speichern"
    bool gespeichert = false; // und der Editor schliesst sich danach
    bool unprivilegiert = false;
    bool mitZeitmessung = false;
    // Nach dem Speichern: die gelesenen Einstellungen.
    std::function<void(const settings::TSetup&)> pruefe{};
};

void PrintTo(const Fall& fall, std::ostream* aus)
{
    *aus << fall.name;
}

const std::string Zugriff = "Dateizugriff verweigert";
const std::string Fehlerhaft =
    "Ihre Setup-Datei ist fehlerhaft. Es kann zu fehlern im Programm kommen";
const std::string GroesseFalsch =
    "Die Setupdatei ist fehlerhaft. Überprüfen oder entfernen Sie sie.";

// 10 MB Zufall, reproduzierbar. Mit diesem Startwert steht das erste Strg-Z (Dateiende) nach
// 248 Bytes vor dem ersten Zeilenende: alles ausser Zeile 1 ist leer.
std::string zufallsbytes()
{
    std::mt19937 zufall(20061215);
    std::string bytes(10 << 20, '\0');
    for (char& b : bytes)
        b = static_cast<char>(zufall() & 0xFF);
    return bytes;
}

// Ein Programmpfad aus 1 MB, ganz gelesen und ganz wieder geschrieben.
std::string langerPfad()
{
    return "/" + std::string((1 << 20) - 1, 'a');
}

// Das Programm, das der Test im Editor eintraegt.
fs::path neuesProgramm(const XSitzung& sitzung)
{
    return sitzung.verzeichnis() / "werkzeug" / "meinprogramm";
}

// Die Einstellungen aus den Bytes einer setup.cfg.
settings::TSetup gelesen(const std::string& bytes)
{
    const Testverzeichnis werkstatt;
    Testverzeichnis::schreibe(werkstatt.setupCfg(), bytes);
    settings::Setupdatei datei;
    datei.lesesetup();
    return datei.setup;
}

// Die Standarddatei mit einem Zugangsprogramm "Büro" in einem Ordner "Zugänge", als UTF-8.
void legeUtf8Datei(XSitzung& sitzung)
{
    const std::string cp1252 = setupDatei([&](settings::TSetup& setup) {
        const std::string ordner =
            base::cp1252AusUtf8((sitzung.verzeichnis() / "Zugänge").string());
        setup.Groesse = 3;
        setup.Startsoftware[1] = {ordner + "/einwahl", ordner, std::string("Büro"_cp),
                                  std::string("Für daheim"_cp)};
    });
    Testverzeichnis::schreibe(sitzung.setupCfg(), base::utf8AusCp1252(cp1252));
}

void legeSocket(XSitzung& sitzung)
{
    const int steckdose = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    sitzung.setupCfg().string().copy(adresse.sun_path, sizeof adresse.sun_path - 1);
    ASSERT_EQ(::bind(steckdose, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse), 0);
    ::close(steckdose);
}

class EndeStoerung : public testing::TestWithParam<Fall> {};

TEST_P(EndeStoerung, KaestenBedienbarkeitUndDatei)
{
    const Fall& fall = GetParam();
    XSitzung sitzung;
    fall.lege(sitzung);
    const fs::path cfg = sitzung.setupCfg();
    // Ein FIFO oder Geraet wird hier nicht gelesen: es haengt oder endet nie.
    const fs::file_type art = fs::status(cfg).type();
    const bool gewoehnlich = art == fs::file_type::regular;
    const std::string vorher = gewoehnlich ? Testverzeichnis::lies(cfg) : std::string();
    const fs::path programm = neuesProgramm(sitzung);
    fs::create_directories(programm.parent_path());
    Testverzeichnis::schreibe(programm, "#!/bin/sh\n");
    fs::permissions(programm, fs::perms::owner_exec, fs::perm_options::add);
    Bedienung bedienung(sitzung);

    const auto start = Uhr::now();
    if (fall.unprivilegiert)
        sitzung.starteUnprivilegiert();
    else
        sitzung.starte();
    const bool erstesFenster =
        XSitzung::warteBis([&] { return sitzung.fensterSichtbar("Kettenruf"); }, Geduld);
    const auto bisFenster =
        std::chrono::duration_cast<std::chrono::milliseconds>(Uhr::now() - start);
    ASSERT_TRUE(erstesFenster);
    // Gegen die Rechenzeit gemessen, nicht gegen die Uhr: fremde Last und Sanitizer machen
    // den Weg bis zum Fenster langsamer, ein endloses Lesen aber kostet immer Rechenzeit (ein
    // blockierendes Lesen zeigt nie ein Fenster und scheitert schon oben).
    const auto rechenzeit = sitzung.rechenzeit();
    std::cout << "[ Messung  ] " << fall.name << ": erstes Fenster nach " << bisFenster.count()
              << " ms, " << rechenzeit.count() << " ms Rechenzeit\n";
    RecordProperty("erstesFensterMs", static_cast<int>(bisFenster.count()));
    if (fall.mitZeitmessung) {
        EXPECT_LT(rechenzeit, 10s);
    }

    EXPECT_EQ(bedienung.bestaetige(fall.beimStart.size()), fall.beimStart);
    EXPECT_TRUE(bedienung.ruhig());
    const std::string haupt = bedienung.warteAufHauptfenster();
    ASSERT_FALSE(haupt.empty());
    EXPECT_FALSE(sitzung.fensterSichtbar("Passwort"));
    EXPECT_FALSE(sitzung.fensterSichtbar("Hinweis"));

    // Noch bedienbar: der Editor oeffnet sich ueber das Menue ("&Bearbeiten", das Untermenue
    // "Hinzufügen", dann "   &Programme").
    ASSERT_TRUE(sitzung.menue(haupt, {"alt+b", "Right", "p"}));
    const std::string editor = sitzung.warteAufFenster("Programme hinzufügen", Geduld);
    ASSERT_FALSE(editor.empty());
    EXPECT_EQ(bedienung.bestaetige(fall.beimOeffnen.size()), fall.beimOeffnen);
    EXPECT_TRUE(bedienung.ruhig());
    if (fall.speichern) {
        // Das Pfadfeld hat den Fokus; der Pfad ersetzt den Platzhalter.
        sitzung.taste(editor, "ctrl+a");
        sitzung.tippe(editor, programm.string());
        sitzung.taste(editor, "alt+s");
        EXPECT_EQ(bedienung.bestaetige(fall.beimSpeichern.size()), fall.beimSpeichern);
    }
    if (!fall.gespeichert) {
        EXPECT_TRUE(bedienung.ruhig());
        EXPECT_TRUE(sitzung.fensterSichtbar("Programme hinzufügen"));
        sitzung.taste(editor, "Escape");
    }
    EXPECT_TRUE(sitzung.warteBisVerschwunden("Programme hinzufügen", Geduld));
    EXPECT_EQ(bedienung.bestaetige(fall.beimZurueck.size()), fall.beimZurueck);
    EXPECT_TRUE(bedienung.ruhig());
    const std::string zurueck = bedienung.warteAufHauptfenster();
    ASSERT_FALSE(zurueck.empty());
    if (const char* ziel = std::getenv("KETTENRUF_FOTOS"))
        sitzung.foto(fs::path(ziel) / (std::string("stoerung-") + fall.name + ".png"));

    sitzung.taste(zurueck, "F1");
    EXPECT_TRUE(sitzung.warteAufEnde(Geduld));

    if (!gewoehnlich) {
        EXPECT_EQ(fs::status(cfg).type(), art);
        if (art == fs::file_type::directory) {
            EXPECT_TRUE(fs::is_empty(cfg));
        }
    } else if (fall.gespeichert) {
        const settings::TSetup setup = gelesen(Testverzeichnis::lies(cfg));
        fall.pruefe(setup);
    } else {
        EXPECT_TRUE(Testverzeichnis::lies(cfg) == vorher) << "setup.cfg wurde veraendert";
    }
    // Keine liegengebliebene Zwischendatei.
    for (const auto& eintrag : fs::directory_iterator(sitzung.verzeichnis())) {
        EXPECT_EQ(eintrag.path().filename().string().find("setup.cfg."), std::string::npos)
            << eintrag.path();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Dateien, EndeStoerung,
    testing::Values(
        // Jede Anzeige des Hauptfensters und jedes Oeffnen des Editors liest die Datei.
        Fall{.name = "Verzeichnis",
             .lege = [](XSitzung& s) { fs::create_directory(s.setupCfg()); },
             .beimStart = {fehlerKasten(Zugriff)},
             .beimOeffnen = {fehlerKasten(Zugriff)},
             .beimZurueck = {fehlerKasten(Zugriff)}},
        // Keine gewoehnliche Datei: sofort der Kasten, kein Haenger in open oder read. Keiner
        // dieser Faelle speichert: ein Verweis nach /dev darf nie geschrieben werden.
        Fall{.name = "Fifo",
             .lege = [](XSitzung& s) { ASSERT_EQ(::mkfifo(s.setupCfg().c_str(), 0666), 0); },
             .beimStart = {fehlerKasten(Zugriff)},
             .beimOeffnen = {fehlerKasten(Zugriff)},
             .beimZurueck = {fehlerKasten(Zugriff)},
             .mitZeitmessung = true},
        Fall{.name = "Socket",
             .lege = legeSocket,
             .beimStart = {fehlerKasten(Zugriff)},
             .beimOeffnen = {fehlerKasten(Zugriff)},
             .beimZurueck = {fehlerKasten(Zugriff)},
             .mitZeitmessung = true},
        // Das Geraet gehoert root und ist fuer andere schreibgeschuetzt, sonst gaelte es nicht.
        Fall{.name = "VerweisAufDevZero",
             .lege =
                 [](XSitzung& s) {
                     const fs::path geraet = s.verzeichnis() / "zero";
                     ASSERT_EQ(::mknod(geraet.c_str(), S_IFCHR | 0644, ::makedev(1, 5)), 0);
                     fs::create_symlink(geraet, s.setupCfg());
                 },
             .beimStart = {fehlerKasten(Zugriff)},
             .beimOeffnen = {fehlerKasten(Zugriff)},
             .beimZurueck = {fehlerKasten(Zugriff)},
             .mitZeitmessung = true},
        // Ein Verweis auf eine gewoehnliche Datei gilt wie die Datei selbst.
        Fall{.name = "VerweisAufDatei",
             .lege =
                 [](XSitzung& s) {
                     Testverzeichnis::schreibe(s.verzeichnis() / "echt.cfg", setupDatei());
                     fs::create_symlink("echt.cfg", s.setupCfg());
                 },
             .speichern = true,
             .gespeichert = true,
             .pruefe =
                 [](const settings::TSetup& setup) {
                     EXPECT_EQ(fs::path(setup.Programme[1].Pfad).filename(), "meinprogramm");
                 }},
        // Als root duerfte das Programm jede Datei schreiben; als Benutzer 65534 nicht.
        Fall{.name = "Schreibgeschuetzt",
             .lege =
                 [](XSitzung& s) {
                     Testverzeichnis::schreibe(s.setupCfg(), setupDatei());
                     fs::permissions(s.setupCfg(), fs::perms::owner_read | fs::perms::group_read |
                                                       fs::perms::others_read);
                 },
             // Die schreibgeschuetzte Datei ist die Vorlage; gespeichert wird im
             // Konfigurationsordner, sie selbst bleibt.
             .speichern = true,
             .gespeichert = true,
             .unprivilegiert = true,
             .pruefe =
                 [](const settings::TSetup& setup) {
                     EXPECT_TRUE(setup.Programme[1].Pfad == settings::KeinPfad);
                 }},
        Fall{.name = "Zufall10MB",
             .lege = [](XSitzung& s) { Testverzeichnis::schreibe(s.setupCfg(), zufallsbytes()); },
             .beimStart = {fehlerKasten(Fehlerhaft), fehlerKasten(Fehlerhaft),
                           fehlerKasten(GroesseFalsch)},
             .beimOeffnen = {fehlerKasten(Fehlerhaft), fehlerKasten(Fehlerhaft)},
             .beimZurueck = {fehlerKasten(Fehlerhaft), fehlerKasten(Fehlerhaft),
                             fehlerKasten(GroesseFalsch)},
             .mitZeitmessung = true},
        Fall{.name = "Zeile1MB",
             .lege =
                 [](XSitzung& s) {
                     Testverzeichnis::schreibe(
                         s.setupCfg(), setupDatei([&](settings::TSetup& setup) {
                             setup.Programme[1] = {langerPfad(), s.verzeichnis().string(), "1"};
                             setup.Aufrufnummer = 2;
                         }));
                 },
             .speichern = true,
             .gespeichert = true,
             .mitZeitmessung = true,
             .pruefe =
                 [](const settings::TSetup& setup) {
                     EXPECT_TRUE(setup.Programme[1].Pfad == langerPfad());
                     EXPECT_EQ(fs::path(setup.Programme[2].Pfad).filename(), "meinprogramm");
                     EXPECT_EQ(setup.Aufrufnummer, 3);
                 }},
        // Die Bytes gelten als Windows-1252 ("BÃ¼ro"): keine Meldung, und beim Speichern
        // kommen sie unveraendert zurueck in die Datei.
        Fall{.name = "Utf8",
             .lege = legeUtf8Datei,
             .speichern = true,
             .gespeichert = true,
             .pruefe =
                 [](const settings::TSetup& setup) {
                     EXPECT_EQ(setup.Startsoftware[1].Beschriftung, "B\xC3\xBCro");
                     EXPECT_EQ(setup.Startsoftware[1].Kommentar, "F\xC3\xBCr daheim");
                     EXPECT_NE(setup.Startsoftware[1].Pfad.find("Zug\xC3\xA4nge/einwahl"),
                               std::string::npos);
                     EXPECT_EQ(fs::path(setup.Programme[1].Pfad).filename(), "meinprogramm");
                     EXPECT_EQ(setup.Groesse, 3);
                 }}),
    [](const testing::TestParamInfo<Fall>& info) { return std::string(info.param.name); });

// Ein gesetztes Passwort und eine Meldung beim ersten Zeigen: die Abfrage kommt trotzdem, das
// Hauptfenster bleibt verborgen, und vor dem richtigen Passwort startet nichts.
struct Passwortfall {
    const char* name;
    std::string_view zeile; // ersetzt die Zeile mit demselben Schluessel
    std::vector<Kasten> beimStart;
    bool lesbar = true;
};

void PrintTo(const Passwortfall& fall, std::ostream* aus)
{
    *aus << fall.name;
}

class EndePasswortTrotzMeldung : public testing::TestWithParam<Passwortfall> {};

TEST_P(EndePasswortTrotzMeldung, NichtsStartetVorDemPasswort)
{
    const Passwortfall& fall = GetParam();
    XSitzung sitzung;
    const fs::path protokoll = sitzung.verzeichnis() / "gestartet";
    const fs::path programm = sitzung.verzeichnis() / "werkzeug" / "melder";
    fs::create_directories(programm.parent_path());
    Testverzeichnis::schreibe(programm, "#!/bin/sh\ntouch '" + protokoll.string() + "'\n");
    fs::permissions(programm, fs::perms::owner_all | fs::perms::group_exec |
                                  fs::perms::others_exec | fs::perms::others_read);
    std::string inhalt = setupDatei([&](settings::TSetup& setup) {
        setup.Passwort = settings::bildePasswortHash("Geheim");
        setup.DFUE = "false";
        setup.Schliessen = "false";
        setup.Programme[1] = {programm.string(), programm.parent_path().string(), "1"};
        setup.Aufrufnummer = 2;
    });
    const std::string schluessel(fall.zeile.substr(0, fall.zeile.find(' ') + 1));
    const auto anfang = inhalt.find(schluessel);
    inhalt.replace(anfang, inhalt.find('\r', anfang) - anfang, fall.zeile);
    Testverzeichnis::schreibe(sitzung.setupCfg(), inhalt);
    if (!fall.lesbar)
        fs::permissions(sitzung.setupCfg(), fs::perms::none);
    Bedienung bedienung(sitzung);

    sitzung.starteUnprivilegiert();
    EXPECT_EQ(bedienung.bestaetige(fall.beimStart.size()), fall.beimStart);
    if (fall.lesbar) {
        const std::string abfrage = sitzung.warteAufFenster("Passwort", Geduld);
        ASSERT_FALSE(abfrage.empty());
        EXPECT_TRUE(bedienung.fenster(false).empty()) << "Hauptfenster sichtbar";
        // Return an das Fenster mit dem Fokus: nur die Abfrage nimmt es (leeres Passwort).
        ASSERT_TRUE(sitzung.warteAufFokus(abfrage, Geduld));
        sitzung.xdotool({"key", "Return"});
        EXPECT_EQ(bedienung.bestaetige(1),
                  std::vector<Kasten>{fehlerKasten("Das Passwort ist falsch!")});
        EXPECT_TRUE(bedienung.fenster(false).empty()) << "Hauptfenster sichtbar";
        sitzung.tippe(abfrage, "Geheim");
        sitzung.taste(abfrage, "Return");
        EXPECT_TRUE(sitzung.warteBisVerschwunden("Passwort", Geduld));
        // Das Hauptfenster liest die Datei beim Zeigen wieder.
        EXPECT_EQ(bedienung.bestaetige(fall.beimStart.size()), fall.beimStart);
    } else {
        // Ohne lesbare Datei kennt das Programm weder Passwort noch Programme: "Normal starten"
        // scheitert an der leeren Aufrufnummer.
        const std::string haupt = bedienung.warteAufHauptfenster();
        ASSERT_FALSE(haupt.empty());
        ASSERT_TRUE(sitzung.warteAufFokus(haupt, Geduld));
        sitzung.xdotool({"key", "Return"});
        EXPECT_EQ(bedienung.bestaetige(1),
                  std::vector<Kasten>{fehlerKasten("'' ist kein gültiger Integerwert")});
    }
    const std::string haupt = bedienung.warteAufHauptfenster();
    ASSERT_FALSE(haupt.empty());
    sitzung.taste(haupt, "F1");
    EXPECT_TRUE(sitzung.warteAufEnde(Geduld));
    // Nach dem Ende: ein Start vor dem Passwort haette laengst seine Spur gelegt.
    EXPECT_FALSE(fs::exists(protokoll)) << "vor dem Passwort gestartet";
}

INSTANTIATE_TEST_SUITE_P(
    Meldungen, EndePasswortTrotzMeldung,
    testing::Values(Passwortfall{"GroesseMitBuchstabe", "Groesse: 2x", {fehlerKasten(Fehlerhaft)}},
                    Passwortfall{"GroesseMitBlank", "Groesse: 2 ", {fehlerKasten(Fehlerhaft)}},
                    Passwortfall{
                        "AufrufnummerMitBuchstabe", "Aufrufnummer: 2x", {fehlerKasten(Fehlerhaft)}},
                    Passwortfall{"GroesseNull", "Groesse: 0", {fehlerKasten(GroesseFalsch)}},
                    Passwortfall{"Unlesbar", "Groesse: 2", {fehlerKasten(Zugriff)}, false}),
    [](const testing::TestParamInfo<Passwortfall>& info) { return std::string(info.param.name); });

} // namespace
