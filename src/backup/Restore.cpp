#include "Restore.h"

#include "SideDb.h"
#include "UDM.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

#include <filesystem>

namespace {

// The files the engine keeps beside a database while it writes; a journal left by a write
// that never ended belongs to its database and must never meet another one.
const char *const Companions[] = {"-journal", "-wal", "-shm"};

QString Native(const QString &path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}

bool HasCompanions(const QString &dbFile)
{
    for (const char *suffix : Companions)
        if (QFileInfo::exists(dbFile + QLatin1String(suffix)))
            return true;
    return false;
}

void Rename(const QString &from, const QString &to)
{
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(from).toStdString(),
                            QFile::encodeName(to).toStdString(), error);
    if (error)
        throw EBackupError(
            QStringLiteral("Не удаётся переименовать файл %1 в %2.\n%3")
                .arg(Native(from), Native(to), QString::fromLocal8Bit(error.message())));
}

// Moves the companions of the database file `from` to those of the file `to`.
void MoveCompanions(const QString &from, const QString &to)
{
    for (const char *suffix : Companions)
        if (QFileInfo::exists(from + QLatin1String(suffix)))
            Rename(from + QLatin1String(suffix), to + QLatin1String(suffix));
}

// "KKAL.mdb.damaged-2026-12-12", or with "-2", "-3"… when that is taken: a kept file is never
// written over.
QString DamagedName(const QString &dbFile, const QDate &day)
{
    const QString base =
        dbFile + QStringLiteral(".damaged-") + day.toString(QStringLiteral("yyyy-MM-dd"));
    QString name = base;
    for (int n = 2; QFileInfo::exists(name) || HasCompanions(name); ++n)
        name = base + QLatin1Char('-') + QString::number(n);
    return name;
}

QString KeepAsDamaged(const QString &dbFile, const QDate &day)
{
    const QString kept = DamagedName(dbFile, day);
    if (!QFile::copy(dbFile, kept))
        throw EBackupError(QStringLiteral("Не удаётся сохранить текущую базу данных в файл %1: "
                                          "восстановление отменено, база данных не изменена.")
                               .arg(Native(kept)));
    return kept;
}

QString KeepAsCopy(const QString &dbFile, const QDateTime &now)
{
    const QString folder = BackupFolder(dbFile);
    if (!QDir().mkpath(folder))
        throw EBackupError(
            QStringLiteral("Не удаётся создать папку резервных копий %1.").arg(Native(folder)));
    const QString kept = folder + KeptCopyName(now);
    WriteCopy(dbFile, kept);
    return kept;
}

} // namespace

QString DatabaseDamage(const QString &dbFile)
{
    if (!QFileInfo::exists(dbFile))
        return QString();
    try {
        // Opened for writing as the program opens it, so that a journal left by a write that
        // never ended is rolled back first instead of being taken for damage.
        const TSideDb db(dbFile, SQLITE_OPEN_READWRITE);
        db.CheckProgramTables();
        const qint64 pages = db.Count("PRAGMA page_count");
        const qint64 pageSize = db.Count("PRAGMA page_size");
        if (pages * pageSize > QFileInfo(dbFile).size())
            return QStringLiteral("Файл %1 короче, чем записано в нём самом: его конец утерян.")
                .arg(Native(dbFile));
    } catch (const EBackupError &e) {
        return e.Message();
    }
    return QString();
}

std::optional<TBackupFile> NewestGoodCopy(const QString &dbFile)
{
    for (const TBackupFile &copy : ListBackups(dbFile)) {
        try {
            ReadSummary(copy.path);
        } catch (const EBackupError &) {
            continue;
        }
        if (IntegrityProblem(copy.path).isEmpty())
            return copy;
    }
    return std::nullopt;
}

QString ReplaceDatabase(const QString &dbFile, const QString &backup, const QDateTime &now,
                        TKeep keep)
{
    ReadSummary(backup);
    const std::lock_guard<std::mutex> hold(CopiesLock());
    const QString prepared = dbFile + QStringLiteral(".restoring");
    WriteCopy(backup, prepared);
    try {
        QString kept;
        if (QFileInfo::exists(dbFile)) {
            if (keep == TKeep::AsCopy && !HasCompanions(dbFile)) {
                try {
                    kept = KeepAsCopy(dbFile, now);
                } catch (const EBackupError &) {
                    kept = KeepAsDamaged(dbFile, now.date());
                }
            } else {
                kept = KeepAsDamaged(dbFile, now.date());
            }
        }
        // A journal of the replaced file goes with its kept bytes, or beside them as damaged
        // when there were none.
        const QString companionsTo =
            kept.isEmpty() && HasCompanions(dbFile) ? DamagedName(dbFile, now.date()) : kept;
        if (!companionsTo.isEmpty())
            MoveCompanions(dbFile, companionsTo);
        try {
            Rename(prepared, dbFile);
        } catch (const EBackupError &) {
            if (!companionsTo.isEmpty())
                MoveCompanions(companionsTo, dbFile);
            throw;
        }
        return kept;
    } catch (...) {
        QFile::remove(prepared);
        throw;
    }
}

QString RestoreDatabase(TConnection &connection, const QString &dbFile, const QString &backup,
                        const QDateTime &now)
{
    // Handlers run one at a time and keep their statements to themselves, so a restore started
    // from a window finds no statement of theirs at work; a transaction still open would be a
    // write cut in half.
    if (connection.InTransaction())
        throw EBackupError(QStringLiteral("База данных сейчас записывается: восстановление "
                                          "отменено, база данных не изменена."));
    // A backup that is no database of the program is refused before anything is closed.
    ReadSummary(backup);
    // Every statement the connection made is finalized, those a walk left open included, so
    // that the engine lets go of the file; such a walk reports the closing when it goes on.
    connection.Close();
    const QString kept = ReplaceDatabase(dbFile, backup, now, TKeep::AsCopy);
    // Whatever was read from the replaced file is read anew.
    connection.SetDatabaseFile(dbFile);
    return kept;
}

QString CopyDateText(const QDateTime &made, bool timeKnown)
{
    return made.toString(timeKnown ? QStringLiteral("dd.MM.yyyy HH:mm")
                                   : QStringLiteral("dd.MM.yyyy"));
}

QString RestoreQuestion(const TBackupSummary &copy, bool rationEmpty, bool rationSaved)
{
    QString question = QStringLiteral("Восстановить базу данных из резервной копии от %1?\n"
                                      "Текущая база данных будет сохранена как резервная копия.")
                           .arg(CopyDateText(copy.made, copy.timeKnown));
    if (!rationEmpty)
        question += rationSaved ? QStringLiteral("\nТекущий рацион будет очищен.")
                                : QStringLiteral("\nТекущий рацион не сохранён и будет очищен.");
    return question;
}

QString RestoredText(const TBackupSummary &copy, const QString &kept)
{
    QString text = QStringLiteral("База данных восстановлена из резервной копии от %1.")
                       .arg(CopyDateText(copy.made, copy.timeKnown));
    if (!kept.isEmpty())
        text += QStringLiteral("\nПрежняя база данных сохранена в файле %1.").arg(Native(kept));
    return text;
}

QString DamagedQuestion(const QDate &copyDay)
{
    return QStringLiteral("База данных KKAL.mdb повреждена. Восстановить из резервной копии от "
                          "%1?")
        .arg(copyDay.toString(QStringLiteral("dd.MM.yyyy")));
}
