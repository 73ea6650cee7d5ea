/*
 * Draws a period of the diary as one of three charts and lets the user read, open and save its
 * days. ReadPeriod fills fData from the day sums, weights and norm of the chosen period and clears
 * fDrawn; DrawShown then builds only the chart of the current tab, so the other two are built when
 * their tab is first shown. The period comes from the radio buttons, whose ids are day counts, or
 * from the two date fields. An event filter on each chart's viewport turns pointer moves into
 * tips, clicks into DayChosen and resizes into refitted day labels.
 */
#include "UGrafiki.h"
#include "ui_UGrafiki.h"

#include "Errors.h"
#include "FieldNote.h"
#include "GrafikChart.h"
#include "Guard.h"

#include <QButtonGroup>
#include <QCalendarWidget>
#include <QChart>
#include <QChartView>
#include <QDir>
#include <QFileDialog>
#include <QMouseEvent>
#include <QToolTip>

TGrafikiPanel::TGrafikiPanel(QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::TGrafikiPanel>()), fPeriods(new QButtonGroup(this))
{
    m_ui->setupUi(this);
    // Each button's id is its number of days back from today; RBDaty has 0, which ChosenPeriod
    // reads as "take the two date fields".
    fPeriods->addButton(m_ui->RBDni7, 7);
    fPeriods->addButton(m_ui->RBDni30, 30);
    fPeriods->addButton(m_ui->RBDni90, 90);
    fPeriods->addButton(m_ui->RBDni365, 365);
    fPeriods->addButton(m_ui->RBDaty, 0);
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    for (QDateEdit *field : {m_ui->DEOt, m_ui->DEDo}) {
        field->setLocale(russian);
        field->calendarWidget()->setLocale(russian);
        field->calendarWidget()->setFirstDayOfWeek(Qt::Monday);
        ConnectGuarded(field, &QDateEdit::dateChanged, this, &TGrafikiPanel::DEPeriodChanged);
    }
    // Shown picks a view by the tab index, so these views stand in the tabs' order.
    fViews = {TView{m_ui->ChEnergiya, m_ui->LabNetEnergiya, TGrafik::Energiya},
              TView{m_ui->ChBzu, m_ui->LabNetBzu, TGrafik::Bzu},
              TView{m_ui->ChVes, m_ui->LabNetVes, TGrafik::Ves}};
    for (const TView &v : fViews) {
        v.view->setRenderHint(QPainter::Antialiasing);
        v.view->setFrameShape(QFrame::NoFrame);
        // The filter goes on the viewport and not the view, because the viewport is what receives
        // the mouse and its tips.
        v.view->viewport()->installEventFilter(this);
        v.empty->hide();
    }
    for (QAbstractButton *button : fPeriods->buttons())
        ConnectGuarded(button, &QAbstractButton::clicked, this, &TGrafikiPanel::RBPeriodClick);
    ConnectGuarded(m_ui->TabGrafik, &QTabWidget::currentChanged, this,
                   &TGrafikiPanel::TabGrafikChanged);
    ConnectGuarded(m_ui->RBBzuGrammy, &QRadioButton::clicked, this, &TGrafikiPanel::RBBzuClick);
    ConnectGuarded(m_ui->RBBzuDoli, &QRadioButton::clicked, this, &TGrafikiPanel::RBBzuClick);
    ConnectGuarded(m_ui->ButKartinka, &QPushButton::clicked, this,
                   &TGrafikiPanel::ButKartinkaClick);
}

TGrafikiPanel::~TGrafikiPanel() = default;

void TGrafikiPanel::DataChanged()
{
    // Hidden, nothing is read; showEvent reads the period anew.
    if (isVisible())
        ShowChosenPeriod();
}

void TGrafikiPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The diary may have changed while the charts were hidden, and a period of the last days
    // ends today, which may be another day by now.
    Guard([this] { ShowChosenPeriod(); });
}

void TGrafikiPanel::ShowChosenPeriod()
{
    TPeriod period = ChosenPeriod();
    // Dates that make no period leave the one shown last.
    if (!PeriodError(period).isEmpty())
        period = fData.period;
    ShowPeriodDates(period);
    ReadPeriod(period);
    DrawShown();
}

void TGrafikiPanel::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The charts take their colours and font from the panel.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::FontChange) {
        // Every chart is marked stale, and only the visible one is drawn again now; the others
        // follow when their tab is chosen.
        fDrawn = {};
        if (isVisible())
            Guard([this] { DrawShown(); });
    }
}

bool TGrafikiPanel::eventFilter(QObject *watched, QEvent *event)
{
    return GuardFilter([&] {
        const TView *v = ViewOf(watched);
        // A chart not yet drawn for fData holds no days of it, so its events are left alone.
        if (!v || !fDrawn[int(v->grafik)])
            return QWidget::eventFilter(watched, event);
        switch (event->type()) {
        case QEvent::MouseMove:
            Hover(*v, static_cast<QMouseEvent *>(event)->position().toPoint());
            break;
        case QEvent::Leave:
            QToolTip::hideText();
            break;
        case QEvent::MouseButtonRelease: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            QChart *chart = v->view->chart();
            // The point goes from viewport to scene to chart coordinates; DayAt gives the day's
            // index in the period, or a negative value off the days, so a click at index 3 of a
            // period starting on the 1st opens the 4th.
            const int day =
                DayAt(chart, chart->mapFromScene(v->view->mapToScene(mouse->position().toPoint())),
                      fData.period);
            if (mouse->button() == Qt::LeftButton && day >= 0)
                emit DayChosen(fData.period.first.addDays(day));
            break;
        }
        case QEvent::Resize:
            // The room for day labels changes with the view's width, so the labels are chosen
            // again for it.
            SetDayLabels(v->view->chart(), fData.period, DayLabelRoom(v->view));
            break;
        default:
            break;
        }
        return QWidget::eventFilter(watched, event);
    });
}

TPeriod TGrafikiPanel::ChosenPeriod() const
{
    // A last-days button gives its day count, so 30 means the thirty days ending today; RBDaty
    // gives 0 and no checked button gives -1, and both fall back to the date fields.
    const int days = fPeriods->checkedId();
    if (days > 0)
        return LastDays(days, QDate::currentDate());
    return {m_ui->DEOt->date(), m_ui->DEDo->date()};
}

void TGrafikiPanel::ShowPeriodDates(const TPeriod &period)
{
    // Without the blockers, setting the dates would run DEPeriodChanged, which checks RBDaty and
    // would replace the last-days choice.
    const QSignalBlocker first(m_ui->DEOt);
    const QSignalBlocker last(m_ui->DEDo);
    m_ui->DEOt->setDate(period.first);
    m_ui->DEDo->setDate(period.last);
    SetFieldNote(m_ui->LabPeriodOshibka, m_ui->DEOt, QString());
}

void TGrafikiPanel::RBPeriodClick()
{
    ShowChosenPeriod();
}

void TGrafikiPanel::DEPeriodChanged()
{
    // Editing a date switches to the two-date period, whichever button was checked.
    m_ui->RBDaty->setChecked(true);
    const TPeriod period = ChosenPeriod();
    const QString error = PeriodError(period);
    SetFieldNote(m_ui->LabPeriodOshibka, m_ui->DEOt, error);
    // The charts keep the last period that could be drawn until the dates make another.
    if (!error.isEmpty())
        return;
    ReadPeriod(period);
    DrawShown();
}

void TGrafikiPanel::TabGrafikChanged()
{
    QToolTip::hideText();
    DrawShown();
}

void TGrafikiPanel::RBBzuClick()
{
    // Only the Б/Ж/У chart shows grams or shares, so the other charts stay as they are.
    fDrawn[int(TGrafik::Bzu)] = false;
    DrawShown();
}

void TGrafikiPanel::ReadPeriod(const TPeriod &period)
{
    // All three charts drew the old data, so every one is marked stale.
    fData = ChartData(period, ReadDaySums(period), ReadDayVes(period), ReadNorma());
    fDrawn = {};
    m_ui->LabItogPerioda->setText(StatLine(fData));
}

const TGrafikiPanel::TView &TGrafikiPanel::Shown() const
{
    // The tab index is clamped into the three views, so a tab index outside them never reads past
    // the array.
    return fViews.at(qBound(0, m_ui->TabGrafik->currentIndex(), int(fViews.size()) - 1));
}

const TGrafikiPanel::TView *TGrafikiPanel::ViewOf(const QObject *viewport) const
{
    for (const TView &v : fViews)
        if (v.view->viewport() == viewport)
            return &v;
    return nullptr;
}

bool TGrafikiPanel::HasData(TGrafik grafik) const
{
    return grafik == TGrafik::Ves ? fData.stat.weighed > 0 : fData.stat.recorded > 0;
}

void TGrafikiPanel::DrawShown()
{
    const TView &v = Shown();
    // A chart already drawn for fData is kept, so switching back to a tab costs nothing.
    if (!fDrawn[int(v.grafik)])
        Draw(v);
    m_ui->ButKartinka->setEnabled(HasData(v.grafik));
}

void TGrafikiPanel::Draw(const TView &v)
{
    const bool has = HasData(v.grafik);
    // A period without records says so in place of an empty frame.
    v.empty->setVisible(!has);
    v.view->setVisible(has);
    // The chart is marked drawn even when there is no data, so the empty label is not set up again
    // on every tab change.
    fDrawn[int(v.grafik)] = true;
    if (!has)
        return;
    // The view may have been hidden: its size is what its page leaves it.
    v.view->parentWidget()->layout()->activate();
    const TChartLook look = ChartLook(v.view);
    QChart *chart = nullptr;
    switch (v.grafik) {
    case TGrafik::Energiya:
        chart = EnergyChart(fData, look);
        break;
    case TGrafik::Bzu:
        chart = BzuChart(fData, m_ui->RBBzuDoli->isChecked(), look);
        break;
    case TGrafik::Ves:
        chart = VesChart(fData, look);
        break;
    }
    // setChart gives the chart view ownership of the new chart and releases the old one, which is
    // deleted here.
    QChart *old = v.view->chart();
    v.view->setChart(chart);
    delete old;
}

void TGrafikiPanel::Hover(const TView &v, const QPoint &at)
{
    QChart *chart = v.view->chart();
    const int index = DayAt(chart, chart->mapFromScene(v.view->mapToScene(at)), fData.period);
    // The tip is the viewport's own, so that it shows after the usual pause and follows the
    // pointer from day to day as every other tip does.
    QWidget *viewport = v.view->viewport();
    // Off the days the tip is emptied and hidden, so nothing stays from the last day.
    if (index < 0) {
        viewport->setToolTip(QString());
        QToolTip::hideText();
        return;
    }
    const TChartDay &day = fData.days.at(index);
    const QDate today = QDate::currentDate();
    QString tip;
    switch (v.grafik) {
    case TGrafik::Energiya:
        tip = EnergyTip(day, fData.norma, today);
        break;
    case TGrafik::Bzu:
        tip = BzuTip(day, m_ui->RBBzuDoli->isChecked(), today);
        break;
    case TGrafik::Ves:
        tip = VesTip(day, today);
        break;
    }
    viewport->setToolTip(tip);
}

void TGrafikiPanel::ButKartinkaClick()
{
    const TView &v = Shown();
    if (!HasData(v.grafik))
        return;
    if (!SDKartinka) {
        SDKartinka = new QFileDialog(this);
        SDKartinka->setObjectName(QStringLiteral("SDKartinka"));
        SDKartinka->setWindowTitle(QStringLiteral("Сохранить картинку"));
        SDKartinka->setAcceptMode(QFileDialog::AcceptSave);
        SDKartinka->setFileMode(QFileDialog::AnyFile);
        SDKartinka->setNameFilter(QStringLiteral("Картинки PNG (*.png)"));
        SDKartinka->setDefaultSuffix(QStringLiteral("png"));
        SDKartinka->setDirectory(QDir::homePath());
    }
    // The name is offered anew on each save, from the chart shown and the period, while the folder
    // stays as last chosen.
    SDKartinka->selectFile(PictureName(v.grafik, fData.period));
    if (SDKartinka->exec() != QDialog::Accepted || SDKartinka->selectedFiles().isEmpty())
        return;
    const QString file = SDKartinka->selectedFiles().constFirst();
    // The picture is the view's pixels at its current size.
    if (!v.view->grab().save(file, "PNG"))
        throw EAppError(QStringLiteral("Не удалось записать картинку в файл %1")
                            .arg(QDir::toNativeSeparators(file)));
}
