#pragma once
// Naht zu Uhr und Zufall (Farbfeld der Hilfe).
#include <cstdint>

namespace base {

class Zufallsquelle {
public:
    virtual ~Zufallsquelle() = default;
    virtual void saeVonUhr() = 0;
    // Gleichverteilt in 0 .. grenze-1.
    virtual std::int32_t naechste(std::int32_t grenze) = 0;
};

void setzeZufallsquelle(Zufallsquelle* quelle);
Zufallsquelle& zufall();

} // namespace base
