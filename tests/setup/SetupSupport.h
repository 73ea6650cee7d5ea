#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A home of the test's own: HOME, XDG_DATA_HOME and XDG_CONFIG_HOME point into a temporary
// folder for as long as the object lives, so menu, icon and desktop entries land there. It
// also holds an unpacked release folder to install from, with a distinct text in each file.
class TSetupHome {
public:
    TSetupHome();
    ~TSetupHome();

    QString Home() const;                      // HOME, without a final "/"
    QString DataHome() const;                  // XDG_DATA_HOME
    QString ConfigHome() const;                // XDG_CONFIG_HOME
    QString Desktop() const;                   // the desktop folder, HOME/Desktop
    QString Installer() const;                 // the release folder's SETUP.EXE
    QString Source(const QString &name) const; // a file of the release folder
    // The installer is a script that leaves a file "started" in its working folder.
    static QByteArray InstallerScript();

private:
    QTemporaryDir fDir;
    QByteArray fSaved[3];
};

QByteArray ReadAll(const QString &path);
void WriteAll(const QString &path, const QByteArray &contents);
// The value of `key` in the [Desktop Entry] group of an entry file.
QString EntryValue(const QString &path, const QString &key);
// An Exec value read back as a launcher reads it: string escapes, then quoting, then "%%".
QStringList ExecArguments(const QString &value);
