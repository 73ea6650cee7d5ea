#pragma once

#include <QDate>
#include <QDialog>
#include <memory>
#include <optional>

namespace Ui {
class TfPeriod;
}

// The days an export or a print of the diary takes: a first and a last day, the month shown in
// the diary's calendar at first, or the last 30 days with one button.
class TfPeriod : public QDialog {
    Q_OBJECT
public:
    // What the period is for; the caption says it.
    enum TMode { Csv, Pdf, Print };

    explicit TfPeriod(QWidget *parent = nullptr);
    ~TfPeriod() override;

    // Opens modally, centred over `over`, on the month of `month`; the chosen first and last
    // day, or nothing when the user cancelled.
    std::optional<std::pair<QDate, QDate>> Choose(TMode mode, const QDate &month, QWidget *over);

    void ButMesyacClick();
    void But30Click();
    void ButOKClick();

private:
    std::unique_ptr<Ui::TfPeriod> m_ui;
    QDate fMonth;
};
