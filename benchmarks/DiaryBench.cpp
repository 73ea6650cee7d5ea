// The diary on the large synthetic catalogue with ten years of days (3 650 days of 15 entries):
// opening the diary window, moving to another day (its list and totals painted), moving to
// another month (its recorded days marked), and recording a ration of 30 entries as a day.
// Targets: opening within 50 ms, a day or a month within 5 ms, recording within 5 ms. Each
// operation "x/program" has its twin "x/raw" running the same statements straight through
// sqlite3, and the operations that show a day's rows a twin "x/paint" that also shows those rows
// in a plain table view at the size of the diary's list (PaintLimit.h).
#include "BenchSupport.h"
#include "PaintLimit.h"
#include "RawSqlite.h"

#include "DiaryData.h"
#include "UDnevnik.h"
#include "UMain.h"

#include <QCalendarWidget>
#include <QTableView>

#include <array>

namespace {

// Days in the middle of the diary's ten years, and the first day after them.
const QDate Shown(2022, 6, 15);
const QDate AfterDiary(2027, 1, 1);

// The keys of the shown day and the next, which the day benchmarks show in turn.
std::array<QByteArray, 2> ShownAndNext()
{
    return {DenKey(Shown).toUtf8(), DenKey(Shown.addDays(1)).toUtf8()};
}

QCalendarWidget *Calendar()
{
    return fDnevnik->findChild<QCalendarWidget *>(QStringLiteral("CalDnevnik"));
}

// The ration recorded: 30 entries in 5 meals over products spread through the catalogue.
TArraySave Ration30()
{
    TArraySave rac = BenchRation1000().mid(0, 30);
    for (int i = 0; i < rac.size(); ++i)
        rac[i].vremy = (8 * 60 + (i / 6) * 150) / 1440.0;
    return rac;
}

const char *const RawMonthSql = "SELECT DISTINCT den FROM tab_den_racion WHERE den BETWEEN "
                                ":first_den AND :last_den ORDER BY den";

// The days a calendar page marks: two weeks before its month to six weeks after its start.
std::pair<QByteArray, QByteArray> PageRange(const QDate &month)
{
    const QDate first(month.year(), month.month(), 1);
    return {DenKey(first.addDays(-14)).toUtf8(), DenKey(first.addDays(45)).toUtf8()};
}

// Reading a day: its weight and note and its entries, in one read transaction.
class RawDay {
public:
    explicit RawDay(const RawDb &db)
        : fBegin(db.Prepare("BEGIN")), fCommit(db.Prepare("COMMIT")),
          fDen(db.Prepare("SELECT ves,zametka FROM tab_den WHERE den=:den")),
          fEntries(db.Prepare("SELECT vremy,id_prod,flag,g,id_porc,kol_porc,kkal,bel,zir,ugl,"
                              "naim_prod,naim_mera FROM tab_den_racion WHERE den=:den "
                              "ORDER BY id_zap"))
    {
    }
    // The day's rows as a paint limit shows them: the entries laid out as a ration, with the
    // names stored in the rows.
    QList<QStringList> Rows(const QByteArray &den)
    {
        fBegin.Walk();
        fDen.Bind(1, den);
        fDen.Walk({RawDouble, RawText});
        fEntries.Bind(1, den);
        const QList<QStringList> cells =
            fEntries.Texts({RawText, RawInt, RawInt, RawInt, RawInt, RawText, RawText, RawText,
                            RawText, RawText, RawText, RawText});
        fCommit.Walk();
        TArraySave rac;
        QList<QStringList> names;
        for (const QStringList &c : cells) {
            TRacionItem x;
            x.vremy = c[0].toDouble();
            x.id_prod = c[1].toInt();
            x.flag = c[2] == QLatin1String("1");
            x.g = c[3].toInt();
            x.id_porc = c[4].toInt();
            x.kol_porc = c[5].toDouble();
            x.kkal = c[6].toDouble();
            x.bel = c[7].toDouble();
            x.zir = c[8].toDouble();
            x.ugl = c[9].toDouble();
            rac.append(x);
            names << QStringList{QStringLiteral("0"), c[1], c[10]};
            if (!x.flag)
                names << QStringList{QStringLiteral("1"), c[4], c[11]};
        }
        return RationTexts(rac, names).rows;
    }
    int Run(const QByteArray &den)
    {
        fBegin.Walk();
        fDen.Bind(1, den);
        fDen.Walk({RawDouble, RawText});
        fEntries.Bind(1, den);
        const int rows =
            fEntries.Walk({RawDouble, RawInt, RawInt, RawInt, RawInt, RawDouble, RawDouble,
                           RawDouble, RawDouble, RawDouble, RawText, RawText});
        fCommit.Walk();
        return rows;
    }

private:
    RawStmt fBegin, fCommit, fDen, fEntries;
};

// The size of the diary's list as the window opens on a bench folder.
QList<QSize> DayListSize()
{
    BenchForms forms;
    fDnevnik->Open();
    ProcessEvents();
    const QSize size = fDnevnik->findChild<QTableView *>(QStringLiteral("LVDen"))->size();
    fDnevnik->hide();
    return {size};
}

} // namespace

// The "Дневник" button on a closed window: the month's days marked, the day read and painted.
static void BM_DiaryOpen(benchmark::State &state)
{
    BenchForms forms;
    fDnevnik->Open();
    fDnevnik->ShowDay(Shown);
    ProcessEvents();
    for (auto _ : state) {
        state.PauseTiming();
        fDnevnik->hide();
        ProcessEvents();
        state.ResumeTiming();
        fDnevnik->Open();
        ProcessEvents();
    }
    state.counters["entries"] = ReadDen(Shown).entries.size();
}
BENCHMARK(BM_DiaryOpen)->Name("diaryopen/program")->Unit(benchmark::kMillisecond);

static void BM_DiaryOpen_Raw(benchmark::State &state)
{
    BenchFolder folder;
    RawDb db(folder);
    RawStmt month = db.Prepare(RawMonthSql);
    RawDay day(db);
    const auto [first, last] = PageRange(Shown);
    const QByteArray den = DenKey(Shown).toUtf8();
    for (auto _ : state) {
        month.Bind(1, first);
        month.Bind(2, last);
        month.Walk({RawText});
        day.Run(den);
    }
}
BENCHMARK(BM_DiaryOpen_Raw)->Name("diaryopen/raw")->Unit(benchmark::kMillisecond);

static void BM_DiaryOpen_Paint(benchmark::State &state)
{
    const QList<QSize> sizes = DayListSize();
    BenchFolder folder;
    RawDb db(folder);
    RawStmt month = db.Prepare(RawMonthSql);
    RawDay day(db);
    PaintLimit paint(sizes);
    const auto [first, last] = PageRange(Shown);
    // The program paints a window shown anew; a view shown the same rows again would paint
    // nothing, so two days take turns.
    const std::array<QByteArray, 2> dens = ShownAndNext();
    int n = 0;
    for (auto _ : state) {
        month.Bind(1, first);
        month.Bind(2, last);
        month.Walk({RawText});
        paint.Show(0, day.Rows(dens[++n % 2]));
    }
}
BENCHMARK(BM_DiaryOpen_Paint)->Name("diaryopen/paint")->Unit(benchmark::kMillisecond);

// A click on the next day of the page: the day's list and totals painted.
static void BM_DiaryDay(benchmark::State &state)
{
    BenchForms forms;
    fDnevnik->Open();
    fDnevnik->ShowDay(Shown);
    ProcessEvents();
    int n = 0;
    for (auto _ : state) {
        fDnevnik->ShowDay(Shown.addDays(++n % 2));
        ProcessEvents();
    }
}
BENCHMARK(BM_DiaryDay)->Name("diaryday/program")->Unit(benchmark::kMillisecond);

static void BM_DiaryDay_Raw(benchmark::State &state)
{
    BenchFolder folder;
    RawDb db(folder);
    RawDay day(db);
    const std::array<QByteArray, 2> dens = ShownAndNext();
    int n = 0;
    for (auto _ : state)
        day.Run(dens[++n % 2]);
}
BENCHMARK(BM_DiaryDay_Raw)->Name("diaryday/raw")->Unit(benchmark::kMillisecond);

static void BM_DiaryDay_Paint(benchmark::State &state)
{
    const QList<QSize> sizes = DayListSize();
    BenchFolder folder;
    RawDb db(folder);
    RawDay day(db);
    PaintLimit paint(sizes);
    const std::array<QByteArray, 2> dens = ShownAndNext();
    int n = 0;
    for (auto _ : state)
        paint.Show(0, day.Rows(dens[++n % 2]));
}
BENCHMARK(BM_DiaryDay_Paint)->Name("diaryday/paint")->Unit(benchmark::kMillisecond);

// The calendar turned to the next month and back, as its arrows do: the page's days marked.
static void BM_DiaryMonth(benchmark::State &state)
{
    BenchForms forms;
    fDnevnik->Open();
    fDnevnik->ShowDay(Shown);
    ProcessEvents();
    int n = 0;
    for (auto _ : state) {
        const QDate month = Shown.addMonths(++n % 2);
        Calendar()->setCurrentPage(month.year(), month.month());
        ProcessEvents();
    }
}
BENCHMARK(BM_DiaryMonth)->Name("diarymonth/program")->Unit(benchmark::kMillisecond);

static void BM_DiaryMonth_Raw(benchmark::State &state)
{
    BenchFolder folder;
    RawDb db(folder);
    RawStmt month = db.Prepare(RawMonthSql);
    const std::pair<QByteArray, QByteArray> pages[2] = {PageRange(Shown),
                                                        PageRange(Shown.addMonths(1))};
    int n = 0;
    for (auto _ : state) {
        const auto &[first, last] = pages[++n % 2];
        month.Bind(1, first);
        month.Bind(2, last);
        month.Walk({RawText});
    }
}
BENCHMARK(BM_DiaryMonth_Raw)->Name("diarymonth/raw")->Unit(benchmark::kMillisecond);

// "Записать текущий рацион" with 30 entries on a day without a record: the names read, the
// day written in one transaction, the day painted and the page marked anew.
static void BM_DiaryRecord(benchmark::State &state)
{
    BenchForms forms;
    fMain->CurrentRation().Load(-1, QString(), Ration30());
    fDnevnik->Open();
    ProcessEvents();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fDnevnik->ShowDay(AfterDiary.addDays(n++));
        ProcessEvents();
        state.ResumeTiming();
        fDnevnik->ButZapisatClick();
        ProcessEvents();
    }
    state.counters["entries"] = ReadDen(AfterDiary).entries.size();
}
BENCHMARK(BM_DiaryRecord)->Name("diaryrecord/program")->Unit(benchmark::kMillisecond);

namespace {

// Recording a day: the names of the products and measures, then the day's row, the old entries
// gone and the new ones written in one transaction.
class RawRecord {
public:
    RawRecord(const RawDb &db, const TArraySave &rac)
        : fRac(rac), fNames(db.Prepare("SELECT 0,id_prod,naim_prod FROM tab_prod WHERE id_prod IN "
                                       "(SELECT value FROM json_each(:prod)) UNION ALL "
                                       "SELECT 1,id_mif,naim_mera FROM tab_mera WHERE id_mif IN "
                                       "(SELECT value FROM json_each(:mera))")),
          fBegin(db.Prepare("BEGIN")), fCommit(db.Prepare("COMMIT")),
          fDen(db.Prepare("INSERT OR IGNORE INTO tab_den(den,zametka) VALUES(:den,'')")),
          fClear(db.Prepare("DELETE FROM tab_den_racion WHERE den=:den")),
          fEntry(db.Prepare("INSERT INTO tab_den_racion(den,vremy,id_prod,flag,g,id_porc,"
                            "kol_porc,kkal,bel,zir,ugl,naim_prod,naim_mera) VALUES(:den,:vremy,"
                            ":id_prod,:flag,:g,:id_porc,:kol_porc,:kkal,:bel,:zir,:ugl,"
                            ":naim_prod,:naim_mera)"))
    {
        std::vector<qint64> prods, meras;
        for (const TRacionItem &x : rac) {
            prods.push_back(x.id_prod);
            if (!x.flag)
                meras.push_back(x.id_porc);
        }
        fProdKeys = RawKeyList(prods);
        fMeraKeys = RawKeyList(meras);
    }
    void Run(const QByteArray &key)
    {
        fNames.Bind(1, fProdKeys);
        fNames.Bind(2, fMeraKeys);
        fNames.Walk({RawInt, RawInt, RawText});
        fBegin.Walk();
        fDen.Bind(1, key);
        fDen.Walk();
        fClear.Bind(1, key);
        fClear.Walk();
        for (const TRacionItem &x : fRac) {
            fEntry.Bind(1, key);
            fEntry.Bind(2, x.vremy);
            fEntry.Bind(3, qint64(x.id_prod));
            fEntry.Bind(4, qint64(x.flag));
            fEntry.Bind(5, qint64(x.g));
            fEntry.Bind(6, qint64(x.id_porc));
            fEntry.Bind(7, x.kol_porc);
            fEntry.Bind(8, x.kkal);
            fEntry.Bind(9, x.bel);
            fEntry.Bind(10, x.zir);
            fEntry.Bind(11, x.ugl);
            fEntry.Bind(12, QByteArray("Продукт"));
            if (x.flag)
                fEntry.BindNull(13);
            else
                fEntry.Bind(13, QByteArray("мера"));
            fEntry.Walk();
        }
        fCommit.Walk();
    }

private:
    TArraySave fRac;
    QByteArray fProdKeys, fMeraKeys;
    RawStmt fNames, fBegin, fCommit, fDen, fClear, fEntry;
};

// The 30 entries recorded, as the program's benchmark makes them.
TArraySave RawRation30()
{
    BenchForms forms(false);
    return Ration30();
}

} // namespace

// The day recorded, then read back and its page's days marked.
static void BM_DiaryRecord_Raw(benchmark::State &state)
{
    const TArraySave rac = RawRation30();
    BenchFolder folder;
    RawDb db(folder);
    RawRecord record(db, rac);
    RawStmt month = db.Prepare(RawMonthSql);
    RawDay day(db);
    int n = 0;
    for (auto _ : state) {
        const QDate date = AfterDiary.addDays(n++);
        const QByteArray key = DenKey(date).toUtf8();
        record.Run(key);
        day.Run(key);
        const auto [first, last] = PageRange(date);
        month.Bind(1, first);
        month.Bind(2, last);
        month.Walk({RawText});
    }
}
BENCHMARK(BM_DiaryRecord_Raw)->Name("diaryrecord/raw")->Unit(benchmark::kMillisecond);

static void BM_DiaryRecord_Paint(benchmark::State &state)
{
    const TArraySave rac = RawRation30();
    const QList<QSize> sizes = DayListSize();
    BenchFolder folder;
    RawDb db(folder);
    RawRecord record(db, rac);
    RawDay day(db);
    PaintLimit paint(sizes);
    int n = 0;
    for (auto _ : state) {
        const QByteArray key = DenKey(AfterDiary.addDays(n++)).toUtf8();
        record.Run(key);
        paint.Show(0, day.Rows(key));
    }
}
BENCHMARK(BM_DiaryRecord_Paint)->Name("diaryrecord/paint")->Unit(benchmark::kMillisecond);
