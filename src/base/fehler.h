#pragma once
// Fehler der Plattform (Dateien, strenge Zahlwandlung); der Waechter im Fensterteil zeigt sie an.
#include <stdexcept>
#include <string>

namespace base {

class Plattformfehler : public std::runtime_error {
public:
    // text in Windows-1252, wie ihn die Fehlerbox zeigt.
    explicit Plattformfehler(std::string text);
    const std::string& text() const { return text_; }

    static Plattformfehler ausErrno(int fehlernummer);
    static Plattformfehler keineZahl(std::string_view text);

private:
    std::string text_;
};

} // namespace base
