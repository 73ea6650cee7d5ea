#pragma once

#include "ShownRation.h"

#include <QString>

// The program's web site, named in the main window's caption and in the forum report's footer.
inline const QString SytomirSite = QStringLiteral("sytomir.example.org");

// The ration as a table in forum bracket mark-up, on one line, ending with a footer that
// links the program's site. Empty when the list has no rows.
QString ForumText(const TShownRation &rac);
