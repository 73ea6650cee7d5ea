#pragma once

class QString;
class QWidget;

// The standard error box, centred over the window it concerns (or the screen). Qt's Russian
// texts keep the Latin "OK"; its button says "ОК" like the program's own boxes.
void ShowErrorBox(const QString &title, const QString &text, QWidget *over);
