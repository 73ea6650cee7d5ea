// The diary's charts on the large synthetic catalogue with ten years of days (3 650 days of 15
// entries and a weight on most days), against a norm of 2 100 kcal: switching the "Графики" tab
// between 365 and 90 days (both statements read, the shown chart drawn and painted), drawing
// and painting each chart over 365 days, and each chart's statement over 365 days. Targets:
// switching and drawing within 50 ms, each statement within 1,5 times its raw twin. Each
// operation "x/program" has its twin "x/raw" running the same statements straight through
// sqlite3; a drawing's twin is the statement it draws from, so that its line shows how much of
// it is the drawing.
#include "BenchSupport.h"
#include "RawSqlite.h"

#include "DiaryData.h"
#include "GrafikChart.h"
#include "Grafiki.h"
#include "Norma.h"
#include "UDnevnik.h"
#include "UGrafiki.h"

#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QTabWidget>

namespace {

// The last day of the periods, inside the diary's ten years; a period of the last days would
// leave them as the calendar moves on.
const QDate Last(2026, 12, 30);
const TPeriod Year{Last.addDays(-364), Last};
const TPeriod Quarter{Last.addDays(-89), Last};

const char *const RawSumsSql = "SELECT den,SUM(kkal),SUM(bel),SUM(zir),SUM(ugl) FROM "
                               "tab_den_racion WHERE den BETWEEN :first_den AND :last_den "
                               "GROUP BY den ORDER BY den";
const char *const RawVesSql = "SELECT den,ves FROM tab_den WHERE den BETWEEN :first_den AND "
                              ":last_den AND ves IS NOT NULL ORDER BY den";

// The keys a period's statements read from: its first day's week before it.
std::pair<QByteArray, QByteArray> Keys(const TPeriod &period)
{
    return {DenKey(period.first.addDays(-(AverageDays - 1))).toUtf8(),
            DenKey(period.last).toUtf8()};
}

int RawRead(RawStmt &statement, const TPeriod &period, std::initializer_list<RawColumn> columns)
{
    const auto [first, last] = Keys(period);
    statement.Bind(1, first);
    statement.Bind(2, last);
    return statement.Walk(columns);
}

void StoreNorma()
{
    TNorma norma;
    norma.kkal = 2100;
    WriteNorma(norma);
}

TGrafikiPanel *Panel()
{
    return fDnevnik->findChild<TGrafikiPanel *>();
}

QDateEdit *PeriodStart()
{
    return Panel()->findChild<QDateEdit *>(QStringLiteral("DEOt"));
}

// The diary window open on its "Графики" tab, showing the chart of this index over a year.
void OpenCharts(int chart)
{
    StoreNorma();
    fDnevnik->Open();
    fDnevnik->findChild<QTabWidget *>(QStringLiteral("TabDnevnik"))->setCurrentWidget(Panel());
    ProcessEvents();
    Panel()->findChild<QTabWidget *>(QStringLiteral("TabGrafik"))->setCurrentIndex(chart);
    Panel()->findChild<QDateEdit *>(QStringLiteral("DEDo"))->setDate(Year.last);
    PeriodStart()->setDate(Year.first);
    ProcessEvents();
}

const char *const Views[] = {"ChEnergiya", "ChBzu", "ChVes"};

// A chart of the year drawn into its view of the open tab as the tab draws it, and painted.
void DrawChart(benchmark::State &state, int chart)
{
    BenchForms forms;
    OpenCharts(chart);
    auto *view = Panel()->findChild<QChartView *>(QString::fromLatin1(Views[chart]));
    const TChartData data = ChartData(Year, ReadDaySums(Year), ReadDayVes(Year), ReadNorma());
    for (auto _ : state) {
        const TChartLook look = ChartLook(view);
        QChart *drawn = chart == 0   ? EnergyChart(data, look)
                        : chart == 1 ? BzuChart(data, false, look)
                                     : VesChart(data, look);
        QChart *old = view->chart();
        view->setChart(drawn);
        delete old;
        view->viewport()->repaint();
    }
    state.counters["days"] = double(data.days.size());
}

void ReadYearRaw(benchmark::State &state, const char *sql, std::initializer_list<RawColumn> columns)
{
    BenchFolder folder;
    RawDb db(folder);
    RawStmt statement = db.Prepare(sql);
    for (auto _ : state)
        RawRead(statement, Year, columns);
}

} // namespace

// The period's start moved between a year and a quarter before the same last day: both
// statements read, the Энергия chart drawn and painted.
static void BM_ChartsPeriod(benchmark::State &state)
{
    BenchForms forms;
    OpenCharts(0);
    int n = 0;
    for (auto _ : state) {
        PeriodStart()->setDate(++n % 2 ? Quarter.first : Year.first);
        ProcessEvents();
    }
}
BENCHMARK(BM_ChartsPeriod)->Name("chartsperiod/program")->Unit(benchmark::kMillisecond);

static void BM_ChartsPeriod_Raw(benchmark::State &state)
{
    BenchFolder folder;
    RawDb db(folder);
    RawStmt sums = db.Prepare(RawSumsSql);
    RawStmt weights = db.Prepare(RawVesSql);
    int n = 0;
    for (auto _ : state) {
        const TPeriod &period = ++n % 2 ? Quarter : Year;
        RawRead(sums, period, {RawText, RawDouble, RawDouble, RawDouble, RawDouble});
        RawRead(weights, period, {RawText, RawDouble});
    }
}
BENCHMARK(BM_ChartsPeriod_Raw)->Name("chartsperiod/raw")->Unit(benchmark::kMillisecond);

static void BM_EnergyDraw(benchmark::State &state)
{
    DrawChart(state, 0);
}
BENCHMARK(BM_EnergyDraw)->Name("energydraw/program")->Unit(benchmark::kMillisecond);

static void BM_EnergyDraw_Raw(benchmark::State &state)
{
    ReadYearRaw(state, RawSumsSql, {RawText, RawDouble, RawDouble, RawDouble, RawDouble});
}
BENCHMARK(BM_EnergyDraw_Raw)->Name("energydraw/raw")->Unit(benchmark::kMillisecond);

static void BM_BzuDraw(benchmark::State &state)
{
    DrawChart(state, 1);
}
BENCHMARK(BM_BzuDraw)->Name("bzudraw/program")->Unit(benchmark::kMillisecond);

static void BM_BzuDraw_Raw(benchmark::State &state)
{
    ReadYearRaw(state, RawSumsSql, {RawText, RawDouble, RawDouble, RawDouble, RawDouble});
}
BENCHMARK(BM_BzuDraw_Raw)->Name("bzudraw/raw")->Unit(benchmark::kMillisecond);

static void BM_VesDraw(benchmark::State &state)
{
    DrawChart(state, 2);
}
BENCHMARK(BM_VesDraw)->Name("vesdraw/program")->Unit(benchmark::kMillisecond);

static void BM_VesDraw_Raw(benchmark::State &state)
{
    ReadYearRaw(state, RawVesSql, {RawText, RawDouble});
}
BENCHMARK(BM_VesDraw_Raw)->Name("vesdraw/raw")->Unit(benchmark::kMillisecond);

// The statement of the Энергия and Б/Ж/У charts: a year's entries summed by day.
static void BM_SumsStatement(benchmark::State &state)
{
    BenchForms forms(false);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadDaySums(Year));
    state.counters["days"] = double(ReadDaySums(Year).size());
}
BENCHMARK(BM_SumsStatement)->Name("chartsums/program")->Unit(benchmark::kMillisecond);

static void BM_SumsStatement_Raw(benchmark::State &state)
{
    ReadYearRaw(state, RawSumsSql, {RawText, RawDouble, RawDouble, RawDouble, RawDouble});
}
BENCHMARK(BM_SumsStatement_Raw)->Name("chartsums/raw")->Unit(benchmark::kMillisecond);

// The statement of the Вес chart: a year's weights.
static void BM_VesStatement(benchmark::State &state)
{
    BenchForms forms(false);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadDayVes(Year));
    state.counters["days"] = double(ReadDayVes(Year).size());
}
BENCHMARK(BM_VesStatement)->Name("chartves/program")->Unit(benchmark::kMillisecond);

static void BM_VesStatement_Raw(benchmark::State &state)
{
    ReadYearRaw(state, RawVesSql, {RawText, RawDouble});
}
BENCHMARK(BM_VesStatement_Raw)->Name("chartves/raw")->Unit(benchmark::kMillisecond);
