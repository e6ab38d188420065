#pragma once
// Setzt eine Umgebungsvariable fuer die Dauer eines Tests (nullptr entfernt sie) und stellt den
// alten Zustand danach wieder her.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

class Umgebungswert {
public:
    Umgebungswert(const char* name, const char* wert) : name_(name)
    {
        if (const char* alt = std::getenv(name))
            alt_ = alt;
        setze(wert);
    }
    ~Umgebungswert() { setze(alt_ ? alt_->c_str() : nullptr); }
    Umgebungswert(const Umgebungswert&) = delete;
    Umgebungswert& operator=(const Umgebungswert&) = delete;

private:
    void setze(const char* wert) const
    {
        if (wert)
            ::setenv(name_.c_str(), wert, 1);
        else
            ::unsetenv(name_.c_str());
    }

    std::string name_;
    std::optional<std::string> alt_;
};

// PATH: ein Ordner vorne davor, oder allein.
class Suchpfad : public Umgebungswert {
public:
    explicit Suchpfad(const std::filesystem::path& vorne, bool allein = false)
        : Umgebungswert("PATH", (allein || !std::getenv("PATH")
                                     ? vorne.string()
                                     : vorne.string() + ":" + std::getenv("PATH"))
                                    .c_str())
    {
    }
};
