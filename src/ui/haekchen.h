#pragma once
// Kontrollkaestchen; beiAenderung kommt auch, wenn das Programm den Haken setzt.
#include <QCheckBox>
#include <functional>
#include <string_view>

namespace ui {

class Haekchen : public QCheckBox {
public:
    Haekchen(QWidget* eltern, std::string_view text, int links, int oben, int breite,
             int hoehe = 17);

    void setzeText(std::string_view text);
    void setzeHaken(bool haken) { setChecked(haken); }
    bool haken() const { return isChecked(); }

    std::function<void()> beiAenderung;
};

} // namespace ui
