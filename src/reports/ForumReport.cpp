/*
 * Builds the ration as one string of forum bracket mark-up: a header row, one row per list row
 * with subtotals emphasised, a red day-total row and, with Б, Ж, У shown, a row of energy shares,
 * then the footer. The Cell helpers wrap text in [td] tags. Each opening string is paired with the
 * closing string that undoes its tags in reverse order.
 */
#include "ForumReport.h"

namespace {

QString Cell(const QString &text)
{
    return QStringLiteral("[td]") + text + QStringLiteral("[/td]");
}

// A cell with its text inside the given opening tags and their closing ones, inner last.
QString Cell(const QString &open, const QString &close, const QString &text)
{
    // E.g. Cell(Bold, BoldEnd, "8:00") gives "[td][b]8:00[/b][/td]".
    return QStringLiteral("[td]") + open + text + close + QStringLiteral("[/td]");
}

const QString Row = QStringLiteral("[tr]");
const QString RowEnd = QStringLiteral("[/tr]");
const QString Bold = QStringLiteral("[b]");
const QString BoldEnd = QStringLiteral("[/b]");
// Blue and Red nest [b] and [color] in opposite orders, so each End string fits only its own
// opening string.
const QString Blue = QStringLiteral("[b][color=blue]");
const QString BlueEnd = QStringLiteral("[/color][/b]");
const QString Red = QStringLiteral("[color=red][b]");
const QString RedEnd = QStringLiteral("[/b][/color]");
// Has no closing string of its own: it nests like Red, so RedEnd closes it.
const QString Share = QStringLiteral("[color=blue][b]");

} // namespace

QString ForumText(const TShownRation &rac)
{
    if (rac.rows.isEmpty())
        return QString();
    const bool bzu = rac.showBzu;
    QString t;
    // 160 characters per row plus 1024 only spares regrowth; a longer text still fits.
    t.reserve(rac.rows.size() * 160 + 1024);

    t += QStringLiteral("[FONT=courier new][table]") + Row + Cell(QStringLiteral("Время")) +
         Cell(QStringLiteral("продукт")) + Cell(QStringLiteral("порция")) +
         Cell(QStringLiteral("граммы")) + Cell(QStringLiteral("ккал"));
    if (bzu)
        t += Cell(QStringLiteral("Б")) + Cell(QStringLiteral("Ж")) + Cell(QStringLiteral("У"));
    t += RowEnd;

    for (const TRacShownRow &row : rac.rows) {
        const QStringList &r = row.cells;
        t += Row;
        if (row.kind == TRacRowKind::Subtotal) {
            // A subtotal shows "Итого:" in the portion column instead of the row's own portion
            // text.
            t += Cell(Bold, BoldEnd, r.value(CellTime)) + Cell(Bold, BoldEnd, r.value(CellProd)) +
                 Cell(Blue, BlueEnd, QStringLiteral("Итого:")) +
                 Cell(Blue, BlueEnd, r.value(CellGramm)) + Cell(Blue, BlueEnd, r.value(CellKkal));
            if (bzu)
                t += Cell(Blue, BlueEnd, r.value(CellBel)) + Cell(Blue, BlueEnd, r.value(CellZir)) +
                     Cell(Blue, BlueEnd, r.value(CellUgl));
        } else {
            // Relies on CellTime to CellKkal being consecutive enum values.
            for (int c = CellTime; c <= CellKkal; ++c)
                t += Cell(r.value(c));
            if (bzu)
                t += Cell(r.value(CellBel)) + Cell(r.value(CellZir)) + Cell(r.value(CellUgl));
        }
        t += RowEnd;
    }

    const QStringList &day = rac.dayRow;
    t += Row + Cell(day.value(CellTime)) + Cell(day.value(CellProd)) +
         Cell(Red, RedEnd, day.value(CellPorc)) +
         Cell(Red, RedEnd, day.value(CellGramm) + QStringLiteral("г")) +
         Cell(Red, RedEnd, day.value(CellKkal) + QStringLiteral("к"));
    // Б, Ж, У come from gramsRow, not dayRow, since dayRow may hold shares in percent there, and
    // the appended "г" fits grams only.
    if (bzu) {
        const QStringList &g = rac.gramsRow;
        t += Cell(Red, RedEnd, g.value(CellBel) + QStringLiteral("г")) +
             Cell(Red, RedEnd, g.value(CellZir) + QStringLiteral("г")) +
             Cell(Red, RedEnd, g.value(CellUgl) + QStringLiteral("г"));
    }
    t += RowEnd;

    if (bzu) {
        // Five padding cells put the shares under the Б, Ж, У columns.
        t += Row + Cell(QString()) + Cell(QString()) + Cell(Red, RedEnd, QString()) +
             Cell(Red, RedEnd, QString()) + Cell(Share, RedEnd, QString());
        for (const QString &share : ReportShares(rac.gramsRow))
            t += Cell(Share, RedEnd, share);
        t += RowEnd;
    }

    t += QStringLiteral("[/table][/FONT]Отчет составлен в программе [URL=") + SytomirSite +
         QStringLiteral("]Сытомир[/URL]");
    return t;
}
