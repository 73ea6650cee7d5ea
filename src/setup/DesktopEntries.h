#pragma once

#include <QString>

// Menu and desktop entries of the installed program, as the freedesktop Desktop Entry and Menu
// standards lay them out, in the current user's folders (XDG_DATA_HOME, XDG_CONFIG_HOME,
// the desktop folder).

// One argument of an Exec key, quoted when it holds a blank or another reserved character,
// written as the value of a key (so a backslash inside quotes ends up as four).
QString ExecArgument(const QString &argument);

// The entry that starts the program, and the one that opens the help page with the system's
// handler, for a program installed in `folder` (ending in "/").
QString ProgramEntryText(const QString &folder);
QString HelpEntryText(const QString &folder);

// The menu folder "Сытомир" holding both entries, and the icon in the user's icon theme. False
// when any of these files cannot be written.
bool WriteMenuEntries(const QString &folder);
// The desktop entry "Сытомир", executable, in the user's desktop folder (made when missing).
bool WriteDesktopEntry(const QString &folder);
