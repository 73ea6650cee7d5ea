#include "Numbers.h"

#include "Errors.h"

#include <QLocale>
#include <cmath>
#include <limits>

qint64 RoundEven(double x)
{
    // std::nearbyint follows the current rounding mode, which by default is to nearest with ties
    // to even: 2.5 gives 2, 3.5 gives 4.
    return static_cast<qint64>(std::nearbyint(x));
}

qint32 RoundEven32(double x)
{
    const double r = std::nearbyint(x);
    // The range is checked on the double before the cast, because casting NaN, an infinity or an
    // out-of-range value to qint32 is undefined.
    if (!std::isfinite(r) || r < std::numeric_limits<qint32>::min() ||
        r > std::numeric_limits<qint32>::max())
        throw ERangeError();
    return static_cast<qint32>(r);
}

qint32 AddInt32(qint32 a, qint32 b)
{
    qint32 sum;
    // The builtin stores the wrapped sum and returns true on overflow, e.g. 2147483647 + 1, and
    // the sum is then discarded.
    if (__builtin_add_overflow(a, b, &sum))
        throw EIntOverflow();
    return sum;
}

QChar DecimalSeparator()
{
    // decimalPoint() yields a string here; only its first character is taken.
    return QLocale().decimalPoint().at(0);
}

QString IntToStr(qint64 value)
{
    return QString::number(value);
}

double RoundOne(double value)
{
    // Scaling by ten and rounding half away from zero matches what a user expects from the
    // printed decimal (0.35 -> 0.4), where printf-style rounding of the binary value does not.
    const double r = std::round(value * 10.0) / 10.0;
    // A small negative value such as -0.04 rounds to -0.0, which is folded into 0.0 so no minus
    // sign is printed.
    return r == 0.0 ? 0.0 : r;
}

QString WholeGrouped(double value)
{
    const double r = std::round(value);
    return QLocale().toString(static_cast<qlonglong>(r == 0.0 ? 0.0 : r));
}

QString FloatToStrOne(double value)
{
    // Rounding first makes 0.35 print as 0.4 instead of relying on the formatter's rounding of the
    // binary value.
    QString text = QString::number(RoundOne(value), 'f', 1);
    text.replace(QLatin1Char('.'), DecimalSeparator());
    return text;
}

QString FloatToStr(double value)
{
    // This comparison also catches -0.0, since -0.0 == 0.0.
    if (value == 0.0)
        return QStringLiteral("0");
    QString text = QString::number(value, 'g', 15);
    text.replace(QLatin1Char('.'), DecimalSeparator());
    return text;
}

qint32 StrToInt(const QString &text)
{
    bool ok = false;
    const QString t = text.trimmed();
    const qint64 v = t.toLongLong(&ok);
    // Parsing into 64 bits lets a value just beyond the qint32 range fail the range test rather
    // than the parse; the message quotes the untrimmed text.
    if (!ok || t.isEmpty() || v < std::numeric_limits<qint32>::min() ||
        v > std::numeric_limits<qint32>::max())
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return static_cast<qint32>(v);
}

bool TryStrToFloat(const QString &text, double &value)
{
    QString t = text.trimmed();
    const QChar sep = DecimalSeparator();
    if (t.isEmpty())
        return false;
    if (sep != QLatin1Char('.')) {
        if (t.contains(QLatin1Char('.')))
            return false;
        t.replace(sep, QLatin1Char('.'));
    }
    for (const QChar c : t)
        if (!(c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('e') ||
              c == QLatin1Char('E') || c == QLatin1Char('+') || c == QLatin1Char('-')))
            return false;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

double StrToFloat(const QString &text)
{
    double v = 0;
    if (!TryStrToFloat(text, v))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return v;
}

int CenterCoord(int start, int outer, int inner)
{
    // For example, start 10, outer 101 and inner 20 give 81 / 2.0 = 40.5, which rounds to 40, so
    // the result is 50.
    return start + static_cast<int>(RoundEven((outer - inner) / 2.0));
}
