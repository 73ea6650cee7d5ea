#pragma once

#include "Grafiki.h"

#include <QColor>
#include <QFont>

class QChart;
class QWidget;

// The diary's charts as Qt Charts draws them, built anew for each period from what the core
// worked out.

// How a chart looks in the view that shows it: the view's palette and font, and how many
// labels its axes have room for.
struct TChartLook {
    QColor background, text, grid;
    QFont font;
    int dayLabels = 10;
    int valueLabels = 6;
};
TChartLook ChartLook(const QWidget *view);
// The labels along the days that a view of this width has room for.
int DayLabelRoom(const QWidget *view);

QChart *EnergyChart(const TChartData &data, const TChartLook &look);
QChart *BzuChart(const TChartData &data, bool shares, const TChartLook &look);
QChart *VesChart(const TChartData &data, const TChartLook &look);

// The day of the period at a point of a chart's plot area (in the chart's coordinates): its
// index in the period, or -1 outside the plot area or the period.
int DayAt(QChart *chart, const QPointF &point, const TPeriod &period);
// Puts on the chart's day axis the labels that `most` leaves room for.
void SetDayLabels(QChart *chart, const TPeriod &period, int most);
