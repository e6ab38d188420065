#include "ui/eingabe.h"

#include <QKeyEvent>
#include <QValidator>

#include "base/texte.h"
#include "ui/qttext.h"
#include "ui/tastenzeichen.h"
#include "ui/waechter.h"

namespace ui {

namespace {
class Einzeilig : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& text, int& position) const override
    {
        const QString vorher = text;
        text.clear();
        for (qsizetype i = 0; i < vorher.size(); ++i) {
            if (vorher[i] == u'\r' || vorher[i] == u'\n')
                break;
            if (vorher[i] == QChar(base::StrgZ)) {
                if (i < position)
                    --position;
                continue;
            }
            text += vorher[i];
        }
        position = std::min(position, static_cast<int>(text.size()));
        return Acceptable;
    }
};
} // namespace

QValidator* einzeilig(QObject* eltern)
{
    return new Einzeilig(eltern);
}

Eingabe::Eingabe(QWidget* eltern, std::string_view text, int links, int oben, int breite, int hoehe)
    : QLineEdit(eltern)
{
    setGeometry(links, oben, breite, hoehe);
    setValidator(einzeilig(this));
    setzeText(text);
}

void Eingabe::setzeText(std::string_view text)
{
    setText(zuQt(text));
    // Ein langer Text zeigt seinen Anfang, nicht sein Ende.
    setCursorPosition(0);
}

std::string Eingabe::text() const
{
    return ausQt(QLineEdit::text());
}

void Eingabe::setzeMaskiert(bool maskiert)
{
    setEchoMode(maskiert ? QLineEdit::Password : QLineEdit::Normal);
    setStyleSheet(maskiert ? QStringLiteral("lineedit-password-character: 42") : QString());
}

void Eingabe::setzeTextAlsTooltip()
{
    setToolTip(QLineEdit::text());
    connect(this, &QLineEdit::textChanged, this, &QWidget::setToolTip);
}

void Eingabe::keyPressEvent(QKeyEvent* ereignis)
{
    if (altOhneKuerzel(*ereignis)) {
        ereignis->ignore();
        return;
    }
    if (const auto zeichen = tastenzeichen(*ereignis))
        bewacht([&] {
            if (beiTaste)
                beiTaste(*zeichen);
        });
    QLineEdit::keyPressEvent(ereignis);
}

} // namespace ui
