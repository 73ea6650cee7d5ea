/*
 * Turns the ration as shown into an Excel 97 workbook through the office. ExcelReport checks the
 * template, starts the office and opens the template, then hands the open document to
 * WriteExcelSheet. WriteExcelSheet fills one row per list row from row 4 down, adds a total row
 * and, with Б, Ж, У shown, a shares row beneath it. The result is stored under a temporary name
 * beside the chosen file and renamed onto it only after the document is released.
 */
#include "ExcelReport.h"

#include "CalcOffice.h"
#include "Numbers.h"
#include "Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

// The spreadsheet's standard palette, as far as the report uses it.
constexpr int Red = 0xFF0000;         // 3
constexpr int Blue = 0x0000FF;        // 5
constexpr int Green = 0x008000;       // 10
constexpr int LightGreen = 0xCCFFCC;  // 35
constexpr int LightYellow = 0xFFFF99; // 36

// An address from the top-left cell's column and row to the bottom-right's, e.g. ('B', 4, 'F', 6)
// gives "B4:F6".
QString Range(QChar first, int row, QChar last, int lastRow)
{
    return QStringLiteral("%1%2:%3%4").arg(first).arg(row).arg(last).arg(lastRow);
}

// One row's span, e.g. ('B', 'I', 7) gives "B7:I7".
QString Range(QChar first, QChar last, int row)
{
    return Range(first, row, last, row);
}

} // namespace

QString ExcelTemplatePath()
{
    return AppDir() + QStringLiteral("1.xls");
}

QString ReportTitle(const QString &file)
{
    QString title = QFileInfo(file).fileName();
    // The search covers the whole name, not only its end: "a.xls.bak" gives "a.bak".
    const qsizetype at = title.indexOf(QStringLiteral(".xls"), 0, Qt::CaseSensitive);
    if (at >= 0)
        title.remove(at, 4);
    return title;
}

void WriteExcelSheet(TCalcDoc &doc, const TShownRation &rac, const QString &title)
{
    const bool bzu = rac.showBzu;
    const QChar last = bzu ? QLatin1Char('I') : QLatin1Char('F');
    const int n = int(rac.rows.size());
    const int first = 4;
    // T is the row just below the list: with 3 rows they fill rows 4 to 6, the totals go into row
    // 7 and the shares into row 8.
    const int T = n + first;
    // Follows the program's decimal separator, e.g. "0,0" when DecimalSeparator() gives a comma.
    const QString oneDecimal = QStringLiteral("0") + DecimalSeparator() + QStringLiteral("0");

    doc.SetValues(QStringLiteral("B2"), {{title}});

    // The list's rows in one block: texts in B to E, numbers from F on.
    QList<QVariantList> block;
    block.reserve(n);
    QStringList subtotals;
    for (int k = 0; k < n; ++k) {
        const QStringList &r = rac.rows[k].cells;
        // The first five values fill B to F: time, product, portion and grams stay text, and kcal
        // goes in as a number. With Б, Ж, У shown, three more numbers fill G to I, matching
        // `last`.
        QVariantList row{r.value(CellTime), r.value(CellProd), r.value(CellPorc),
                         r.value(CellGramm), StrToFloat(r.value(CellKkal))};
        if (bzu)
            row << StrToFloat(r.value(CellBel)) << StrToFloat(r.value(CellZir))
                << StrToFloat(r.value(CellUgl));
        block.append(row);
        // The sheet row is k + first, so a subtotal at index 2 becomes "B6:F6" or "B6:I6".
        if (rac.rows[k].kind == TRacRowKind::Subtotal)
            subtotals << Range(QLatin1Char('B'), last, k + first);
    }
    if (n > 0) {
        doc.SetValues(Range(QLatin1Char('B'), first, last, T - 1), block);
        doc.SetNumberFormat(Range(QLatin1Char('F'), first, last, T - 1), oneDecimal);
        // Each row framed with its verticals: together, a full grid over the block.
        doc.SetBorders(Range(QLatin1Char('B'), first, last, T - 1), TCalcDoc::FullGrid);
    }
    if (!subtotals.isEmpty()) {
        // The ranges are joined with ';' so font and fill are each set in one call, e.g.
        // "B5:I5;B9:I9".
        const QString ranges = subtotals.join(QLatin1Char(';'));
        doc.SetFont(ranges, Blue, true);
        doc.SetFill(ranges, LightYellow);
    }

    const QStringList &g = rac.gramsRow;
    // Totals start in column D: "Итого:" in D, grams in E, kcal in F and, with Б, Ж, У, their
    // grams in G to I. Each value comes from gramsRow as text with its unit appended.
    QVariantList total{QStringLiteral("Итого:"), g.value(CellGramm) + QStringLiteral("г"),
                       g.value(CellKkal) + QStringLiteral("кк")};
    if (bzu) {
        total << g.value(CellBel) + QStringLiteral("г") << g.value(CellZir) + QStringLiteral("г")
              << g.value(CellUgl) + QStringLiteral("г");
        doc.SetValues(Range(QLatin1Char('D'), QLatin1Char('I'), T), {total});
        doc.SetFont(Range(QLatin1Char('B'), QLatin1Char('I'), T), Red, true);
        doc.SetFont(Range(QLatin1Char('B'), QLatin1Char('I'), T + 1), Green, true);
        // ReportShares always returns three texts, so indexes 0 to 2 are in range.
        const QStringList shares = ReportShares(g);
        doc.SetValues(Range(QLatin1Char('G'), QLatin1Char('I'), T + 1),
                      {{shares[0], shares[1], shares[2]}});
        doc.SetNumberFormat(Range(QLatin1Char('G'), QLatin1Char('I'), T + 1),
                            oneDecimal + QStringLiteral("%"));
        doc.SetFill(Range(QLatin1Char('B'), T, QLatin1Char('I'), T + 1), LightGreen);
        doc.SetBorders(Range(QLatin1Char('B'), T, QLatin1Char('I'), T + 1), TCalcDoc::FullGrid);
        doc.SetBorders(QStringLiteral("B3:I3"), TCalcDoc::FrameAndVerticals);
    } else {
        const QString row = Range(QLatin1Char('B'), QLatin1Char('F'), T);
        doc.SetValues(Range(QLatin1Char('D'), QLatin1Char('F'), T), {total});
        doc.SetFont(row, Red, true);
        doc.SetFill(row, LightGreen);
        doc.SetBorders(row, TCalcDoc::FrameAndVerticals);
        doc.SetBorders(QStringLiteral("B3:F3"), TCalcDoc::FrameAndVerticals);
        doc.ClearContents(QStringLiteral("G3:I3"));
        doc.SetFill(QStringLiteral("G3:I3"), -1);
    }
}

void ExcelReport(TCalcOffice &office, const TShownRation &rac, const QString &file)
{
    // Returns before the template check, so an empty list neither needs the template nor starts
    // the office.
    if (rac.rows.isEmpty())
        return;
    const QString templ = ExcelTemplatePath();
    if (!QFileInfo(templ).isFile())
        throw EExcelConnectError(
            ExcelConnectText +
            QStringLiteral("Файл %1 не найден.").arg(QDir::toNativeSeparators(templ)));
    std::unique_ptr<TCalcDoc> doc;
    // Only start and open failures become EExcelConnectError; errors while writing or storing go
    // on unchanged.
    try {
        office.Start();
        doc = office.Open(templ);
    } catch (const EOfficeError &e) {
        throw EExcelConnectError(ExcelConnectText + e.Message());
    }
    // The workbook is stored under a name of its own beside the chosen one and takes the
    // chosen name only when it is whole: a failure leaves nothing half-written there, and a
    // file the user had under that name stays until it is replaced.
    const QFileInfo target(file);
    // E.g. "/home/u/Отчет.xls" in process 1234 gives "/home/u/.Отчет.xls.1234.part", in the same
    // folder as the target; the process id keeps two running copies apart.
    const QString part = target.absolutePath() + QStringLiteral("/.%1.%2.part")
                                                     .arg(target.fileName())
                                                     .arg(QCoreApplication::applicationPid());
    try {
        WriteExcelSheet(*doc, rac, ReportTitle(file));
        doc->StoreAsExcel97(part);
        // The document is released before the rename, so the stored file is renamed only after the
        // office is done with it.
        doc.reset();
        // POSIX rename replaces an existing target in one step, which is why an earlier file under
        // that name stays until this point.
        if (::rename(QFile::encodeName(part).constData(), QFile::encodeName(file).constData()) != 0)
            throw EOfficeError(QStringLiteral("Файл %1 не записан: он открыт в другой "
                                              "программе или папка недоступна.")
                                   .arg(QDir::toNativeSeparators(file)));
    } catch (...) {
        // The document goes first, then the possibly partial temporary file; the original failure
        // is rethrown.
        doc.reset();
        QFile::remove(part);
        throw;
    }
}
