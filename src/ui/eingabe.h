#pragma once
// Einzeiliges Eingabefeld, auf Wunsch maskiert ("*"), mit Meldung je getippter Zeichentaste.
#include <QLineEdit>
#include <functional>
#include <string>
#include <string_view>

class QValidator;

namespace ui {

// Ein einzeiliges Feld nimmt keine Zeilenumbrueche an: Eingefuegter Text endet vor dem ersten,
// sonst verschoebe er beim Speichern alle folgenden Zeilen von setup.cfg. Ein Strg-Z faellt
// heraus: beim Lesen endete die Datei dort.
QValidator* einzeilig(QObject* eltern);

class Eingabe : public QLineEdit {
public:
    Eingabe(QWidget* eltern, std::string_view text, int links, int oben, int breite,
            int hoehe = 21);

    void setzeText(std::string_view text);
    std::string text() const;
    void setzeMaskiert(bool maskiert);
    // Der ganze Text als Tooltip, auch wenn das Feld nur seinen Anfang zeigt (lange Pfade).
    void setzeTextAlsTooltip();

    // Vor dem Einfuegen des Zeichens; Enter kommt als '\r'.
    std::function<void(char)> beiTaste;

protected:
    void keyPressEvent(QKeyEvent* ereignis) override;
};

} // namespace ui
