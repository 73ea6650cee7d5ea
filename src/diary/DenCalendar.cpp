#include "DenCalendar.h"

#include <QAbstractItemView>
#include <QTextCharFormat>

TDenCalendar::TDenCalendar(QWidget *parent) : QCalendarWidget(parent) {}

void TDenCalendar::SetDayFormat(QDate day, const QTextCharFormat &format)
{
    // The page's cells are the viewport of the calendar's own table view. Its updates are held
    // while the format is stored (without setUpdatesEnabled, whose release repaints it all).
    auto *view = findChild<QAbstractItemView *>();
    QWidget *cells = view ? view->viewport() : nullptr;
    const bool held = cells && !cells->testAttribute(Qt::WA_UpdatesDisabled);
    if (held)
        cells->setAttribute(Qt::WA_UpdatesDisabled, true);
    setDateTextFormat(day, format);
    if (held)
        cells->setAttribute(Qt::WA_UpdatesDisabled, false);
    updateCell(day);
}
