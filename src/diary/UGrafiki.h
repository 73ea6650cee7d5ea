#pragma once

#include "Grafiki.h"

#include <QWidget>
#include <array>
#include <memory>

namespace Ui {
class TGrafikiPanel;
}
class QButtonGroup;
class QChartView;
class QFileDialog;
class QLabel;

// The diary window's "Графики" tab: the charts Энергия, Б/Ж/У and Вес of a period (the last 7,
// 30, 90 or 365 days or two dates), the period's averages under them, the day and its values
// under the pointer, and a click on a day to open it.
class TGrafikiPanel : public QWidget {
    Q_OBJECT
public:
    explicit TGrafikiPanel(QWidget *parent = nullptr);
    ~TGrafikiPanel() override;

    // The diary's records or the norm changed while the charts may be shown: they are read and
    // drawn anew. Hidden, they are whenever they are shown.
    void DataChanged();
    TPeriod Period() const { return fData.period; }

    void RBPeriodClick();
    void DEPeriodChanged();
    void TabGrafikChanged();
    void RBBzuClick();
    void ButKartinkaClick();

signals:
    // A click on a day of a chart.
    void DayChosen(const QDate &date);

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct TView {
        QChartView *view;
        QLabel *empty;
        TGrafik grafik;
    };

    TPeriod ChosenPeriod() const;
    void ShowChosenPeriod();
    void ShowPeriodDates(const TPeriod &period);
    void ReadPeriod(const TPeriod &period);
    void DrawShown();
    void Draw(const TView &view);
    bool HasData(TGrafik grafik) const;
    const TView &Shown() const;
    const TView *ViewOf(const QObject *viewport) const;
    void Hover(const TView &view, const QPoint &at);

    std::unique_ptr<Ui::TGrafikiPanel> m_ui;
    QButtonGroup *fPeriods;
    std::array<TView, 3> fViews;
    // Made on first use and kept, so that it offers the folder of the last picture again.
    QFileDialog *SDKartinka = nullptr;
    TChartData fData;
    // Whether each chart shows fData as it is now.
    std::array<bool, 3> fDrawn{};
};
