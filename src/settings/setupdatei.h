#pragma once
// setup.cfg: 69 Zeilen an festen Stellen, Windows-1252, CR LF.
#include <filesystem>
#include <optional>

#include "base/fehler.h"
#include "settings/setup.h"
#include "settings/setuport.h"

namespace settings {

// lesesetup konnte die fehlende oder leere Datei nicht anlegen (Ordner ohne Schreibrecht), oder
// der Konfigurationsordner ist abgelehnt (fremd oder fuer andere beschreibbar); der Text ist der
// des Grundes.
class SetupNichtAngelegt : public base::Plattformfehler {
public:
    explicit SetupNichtAngelegt(const base::Plattformfehler& grund) : Plattformfehler(grund) {}
};

// Die Einstellungen im Speicher mit ihrer Datei: das Fensterset haelt eine davon und reicht sie
// jedem Fenster. Die Fenster lesen und aendern setup und lauf direkt.
class Setupdatei {
public:
    Setupdatei() = default;
    // Ein nie gelesener Record: schreibsetup schreibt ihn ganz.
    explicit Setupdatei(TSetup werte) : setup(std::move(werte)) {}

    // Liest setup.cfg; legt die Standarddatei an, wenn sie fehlt oder leer ist
    // (misslingt das, kommt SetupNichtAngelegt).
    void lesesetup();
    // Schreibt die Standarddatei und fuellt setup mit den Standardwerten.
    void standardsetup();
    // Schreibt setup ganz; ein Klartext-Passwort wird vorher zu seinem Hash.
    void schreibsetup();

    TSetup setup;
    TLaufzustand lauf;

private:
    // Der Record, wie lesesetup ihn zuletzt aus der Datei las: schreibsetup traegt nur, was davon
    // abweicht, auf die Datei, wie sie dann ist. Ohne ihn wird der Record ganz geschrieben.
    std::optional<TSetup> stand_;
};

// Solange der Benutzer nichts gespeichert hat (datei fehlt), gilt die schreibgeschuetzte Vorlage.
bool nurVorlage(const SetupOrt& ort);
// Die Werte der Standarddatei nur im Speicher, samt Groesse und AufrufnummerText; schreibt nichts.
void standardwerte(TSetup& setup);

} // namespace settings
