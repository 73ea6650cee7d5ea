// The main window's frame: resizing, the screen adaptation, and the start with
// settings or without a database, on the real windows offscreen.
#include "Forms.h"
#include "GuiSupport.h"
#include "Numbers.h"
#include "UDM.h"
#include "UMain.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTableView>
#include <QTreeView>

namespace {

// A control of a window by its design name, as an outside test driver finds it.
template <class T = QWidget> T *C(const QWidget *window, const char *name)
{
    // Searches all descendants by object name; a missing control stops the whole test run through
    // qFatal instead of failing only the current test.
    T *w = window->findChild<T *>(QString::fromLatin1(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

// Widths of the eight columns of both ration lists as designed; a window not adapted to a narrower
// screen keeps exactly these.
const QList<int> kDesignedColumns = {50, 300, 135, 60, 60, 50, 50, 50};

// One entry per model column, hidden columns included, so a comparison with kDesignedColumns also
// checks the count.
QList<int> ColumnWidths(const QTableView *list)
{
    QList<int> widths;
    for (int c = 0; c < list->model()->columnCount(); ++c)
        widths.append(list->columnWidth(c));
    return widths;
}

bool ColumnHidden(const QTableView *list, int c)
{
    // Hidden either by the view's flag or by a zero width; the check holds whichever way the
    // window hides a column.
    return list->isColumnHidden(c) || list->columnWidth(c) == 0;
}

void WriteIniText(const TestFolder &folder, const QByteArray &text)
{
    // A failed open fails the test but only returns from this helper; QFile's destructor closes
    // the file before the caller creates the forms.
    QFile f(folder.File("setting.ini"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// Every list column other than "Продукт" plus 140 leaves the rest to "Продукт".
void CheckProductColumn(const QTableView *list)
{
    int others = 0;
    for (int c = 0; c < list->model()->columnCount(); ++c)
        if (c != 1)
            others += list->columnWidth(c);
    // For example, other columns of 50, 75, 60, 60, 50, 50 and 50 sum to 395, so a list 700 wide
    // must give column 1 a width of 700 − 140 − 395 = 165.
    QCOMPARE(list->columnWidth(1), list->width() - 140 - others);
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void designedLayout();
    void canResize_data();
    void canResize();
    void resizeByUser();
    void narrowScreen();
    void wideScreenKeepsDesign();
    void lowScreen_data();
    void lowScreen();
    void everyControlOnSmallScreens_data();
    void everyControlOnSmallScreens();
    void tallerWindowGrowsTheLists_data();
    void tallerWindowGrowsTheLists();
    void startOnThisScreen();
    void startSettings_data();
    void startSettings();
    void startWithoutDatabase();
};

// A window built without screen adaptation keeps its design, including the one-pixel gap between
// XiPanel2 and XiPanel1 below it.
void MainWindowTest::designedLayout()
{
    TfMain w;
    QCOMPARE(C(&w, "Panel1")->height(), 312);
    QCOMPARE(C(&w, "Panel_Grup")->width(), 408);
    QCOMPARE(C(&w, "XiPanel2")->size(), QSize(841, 299));
    QCOMPARE(C(&w, "XiPanel1")->size(), QSize(841, 89));
    QCOMPARE(C(&w, "XiPanel1")->y(), C(&w, "XiPanel2")->y() + 299 + 1);
    QCOMPARE(ColumnWidths(C<QTableView>(&w, "LVRac")), kDesignedColumns);
    QCOMPARE(ColumnWidths(C<QTableView>(&w, "LVItog")), kDesignedColumns);
    QVERIFY(w.windowTitle().startsWith(QStringLiteral("Сытомир")));
}

// Groups plus products always equal the outer width less 2, and products are 38 wider: at 1000,
// (1000 − 2 − 38) / 2 gives 480 and 518; at 1001 the odd pixel goes to products, giving 480 and
// 519.
void MainWindowTest::canResize_data()
{
    QTest::addColumn<int>("outer");
    QTest::addColumn<int>("groups");
    QTest::addColumn<int>("products");
    QTest::newRow("outer width 1000") << 1000 << 480 << 518;
    QTest::newRow("odd width") << 1001 << 480 << 519;
    QTest::newRow("designed width") << 866 << 413 << 451;
    QTest::newRow("wide") << 1920 << 940 << 978;
}

void MainWindowTest::canResize()
{
    QFETCH(int, outer);
    QFETCH(int, groups);
    QFETCH(int, products);
    TfMain w;
    w.FormCanResize(outer);
    QCOMPARE(C(&w, "Panel_Grup")->width(), groups);
    QCOMPARE(C(&w, "panel_prod")->width(), products);
    QCOMPARE(C<QTreeView>(&w, "TVGrup")->width(), groups - 31);
    // XiButton1 stays right-aligned with the group tree, which stays 31 narrower than its panel.
    QCOMPARE(C(&w, "XiButton1")->geometry().right(),
             C<QTreeView>(&w, "TVGrup")->geometry().right());
}

void MainWindowTest::resizeByUser()
{
    FormsFixture forms;
    fMain->show();
    QVERIFY(QTest::qWaitForWindowExposed(fMain));
    // resize() sets the client size, so the frame width measured on the shown window is taken off
    // to reach an outer width of 1000.
    const int frame = fMain->frameGeometry().width() - fMain->width();
    fMain->resize(1000 - frame, fMain->height());
    // QTRY waits for the platform to apply the resize.
    QTRY_COMPARE(fMain->frameGeometry().width(), 1000);
    QCOMPARE(C(fMain, "Panel_Grup")->width(), 480);
    QCOMPARE(C(fMain, "panel_prod")->width(), 518);
    QCOMPARE(C(fMain, "panel_prod")->x(), 480);
    QCOMPARE(C(fMain, "XiButton1")->geometry().right(),
             C<QTreeView>(fMain, "TVGrup")->geometry().right());
}

void MainWindowTest::narrowScreen()
{
    TfMain w;
    // An 800-wide screen, below the 870 at which startOnThisScreen expects the narrow layout:
    // column 2 shrinks from 135 to 75 and the product column takes what is left.
    w.ScreenAdaptation(800, 1024);
    for (QTableView *list : {C<QTableView>(&w, "LVRac"), C<QTableView>(&w, "LVItog")}) {
        QCOMPARE(list->columnWidth(2), 75); // "Порция"
        CheckProductColumn(list);
        QCOMPARE(list->columnWidth(0), 50);
        QCOMPARE(list->columnWidth(7), 50);
    }
    // The designed minimum width gives way: the whole window stays on the screen.
    QCOMPARE(w.frameGeometry().width(), 780);
    QCOMPARE(C(&w, "Panel_racion")->width(), 770);
    QCOMPARE(C(&w, "XiPanel2")->width(), 753);
    QCOMPARE(C(&w, "XiPanel1")->width(), 753);
    // Groups take half of Panel1 less 20, and products take the rest less a 2-pixel gap.
    QCOMPARE(C(&w, "Panel_Grup")->width(), C(&w, "Panel1")->width() / 2 - 20);
    QCOMPARE(C(&w, "panel_prod")->width(),
             C(&w, "Panel1")->width() - C(&w, "Panel_Grup")->width() - 2);
    QCOMPARE(C<QTreeView>(&w, "TVGrup")->width(), C(&w, "Panel_Grup")->width() - 31);
    QCOMPARE(C(&w, "XiButton1")->geometry().right(),
             C<QTreeView>(&w, "TVGrup")->geometry().right());
    QCOMPARE(C<QTableView>(&w, "LVProd")->width(), C(&w, "panel_prod")->width() - 37);
    QCOMPARE(C(&w, "ButPoisk")->geometry().right(),
             C<QTableView>(&w, "LVProd")->geometry().right());
    QCOMPARE(C(&w, "ButDelProd")->geometry().right(), C(&w, "ButPoisk")->geometry().right());
    // geometry().right() is x + width − 1, hence the + 1: the product buttons stand 10 pixels
    // apart from right to left, and 12 below the product list.
    QCOMPARE(C(&w, "ButEditProd")->geometry().right() + 1 + 10, C(&w, "ButDelProd")->x());
    QCOMPARE(C(&w, "ButNewProd")->geometry().right() + 1 + 10, C(&w, "ButEditProd")->x());
    QCOMPARE(C(&w, "ButDelProd")->y(), C<QTableView>(&w, "LVProd")->geometry().bottom() + 1 + 12);
    // Column 0 of the product list fills the list's width less column 1 and 40 more.
    QCOMPARE(C<QTableView>(&w, "LVProd")->columnWidth(0),
             C<QTableView>(&w, "LVProd")->width() - C<QTableView>(&w, "LVProd")->columnWidth(1) -
                 40);
}

void MainWindowTest::wideScreenKeepsDesign()
{
    TfMain w;
    const QRect before = w.geometry();
    // A 1024x768 screen fits the design, so adaptation leaves even the window geometry as it was.
    w.ScreenAdaptation(1024, 768);
    QCOMPARE(w.geometry(), before);
    QCOMPARE(C(&w, "Panel1")->height(), 312);
    QCOMPARE(C(&w, "Panel_Grup")->width(), 408);
    QCOMPARE(ColumnWidths(C<QTableView>(&w, "LVRac")), kDesignedColumns);
    QCOMPARE(ColumnWidths(C<QTableView>(&w, "LVItog")), kDesignedColumns);
}

void MainWindowTest::lowScreen_data()
{
    // Panel1 becomes half the screen height rounded to even, less 90: 600 gives 300 − 90 = 210,
    // 601 gives 300.5 → 300 → 210, 603 gives 301.5 → 302 → 212, and 767 gives 383.5 → 384 → 294.
    QTest::addColumn<int>("screenHeight");
    QTest::addColumn<int>("strip");
    QTest::newRow("600") << 600 << 210;
    QTest::newRow("601: 300.5 to even 300") << 601 << 210;
    QTest::newRow("603: 301.5 to even 302") << 603 << 212;
    QTest::newRow("767") << 767 << 294;
}

void MainWindowTest::lowScreen()
{
    QFETCH(int, screenHeight);
    QFETCH(int, strip);
    TfMain w;
    w.ScreenAdaptation(1024, screenHeight);
    // The outer height leaves 30 pixels of the screen free, and the minimum height equals the
    // adapted height.
    QCOMPARE(w.frameGeometry().height(), screenHeight - 30);
    QCOMPARE(w.minimumHeight(), w.height());
    QCOMPARE(C(&w, "Panel1")->height(), strip);
    QCOMPARE(C(&w, "XiPanel2")->height(), strip);
    QCOMPARE(C(&w, "XiPanel1")->y(), C(&w, "XiPanel2")->y() + strip + 1);
    QCOMPARE(C(&w, "Panel_racion")->y(), strip);
    // On a 1024-wide screen only heights change; the columns keep their design.
    QCOMPARE(ColumnWidths(C<QTableView>(&w, "LVRac")), kDesignedColumns);
}

void MainWindowTest::everyControlOnSmallScreens_data()
{
    QTest::addColumn<QSize>("screen");
    // Sizes are in logical pixels: a screen of 1920x1080 at a scale of 1.5 shows as 1280x720.
    QTest::newRow("1024x600") << QSize(1024, 600);
    QTest::newRow("1920x1080 at 1,5: 1280x720") << QSize(1280, 720);
    QTest::newRow("1280x1024 at 144 dpi: 853x682") << QSize(853, 682);
    QTest::newRow("800x600") << QSize(800, 600);
}

void MainWindowTest::everyControlOnSmallScreens()
{
    // The whole window on the screen, every control in it whole and clear of the others, the
    // day's total shown.
    QFETCH(QSize, screen);
    // A shown main window asks the data module about the database's layout.
    DataFixture data;
    TfMain w;
    w.ScreenAdaptation(screen.width(), screen.height());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.frameGeometry().width() <= screen.width());
    QVERIFY(w.frameGeometry().height() <= screen.height());
    const QRect window = w.rect();
    QList<QWidget *> controls;
    // Named controls that are visible, and are neither Qt-internal nor plain QFrames, must lie
    // wholly inside the client area; of these, only buttons and item views are checked for
    // overlap.
    for (QWidget *c : w.findChildren<QWidget *>()) {
        if (c->objectName().isEmpty() || c->objectName().startsWith(QStringLiteral("qt_")) ||
            !c->isVisibleTo(&w) || QLatin1String(c->metaObject()->className()) == "QFrame")
            continue;
        // mapTo puts every control in window coordinates, so controls in different panels can be
        // compared.
        const QRect place(c->mapTo(&w, QPoint()), c->size());
        QVERIFY2(window.contains(place), qPrintable(c->objectName()));
        if (qobject_cast<QAbstractButton *>(c) || qobject_cast<QAbstractItemView *>(c))
            controls << c;
    }
    // Each unordered pair is checked once, with j running from i + 1.
    for (int i = 0; i < controls.size(); ++i)
        for (int j = i + 1; j < controls.size(); ++j) {
            const QRect a(controls[i]->mapTo(&w, QPoint()), controls[i]->size());
            const QRect b(controls[j]->mapTo(&w, QPoint()), controls[j]->size());
            // The percent box stands in the totals row by design.
            if (controls[i]->objectName() == QStringLiteral("CBProc") ||
                controls[j]->objectName() == QStringLiteral("CBProc"))
                continue;
            QVERIFY2(!a.intersects(b),
                     qPrintable(controls[i]->objectName() + QStringLiteral(" / ") +
                                controls[j]->objectName()));
        }
    auto *totals = C<QTableView>(&w, "LVItog");
    // The totals list is at least one row high, a row being the default section height of its
    // vertical header.
    QVERIFY(totals->height() >= totals->verticalHeader()->defaultSectionSize());
    // The ration list keeps rows to show.
    QVERIFY(C<QTableView>(&w, "LVRac")->height() >= 100);
}

void MainWindowTest::tallerWindowGrowsTheLists_data()
{
    QTest::addColumn<int>("screenHeight"); // 0: a screen the design fits
    QTest::newRow("designed layout") << 0;
    QTest::newRow("after the adaptation to 1024x600") << 600;
}

void MainWindowTest::tallerWindowGrowsTheLists()
{
    // A third of the height gained goes to the catalogue's tree and product list, the rest to
    // the ration list; everything under the lists keeps its distance from the bottom.
    QFETCH(int, screenHeight);
    DataFixture data;
    TfMain w;
    if (screenHeight > 0)
        w.ScreenAdaptation(1024, screenHeight);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const char *const lists[] = {"TVGrup", "LVProd", "LVRac"};
    const char *const below[] = {"ButDelGrup", "ButvRac", "ButDelProd",
                                 "LVItog",     "Label2",  "ButHTML"};
    // From a control's top to the bottom of its area, the catalogue strip or the ration area.
    const auto toBottom = [&w](const char *name) {
        QWidget *c = C(&w, name);
        QWidget *area = C(&w, "Panel1")->isAncestorOf(c) ? C(&w, "Panel1") : C(&w, "Panel_racion");
        // Equal values before and after the resize mean the control moved down with its area's
        // bottom edge.
        return area->height() - c->mapTo(area, QPoint()).y();
    };
    QMap<QString, int> heights, bottoms;
    for (const char *name : lists)
        heights[name] = C(&w, name)->height();
    for (const char *name : below)
        bottoms[name] = toBottom(name);
    const int strip = C(&w, "Panel1")->height();
    // Of the 300 pixels gained, 100 go to Panel1 and so to both catalogue lists, and 200 go to the
    // ration list.
    w.resize(w.width(), w.height() + 300);
    // QTRY lets the layout catch up with the resize.
    QTRY_COMPARE(C<QTableView>(&w, "LVRac")->height(), heights["LVRac"] + 200);
    QCOMPARE(C(&w, "Panel1")->height(), strip + 100);
    QCOMPARE(C(&w, "TVGrup")->height(), heights["TVGrup"] + 100);
    QCOMPARE(C(&w, "LVProd")->height(), heights["LVProd"] + 100);
    for (const char *name : below)
        QCOMPARE(toBottom(name), bottoms[name]);
}

void MainWindowTest::startOnThisScreen()
{
    // The real start-up adapts to whatever screen the platform reports (offscreen: 800x600).
    FormsFixture forms;
    fMain->show();
    QVERIFY(QTest::qWaitForWindowExposed(fMain));
    // Compares with the screen the window really got, so the test holds for any screen size the
    // platform reports; below 870 the narrow columns apply.
    const QSize screen = fMain->screen()->geometry().size();
    for (QTableView *list : {C<QTableView>(fMain, "LVRac"), C<QTableView>(fMain, "LVItog")}) {
        QCOMPARE(list->columnWidth(2), screen.width() < 870 ? 75 : 135);
        if (screen.width() < 870)
            CheckProductColumn(list);
    }
    // Below 768 the strip follows the lowScreen rule: half the height rounded to even, less 90.
    if (screen.height() < 768)
        QCOMPARE(C(fMain, "Panel1")->height(), int(RoundEven(screen.height() / 2.0)) - 90);
}

void MainWindowTest::startSettings_data()
{
    // Keys CB1, CB2 and CB4 of [lvRac] set CB1, CB2 and CBProc; a missing key, an empty one or '1'
    // leaves a box checked, while '0', 'yes' and '2' all clear it.
    QTest::addColumn<QByteArray>("ini"); // "-": no file
    QTest::addColumn<bool>("cb1");
    QTest::addColumn<bool>("cb2");
    QTest::addColumn<bool>("proc");
    QTest::newRow("no file") << QByteArray("-") << true << true << true;
    QTest::newRow("all 1") << QByteArray("[lvRac]\nCB1=1\nCB2=1\nCB4=1\nCB3=1\n") << true << true
                           << true;
    QTest::newRow("CB2 0") << QByteArray("[lvRac]\nCB2=0\n") << true << false << true;
    QTest::newRow("CB2 yes") << QByteArray("[lvRac]\nCB2=yes\n") << true << false << true;
    QTest::newRow("CB2 2") << QByteArray("[lvRac]\nCB2=2\n") << true << false << true;
    QTest::newRow("CB2 empty") << QByteArray("[lvRac]\nCB2=\n") << true << true << true;
    QTest::newRow("CB1 0") << QByteArray("[lvRac]\nCB1=0\n") << false << true << true;
    QTest::newRow("CB4 0") << QByteArray("[lvRac]\nCB4=0\n") << true << true << false;
    QTest::newRow("all 0") << QByteArray("[lvRac]\nCB1=0\nCB2=0\nCB4=0\nCB3=0\n") << false << false
                           << false;
}

void MainWindowTest::startSettings()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, cb1);
    QFETCH(bool, cb2);
    QFETCH(bool, proc);
    TestFolder folder;
    // Without a file the forms start from their defaults, with all three boxes checked.
    if (ini != "-")
        WriteIniText(folder, ini);
    CreateForms();
    // qScopeGuard destroys the forms also when a check fails and returns early.
    const auto destroy = qScopeGuard([] { DestroyForms(); });
    fMain->show();
    QVERIFY(QTest::qWaitForWindowExposed(fMain));
    QCOMPARE(C<QCheckBox>(fMain, "CB1")->isChecked(), cb1);
    QCOMPARE(C<QCheckBox>(fMain, "CB2")->isChecked(), cb2);
    QCOMPARE(C<QCheckBox>(fMain, "CBProc")->isChecked(), proc);
    // EProc shows '%' with CBProc checked and 'г.' without.
    QCOMPARE(C<QLineEdit>(fMain, "EProc")->text(),
             proc ? QStringLiteral("%") : QStringLiteral("г."));
    // Б, Ж, У are the sixth to eighth columns of both ration lists.
    for (QTableView *list : {C<QTableView>(fMain, "LVRac"), C<QTableView>(fMain, "LVItog")})
        for (int c = 5; c <= 7; ++c)
            QCOMPARE(ColumnHidden(list, c), !cb2);
    // The ration the window starts with counts as saved.
    QVERIFY(fMain->CurrentRation().Saved());
    // Reading the settings never writes them.
    QCOMPARE(QFile::exists(folder.File("setting.ini")), ini != "-");
}

void MainWindowTest::startWithoutDatabase()
{
    // The start-up statement fails silently; the group tree's statement reports the error;
    // the rest of FormCreate is skipped (the boxes keep their designed states) and the main
    // window still opens. The database file is not created.
    TestFolder folder(TestFolder::NoDb);
    // These settings ask for the opposite of the designed states, so CB2 checked and CBProc
    // unchecked afterwards show that they were never applied.
    WriteIniText(folder, "[lvRac]\nCB2=0\nCB4=1\n");
    QStringList titles, texts;
    // Answers the next modal window: keeps its title and text, requires a critical QMessageBox and
    // presses its OK.
    AnswerNextModal([&](QWidget *w) {
        titles.append(w->windowTitle());
        texts.append(ModalText(w));
        auto *box = qobject_cast<QMessageBox *>(w);
        QVERIFY(box);
        QCOMPARE(box->icon(), QMessageBox::Critical);
        box->button(QMessageBox::Ok)->click();
    });
    CreateForms();
    const auto destroy = qScopeGuard([] { DestroyForms(); });
    // QTRY keeps events flowing until the one report has been answered.
    QTRY_COMPARE(titles.size(), 1);
    QCOMPARE(titles.first(), QStringLiteral("Сытомир"));
    QVERIFY(!texts.first().isEmpty());
    QVERIFY(texts.first().endsWith(QLatin1Char('.')));
    QVERIFY(!QFile::exists(folder.File("KKAL.mdb")));
    QVERIFY(C<QCheckBox>(fMain, "CB2")->isChecked());
    QVERIFY(!C<QCheckBox>(fMain, "CBProc")->isChecked());
    QCOMPARE(C<QTreeView>(fMain, "TVGrup")->model()->rowCount(), 0);
    fMain->show();
    QVERIFY(QTest::qWaitForWindowExposed(fMain));
    // The wait gives a second report time to show after the window appears.
    QTest::qWait(50);
    QCOMPARE(titles.size(), 1); // only one report
}

SYTOMIR_GUI_TEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
