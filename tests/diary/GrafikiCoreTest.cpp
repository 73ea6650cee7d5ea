// The diary's charts without windows: the moving averages and the period's statistics over
// tables of days (gaps, a single day, no days at all, days before the period), the texts of the
// line under the charts, the weight's title and the tool tips, the axes' labels, the periods
// the charts take, and the two statements on a database of days inside, before and after a
// period.
#include "DiaryData.h"
#include "Grafiki.h"
#include "Norma.h"
#include "Numbers.h"
#include "TestSupport.h"
#include "UDM.h"

#include <QLocale>
#include <QtTest>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// Russian number formatting puts this no-break space between thousands, as in "2 150 ккал", so the
// expected texts below build it in with this constant.
const QChar Nbsp(0x00a0);
// The weight title shows a loss with this minus sign, not with an ASCII hyphen.
const QChar Minus(0x2212);
// The period of the tables: ten days, and the six before it that the averages reach back to.
const TPeriod Period{QDate(2026, 12, 1), QDate(2026, 12, 10)};

// A table of days: "before | period", a value or "-" for each day, the six days before the
// period first.
QList<TDayValue> Values(const QString &table)
{
    // The bar only splits the table visually: both halves are joined back into one sequence of
    // cells, so "a b | c" reads the same as "a b c".
    const QStringList halves = table.split(QLatin1Char('|'));
    const QStringList cells = (halves.at(0) + QLatin1Char(' ') + halves.at(1))
                                  .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QList<TDayValue> values;
    // The first cell falls AverageDays - 1 days before Period.first, so with six cells before the
    // bar the first cell after it lands on the period's first day.
    QDate day = Period.first.addDays(-(AverageDays - 1));
    // Every cell, "-" included, advances the date by one day, so "-" makes a gap rather than
    // shifting later values earlier.
    for (const QString &cell : cells) {
        if (cell != QLatin1String("-"))
            values.append({day, cell.toDouble()});
        day = day.addDays(1);
    }
    return values;
}

// Turns a table into day totals whose other three fields are fixed fractions of the kcal value,
// v/20, v/30 and v/8, so the tests can predict each average from the kcal average alone.
QList<TDaySums> Sums(const QString &table)
{
    QList<TDaySums> days;
    for (const TDayValue &v : Values(table))
        days.append({v.date, {v.value, v.value / 20, v.value / 30, v.value / 8}});
    return days;
}

QList<TDayVes> Weights(const QString &table)
{
    QList<TDayVes> days;
    for (const TDayValue &v : Values(table))
        days.append({v.date, v.value});
    return days;
}

// QString::number ignores the default locale, so averages compare as "70.00" with a point even
// after init sets Russian; an absent value shows as "-".
QString Shown(const std::optional<double> &value)
{
    return value ? QString::number(*value, 'f', 2) : QStringLiteral("-");
}

TNorma Norma(double kkal)
{
    TNorma norma;
    norma.kkal = kkal;
    return norma;
}

// The buffer of six holds "HH:00" and its terminating zero, e.g. hour 8 gives "08:00". The
// nutrients follow the same fractions as Sums, so a day's stored totals can be checked against
// 1/20 and 1/8 of its kcal.
TRacionItem Entry(int hour, double kkal)
{
    char hhmm[6];
    std::snprintf(hhmm, sizeof hhmm, "%02d:00", hour);
    return GramsEntry(hhmm, 2, 100, {kkal, kkal / 20, kkal / 30, kkal / 8});
}

} // namespace

class GrafikiCoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();

    void movingAverage_data();
    void movingAverage();
    void periodStatistics_data();
    void periodStatistics();
    void daysOfThePeriod();
    void statLine_data();
    void statLine();
    void vesTitle_data();
    void vesTitle();
    void tips();
    void daysText_data();
    void daysText();
    void periods_data();
    void periods();
    void dayTicks_data();
    void dayTicks();
    void valueAxis_data();
    void valueAxis();
    void shares();
    void statementsReadThePeriodAndTheWeekBefore();
};

// Runs before every test function, so each expected text is built with Russian separators: a
// decimal comma and a no-break space between thousands.
void GrafikiCoreTest::init()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

void GrafikiCoreTest::movingAverage_data()
{
    QTest::addColumn<QString>("values");
    QTest::addColumn<QString>("averages");
    QTest::newRow("no days at all") << "- - - - - - | - - - - - - - - - -"
                                    << "- - - - - - - - - -";
    // A value counts on its day and the six after it.
    QTest::newRow("a single day") << "- - - - - - | - - 70 - - - - - - -"
                                  << "- - 70.00 70.00 70.00 70.00 70.00 70.00 70.00 -";
    // Each average covers the day and up to six before it that have values. On the eighth day the
    // window is days 2..8, (2+…+8)/7 = 5.00; on the first day only the value 1 is inside it.
    QTest::newRow("every day") << "- - - - - - | 1 2 3 4 5 6 7 8 9 10"
                               << "1.00 1.50 2.00 2.50 3.00 3.50 4.00 5.00 6.00 7.00";
    // Days without a value are left out, not counted as nothing.
    QTest::newRow("gaps") << "- - - - - - | 10 20 - - - - - - - 50"
                          << "10.00 15.00 15.00 15.00 15.00 15.00 15.00 20.00 - 50.00";
    // Values before the period still enter its first averages: on the first day
    // (10+20+30+40+50+60+70)/7 = 40.00, then (20+…+70)/6 = 45.00 as the oldest value leaves the
    // window.
    QTest::newRow("the week before the period")
        << "10 20 30 40 50 60 | 70 - - - - - - - - -"
        << "40.00 45.00 50.00 55.00 60.00 65.00 70.00 - - -";
}

void GrafikiCoreTest::movingAverage()
{
    QFETCH(QString, values);
    QFETCH(QString, averages);
    QStringList shown;
    for (const std::optional<double> &a : MovingAverage(Values(values), Period))
        shown << Shown(a);
    QCOMPARE(shown.join(QLatin1Char(' ')), averages);
}

void GrafikiCoreTest::periodStatistics_data()
{
    QTest::addColumn<QString>("kkal");
    QTest::addColumn<QString>("ves");
    QTest::addColumn<double>("norma");
    QTest::addColumn<int>("recorded");
    QTest::addColumn<double>("average");
    QTest::addColumn<int>("over");
    QTest::addColumn<int>("weighed");
    QTest::addColumn<QString>("vesChange");
    // recorded counts days in the period with totals, over counts those above the norm, weighed
    // counts weights, and vesChange needs at least two weights, so a single one gives "-".
    QTest::newRow("no days at all")
        << "- - - - - - | - - - - - - - - - -"
        << "- - - - - - | - - - - - - - - - -" << 2100.0 << 0 << 0.0 << 0 << 0 << "-";
    QTest::newRow("a single day") << "- - - - - - | - - - - 2150 - - - - -"
                                  << "- - - - - - | - - - - 80 - - - - -" << 2100.0 << 1 << 2150.0
                                  << 1 << 1 << "-";
    // Here the average is (2000+2500+1800+2300)/4 = 2150, the days over 2100 are 2500 and 2300,
    // and the weight goes from 80.0 to 79.1, a change of -0.90.
    QTest::newRow("gaps") << "- - - - - - | 2000 - 2500 - - 1800 - - - 2300"
                          << "- - - - - - | 80.0 - - 79.5 - - - - 79.1 -" << 2100.0 << 4 << 2150.0
                          << 2 << 3 << "-0.90";
    // The week before the period feeds the averages only.
    QTest::newRow("days before the period")
        << "3000 3000 3000 3000 3000 3000 | - 1500 - - - - - - - 1700"
        << "90 90 90 90 90 90 | - 75.2 - - - - - - 75.8 -" << 2100.0 << 2 << 1600.0 << 0 << 2
        << "0.60";
    // With a norm of 0 no day counts as over, even days of 2500 and 2300.
    QTest::newRow("no norm") << "- - - - - - | 2000 - 2500 - - 1800 - - - 2300"
                             << "- - - - - - | - - - - - - - - - -" << 0.0 << 4 << 2150.0 << 0 << 0
                             << "-";
    // Above the norm as the day's totals say it: in whole kcal.
    QTest::newRow("at the norm in whole kcal") << "- - - - - - | 2100.4 2100.5 2099.5 - - - - - - -"
                                               << "- - - - - - | - - - - - - - - - -" << 2100.0 << 3
                                               << 2100.1333333333333 << 1 << 0 << "-";
}

// The kkal average is checked with a tolerance of 1e-9 instead of exactly, since it is a quotient
// such as 6300.4/3. The failure message shows it rounded to two places.
void GrafikiCoreTest::periodStatistics()
{
    QFETCH(QString, kkal);
    QFETCH(QString, ves);
    QFETCH(double, norma);
    QFETCH(int, recorded);
    QFETCH(double, average);
    QFETCH(int, over);
    QFETCH(int, weighed);
    QFETCH(QString, vesChange);
    const TChartData data = ChartData(Period, Sums(kkal), Weights(ves), Norma(norma));
    const TPeriodStat &stat = data.stat;
    QCOMPARE(stat.recorded, recorded);
    QCOMPARE(stat.over, over);
    QCOMPARE(stat.weighed, weighed);
    QCOMPARE(Shown(stat.vesChange), vesChange);
    QVERIFY2(std::abs(stat.average.kkal - average) < 1e-9, qPrintable(Shown(stat.average.kkal)));
    // Б, Ж and У are averaged over the same days.
    QVERIFY(std::abs(stat.average.bel - average / 20) < 1e-9);
    QVERIFY(std::abs(stat.average.ugl - average / 8) < 1e-9);
}

// One value before the period, 1000 kcal five days before it, and one weight, 81 six days before,
// only reach into the averages of the period's days.
void GrafikiCoreTest::daysOfThePeriod()
{
    const TChartData data =
        ChartData(Period, Sums(QStringLiteral("- 1000 - - - - | - 2200 - 2000 - - - - - -")),
                  Weights(QStringLiteral("81 - - - - - | 80 - - - - - - - - 79")), Norma(2100));
    QCOMPARE(data.days.size(), 10);
    QCOMPARE(data.days.first().date, Period.first);
    QCOMPARE(data.days.last().date, Period.last);
    // A day without a record has no sums, not zero, and no average of its own to draw.
    const TChartDay &none = data.days.at(0);
    QVERIFY(!none.sums && !none.kkalAverage && !none.over);
    QCOMPARE(none.ves, std::optional<double>(80));
    // The first day's weight window reaches back six days to the 81, so (81+80)/2 = 80.50.
    QCOMPARE(Shown(none.vesAverage), QStringLiteral("80.50"));
    QVERIFY(!data.days.at(2).kkalAverage);
    const TChartDay &over = data.days.at(1);
    QVERIFY(over.over);
    QCOMPARE(over.sums->kkal, 2200.0);
    // The window of the second day holds the 1000 from before the period and its own 2200,
    // (1000+2200)/2 = 1600. The day is over because 2200 exceeds the norm 2100.
    QCOMPARE(Shown(over.kkalAverage), QStringLiteral("1600.00"));
    QVERIFY(!over.ves && !over.vesAverage);
    // The fourth day's window holds 2200 and 2000, so 2100.00. The last day's weight window holds
    // only its own 79.
    QCOMPARE(Shown(data.days.at(3).kkalAverage), QStringLiteral("2100.00"));
    QCOMPARE(Shown(data.days.at(9).vesAverage), QStringLiteral("79.00"));
}

void GrafikiCoreTest::statLine_data()
{
    QTest::addColumn<QString>("kkal");
    QTest::addColumn<double>("norma");
    QTest::addColumn<QString>("line");
    // Expected text for 2150 kcal a day on 4 of 10 days: Б 2150/20 = 107,5, Ж 2150/30 ≈ 71,7, У
    // 2150/8 = 268,75 shown as 268,8, with one decimal and a comma.
    const QString days4 = QStringLiteral("Дней с записью: 4 из 10. В среднем за день: 2") + Nbsp +
                          QStringLiteral("150 ккал, Б 107,5 г, Ж 71,7 г, У 268,8 г.");
    QTest::newRow("no days at all")
        << "- - - - - - | - - - - - - - - - -" << 2100.0 << "Нет записей за этот период";
    // The days-over count takes the Russian plural of days: 2 дня, 1 день, and "ни одного дня" for
    // none.
    QTest::newRow("two days above the norm")
        << "- - - - - - | 2000 - 2500 - - 1800 - - - 2300" << 2100.0
        << days4 + " Выше нормы 2" + Nbsp + "100 ккал: 2 дня.";
    QTest::newRow("none above the norm")
        << "- - - - - - | 2000 - 2500 - - 1800 - - - 2300" << 3000.0
        << days4 + " Выше нормы 3" + Nbsp + "000 ккал: ни одного дня.";
    QTest::newRow("no norm") << "- - - - - - | 2000 - 2500 - - 1800 - - - 2300" << 0.0
                             << days4 + " Норма не задана.";
    QTest::newRow("a single day") << "- - - - - - | - - - - - - - - - 2500" << 2100.0
                                  << "Дней с записью: 1 из 10. В среднем за день: 2" +
                                         QString(Nbsp) +
                                         "500 ккал, Б 125,0 г, Ж 83,3 г, У 312,5 г. Выше нормы 2" +
                                         Nbsp + "100 ккал: 1 день.";
}

void GrafikiCoreTest::statLine()
{
    QFETCH(QString, kkal);
    QFETCH(double, norma);
    QFETCH(QString, line);
    // Weights are passed empty, as the line only speaks of energy and nutrients.
    QCOMPARE(StatLine(ChartData(Period, Sums(kkal), {}, Norma(norma))), line);
}

void GrafikiCoreTest::vesTitle_data()
{
    QTest::addColumn<QString>("ves");
    QTest::addColumn<QString>("title");
    // The change is the last weight in the period minus the first, 78.6 - 80.0 = -1.4, and the
    // span is the period's own 10 days, not the days between the weights.
    QTest::newRow("lost") << "- - - - - - | 80.0 - 79.6 - - - - - - 78.6"
                          << QStringLiteral("Вес: ") + Minus + "1,4 кг за 10 дней";
    QTest::newRow("gained") << "- - - - - - | 80.0 - - - 80.6 - - - - -"
                            << "Вес: +0,6 кг за 10 дней";
    // A change of zero takes no sign, while a gain takes "+".
    QTest::newRow("kept") << "- - - - - - | 80.0 - - - 80.0 - - - - -"
                          << "Вес: 0,0 кг за 10 дней";
    // The change is the period's own: a weight before it does not count.
    QTest::newRow("one weight") << "70 - - - - - | - - - - 80 - - - - -"
                                << "Вес";
    QTest::newRow("none") << "- - - - - - | - - - - - - - - - -"
                          << "Вес";
}

void GrafikiCoreTest::vesTitle()
{
    QFETCH(QString, ves);
    QFETCH(QString, title);
    QCOMPARE(VesTitle(ChartData(Period, {}, Weights(ves), Norma(2100))), title);
}

// today is the period's second day, so only that day's tip carries ", сегодня".
void GrafikiCoreTest::tips()
{
    const TChartData data =
        ChartData(Period, Sums(QStringLiteral("- - - - - - | 2000 2350.6 - - - - - - - -")),
                  Weights(QStringLiteral("- - - - - - | 80.25 - - - - - - - - -")), Norma(2100));
    const QDate today = Period.first.addDays(1);
    QCOMPARE(EnergyTip(data.days.at(0), data.norma, today),
             QStringLiteral("Вторник, 01.12.2026\n2") + Nbsp + "000 ккал\nСреднее за 7 дней: 2" +
                 Nbsp + "000 ккал");
    // The tip rounds 2350.6 to 2351 and states the excess over the 2100 norm, 251. The average
    // (2000+2350.6)/2 = 2175.3 shows as 2175.
    QCOMPARE(EnergyTip(data.days.at(1), data.norma, today),
             QStringLiteral("Среда, 02.12.2026, сегодня\n2") + Nbsp +
                 "351 ккал, больше нормы на 251\nСреднее за 7 дней: 2" + Nbsp + "175 ккал");
    QCOMPARE(EnergyTip(data.days.at(2), data.norma, today),
             QStringLiteral("Четверг, 03.12.2026\nЗаписи нет"));
    // In grams the tip shows 2000/20 = 100,0, 2000/30 ≈ 66,7 and 2000/8 = 250,0.
    QCOMPARE(BzuTip(data.days.at(0), false, today),
             QStringLiteral("Вторник, 01.12.2026\nБелки 100,0 г\nЖиры 66,7 г\nУглеводы 250,0 г"));
    // Shares of energy as the day's totals count them: 4,1 kcal a gram of Б and У, 9,3 of Ж.
    QCOMPARE(BzuTip(data.days.at(0), true, today),
             QStringLiteral("Вторник, 01.12.2026\nБелки 19,9 %\nЖиры 30,2 %\nУглеводы 49,9 %"));
    // The weight 80.25 shows with one decimal as 80,3, and being the only weight in its window it
    // is also the average.
    QCOMPARE(VesTip(data.days.at(0), today),
             QStringLiteral("Вторник, 01.12.2026\n80,3 кг\nСреднее за 7 дней: 80,3 кг"));
    QCOMPARE(VesTip(data.days.at(2), today), QStringLiteral("Четверг, 03.12.2026\nВес не записан"));
}

// Russian plural of "day": a number ending in 1 takes "день", one ending in 2–4 takes "дня", and
// all others take "дней". Endings 11–14 always take "дней", so 11, 12 and 111 do, while 21 and 22
// follow their last digit; 0 takes "дней".
void GrafikiCoreTest::daysText_data()
{
    QTest::addColumn<int>("days");
    QTest::addColumn<QString>("text");
    QTest::newRow("1") << 1 << "1 день";
    QTest::newRow("2") << 2 << "2 дня";
    QTest::newRow("4") << 4 << "4 дня";
    QTest::newRow("5") << 5 << "5 дней";
    QTest::newRow("11") << 11 << "11 дней";
    QTest::newRow("12") << 12 << "12 дней";
    QTest::newRow("21") << 21 << "21 день";
    QTest::newRow("22") << 22 << "22 дня";
    QTest::newRow("111") << 111 << "111 дней";
    QTest::newRow("365") << 365 << "365 дней";
    QTest::newRow("0") << 0 << "0 дней";
}

void GrafikiCoreTest::daysText()
{
    QFETCH(int, days);
    QFETCH(QString, text);
    QCOMPARE(DaysText(days), text);
}

void GrafikiCoreTest::periods_data()
{
    QTest::addColumn<QDate>("first");
    QTest::addColumn<QDate>("last");
    QTest::addColumn<QString>("error");
    const QDate day(2026, 12, 12);
    QTest::newRow("a single day") << day << day << QString();
    // 2024 is a leap year, so 1 January to 31 December is 366 days and still allowed, while ending
    // on 1 January 2025 makes 367.
    QTest::newRow("a year of 366 days") << QDate(2024, 1, 1) << QDate(2024, 12, 31) << QString();
    QTest::newRow("a day longer") << QDate(2024, 1, 1) << QDate(2025, 1, 1)
                                  << "Период должен быть не длиннее 366 дней";
    QTest::newRow("ends before it starts")
        << day << day.addDays(-1) << "Начало периода позже его конца";
    QTest::newRow("a date missing") << QDate() << day << "Введите обе даты периода";
}

void GrafikiCoreTest::periods()
{
    QFETCH(QDate, first);
    QFETCH(QDate, last);
    QFETCH(QString, error);
    // A valid period gives an empty error string. A null date is reported before the other checks
    // are made.
    QCOMPARE(PeriodError({first, last}), error);
    // The last days end today.
    const TPeriod week = LastDays(7, QDate(2026, 12, 12));
    QCOMPARE(week, (TPeriod{QDate(2026, 12, 6), QDate(2026, 12, 12)}));
    QCOMPARE(week.Days(), 7);
    // The file name is the chart's title and the period's dates in dd.MM.yyyy joined by an en
    // dash.
    QCOMPARE(PictureName(TGrafik::Ves, week), QStringLiteral("Вес 06.12.2026–12.12.2026.png"));
}

// Each tick's value is the day's index from the period's first day and its label is dd.MM; most
// limits how many labels fit.
void GrafikiCoreTest::dayTicks_data()
{
    QTest::addColumn<QDate>("first");
    QTest::addColumn<int>("days");
    QTest::addColumn<int>("most");
    QTest::addColumn<QString>("labels");
    // 1.12.2026 is a Tuesday.
    QTest::newRow("a week, every day") << QDate(2026, 12, 1) << 7 << 10
                                       << "0 01.12, 1 02.12, 2 03.12, 3 04.12, 4 05.12, "
                                          "5 06.12, 6 07.12";
    QTest::newRow("a week, every other day")
        << QDate(2026, 12, 1) << 7 << 4 << "0 01.12, 2 03.12, 4 05.12, 6 07.12";
    // From Friday 13.11 the ticks fall on Mondays, the first at index 3 (16.11), then every 7
    // days: four ticks, within the limit of 6.
    QTest::newRow("a month, Mondays")
        << QDate(2026, 11, 13) << 30 << 6 << "3 16.11, 10 23.11, 17 30.11, 24 07.12";
    // Month starts from 15.01: 01.02 is 17 days on, 01.03 is 45. With a limit of 4 only every
    // third month is kept, from 01.04 on.
    QTest::newRow("a year, first days of months")
        << QDate(2026, 1, 15) << 365 << 12
        << "17 01.02, 45 01.03, 76 01.04, 106 01.05, 137 01.06, 167 01.07, 198 01.08, "
           "229 01.09, 259 01.10, 290 01.11, 320 01.12, 351 01.01";
    QTest::newRow("a year, narrow")
        << QDate(2026, 1, 15) << 365 << 4 << "76 01.04, 167 01.07, 259 01.10, 351 01.01";
}

void GrafikiCoreTest::dayTicks()
{
    QFETCH(QDate, first);
    QFETCH(int, days);
    QFETCH(int, most);
    QFETCH(QString, labels);
    QStringList shown;
    for (const TTick &t : DayTicks({first, first.addDays(days - 1)}, most))
        shown << QStringLiteral("%1 %2").arg(t.value).arg(t.label);
    QCOMPARE(shown.join(QStringLiteral(", ")), labels);
}

// In each row the number of steps between ticks stays within most: 0..2415 with 6 gives 0..2500 in
// steps of 500 (five steps), with 3 it gives 0..3000 in steps of 1000.
void GrafikiCoreTest::valueAxis_data()
{
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<int>("most");
    QTest::addColumn<QString>("labels");
    QTest::newRow("kcal") << 0.0 << 2415.0 << 6
                          << QStringLiteral("0 500 1") + Nbsp + "000 1" + Nbsp + "500 2" + Nbsp +
                                 "000 2" + Nbsp + "500";
    QTest::newRow("kcal, less room")
        << 0.0 << 2415.0 << 3
        << QStringLiteral("0 1") + Nbsp + "000 2" + Nbsp + "000 3" + Nbsp + "000";
    QTest::newRow("shares") << 0.0 << 100.0 << 5 << "0 20 40 60 80 100";
    // The range widens outward to whole steps: 77.9..80.6 in steps of 1 becomes 77..81. Whole
    // steps are shown with no decimals, finer steps with one.
    QTest::newRow("weight") << 77.9 << 80.6 << 6 << "77 78 79 80 81";
    QTest::newRow("weight, in halves")
        << 77.9 << 80.6 << 8 << "77,5 78,0 78,5 79,0 79,5 80,0 80,5 81,0";
    QTest::newRow("weight, more room") << 77.9 << 80.6 << 30
                                       << "77,9 78,0 78,1 78,2 78,3 78,4 78,5 78,6 78,7 78,8 "
                                          "78,9 79,0 79,1 79,2 79,3 79,4 79,5 79,6 79,7 79,8 "
                                          "79,9 80,0 80,1 80,2 80,3 80,4 80,5 80,6";
    // An empty span still gets a usable axis, here 0 to 1 in steps of 0,2.
    QTest::newRow("nothing to span") << 0.0 << 0.0 << 5 << "0,0 0,2 0,4 0,6 0,8 1,0";
}

void GrafikiCoreTest::valueAxis()
{
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(int, most);
    QFETCH(QString, labels);
    const TValueAxis axis = ValueAxis(low, high, most);
    QStringList shown;
    for (const TTick &t : axis.ticks)
        shown << t.label;
    QCOMPARE(shown.join(QLatin1Char(' ')), labels);
    // Whatever the step, the axis covers low..high and runs exactly from its first tick to its
    // last.
    QVERIFY(axis.min <= low && axis.max >= high);
    QCOMPARE(axis.ticks.first().value, axis.min);
    QCOMPARE(axis.ticks.last().value, axis.max);
}

void GrafikiCoreTest::shares()
{
    // Only kkal is set, so the 15/30/55 split checked below comes from TNorma's other fields left
    // as Norma creates them.
    TNorma norma = Norma(2000);
    const TShares doli = NormaShares(norma);
    QCOMPARE(doli.bel, 15.0);
    QCOMPARE(doli.zir, 30.0);
    QCOMPARE(doli.ugl, 55.0);
    // A norm in grams gives the shares its grams make.
    const TNormaGrams g = NormaGrams(norma);
    // The grams computed from the shares are fed back as a norm in grams, so converting there and
    // back must return the same 15 and 55.
    norma.vid = TNormaVid::Gramm;
    norma.bel = g.bel;
    norma.zir = g.zir;
    norma.ugl = g.ugl;
    const TShares fromGrams = NormaShares(norma);
    QCOMPARE(fromGrams.bel, 15.0);
    QCOMPARE(fromGrams.ugl, 55.0);
    // The carbohydrates' share is the rest to 100 of the shown shares.
    const TShares day = DayShares({2000, 100, 100, 100});
    QCOMPARE(day.bel + day.zir + day.ugl, 100.0);
    QCOMPARE(day.zir, 53.1);
}

void GrafikiCoreTest::statementsReadThePeriodAndTheWeekBefore()
{
    // Each test of statements writes into its own copy of the shipped database prepared by the
    // fixture.
    DataFixture data(TestFolder::ShippedDb);
    // Days inside the period, the sixth and the seventh day before it, and the day after it.
    WriteDenRacion(QDate(2026, 12, 1), {Entry(8, 500), Entry(13, 700.25), Entry(19, 800)});
    WriteDenRacion(QDate(2026, 12, 10), {Entry(9, 1900)});
    // 25.11 is six days before 1.12 and falls in the averaging window; 24.11 is seven days before
    // and falls outside it, as does 11.12 after the period.
    WriteDenRacion(QDate(2026, 11, 25), {Entry(9, 1500)});
    WriteDenRacion(QDate(2026, 11, 24), {Entry(9, 1400)});
    WriteDenRacion(QDate(2026, 12, 11), {Entry(9, 1300)});
    // Weights, one day with a note and no weight, one weight without a record.
    WriteDenVes(QDate(2026, 11, 24), 81);
    WriteDenVes(QDate(2026, 11, 25), 80.5);
    WriteDenVes(QDate(2026, 12, 5), 79.8);
    WriteDenZametka(QDate(2026, 12, 6), QStringLiteral("без веса"));
    WriteDenVes(QDate(2026, 12, 11), 79.0);

    // The sums come back in date order, from six days before the period to its last day, so 24.11
    // and 11.12 are left out.
    const QList<TDaySums> sums = ReadDaySums(Period);
    QCOMPARE(sums.size(), 3);
    QCOMPARE(sums.at(0).date, QDate(2026, 11, 25));
    QCOMPARE(sums.at(1).date, QDate(2026, 12, 1));
    QCOMPARE(sums.at(1).sums.kkal, 2000.25);
    QCOMPARE(sums.at(1).sums.bel, 500 / 20.0 + 700.25 / 20 + 800 / 20.0);
    QCOMPARE(sums.at(1).sums.ugl, 500 / 8.0 + 700.25 / 8 + 800 / 8.0);
    QCOMPARE(sums.at(2).date, QDate(2026, 12, 10));

    // A note without a weight gives no weight row. A weight on a day without a record, 5.12, is
    // still read.
    const QList<TDayVes> weights = ReadDayVes(Period);
    QCOMPARE(weights.size(), 2);
    QCOMPARE(weights.at(0).date, QDate(2026, 11, 25));
    QCOMPARE(weights.at(0).ves, 80.5);
    QCOMPARE(weights.at(1).date, QDate(2026, 12, 5));

    // A day whose record was deleted keeps its weight, and no longer counts as recorded.
    DeleteDenRacion(QDate(2026, 12, 10));
    QCOMPARE(ReadDaySums(Period).size(), 2);
    // For January 2027 the window starts on 26.12.2026, after every day written here, so nothing
    // is read.
    QVERIFY(ReadDaySums({QDate(2027, 1, 1), QDate(2027, 1, 31)}).isEmpty());
}

// Runs the tests without a GUI application, and the moc include below is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(GrafikiCoreTest)
#include "GrafikiCoreTest.moc"
