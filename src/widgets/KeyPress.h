#pragma once

#include "NumberInput.h"

#include <QKeyEvent>

class QLineEdit;

// The character a key press types, as the key-press handlers of the fields see it; a null
// QChar for keys that type nothing there: keys without text (arrows, Home), Delete, Tab and
// Escape, which belong to the dialog (focus, closing) rather than to the field, and the
// editing shortcuts (Ctrl+A, Ctrl+C, Ctrl+V, Ctrl+X, Ctrl+Z and the like), which the field
// carries out itself.
QChar TypedChar(const QKeyEvent *event);
bool IsEnter(const QKeyEvent *event);

// Key filters of the numeric fields, run from a field's key-press handler. A refused key
// beeps; a "." or "," types the locale's separator instead. True when the filter consumed
// the key, false when the field should take it as typed.
bool FilterWholeKey(const QKeyEvent *event);
bool FilterDecimalKey(QLineEdit *field, const QKeyEvent *event);
// Product values: also the exponent letters, and control characters pass.
bool FilterFloatKey(QLineEdit *field, const QKeyEvent *event);

// Text pasted or dropped into a numeric field goes through the same check as the keys its
// filter lets through: an insertion with a refused character is refused whole, with a beep.
void FilterInsertedText(QLineEdit *field, TNumberField kind);
