#pragma once

class QLabel;
class QString;
class QWidget;

// A list's selection keeps its colours while the list is not focused, so that the chosen row
// stays visible while the user works in another field of the window.
void KeepSelectionColours(QWidget *view);

// The keyboard's focus shows from the first key a user presses in a window: the toolkit draws
// focus frames only once the focus has moved by Tab, and a user who starts with the arrow keys
// would not see where they act. Installed once for the whole application.
void ShowFocusFromFirstKey();

// Shows a text that carries a name of any length in a one-line label: where the whole would
// not fit, its middle gives way to "…" and the whole text is the label's tool tip.
void SetFittedText(QLabel *label, const QString &text);
