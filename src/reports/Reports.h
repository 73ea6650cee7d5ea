#pragma once

#include "ShownRation.h"

class QWidget;

// The main window's report buttons. `over` is the main window: the dialogs belong to it and
// stand centred over it. Both do nothing while the ration list is empty.

// "в Excel": asks for the file (dialog "SD"), writes the spreadsheet report there through the
// office while a progress window shows, and opens the saved workbook with the system's
// handler for .xls. When the office cannot be started or the copy of the template opened,
// the message box says so; a later failure goes to the general error report.
void ButExcelClick(QWidget *over, const TShownRation &rac);

// "в HTML": the forum mark-up in the window fHTML, all of it selected, for copying.
void ButHTMLClick(QWidget *over, const TShownRation &rac);
