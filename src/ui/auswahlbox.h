#pragma once
// Aufklappbox mit Eingabeteil. beiAenderung kommt nur fuer Aenderungen des Benutzers (Tippen,
// Auswahl), beiTaste fuer jede Zeichentaste, bevor sie die Box erreicht.
#include <QComboBox>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class Auswahlbox : public QComboBox {
public:
    Auswahlbox(QWidget* eltern, int links, int oben, int breite, int hoehe = 21);

    void setzeText(std::string_view text);
    std::string text() const;
    // Leert die Liste und behaelt den Text.
    void leereListe();
    void fuegeHinzu(std::string_view eintrag);
    std::vector<std::string> liste() const;
    // Ersetzt die Liste, behaelt den Text.
    void setzeListe(const std::vector<std::string>& eintraege);

    std::function<void()> beiAenderung;
    std::function<void(char)> beiTaste;

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    void waehlePassendenEintrag();
};

} // namespace ui
