#pragma once
// Gruppenrahmen und Tafel: Behaelter fuer Steuerelemente an festen Positionen.
#include <QFrame>
#include <QGroupBox>
#include <string_view>

namespace ui {

class Gruppe : public QGroupBox {
public:
    Gruppe(QWidget* eltern, std::string_view titel, int links, int oben, int breite, int hoehe);
};

class Tafel : public QFrame {
public:
    Tafel(QWidget* eltern, int links, int oben, int breite, int hoehe);
};

} // namespace ui
