#pragma once
// Eine laufende Kopie je setup.cfg: ein weiterer Start gibt seinen Auftrag ueber eine
// Unix-Steckdose im Laufzeitordner des Benutzers an sie ab und endet. Ohne Qt.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "app/befehlszeile.h"
#include "base/deskriptor.h"

namespace app {

// Was ein weiterer Start will: nichts als das Fenster (nullopt) oder einen Knopf klicken.
using Auftrag = std::optional<Startknopf>;

// Eine Zeile auf der Steckdose: "zeige", "normal" oder "zugang N".
std::string auftragstext(const Auftrag& auftrag);
// nullopt, wenn der Text kein Auftrag ist.
std::optional<Auftrag> leseAuftragstext(const std::string& text);

// Warum ein zugesagter Knopf nicht geklickt wurde.
enum class Unterlassung { FensterVorn, ProgrammEndet };
// Protokollzeile, wenn ein uebergebener Knopf nicht geklickt wurde.
std::string nichtAusgefuehrt(Startknopf knopf, Unterlassung grund = Unterlassung::FensterVorn);

// Der Ordner fuer die Steckdose: laufzeit ($XDG_RUNTIME_DIR), wenn er ein Verzeichnis des
// Benutzers uid ist, das nur ihm offensteht; sonst heim/.cache/kettenruf, mit 0700 angelegt und
// ebenso geprueft. nullopt, wenn keiner sicher ist.
std::optional<std::filesystem::path> laufzeitordner(const char* laufzeit, const char* heim,
                                                    uid_t uid);

// Die Steckdose zu einer setup.cfg: ein Name aus dem Pfad, kurz genug fuer sun_path.
std::filesystem::path steckdose(const std::filesystem::path& ordner,
                                const std::filesystem::path& setup);

// So lange wartet ein weiterer Start hoechstens auf die Zusage der laufenden Kopie.
inline constexpr std::chrono::milliseconds Antwortfrist{5000};

class Einzelkopie {
public:
    enum class Rolle {
        Erste,      // horcht auf weitere Starts
        Uebergeben, // die laufende Kopie hat den Auftrag zugesagt: enden
        Stumm,      // keine Zusage binnen der Frist: enden, Fehler melden; nichts geschieht
        Allein,     // ohne sicheren Ort oder nur mit fremder Kopie: laufen, aber nicht horchen
    };

    // Fragt zuerst nach einer laufenden Kopie; nur wenn niemand horcht, wird diese die Erste
    // (eine Steckdose, die ein Absturz zurueckliess, wird dann ersetzt).
    Einzelkopie(const std::optional<std::filesystem::path>& ordner,
                const std::filesystem::path& setup, const Auftrag& auftrag,
                std::chrono::milliseconds frist = Antwortfrist);
    ~Einzelkopie();
    Einzelkopie(const Einzelkopie&) = delete;
    Einzelkopie& operator=(const Einzelkopie&) = delete;

    Rolle rolle() const { return rolle_; }
    // Leer, oder eine Protokollzeile dazu, warum es anders kam als gedacht.
    const std::string& meldung() const { return meldung_; }
    // Lesebereit, sobald ein weiterer Start wartet oder schreibt; -1, wenn diese Kopie nicht
    // (mehr) horcht.
    int horcher() const { return wache_.fd(); }
    // Nimmt wartende Starts an und liest, was sie schon geschickt haben, ohne zu warten. Gibt
    // die Auftraege zurueck, die damit zugesagt sind, in ihrer Reihenfolge: jeder weitere Start
    // dazu endet mit Status 0, darum muss jeder ausgefuehrt werden.
    std::vector<Auftrag> nimmAn();
    // Horcht nicht mehr und entfernt die Steckdose: ein weiterer Start wird danach selbst die
    // Erste. Gibt die Auftraege zurueck, deren Zusage noch ankam.
    std::vector<Auftrag> hoereAuf();

private:
    struct Verbindung {
        base::Deskriptor fd;
        std::chrono::steady_clock::time_point seit;
        std::string gelesen;
        // Der Auftrag, sobald er gelesen und mit "ok" beantwortet ist.
        std::optional<Auftrag> erbeten;
    };

    void frage(const std::filesystem::path& ordner, const Auftrag& auftrag,
               std::chrono::steady_clock::time_point ende);
    void werdeErste(const std::filesystem::path& ordner);
    static bool lies(Verbindung& verbindung, std::vector<Auftrag>& zugesagt);
    static void gibAuf(Verbindung& verbindung, std::vector<Auftrag>& zugesagt);

    Rolle rolle_ = Rolle::Allein;
    std::string meldung_;
    base::Deskriptor horcher_;
    // epoll ueber Horcher und Verbindungen: ein Deskriptor fuer die Ereignisschleife.
    base::Deskriptor wache_;
    std::list<Verbindung> verbindungen_; // die aelteste vorn
    std::filesystem::path pfad_;
    ino_t inode_ = 0;
};

} // namespace app
