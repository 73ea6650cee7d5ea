#pragma once

#include "Errors.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <mutex>

// Copies of the database: written with the engine's online backup, so that a file in use is
// copied as one consistent state; checked with the engine's integrity check before anything
// relies on them; kept in the folder "Резервные копии" beside the database, one a day.

// A copy could not be written, read or checked; the text says what and why, in Russian.
class EBackupError : public EAppError {
    using EAppError::EAppError;
};

// How many copies the daily backups keep: the newest days that have a copy, then one for each
// of the weeks before them.
constexpr int DailyCopies = 14;
constexpr int WeeklyCopies = 8;

// Of the days that have a copy, those whose copies stay: the newest `daily` days, then, going
// further back, the newest day of each of `weekly` weeks (Monday to Sunday) that has no day
// kept yet. Days are counted among the copies, not on the calendar, so that a pause of months
// never leaves fewer copies than these.
QSet<QDate> DaysToKeep(const QList<QDate> &days, int daily = DailyCopies,
                       int weekly = WeeklyCopies);

// The program's database file beside the executable.
QString DatabaseFile();
// The folder of the copies beside the database file, with a trailing separator.
QString BackupFolder(const QString &dbFile);
// Held while copies are written into the folder or removed from it: a restore and the start's
// backup, which runs on a thread of its own, take turns.
std::mutex &CopiesLock();
// A day's copy: "KKAL-2026-12-12.mdb".
QString DailyCopyName(const QDate &day);
// The database as it was before a restore replaced it: "KKAL-2026-12-12-143005.mdb".
QString KeptCopyName(const QDateTime &moment);

// A copy in the folder, known by its name.
struct TBackupFile {
    QString path;
    QDateTime made; // the time is 00:00 for a day's copy
    bool beforeRestore = false;
};
// The copies in the folder of the database's copies, newest first.
QList<TBackupFile> ListBackups(const QString &dbFile);

// Copies the database `source` into the file `destination` through the engine's online backup
// and checks the copy; the copy takes its name only when it passed, replacing a file of that
// name. Nothing is left under the name when it fails.
void WriteCopy(const QString &source, const QString &destination);

// What the engine's integrity check finds wrong with the file; empty when it finds nothing.
QString IntegrityProblem(const QString &file);

// What a copy holds.
struct TBackupSummary {
    QDateTime made; // from the copy's name, else when the file was last written
    bool timeKnown = false;
    qint64 days = 0;
    qint64 products = 0;
    qint64 rations = 0; // the saved rations the saved-rations dialog lists
};
// Reads a copy without changing it; EBackupError when the file is not a database of this
// program.
TBackupSummary ReadSummary(const QString &file);

// The start's backup: today's copy of the database, written when there is none yet, and the
// copies the rotation no longer keeps removed once the new one passed its check. Nothing is
// written when there is no database file. EBackupError says what failed.
enum class TDailyBackup { Written, AlreadyThere, NoDatabase };
TDailyBackup DailyBackup(const QString &dbFile, const QDate &today);
