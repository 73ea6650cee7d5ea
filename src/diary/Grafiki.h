#pragma once

#include "Norma.h"
#include "UMy.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// The charts of the diary without their window: what a period's days sum to, read in one
// statement per chart, the moving averages, the period's statistics, and the texts of the axes,
// titles and tool tips.

// Days from `first` to `last`, both included.
struct TPeriod {
    QDate first, last;
    int Days() const { return int(first.daysTo(last)) + 1; }
    bool operator==(const TPeriod &) const = default;
};
// The last `days` days up to `today`, today included.
TPeriod LastDays(int days, const QDate &today);
// The longest period the charts draw: a day per bar stays wide enough to point at.
constexpr int MaxPeriodDays = 366;
// Empty for a period the charts can draw; otherwise what is wrong with it.
QString PeriodError(const TPeriod &period);

// The days the moving averages reach back before a period's first day.
constexpr int AverageDays = 7;

// A recorded day's entries summed: kcal and Б, Ж, У.
struct TDaySums {
    QDate date;
    TNutrients sums;
};
// A day's recorded weight, kg.
struct TDayVes {
    QDate date;
    double ves = 0;
};

// The recorded days of the period, and of the days before it that its first days' moving
// average takes in, in date order; one statement that sums the entries by day. The Энергия and
// Б/Ж/У charts and the statistics under them are drawn from it.
QList<TDaySums> ReadDaySums(const TPeriod &period);
// The recorded weights of the period and of the days before it that the moving average takes
// in, in date order; the Вес chart's statement.
QList<TDayVes> ReadDayVes(const TPeriod &period);

// A value of some days, in date order.
struct TDayValue {
    QDate date;
    double value = 0;
};
// For each day of the period, the average of the values of that day and of the six days before
// it that have one; none for a day whose week has none.
QList<std::optional<double>> MovingAverage(const QList<TDayValue> &values, const TPeriod &period);

// Whether a day's kcal are above the norm, as the day's totals say it: in whole kcal. Never
// without a norm.
bool OverNorma(double kkal, const TNorma &norma);

// A day of the period as the charts draw it.
struct TChartDay {
    QDate date;
    std::optional<TNutrients> sums; // none: no record
    std::optional<double> ves;      // none: no weight recorded
    // The moving averages, on the days that have a value of their own: the lines run through
    // them, from one such day to the next.
    std::optional<double> kkalAverage;
    std::optional<double> vesAverage;
    bool over = false; // kcal above the norm
};

// The period's statistics over its recorded days.
struct TPeriodStat {
    int recorded = 0;   // days with a record
    TNutrients average; // per recorded day
    int over = 0;       // recorded days above the norm
    int weighed = 0;    // days with a weight
    // The last weight of the period less its first; none with fewer than two.
    std::optional<double> vesChange;
};

// Everything the charts of a period show, a day at a time.
struct TChartData {
    TPeriod period;
    TNorma norma;
    QList<TChartDay> days; // every day of the period, in order
    TPeriodStat stat;
};
// The period's days from what the two statements read (days outside the period only feed the
// moving averages) against the norm.
TChartData ChartData(const TPeriod &period, const QList<TDaySums> &sums,
                     const QList<TDayVes> &weights, const TNorma &norma);

// Shares of energy of a day's Б, Ж, У in percent, as the day's totals show them.
struct TShares {
    double bel = 0, zir = 0, ugl = 0;
};
TShares DayShares(const TNutrients &sums);
// The norm's Б, Ж, У as shares of its energy.
TShares NormaShares(const TNorma &norma);

// The charts, in the order of their tabs.
enum class TGrafik { Energiya, Bzu, Ves };
// The name a picture of a chart is offered under: "Энергия 13.11.2026–12.12.2026.png".
QString PictureName(TGrafik grafik, const TPeriod &period);

// "1 день", "3 дня", "30 дней".
QString DaysText(int days);
// A signed change, with a real minus: "−1,4", "+0,6", "0,0".
QString SignedOne(double value);

// The line under the charts: the average per recorded day and the days above the norm.
QString StatLine(const TChartData &data);
// The charts' titles.
QString EnergyTitle();
QString BzuTitle(bool shares);
// "Вес: −1,4 кг за 30 дней"; "Вес" without two weights.
QString VesTitle(const TChartData &data);

// What a chart shows of a day when the pointer is over it: the day, then its values.
QString EnergyTip(const TChartDay &day, const TNorma &norma, const QDate &today);
QString BzuTip(const TChartDay &day, bool shares, const QDate &today);
QString VesTip(const TChartDay &day, const QDate &today);

// A labelled place on an axis.
struct TTick {
    double value = 0;
    QString label;
    bool operator==(const TTick &) const = default;
};
// The days of a period that its axis labels ("12.12"), by the index of the day: every day, every
// other day, Mondays, every other Monday, the first of every month, of every second or third
// month, the first step that needs at most `most` labels.
QList<TTick> DayTicks(const TPeriod &period, int most);
// An axis from `low` to `high` in steps of one, two or five times a power of ten, at most
// `most` steps; its labels are whole numbers grouped ("2 000") unless the step is a fraction.
struct TValueAxis {
    double min = 0, max = 0;
    QList<TTick> ticks;
};
TValueAxis ValueAxis(double low, double high, int most);
