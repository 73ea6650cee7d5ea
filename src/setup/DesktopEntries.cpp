/*
 * Builds freedesktop desktop entry texts and writes them, with the program's icons, into the
 * current user's folders. Entry wraps key lines in a [Desktop Entry] group, and ExecArgument turns
 * a path into one Exec argument, which the two entry texts use for the program and its help page.
 * WriteMenuEntries lays down the icons, both entries, a directory file and a merged menu file.
 * WriteDesktopEntry puts an executable copy of the program entry on the desktop. Every file goes
 * through WriteFile.
 */
#include "DesktopEntries.h"

#include "Setup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <algorithm>

namespace {

const QString MenuName = QStringLiteral("Сытомир");
const QString ProgramEntry = QStringLiteral("sytomir.desktop");
const QString HelpEntry = QStringLiteral("sytomir-help.desktop");
const QString MenuDirectory = QStringLiteral("sytomir.directory");
const QString IconName = QStringLiteral("sytomir");

// A value of type string: backslash, newline, tab and carriage return are escaped.
QString EscapeValue(const QString &value)
{
    // Only these four characters change, and any other character passes through; a path C:\x
    // becomes C:\\x.
    QString out;
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\\':
            out += QLatin1String("\\\\");
            break;
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString Entry(const QStringList &lines)
{
    // Lines are joined with newlines and the text ends in one, so an empty list gives just the
    // group header.
    return QStringLiteral("[Desktop Entry]\n") + lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

bool WriteFile(const QString &path, const QByteArray &contents,
               QFileDevice::Permissions permissions)
{
    // The parent folder and any missing ancestors are made first; if that fails, nothing is
    // written.
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    // QSaveFile writes beside the target and replaces it only on commit, so a failed or short
    // write leaves the old file untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size() ||
        !file.commit())
        return false;
    // Permissions are set on the committed file, after the replacement.
    return QFile::setPermissions(path, permissions);
}

bool WriteIcons(const QString &dataHome)
{
    const QString theme = dataHome + QStringLiteral("/icons/hicolor/");
    bool ok = true;
    for (const int size : {48, 128, 256}) {
        QFile png(QStringLiteral(":/sytomir/icons/sytomir-%1.png").arg(size));
        // ok is tested last so that every size is still written after one fails; the result is
        // false if any size failed.
        ok = png.open(QIODevice::ReadOnly) &&
             WriteFile(theme + QStringLiteral("%1x%1/apps/").arg(size) + IconName +
                           QLatin1String(".png"),
                       png.readAll(), SetupFilePermissions) &&
             ok;
    }
    QFile svg(QStringLiteral(":/sytomir/icons/sytomir.svg"));
    return svg.open(QIODevice::ReadOnly) &&
           WriteFile(theme + QStringLiteral("scalable/apps/") + IconName + QLatin1String(".svg"),
                     svg.readAll(), SetupFilePermissions) &&
           ok;
}

} // namespace

QString ExecArgument(const QString &argument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    // An empty argument is quoted too, so that it remains one argument.
    const bool quoted =
        argument.isEmpty() ||
        std::any_of(argument.begin(), argument.end(), [](QChar c) { return reserved.contains(c); });
    QString arg;
    if (quoted) {
        arg = QLatin1Char('"');
        for (const QChar c : argument) {
            // Inside quotes these four characters get a backslash; EscapeValue then doubles every
            // backslash, so one backslash in the path ends as four in the file.
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') ||
                c == QLatin1Char('\\'))
                arg += QLatin1Char('\\');
            arg += c;
        }
        arg += QLatin1Char('"');
    } else {
        arg = argument;
    }
    // A lone "%" would start a field code.
    arg.replace(QLatin1Char('%'), QLatin1String("%%"));
    return EscapeValue(arg);
}

QString ProgramEntryText(const QString &folder)
{
    return Entry({QStringLiteral("Type=Application"), QStringLiteral("Name=Сытомир"),
                  QStringLiteral("GenericName=Дневник питания"),
                  QStringLiteral("Comment=Калорийность, белки, жиры и углеводы рациона за день"),
                  QStringLiteral("Exec=") + ExecArgument(InstalledProgram(folder)),
                  QStringLiteral("Icon=") + IconName, QStringLiteral("Terminal=false"),
                  QStringLiteral("Categories=Utility;")});
}

QString HelpEntryText(const QString &folder)
{
    // The help page sits directly in the install folder, as the folder ends in a slash.
    return Entry(
        {QStringLiteral("Type=Application"), QStringLiteral("Name=Справка"),
         QStringLiteral("Comment=Справка по программе Сытомир"),
         QStringLiteral("Exec=xdg-open ") + ExecArgument(folder + QStringLiteral("Справка.html")),
         QStringLiteral("Icon=help-browser"), QStringLiteral("Terminal=false"),
         QStringLiteral("Categories=Utility;")});
}

bool WriteMenuEntries(const QString &folder)
{
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString configHome =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString applications = dataHome + QStringLiteral("/applications/");
    const QString directory =
        Entry({QStringLiteral("Type=Directory"), QStringLiteral("Name=") + MenuName,
               QStringLiteral("Icon=") + IconName});
    // The menu folder: a submenu of the applications menu that holds exactly our two entries.
    const QString menu =
        QStringLiteral("<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
                       " \"http://www.freedesktop.org/standards/menu-spec/menu-1.0.dtd\">\n"
                       "<Menu>\n"
                       "  <Name>Applications</Name>\n"
                       "  <Menu>\n"
                       "    <Name>%1</Name>\n"
                       "    <Directory>%2</Directory>\n"
                       "    <Include>\n"
                       "      <Filename>%3</Filename>\n"
                       "      <Filename>%4</Filename>\n"
                       "    </Include>\n"
                       "  </Menu>\n"
                       "</Menu>\n")
            .arg(MenuName, MenuDirectory, ProgramEntry, HelpEntry);
    // The icons are written first and their result is kept, so their failure does not stop the
    // entries; among the four entry files, the first failing write skips the rest.
    const bool icons = WriteIcons(dataHome);
    return WriteFile(applications + ProgramEntry, ProgramEntryText(folder).toUtf8(),
                     SetupFilePermissions) &&
           WriteFile(applications + HelpEntry, HelpEntryText(folder).toUtf8(),
                     SetupFilePermissions) &&
           WriteFile(dataHome + QStringLiteral("/desktop-directories/") + MenuDirectory,
                     directory.toUtf8(), SetupFilePermissions) &&
           WriteFile(configHome + QStringLiteral("/menus/applications-merged/sytomir.menu"),
                     menu.toUtf8(), SetupFilePermissions) &&
           icons;
}

bool WriteDesktopEntry(const QString &folder)
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // Without a desktop location nothing is written and false is returned.
    if (desktop.isEmpty())
        return false;
    // A launcher on the desktop is started only when it may be executed.
    return WriteFile(desktop + QStringLiteral("/Сытомир.desktop"),
                     ProgramEntryText(folder).toUtf8(), SetupProgramPermissions);
}
