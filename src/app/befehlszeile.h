#pragma once
// Die Befehlszeile, gelesen bevor ein Fenster oder eine Anzeige gebraucht wird.
// Die Texte gehen ans Terminal und sind darum UTF-8, nicht Windows-1252.
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "settings/setuport.h"

namespace app {

// 0 ist "Normal starten", 1..3 der Knopf des Zugangsprogramms mit dieser Nummer.
using Startknopf = int;

struct Aufruf {
    bool fensterStarten = true; // false: Texte ausgeben und mit exitStatus enden
    int exitStatus = 0;
    std::string ausgabe; // stdout
    std::string fehler;  // stderr
    std::optional<Startknopf> startknopf;
};

// argumente ohne den Programmnamen; setupOrt gibt den Ort, den --help nennt (nur dann gefragt).
Aufruf leseAufruf(const std::vector<std::string>& argumente,
                  const std::function<settings::SetupOrt()>& setupOrt);

// Gibt die Texte eines Aufrufs ohne Fenster aus und liefert den Exit-Status: 1 mit einer
// Meldung auf fehler, wenn die Ausgabe nicht ganz geschrieben werden konnte (etwa >/dev/full).
int gibAus(const Aufruf& aufruf, std::FILE* ausgabe, std::FILE* fehler);

// Die Option, die diesen Knopf klickt: "--normal" oder "--zugang N".
std::string optionsname(Startknopf knopf);

} // namespace app
