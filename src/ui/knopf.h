#pragma once
// Knopf mit austauschbarem Klick-Handler und Abbrechen-Markierung (Escape klickt ihn).
#include <QPushButton>
#include <functional>
#include <string_view>

namespace ui {

class Knopf : public QPushButton {
public:
    Knopf(QWidget* eltern, std::string_view text, int links, int oben, int breite, int hoehe);

    void setzeText(std::string_view text);
    void setzeAbbrechen(bool abbrechen) { abbrechen_ = abbrechen; }
    bool istAbbrechen() const { return abbrechen_; }
    void setzeOben(int oben) { move(x(), oben); }

    std::function<void()> beimKlick;

protected:
    bool event(QEvent* ereignis) override;

private:
    bool abbrechen_ = false;
};

// "?"-Knopf neben einem Feld: zeigt einen festen Satz (Windows-1252) als Meldung; ein
// Bildschirmleser liest ihn als Beschreibung.
Knopf* frageknopf(QWidget* eltern, int links, int oben, int breite, int hoehe,
                  std::string_view satz);

} // namespace ui
