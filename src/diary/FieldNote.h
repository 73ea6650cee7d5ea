#pragma once

class QLabel;
class QString;
class QWidget;

// What a field of the diary's windows says about its input: a line under the field, shown
// only while there is something to say. Its colours are fixed as a pair, dark red on light
// red, so that it reads the same in a light and in a dark palette; the field carries the text
// as its accessible description too.
void SetFieldNote(QLabel *note, QWidget *field, const QString &text);

// A notice across a window (the diary of a newer file is read only): dark text on light
// yellow, fixed together for the same reason.
void MakeNotice(QLabel *notice);
