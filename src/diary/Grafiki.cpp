/*
 * Turns the diary's stored meals and weights into what the charts and their texts show.
 * ReadDaySums and ReadDayVes fetch per-day rows in date order, starting AverageDays − 1 days
 * before the period, so that MovingAverage can also average the period's first days. ChartData
 * then walks the period day by day: it matches those rows, attaches the averages and counts the
 * period's statistics. The formatting functions turn days of TChartData into titles, tooltips and
 * the summary line, while DayTicks and ValueAxis choose the axis labels for the chart code.
 */
#include "Grafiki.h"

#include "DiaryData.h"
#include "Numbers.h"
#include "RacionList.h"
#include "UDM.h"

#include <algorithm>
#include <cmath>

namespace {

const QChar Minus(0x2212);

// The first day a period's statements read: the moving average of its first day takes in the
// six before it.
QDate ReadFrom(const TPeriod &period)
{
    return period.first.addDays(-(AverageDays - 1));
}

QDate KeyDate(const QString &key)
{
    return QDate::fromString(key, Qt::ISODate);
}

double Whole(double value)
{
    const double r = std::round(value);
    // Rounding −0.4 gives −0.0, which compares equal to 0 and comes back as plain 0.0, so no
    // negative zero reaches the formatting or a difference.
    return r == 0.0 ? 0.0 : r;
}

QString Kkal(double kkal)
{
    return WholeGrouped(kkal) + QStringLiteral(" ккал");
}

QString Grams(double grams)
{
    return FloatToStrOne(grams) + QStringLiteral(" г");
}

QString Percent(double share)
{
    return FloatToStrOne(share) + QStringLiteral(" %");
}

QString Kg(double ves)
{
    return FloatToStrOne(ves) + QStringLiteral(" кг");
}

QString Average(const std::optional<double> &average, const QString &text)
{
    return average ? QStringLiteral("\nСреднее за %1: %2").arg(DaysText(AverageDays), text)
                   : QString();
}

} // namespace

TPeriod LastDays(int days, const QDate &today)
{
    return {today.addDays(-(days - 1)), today};
}

QString PeriodError(const TPeriod &period)
{
    if (!period.first.isValid() || !period.last.isValid())
        return QStringLiteral("Введите обе даты периода");
    if (period.first > period.last)
        return QStringLiteral("Начало периода позже его конца");
    if (period.Days() > MaxPeriodDays)
        return QStringLiteral("Период должен быть не длиннее %1").arg(DaysText(MaxPeriodDays));
    return QString();
}

QList<TDaySums> ReadDaySums(const TPeriod &period)
{
    DiaryAccess();
    TQuery q(DM->ADOTrans);
    // Gives one row per recorded day with the sums of its entries. ORDER BY den matters because
    // ChartData and MovingAverage walk the rows assuming ascending dates; BETWEEN includes both
    // keys.
    q.SetSQL(QStringLiteral("SELECT den,SUM(kkal),SUM(bel),SUM(zir),SUM(ugl) FROM "
                            "tab_den_racion WHERE den BETWEEN :first_den AND :last_den "
                            "GROUP BY den ORDER BY den"));
    // Reads from the earlier start so the first days' averages take in the days before the period;
    // ChartData skips those extra rows.
    q.Bind(QStringLiteral("first_den"), DenKey(ReadFrom(period)));
    q.Bind(QStringLiteral("last_den"), DenKey(period.last));
    QList<TDaySums> days;
    for (q.OpenForward(); !q.Eof(); q.Next())
        days.append({KeyDate(q.FieldText(0)),
                     {q.FieldDouble(1), q.FieldDouble(2), q.FieldDouble(3), q.FieldDouble(4)}});
    return days;
}

QList<TDayVes> ReadDayVes(const TPeriod &period)
{
    DiaryAccess();
    TQuery q(DM->ADOTrans);
    q.SetSQL(QStringLiteral("SELECT den,ves FROM tab_den WHERE den BETWEEN :first_den AND "
                            ":last_den AND ves IS NOT NULL ORDER BY den"));
    q.Bind(QStringLiteral("first_den"), DenKey(ReadFrom(period)));
    q.Bind(QStringLiteral("last_den"), DenKey(period.last));
    QList<TDayVes> days;
    for (q.OpenForward(); !q.Eof(); q.Next())
        days.append({KeyDate(q.FieldText(0)), q.FieldDouble(1)});
    return days;
}

QList<std::optional<double>> MovingAverage(const QList<TDayValue> &values, const TPeriod &period)
{
    QList<std::optional<double>> averages;
    averages.reserve(period.Days());
    // The values of the week ending on the day are values[from, to); the sum is taken anew each
    // day, so that no rounding gathers over a long period.
    qsizetype from = 0, to = 0;
    // For each day the window holds the values dated from AverageDays − 1 days earlier up to the
    // day itself, and both indices only move forward. The average is over recorded values, not
    // calendar days: records of 100 and 300 in the window give 200 however many days have none.
    for (QDate day = period.first; day <= period.last; day = day.addDays(1)) {
        const QDate weekStart = day.addDays(-(AverageDays - 1));
        while (to < values.size() && values.at(to).date <= day)
            ++to;
        while (from < to && values.at(from).date < weekStart)
            ++from;
        double sum = 0;
        for (qsizetype k = from; k < to; ++k)
            sum += values.at(k).value;
        // A window without values gives nullopt rather than 0, so charts and tooltips leave the
        // average out.
        averages.append(to > from ? std::optional<double>(sum / double(to - from)) : std::nullopt);
    }
    return averages;
}

bool OverNorma(double kkal, const TNorma &norma)
{
    // Compares whole kilocalories, as the tooltip shows them: 2000.4 against a norm of 2000 is not
    // over, while 2000.6 rounds to 2001 and is. With no norm set, no day is over.
    return norma.IsSet() && Whole(kkal) > Whole(norma.kkal);
}

TChartData ChartData(const TPeriod &period, const QList<TDaySums> &sums,
                     const QList<TDayVes> &weights, const TNorma &norma)
{
    TChartData data;
    data.period = period;
    data.norma = norma;
    QList<TDayValue> kkal, ves;
    for (const TDaySums &d : sums)
        kkal.append({d.date, d.sums.kkal});
    for (const TDayVes &d : weights)
        ves.append({d.date, d.ves});
    const QList<std::optional<double>> kkalAverage = MovingAverage(kkal, period);
    const QList<std::optional<double>> vesAverage = MovingAverage(ves, period);
    data.days.reserve(period.Days());
    // Both iterators start at the first row on or after the period's start, past the extra days
    // read only for averages; this needs the rows sorted by date.
    auto s = std::lower_bound(sums.begin(), sums.end(), period.first,
                              [](const TDaySums &d, const QDate &date) { return d.date < date; });
    auto w = std::lower_bound(weights.begin(), weights.end(), period.first,
                              [](const TDayVes &d, const QDate &date) { return d.date < date; });
    TPeriodStat &stat = data.stat;
    std::optional<double> firstVes, lastVes;
    int i = 0;
    for (QDate date = period.first; date <= period.last; date = date.addDays(1), ++i) {
        TChartDay day;
        day.date = date;
        if (s != sums.end() && s->date == date) {
            day.sums = s->sums;
            day.kkalAverage = kkalAverage.at(i);
            day.over = OverNorma(s->sums.kkal, norma);
            ++stat.recorded;
            stat.over += day.over ? 1 : 0;
            stat.average.kkal += s->sums.kkal;
            stat.average.bel += s->sums.bel;
            stat.average.zir += s->sums.zir;
            stat.average.ugl += s->sums.ugl;
            ++s;
        }
        if (w != weights.end() && w->date == date) {
            day.ves = w->ves;
            day.vesAverage = vesAverage.at(i);
            if (!firstVes)
                firstVes = w->ves;
            lastVes = w->ves;
            ++stat.weighed;
            ++w;
        }
        data.days.append(day);
    }
    // The sums are divided by recorded days, not by period days: records of 1800 and 2200 in a
    // 30-day period average 2000.
    if (stat.recorded > 0) {
        TNutrients &a = stat.average;
        a = {a.kkal / stat.recorded, a.bel / stat.recorded, a.zir / stat.recorded,
             a.ugl / stat.recorded};
    }
    // Needs two weighings: the last weight in the period minus the first, so 82.4 then 80.9 gives
    // −1.5.
    if (stat.weighed > 1)
        stat.vesChange = *lastVes - *firstVes;
    return data;
}

TShares DayShares(const TNutrients &sums)
{
    // The grams are rounded to one decimal before the shares are taken, and the shares are parsed
    // back from their text. The bars therefore match the percentages the tooltips print.
    const QStringList shares =
        EnergyShares(RoundOne(sums.bel), RoundOne(sums.zir), RoundOne(sums.ugl));
    return {StrToFloat(shares.at(0)), StrToFloat(shares.at(1)), StrToFloat(shares.at(2))};
}

TShares NormaShares(const TNorma &norma)
{
    if (norma.vid == TNormaVid::Doli)
        return {norma.bel, norma.zir, norma.ugl};
    const QList<double> doli = GramsToDoli(norma.bel, norma.zir, norma.ugl);
    return {doli.at(0), doli.at(1), doli.at(2)};
}

QString PictureName(TGrafik grafik, const TPeriod &period)
{
    // Indexed by int(grafik), so this order must match the enumerators of TGrafik.
    static const QString names[] = {QStringLiteral("Энергия"), QStringLiteral("БЖУ"),
                                    QStringLiteral("Вес")};
    return QStringLiteral("%1 %2–%3.png")
        .arg(names[int(grafik)], DateText(period.first), DateText(period.last));
}

QString DaysText(int days)
{
    // Russian plural: 1, 21 and 101 take "день"; 2–4 and 22–24 take "дня"; 5–20 and 111 take
    // "дней".
    const int tens = days % 100;
    const int ones = days % 10;
    QString word = QStringLiteral("дней");
    if (ones == 1 && tens != 11)
        word = QStringLiteral("день");
    else if (ones >= 2 && ones <= 4 && (tens < 12 || tens > 14))
        word = QStringLiteral("дня");
    return WholeGrouped(days) + QLatin1Char(' ') + word;
}

QString SignedOne(double value)
{
    // Rounding comes first, so a value that shows as zero, such as −0.04, gets no sign; any other
    // value gets "+" or Minus.
    const double shown = RoundOne(value);
    if (shown == 0)
        return FloatToStrOne(0);
    return (shown < 0 ? QString(Minus) : QStringLiteral("+")) + FloatToStrOne(std::abs(shown));
}

QString StatLine(const TChartData &data)
{
    const TPeriodStat &stat = data.stat;
    if (stat.recorded == 0)
        return QStringLiteral("Нет записей за этот период");
    const TNutrients &a = stat.average;
    QString line = QStringLiteral("Дней с записью: %1 из %2. В среднем за день: %3, Б %4, Ж %5, "
                                  "У %6.")
                       .arg(IntToStr(stat.recorded), IntToStr(data.period.Days()), Kkal(a.kkal),
                            Grams(a.bel), Grams(a.zir), Grams(a.ugl));
    if (data.norma.IsSet())
        line += QStringLiteral(" Выше нормы %1: %2.")
                    .arg(Kkal(data.norma.kkal),
                         stat.over > 0 ? DaysText(stat.over) : QStringLiteral("ни одного дня"));
    else
        line += QStringLiteral(" Норма не задана.");
    return line;
}

QString EnergyTitle()
{
    return QStringLiteral("Энергия, ккал в день");
}

QString BzuTitle(bool shares)
{
    return shares ? QStringLiteral("Б/Ж/У, доли энергии в процентах")
                  : QStringLiteral("Б/Ж/У, граммы в день");
}

QString VesTitle(const TChartData &data)
{
    const std::optional<double> &change = data.stat.vesChange;
    if (!change)
        return QStringLiteral("Вес");
    // The change runs from the first to the last weighing within the period, but the title names
    // the length of the whole period.
    return QStringLiteral("Вес: %1 кг за %2").arg(SignedOne(*change), DaysText(data.period.Days()));
}

QString EnergyTip(const TChartDay &day, const TNorma &norma, const QDate &today)
{
    QString tip = DenTitle(day.date, today) + QLatin1Char('\n');
    if (!day.sums) {
        tip += QStringLiteral("Записи нет");
    } else {
        tip += Kkal(day.sums->kkal);
        if (day.over)
            tip += QStringLiteral(", больше нормы на ") +
                   WholeGrouped(Whole(day.sums->kkal) - Whole(norma.kkal));
    }
    return tip + Average(day.kkalAverage, day.kkalAverage ? Kkal(*day.kkalAverage) : QString());
}

QString BzuTip(const TChartDay &day, bool shares, const QDate &today)
{
    QString tip = DenTitle(day.date, today) + QLatin1Char('\n');
    if (!day.sums)
        return tip + QStringLiteral("Записи нет");
    if (shares) {
        const TShares s = DayShares(*day.sums);
        return tip + QStringLiteral("Белки %1\nЖиры %2\nУглеводы %3")
                         .arg(Percent(s.bel), Percent(s.zir), Percent(s.ugl));
    }
    return tip + QStringLiteral("Белки %1\nЖиры %2\nУглеводы %3")
                     .arg(Grams(day.sums->bel), Grams(day.sums->zir), Grams(day.sums->ugl));
}

QString VesTip(const TChartDay &day, const QDate &today)
{
    return DenTitle(day.date, today) + QLatin1Char('\n') +
           (day.ves ? Kg(*day.ves) : QStringLiteral("Вес не записан")) +
           Average(day.vesAverage, day.vesAverage ? Kg(*day.vesAverage) : QString());
}

QList<TTick> DayTicks(const TPeriod &period, int most)
{
    enum TStep { Day, TwoDays, Week, TwoWeeks, Month, TwoMonths, ThreeMonths };
    const auto labelled = [&](TStep step, const QDate &date, int index) {
        switch (step) {
        case Day:
            return true;
        case TwoDays:
            return index % 2 == 0;
        case Week:
            return date.dayOfWeek() == Qt::Monday;
        case TwoWeeks:
            // The parity of the week counted from the Julian day number picks every other Monday
            // whatever the period's start, so the labels stay on the same Mondays when the period
            // moves.
            return date.dayOfWeek() == Qt::Monday && (date.toJulianDay() / 7) % 2 == 0;
        case Month:
            return date.day() == 1;
        case TwoMonths:
            return date.day() == 1 && date.month() % 2 == 1;
        case ThreeMonths:
            return date.day() == 1 && date.month() % 3 == 1;
        }
        return false;
    };
    QList<TTick> ticks;
    // Spacings are tried from finest to coarsest, and the first with at most `most` labels wins;
    // if none fits, the three-monthly labels are kept. For 30 days with room for 10, daily (30)
    // and every other day (15) are too many, while Mondays give 4 or 5.
    for (const TStep step : {Day, TwoDays, Week, TwoWeeks, Month, TwoMonths, ThreeMonths}) {
        ticks.clear();
        int index = 0;
        for (QDate date = period.first; date <= period.last; date = date.addDays(1), ++index)
            if (labelled(step, date, index))
                ticks.append({double(index), date.toString(QStringLiteral("dd.MM"))});
        if (ticks.size() <= most)
            break;
    }
    return ticks;
}

TValueAxis ValueAxis(double low, double high, int most)
{
    // An empty or reversed range becomes one unit wide and at least one interval is allowed, so
    // the logarithm below gets a positive argument.
    if (high <= low)
        high = low + 1;
    most = std::max(most, 1);
    // Steps of 1, 2 and 5 times a power of ten, from the least that could do upwards.
    const auto steps = [&](double step) {
        // Counts the intervals between the step multiples at or below low and at or above high;
        // the 1e-9 margins stop a quotient such as 5.0000000001 from adding a step.
        return std::ceil(high / step - 1e-9) - std::floor(low / step + 1e-9);
    };
    // A tenth is the finest step a label shows.
    double power = std::max(0.1, std::pow(10.0, std::floor(std::log10((high - low) / most))));
    double step = power;
    // Steps run 1, 2, 5, 10, 20, 50 … times the starting power until the count fits. For 0 to 2205
    // with 6 labels the power is 100: a step of 100 gives 23 intervals, 200 gives 12 and 500 gives
    // 5, so the ticks are 0, 500, …, 2500.
    for (int k = 0; steps(step) > most; ++k) {
        static constexpr double Factors[3] = {2, 5, 10};
        step = Factors[k % 3] * power;
        if (k % 3 == 2)
            power *= 10;
    }
    TValueAxis axis;
    axis.min = std::floor(low / step + 1e-9) * step;
    axis.max = std::ceil(high / step - 1e-9) * step;
    const bool whole = step >= 1;
    // lround absorbs floating error in the quotient, so the last tick lands on max.
    const int count = int(std::lround((axis.max - axis.min) / step));
    for (int k = 0; k <= count; ++k) {
        const double value = axis.min + k * step;
        axis.ticks.append({value, whole ? WholeGrouped(value) : FloatToStrOne(value)});
    }
    return axis;
}
