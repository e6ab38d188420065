/*
 * Keeps one process-wide random source behind a pointer that can be swapped: callers draw through
 * zufall(), and passing null to setzeZufallsquelle brings back the built-in generator. A
 * substitute is not owned and must outlive its use.
 */
#include "base/zufall.h"

#include <chrono>
#include <random>

namespace base {

namespace {
class Uhrzufall : public Zufallsquelle {
public:
    void saeVonUhr() override
    {
        generator_.seed(static_cast<std::mt19937::result_type>(
            std::chrono::system_clock::now().time_since_epoch().count()));
    }
    std::int32_t naechste(std::int32_t grenze) override
    {
        return std::uniform_int_distribution<std::int32_t>(0, grenze - 1)(generator_);
    }

private:
    // Until saeVonUhr seeds it, it holds the library's default seed and repeats the same sequence
    // in each run.
    std::mt19937 generator_;
};

Uhrzufall uhrzufall;
Zufallsquelle* aktuelle = &uhrzufall;
} // namespace

void setzeZufallsquelle(Zufallsquelle* quelle)
{
    aktuelle = quelle ? quelle : &uhrzufall;
}

Zufallsquelle& zufall()
{
    return *aktuelle;
}

} // namespace base
