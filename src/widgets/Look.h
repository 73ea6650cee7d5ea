#pragma once

class QLabel;
class QString;
class QWidget;

// A list's selection keeps its colours while the list is not focused, so that the chosen row
// stays visible while the user works in another field of the window.
void KeepSelectionColours(QWidget *view);

// Shows a text that carries a name of any length in a one-line label: where the whole would
// not fit, its middle gives way to "…" and the whole text is the label's tool tip.
void SetFittedText(QLabel *label, const QString &text);
