#pragma once

#include <QChar>
#include <QString>
#include <optional>

// Typed characters of numeric fields. Each returns the character to put into the field
// (the key itself, or the locale's decimal separator for "." and ","), or a null QChar when
// the key is refused. `text` is the field's text before the key.
//
// Product editor fields: digits, the separator and the exponent letters E and e; "+" and "-"
// and every other printable character are refused; control characters pass.
QChar FloatFieldChar(QChar key, const QString &text);
// Decimal fields (kcal of a measure, a number of portions): digits, the separator and
// Backspace; everything else is refused.
QChar DecimalChar(QChar key, const QString &text);
// Whole-number fields (grams): digits and Backspace; everything else is refused.
QChar WholeChar(QChar key);

// The kinds of numeric fields, by the character check their keys go through.
enum class TNumberField { Float, Decimal, Whole };

// Text put into a numeric field in one go (pasted or dropped) goes through the same check as
// typed keys: each character in turn, against the text around the insertion and the
// characters taken before it. Returns the text to insert ("." and "," become the locale's
// separator), or nothing when a character is refused; control characters, which no key
// types into the field, are refused too.
std::optional<QString> InsertedText(TNumberField field, const QString &inserted,
                                    const QString &around);

// The text cut to at most one character after the locale's decimal separator (not rounded).
QString CutToOneDecimal(const QString &text);
