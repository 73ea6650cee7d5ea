/*
 * Sets up a throwaway home for setup tests. A temporary folder supplies the home, data and config
 * paths, which replace HOME, XDG_DATA_HOME and XDG_CONFIG_HOME until the object is destroyed. Its
 * source folder holds a shell-script installer and shipped files, each containing "shipped " plus
 * its name. ReadAll and WriteAll move file contents, while EntryValue and ExecArguments read a
 * desktop entry's key and split an Exec value into arguments.
 */
#include "SetupSupport.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace {
const char *const Variables[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"};
}

TSetupHome::TSetupHome()
{
    if (!fDir.isValid())
        throw std::runtime_error("no temporary folder");
    // The old values are kept so the destructor can put them back after the test.
    for (int i = 0; i < 3; ++i)
        fSaved[i] = qgetenv(Variables[i]);
    qputenv("HOME", Home().toUtf8());
    qputenv("XDG_DATA_HOME", DataHome().toUtf8());
    qputenv("XDG_CONFIG_HOME", ConfigHome().toUtf8());
    QDir().mkpath(Home());
    // Source with an empty name yields the source folder itself, which must exist before the
    // installer and shipped files are written into it.
    QDir().mkpath(Source(QString()));
    WriteAll(Installer(), InstallerScript());
    for (const char *name : {"KKAL.mdb", "setting.ini", "1.xls", "Справка.html"})
        WriteAll(Source(QString::fromUtf8(name)), "shipped " + QByteArray(name));
}

TSetupHome::~TSetupHome()
{
    for (int i = 0; i < 3; ++i)
        qputenv(Variables[i], fSaved[i]);
}

QString TSetupHome::Home() const
{
    return fDir.path() + QStringLiteral("/home");
}

QString TSetupHome::DataHome() const
{
    return fDir.path() + QStringLiteral("/data");
}

QString TSetupHome::ConfigHome() const
{
    return fDir.path() + QStringLiteral("/config");
}

QString TSetupHome::Desktop() const
{
    return Home() + QStringLiteral("/Desktop");
}

QString TSetupHome::Installer() const
{
    return Source(QStringLiteral("SETUP.EXE"));
}

QString TSetupHome::Source(const QString &name) const
{
    return fDir.path() + QStringLiteral("/Загрузки/Сытомир/") + name;
}

QByteArray TSetupHome::InstallerScript()
{
    // The script makes an empty file named "started" in its working folder, so a test can tell
    // that it ran.
    return "#!/bin/sh\n: > started\n";
}

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    // A missing or unreadable file reads as empty, which makes EntryValue return an empty string.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

void WriteAll(const QString &path, const QByteArray &contents)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(contents) != contents.size())
        throw std::runtime_error("cannot write a test file");
}

QString EntryValue(const QString &path, const QString &key)
{
    const QStringList lines = QString::fromUtf8(ReadAll(path)).split(QLatin1Char('\n'));
    // Only a file whose very first line is "[Desktop Entry]" is searched; the first line starting
    // with "key=" wins.
    if (lines.value(0) != QLatin1String("[Desktop Entry]"))
        return QString();
    for (const QString &line : lines)
        if (line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1);
    return QString();
}

QStringList ExecArguments(const QString &value)
{
    QString text;
    for (int i = 0; i < value.size(); ++i) {
        // The first pass undoes backslash escapes, so "a\sb" becomes "a b", and a lone trailing
        // backslash is kept as it is.
        if (value[i] != QLatin1Char('\\') || i + 1 == value.size()) {
            text += value[i];
            continue;
        }
        const QChar c = value[++i];
        text += c == QLatin1Char('s')   ? QChar(u' ')
                : c == QLatin1Char('n') ? QChar(u'\n')
                : c == QLatin1Char('t') ? QChar(u'\t')
                : c == QLatin1Char('r') ? QChar(u'\r')
                                        : c;
    }
    QStringList arguments;
    QString current;
    bool started = false;
    bool quoted = false;
    // The second pass splits on spaces, where double quotes group text and a backslash inside
    // quotes takes the next character literally. For example, "x y" z gives two arguments, and ""
    // gives one empty argument.
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == QLatin1Char('\\') && i + 1 < text.size())
                current += text[++i];
            else if (c == QLatin1Char('"'))
                quoted = false;
            else
                current += c;
        } else if (c == QLatin1Char('"')) {
            quoted = started = true;
        } else if (c == QLatin1Char(' ')) {
            if (started)
                arguments << current;
            current.clear();
            started = false;
        } else {
            current += c;
            started = true;
        }
    }
    if (started)
        arguments << current;
    // Doubled percent signs are undone after splitting, so 100%% becomes 100%.
    for (QString &argument : arguments)
        argument.replace(QLatin1String("%%"), QLatin1String("%"));
    return arguments;
}
