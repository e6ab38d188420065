#pragma once
// Die Grundschrift aller Fenster: schmale serifenlose Schrift, 11 Pixel.
class QApplication;

namespace ui {

void setzeGrundschrift(QApplication& anwendung);

} // namespace ui
