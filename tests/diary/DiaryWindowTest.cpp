// The diary window and the norm dialog on the real windows, each path through the control a
// user would use: the main window's "Дневник" button, recording and replacing a day, loading
// it into the current ration with and without unsaved entries, adding a day or a meal,
// deleting; the weight field; the calendar and the buttons from the keyboard alone; the norm
// computed, refused and shown in the main window; a file of a later program and an upgrade
// that failed; the window's place kept in setting.ini.
#include "GuiSupport.h"

#include "Backups.h"
#include "DiaryData.h"
#include "DiarySample.h"
#include "Forms.h"
#include "ListView.h"
#include "Norma.h"
#include "UDnevnik.h"
#include "UMain.h"
#include "UNorma.h"
#include "URacionPanel.h"
#include "USaveRacion.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPaintEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTableView>
#include <QTextCharFormat>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

// The Russian locale groups thousands with a no-break space, so an expected text such as 2 759 has
// to be built with it.
const QChar Nbsp(0x00a0);
// A Thursday, as the day's label shows: "Четверг, 10.12.2026".
const QDate Day(2026, 12, 10);

TRation &Ration()
{
    return fMain->CurrentRation();
}

TRacionPanel *Panel()
{
    return fMain->findChild<TRacionPanel *>();
}

// The items are added one by one through the ration's Add, so any merging Add performs applies to
// them.
void EnterRation(const TArraySave &items)
{
    for (const TRacionItem &x : items)
        Ration().Add(x);
}

QCalendarWidget *Calendar()
{
    return Child<QCalendarWidget>(fDnevnik, "CalDnevnik");
}

QTableView *DayList()
{
    return Child<QTableView>(fDnevnik, "LVDen");
}

// Every row is read with RowCells, so two lists compare cell by cell, subtotal rows included.
QList<QStringList> Rows(const QAbstractItemView *list)
{
    QList<QStringList> rows;
    for (int r = 0; r < list->model()->rowCount(); ++r)
        rows << RowCells(list, r);
    return rows;
}

QList<QStringList> MainListRows()
{
    return Rows(Child<QTableView>(Panel(), "LVRac"));
}

// The diary marks the days that hold a record in bold through the calendar's date text format.
bool Bold(const QDate &date)
{
    return Calendar()->dateTextFormat(date).fontWeight() == QFont::Bold;
}

// Paints of the calendar's page watched while a day's look changes: a day marked without its
// cell repainted keeps showing its old look.
class TPaintWatch : public QObject {
public:
    // Posted events and pending paints are flushed before the filter is installed, so only paints
    // that follow the change under test are counted.
    explicit TPaintWatch(QWidget *watched) : fWatched(watched)
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        watched->installEventFilter(this);
    }
    // Whether the page's cell of this day was painted since the watch began.
    bool Painted(const QDate &date)
    {
        // Flushing here delivers a repaint the change scheduled before the painted region is
        // checked.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        // The watched widget is the viewport; its parent is the calendar's item view, whose model
        // gives the day number of each cell.
        const auto *view = qobject_cast<QAbstractItemView *>(fWatched->parent());
        const QAbstractItemModel *page = view->model();
        // The month's own day comes before a day of the next month of the same number.
        for (int row = 1; row < page->rowCount(); ++row)
            for (int column = 0; column < page->columnCount(); ++column) {
                const QModelIndex cell = page->index(row, column);
                // The first cell whose number equals the day is taken, and it counts as painted if
                // any part of its rectangle lies within the accumulated region.
                if (page->data(cell).toInt() == date.day())
                    return fPainted.intersects(view->visualRect(cell));
            }
        // No cell showing that number counts as not painted.
        return false;
    }

protected:
    // Every paint region is added to fPainted; false is returned, so the page still paints
    // normally.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            fPainted += static_cast<QPaintEvent *>(event)->region();
        return false;
    }

private:
    QWidget *fWatched;
    QRegion fPainted;
};

// The viewport is the widget that receives the paints of the day cells.
QWidget *CalendarPage()
{
    return Calendar()->findChild<QAbstractItemView *>()->viewport();
}

void OpenDiary()
{
    Click(Panel(), "ButDnevnik");
    QVERIFY(fDnevnik->isVisible());
}

// Presses a button while a question or dialog is expected: `answer` gets it; its text is
// returned.
QString ClickAnswering(QWidget *window, const char *button,
                       const std::function<void(QWidget *)> &answer)
{
    // The state lives in shared pointers, so the handler, copied by value, writes into it
    // whichever of the handler or this frame outlives the other.
    auto text = std::make_shared<QString>();
    auto answered = std::make_shared<bool>(false);
    AnswerNextModal([=](QWidget *w) {
        *text = ModalText(w);
        *answered = true;
        answer(w);
    });
    Click(window, button);
    // QTRY_VERIFY2 returns on failure, which a function returning QString cannot do, so it sits in
    // a lambda returning void; it waits until the handler has run and filled `text`.
    [&] { QTRY_VERIFY2(*answered, button); }();
    return *text;
}

QString ClickAnswering(QWidget *window, const char *button, const QString &answer)
{
    // The answer is given by pressing the button that carries this text.
    return ClickAnswering(window, button, [answer](QWidget *w) { PressButton(w, answer); });
}

// Presses a button that must open no window; one that opens is closed and fails the test.
void ClickQuietly(QWidget *window, const char *button)
{
    auto opened = std::make_shared<QString>();
    // Every 20 ms while Click runs, the timer closes whatever modal window is active and records
    // its title and text; if nothing opened, the string stays empty.
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [opened] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            *opened = modal->windowTitle() + QLatin1Char(' ') + ModalText(modal);
            modal->close();
        }
    });
    guard.start(20);
    Click(window, button);
    QVERIFY2(opened->isEmpty(), qPrintable(*opened));
}

// The diary's norm dialog.
TfNorma *Norma()
{
    return fDnevnik->findChild<TfNorma *>();
}

// Fills a field of the norm dialog.
void Type(const char *field, const QString &text)
{
    // The field is looked up by object name in the norm dialog, and its text is set directly
    // rather than typed.
    Child<QLineEdit>(Norma(), field)->setText(text);
}

} // namespace

class DiaryWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void mainButtonOpensTheOneWindow();
    void recordAndReplace();
    void load_data();
    void load();
    void addDayOrMeal();
    void deleteKeepsWeight();
    void weightField_data();
    void weightField();
    void keyboardAlone();
    void fitsSmallScreensAndBigFonts_data();
    void fitsSmallScreensAndBigFonts();
    void normaComputedAndShown();
    void normaRefusesBadInput_data();
    void normaRefusesBadInput();
    void normaOverAndTakenAway();
    void newerFileIsReadOnly();
    void failedUpgradeSaidAtStart();
    void placeKept();
    void copiesFromTheDiary();

private:
    // The fixture's database file, used for direct SQL next to the forms.
    QString Db() const { return fixture->folder.File(QStringLiteral("KKAL.mdb")); }
    std::unique_ptr<FormsFixture> fixture;
};

void DiaryWindowTest::init()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    fixture = std::make_unique<FormsFixture>(TestFolder::ShippedDb);
    fMain->show();
    QVERIFY(QTest::qWaitForWindowExposed(fMain));
}

void DiaryWindowTest::cleanup()
{
    fixture.reset();
}

void DiaryWindowTest::mainButtonOpensTheOneWindow()
{
    OpenDiary();
    QCOMPARE(fDnevnik->windowTitle(), QStringLiteral("Дневник питания"));
    QVERIFY(fDnevnik->isWindow() && !fDnevnik->isModal());
    // The diary opens on today's date.
    QCOMPARE(fDnevnik->Day(), QDate::currentDate());
    QCOMPARE(Calendar()->firstDayOfWeek(), Qt::Monday);
    QCOMPARE(Calendar()->locale().language(), QLocale::Russian);
    // Today stands out with a fixed pair of colours.
    QCOMPARE(Calendar()->dateTextFormat(QDate::currentDate()).background().color(),
             QColor(0xff, 0xe0, 0x82));
    // The day shown is changed before the button is pressed again, so the check at the end proves
    // that the same window came back rather than a fresh one.
    fDnevnik->ShowDay(Day);
    OpenDiary();
    QCOMPARE(fMain->findChildren<TfDnevnik *>().size(), 1);
    QCOMPARE(fDnevnik->Day(), Day);
}

void DiaryWindowTest::recordAndReplace()
{
    EnterRation(SampleDay());
    OpenDiary();
    fDnevnik->ShowDay(Day);
    QVERIFY(!Bold(Day));
    // The watch starts before recording, so the repaint of the newly bold day is caught.
    TPaintWatch marked(CalendarPage());
    // Recording a day that has no record asks nothing.
    ClickQuietly(fDnevnik, "ButZapisat");
    QVERIFY(Bold(Day));
    QVERIFY(marked.Painted(Day));
    QCOMPARE(Rows(DayList()), MainListRows());
    QCOMPARE(Child<QLabel>(fDnevnik, "LabDen")->text(), QStringLiteral("Четверг, 10.12.2026"));

    const QList<QStringList> recorded = MainListRows();
    // Adding an item makes the ration differ from the record, so recording again asks to replace
    // it; answering Нет leaves the record as it was.
    Ration().Add(Grams(19, 0, 7, 80, 200));
    QCOMPARE(ClickAnswering(fDnevnik, "ButZapisat", QStringLiteral("Нет")),
             QStringLiteral("Заменить запись за 10.12.2026?"));
    QCOMPARE(Rows(DayList()), recorded);
    ClickAnswering(fDnevnik, "ButZapisat", QStringLiteral("Да"));
    QCOMPARE(Rows(DayList()), MainListRows());
    QCOMPARE(ReadDen(Day).Items(), Ration().Items());
}

void DiaryWindowTest::load_data()
{
    // Each row of the data sets whether the ration holds unsaved entries, the answer to the save
    // question, and the answer in the save dialog that follows it; `loaded` says whether the day
    // must end up in the ration.
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<QString>("answer"); // to "Сохранить изменения в текущем рационе?"
    QTest::addColumn<QString>("inSaveDialog");
    QTest::addColumn<bool>("loaded");
    QTest::newRow("empty ration, no question") << false << QString() << QString() << true;
    QTest::newRow("unsaved, not kept") << true << "Нет" << QString() << true;
    // Да opens the save dialog and Нет cancels it there, so the load stops and the current ration
    // stays.
    QTest::newRow("unsaved, saving cancelled") << true << "Да"
                                               << "Нет" << false;
    QTest::newRow("unsaved, saved first") << true << "Да"
                                          << "Да" << true;
}

void DiaryWindowTest::load()
{
    QFETCH(bool, unsaved);
    QFETCH(QString, answer);
    QFETCH(QString, inSaveDialog);
    QFETCH(bool, loaded);
    WriteDenRacion(Day, SampleDay());
    // The unsaved ration: a single entry of product 4 at 07:00.
    const TArraySave current = {Grams(7, 0, 4, 30, 30)};
    if (unsaved)
        EnterRation(current);
    OpenDiary();
    fDnevnik->ShowDay(Day);
    if (answer.isEmpty()) {
        ClickQuietly(fDnevnik, "ButZagruzit");
    } else {
        QStringList saveDialog;
        const QString question = ClickAnswering(fDnevnik, "ButZagruzit", [&](QWidget *w) {
            if (!inSaveDialog.isEmpty())
                AnswerNextModal([&](QWidget *dialog) {
                    saveDialog << dialog->windowTitle();
                    Child<QLineEdit>(dialog, "EdNaimRac")->setText(QStringLiteral("До дневника"));
                    PressButton(dialog, inSaveDialog);
                });
            PressButton(w, answer);
        });
        QCOMPARE(question, QStringLiteral("Сохранить изменения в текущем рационе?"));
        QCOMPARE(saveDialog, inSaveDialog.isEmpty()
                                 ? QStringList()
                                 : QStringList{QStringLiteral("Сохранить рацион как")});
    }
    // A loaded day counts as saved and belongs to no saved ration, which IdRac -1 shows.
    QCOMPARE(Ration().Items(), loaded ? SampleDay() : current);
    QCOMPARE(Ration().Saved(), loaded);
    if (loaded) {
        QCOMPARE(Ration().IdRac(), -1);
        QCOMPARE(MainListRows(), Rows(DayList()));
    }
    const bool savedFirst = inSaveDialog == QStringLiteral("Да");
    // Only the row that saves first stores a ration named До дневника.
    QCOMPARE(SqlColumn(Db(), QStringLiteral("SELECT count(*) FROM tab_nazv_rac WHERE "
                                            "naim_rac='До дневника'"))
                 .value(0)
                 .toInt(),
             savedFirst ? 1 : 0);
}

void DiaryWindowTest::addDayOrMeal()
{
    WriteDenRacion(Day, SampleDay());
    // A glass of the first entry's milk at breakfast: adding the day merges into it.
    EnterRation({Portions(8, 1, 2, 1, 200, 70)});
    // The ration is marked saved, so the check below proves that adding the day marked it unsaved.
    Ration().SetSaved(true);
    OpenDiary();
    fDnevnik->ShowDay(Day);
    ClickQuietly(fDnevnik, "ButDobavit");
    // The count stays at 4 because the day's glasses of product 1 at 08:00 merge into the entry
    // already there: 1 + 2 portions give 3, and 200 + 400 g give 600.
    QCOMPARE(Ration().Count(), 4);
    QCOMPARE(Ration().Items().at(0).kol_porc, 3.0);
    QCOMPARE(Ration().Items().at(0).g, 600);
    QVERIFY(!Ration().Saved());

    // The second meal's subtotal row chosen: only that meal is added.
    QTableView *list = DayList();
    // Rows 0 to 2 are the breakfast entries, row 3 its subtotal, row 4 the 13:30 entry and row 5
    // that meal's subtotal.
    QCOMPARE(RowCells(list, 5).at(2), QStringLiteral("Итого за прием:"));
    const QRect row = list->visualRect(list->model()->index(5, 1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    ClickQuietly(fDnevnik, "ButDobavit");
    QCOMPARE(Ration().Count(), 4);
    // Only the 13:30 entry grows, from 250 to 500 g; the breakfast entry at index 1 keeps 150 g.
    QCOMPARE(Ration().Items().at(3).g, 500);
    QCOMPARE(Ration().Items().at(1).g, 150);
}

void DiaryWindowTest::deleteKeepsWeight()
{
    WriteDenRacion(Day, SampleDay());
    WriteDenVes(Day, 71.5);
    OpenDiary();
    fDnevnik->ShowDay(Day);
    // The first answer, Нет, keeps the record, and all six rows remain.
    QCOMPARE(ClickAnswering(fDnevnik, "ButUdalit", QStringLiteral("Нет")),
             QStringLiteral("Удалить запись за 10.12.2026?"));
    QVERIFY(Bold(Day));
    QCOMPARE(DayList()->model()->rowCount(), 6);
    TPaintWatch deleted(CalendarPage());
    ClickAnswering(fDnevnik, "ButUdalit", QStringLiteral("Да"));
    QVERIFY(!Bold(Day));
    QVERIFY(deleted.Painted(Day));
    QCOMPARE(DayList()->model()->rowCount(), 0);
    // Deleting removes the entries only: the weight stays in the field and in the database, and
    // with no record left Удалить is disabled.
    QCOMPARE(Child<QLineEdit>(fDnevnik, "EdVes")->text(), QStringLiteral("71,5"));
    QVERIFY(!Child<QPushButton>(fDnevnik, "ButUdalit")->isEnabled());
    QCOMPARE(ReadDen(Day).ves, std::optional<double>(71.5));
}

void DiaryWindowTest::weightField_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byEnter");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("note");
    // Each row gives the weight stored before, the text typed, whether Enter or a move of focus
    // ends the typing, the text the field then shows, the note expected, and the weight stored
    // afterwards.
    QTest::addColumn<double>("stored"); // 0: none
    // The weight is rounded to one decimal: 72,46 is shown and stored as 72,5.
    QTest::newRow("one decimal kept") << ""
                                      << "72,46" << true << "72,5"
                                      << "" << 72.5;
    QTest::newRow("a point types the comma") << ""
                                             << "72.3" << false << "72,3"
                                             << "" << 72.3;
    QTest::newRow("too light") << ""
                               << "19" << true << "19"
                               << "Вес должен быть от 20 до 400 кг" << 0.0;
    // A value out of range is refused and noted, and the weight stored before, 70, stays.
    QTest::newRow("too heavy") << "70"
                               << "401" << false << "401"
                               << "Вес должен быть от 20 до 400 кг" << 70.0;
    // The field takes no letters, so 8a0 arrives as 80 and is shown as 80,0.
    QTest::newRow("letters refused") << ""
                                     << "8a0" << true << "80,0"
                                     << "" << 80.0;
    QTest::newRow("emptied") << "70"
                             << "" << true << ""
                             << "" << 0.0;
}

void DiaryWindowTest::weightField()
{
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(bool, byEnter);
    QFETCH(QString, shown);
    QFETCH(QString, note);
    QFETCH(double, stored);
    if (!before.isEmpty())
        WriteDenVes(Day, before.toDouble());
    OpenDiary();
    fDnevnik->ShowDay(Day);
    // The window is made active so the key events reach the focused field.
    QApplication::setActiveWindow(fDnevnik);
    auto *field = Child<QLineEdit>(fDnevnik, "EdVes");
    field->setFocus();
    // Selecting all and pressing Backspace clears what the field held before anything is typed.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, typed);
    if (byEnter)
        QTest::keyClick(field, Qt::Key_Return);
    else
        Calendar()->setFocus();
    QCOMPARE(field->text(), shown);
    auto *label = Child<QLabel>(fDnevnik, "LabVesOshibka");
    QCOMPARE(label->isVisibleTo(fDnevnik), !note.isEmpty());
    QCOMPARE(label->text(), note);
    QCOMPARE(ReadDen(Day).ves, stored == 0 ? std::optional<double>() : stored);
}

void DiaryWindowTest::keyboardAlone()
{
    EnterRation(SampleDay());
    OpenDiary();
    fDnevnik->ShowDay(Day);
    QApplication::setActiveWindow(fDnevnik);
    Calendar()->setFocus();
    QWidget *days = QApplication::focusWidget();
    QVERIFY(days && Calendar()->isAncestorOf(days));
    // PageDown turns the page one month forward, and the diary's day follows it to 10 January.
    QTest::keyClick(days, Qt::Key_PageDown);
    QCOMPARE(fDnevnik->Day(), Day.addMonths(1));
    QTest::keyClick(days, Qt::Key_PageUp);
    // PageUp returns to December and Right moves to the 11th, a day with no record.
    QTest::keyClick(days, Qt::Key_Right);
    QCOMPARE(fDnevnik->Day(), Day.addDays(1));

    // Tab leads from the calendar to the commands (those of a day without a record are off),
    // the day's list and its weight.
    QStringList chain;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        chain << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(chain, (QStringList{"ButZapisat", "LVDen", "EdVes"}));
    // Two backtabs go from EdVes past LVDen back to ButZapisat, and Space presses it, which
    // records the ration on the 11th without a question.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("ButZapisat"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(ReadDen(Day.addDays(1)).Items(), SampleDay());
    QVERIFY(Bold(Day.addDays(1)));
}

void DiaryWindowTest::fitsSmallScreensAndBigFonts_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QSize>("screen");
    // A 1024×600 screen less the window's title and a panel; at one and a half times the font,
    // as at 144 dpi, a 1280×1024 one.
    QTest::newRow("default font") << 1.0 << QSize(1024, 540);
    QTest::newRow("font at 144 dpi") << 1.5 << QSize(1280, 960);
}

void DiaryWindowTest::fitsSmallScreensAndBigFonts()
{
    QFETCH(double, scale);
    QFETCH(QSize, screen);
    const QFont font = QApplication::font();
    // The guard puts the original font back when the test ends, a failed check included.
    const auto restore = qScopeGuard([font] { QApplication::setFont(font); });
    QFont big = font;
    big.setPointSizeF(font.pointSizeF() * scale);
    QApplication::setFont(big);
    // The forms are rebuilt so they are created with the enlarged font.
    cleanup();
    init();
    WriteDenRacion(Day, SampleDay());
    OpenDiary();
    fDnevnik->ShowDay(Day);
    const QSize least = fDnevnik->minimumSizeHint();
    QVERIFY2(least.width() <= screen.width() && least.height() <= screen.height(),
             qPrintable(QStringLiteral("%1×%2").arg(least.width()).arg(least.height())));
    // Every column but the product's, which takes the rest, is as wide as the style needs for
    // its texts, the subtotals' bold ones included.
    const QAbstractItemView *list = DayList();
    // Column 1, the product's, is skipped because it takes the remaining width.
    for (int c = 0; c < list->model()->columnCount(); ++c)
        if (c != 1)
            QVERIFY2(DayList()->columnWidth(c) >= list->sizeHintForColumn(c),
                     qPrintable(QStringLiteral("column %1: %2 < %3")
                                    .arg(c)
                                    .arg(DayList()->columnWidth(c))
                                    .arg(list->sizeHintForColumn(c))));
}

void DiaryWindowTest::normaComputedAndShown()
{
    EnterRation(SampleDay());
    // With no norm stored, the main window's norm line is empty.
    auto *line = Child<QLabel>(Panel(), "LabNorma");
    QVERIFY(line->text().isEmpty());
    WriteDenVes(Day, 80);
    OpenDiary();
    fDnevnik->ShowDay(Day);
    QVERIFY(Child<QLabel>(fDnevnik, "LabNetNormy")->isVisibleTo(fDnevnik));
    QStringList weight;
    ClickAnswering(fDnevnik, "ButNorma", [&](QWidget *w) {
        QCOMPARE(w, Norma());
        // The weight proposed is the last one recorded.
        weight << Child<QLineEdit>(Norma(), "EdVesRaschet")->text();
        Type("EdVozrast", QStringLiteral("30"));
        Type("EdRost", QStringLiteral("180"));
        Child<QComboBox>(Norma(), "CBAktivnost")->setCurrentIndex(2);
        // The computation gives 1 780 kcal at rest, multiplied by 1,55 for the activity at index
        // 2: 1 780 × 1,55 = 2 759.
        Click(Norma(), "ButRaschet");
        QCOMPARE(Child<QLineEdit>(Norma(), "EdKkal")->text(), QStringLiteral("2759"));
        QCOMPARE(Child<QLabel>(Norma(), "LabRaschet")->text(),
                 QStringLiteral("1") + Nbsp + QStringLiteral("780 ккал в покое × 1,55 = 2") + Nbsp +
                     QStringLiteral("759 ккал"));
        Click(Norma(), "ButOK");
    });
    QCOMPARE(weight, QStringList{QStringLiteral("80,0")});
    QVERIFY(!Norma()->isVisible());
    // 392,3 kcal eaten.
    QCOMPARE(line->text(), QStringLiteral("Норма 2") + Nbsp +
                               QStringLiteral("759 ккал, осталось 2") + Nbsp +
                               QStringLiteral("367"));
    QCOMPARE(ReadNorma().person->ves, 80.0);
    // The diary's day has no record: nothing eaten, the whole norm left.
    QCOMPARE(Child<QLabel>(fDnevnik, "LabKkalNorma")->text(),
             QStringLiteral("2") + Nbsp + QStringLiteral("759"));
    QCOMPARE(Child<QLabel>(fDnevnik, "LabBelNorma")->text(), QStringLiteral("100,9"));
    QVERIFY(!Child<QLabel>(fDnevnik, "LabNetNormy")->isVisibleTo(fDnevnik));
    // The line follows the ration.
    Ration().Add(Grams(20, 0, 7, 100, 7.7));
    // Another 7,7 kcal make 399,95 eaten, and 2 759 − 399,95 = 2 359,05, shown as 2 359.
    QVERIFY(line->text().endsWith(QStringLiteral("осталось 2") + Nbsp + QStringLiteral("359")));
}

void DiaryWindowTest::normaRefusesBadInput_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("noteLabel");
    QTest::addColumn<QString>("note");
    QTest::newRow("kcal too low") << "EdKkal"
                                  << "400"
                                  << "LabKkalOshibka"
                                  << QStringLiteral("Норма должна быть от 500 до 10") + Nbsp +
                                         QStringLiteral("000 ккал");
    // The other two shares already in the dialog add up to 45 %, so 50 for carbohydrates gives 95
    // %.
    QTest::newRow("shares short of 100")
        << "EdUgl"
        << "50"
        << "LabBzuOshibka"
        << "Доли белков, жиров и углеводов должны давать в сумме 100 %, сейчас 95 %";
    QTest::newRow("age") << "EdVozrast"
                         << "9"
                         << "LabVozrastOshibka"
                         << "Возраст должен быть от 10 до 120 лет";
    QTest::newRow("height") << "EdRost"
                            << "251"
                            << "LabRostOshibka"
                            << "Рост должен быть от 100 до 250 см";
    QTest::newRow("weight") << "EdVesRaschet"
                            << "19,5"
                            << "LabVesRaschetOshibka"
                            << "Вес должен быть от 20 до 400 кг";
}

void DiaryWindowTest::normaRefusesBadInput()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, noteLabel);
    QFETCH(QString, note);
    OpenDiary();
    QStringList notes;
    bool stillOpen = false;
    // Every other field holds a valid value, so only the label belonging to the field under test
    // can show a note.
    ClickAnswering(fDnevnik, "ButNorma", [&](QWidget *) {
        // Everything right but the one field.
        Type("EdKkal", QStringLiteral("2000"));
        Type("EdVozrast", QStringLiteral("40"));
        Type("EdRost", QStringLiteral("170"));
        Type("EdVesRaschet", QStringLiteral("70"));
        Type(qPrintable(field), text);
        Click(Norma(), "ButOK");
        stillOpen = Norma()->isVisible();
        // A label that is missing or hidden adds nothing, so `notes` stays empty and the
        // comparison fails.
        auto *label = Norma()->findChild<QLabel *>(noteLabel);
        if (label && label->isVisibleTo(Norma()))
            notes << label->text();
        Click(Norma(), "ButOtmena");
    });
    QVERIFY(stillOpen);
    QCOMPARE(notes, QStringList{note});
    // A refused dialog stores no norm in setting.ini, and the main window's line stays empty.
    QVERIFY(!QSettings(fixture->folder.File(QStringLiteral("setting.ini")), QSettings::IniFormat)
                 .contains(QStringLiteral("Norma/Kkal")));
    QVERIFY(Child<QLabel>(Panel(), "LabNorma")->text().isEmpty());
}

void DiaryWindowTest::normaOverAndTakenAway()
{
    TNorma norma;
    // 392,25 kcal eaten against 300 is over by 92,25, shown as 92; 392,25 / 300 gives 130,75 %,
    // shown as 131 %, while the bar stops at 100.
    norma.kkal = 300;
    norma.vid = TNormaVid::Gramm;
    norma.bel = 100;
    norma.zir = 5;
    norma.ugl = 60;
    WriteNorma(norma);
    WriteDenRacion(Day, SampleDay());
    // The norm is written around the forms, so the main window is told to read it again.
    fMain->NormaChanged();
    EnterRation(SampleDay());
    auto *line = Child<QLabel>(Panel(), "LabNorma");
    QCOMPARE(line->text(), QStringLiteral("Норма 300 ккал, больше на 92"));
    OpenDiary();
    fDnevnik->ShowDay(Day);
    QCOMPARE(Child<QLabel>(fDnevnik, "LabKkalOstalos")->text(), QStringLiteral("больше на 92"));
    auto *bar = Child<QProgressBar>(fDnevnik, "PBKkal");
    QCOMPARE(bar->value(), 100);
    QCOMPARE(bar->text(), QStringLiteral("131 %"));
    QCOMPARE(bar->palette().color(QPalette::Highlight), QColor(0xb7, 0x1c, 0x1c));
    QCOMPARE(bar->palette().color(QPalette::HighlightedText), QColor(Qt::white));
    // Under the norm the bar keeps the palette's colours.
    auto *bel = Child<QProgressBar>(fDnevnik, "PBBel");
    // Protein in SampleDay is a twentieth of 392,25 kcal, about 19,6 g, which is under the 100 g
    // norm.
    QVERIFY(bel->value() < 100);
    QCOMPARE(bel->palette().color(QPalette::Highlight),
             fDnevnik->palette().color(QPalette::Highlight));

    // Сброс removes the norm: the line empties, the bar hides and the no-norm label returns.
    ClickAnswering(fDnevnik, "ButNorma", [](QWidget *) { Click(Norma(), "ButSbros"); });
    QVERIFY(line->text().isEmpty());
    QVERIFY(!bar->isVisibleTo(fDnevnik));
    QVERIFY(Child<QLabel>(fDnevnik, "LabNetNormy")->isVisibleTo(fDnevnik));
}

void DiaryWindowTest::newerFileIsReadOnly()
{
    WriteDenRacion(Day, SampleDay());
    WriteDenVes(Day, 66);
    // The forms are destroyed so the database can have its user_version raised to 2, and then they
    // are built again over it.
    DestroyForms();
    SqlExec(Db(), QStringLiteral("PRAGMA user_version=2"));
    CreateForms();
    fMain->show();
    EnterRation(SampleDay());
    OpenDiary();
    fDnevnik->ShowDay(Day);
    auto *notice = Child<QLabel>(fDnevnik, "LabTolkoChtenie");
    QVERIFY(notice->isVisibleTo(fDnevnik));
    QVERIFY(notice->text().contains(QStringLiteral("Дневник открыт только для чтения")));
    QCOMPARE(Rows(DayList()), MainListRows());
    QCOMPARE(Child<QLineEdit>(fDnevnik, "EdVes")->text(), QStringLiteral("66,0"));
    QVERIFY(Child<QLineEdit>(fDnevnik, "EdVes")->isReadOnly());
    QVERIFY(!Child<QPushButton>(fDnevnik, "ButZapisat")->isEnabled());
    QVERIFY(!Child<QPushButton>(fDnevnik, "ButUdalit")->isEnabled());
    // Reading from it into the ration still works.
    QVERIFY(Child<QPushButton>(fDnevnik, "ButDobavit")->isEnabled());
    // Opening the file read-only leaves its version as it was.
    QCOMPARE(SqlColumn(Db(), QStringLiteral("PRAGMA user_version")).value(0).toInt(), 2);
}

void DiaryWindowTest::failedUpgradeSaidAtStart()
{
    DestroyForms();
    // The database is replaced with a copy made before the diary existed, made writable, and given
    // a tab_den of a single column x before the forms start.
    QFile::remove(Db());
    QVERIFY(QFile::copy(QStringLiteral(SYTOMIR_BEFORE_DIARY_DB), Db()));
    QFile(Db()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    SqlExec(Db(), QStringLiteral("CREATE TABLE tab_den (x)"));
    CreateForms();
    QStringList reports;
    // Each report must be a QMessageBox; its text is kept and OK is pressed.
    const auto report = [&](QWidget *w) {
        auto *box = qobject_cast<QMessageBox *>(w);
        QVERIFY(box);
        reports << ModalText(w);
        box->button(QMessageBox::Ok)->click();
    };
    // The answer is queued before the window is shown, because the report comes when the program
    // starts.
    AnswerNextModal(report);
    fMain->show();
    QTRY_COMPARE(reports.size(), 1);
    QVERIFY2(reports.first().startsWith(QStringLiteral("Не удалось добавить таблицы дневника")),
             qPrintable(reports.first()));
    QVERIFY(reports.first().contains(QStringLiteral("База данных осталась прежней")));
    // The catalogue works as before.
    QVERIFY(Child<QTreeView>(fMain, "TVGrup")->model()->rowCount() > 0);
    // The diary says why it does not open.
    AnswerNextModal(report);
    Click(Panel(), "ButDnevnik");
    QTRY_COMPARE(reports.size(), 2);
    // Pressing Дневник repeats the start's report word for word, and the diary stays closed.
    QCOMPARE(reports.at(1), reports.at(0));
    QVERIFY(!fDnevnik->isVisible());
}

void DiaryWindowTest::placeKept()
{
    // The program ending without the diary ever shown keeps no place for it.
    const QString ini = fixture->folder.File(QStringLiteral("setting.ini"));
    // Closing the main window writes the settings, and with the diary never shown it writes no
    // place for it.
    fMain->FormClose();
    QVERIFY(!QSettings(ini, QSettings::IniFormat).contains(QStringLiteral("Dnevnik/Geometry")));
    OpenDiary();
    fDnevnik->setGeometry(120, 90, 940, 560);
    const QRect placed = fDnevnik->geometry();
    Click(fDnevnik, "ButZakryt");
    QVERIFY(!fDnevnik->isVisible());
    QVERIFY(QSettings(ini, QSettings::IniFormat).contains(QStringLiteral("Dnevnik/Geometry")));
    DestroyForms();
    CreateForms();
    fMain->show();
    OpenDiary();
    // Only the size is compared.
    QCOMPARE(fDnevnik->geometry().size(), placed.size());
}

void DiaryWindowTest::copiesFromTheDiary()
{
    // "Резервная копия…" writes the database where the user says; "Восстановить…" puts a copy
    // in its place, and the open diary shows what the copy holds.
    WriteDenRacion(Day, SampleDay());
    OpenDiary();
    fDnevnik->ShowDay(Day);
    const QString chosen = fixture->folder.File(QStringLiteral("на флешке.mdb"));
    QString written;
    ClickAnswering(fDnevnik, "ButRezerv", [&](QWidget *w) {
        auto *dialog = qobject_cast<QFileDialog *>(w);
        QVERIFY(dialog);
        AnswerNextModal([&](QWidget *box) {
            written = ModalText(box);
            PressButton(box, QStringLiteral("ОК"));
        });
        AcceptFile(dialog, chosen);
    });
    // QTRY_VERIFY waits until the handler for the message has run.
    QTRY_VERIFY(!written.isEmpty());
    QVERIFY2(written.startsWith(QStringLiteral("Резервная копия записана")), qPrintable(written));
    QVERIFY(QFileInfo::exists(chosen));

    // The copy among the daily ones, then the day's record deleted and the copy restored.
    const QString copy = BackupFolder(DatabaseFile()) + DailyCopyName(QDate(2026, 12, 1));
    QVERIFY(QDir().mkpath(BackupFolder(DatabaseFile())));
    QVERIFY(QFile::copy(chosen, copy));
    // The day's record is deleted, so restoring the copy shows up as the day turning bold again.
    ClickAnswering(fDnevnik, "ButUdalit", QStringLiteral("Да"));
    QVERIFY(!Bold(Day));
    QStringList said;
    ClickAnswering(fDnevnik, "ButVosstanovit", [&](QWidget *dialog) {
        auto *list = Child<QTreeWidget>(dialog, "LVCopies");
        const QList<QTreeWidgetItem *> rows =
            list->findItems(QStringLiteral("01.12.2026"), Qt::MatchExactly);
        QCOMPARE(rows.size(), 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(rows.first()).center());
        // Restoring asks a question and then reports the result; the handler for the report is
        // queued before the question is answered with Да.
        AnswerNextModal([&](QWidget *question) {
            said << ModalText(question);
            AnswerNextModal([&](QWidget *done) {
                said << ModalText(done);
                PressButton(done, QStringLiteral("ОК"));
            });
            PressButton(question, QStringLiteral("Да"));
        });
        Click(dialog, "ButRestore");
    });
    QTRY_COMPARE(said.size(), 2);
    QVERIFY(Bold(Day));
    QCOMPARE(fDnevnik->Day(), Day);
    // The restored copy holds the sample day: three breakfast entries, one at 13:30 and their two
    // subtotals make six rows.
    QCOMPARE(DayList()->model()->rowCount(), 6);
}

SYTOMIR_GUI_TEST_MAIN(DiaryWindowTest)
#include "DiaryWindowTest.moc"
