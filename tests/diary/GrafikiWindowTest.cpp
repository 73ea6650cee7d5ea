// The diary window's "Графики" tab on the real windows: the period chosen by its buttons and
// by two dates, the bars and lines each chart draws from the diary, a click on a day opening
// the day, the day under the pointer, a period without records saying so, and the picture of
// the shown chart written as PNG.
#include "GuiSupport.h"

#include "DiaryData.h"
#include "Grafiki.h"
#include "Norma.h"
#include "UDnevnik.h"
#include "UGrafiki.h"
#include "UMain.h"
#include "URacionPanel.h"

#include <QBarSet>
#include <QCalendarWidget>
#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QScatterSeries>
#include <QStackedBarSeries>
#include <QTabBar>
#include <QTabWidget>
#include <QToolTip>
#include <QWindow>
#include <QtTest>

#include <memory>

namespace {

const QDate Today = QDate::currentDate();

TRacionItem Entry(int hour, double kkal)
{
    char hhmm[6];
    std::snprintf(hhmm, sizeof hhmm, "%02d:00", hour);
    return GramsEntry(hhmm, 2, 100, {kkal, kkal / 20, kkal / 30, kkal / 8});
}

// Days of the last month: a record of this many kcal (0: none) and a weight (0: none), by how
// many days before today.
struct TSampleDay {
    int ago;
    double kkal;
    double ves;
};
const TSampleDay Sample[] = {{0, 1900, 0},  {2, 2400, 80.2},  {3, 1800, 0},  {9, 0, 80.9},
                             {12, 2250, 0}, {20, 2000, 81.4}, {40, 2500, 82}};

void RecordSample()
{
    for (const TSampleDay &d : Sample) {
        const QDate day = Today.addDays(-d.ago);
        if (d.kkal > 0)
            WriteDenRacion(day, {Entry(8, d.kkal / 2), Entry(13, d.kkal / 2)});
        if (d.ves > 0)
            WriteDenVes(day, d.ves);
    }
}

TGrafikiPanel *Panel()
{
    return fDnevnik->findChild<TGrafikiPanel *>();
}

void ClickTab(QTabWidget *tabs, int index)
{
    QTabBar *bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    QCOMPARE(tabs->currentIndex(), index);
}

// Opens the diary and its "Графики" tab, and the chart of this index there.
void OpenCharts(int chart = 0)
{
    Click(fMain->findChild<TRacionPanel *>(), "ButDnevnik");
    QVERIFY(fDnevnik->isVisible());
    auto *tabs = Child<QTabWidget>(fDnevnik, "TabDnevnik");
    ClickTab(tabs, tabs->indexOf(Panel()));
    ClickTab(Child<QTabWidget>(Panel(), "TabGrafik"), chart);
}

const char *const Views[] = {"ChEnergiya", "ChBzu", "ChVes"};
const char *const Empty[] = {"LabNetEnergiya", "LabNetBzu", "LabNetVes"};

QChartView *View(int chart)
{
    return Child<QChartView>(Panel(), Views[chart]);
}

// Where the day of this index of the shown period is in a chart's view: half way up its plot.
QPoint DayPoint(int chart, int index)
{
    QChartView *view = View(chart);
    QChart *c = view->chart();
    const QPointF at = c->mapToPosition(QPointF(index, 0), c->series().constFirst());
    const QPointF inPlot(at.x(), c->plotArea().center().y());
    return view->mapFromScene(c->mapToScene(inPlot));
}

// The pointer moved over a point of a widget. QTest moves a widget's pointer by moving the
// cursor, which sends no event offscreen; through the window it does.
void MovePointer(QWidget *widget, const QPoint &at)
{
    QWindow *window = widget->window()->windowHandle();
    QTest::mouseMove(window, window->mapFromGlobal(widget->mapToGlobal(at)));
}

// The values of the bar set of this name in the energy chart.
QList<qreal> Bars(const QString &name)
{
    for (QAbstractSeries *s : View(0)->chart()->series())
        if (auto *bars = qobject_cast<QStackedBarSeries *>(s))
            for (QBarSet *set : bars->barSets())
                if (set->label() == name) {
                    QList<qreal> values;
                    for (int i = 0; i < set->count(); ++i)
                        values.append(set->at(i));
                    return values;
                }
    return {};
}

} // namespace

class GrafikiWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void periodButtonsAndDates();
    void energyAgainstTheNorm();
    void clickOpensTheDay_data();
    void clickOpensTheDay();
    void pointerShowsTheDay();
    void periodWithoutRecords();
    void pictureSaved_data();
    void pictureSaved();

private:
    std::unique_ptr<FormsFixture> fixture;
};

void GrafikiWindowTest::init()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    fixture = std::make_unique<FormsFixture>(TestFolder::ShippedDb);
    TNorma norma;
    norma.kkal = 2100;
    WriteNorma(norma);
    RecordSample();
    fMain->show();
    QVERIFY(QTest::qWaitForWindowExposed(fMain));
}

void GrafikiWindowTest::cleanup()
{
    fixture.reset();
}

void GrafikiWindowTest::periodButtonsAndDates()
{
    OpenCharts();
    auto *from = Child<QDateEdit>(Panel(), "DEOt");
    auto *to = Child<QDateEdit>(Panel(), "DEDo");
    auto *stat = Child<QLabel>(Panel(), "LabItogPerioda");
    // The last 30 days at first.
    QCOMPARE(Panel()->Period(), LastDays(30, Today));
    QCOMPARE(from->date(), Today.addDays(-29));
    QCOMPARE(to->date(), Today);
    QVERIFY2(stat->text().startsWith(QStringLiteral("Дней с записью: 5 из 30.")),
             qPrintable(stat->text()));
    QCOMPARE(Bars(QStringLiteral("Ккал за день")).size(), 30);

    struct TCase {
        const char *button;
        int days;
        const char *stat;
    };
    for (const TCase &c : {TCase{"RBDni7", 7, "Дней с записью: 3 из 7."},
                           TCase{"RBDni90", 90, "Дней с записью: 6 из 90."},
                           TCase{"RBDni365", 365, "Дней с записью: 6 из 365."}}) {
        Click(Panel(), c.button);
        QCOMPARE(Panel()->Period(), LastDays(c.days, Today));
        QCOMPARE(from->date(), Today.addDays(1 - c.days));
        QVERIFY2(stat->text().startsWith(QString::fromUtf8(c.stat)), qPrintable(stat->text()));
        QCOMPARE(Bars(QStringLiteral("Ккал за день")).size(), c.days);
    }

    // Two dates make a period of their own.
    from->setFocus();
    from->setDate(Today.addDays(-12));
    to->setDate(Today.addDays(-2));
    QVERIFY(Child<QRadioButton>(Panel(), "RBDaty")->isChecked());
    QCOMPARE(Panel()->Period(), (TPeriod{Today.addDays(-12), Today.addDays(-2)}));
    QVERIFY2(stat->text().startsWith(QStringLiteral("Дней с записью: 3 из 11.")),
             qPrintable(stat->text()));
    // Dates that make no period say so, and the charts keep the last one.
    auto *note = Child<QLabel>(Panel(), "LabPeriodOshibka");
    from->setDate(Today);
    QVERIFY(note->isVisible());
    QCOMPARE(note->text(), QStringLiteral("Начало периода позже его конца"));
    QCOMPARE(Panel()->Period(), (TPeriod{Today.addDays(-12), Today.addDays(-2)}));
    from->setDate(Today.addDays(-400));
    QCOMPARE(note->text(), QStringLiteral("Период должен быть не длиннее 366 дней"));
    Click(Panel(), "RBDni7");
    QVERIFY(note->isHidden());
    QCOMPARE(Panel()->Period(), LastDays(7, Today));
}

void GrafikiWindowTest::energyAgainstTheNorm()
{
    OpenCharts();
    // Days above the norm in a bar set of their own; days without a record are empty in both.
    const QList<qreal> within = Bars(QStringLiteral("Ккал за день"));
    const QList<qreal> over = Bars(QStringLiteral("Больше нормы"));
    QCOMPARE(within.size(), 30);
    QCOMPARE(over.size(), 30);
    QCOMPARE(within.at(29), 1900.0);
    QCOMPARE(over.at(29), 0.0);
    QCOMPARE(within.at(27), 0.0);
    QCOMPARE(over.at(27), 2400.0);
    QCOMPARE(within.at(28) + over.at(28), 0.0);
    QCOMPARE(over.at(17), 2250.0);

    // A stored norm shows at once in the open charts.
    // The dialog proposes the last weight for a computation; without the person's other
    // values it must be cleared. A dialog that refuses is cancelled, so that the checks fail.
    AnswerNextModal([](QWidget *dialog) {
        Child<QLineEdit>(dialog, "EdKkal")->setText(QStringLiteral("2300"));
        Child<QLineEdit>(dialog, "EdVesRaschet")->clear();
        Click(dialog, "ButOK");
        if (dialog->isVisible())
            Click(dialog, "ButOtmena");
    });
    Click(fDnevnik, "ButNorma");
    QCOMPARE(Bars(QStringLiteral("Больше нормы")).at(17), 0.0);
    QCOMPARE(Bars(QStringLiteral("Ккал за день")).at(17), 2250.0);

    // The Вес chart: the weights as points, their average as a line.
    ClickTab(Child<QTabWidget>(Panel(), "TabGrafik"), 2);
    QCOMPARE(View(2)->chart()->title(),
             QStringLiteral("Вес: ") + QChar(0x2212) + QStringLiteral("1,2 кг за 30 дней"));
    QList<QPointF> points;
    for (QAbstractSeries *s : View(2)->chart()->series())
        if (auto *scatter = qobject_cast<QScatterSeries *>(s))
            points = scatter->points();
    QCOMPARE(points, (QList<QPointF>{{9, 81.4}, {20, 80.9}, {27, 80.2}}));
}

void GrafikiWindowTest::clickOpensTheDay_data()
{
    QTest::addColumn<int>("chart");
    QTest::addColumn<int>("ago");
    QTest::newRow("Энергия, a recorded day") << 0 << 3;
    QTest::newRow("Энергия, a day without a record") << 0 << 5;
    QTest::newRow("Б/Ж/У") << 1 << 12;
    QTest::newRow("Вес") << 2 << 9;
}

void GrafikiWindowTest::clickOpensTheDay()
{
    QFETCH(int, chart);
    QFETCH(int, ago);
    OpenCharts(chart);
    QTest::mouseClick(View(chart)->viewport(), Qt::LeftButton, {}, DayPoint(chart, 29 - ago));
    const QDate day = Today.addDays(-ago);
    QCOMPARE(fDnevnik->Day(), day);
    QCOMPARE(Child<QTabWidget>(fDnevnik, "TabDnevnik")->currentIndex(), 0);
    QCOMPARE(Child<QCalendarWidget>(fDnevnik, "CalDnevnik")->selectedDate(), day);
    const QString weight = Child<QLineEdit>(fDnevnik, "EdVes")->text();
    QCOMPARE(weight, ago == 9 ? QStringLiteral("80,9") : QString());
}

void GrafikiWindowTest::pointerShowsTheDay()
{
    OpenCharts();
    QWidget *viewport = View(0)->viewport();
    MovePointer(viewport, DayPoint(0, 27));
    const QString tip = viewport->toolTip();
    QVERIFY2(tip.startsWith(DenTitle(Today.addDays(-2), Today) + QLatin1Char('\n')),
             qPrintable(tip));
    QVERIFY2(tip.endsWith(QStringLiteral("\n2") + QChar(0x00a0) +
                          QStringLiteral("400 ккал, больше нормы на 300\n"
                                         "Среднее за 7 дней: 2") +
                          QChar(0x00a0) + QStringLiteral("100 ккал")),
             qPrintable(tip));
    MovePointer(viewport, DayPoint(0, 28));
    // A day without a record has no average of its own: the line skips it.
    QCOMPARE(viewport->toolTip(),
             DenTitle(Today.addDays(-1), Today) + QStringLiteral("\nЗаписи нет"));
    // Outside the plot the pointer is over no day.
    MovePointer(viewport, QPoint(1, 1));
    QVERIFY(viewport->toolTip().isEmpty());
}

void GrafikiWindowTest::periodWithoutRecords()
{
    OpenCharts();
    auto *from = Child<QDateEdit>(Panel(), "DEOt");
    auto *to = Child<QDateEdit>(Panel(), "DEDo");
    auto *tabs = Child<QTabWidget>(Panel(), "TabGrafik");
    // Records, but no weight: the weight's chart alone says so.
    from->setDate(Today.addDays(-1));
    to->setDate(Today);
    QVERIFY(View(0)->isVisible());
    ClickTab(tabs, 2);
    QVERIFY(!View(2)->isVisible());
    QVERIFY(Child<QLabel>(Panel(), Empty[2])->isVisible());
    QVERIFY(!Child<QPushButton>(Panel(), "ButKartinka")->isEnabled());
    // No records at all.
    from->setDate(Today.addDays(-100));
    to->setDate(Today.addDays(-60));
    for (int chart = 0; chart < 3; ++chart) {
        ClickTab(tabs, chart);
        auto *empty = Child<QLabel>(Panel(), Empty[chart]);
        QVERIFY(empty->isVisible());
        QCOMPARE(empty->text(), QStringLiteral("Нет записей за этот период"));
        QVERIFY(!View(chart)->isVisible());
        QVERIFY(!Child<QPushButton>(Panel(), "ButKartinka")->isEnabled());
    }
    QCOMPARE(Child<QLabel>(Panel(), "LabItogPerioda")->text(),
             QStringLiteral("Нет записей за этот период"));
    Click(Panel(), "RBDni30");
    QVERIFY(View(2)->isVisible());
    QVERIFY(Child<QPushButton>(Panel(), "ButKartinka")->isEnabled());
}

void GrafikiWindowTest::pictureSaved_data()
{
    QTest::addColumn<int>("chart");
    QTest::addColumn<QString>("name");
    QTest::newRow("Энергия") << 0 << "Энергия";
    QTest::newRow("Б/Ж/У") << 1 << "БЖУ";
    QTest::newRow("Вес") << 2 << "Вес";
}

void GrafikiWindowTest::pictureSaved()
{
    QFETCH(int, chart);
    QFETCH(QString, name);
    OpenCharts(chart);
    Click(Panel(), "RBDni90");
    const QString file = fixture->folder.File(QStringLiteral("картинка.png"));
    QString offered;
    AnswerNextModal([&](QWidget *window) {
        auto *dialog = qobject_cast<QFileDialog *>(window);
        QVERIFY(dialog);
        offered = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text();
        AcceptFile(dialog, file);
    });
    Click(Panel(), "ButKartinka");
    const TPeriod period = LastDays(90, Today);
    QCOMPARE(
        offered,
        QStringLiteral("%1 %2–%3.png").arg(name, DateText(period.first), DateText(period.last)));
    QImage picture;
    QVERIFY(picture.load(file, "PNG"));
    QCOMPARE(picture.size(), View(chart)->size() * View(chart)->devicePixelRatio());
    // The chart itself, not an empty frame: more than the background's colour.
    const QRgb background = picture.pixel(1, 1);
    int other = 0;
    for (int y = 0; y < picture.height(); y += 4)
        for (int x = 0; x < picture.width(); x += 4)
            other += picture.pixel(x, y) != background ? 1 : 0;
    QVERIFY2(other > 100, qPrintable(QString::number(other)));
}

SYTOMIR_GUI_TEST_MAIN(GrafikiWindowTest)
#include "GrafikiWindowTest.moc"
