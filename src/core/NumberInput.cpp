/*
 * Decides which typed or pasted characters a number field takes. Float, Decimal and Whole fields
 * differ in whether they allow a separator and an exponent, and either separator key maps to the
 * locale's DecimalSeparator.
 */
#include "NumberInput.h"

#include "Numbers.h"

namespace {

bool IsControl(QChar key)
{
    return key.unicode() < 0x20 || key.unicode() == 0x7f;
}

const QChar Backspace(0x08);

// "." and "," both stand for the decimal separator, and a number holds one at most.
QChar Separator(const QString &text)
{
    const QChar sep = DecimalSeparator();
    // With a ',' separator, typing '.' into "3,5" gives a null character, which refuses the key.
    return text.contains(sep) ? QChar() : sep;
}

bool IsSeparatorKey(QChar key)
{
    return key == QLatin1Char('.') || key == QLatin1Char(',') || key == DecimalSeparator();
}

bool IsDigit(QChar key)
{
    return key >= QLatin1Char('0') && key <= QLatin1Char('9');
}

} // namespace

QChar FloatFieldChar(QChar key, const QString &text)
{
    // Control keys such as Backspace pass, so editing keys keep working in float fields.
    if (IsControl(key))
        return key;
    if (IsSeparatorKey(key))
        return Separator(text);
    if (IsDigit(key) || key == QLatin1Char('E') || key == QLatin1Char('e'))
        return key;
    return QChar();
}

QChar DecimalChar(QChar key, const QString &text)
{
    if (IsSeparatorKey(key))
        return Separator(text);
    return WholeChar(key);
}

QChar WholeChar(QChar key)
{
    if (IsDigit(key) || key == Backspace)
        return key;
    return QChar();
}

std::optional<QString> InsertedText(TNumberField field, const QString &inserted,
                                    const QString &around)
{
    QString taken;
    for (const QChar key : inserted) {
        // A control character anywhere in the pasted text refuses the whole insertion.
        if (IsControl(key))
            return std::nullopt;
        // Each character is judged against the text including the characters already taken, so
        // pasting "1.5.2" into an empty field is refused at the second '.'.
        const QString text = around + taken;
        QChar c;
        switch (field) {
        case TNumberField::Float:
            c = FloatFieldChar(key, text);
            break;
        case TNumberField::Decimal:
            c = DecimalChar(key, text);
            break;
        case TNumberField::Whole:
            c = WholeChar(key);
            break;
        }
        if (c.isNull())
            return std::nullopt;
        taken += c;
    }
    return taken;
}

QString CutToOneDecimal(const QString &text)
{
    const int at = text.indexOf(DecimalSeparator());
    // Example with ',': "12,345" becomes "12,3", while "12," and "12" stay as they are.
    if (at < 0 || text.size() <= at + 2)
        return text;
    return text.left(at + 2);
}
