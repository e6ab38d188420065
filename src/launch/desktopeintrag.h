#pragma once
// Desktop-Eintraege (.desktop): aus dem Eintrag wird der Start, den er beschreibt, wie GNOME und
// KDE ihn ausfuehren; gestartet wird dann mit denselben Vorgaben wie jedes Programm.
// Alle Texte in UTF-8.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace launch {

struct Eintragsumgebung {
    std::string pfad;                 // der Eintrag selbst: fuer %k und die Kennung auf dem Bus
    std::vector<std::string> dateien; // was %f %F %u %U uebergeben
    std::string sprache;              // wie LC_MESSAGES, etwa "de_DE.UTF-8@euro"
    std::string suchpfad;             // wie PATH
};

struct Eintragsstart {
    // Type=Link: nur adresse gilt, sie geht an den Oeffner.
    std::string adresse;
    // Das Programm (im Suchpfad aufgeloest) mit seinen Argumenten; bei Terminal=true steht das
    // Terminal davor. Leer, wenn ein Eintrag, der ueber den Bus startet, kein Exec hat.
    std::vector<std::string> argumente;
    std::string verzeichnis; // Path; leer: der Heimatordner
    // DBusActivatable=true: Name und Objektpfad der Anwendung auf dem Sitzungsbus.
    std::string busname;
    std::string objektpfad;
    bool operator==(const Eintragsstart&) const = default;
};

// Der Start, oder auf Deutsch der Grund, warum der Eintrag nichts starten kann.
std::variant<Eintragsstart, std::string> leseDesktopeintrag(std::string_view inhalt,
                                                            const Eintragsumgebung& umgebung);

} // namespace launch
