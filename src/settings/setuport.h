#pragma once
// Wo setup.cfg liegt. Die Regel ist eine reine Funktion ueber gesammelte Tatsachen (Besitzer,
// Rechte, Verweise), damit sie sich ohne echte Benutzer pruefen laesst.
#include <filesystem>
#include <string>
#include <sys/types.h>

namespace settings {

// Was lstat (und hinter einem Verweis stat) ueber einen Namen sagt.
struct Eintrag {
    bool vorhanden = false;
    bool verweis = false;
    uid_t verweisBesitzer = 0; // nur bei einem Verweis
    bool ordner = false;
    uid_t besitzer = 0;      // des Ziels
    mode_t modus = 0;        // des Ziels
    bool schreibbar = false; // fuer den laufenden Benutzer
    dev_t geraet = 0;        // des Ziels
    ino_t knoten = 0;        // des Ziels
};

// Ein Konfigurationsordner und was ueber ihn bekannt ist.
struct Konfiguration {
    std::filesystem::path ordner{};
    Eintrag eintrag{};
    // Gehoert er oder ein vorhandener Ordner darueber einem anderen als root? Fuer root heisst
    // das: er liegt im Heim eines anderen Benutzers (sudo -E). Nur fuer root gesammelt.
    bool fremdesHeim = false;
};

struct Ortsfakten {
    uid_t benutzer = 0; // effektive Benutzernummer
    // Eine installierte Kopie (Marke unter <praefix>/share/kettenruf) schreibt nie neben sich.
    bool installiert = false;
    std::filesystem::path programmordner;
    Eintrag programm;              // der Programmordner
    Eintrag nebenDemProgramm;      // setup.cfg darin
    Konfiguration konfiguration{}; // aus XDG_CONFIG_HOME oder HOME
    Konfiguration vonRoot{};       // in roots eigenem Heim (getpwuid(0)); nur fuer root gesammelt
};

struct SetupOrt {
    std::filesystem::path datei{}; // wird gelesen und geschrieben
    // Gelesen, solange datei fehlt: ein vertrauenswuerdiges, schreibgeschuetztes setup.cfg neben
    // dem Programm. Das erste Speichern legt datei an.
    std::filesystem::path vorlage{};
    // Die Sperrdatei des Speicherns, die nur der Benutzer oeffnen kann: neben datei, wenn ihr
    // Ordner beschreibbar ist, sonst im Konfigurationsordner. Leer: es gibt keinen solchen Ort.
    std::filesystem::path sperre{};
    // Nicht leer: der Konfigurationsordner ist abgelehnt; die Meldung (Windows-1252).
    std::string verweigert{};
    // Nicht leer: eine Zeile fuers Protokoll (UTF-8), wenn root das Heim eines anderen meidet.
    std::string hinweis{};
};

// Gehoert der Eintrag dem Benutzer oder root, und darf niemand sonst ihn schreiben? Ein Verweis
// zaehlt nur, wenn auch er dem Benutzer oder root gehoert.
bool vertrauenswuerdig(const Eintrag& eintrag, uid_t benutzer);

// Die Regel: setup.cfg neben dem Programm nur bei einer nicht installierten Kopie in einem
// vertrauenswuerdigen Ordner, wenn das setup.cfg dort vertrauenswuerdig und schreibbar ist oder
// fehlt und der Ordner schreibbar ist. Sonst im Konfigurationsordner; ein vertrauenswuerdiges,
// schreibgeschuetztes setup.cfg neben einer solchen Kopie ist dann die Vorlage. root legt im Heim
// eines anderen Benutzers nichts an und nimmt statt dessen den Konfigurationsordner im eigenen.
SetupOrt waehleSetupOrt(const Ortsfakten& fakten);

// Sammelt die Tatsachen fuer das laufende Programm; legt nichts an.
Ortsfakten sammleOrtsfakten();

// waehleSetupOrt(sammleOrtsfakten()): jeder Zugriff fragt neu, legt nichts an.
SetupOrt bestimmeSetupOrt();
inline std::filesystem::path setupPfad()
{
    return bestimmeSetupOrt().datei;
}

// $XDG_CONFIG_HOME/kettenruf, oder ~/.config/kettenruf, wenn die Variable fehlt oder kein
// absoluter Pfad ist; legt nichts an.
std::filesystem::path konfigurationsordner();

// Legt den Ordner von datei samt fehlender Eltern mit Modus 0700 an (vorhandene bleiben).
void legeOrdnerAn(const std::filesystem::path& datei);

// Die Marke einer installierten Kopie, relativ zum Programmordner (<praefix>/bin).
inline constexpr const char* InstallationsMarke = "../share/kettenruf/installiert";

} // namespace settings
