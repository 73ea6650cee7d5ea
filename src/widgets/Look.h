#pragma once

class QWidget;

// A list's selection keeps its colours while the list is not focused, so that the chosen row
// stays visible while the user works in another field of the window.
void KeepSelectionColours(QWidget *view);
