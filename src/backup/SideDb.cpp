/*
 * Opens separate connections on database files through the engine's C interface and reads them
 * with single-column queries. Every engine failure becomes an EBackupError through Fail. TSideStmt
 * finalizes each prepared statement when it goes out of scope, so Column and CheckProgramTables
 * release their statements on every exit, thrown ones included. CheckProgramTables only prepares
 * the program's queries, judging the schema without reading rows, while Count and DiaryDays build
 * on Column. OnlineCopy opens the source read-only and the destination for creation, then copies
 * all pages in one backup step, retrying while the source is locked.
 */
#include "SideDb.h"

#include "Backups.h"
#include "DbErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace {

// A statement of a side connection, finalized when it goes.
class TSideStmt {
public:
    // The outcome is handed back in rc rather than thrown, because CheckProgramTables treats some
    // failed prepares as a verdict on the file, not as an engine error.
    TSideStmt(sqlite3 *db, const char *sql, int &rc)
    {
        rc = sqlite3_prepare_v2(db, sql, -1, &fStmt, nullptr);
    }
    // Finalizing a null handle does nothing in the engine, so a statement that failed to prepare
    // needs no special case.
    ~TSideStmt() { sqlite3_finalize(fStmt); }
    TSideStmt(const TSideStmt &) = delete;
    TSideStmt &operator=(const TSideStmt &) = delete;
    sqlite3_stmt *Handle() const { return fStmt; }

private:
    sqlite3_stmt *fStmt = nullptr;
};

// The columns the program reads of each of its tables.
const char *const ProgramTables[] = {
    "SELECT id_prod,naim_prod,kkal,bel,zir,ugl,id_grup FROM tab_prod",
    "SELECT id_grup,naim_grup,num_tv,id_parent FROM tab_grup",
    "SELECT id_mif,id_prod,naim_mera,g_mera,kkal_mera FROM tab_mera",
    "SELECT id,naim_rac FROM tab_nazv_rac",
    "SELECT id_mif,id_rac,vremy,id_prod,flag,g,id_porc,kol_porc,kkal,bel,zir,ugl FROM tab_racion",
};

// A copy whose source is written meanwhile (by the program's own connection) waits for the
// write to end, about two seconds at most.
constexpr int BusyWaits = 40;
constexpr int BusyWaitMs = 50;

} // namespace

TSideDb::TSideDb(const QString &file, int flags) : fFile(file)
{
    const int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &fDb, flags, nullptr);
    if (rc != SQLITE_OK)
        Fail(rc);
    // A lock held by another connection is waited on for up to one second before a statement gives
    // up as busy.
    sqlite3_busy_timeout(fDb, 1000);
}

TSideDb::~TSideDb()
{
    sqlite3_close_v2(fDb);
}

void TSideDb::Fail(int code) const
{
    // When the open produced no handle, the engine's generic text for the code stands in for the
    // connection's own message.
    const QString engine =
        fDb ? QString::fromUtf8(sqlite3_errmsg(fDb)) : QString::fromUtf8(sqlite3_errstr(code));
    throw EBackupError(DatabaseErrorText(code, engine.trimmed(), fFile));
}

QStringList TSideDb::Column(const char *sql) const
{
    int rc = SQLITE_OK;
    TSideStmt s(fDb, sql, rc);
    if (rc != SQLITE_OK)
        Fail(rc);
    QStringList values;
    // A NULL value comes back as a null pointer with zero bytes and becomes an empty string. Any
    // result other than a row or the end throws.
    while ((rc = sqlite3_step(s.Handle())) == SQLITE_ROW)
        values.append(
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s.Handle(), 0)),
                              sqlite3_column_bytes(s.Handle(), 0)));
    if (rc != SQLITE_DONE)
        Fail(rc);
    return values;
}

qint64 TSideDb::Count(const char *sql) const
{
    const QStringList values = Column(sql);
    // Only the first row counts. No rows gives 0, and text that is not a number also gives 0
    // through toLongLong.
    return values.isEmpty() ? 0 : values.constFirst().toLongLong();
}

void TSideDb::CheckProgramTables() const
{
    for (const char *sql : ProgramTables) {
        int rc = SQLITE_OK;
        const TSideStmt s(fDb, sql, rc);
        // Preparing is enough, because a missing table or column makes the prepare fail. No row is
        // ever read here.
        if (rc == SQLITE_OK)
            continue;
        // A damaged file says so; any other refusal means the tables are not the program's.
        if ((rc & 0xff) != SQLITE_CORRUPT && (rc & 0xff) != SQLITE_IOERR &&
            (rc & 0xff) != SQLITE_CANTOPEN)
            throw EBackupError(
                QStringLiteral("Файл %1 не является базой данных программы Сытомир.\n%2")
                    .arg(QDir::toNativeSeparators(fFile),
                         QString::fromUtf8(sqlite3_errmsg(fDb)).trimmed()));
        // The mask reduces an extended code, such as a particular I/O error, to its primary class
        // before the comparison above. Damage and unreadable files keep the engine's own wording.
        Fail(rc);
    }
}

qint64 TSideDb::DiaryDays() const
{
    // Both tables must exist. Fewer than two names found means a file made before the diary, and 0
    // is returned.
    if (Count("SELECT count(*) FROM sqlite_master WHERE type='table' AND "
              "name IN ('tab_den','tab_den_racion')") < 2)
        return 0;
    // UNION drops duplicates, so a day present in both tables counts once. For example, days 1 and
    // 2 in one table and days 2 and 3 in the other give 3.
    return Count("SELECT count(*) FROM (SELECT den FROM tab_den UNION "
                 "SELECT den FROM tab_den_racion)");
}

void OnlineCopy(const QString &source, const QString &destination)
{
    const TSideDb from(source, SQLITE_OPEN_READONLY);
    const TSideDb to(destination, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    // Both connections live until the function returns, so the backup object is finished before
    // either connection closes.
    sqlite3_backup *backup = sqlite3_backup_init(to.Handle(), "main", from.Handle(), "main");
    if (!backup)
        throw EBackupError(DatabaseErrorText(sqlite3_errcode(to.Handle()),
                                             QString::fromUtf8(sqlite3_errmsg(to.Handle())),
                                             destination));
    int rc = SQLITE_OK;
    for (int waits = 0;;) {
        // A page count of -1 copies the whole database in one step, which keeps the copy one
        // consistent state.
        rc = sqlite3_backup_step(backup, -1);
        // Busy and locked results are retried. The 41st such result ends the loop after 40 sleeps
        // of 50 ms, and rc stays busy or locked.
        if ((rc != SQLITE_BUSY && rc != SQLITE_LOCKED) || ++waits > BusyWaits)
            break;
        sqlite3_sleep(BusyWaitMs);
    }
    // Finish runs on every path, so the backup object is released before any throw.
    sqlite3_backup_finish(backup);
    if (rc == SQLITE_DONE)
        return;
    // The source's own failures: it cannot be read as a database, or another write holds it.
    const int primary = rc & 0xff;
    // These codes blame the source, so the message names the source file. Every other code is
    // reported against the destination.
    const bool sourceFailed = primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ||
                              primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
    throw EBackupError(DatabaseErrorText(rc, QString::fromUtf8(sqlite3_errstr(rc)),
                                         sourceFailed ? source : destination));
}
