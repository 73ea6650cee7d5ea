/*
 * Keeps dated copies of the database in a folder beside it. CopyByName turns a copy's name back
 * into its date, and ListBackups lists the copies newest first. WriteCopy writes through a .part
 * file that takes its final name only after an integrity check. DailyBackup adds at most one copy
 * a day under CopiesLock, and Rotate then prunes the folder by DaysToKeep.
 */
#include "Backups.h"

#include "Paths.h"
#include "SideDb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

namespace {

const QString CopyPrefix = QStringLiteral("KKAL-");
const QString CopySuffix = QStringLiteral(".mdb");
// What a copy is written as until it passed its check.
const QString PartSuffix = QStringLiteral(".part");

// "KKAL-2026-12-12.mdb", or with the time "KKAL-2026-12-12-143005.mdb".
const QRegularExpression &CopyPattern()
{
    // Group 1 is the day and group 2 the optional six-digit time; the anchored suffix rejects
    // .part leftovers.
    static const QRegularExpression pattern(
        QStringLiteral("^KKAL-(\\d{4}-\\d{2}-\\d{2})(?:-(\\d{6}))?\\.mdb$"));
    return pattern;
}

// The copy a file is by its name; none for a file not named as the copies are.
std::optional<TBackupFile> CopyByName(const QString &path)
{
    const QRegularExpressionMatch m = CopyPattern().match(QFileInfo(path).fileName());
    if (!m.hasMatch())
        return std::nullopt;
    const QDate day = QDate::fromString(m.captured(1), QStringLiteral("yyyy-MM-dd"));
    // An untimed copy counts as made at midnight, and the flag records whether the name carried a
    // time.
    const bool timed = m.capturedLength(2) > 0;
    const QTime time =
        timed ? QTime::fromString(m.captured(2), QStringLiteral("HHmmss")) : QTime(0, 0);
    if (!day.isValid() || !time.isValid())
        return std::nullopt;
    return TBackupFile{path, QDateTime(day, time), timed};
}

QString Native(const QString &path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

QDate WeekOf(const QDate &day)
{
    // dayOfWeek runs from 1 for Monday to 7, so a day with value 3 moves back two days: every day
    // maps to its week's Monday.
    return day.addDays(1 - day.dayOfWeek());
}

// Removes the copies of the days the rotation no longer keeps, and what failed copies left.
void Rotate(const QString &dbFile)
{
    const QString folder = BackupFolder(dbFile);
    const QList<TBackupFile> copies = ListBackups(dbFile);
    QList<QDate> days;
    for (const TBackupFile &copy : copies)
        days.append(copy.made.date());
    const QSet<QDate> keep = DaysToKeep(days);
    QStringList gone;
    for (const TBackupFile &copy : copies)
        if (!keep.contains(copy.made.date()))
            gone.append(copy.path);
    // Leftover .part files of interrupted copies go along with the rotated-out copies.
    for (const QString &part : QDir(folder).entryList(
             {CopyPrefix + QLatin1Char('*') + CopySuffix + PartSuffix}, QDir::Files))
        gone.append(folder + part);
    // Every removal is tried, and the names that failed are reported together in one error.
    QStringList failed;
    for (const QString &path : gone)
        if (!QFile::remove(path))
            failed.append(QFileInfo(path).fileName());
    if (!failed.isEmpty())
        throw EBackupError(QStringLiteral("Не удалось удалить старые резервные копии в папке "
                                          "%1: %2.")
                               .arg(Native(folder), failed.join(QStringLiteral(", "))));
}

} // namespace

QSet<QDate> DaysToKeep(const QList<QDate> &days, int daily, int weekly)
{
    QList<QDate> newest;
    for (const QDate &day : days)
        if (day.isValid())
            newest.append(day);
    // Newest first, then duplicates dropped, so several copies of one day count as a single day.
    std::sort(newest.begin(), newest.end(), std::greater<>());
    newest.erase(std::unique(newest.begin(), newest.end()), newest.end());
    QSet<QDate> keep;
    QSet<QDate> weeks;
    qsizetype i = 0;
    // The newest `daily` days are kept outright and mark their weeks as covered.
    for (; i < newest.size() && i < daily; ++i) {
        keep.insert(newest.at(i));
        weeks.insert(WeekOf(newest.at(i)));
    }
    // Further back, the first day met in an uncovered week is that week's newest, and it is kept
    // until `weekly` weeks are taken. With daily 1, weekly 1 and days in weeks A, A, B, B, the
    // first A and the first B are kept.
    for (int kept = 0; i < newest.size() && kept < weekly; ++i) {
        const QDate week = WeekOf(newest.at(i));
        if (weeks.contains(week))
            continue;
        keep.insert(newest.at(i));
        weeks.insert(week);
        ++kept;
    }
    return keep;
}

QString DatabaseFile()
{
    return AppDir() + QStringLiteral("KKAL.mdb");
}

std::mutex &CopiesLock()
{
    // One lock for the whole process, held by DailyBackup over its check, write and rotation.
    static std::mutex lock;
    return lock;
}

QString BackupFolder(const QString &dbFile)
{
    return QFileInfo(dbFile).absolutePath() + QStringLiteral("/Резервные копии/");
}

QString DailyCopyName(const QDate &day)
{
    return CopyPrefix + day.toString(QStringLiteral("yyyy-MM-dd")) + CopySuffix;
}

QString KeptCopyName(const QDateTime &moment)
{
    return CopyPrefix + moment.toString(QStringLiteral("yyyy-MM-dd-HHmmss")) + CopySuffix;
}

QList<TBackupFile> ListBackups(const QString &dbFile)
{
    const QString folder = BackupFolder(dbFile);
    QList<TBackupFile> copies;
    // The name filter leaves out .part files, and CopyByName drops names that only look like
    // copies.
    for (const QString &name : QDir(folder).entryList({CopyPrefix + QLatin1Char('*') + CopySuffix},
                                                      QDir::Files | QDir::Readable))
        if (const std::optional<TBackupFile> copy = CopyByName(folder + name))
            copies.append(*copy);
    std::sort(copies.begin(), copies.end(),
              [](const TBackupFile &a, const TBackupFile &b) { return a.made > b.made; });
    return copies;
}

void WriteCopy(const QString &source, const QString &destination)
{
    // The destination name never holds an unchecked copy; a stale part left from an earlier run is
    // removed first.
    const QString part = destination + PartSuffix;
    QFile::remove(part);
    try {
        OnlineCopy(source, part);
        const QString problem = IntegrityProblem(part);
        if (!problem.isEmpty())
            throw EBackupError(QStringLiteral("Копия базы данных %1 не прошла проверку "
                                              "целостности, база данных может быть "
                                              "повреждена.\n%2")
                                   .arg(Native(source), problem));
        std::error_code error;
        std::filesystem::rename(QFile::encodeName(part).toStdString(),
                                QFile::encodeName(destination).toStdString(), error);
        if (error)
            throw EBackupError(
                QStringLiteral("Не удаётся записать копию в файл %1.\n%2")
                    .arg(Native(destination), QString::fromLocal8Bit(error.message())));
    } catch (...) {
        // A failure in the copy, the check or the rename removes the part and passes the error on.
        QFile::remove(part);
        throw;
    }
}

QString IntegrityProblem(const QString &file)
{
    try {
        TSideDb db(file, SQLITE_OPEN_READONLY);
        // Up to ten problems are listed; a sound file gives exactly the single line "ok".
        const QStringList lines = db.Column("PRAGMA integrity_check(10)");
        if (lines == QStringList{QStringLiteral("ok")})
            return QString();
        return lines.join(QLatin1Char('\n'));
    } catch (const EAppError &e) {
        // A file that cannot be opened or read counts as a problem, described by its error instead
        // of thrown.
        return e.Message();
    }
}

TBackupSummary ReadSummary(const QString &file)
{
    TSideDb db(file, SQLITE_OPEN_READONLY);
    db.CheckProgramTables();
    TBackupSummary summary;
    // For a named copy, the flag set from its name says whether the time is real; any other file
    // uses its modification time.
    if (const std::optional<TBackupFile> copy = CopyByName(file)) {
        summary.made = copy->made;
        summary.timeKnown = copy->beforeRestore;
    } else {
        summary.made = QFileInfo(file).lastModified();
        summary.timeKnown = true;
    }
    summary.products = db.Count("SELECT count(*) FROM tab_prod");
    // Rations with an empty name or the name '***' are not counted.
    summary.rations =
        db.Count("SELECT count(*) FROM tab_nazv_rac WHERE naim_rac<>'' AND naim_rac<>'***'");
    summary.days = db.DiaryDays();
    return summary;
}

TDailyBackup DailyBackup(const QString &dbFile, const QDate &today)
{
    if (!QFileInfo::exists(dbFile))
        return TDailyBackup::NoDatabase;
    const std::lock_guard<std::mutex> hold(CopiesLock());
    const QString folder = BackupFolder(dbFile);
    const QString copy = folder + DailyCopyName(today);
    // A copy for today, from this start or an earlier one, ends the call, so at most one daily
    // copy is written a day.
    if (QFileInfo::exists(copy))
        return TDailyBackup::AlreadyThere;
    if (!QDir().mkpath(folder))
        throw EBackupError(
            QStringLiteral("Не удаётся создать папку резервных копий %1.").arg(Native(folder)));
    WriteCopy(dbFile, copy);
    // Rotation follows the write, so the new copy is among the days it ranks.
    Rotate(dbFile);
    return TDailyBackup::Written;
}
