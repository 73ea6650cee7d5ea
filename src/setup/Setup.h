#pragma once

#include <QFileDevice>
#include <QString>
#include <QStringList>

// What the installer writes is the user's: readable by everyone, writable by the owner; the
// program and the desktop launcher may also be executed.
inline constexpr QFileDevice::Permissions SetupFilePermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
    QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;
inline constexpr QFileDevice::Permissions SetupProgramPermissions =
    SetupFilePermissions | QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup |
    QFileDevice::ExeOther;

// The program runs as its own installer when its file is named "SETUP.EXE" or "SETUP" in any
// letter case. Only the file name counts, never the folder it lies in.
bool IsSetupName(const QString &executablePath);

// The folder the installer proposes: the user's data folder + "/Сытомир/".
QString DefaultInstallFolder();
// The installation folder inside a folder picked in the folder chooser: that folder +
// "/Сытомир/".
QString InstallFolderIn(const QString &chosen);
// The typed installation folder as the installation uses it: absolute (a relative text counts
// from the home folder) and ending in "/", so that the files land inside the folder rather than
// beside it. An empty text stays empty, and the installation then fails.
QString NormalizedInstallFolder(const QString &typed);

struct TSetupResult {
    // The message for the user when the installation failed; empty when the program is in
    // place. Menu and desktop entries are never tried after a failure.
    QString failure;
    bool menu = false;    // the menu folder with its two entries and the icon were written
    bool desktop = false; // the desktop entry was written
};

// The whole installation, in its fixed order: the database driver, the program's files from the
// installer's own folder into `folder` (a normalized installation folder), the menu entries
// with the icon, the desktop entry.
TSetupResult Install(const QString &installerPath, const QString &folder);

// The lines the result page shows under its empty first line.
QStringList ResultLines(const QString &folder, const TSetupResult &result);

// The installed program's file inside the installation folder.
QString InstalledProgram(const QString &folder);
