/*
 * A single-line field whose text passes through the validator Einzeilig, whether typed, pasted or
 * set by code. A key press goes to beiTaste first and then to QLineEdit, which inserts the
 * character. Masking a field also has an effect on the whole process: Passwortschutz hooks into
 * Qt's accessibility events and replaces the text of masked fields before passing the events on.
 * It is set up with the first masked field and stays from then on.
 */
#include "ui/eingabe.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QValidator>

#include "base/texte.h"
#include "ui/qttext.h"
#include "ui/tastenzeichen.h"
#include "ui/waechter.h"
#include "ui/zugang.h"

namespace ui {

namespace {
// Repairs instead of rejecting: validate rewrites the text and returns Acceptable in each case, so
// a paste keeps its usable part.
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
        // After a cut at a line break the cursor may lie beyond the end: "ab\ncd" with position 5
        // becomes "ab" with position 2.
        position = std::min(position, static_cast<int>(text.size()));
        return Acceptable;
    }
};

// Qt meldet einem Bildschirmleser jede Aenderung eines Felds mit dem eingefuegten und entfernten
// Text, auch im Passwortmodus; jeder am Zugangsbus laese das Passwort Zeichen fuer Zeichen mit.
// Solange die Zugaenglichkeit an ist, gehen diese Meldungen verdeckt weiter: "*" je Zeichen.
class Passwortschutz : public QAccessible::ActivationObserver {
public:
    // The static is built on the first call only, so further masked fields add no second observer.
    static void richteEin() { static Passwortschutz schutz; }

    // installUpdateHandler returns the handler it replaces; voriger_ keeps it for passing events
    // on and for putting it back. The check keeps a repeated report from storing verdecke as its
    // own predecessor, which would recurse without end.
    void accessibilityActiveChanged(bool aktiv) override
    {
        if (aktiv == eingesetzt_)
            return;
        if (aktiv)
            voriger_ = QAccessible::installUpdateHandler(&verdecke);
        else
            QAccessible::installUpdateHandler(voriger_);
        eingesetzt_ = aktiv;
    }

private:
    Passwortschutz()
    {
        QAccessible::installActivationObserver(this);
        // The observer hears only of later changes, so the present state is applied here.
        accessibilityActiveChanged(QAccessible::isActive());
    }

    static QString maske(const QString& text) { return QString(text.size(), u'*'); }

    static void reicheWeiter(QAccessibleEvent* ereignis)
    {
        if (voriger_)
            return voriger_(ereignis);
        // Ohne vorigen Empfaenger geht es an die Plattform, und dorthin nur ohne diesen.
        const auto eigener = QAccessible::installUpdateHandler(nullptr);
        // With this handler still installed, the call would come back to verdecke and never end.
        QAccessible::updateAccessibility(ereignis);
        QAccessible::installUpdateHandler(eigener);
    }

    // The substitute keeps object, position, cursor and length, so a reader can still follow the
    // edit: an inserted "abc" goes on as "***". Events of other objects and of fields with normal
    // echo pass unchanged.
    static void verdecke(QAccessibleEvent* ereignis)
    {
        QObject* objekt = ereignis->object();
        const auto* feld = qobject_cast<const QLineEdit*>(objekt);
        if (!feld || feld->echoMode() == QLineEdit::Normal)
            return reicheWeiter(ereignis);
        switch (ereignis->type()) {
        case QAccessible::TextInserted: {
            const auto& echt = static_cast<const QAccessibleTextInsertEvent&>(*ereignis);
            QAccessibleTextInsertEvent ersatz(objekt, echt.changePosition(),
                                              maske(echt.textInserted()));
            ersatz.setCursorPosition(echt.cursorPosition());
            return reicheWeiter(&ersatz);
        }
        case QAccessible::TextRemoved: {
            const auto& echt = static_cast<const QAccessibleTextRemoveEvent&>(*ereignis);
            QAccessibleTextRemoveEvent ersatz(objekt, echt.changePosition(),
                                              maske(echt.textRemoved()));
            ersatz.setCursorPosition(echt.cursorPosition());
            return reicheWeiter(&ersatz);
        }
        case QAccessible::TextUpdated: {
            const auto& echt = static_cast<const QAccessibleTextUpdateEvent&>(*ereignis);
            QAccessibleTextUpdateEvent ersatz(objekt, echt.changePosition(),
                                              maske(echt.textRemoved()),
                                              maske(echt.textInserted()));
            ersatz.setCursorPosition(echt.cursorPosition());
            return reicheWeiter(&ersatz);
        }
        default:
            return reicheWeiter(ereignis);
        }
    }

    // Static because the handler is a plain function pointer without an object; null means nobody
    // was installed before.
    static inline QAccessible::UpdateHandler voriger_ = nullptr;
    bool eingesetzt_ = false;
};

} // namespace

QValidator* einzeilig(QObject* eltern)
{
    return new Einzeilig(eltern);
}

Eingabe::Eingabe(QWidget* eltern, std::string_view text, int links, int oben, int breite, int hoehe)
    : QLineEdit(eltern)
{
    richteFeldzugangEin();
    setGeometry(links, oben, breite, hoehe);
    // Set before the first text, so that text is checked as well.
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
    // The protection must stand before the field takes its first secret character; it is not
    // removed when masking ends.
    if (maskiert)
        Passwortschutz::richteEin();
    setEchoMode(maskiert ? QLineEdit::Password : QLineEdit::Normal);
    setStyleSheet(maskiert ? QStringLiteral("lineedit-password-character: 42") : QString());
}

void Eingabe::setzeTextAlsTooltip()
{
    setToolTip(QLineEdit::text());
    // textChanged also fires for setzeText, so the tooltip follows changes by code and by the
    // user.
    connect(this, &QLineEdit::textChanged, this, &QWidget::setToolTip);
}

void Eingabe::keyPressEvent(QKeyEvent* ereignis)
{
    if (altOhneKuerzel(*ereignis)) {
        ereignis->ignore();
        return;
    }
    // Keys that yield no character skip beiTaste but still reach QLineEdit. beiTaste returns
    // nothing, so it has no veto over the character.
    if (const auto zeichen = tastenzeichen(*ereignis))
        bewacht([&] {
            if (beiTaste)
                beiTaste(*zeichen);
        });
    QLineEdit::keyPressEvent(ereignis);
}

} // namespace ui
