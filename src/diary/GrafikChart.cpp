/*
 * Turns TChartData into Qt Charts objects for the diary's energy, macronutrient and weight charts,
 * styled by a TChartLook read from the view. Every chart starts from NewChart, which adds the day
 * axis. ValueAxisOf then builds a left axis from ValueAxis's ticks, and Attach binds each series
 * to both axes, so NewChart must run before any Attach. Lines go through AddLine, which lays a
 * background-coloured halo under each. DayAt and SetDayLabels work on a chart once it is built:
 * DayAt maps a point to a day index, and SetDayLabels relabels the day axis for a new label count.
 */
#include "GrafikChart.h"

#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsLayout>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QStackedBarSeries>
#include <QWidget>

#include <algorithm>

namespace {

// Colours of the data, fixed rather than taken from the palette: each is between a fifth and
// a third as bright as white, which keeps a contrast of 3 : 1 at least against a white and
// against a near-black background alike.
const QColor KkalColour(0x3d, 0x85, 0xc6);
const QColor OverColour(0xe8, 0x59, 0x0c);
const QColor AverageColour(0xa5, 0x5b, 0xd9);
const QColor BelColour(0xe0, 0x4f, 0x4f);
const QColor ZirColour(0xbd, 0x82, 0x00);
const QColor UglColour(0x3a, 0x9a, 0x4e);
const QColor VesColour = KkalColour;

// A font 18 pixels high gives a factor of 1.5, so 2 pixels become 3; below 12 pixels the factor
// stays 1, so lines never get thinner.
double Scaled(const TChartLook &look, double pixels)
{
    // The lines and points grow with the font, as the texts beside them do.
    return pixels * std::max(1.0, QFontInfo(look.font).pixelSize() / 12.0);
}

QCategoryAxis *Axis(const TChartLook &look)
{
    auto *axis = new QCategoryAxis;
    // A category appended with value v has its label at v itself, not between two boundaries.
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axis->setLabelsFont(look.font);
    axis->setLabelsColor(look.text);
    axis->setLinePenColor(look.grid);
    axis->setGridLineColor(look.grid);
    axis->setTruncateLabels(false);
    return axis;
}

QCategoryAxis *ValueAxisOf(const TChartLook &look, const TValueAxis &values, const QString &unit)
{
    QCategoryAxis *axis = Axis(look);
    // The first tick, whose value equals the minimum, becomes a zero-width category whose label
    // sits at the bottom of the axis.
    axis->setStartValue(values.min);
    for (const TTick &tick : values.ticks)
        axis->append(unit.isEmpty() ? tick.label : tick.label + QLatin1Char(' ') + unit,
                     tick.value);
    axis->setRange(values.min, values.max);
    return axis;
}

// A chart with the look of the view and an axis of the period's days along the bottom.
QChart *NewChart(const TChartData &data, const QString &title, const TChartLook &look)
{
    auto *chart = new QChart;
    chart->setTitle(title);
    QFont titleFont = look.font;
    titleFont.setBold(true);
    chart->setTitleFont(titleFont);
    chart->setTitleBrush(look.text);
    chart->setBackgroundBrush(look.background);
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 4, 4, 4));
    // The chart's background reaches the edges of its view, with no band of the window's colour.
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setAnimationOptions(QChart::NoAnimation);
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setFont(look.font);
    chart->legend()->setLabelColor(look.text);
    QCategoryAxis *days = Axis(look);
    // The bar of day i is centred on x = i, so starting at -0.5 gives each day a slot one unit
    // wide around its bar.
    days->setStartValue(-0.5);
    chart->addAxis(days, Qt::AlignBottom);
    SetDayLabels(chart, data.period, look.dayLabels);
    return chart;
}

void Attach(QChart *chart, QAbstractSeries *series, QAbstractAxis *values)
{
    chart->addSeries(series);
    // This is the day axis only because NewChart added it first, so a chart must come from
    // NewChart before any series is attached.
    series->attachAxis(chart->axes(Qt::Horizontal).constFirst());
    series->attachAxis(values);
}

void HideMarker(QChart *chart, QAbstractSeries *series)
{
    // Without this the halo would show in the legend as a second, background-coloured entry.
    for (QLegendMarker *marker : chart->legend()->markers(series))
        marker->setVisible(false);
}

// A line drawn over a strip of the background a little wider than itself, so that it stays
// visible where it crosses bars of its own colour.
void AddLine(QChart *chart, QAbstractAxis *values, const QList<QPointF> &points,
             const QString &name, const QPen &pen, const TChartLook &look)
{
    // With no points nothing is added, so a period without averages gets neither a line nor a
    // legend entry.
    if (points.isEmpty())
        return;
    auto *halo = new QLineSeries;
    halo->replace(points);
    // The halo is a scaled 3 pixels wider than the pen, 1.5 on each side at scale 1, and its round
    // caps also clear the line's flat ends.
    halo->setPen(QPen(look.background, pen.widthF() + Scaled(look, 3), Qt::SolidLine, Qt::RoundCap,
                      Qt::RoundJoin));
    Attach(chart, halo, values);
    HideMarker(chart, halo);
    auto *line = new QLineSeries;
    line->setName(name);
    line->replace(points);
    line->setPen(pen);
    Attach(chart, line, values);
}

// A level across the whole period.
QList<QPointF> Level(const TChartData &data, double value)
{
    // Runs between the edges of the day axis, so the level covers the first and last bars fully: a
    // 30-day period gives x from -0.5 to 29.5.
    return {QPointF(-0.5, value), QPointF(data.period.Days() - 0.5, value)};
}

QPen LinePen(const QColor &colour, const TChartLook &look, Qt::PenStyle style = Qt::SolidLine)
{
    return QPen(colour, Scaled(look, 2), style, Qt::FlatCap, Qt::RoundJoin);
}

QBarSet *BarSet(const QString &name, const QColor &colour, const QList<qreal> &values)
{
    auto *set = new QBarSet(name);
    set->setColor(colour);
    set->setBorderColor(colour);
    set->append(values);
    return set;
}

QStackedBarSeries *Bars()
{
    auto *bars = new QStackedBarSeries;
    bars->setBarWidth(0.8);
    return bars;
}

} // namespace

// The colours come from the view's palette, so the chart follows a light or dark theme. The grid
// is (2·background + text)/3 per channel: a white background with black text gives a grey at two
// thirds brightness.
TChartLook ChartLook(const QWidget *view)
{
    TChartLook look;
    const QPalette &palette = view->palette();
    look.background = palette.color(QPalette::Base);
    look.text = palette.color(QPalette::Text);
    // The grid a third of the way from the background to the text: there, but not in the way.
    const QColor &b = look.background, &t = look.text;
    look.grid = QColor::fromRgbF((2 * b.redF() + t.redF()) / 3, (2 * b.greenF() + t.greenF()) / 3,
                                 (2 * b.blueF() + t.blueF()) / 3);
    look.font = view->font();
    look.dayLabels = DayLabelRoom(view);
    const int line = view->fontMetrics().height();
    // One value label per three text lines, kept between 2 and 10: a 600-pixel view with 20-pixel
    // lines gets 10, a 240-pixel view gets 4.
    look.valueLabels = std::clamp(view->height() / (3 * line), 2, 10);
    return look;
}

int DayLabelRoom(const QWidget *view)
{
    // A label with room for another beside it; the value axis' labels take some of the width.
    const int label = view->fontMetrics().horizontalAdvance(QStringLiteral("00.00"));
    // Labels 40 pixels wide in an 800-pixel view give (800 − 240) / 80 = 7; narrow views still get
    // 2.
    return std::max(2, (view->width() - 6 * label) / (2 * label));
}

QChart *EnergyChart(const TChartData &data, const TChartLook &look)
{
    QChart *chart = NewChart(data, EnergyTitle(), look);
    QList<qreal> within, over;
    QList<QPointF> average;
    // The norm seeds the top, so its level line fits even when every day stays below it.
    double high = data.norma.IsSet() ? data.norma.kkal : 0;
    for (int i = 0; i < data.days.size(); ++i) {
        const TChartDay &day = data.days.at(i);
        const double kkal = day.sums ? day.sums->kkal : 0;
        // Each day's total goes to exactly one of the two stacked sets, with 0 in the other, so a
        // bar is wholly in the normal or the over-norm colour. Without a norm, day.over is false
        // and the over set is left out.
        within.append(day.over ? 0 : kkal);
        over.append(day.over ? kkal : 0);
        high = std::max(high, kkal);
        if (day.kkalAverage)
            average.append(QPointF(i, *day.kkalAverage));
    }
    // Five percent of headroom keeps the highest bar or the norm off the frame.
    QCategoryAxis *values = ValueAxisOf(look, ValueAxis(0, high * 1.05, look.valueLabels), {});
    chart->addAxis(values, Qt::AlignLeft);
    QStackedBarSeries *bars = Bars();
    bars->append(BarSet(QStringLiteral("Ккал за день"), KkalColour, within));
    if (data.norma.IsSet())
        bars->append(BarSet(QStringLiteral("Больше нормы"), OverColour, over));
    Attach(chart, bars, values);
    AddLine(chart, values, average, QStringLiteral("Среднее за %1").arg(DaysText(AverageDays)),
            LinePen(AverageColour, look), look);
    if (data.norma.IsSet())
        AddLine(chart, values, Level(data, data.norma.kkal), QStringLiteral("Норма"),
                LinePen(look.text, look, Qt::DashLine), look);
    return chart;
}

QChart *BzuChart(const TChartData &data, bool shares, const TChartLook &look)
{
    QChart *chart = NewChart(data, BzuTitle(shares), look);
    QList<qreal> bel, zir, ugl;
    double high = 0;
    for (const TChartDay &day : data.days) {
        TShares s;
        if (day.sums)
            s = shares ? DayShares(*day.sums)
                       : TShares{day.sums->bel, day.sums->zir, day.sums->ugl};
        bel.append(s.bel);
        zir.append(s.zir);
        ugl.append(s.ugl);
        high = std::max(high, s.bel + s.zir + s.ugl);
    }
    // The norm's lines are stacked as the bars are: each at the top of its part of the bar.
    TShares norm;
    if (data.norma.IsSet()) {
        if (shares) {
            norm = NormaShares(data.norma);
        } else {
            const TNormaGrams g = NormaGrams(data.norma);
            norm = {g.bel, g.zir, g.ugl};
        }
        high = std::max(high, norm.bel + norm.zir + norm.ugl);
    }
    const TValueAxis range =
        shares ? ValueAxis(0, 100, 5) : ValueAxis(0, high * 1.05, look.valueLabels);
    QCategoryAxis *values = ValueAxisOf(look, range, shares ? QStringLiteral("%") : QString());
    chart->addAxis(values, Qt::AlignLeft);
    QStackedBarSeries *bars = Bars();
    bars->append(BarSet(QStringLiteral("Белки"), BelColour, bel));
    bars->append(BarSet(QStringLiteral("Жиры"), ZirColour, zir));
    bars->append(BarSet(QStringLiteral("Углеводы"), UglColour, ugl));
    Attach(chart, bars, values);
    if (data.norma.IsSet()) {
        AddLine(chart, values, Level(data, norm.bel), QStringLiteral("Норма белков"),
                LinePen(BelColour, look, Qt::DashLine), look);
        AddLine(chart, values, Level(data, norm.bel + norm.zir), QStringLiteral("Норма жиров"),
                LinePen(ZirColour, look, Qt::DashLine), look);
        // In shares the carbohydrates' norm is the top of every bar.
        if (!shares)
            AddLine(chart, values, Level(data, norm.bel + norm.zir + norm.ugl),
                    QStringLiteral("Норма углеводов"), LinePen(UglColour, look, Qt::DashLine),
                    look);
    }
    return chart;
}

QChart *VesChart(const TChartData &data, const TChartLook &look)
{
    QChart *chart = NewChart(data, VesTitle(data), look);
    QList<QPointF> points, average;
    double low = 0, high = 0;
    bool any = false;
    for (int i = 0; i < data.days.size(); ++i) {
        const TChartDay &day = data.days.at(i);
        if (!day.ves)
            continue;
        points.append(QPointF(i, *day.ves));
        const double a = day.vesAverage.value_or(*day.ves);
        average.append(QPointF(i, a));
        // The first weighed day sets low and high outright, because the zero start is no weight;
        // later days widen the range with both the weight and its average.
        low = any ? std::min({low, *day.ves, a}) : std::min(*day.ves, a);
        high = any ? std::max({high, *day.ves, a}) : std::max(*day.ves, a);
        any = true;
    }
    QCategoryAxis *values =
        ValueAxisOf(look, ValueAxis(low - 0.5, high + 0.5, look.valueLabels), {});
    chart->addAxis(values, Qt::AlignLeft);
    AddLine(chart, values, average, QStringLiteral("Среднее за %1").arg(DaysText(AverageDays)),
            LinePen(AverageColour, look), look);
    auto *weights = new QScatterSeries;
    weights->setName(QStringLiteral("Вес, кг"));
    weights->setMarkerSize(Scaled(look, 8));
    weights->setColor(VesColour);
    // A border in the background colour sets each point apart from the average line it sits on.
    weights->setBorderColor(look.background);
    weights->replace(points);
    Attach(chart, weights, values);
    return chart;
}

int DayAt(QChart *chart, const QPointF &point, const TPeriod &period)
{
    if (!chart || chart->series().isEmpty() || !chart->plotArea().contains(point))
        return -1;
    // Every series shares the day axis, so mapping through the first one gives the day coordinate;
    // rounding sends any x from 2.5 up to just below 3.5 to day 3.
    const int index = qRound(chart->mapToValue(point, chart->series().constFirst()).x());
    return index >= 0 && index < period.Days() ? index : -1;
}

void SetDayLabels(QChart *chart, const TPeriod &period, int most)
{
    const QList<QAbstractAxis *> axes = chart->axes(Qt::Horizontal);
    auto *days = axes.isEmpty() ? nullptr : qobject_cast<QCategoryAxis *>(axes.constFirst());
    if (!days)
        return;
    for (const QString &label : days->categoriesLabels())
        days->remove(label);
    for (const TTick &tick : DayTicks(period, most))
        days->append(tick.label, tick.value);
    // The range is set again after relabelling, so the axis keeps spanning −0.5 to Days − 0.5
    // whatever the ticks are.
    days->setRange(-0.5, period.Days() - 0.5);
}
