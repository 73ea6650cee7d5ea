#include "Setup.h"

#include "DesktopEntries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <cstdio>

namespace {

const QString ProgramFile = QStringLiteral("Сытомир");

QString CopyFailure(const QString &what)
{
    return QStringLiteral("Установка завершилась неудачей: ошибка при копировании файлов (%1).")
        .arg(what);
}

// Copies through a temporary file beside the target, so that the target is never left
// half-written: it is either what it was or the whole new file. With keepExisting a target
// that is there stays untouched, even if it appears while the copy is made.
bool CopyOne(const QString &source, const QString &target, bool keepExisting,
             QFileDevice::Permissions permissions)
{
    if (keepExisting && QFileInfo::exists(target))
        return true;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QFileInfo targetInfo(target);
    QTemporaryFile out(targetInfo.dir().filePath(QLatin1Char('.') + targetInfo.fileName() +
                                                 QStringLiteral(".XXXXXX")));
    if (!out.open())
        return false;
    for (;;) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty())
            break;
        if (out.write(chunk) != chunk.size())
            return false;
    }
    if (in.error() != QFileDevice::NoError || !out.flush() || !out.setPermissions(permissions))
        return false;
    out.close();
    const QString temporary = out.fileName();
    // QFile::rename never replaces an existing file; rename(2) replaces it in one step, which
    // also works over a program file that is running.
    const bool placed = keepExisting ? QFile::rename(temporary, target)
                                     : std::rename(QFile::encodeName(temporary).constData(),
                                                   QFile::encodeName(target).constData()) == 0;
    if (placed)
        out.setAutoRemove(false);
    return placed || (keepExisting && QFileInfo::exists(target));
}

// The program's files from the installer's folder, in their fixed order; the first copy that
// fails stops the installation, and the files copied before it stay.
QString CopyFileSet(const QString &installerPath, const QString &folder)
{
    if (folder.isEmpty() || !QDir().mkpath(folder) || !QFileInfo(folder).isDir())
        return CopyFailure(QStringLiteral("не создана папка ") + folder);
    const QFileInfo installer(installerPath);
    const QDir sourceDir = installer.dir();
    struct TSetupFile {
        QString source;
        QString target;
        bool keepExisting;
        QFileDevice::Permissions permissions;
    };
    const TSetupFile files[] = {
        {installer.fileName(), ProgramFile, false, SetupProgramPermissions},
        // The user's diary: a reinstallation never touches it.
        {QStringLiteral("KKAL.mdb"), QStringLiteral("KKAL.mdb"), true, SetupFilePermissions},
        {QStringLiteral("setting.ini"), QStringLiteral("setting.ini"), false, SetupFilePermissions},
        {QStringLiteral("1.xls"), QStringLiteral("1.xls"), false, SetupFilePermissions},
        {QStringLiteral("Справка.html"), QStringLiteral("Справка.html"), false,
         SetupFilePermissions},
    };
    for (const TSetupFile &f : files)
        if (!CopyOne(sourceDir.filePath(f.source), folder + f.target, f.keepExisting,
                     f.permissions))
            return CopyFailure(f.source);
    return QString();
}

} // namespace

bool IsSetupName(const QString &executablePath)
{
    const QString name = QFileInfo(executablePath).fileName().toUpper();
    return name == QLatin1String("SETUP.EXE") || name == QLatin1String("SETUP");
}

QString DefaultInstallFolder()
{
    return InstallFolderIn(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

QString InstallFolderIn(const QString &chosen)
{
    QString folder = QDir(chosen).absolutePath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + ProgramFile + QLatin1Char('/');
}

QString NormalizedInstallFolder(const QString &typed)
{
    if (typed.isEmpty())
        return typed;
    QString folder = typed;
    if (folder == QLatin1String("~") || folder.startsWith(QLatin1String("~/")))
        folder = QDir::homePath() + folder.mid(1);
    else if (QDir::isRelativePath(folder))
        folder = QDir::homePath() + QLatin1Char('/') + folder;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

TSetupResult Install(const QString &installerPath, const QString &folder)
{
    TSetupResult result;
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"))) {
        result.failure = QStringLiteral(
            "Установка завершилась неудачей: нет драйвера базы данных SQLite для Qt (QSQLITE).");
        return result;
    }
    result.failure = CopyFileSet(installerPath, folder);
    if (!result.failure.isEmpty())
        return result;
    result.menu = WriteMenuEntries(folder);
    result.desktop = WriteDesktopEntry(folder);
    return result;
}

QStringList ResultLines(const QString &folder, const TSetupResult &result)
{
    QStringList lines{QStringLiteral("Инсталяция успешно завершена"),
                      QStringLiteral("- программа установлена в ") + folder};
    // Only what was really made is reported.
    if (result.menu)
        lines << QStringLiteral("- программа добавлена в меню: ") + ProgramFile;
    if (result.desktop)
        lines << QStringLiteral("- создан ярлык на рабочем столе");
    return lines;
}

QString InstalledProgram(const QString &folder)
{
    return folder + ProgramFile;
}
