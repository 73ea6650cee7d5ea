/*
 * Turns diary days into a CSV byte array and a rich-text document. Both rebuild, for each day,
 * look-ups from the names stored with its entries, so deleted products keep their recorded names.
 * DayTable feeds those names to RacionRows and DayTotals, the same sources the ration list uses.
 * NormaTable compares the day with the norm through NormaRows. Cell is the one place where a text
 * is HTML-escaped and wrapped in a table cell. DiaryCsv numbers the meals itself and adds a
 * weight-and-note record after a day's entries.
 */
#include "DiaryExport.h"

#include "Csv.h"
#include "Numbers.h"
#include "RacionList.h"
#include "RacionModel.h"

namespace {

// Numbers in both outputs use the comma as the decimal separator.
const QChar Comma(QLatin1Char(','));

QString Escaped(const QString &text)
{
    // Escaping comes first, so the inserted "<br>" tags are not escaped themselves.
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>"));
}

// The portion cell of an entry as the ration list shows it, its count with the comma.
QString PortionCell(const TDenEntry &e)
{
    const TRacionItem &x = e.item;
    // A gram entry shows its grams, for example g = 150 as "150г".
    if (x.flag)
        return IntToStr(x.g) + QStringLiteral("г");
    // When the entry names no measure, or its recorded measure name is gone, the deleted-measure
    // text is shown.
    if (!NamesMeasure(x) || !e.mera)
        return RacDeletedMeraText;
    // A portion entry shows its count, " * " and the measure name recorded with the day.
    return FloatToStr(x.kol_porc, Comma) + QStringLiteral(" * ") + *e.mera;
}

QString Cell(const QString &tag, const QString &text, bool right, bool bold = false)
{
    // Example: Cell("td", "a<b", true) gives <td align="right">a&lt;b</td>.
    QString cell = QLatin1Char('<') + tag;
    if (right)
        cell += QStringLiteral(" align=\"right\"");
    cell += QLatin1Char('>');
    const QString shown = Escaped(text);
    cell += bold ? QStringLiteral("<b>") + shown + QStringLiteral("</b>") : shown;
    return cell + QStringLiteral("</") + tag + QLatin1Char('>');
}

// The day's entries with the meals' subtotals and the day's totals, as the ration list and
// its totals show them.
QString DayTable(const TDen &den)
{
    // Names come from the record, not the current catalogue, keyed by product and measure id.
    QHash<qint32, std::optional<QString>> prods, meras;
    for (const TDenEntry &e : den.entries) {
        prods.insert(e.item.id_prod, e.prod);
        meras.insert(e.item.id_porc, e.mera);
    }
    const TRacNames names{[&](qint32 id) { return prods.value(id); },
                          [&](qint32 id) { return meras.value(id); }};
    // These are the same captions TDenModel uses, so the printed table matches the diary list.
    const QList<TListModel::TColumn> columns = RacColumns(QStringLiteral("Граммы"));
    QString html = QStringLiteral(
        "<table width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><thead><tr>");
    for (const TListModel::TColumn &c : columns)
        html += Cell(QStringLiteral("th"), c.caption, c.align & Qt::AlignRight);
    html += QStringLiteral("</tr></thead>");
    RacionRows(den.Items(), true, names, [&](const TRacRow &row) {
        // A negative index marks a meal's subtotal, which is shaded and drawn in bold.
        const bool subtotal = row.index < 0;
        html += subtotal ? QStringLiteral("<tr bgcolor=\"#e8e8e8\">") : QStringLiteral("<tr>");
        html += Cell(QStringLiteral("td"), row.time, false);
        // Cell k belongs to column k + 1, because column 0 holds the time.
        for (int k = 0; k < row.cells.size(); ++k)
            html += Cell(QStringLiteral("td"), row.cells.at(k),
                         columns.at(k + 1).align & Qt::AlignRight, subtotal);
        html += QStringLiteral("</tr>");
    });
    const QStringList totals = DayTotals(den.Items());
    // The totals row fills its first three columns with two empty cells and the label, and puts
    // one bold, right-aligned cell for each total after them.
    html += QStringLiteral("<tr bgcolor=\"#d0d0d0\">") +
            Cell(QStringLiteral("td"), QString(), false) +
            Cell(QStringLiteral("td"), QString(), false) +
            Cell(QStringLiteral("td"), RacDayTotalText, false, true);
    for (const QString &total : totals)
        html += Cell(QStringLiteral("td"), total, true, true);
    return html + QStringLiteral("</tr></table>");
}

// The day against the norm, as the diary window's totals show it.
QString NormaTable(const TDen &den, const TNorma &norma)
{
    // Row i is labelled names[i], so the rows follow the order kcal, protein, fat, carbohydrates.
    const QList<TNormaRow> rows = NormaRows(den.Items(), norma);
    const QString names[] = {QStringLiteral("Ккал"), QStringLiteral("Белки, г"),
                             QStringLiteral("Жиры, г"), QStringLiteral("Углеводы, г")};
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\"><tr>") +
                   Cell(QStringLiteral("th"), QString(), false) +
                   Cell(QStringLiteral("th"), QStringLiteral("Съедено"), true) +
                   Cell(QStringLiteral("th"), QStringLiteral("Норма"), true) +
                   Cell(QStringLiteral("th"), QStringLiteral("Осталось"), true) +
                   Cell(QStringLiteral("th"), QStringLiteral("От нормы"), true) +
                   QStringLiteral("</tr>");
    for (int i = 0; i < rows.size(); ++i) {
        const TNormaRow &r = rows.at(i);
        // Bold marks the left-over amount and the percentage on a row that exceeds the norm.
        html +=
            QStringLiteral("<tr>") + Cell(QStringLiteral("td"), names[i], false) +
            Cell(QStringLiteral("td"), r.eaten, true) + Cell(QStringLiteral("td"), r.norm, true) +
            Cell(QStringLiteral("td"), r.left, true, r.over) +
            Cell(QStringLiteral("td"), IntToStr(r.percent) + QStringLiteral(" %"), true, r.over) +
            QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

} // namespace

QString PeriodText(const QDate &first, const QDate &last)
{
    return QStringLiteral("с ") + DateText(first) + QStringLiteral(" по ") + DateText(last);
}

QStringList DiaryCsvColumns()
{
    // Twelve columns. Entry records leave the last two empty, and weight records fill only the
    // date and those two.
    return {QStringLiteral("Дата"),    QStringLiteral("Время"),   QStringLiteral("Приём пищи"),
            QStringLiteral("Продукт"), QStringLiteral("Порция"),  QStringLiteral("Граммы"),
            QStringLiteral("Ккал"),    QStringLiteral("Б"),       QStringLiteral("Ж"),
            QStringLiteral("У"),       QStringLiteral("Вес, кг"), QStringLiteral("Заметка")};
}

QByteArray DiaryCsv(const QList<TDen> &days)
{
    const QChar separator(QLatin1Char(';'));
    const QString end = QStringLiteral("\r\n");
    QString text = CsvRecord(DiaryCsvColumns(), separator) + end;
    for (const TDen &den : days) {
        const QString date = DateText(den.date);
        // The meal number rises each time the meal key changes between consecutive entries.
        // Example: keys A, A, B give meals 1, 1, 2, and a later return to A would give 3.
        int meal = 0;
        // Starting at -1 makes the first entry open meal 1 for any meal key other than -1.
        int mealKey = -1;
        for (const TDenEntry &e : den.entries) {
            const TRacionItem &x = e.item;
            if (MealKey(x.vremy) != mealKey) {
                mealKey = MealKey(x.vremy);
                ++meal;
            }
            // When the entry names no product, or its recorded name is gone, the deleted-product
            // text is used.
            const QString prod = NamesProduct(x) && e.prod ? *e.prod : RacDeletedProdText;
            text += CsvRecord({date, VremyText(x.vremy), IntToStr(meal), prod, PortionCell(e),
                               IntToStr(x.g), FloatToStrOne(x.kkal, Comma),
                               FloatToStrOne(x.bel, Comma), FloatToStrOne(x.zir, Comma),
                               FloatToStrOne(x.ugl, Comma), QString(), QString()},
                              separator) +
                    end;
        }
        if (den.ves || !den.zametka.isEmpty()) {
            // Ten empty fields with the date in the first; appending the weight and the note makes
            // twelve, matching the captions.
            QStringList record(DiaryCsvColumns().size() - 2);
            record[0] = date;
            record << (den.ves ? FloatToStrOne(*den.ves, Comma) : QString()) << den.zametka;
            text += CsvRecord(record, separator) + end;
        }
    }
    // The UTF-8 byte-order mark is put before the text.
    return QByteArray("\xef\xbb\xbf") + text.toUtf8();
}

QString DiaryDocument(const QList<TDen> &days, const TNorma &norma)
{
    QString html = QStringLiteral("<html><body>");
    for (const TDen &den : days) {
        html +=
            QStringLiteral("<h3>") + Escaped(DenTitle(den.date, QDate())) + QStringLiteral("</h3>");
        // A day with no entries gets a sentence instead of tables; its weight and note still
        // follow.
        if (den.entries.isEmpty()) {
            html += QStringLiteral("<p>Записей о еде нет.</p>");
        } else {
            html += DayTable(den);
            html += QStringLiteral("<p></p>");
            // The norm table appears only when a norm is set.
            if (norma.IsSet())
                html += NormaTable(den, norma);
        }
        QStringList lines;
        if (den.ves)
            lines << QStringLiteral("Вес: ") + FloatToStrOne(*den.ves) + QStringLiteral(" кг");
        if (!den.zametka.isEmpty())
            lines << QStringLiteral("Заметка: ") + den.zametka;
        for (const QString &line : lines)
            html += QStringLiteral("<p>") + Escaped(line) + QStringLiteral("</p>");
    }
    return html + QStringLiteral("</body></html>");
}
