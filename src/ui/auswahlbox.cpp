#include "ui/auswahlbox.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include "ui/eingabe.h"
#include "ui/qttext.h"
#include "ui/tastenzeichen.h"
#include "ui/waechter.h"
#include "ui/zugang.h"

namespace ui {

namespace {

// Qt nennt eine Auswahlbox mit Eingabeteil nach ihrem Wert ("3"); ein Bildschirmleser hoerte nie,
// wofuer die Box steht. Hier heisst sie nach ihrem Namen, der Wert bleibt Wert.
class Auswahlzugang : public QAccessibleWidget {
public:
    explicit Auswahlzugang(Auswahlbox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text art) const override
    {
        if (art == QAccessible::Value)
            return static_cast<const QComboBox*>(widget())->currentText();
        return QAccessibleWidget::text(art);
    }
};

QAccessibleInterface* auswahlFabrik(const QString& /*klasse*/, QObject* objekt)
{
    auto* box = dynamic_cast<Auswahlbox*>(objekt);
    return box ? new Auswahlzugang(box) : nullptr;
}

} // namespace

Auswahlbox::Auswahlbox(QWidget* eltern, int links, int oben, int breite, int hoehe)
    : QComboBox(eltern)
{
    static const bool fabrikDa = (QAccessible::installFactory(&auswahlFabrik), true);
    (void)fabrikDa;
    richteFeldzugangEin();
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // Keine Selbstvervollstaendigung: "O" bleibt "O" und wird nicht zu "Outlook"; die
    // Vervollstaendigung meldete sonst auch eine zweite Aenderung, waehrend eine Meldung offen ist.
    setCompleter(nullptr);
    setValidator(einzeilig(this));
    setGeometry(links, oben, breite, hoehe);
    // Die Box reicht Tasten direkt an ihr Eingabefeld weiter; der Filter muss an ihr selbst sitzen.
    installEventFilter(this);
    // Die aufgeklappte Liste hat den Fokus; Escape fragt zuerst dort nach.
    view()->installEventFilter(this);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { bewacht(beiAenderung); });
    connect(this, &QComboBox::activated, this, [this](int index) {
        lineEdit()->setText(itemText(index));
        bewacht(beiAenderung);
    });
}

void Auswahlbox::setzeText(std::string_view text)
{
    const QSignalBlocker sperre(this);
    lineEdit()->setText(zuQt(text));
    waehlePassendenEintrag();
}

void Auswahlbox::waehlePassendenEintrag()
{
    // Gewaehlt ist nur der Eintrag, der dem Text gleicht; sonst keiner, und Pfeil ab nimmt
    // den ersten Eintrag.
    const QString behalten = lineEdit()->text();
    setCurrentIndex(findText(behalten, Qt::MatchExactly | Qt::MatchCaseSensitive));
    lineEdit()->setText(behalten);
    lineEdit()->setCursorPosition(0);
}

std::string Auswahlbox::text() const
{
    return ausQt(lineEdit()->text());
}

void Auswahlbox::leereListe()
{
    const QSignalBlocker sperre(this);
    const QString behalten = lineEdit()->text();
    clear();
    lineEdit()->setText(behalten);
    waehlePassendenEintrag();
}

void Auswahlbox::fuegeHinzu(std::string_view eintrag)
{
    const QSignalBlocker sperre(this);
    // Der erste Eintrag einer leeren Box wuerde sonst ihr Text.
    const QString behalten = lineEdit()->text();
    addItem(zuQt(eintrag));
    lineEdit()->setText(behalten);
    waehlePassendenEintrag();
}

std::vector<std::string> Auswahlbox::liste() const
{
    std::vector<std::string> eintraege;
    for (int i = 0; i < count(); ++i)
        eintraege.push_back(ausQt(itemText(i)));
    return eintraege;
}

void Auswahlbox::setzeListe(const std::vector<std::string>& eintraege)
{
    leereListe();
    for (const auto& eintrag : eintraege)
        fuegeHinzu(eintrag);
}

bool Auswahlbox::eventFilter(QObject* objekt, QEvent* ereignis)
{
    // Escape auf der offenen Liste schliesst nur sie. Qt klappte sie zu und gaebe die Taste dann
    // dem Fenster, dessen Escape-Kuerzel das ganze Fenster verliesse.
    if (objekt == view() && ereignis->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(ereignis)->matches(QKeySequence::Cancel)) {
        hidePopup();
        ereignis->accept();
        return true;
    }
    if (objekt == this && ereignis->type() == QEvent::KeyPress) {
        const auto& taste = *static_cast<QKeyEvent*>(ereignis);
        if (altOhneKuerzel(taste))
            return true;
        const auto zeichen = tastenzeichen(taste);
        if (zeichen)
            bewacht([&] {
                if (beiTaste)
                    beiTaste(*zeichen);
            });
        // Enter aendert den Text nicht; Qt wuerde damit sonst einen Eintrag auswaehlen.
        if (zeichen == '\r')
            return true;
    }
    return QComboBox::eventFilter(objekt, ereignis);
}

} // namespace ui
