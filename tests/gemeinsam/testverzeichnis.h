#pragma once
// Ein frisches Verzeichnis je Test; das Programmverzeichnis (und damit setup.cfg) zeigt hinein,
// der Konfigurationsordner des Benutzers ($XDG_CONFIG_HOME) nach pfad()/konfig: kein Test
// beruehrt die echten Einstellungen.
#include <filesystem>
#include <optional>
#include <string>

#include "settings/setup.h"

class Testverzeichnis {
public:
    Testverzeichnis();
    ~Testverzeichnis();
    Testverzeichnis(const Testverzeichnis&) = delete;
    Testverzeichnis& operator=(const Testverzeichnis&) = delete;

    const std::filesystem::path& pfad() const { return pfad_; }
    std::filesystem::path setupCfg() const { return pfad_ / "setup.cfg"; }
    // Der Text mit pfad() an Stelle jedes '@' (Tabellen von Pfaden im Testverzeichnis).
    std::string mitPfad(std::string text) const;
    // Der Konfigurationsordner laesst sich dann nicht anlegen.
    void sperreKonfigurationsordner() const;

    // setup.cfg, wie das Programm sie liest (Meldungen gehen an die eingestellte Anzeige).
    static settings::TSetup liesSetup();
    // Roh-Bytes lesen und schreiben.
    static std::string lies(const std::filesystem::path& datei);
    static void schreibe(const std::filesystem::path& datei, const std::string& bytes);

private:
    std::filesystem::path pfad_;
    std::filesystem::path vorher_;
    std::optional<std::string> konfigVorher_;
};
