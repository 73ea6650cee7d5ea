#pragma once

#include <QCalendarWidget>

class QTextCharFormat;

// The diary's month calendar. A day's look set through it repaints that day's cell alone:
// QCalendarWidget::setDateTextFormat repaints the whole page, which cost a recorded day about
// as much as writing it.
class TDenCalendar : public QCalendarWidget {
    Q_OBJECT
public:
    explicit TDenCalendar(QWidget *parent = nullptr);

    void SetDayFormat(QDate day, const QTextCharFormat &format);
};
