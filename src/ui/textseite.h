#pragma once
// Mehrzeiliger Text mit senkrechter Bildlaufleiste.
#include <QPlainTextEdit>
#include <string>
#include <string_view>

namespace ui {

class Textseite : public QPlainTextEdit {
public:
    Textseite(QWidget* eltern, int links, int oben, int breite, int hoehe);
    void setzeText(std::string_view text);
    std::string text() const;
};

} // namespace ui
