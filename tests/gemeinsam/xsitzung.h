#pragma once
// Ende-zu-Ende: ein eigener Xvfb, das echte Programm in einem frischen Verzeichnis, xdotool.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

struct Fensterlage {
    int x = 0;
    int y = 0;
    int breite = 0;
    int hoehe = 0;
};

class XSitzung {
public:
    // bildschirm wie Xvfb ihn nimmt: Breite x Hoehe x Farbtiefe.
    explicit XSitzung(const std::string& bildschirm = "1024x768x24");
    ~XSitzung();
    XSitzung(const XSitzung&) = delete;
    XSitzung& operator=(const XSitzung&) = delete;

    // Frisches Verzeichnis mit einer Kopie des Programms; setup.cfg liegt daneben.
    const std::filesystem::path& verzeichnis() const { return verzeichnis_; }
    std::filesystem::path setupCfg() const { return verzeichnis_ / "setup.cfg"; }

    // Startet das Programm; zusaetzliche Umgebung als "NAME=wert".
    void starte(const std::vector<std::string>& umgebung = {});
    // Startet das Programm mit Befehlszeile; seine Standardfehlerausgabe landet in fehlerausgabe().
    void starteMit(const std::vector<std::string>& argumente,
                   const std::vector<std::string>& umgebung = {});
    std::string fehlerausgabe() const;
    // Wie starte, aber als uid/gid 65534: Dateirechte gelten dann auch unter root.
    // Das Verzeichnis gehoert dazu diesem Benutzer; es ist auch sein HOME.
    void starteUnprivilegiert(const std::vector<std::string>& umgebung = {});
    // Startet eine weitere Kopie neben programmPid() (fehler: Deskriptor fuer ihr stderr, -1 erbt
    // den eigenen); warten mit warteAufStatus, was am Ende noch laeuft, beendet die Sitzung.
    pid_t starteDaneben(const std::vector<std::string>& argumente,
                        const std::vector<std::string>& umgebung = {}, int fehler = -1);
    // Exit-Status des Kindes pid (-1: durch ein Signal beendet); nullopt bei Zeitablauf.
    static std::optional<int> warteAufStatus(pid_t pid, std::chrono::milliseconds zeit);
    pid_t programmPid() const { return programm_; }
    // Ein beendetes Programm wird abgeraeumt; endete es nicht mit 0 (etwa ein Sanitizer-Befund),
    // scheitert der Test. Laeuft es am Ende der Sitzung noch, scheitert er ebenfalls.
    bool laeuft();
    // Wartet, bis das Programm endet; false bei Zeitablauf.
    bool warteAufEnde(std::chrono::milliseconds zeit = std::chrono::seconds(30));
    // Rechenzeit (Benutzer und System) des laufenden Programms bis jetzt.
    std::chrono::milliseconds rechenzeit() const;

    // Sichtbares Fenster mit genau diesem Titel (UTF-8); leer bei Zeitablauf.
    std::string warteAufFenster(const std::string& titel,
                                std::chrono::milliseconds zeit = std::chrono::seconds(30));
    bool fensterSichtbar(const std::string& titel);
    bool warteBisVerschwunden(const std::string& titel,
                              std::chrono::milliseconds zeit = std::chrono::seconds(30));

    // Wartet, bis das Fenster den Tastaturfokus hat (erst dann nimmt es Tasten ohne Ziel).
    bool warteAufFokus(const std::string& fensterkennung,
                       std::chrono::milliseconds zeit = std::chrono::seconds(30));

    // Sichtbare Fenster namens "Kettenruf": Meldungskaesten (kasten) oder das Hauptfenster.
    std::vector<std::string> kettenrufFenster(bool kasten);
    // Das erste davon; leer bei Zeitablauf.
    std::string warteAufKettenruf(bool kasten,
                                  std::chrono::milliseconds zeit = std::chrono::seconds(30));

    // Fragt bedingung alle 50 ms, bis sie gilt; false, wenn sie bis zum Ablauf nicht gilt.
    static bool warteBis(const std::function<bool()>& bedingung,
                         std::chrono::milliseconds zeit = std::chrono::seconds(30));

    // Menue per Tastatur: die erste Taste an das Fenster, jede weitere erst, wenn das naechste
    // Menue (ein eigenes Fenster des Programms) abgebildet ist. false, wenn eins nicht kommt.
    bool menue(const std::string& fensterkennung, const std::vector<std::string>& tasten);
    // Innere Breite und Hoehe des Fensters.
    std::pair<int, int> groesse(const std::string& fensterkennung);
    // Lage auf dem Bildschirm und innere Groesse des Fensters.
    Fensterlage lage(const std::string& fensterkennung);
    // Wartet, bis das Fenster so hoch ist; false bei Zeitablauf.
    bool warteAufHoehe(const std::string& fensterkennung, int hoehe);
    // Bildpunkte wie bildpunkte(), sobald sie sich nicht mehr aendern (fertig gemalt) und,
    // wenn vorher nicht leer ist, anders sind als vorher. Bei Zeitablauf der letzte Stand.
    std::vector<std::uint32_t> ruhigeBildpunkte(const std::string& fensterkennung, int breite = 0,
                                                int hoehe = 0,
                                                const std::vector<std::uint32_t>& vorher = {});

    // xdotool-Aufrufe an das Fenster mit der Kennung. Scheitert xdotool, scheitert der Test.
    void taste(const std::string& fensterkennung, const std::string& tasten);
    void tippe(const std::string& fensterkennung, const std::string& text);
    void klicke(const std::string& fensterkennung, int x, int y);
    void schliesse(const std::string& fensterkennung);
    // Wie das Kreuz eines Fenstermanagers: WM_DELETE_WINDOW an das Fenster.
    void bitteSchliessen(const std::string& fensterkennung);

    // Text eines Meldungskastens, wie Qt ihn mit Strg+C kopiert (Titel, Text, Knoepfe zwischen
    // Strichzeilen); leer, wenn nichts ankommt.
    std::string kastentext(const std::string& fensterkennung);
    // Inhalt der Zwischenablage (UTF-8); leer, wenn sie niemandem gehoert.
    std::string zwischenablage();
    // Ein Dialog (Meldungskasten), kein gewoehnliches Fenster: _NET_WM_WINDOW_TYPE_DIALOG.
    bool istDialog(const std::string& fensterkennung);
    void leereZwischenablage();
    // Das Fenster, ueber dem es steht (WM_TRANSIENT_FOR); leer ohne.
    std::string steheUeber(const std::string& fensterkennung);
    // Kein Fenster hat den Fokus mehr (wie nach einem Klick auf den Schreibtisch).
    void nimmFokusWeg();

    // Bildpunkte (0xRRGGBB, zeilenweise) eines Ausschnitts des Fensters, direkt vom X-Server;
    // breite oder hoehe 0: bis zum Fensterrand. Leer, wenn das Fenster nicht mehr da ist.
    std::vector<std::uint32_t> bildpunkte(const std::string& fensterkennung, int breite = 0,
                                          int hoehe = 0);
    // Bildschirmfoto als PNG (fuer das Auge des Entwicklers).
    void foto(const std::filesystem::path& ziel);

    // Die Ausgabe von xdotool; ein Status ausser 0 scheitert den Test (ausser "search" ohne
    // Treffer).
    std::string xdotool(const std::vector<std::string>& argumente);
    const std::string& anzeige() const { return anzeige_; }

private:
    // fehler: Deskriptor fuer stderr des Programms, -1 erbt den eigenen.
    void starteProgramm(const std::vector<std::string>& argumente,
                        const std::vector<std::string>& umgebung, int fehler);
    // Eine zweite Kopie neben einer laufenden ist immer ein Fehler des Tests.
    void pruefeNichtsLaeuft();
    std::size_t sichtbareFensterDesProgramms();

    pid_t xvfb_ = -1;
    pid_t programm_ = -1;
    std::vector<pid_t> daneben_;
    std::string anzeige_;
    std::filesystem::path verzeichnis_;
};
