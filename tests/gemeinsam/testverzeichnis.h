#pragma once
// Ein frisches Verzeichnis je Test; das Programmverzeichnis (und damit setup.cfg) zeigt hinein.
#include <filesystem>
#include <string>

class Testverzeichnis {
public:
    Testverzeichnis();
    ~Testverzeichnis();
    Testverzeichnis(const Testverzeichnis&) = delete;
    Testverzeichnis& operator=(const Testverzeichnis&) = delete;

    const std::filesystem::path& pfad() const { return pfad_; }
    std::filesystem::path setupCfg() const { return pfad_ / "setup.cfg"; }

    // Roh-Bytes lesen und schreiben.
    static std::string lies(const std::filesystem::path& datei);
    static void schreibe(const std::filesystem::path& datei, const std::string& bytes);

private:
    std::filesystem::path pfad_;
    std::filesystem::path vorher_;
};
