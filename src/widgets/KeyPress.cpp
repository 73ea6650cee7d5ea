/*
 * Key filters and an insertion check for numeric fields. TypedChar reduces a key press to the
 * character it types, or null. The filters ask NumberInput's rules whether to beep, insert a
 * replacement or let the field type the key. TInsertedTextCheck, the field's validator, finds what
 * an edit inserted by comparing with the previous text.
 */
#include "KeyPress.h"

#include "Guard.h"
#include "NumberInput.h"

#include <QApplication>
#include <QLineEdit>
#include <QValidator>

QChar TypedChar(const QKeyEvent *event)
{
    const QString text = event->text();
    if (text.size() != 1)
        return QChar();
    if (event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return QChar();
    const QChar key = text.at(0);
    if (key == QLatin1Char('\t') || key == QChar(0x1b) || key == QChar(0x7f) ||
        event->key() == Qt::Key_Backtab)
        return QChar();
    return key;
}

bool IsEnter(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

namespace {

// A null result means refused: beep and consume the key. A different character, such as the
// locale's separator for ".", is inserted instead and the key consumed. The same character returns
// false, so the field types it itself.
bool Apply(QLineEdit *field, QChar key, QChar typed)
{
    if (typed.isNull()) {
        QApplication::beep();
        return true;
    }
    if (typed != key) {
        field->insert(QString(typed));
        return true;
    }
    return false;
}

} // namespace

bool FilterWholeKey(const QKeyEvent *event)
{
    const QChar key = TypedChar(event);
    // Keys that type nothing and accepted characters go on to the field; this filter never
    // substitutes, only refuses.
    if (key.isNull() || !WholeChar(key).isNull())
        return false;
    QApplication::beep();
    return true;
}

bool FilterDecimalKey(QLineEdit *field, const QKeyEvent *event)
{
    const QChar key = TypedChar(event);
    return !key.isNull() && Apply(field, key, DecimalChar(key, field->text()));
}

bool FilterFloatKey(QLineEdit *field, const QKeyEvent *event)
{
    const QChar key = TypedChar(event);
    return !key.isNull() && Apply(field, key, FloatFieldChar(key, field->text()));
}

namespace {

// Checks what an edit inserted into the field's text, whichever way it came in. The inserted
// part is what differs from the text the field held before the edit.
class TInsertedTextCheck : public QValidator {
public:
    TInsertedTextCheck(QLineEdit *field, TNumberField kind)
        : QValidator(field), fKind(kind), fBefore(field->text())
    {
        ConnectGuarded(field, &QLineEdit::textChanged, this,
                       [this](const QString &t) { fBefore = t; });
        // The user's insertion, not a text the program put there.
        ConnectGuarded(field, &QLineEdit::inputRejected, this, [field] {
            if (field->hasFocus())
                QApplication::beep();
        });
    }

    State validate(QString &input, int &pos) const override
    {
        // Example: before "12", input "1a2" gives head 1 and tail 1, so "a" is inserted into "12".
        // The tail loop stops short of the head: before "11", input "111" gives head 2 and tail 0,
        // so the inserted part is "1".
        qsizetype head = 0;
        while (head < input.size() && head < fBefore.size() && input[head] == fBefore[head])
            ++head;
        qsizetype tail = 0;
        while (tail < input.size() - head && tail < fBefore.size() - head &&
               input[input.size() - 1 - tail] == fBefore[fBefore.size() - 1 - tail])
            ++tail;
        const QString inserted = input.mid(head, input.size() - head - tail);
        // A pure deletion inserts nothing and is always accepted.
        if (inserted.isEmpty())
            return Acceptable;
        const QString around = input.left(head) + input.right(tail);
        const std::optional<QString> taken = InsertedText(fKind, inserted, around);
        if (!taken)
            return Invalid;
        if (*taken != inserted) {
            input = input.left(head) + *taken + input.right(tail);
            // Only a cursor at or past the end of the insertion shifts by the change in length.
            if (pos >= head + inserted.size())
                pos += taken->size() - inserted.size();
        }
        return Acceptable;
    }

private:
    TNumberField fKind;
    QString fBefore;
};

} // namespace

void FilterInsertedText(QLineEdit *field, TNumberField kind)
{
    field->setValidator(new TInsertedTextCheck(field, kind));
}
