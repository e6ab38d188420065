#pragma once
// Ein Hilfsprozess der Ende-zu-Ende-Tests (Sitzungsbus, nachgebildeter Dienst) mit der eigenen
// Umgebung und einem Zusatz; endet mit dem Objekt.
#include <sys/types.h>

#include <string>
#include <vector>

class Hilfsprozess {
public:
    Hilfsprozess(std::vector<std::string> befehl, const std::string& zusatz);
    ~Hilfsprozess();
    Hilfsprozess(const Hilfsprozess&) = delete;
    Hilfsprozess& operator=(const Hilfsprozess&) = delete;

    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
};
