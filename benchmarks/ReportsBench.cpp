// The two reports of a ration of 1 000 entries in 25 meals, with subtotals and Б, Ж, У: the
// forum mark-up text (within a frame, 16 ms), and the spreadsheet report through the office,
// once it runs (within 0.5 s) and from a cold start of the office (within 5 s).
#include "BenchSupport.h"

#include "CalcOffice.h"
#include "ExcelReport.h"
#include "ForumReport.h"
#include "Paths.h"
#include "RacionList.h"

#include <QFile>
#include <QLocale>

namespace {

// The lists' rows as the main window shows them, names without the catalogue.
TShownRation Shown1000()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    TArraySave rac;
    for (int i = 0; i < 1000; ++i) {
        const double vremy = (6 * 60 + (i / 40) * 30) / 1440.0;
        const TNutrients p{170, 5, 3, 20};
        rac.append(i % 4 != 0 ? GrammEntry(vremy, i + 1, 50 + i % 200, p)
                              : PorcEntry(vremy, i + 1, 1.5, i + 1, 120, 0, p));
    }
    const TRacNames names{
        [](qint32 id) { return std::optional(QStringLiteral("Продукт номер %1").arg(id)); },
        [](qint32) { return std::optional(QStringLiteral("стакан")); }};
    TShownRation shown;
    RacionRows(rac, true, names, [&](const TRacRow &row) {
        shown.rows.append({row.index < 0 ? TRacRowKind::Subtotal : TRacRowKind::Entry,
                           QStringList{row.time} + row.cells});
    });
    const QStringList totals = DayTotals(rac);
    shown.gramsRow = QStringList{QString(), QString(), QString()} + totals;
    shown.dayRow = QStringList{QString(), QString(), RacDayTotalText} + totals;
    shown.showBzu = true;
    return shown;
}

// A folder standing in for the executable's, holding the template.
struct TemplateFolder {
    BenchFolder folder;
    TemplateFolder()
    {
        QFile::copy(QStringLiteral(SYTOMIR_TEMPLATE), folder.File(QStringLiteral("1.xls")));
    }
};

} // namespace

static void BM_ForumText1000(benchmark::State &state)
{
    const TShownRation shown = Shown1000();
    for (auto _ : state)
        benchmark::DoNotOptimize(ForumText(shown));
    state.counters["rows"] = double(shown.rows.size());
}
BENCHMARK(BM_ForumText1000)->Unit(benchmark::kMillisecond);

static void BM_ExcelReport1000Running(benchmark::State &state)
{
    const TShownRation shown = Shown1000();
    TemplateFolder dir;
    TCalcOffice office;
    office.Start();
    for (auto _ : state)
        ExcelReport(office, shown, dir.folder.File(QStringLiteral("Рацион.xls")));
    state.counters["rows"] = double(shown.rows.size());
}
BENCHMARK(BM_ExcelReport1000Running)->Unit(benchmark::kMillisecond)->Iterations(5);

static void BM_ExcelReport1000Cold(benchmark::State &state)
{
    const TShownRation shown = Shown1000();
    TemplateFolder dir;
    TCalcOffice office;
    for (auto _ : state) {
        state.PauseTiming();
        office.Kill();
        state.ResumeTiming();
        ExcelReport(office, shown, dir.folder.File(QStringLiteral("Рацион.xls")));
    }
}
BENCHMARK(BM_ExcelReport1000Cold)->Unit(benchmark::kMillisecond)->Iterations(3);
