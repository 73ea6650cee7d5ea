/*
 * Wraps the sqlite3 C interface for benchmarks that run the program's statements directly. RawDb
 * opens the bench folder's database with a page cache sized from the file and runs one-off
 * statements. A RawStmt holds one prepared statement; Walk, Texts and Keys each step it to the end
 * and reset it, so it can run again with new bindings. Each sqlite result goes through Check,
 * which turns an error into a std::runtime_error with sqlite's message.
 */
#include "RawSqlite.h"

#include "BenchSupport.h"
#include "UDM.h"

#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

void Check(sqlite3 *db, int rc)
{
    // ROW and DONE also pass, because Check is given step results too.
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw std::runtime_error(std::string("sqlite: ") + sqlite3_errmsg(db));
}

} // namespace

RawStmt::RawStmt(sqlite3 *db, const char *sql)
{
    // The persistent flag tells sqlite the statement is kept and reused many times.
    Check(db, sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &fStmt, nullptr));
}

RawStmt::~RawStmt()
{
    sqlite3_finalize(fStmt);
}

RawStmt::RawStmt(RawStmt &&other) noexcept : fStmt(other.fStmt)
{
    other.fStmt = nullptr;
}

void RawStmt::Bind(int index, qint64 value)
{
    sqlite3_bind_int64(fStmt, index, value);
}

void RawStmt::Bind(int index, double value)
{
    sqlite3_bind_double(fStmt, index, value);
}

void RawStmt::Bind(int index, const QByteArray &utf8)
{
    // SQLITE_TRANSIENT makes sqlite copy the bytes, so a temporary QByteArray can be bound.
    sqlite3_bind_text(fStmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void RawStmt::BindNull(int index)
{
    sqlite3_bind_null(fStmt, index);
}

int RawStmt::Walk(std::initializer_list<RawColumn> columns)
{
    int rows = 0;
    int rc;
    while ((rc = sqlite3_step(fStmt)) == SQLITE_ROW) {
        ++rows;
        int i = 0;
        for (const RawColumn c : columns) {
            switch (c) {
            case RawInt:
                // Each value is read and passed to DoNotOptimize, so the read is timed but nothing
                // is kept; i counts RawSkip columns too.
                benchmark::DoNotOptimize(sqlite3_column_int64(fStmt, i));
                break;
            case RawDouble:
                benchmark::DoNotOptimize(sqlite3_column_double(fStmt, i));
                break;
            case RawText:
                benchmark::DoNotOptimize(sqlite3_column_text(fStmt, i));
                benchmark::DoNotOptimize(sqlite3_column_bytes(fStmt, i));
                break;
            case RawSkip:
                break;
            }
            ++i;
        }
    }
    // The reset comes before Check, so the statement can run again even after a failed step; its
    // bindings stay in place.
    sqlite3_reset(fStmt);
    Check(sqlite3_db_handle(fStmt), rc);
    return rows;
}

QList<QStringList> RawStmt::Texts(std::initializer_list<RawColumn> columns)
{
    QList<QStringList> rows;
    int rc;
    while ((rc = sqlite3_step(fStmt)) == SQLITE_ROW) {
        QStringList row;
        int i = 0;
        for (const RawColumn c : columns) {
            switch (c) {
            case RawInt:
                row << QString::number(sqlite3_column_int64(fStmt, i));
                break;
            case RawDouble:
                // Doubles get one decimal, matching the number texts RationTexts builds.
                row << QString::number(sqlite3_column_double(fStmt, i), 'f', 1);
                break;
            case RawText:
                row << QString::fromUtf8(
                    reinterpret_cast<const char *>(sqlite3_column_text(fStmt, i)),
                    sqlite3_column_bytes(fStmt, i));
                break;
            case RawSkip:
                break;
            }
            ++i;
        }
        rows << row;
    }
    sqlite3_reset(fStmt);
    Check(sqlite3_db_handle(fStmt), rc);
    return rows;
}

std::vector<qint64> RawStmt::Keys()
{
    std::vector<qint64> keys;
    int rc;
    while ((rc = sqlite3_step(fStmt)) == SQLITE_ROW)
        keys.push_back(sqlite3_column_int64(fStmt, 0));
    sqlite3_reset(fStmt);
    Check(sqlite3_db_handle(fStmt), rc);
    return keys;
}

RawDb::RawDb(const BenchFolder &folder)
{
    const QByteArray file = folder.File(QStringLiteral("KKAL.mdb")).toUtf8();
    if (sqlite3_open_v2(file.constData(), &fDb, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open the bench folder's database");
    // A negative cache_size is a size in KiB, so the cache is set from the database file's size.
    const int kib = TConnection::PageCacheKiB(QFileInfo(QString::fromUtf8(file)).size());
    Exec(QStringLiteral("PRAGMA cache_size=-%1").arg(kib).toUtf8().constData());
}

RawDb::~RawDb()
{
    // close_v2 defers the close until statements still open on the connection are finalized.
    sqlite3_close_v2(fDb);
}

void RawDb::Exec(const char *sql) const
{
    Check(fDb, sqlite3_exec(fDb, sql, nullptr, nullptr, nullptr));
}

std::vector<qint64> RawDb::Column(const char *sql) const
{
    sqlite3_stmt *s = nullptr;
    Check(fDb, sqlite3_prepare_v2(fDb, sql, -1, &s, nullptr));
    std::vector<qint64> values;
    while (sqlite3_step(s) == SQLITE_ROW)
        values.push_back(sqlite3_column_int64(s, 0));
    sqlite3_finalize(s);
    return values;
}

QByteArray RawKeyList(std::vector<qint64> keys)
{
    std::sort(keys.begin(), keys.end());
    // The keys are sorted and deduplicated into a JSON array for json_each: {5, 3, 5} gives
    // "[3,5]", and an empty list gives "[]".
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    QByteArray text = "[";
    for (const qint64 key : keys)
        text += (text.size() > 1 ? "," : "") + QByteArray::number(key);
    return text + "]";
}

RawRationKeys RawRation1000Keys(const RawDb &db)
{
    // The statement of BenchRation1000: every fourth entry is in portions of its measure.
    sqlite3_stmt *s = nullptr;
    Check(db.Handle(),
          sqlite3_prepare_v2(db.Handle(),
                             "SELECT id_prod, id_mif FROM tab_mera WHERE id_mif % 97 = 0 "
                             "ORDER BY id_mif LIMIT 1000",
                             -1, &s, nullptr));
    RawRationKeys keys;
    for (int i = 0; sqlite3_step(s) == SQLITE_ROW; ++i) {
        keys.products.push_back(sqlite3_column_int64(s, 0));
        // Entries 0, 4, 8 and so on take the measure, so 1 000 rows give 250 measures.
        if (i % 4 == 0)
            keys.measures.push_back(sqlite3_column_int64(s, 1));
    }
    sqlite3_finalize(s);
    return keys;
}
