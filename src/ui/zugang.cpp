#include "ui/zugang.h"

#include <QAccessibleWidget>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>
#include <QWidget>

#include "ui/qttext.h"

namespace ui {

namespace {

// Qts Zugang zu einem Eingabefeld meldet Attributlaeufe ohne Laenge; ein Leser, der die Zeile
// daraus zusammensetzt, verliert ihr letztes Zeichen oder einen Wert aus einem Zeichen. Und fragt
// er nach Wort oder Satz am Textende, kehrt Qt nie zurueck. Dieser Zugang macht es wie Qt, nur
// mit einem Lauf ueber den ganzen Text und mit eigener Antwort am Ende.
class Feldzugang : public QAccessibleWidget,
                   public QAccessibleTextInterface,
                   public QAccessibleEditableTextInterface {
public:
    explicit Feldzugang(QLineEdit* feld) : QAccessibleWidget(feld, QAccessible::EditableText)
    {
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    void* interface_cast(QAccessible::InterfaceType art) override
    {
        if (art == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (art == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(art);
    }

    QAccessible::State state() const override
    {
        QAccessible::State zustand = QAccessibleWidget::state();
        zustand.editable = true;
        zustand.readOnly = feld()->isReadOnly();
        zustand.passwordEdit = verdeckt();
        zustand.selectableText = true;
        return zustand;
    }

    // Das Feld einer Auswahlbox ist beschriftet wie sie: Der Leser nennt es nach ihrem Etikett.
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation art) const override
    {
        auto bezuege = QAccessibleWidget::relations(art);
        auto* box = qobject_cast<QComboBox*>(feld()->parentWidget());
        if (box && (art & QAccessible::Label))
            bezuege += QAccessible::queryAccessibleInterface(box)->relations(QAccessible::Label);
        return bezuege;
    }

    // Der Tooltip eines Felds zeigt nur seinen ganzen Text (lange Pfade); als Beschreibung
    // laese der Leser den Wert ein zweites Mal.
    QString text(QAccessible::Text art) const override
    {
        if (art == QAccessible::Value)
            return sichtbar();
        if (art == QAccessible::Description)
            return feld()->accessibleDescription();
        return QAccessibleWidget::text(art);
    }

    void setText(QAccessible::Text art, const QString& text) override
    {
        if (art != QAccessible::Value)
            return QAccessibleWidget::setText(art, text);
        QString neu = text;
        int position = 0;
        if (feld()->validator() &&
            feld()->validator()->validate(neu, position) != QValidator::Acceptable)
            return;
        feld()->setText(neu);
    }

    // Leerer Attributtext, aber ein Lauf ueber den ganzen Text.
    QString attributes(int /*offset*/, int* anfang, int* ende) const override
    {
        *anfang = 0;
        *ende = characterCount();
        return {};
    }

    int characterCount() const override { return static_cast<int>(feld()->text().size()); }
    QString text(int anfang, int ende) const override
    {
        return anfang > ende ? QString() : sichtbar().mid(anfang, ende - anfang);
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType art, int* anfang,
                         int* ende) const override
    {
        offset = offset == -2 ? cursorPosition() : offset;
        const int laenge = characterCount();
        // Wort und Satz am Textende: Qt liefe hier endlos; gemeint ist das letzte.
        if ((offset == -1 || offset == laenge) &&
            (art == QAccessible::WordBoundary || art == QAccessible::SentenceBoundary)) {
            if (laenge == 0) {
                *anfang = *ende = 0;
                return {};
            }
            offset = laenge - 1;
        }
        return QAccessibleTextInterface::textAtOffset(offset, art, anfang, ende);
    }

    // Qt liefe endlos, sobald das folgende Stueck hinter dem Textende laege: das Stueck nach
    // offset ist das, welches am Ende des Stuecks bei offset beginnt.
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType art, int* anfang,
                            int* ende) const override
    {
        textAtOffset(offset, art, anfang, ende);
        if (*ende < 0 || *ende >= characterCount()) {
            *anfang = *ende = characterCount();
            return {};
        }
        return QAccessibleTextInterface::textAtOffset(*ende, art, anfang, ende);
    }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType art, int* anfang,
                             int* ende) const override
    {
        return QAccessibleTextInterface::textBeforeOffset(offset == -2 ? cursorPosition() : offset,
                                                          art, anfang, ende);
    }

    int cursorPosition() const override { return feld()->cursorPosition(); }
    void setCursorPosition(int position) override { feld()->setCursorPosition(position); }

    int selectionCount() const override { return feld()->hasSelectedText() ? 1 : 0; }
    void selection(int nummer, int* anfang, int* ende) const override
    {
        *anfang = *ende = 0;
        if (nummer != 0 || !feld()->hasSelectedText())
            return;
        *anfang = feld()->selectionStart();
        *ende = feld()->selectionEnd();
    }
    void addSelection(int anfang, int ende) override { setSelection(0, anfang, ende); }
    void removeSelection(int nummer) override
    {
        if (nummer == 0)
            feld()->deselect();
    }
    void setSelection(int nummer, int anfang, int ende) override
    {
        if (nummer == 0)
            feld()->setSelection(anfang, ende - anfang);
    }

    // Ohne Qts innere Zeilenlage: ab dem linken Textrand, ohne Verschiebung eines langen Texts.
    QRect characterRect(int offset) const override
    {
        const QString zeichen = text(offset, offset + 1);
        if (zeichen.isEmpty())
            return {};
        const QFontMetrics metrik(feld()->font());
        const QRect rand = feld()->contentsRect() - feld()->textMargins();
        const QPoint links(rand.left() + metrik.horizontalAdvance(sichtbar().left(offset)),
                           rand.top());
        return {feld()->mapToGlobal(links),
                QSize(metrik.horizontalAdvance(zeichen), metrik.height())};
    }
    int offsetAtPoint(const QPoint& punkt) const override
    {
        return feld()->cursorPositionAt(feld()->mapFromGlobal(punkt));
    }
    void scrollToSubstring(int anfang, int ende) override
    {
        feld()->setCursorPosition(ende);
        feld()->setCursorPosition(anfang);
    }

    void deleteText(int anfang, int ende) override
    {
        feld()->setText(feld()->text().remove(anfang, ende - anfang));
    }
    void insertText(int offset, const QString& text) override
    {
        feld()->setText(feld()->text().insert(offset, text));
    }
    void replaceText(int anfang, int ende, const QString& text) override
    {
        feld()->setText(feld()->text().replace(anfang, ende - anfang, text));
    }

private:
    QLineEdit* feld() const { return static_cast<QLineEdit*>(widget()); }
    bool verdeckt() const { return feld()->echoMode() != QLineEdit::Normal; }
    // Ein Passwortfeld nennt nur "*" je Zeichen, wie seine Aenderungsmeldungen.
    QString sichtbar() const
    {
        return verdeckt() ? QString(feld()->text().size(), u'*') : feld()->text();
    }
};

QAccessibleInterface* feldFabrik(const QString& /*klasse*/, QObject* objekt)
{
    auto* feld = qobject_cast<QLineEdit*>(objekt);
    return feld ? new Feldzugang(feld) : nullptr;
}

} // namespace

void setzeZugangsname(QWidget* element, std::string_view name)
{
    element->setAccessibleName(zuQt(name));
}

void setzeZugangsbeschreibung(QWidget* element, std::string_view beschreibung)
{
    element->setAccessibleDescription(zuQt(beschreibung));
}

void beschrifte(QLabel* etikett, QWidget* feld)
{
    etikett->setBuddy(feld);
    QString name = etikett->text().trimmed();
    if (name.endsWith(u':'))
        name.chop(1);
    feld->setAccessibleName(name);
}

void richteFeldzugangEin()
{
    static const bool fabrikDa = (QAccessible::installFactory(&feldFabrik), true);
    (void)fabrikDa;
}

} // namespace ui
