// Handing data in and out on the large synthetic catalogue (100 000 products, ten years of
// diary): importing a table of 10 000 products, each with a household measure besides its
// "100г", read, judged against the catalogue and written in one transaction (target: 2 s); and
// a year of the diary written as a CSV table. Each operation "x/program" has its twin "x/raw"
// running the writes, or the reads, straight through sqlite3.
#include "BenchSupport.h"
#include "RawSqlite.h"

#include "DiaryData.h"
#include "DiaryExport.h"
#include "ProductImport.h"

namespace {

constexpr int ImportRows = 10000;

// A table of products none of the catalogue's names, new on every run (`run`).
QByteArray ImportTable(int run)
{
    QString text = QStringLiteral("Название;Ккал;Б;Ж;У;Группа;Меры\r\n");
    for (int i = 0; i < ImportRows; ++i)
        text += QStringLiteral("Импорт %1-%2;%3,5;%4,2;%5;%6,1;Группа импорта %7;стакан=200\r\n")
                    .arg(run)
                    .arg(i)
                    .arg(100 + i % 700)
                    .arg(i % 30)
                    .arg(i % 20)
                    .arg(i % 40)
                    .arg(i % 10);
    return text.toUtf8();
}

const QDate YearFirst(2025, 1, 1);
const QDate YearLast(2025, 12, 31);

} // namespace

static void BM_Import(benchmark::State &state)
{
    BenchForms forms(false);
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QByteArray table = ImportTable(run++);
        state.ResumeTiming();
        const TImportPlan plan = PlanImport(table, ReadImportCatalogue());
        StoreImport(ImportWrites(plan, false));
    }
}
BENCHMARK(BM_Import)->Name("import10k/program")->Unit(benchmark::kMillisecond);

static void BM_Import_Raw(benchmark::State &state)
{
    BenchFolder folder;
    RawDb db(folder);
    RawStmt products = db.Prepare("SELECT id_prod,naim_prod,kkal FROM tab_prod");
    RawStmt groups = db.Prepare("SELECT id_grup,naim_grup,id_parent FROM tab_grup");
    RawStmt prod =
        db.Prepare("INSERT INTO tab_prod(naim_prod,kkal,bel,zir,ugl,id_grup) VALUES(?,?,?,?,?,?)");
    RawStmt mera =
        db.Prepare("INSERT INTO tab_mera(id_prod,naim_mera,g_mera,kkal_mera) VALUES(?,?,?,?)");
    int run = 0;
    for (auto _ : state) {
        products.Walk({RawInt, RawText, RawDouble});
        groups.Walk({RawInt, RawText, RawInt});
        db.Exec("BEGIN");
        for (int i = 0; i < ImportRows; ++i) {
            const double kkal = 100.5 + i % 700;
            prod.Bind(1, QStringLiteral("Импорт %1-%2").arg(run).arg(i).toUtf8());
            prod.Bind(2, kkal);
            prod.Bind(3, (i % 30) + 0.2);
            prod.Bind(4, double(i % 20));
            prod.Bind(5, (i % 40) + 0.1);
            prod.Bind(6, qint64(1));
            prod.Walk();
            const qint64 id = sqlite3_last_insert_rowid(db.Handle());
            mera.Bind(1, id);
            mera.Bind(2, QByteArray("100г"));
            mera.Bind(3, qint64(100));
            mera.Bind(4, kkal);
            mera.Walk();
            mera.Bind(2, QByteArray("стакан"));
            mera.Bind(3, qint64(200));
            mera.Bind(4, kkal * 2);
            mera.Walk();
        }
        db.Exec("COMMIT");
        ++run;
    }
}
BENCHMARK(BM_Import_Raw)->Name("import10k/raw")->Unit(benchmark::kMillisecond);

static void BM_CsvYear(benchmark::State &state)
{
    BenchForms forms(false);
    for (auto _ : state)
        benchmark::DoNotOptimize(DiaryCsv(ReadPeriod(YearFirst, YearLast)));
}
BENCHMARK(BM_CsvYear)->Name("csvyear/program")->Unit(benchmark::kMillisecond);

static void BM_CsvYear_Raw(benchmark::State &state)
{
    BenchFolder folder;
    RawDb db(folder);
    RawStmt days = db.Prepare("SELECT den,ves,zametka FROM tab_den WHERE den BETWEEN ? AND ? AND "
                              "(ves IS NOT NULL OR zametka<>'')");
    RawStmt entries = db.Prepare(
        "SELECT den,vremy,id_prod,flag,g,id_porc,kol_porc,kkal,bel,zir,ugl,naim_prod,naim_mera "
        "FROM tab_den_racion WHERE den BETWEEN ? AND ? ORDER BY den,id_zap");
    for (RawStmt *s : {&days, &entries}) {
        s->Bind(1, DenKey(YearFirst).toUtf8());
        s->Bind(2, DenKey(YearLast).toUtf8());
    }
    for (auto _ : state) {
        db.Exec("BEGIN");
        days.Walk({RawText, RawDouble, RawText});
        entries.Walk({RawText, RawDouble, RawInt, RawInt, RawInt, RawInt, RawDouble, RawDouble,
                      RawDouble, RawDouble, RawDouble, RawText, RawText});
        db.Exec("COMMIT");
    }
}
BENCHMARK(BM_CsvYear_Raw)->Name("csvyear/raw")->Unit(benchmark::kMillisecond);
