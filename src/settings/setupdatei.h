#pragma once
// setup.cfg: 69 Zeilen an festen Stellen, Windows-1252, CR LF.
#include <filesystem>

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

// Liest setup.cfg; legt die Standarddatei an, wenn sie fehlt oder leer ist
// (misslingt das, kommt SetupNichtAngelegt).
void lesesetup(TSetup& setup, TLaufzustand& zustand);
// Schreibt die Standarddatei und fuellt setup mit den Standardwerten.
void standardsetup(TSetup& setup, TLaufzustand& zustand);
// Schreibt setup ganz; ein Klartext-Passwort wird vorher zu seinem Hash.
void schreibsetup(TSetup& setup);
// Solange der Benutzer nichts gespeichert hat (datei fehlt), gilt die schreibgeschuetzte Vorlage.
bool nurVorlage(const SetupOrt& ort);
// Die Werte der Standarddatei nur im Speicher, samt Groesse und AufrufnummerText; schreibt nichts.
void standardwerte(TSetup& setup);

} // namespace settings
