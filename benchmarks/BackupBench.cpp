// Copies of the large synthetic catalogue (about 35 MB): the start's daily copy (the online
// backup, the integrity check of the copy and its rename), which runs on a thread of its own
// once a day, and the check every start makes before anything reads the database (open, the
// program's tables, the file's length), which the window waits for. Each operation
// "x/program" has its twin "x/raw" doing the same straight through sqlite3.
#include "BenchSupport.h"
#include "RawSqlite.h"

#include "Backups.h"
#include "Restore.h"

#include <QFile>

#include <stdexcept>

namespace {

void RawExecAll(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    while (sqlite3_step(s) == SQLITE_ROW)
        benchmark::DoNotOptimize(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
}

} // namespace

static void BM_DailyCopy(benchmark::State &state)
{
    BenchFolder folder;
    const QString db = folder.File(QStringLiteral("KKAL.mdb"));
    const QString copy = folder.File(QStringLiteral("copy.mdb"));
    for (auto _ : state) {
        WriteCopy(db, copy);
        state.PauseTiming();
        QFile::remove(copy);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DailyCopy)->Name("backup/program")->Unit(benchmark::kMillisecond);

static void BM_DailyCopy_Raw(benchmark::State &state)
{
    BenchFolder folder;
    const QByteArray db = folder.File(QStringLiteral("KKAL.mdb")).toUtf8();
    const QByteArray copy = folder.File(QStringLiteral("copy.mdb")).toUtf8();
    for (auto _ : state) {
        sqlite3 *from = nullptr;
        sqlite3 *to = nullptr;
        sqlite3_open_v2(db.constData(), &from, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_open_v2(copy.constData(), &to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        sqlite3_backup *b = sqlite3_backup_init(to, "main", from, "main");
        sqlite3_backup_step(b, -1);
        sqlite3_backup_finish(b);
        sqlite3_close_v2(to);
        sqlite3_close_v2(from);
        sqlite3_open_v2(copy.constData(), &to, SQLITE_OPEN_READONLY, nullptr);
        RawExecAll(to, "PRAGMA integrity_check(10)");
        sqlite3_close_v2(to);
        state.PauseTiming();
        QFile::remove(QString::fromUtf8(copy));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DailyCopy_Raw)->Name("backup/raw")->Unit(benchmark::kMillisecond);

static void BM_StartCheck(benchmark::State &state)
{
    BenchFolder folder;
    const QString db = folder.File(QStringLiteral("KKAL.mdb"));
    for (auto _ : state)
        if (!DatabaseDamage(db).isEmpty())
            state.SkipWithError("the benchmark's database was taken for damaged");
}
BENCHMARK(BM_StartCheck)->Name("startcheck/program")->Unit(benchmark::kMillisecond);

static void BM_StartCheck_Raw(benchmark::State &state)
{
    BenchFolder folder;
    const QByteArray db = folder.File(QStringLiteral("KKAL.mdb")).toUtf8();
    const char *const tables[] = {
        "SELECT id_prod,naim_prod,kkal,bel,zir,ugl,id_grup FROM tab_prod",
        "SELECT id_grup,naim_grup,num_tv,id_parent FROM tab_grup",
        "SELECT id_mif,id_prod,naim_mera,g_mera,kkal_mera FROM tab_mera",
        "SELECT id,naim_rac FROM tab_nazv_rac",
        "SELECT id_mif,id_rac,vremy,id_prod,flag,g,id_porc,kol_porc,kkal,bel,zir,ugl FROM "
        "tab_racion",
    };
    for (auto _ : state) {
        sqlite3 *s = nullptr;
        sqlite3_open_v2(db.constData(), &s, SQLITE_OPEN_READWRITE, nullptr);
        for (const char *sql : tables) {
            sqlite3_stmt *stmt = nullptr;
            sqlite3_prepare_v2(s, sql, -1, &stmt, nullptr);
            sqlite3_finalize(stmt);
        }
        RawExecAll(s, "PRAGMA page_count");
        RawExecAll(s, "PRAGMA page_size");
        sqlite3_close_v2(s);
    }
}
BENCHMARK(BM_StartCheck_Raw)->Name("startcheck/raw")->Unit(benchmark::kMillisecond);
