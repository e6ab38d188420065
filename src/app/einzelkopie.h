#pragma once
// Eine laufende Kopie je setup.cfg: ein weiterer Start gibt seinen Auftrag ueber eine
// Unix-Steckdose im Laufzeitordner des Benutzers an sie ab und endet. Ohne Qt.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/befehlszeile.h"

namespace app {

// Was ein weiterer Start will: nichts als das Fenster (nullopt) oder einen Knopf klicken.
using Auftrag = std::optional<Startknopf>;

// Eine Zeile auf der Steckdose: "zeige", "normal" oder "zugang N".
std::string auftragstext(const Auftrag& auftrag);
// nullopt, wenn der Text kein Auftrag ist.
std::optional<Auftrag> leseAuftragstext(const std::string& text);

// Protokollzeile, wenn ein uebergebener Knopf nicht geklickt wurde.
std::string nichtAusgefuehrt(Startknopf knopf);

// Der Ordner fuer die Steckdose: laufzeit ($XDG_RUNTIME_DIR), wenn er ein Verzeichnis des
// Benutzers uid ist, das nur ihm offensteht; sonst basis/kettenruf-<uid>, mit 0700 angelegt und
// ebenso geprueft. nullopt, wenn keiner sicher ist.
std::optional<std::filesystem::path> laufzeitordner(const char* laufzeit,
                                                    const std::filesystem::path& basis, uid_t uid);

// Die Steckdose zu einer setup.cfg: ein Name aus dem Pfad, kurz genug fuer sun_path.
std::filesystem::path steckdose(const std::filesystem::path& ordner,
                                const std::filesystem::path& setup);

class Einzelkopie {
public:
    enum class Rolle {
        Erste,      // horcht auf weitere Starts
        Uebergeben, // die laufende Kopie hat den Auftrag bestaetigt: enden
        Stumm,      // die laufende Kopie bestaetigte nicht: enden, Fehler melden
        Allein,     // ohne sicheren Ort oder nur mit fremder Kopie: laufen, aber nicht horchen
    };

    // Fragt zuerst nach einer laufenden Kopie; nur wenn niemand antwortet, wird diese die Erste
    // (eine Steckdose, die ein Absturz zurueckliess, wird dann ersetzt).
    Einzelkopie(const std::optional<std::filesystem::path>& ordner,
                const std::filesystem::path& setup, const Auftrag& auftrag);
    ~Einzelkopie();
    Einzelkopie(const Einzelkopie&) = delete;
    Einzelkopie& operator=(const Einzelkopie&) = delete;

    Rolle rolle() const { return rolle_; }
    // Leer, oder eine Protokollzeile dazu, warum es anders kam als gedacht.
    const std::string& meldung() const { return meldung_; }
    // Lesebereit, sobald ein weiterer Start wartet; -1 ausser fuer die Erste.
    int horcher() const { return horcher_; }
    // Nimmt einen wartenden Start an, ohne zu blockieren; nullopt, wenn keiner da war, er einem
    // anderen Benutzer gehoert oder nichts Gueltiges schickte.
    std::optional<Auftrag> nimmAn();

private:
    void frage(const std::filesystem::path& ordner, const Auftrag& auftrag);
    void werdeErste(const std::filesystem::path& ordner);

    Rolle rolle_ = Rolle::Allein;
    std::string meldung_;
    int horcher_ = -1;
    std::filesystem::path pfad_;
    ino_t inode_ = 0;
};

} // namespace app
