// The ration area and the entry dialog on the real windows: each path is driven through the
// control a user would use (a mouse click on a button, row or check box, a key on the focused
// list), so that a handler left unconnected fails here.
#include "GuiSupport.h"

#include "ListView.h"
#include "Paths.h"
#include "UCataloguePanel.h"
#include "UMain.h"
#include "UMy.h"
#include "UNewProd.h"
#include "URacionPanel.h"
#include "UVvod.h"
#include "UpDown.h"

#include <cmath>

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDesktopServices>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QSettings>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <QtTest>

namespace {

// A product with the given values per 100 g and its measures (name, grams, kcal) in order.
struct TSeedProd {
    int id;
    QString name;
    double kkal, bel, zir, ugl;
    QList<std::tuple<int, QString, int, double>> measures;
};

void Seed(const FormsFixture &f, const TSeedProd &p)
{
    const QString db = f.folder.File(QStringLiteral("KKAL.mdb"));
    SqlExec(db,
            QStringLiteral("INSERT INTO tab_prod (id_prod, naim_prod, kkal, bel, zir, ugl, "
                           "id_grup) VALUES (?, ?, ?, ?, ?, ?, 1)"),
            {p.id, p.name, p.kkal, p.bel, p.zir, p.ugl});
    for (const auto &[idMif, name, g, kkal] : p.measures)
        SqlExec(db,
                QStringLiteral("INSERT INTO tab_mera (id_mif, id_prod, naim_mera, g_mera, "
                               "kkal_mera) VALUES (?, ?, ?, ?, ?)"),
                {idMif, p.id, name, g, kkal});
}

TRation &R()
{
    return fMain->CurrentRation();
}

TRacionPanel *Panel()
{
    return fMain->findChild<TRacionPanel *>();
}

TCataloguePanel *Catalogue()
{
    return fMain->findChild<TCataloguePanel *>();
}

QTableView *Rac()
{
    return Child<QTableView>(Panel(), "LVRac");
}

QTableView *Itog()
{
    return Child<QTableView>(Panel(), "LVItog");
}

QTableView *Products()
{
    return Child<QTableView>(Catalogue(), "LVProd");
}

int Rows(const QTableView *list)
{
    return ListView::RowCount(list);
}

QString Caption()
{
    return Child<QLabel>(Panel(), "Label1")->text();
}

bool Enabled(const char *button)
{
    return Child<QWidget>(Panel(), button)->isEnabled();
}

// A control of the entry dialog.
template <class T = QWidget> T *V(const char *name)
{
    return Child<T>(fVvod, name);
}

// One group holding milk ("100г", a glass of 200 g and a spoon of 15 g), bread (no measures),
// cheese ("100г") and kefir, listed in the catalogue as at start-up; the main window is shown.
class TRationFixture : public FormsFixture {
public:
    TRationFixture()
    {
        SqlExec(folder.File(QStringLiteral("KKAL.mdb")),
                QStringLiteral("INSERT INTO tab_grup (id_grup, naim_grup, num_tv, id_parent) "
                               "VALUES (1, 'Продукты', 0, 0)"));
        Seed(*this, {1,
                     QStringLiteral("Молоко"),
                     60,
                     3,
                     3.2,
                     4.7,
                     {{11, QStringLiteral("100г"), 100, 60},
                      {12, QStringLiteral("стакан"), 200, 120},
                      {13, QStringLiteral("ложка"), 15, 9}}});
        Seed(*this, {2, QStringLiteral("Хлеб"), 250, 10, 4, 20, {}});
        Seed(*this,
             {3, QStringLiteral("Сыр"), 350, 25, 27, 0, {{31, QStringLiteral("100г"), 100, 350}}});
        Seed(*this, {4, QStringLiteral("Кефир"), 40, 3, 1, 4, {}});
        Catalogue()->APaintTVGrupExecute();
        fMain->show();
        if (!QTest::qWaitForWindowExposed(fMain))
            qFatal("the main window did not show");
    }
};

// Sets the ration's entries, as a saved ration without a name would load them.
void SetRation(const TArraySave &items)
{
    R().Load(-1, QString(), items);
}

// `g` grams in grams or, with a measure `porc`, in portions of it, of a product with 60 kcal
// per 100 g.
TRacionItem Entry(const char *time, qint32 prod, qint32 g, qint32 porc = 0, double count = 0)
{
    const TNutrients values{g * 0.6, g * 0.03, g * 0.032, g * 0.047};
    return porc == 0 ? GramsEntry(time, prod, g, values)
                     : PortionsEntry(time, prod, porc, count, g, values);
}

QStringList Row(QTableView *list, int row)
{
    return RowCells(list, row);
}

QPoint RowPoint(QTableView *list, int row)
{
    const QModelIndex first = list->model()->index(row, 0);
    list->scrollTo(first);
    return list->visualRect(first).center();
}

void ClickRow(QTableView *list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowPoint(list, row));
}

// A double click as the platform delivers it: a click, then a second press that comes with
// the double click.
void DoubleClickRow(QTableView *list, int row)
{
    QWidget *viewport = list->viewport();
    const QPoint at = RowPoint(list, row);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
}

int ProductRow(int idProd)
{
    for (int r = 0; r < Rows(Products()); ++r)
        if (ListView::Data(Products(), r).toInt() == idProd)
            return r;
    qFatal("product %d is not listed", idProd);
}

// Picks a product in the product list with the mouse.
void PickProduct(int idProd)
{
    ClickRow(Products(), ProductRow(idProd));
}

// Clicks a check box or radio button on its indicator, where a click always lands.
void ClickMark(QAbstractButton *button)
{
    QVERIFY2(button->isVisible() && button->isEnabled(), qPrintable(button->objectName()));
    const int side = button->height() / 2;
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(side, side));
}

void ClickBox(const char *name)
{
    ClickMark(Child<QCheckBox>(Panel(), name));
}

// Runs an action that must open no window; a window that opens anyway is closed, so that the
// test goes on, and reported.
bool OpensAWindow(const std::function<void()> &action)
{
    bool opened = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&opened] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            opened = true;
            modal->close();
        }
    });
    closer.start(20);
    action();
    return opened;
}

// What the entry dialog shows, taken while it is open and compared after it has closed (a
// failed check inside the dialog would leave it open).
QString DialogState()
{
    const auto field = [](QWidget *w, const QString &text) {
        return w->isEnabled() ? text : text + QStringLiteral(" (off)");
    };
    return QStringList{fVvod->windowTitle(),
                       V<QLineEdit>("EdNaim")->text(),
                       V<QRadioButton>("RGGramm")->isChecked() ? QStringLiteral("граммы")
                                                               : QStringLiteral("порция"),
                       field(V("EdGramm"), V<QLineEdit>("EdGramm")->text()),
                       field(V("CBMera"), V<QComboBox>("CBMera")->currentText()),
                       field(V("EDMera"), V<QLineEdit>("EDMera")->text()),
                       field(V("UD"), QStringLiteral("UD")),
                       V<QDateTimeEdit>("DTP")->time().toString(QStringLiteral("HH:mm"))}
        .join(QStringLiteral(" | "));
}

// WCAG's contrast ratio of two colours, by their relative luminance.
double ContrastRatio(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &c) {
        const auto linear = [](double v) {
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colours a text is seen in, read from the pixels of its place as drawn: the background is
// the commonest colour, the text the colour (on two pixels at least) that stands out most.
struct TSeenText {
    QRgb text = 0;
    QRgb background = 0;
    double Ratio() const { return ContrastRatio(QColor(text), QColor(background)); }
};

TSeenText Seen(const QImage &image, const QRect &place)
{
    QHash<QRgb, int> counts;
    for (int y = place.top(); y <= place.bottom(); ++y)
        for (int x = place.left(); x <= place.right(); ++x)
            ++counts[image.pixel(x, y)];
    TSeenText seen;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            seen.background = it.key();
        }
    double best = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double ratio = ContrastRatio(QColor(it.key()), QColor(seen.background));
        if (it.value() >= 2 && ratio > best) {
            best = ratio;
            seen.text = it.key();
        }
    }
    return seen;
}

// Every cell with text of a list's visible rows as drawn, by "row,column".
QMap<QString, TSeenText> SeenCells(QTableView *list)
{
    const QImage image = list->viewport()->grab().toImage();
    QMap<QString, TSeenText> cells;
    for (int r = 0; r < list->model()->rowCount(); ++r)
        for (int c = 0; c < list->model()->columnCount(); ++c) {
            const QModelIndex index = list->model()->index(r, c);
            const QRect place = list->visualRect(index).adjusted(1, 1, -2, -2);
            if (list->isRowHidden(r) || index.data().toString().isEmpty() || place.width() < 4 ||
                !image.rect().contains(place))
                continue;
            cells.insert(QStringLiteral("%1,%2").arg(r).arg(c), Seen(image, place));
        }
    return cells;
}

// Where the keyboard's focus is: in the dialog that is up, else in the main window. The
// offscreen platform activates windows less than a window manager does: a dialog is not made
// the active window when it opens, nor the main window again when the dialog closes; the test
// does the latter and reads a dialog's focus from the dialog.
QWidget *Focus()
{
    if (QWidget *dialog = QApplication::activeModalWidget())
        return dialog->focusWidget();
    if (QApplication::activeWindow() != fMain) {
        fMain->activateWindow();
        if (!QTest::qWaitFor([] { return QApplication::activeWindow() == fMain; }))
            return nullptr;
    }
    return fMain->focusWidget();
}

void Key(Qt::Key key)
{
    QWidget *focus = Focus();
    QVERIFY(focus);
    QTest::keyClick(focus, key);
}

// Presses Tab until the focus reaches `target`.
void TabTo(QWidget *target)
{
    for (int i = 0; i < 40 && Focus() != target; ++i)
        Key(Qt::Key_Tab);
    QVERIFY2(Focus() == target, qPrintable(target->objectName()));
}

// Receives what the program hands to the desktop to open.
class TUrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    void Open(const QUrl &url) { opened.append(url); }
};

} // namespace

class RationGuiTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();

    void paintsListAndTotals();
    void percentToggleTouchesOnlyTheTotalsRow();
    void listsReadableOnAnyPalette();
    void lostProductAndMeasure();
    void productDeletedInTheCatalogue();
    void failingLookUpKeepsRowsPainted();
    void arrows_data();
    void arrows();
    void keyFilters_data();
    void keyFilters();
    void addByGramsWithEnter();
    void addByPortions();
    void stopsWithoutAChange_data();
    void stopsWithoutAChange();
    void failingRepaintAfterDa();
    void enterInTimePicker_data();
    void enterInTimePicker();
    void editPortionEntry();
    void unchangedEditKeepsEntry_data();
    void unchangedEditKeepsEntry();
    void editRefusedForLostRows();
    void deleteKey();
    void keyboardAlone();
    void quickClickAfterDelete_data();
    void quickClickAfterDelete();
    void clearRation();
    void letGoOfSavedRation();
    void helpButton();
    void closeGuard_data();
    void closeGuard();
    void settingsWrittenOnClose();
};

void RationGuiTest::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // The close guard's tests close the main window; no test may end the application.
    QApplication::setQuitOnLastWindowClosed(false);
}

void RationGuiTest::paintsListAndTotals()
{
    TRationFixture f;
    Panel()->SetCheckBoxes(true, true, false);
    SetRation({Entry("08:00", 1, 150), Entry("08:00", 2, 50), Entry("13:30", 3, 30)});
    QTableView *rac = Rac(), *itog = Itog();

    QCOMPARE(Rows(rac), 5);
    QCOMPARE(Row(rac, 0),
             (QStringList{"08:00", "Молоко", "150г", "150", "90,0", "4,5", "4,8", "7,1"}));
    QCOMPARE(Row(rac, 2),
             (QStringList{"", "", "Итого за прием:", "200", "120,0", "6,0", "6,4", "9,5"}));
    QCOMPARE(ListView::Data(rac, 1).toInt(), 1);
    QCOMPARE(ListView::Data(rac, 3).toInt(), 2);
    QVERIFY(!ListView::Data(rac, 2).isValid());
    QCOMPARE(Rows(itog), 2);
    QCOMPARE(Row(itog, 0),
             (QStringList{"", "", "Итого за день:", "230", "138,0", "6,9", "7,4", "10,9"}));
    QCOMPARE(Row(itog, 1), (QStringList{"", "", "", "230", "138,0", "6,9", "7,4", "10,9"}));
    QVERIFY(itog->isRowHidden(1));
    QVERIFY(itog->horizontalHeader()->isHidden());

    ClickBox("CB1");
    QCOMPARE(Rows(rac), 3);
    QCOMPARE(Row(rac, 1)[0], QString());
    QCOMPARE(Row(itog, 0)[4], QStringLiteral("138,0"));

    ClickBox("CB2");
    QCOMPARE(rac->columnWidth(6), 0);
    QCOMPARE(itog->columnWidth(6), 0);
    QVERIFY(Child<QCheckBox>(Panel(), "CBProc")->isHidden());
    QCOMPARE(Row(itog, 0)[6], QStringLiteral("7,4"));

    R().Clear();
    QCOMPARE(Rows(rac), 0);
    QCOMPARE(Rows(itog), 0);
}

void RationGuiTest::percentToggleTouchesOnlyTheTotalsRow()
{
    TRationFixture f;
    TRacionItem x = Entry("08:00", 1, 100);
    x.bel = x.zir = x.ugl = 10;
    Panel()->SetCheckBoxes(true, true, false);
    SetRation({x});
    const QStringList racRow = Row(Rac(), 0);
    const QStringList grams = Row(Itog(), 1);

    ClickBox("CBProc");
    QCOMPARE(Child<QLineEdit>(Panel(), "EProc")->text(), QStringLiteral("%"));
    QCOMPARE(Row(Itog(), 0).mid(3), (QStringList{"100", "60,0", "23,4", "53,1", "23,5"}));
    QCOMPARE(Row(Itog(), 1), grams);
    QCOMPARE(Row(Rac(), 0), racRow);

    // A repaint keeps the chosen form.
    Panel()->APaintLVRAcExecute();
    QCOMPARE(Row(Itog(), 0)[5], QStringLiteral("23,4"));

    ClickBox("CBProc");
    QCOMPARE(Child<QLineEdit>(Panel(), "EProc")->text(), QStringLiteral("г."));
    QCOMPARE(Row(Itog(), 0).mid(3), grams.mid(3));

    x.bel = x.zir = x.ugl = 0;
    SetRation({x});
    ClickBox("CBProc");
    QCOMPARE(Row(Itog(), 0).mid(5), (QStringList{"0,0", "0,0", "0,0"}));
}

void RationGuiTest::listsReadableOnAnyPalette()
{
    // The lists' cream and light yellow are their own on any desktop: their texts keep their
    // colours with them, so that a dark colour scheme's light text never lands on them. The
    // texts on the cream read at 4,5:1 at least.
    const QPalette desktop = QApplication::palette();
    const auto restore = qScopeGuard([&] { QApplication::setPalette(desktop); });
    QMap<QString, TSeenText> totalsSeen;
    TSeenText unitSeen;
    for (const QPalette &palette :
         {QApplication::style()->standardPalette(), QPalette(QColor(53, 53, 53))}) {
        QApplication::setPalette(palette);
        TRationFixture f;
        Panel()->SetCheckBoxes(true, true, true);
        SetRation({Entry("08:00", 1, 150), Entry("08:00", 2, 50), Entry("13:30", 3, 30)});
        QCoreApplication::processEvents();
        const QString scheme = palette.color(QPalette::Base).lightness() > 128
                                   ? QStringLiteral("light")
                                   : QStringLiteral("dark");
        const QMap<QString, TSeenText> rows = SeenCells(Rac());
        QCOMPARE(rows.size(), 8 + 7 + 6 + 8 + 6); // the cells of three entries, two subtotals
        for (auto it = rows.cbegin(); it != rows.cend(); ++it)
            QVERIFY2(it->Ratio() >= 4.5,
                     qPrintable(QStringLiteral("%1 palette, cell %2: %3 on %4")
                                    .arg(scheme, it.key(), QColor(it->text).name(),
                                         QColor(it->background).name())));
        const QMap<QString, TSeenText> totals = SeenCells(Itog());
        auto *unit = Child<QLineEdit>(Panel(), "EProc");
        const TSeenText unitNow = Seen(unit->grab().toImage(), unit->rect());
        if (!totalsSeen.isEmpty()) {
            QCOMPARE(totals.keys(), totalsSeen.keys());
            for (const QString &cell : totals.keys()) {
                QCOMPARE(QColor(totals[cell].text), QColor(totalsSeen[cell].text));
                QCOMPARE(QColor(totals[cell].background), QColor(totalsSeen[cell].background));
            }
            QCOMPARE(QColor(unitNow.text), QColor(unitSeen.text));
            QCOMPARE(QColor(unitNow.background), QColor(unitSeen.background));
        }
        totalsSeen = totals;
        unitSeen = unitNow;
    }
}

void RationGuiTest::lostProductAndMeasure()
{
    TRationFixture f;
    SetRation(
        {Entry("08:00", 9, 100), Entry("08:00", 1, 200, 99, 1), Entry("09:00", 1, 400, 12, 2)});
    QCOMPARE(ListView::SubItem(Rac(), 0, 0), QStringLiteral("Продукт был удален"));
    QCOMPARE(ListView::SubItem(Rac(), 1, 1), QStringLiteral("мера удалена"));
    QCOMPARE(ListView::SubItem(Rac(), 1, 3), QStringLiteral("120,0"));
    const int last = Child<QCheckBox>(Panel(), "CB1")->isChecked() ? 3 : 2;
    QCOMPARE(ListView::SubItem(Rac(), last, 1), QStringLiteral("2 * стакан"));

    // A rename or deletion in the catalogue shows at the next repaint.
    SqlExec(f.folder.File("KKAL.mdb"), "UPDATE tab_mera SET naim_mera='кружка' WHERE id_mif=12");
    SqlExec(f.folder.File("KKAL.mdb"), "DELETE FROM tab_prod WHERE id_prod=1");
    Panel()->APaintLVRAcExecute();
    QCOMPARE(ListView::SubItem(Rac(), last, 0), QStringLiteral("Продукт был удален"));
    QCOMPARE(ListView::SubItem(Rac(), last, 1), QStringLiteral("2 * кружка"));
}

void RationGuiTest::productDeletedInTheCatalogue()
{
    TRationFixture f;
    SetRation({Entry("08:00", 2, 100)});
    PickProduct(2);
    Click(Catalogue(), "ButDelProd");
    QCOMPARE(ListView::SubItem(Rac(), 0, 0), QStringLiteral("Продукт был удален"));
}

void RationGuiTest::failingLookUpKeepsRowsPainted()
{
    TRationFixture f;
    SqlExec(f.folder.File("KKAL.mdb"), "DROP TABLE tab_mera");
    Panel()->SetCheckBoxes(false, true, true);
    QString report;
    AnswerNextModal([&](QWidget *box) {
        report = ModalText(box);
        box->close();
    });
    TApplication::Dispatch([] {
        SetRation({Entry("08:00", 1, 100), Entry("08:00", 3, 30, 31, 0.3)});
    });
    QVERIFY2(report.contains(QStringLiteral("tab_mera")), qPrintable(report));
    QCOMPARE(Rows(Rac()), 1);
    QCOMPARE(ListView::SubItem(Rac(), 0, 0), QStringLiteral("Молоко"));
    QCOMPARE(Rows(Itog()), 0);
    QVERIFY(Rac()->updatesEnabled());
    // The ration keeps both entries; only their painting stopped.
    QCOMPARE(R().Count(), 2);
}

void RationGuiTest::arrows_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("after");

    QTest::newRow("up on empty") << "" << true << "0";
    QTest::newRow("up on 1") << "1" << true << "2";
    QTest::newRow("up on 0,5") << "0,5" << true << "1,5";
    QTest::newRow("down on 1 stays") << "1" << false << "1";
    QTest::newRow("down on 1,5") << "1,5" << false << "0,5";
    QTest::newRow("down on 0,5 stays") << "0,5" << false << "0,5";
    QTest::newRow("down on 1,2 stays above a tenth") << "1,2" << false << "0,2";
}

void RationGuiTest::arrows()
{
    QFETCH(QString, before);
    QFETCH(bool, up);
    QFETCH(QString, after);
    FormsFixture f;
    auto *count = V<QLineEdit>("EDMera");
    auto *ud = V<TUpDown>("UD");
    count->setEnabled(true);
    ud->setEnabled(true);
    count->setText(before);
    QTest::mouseClick(up ? ud->UpButton() : ud->DownButton(), Qt::LeftButton);
    QCOMPARE(count->text(), after);
}

void RationGuiTest::keyFilters_data()
{
    QTest::addColumn<bool>("count"); // the count field, else the grams field
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");

    QTest::newRow("grams: digits") << false << ""
                                   << "12"
                                   << "12";
    QTest::newRow("grams: letters and separators") << false << "1"
                                                   << "a,.-"
                                                   << "1";
    QTest::newRow("count: dot becomes comma") << true << "1"
                                              << ".5"
                                              << "1,5";
    QTest::newRow("count: comma") << true << "1"
                                  << ",5"
                                  << "1,5";
    QTest::newRow("count: second separator") << true << "1,5"
                                             << ".,2"
                                             << "1,52";
    QTest::newRow("count: letters") << true << "2"
                                    << "x e"
                                    << "2";
}

void RationGuiTest::keyFilters()
{
    QFETCH(bool, count);
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    FormsFixture f;
    auto *edit = V<QLineEdit>(count ? "EDMera" : "EdGramm");
    edit->setEnabled(true);
    edit->setText(before);
    QTest::keyClicks(edit, typed);
    QCOMPARE(edit->text(), after);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), after.chopped(1));
}

void RationGuiTest::addByGramsWithEnter()
{
    TRationFixture f;
    PickProduct(2);
    QString shown;
    AnswerNextModal([&](QWidget *) {
        shown = DialogState();
        V<QDateTimeEdit>("DTP")->setTime(QTime(8, 15));
        V<QLineEdit>("EdGramm")->setText(QStringLiteral("150"));
        QTest::keyClick(V("EdGramm"), Qt::Key_Return);
    });
    Click(Catalogue(), "ButvRac");
    const QString now = QTime::currentTime().toString(QStringLiteral("HH:mm"));
    QCOMPARE(shown.section(QStringLiteral(" | "), 0, 6),
             QStringLiteral("Занести продукт в рацион | Хлеб | граммы | 0 |  (off) | 1 (off) | UD "
                            "(off)"));
    QVERIFY(qAbs(QTime::fromString(shown.section(QStringLiteral(" | "), 7), "HH:mm")
                     .secsTo(QTime::fromString(now, "HH:mm"))) <= 60);
    QVERIFY(!fVvod->isVisible());
    QCOMPARE(R().Count(), 1);
    QCOMPARE(R().Items()[0].id_prod, 2);
    QCOMPARE(R().Items()[0].g, 150);
    QCOMPARE(R().Items()[0].kkal, 375.0);
    QCOMPARE(R().Items()[0].bel, 15.0);
    QVERIFY(!R().Saved());
    QCOMPARE(Rows(Rac()) > 0, true);
    QVERIFY(Enabled("ButClear"));

    // The next entry proposes the latest time; the proposed "0" gives an entry of nothing.
    AnswerNextModal([&](QWidget *) {
        shown = DialogState();
        QTest::keyClick(V("EdGramm"), Qt::Key_Enter);
    });
    DoubleClickRow(Products(), ProductRow(2));
    QVERIFY(shown.endsWith(QStringLiteral("08:15")));
    QCOMPARE(R().Count(), 1);
    QCOMPARE(R().Items()[0].g, 150);
}

void RationGuiTest::addByPortions()
{
    TRationFixture f;
    PickProduct(1);
    QString before, portions;
    AnswerNextModal([&](QWidget *w) {
        before = DialogState();
        ClickMark(V<QRadioButton>("RGPorc"));
        V<QDateTimeEdit>("DTP")->setTime(QTime(9, 0));
        V<QLineEdit>("EDMera")->setText(QStringLiteral("2,5"));
        portions = DialogState();
        Click(w, "ButDa");
    });
    Click(Catalogue(), "ButvRac");
    QCOMPARE(V<QComboBox>("CBMera")->count(), 3);
    QVERIFY(before.contains(QStringLiteral(" | стакан (off) | 1 (off) | UD (off) | ")));
    QCOMPARE(portions, QStringLiteral("Занести продукт в рацион | Молоко | порция | 0 (off) | "
                                      "стакан | 2,5 | UD | 09:00"));
    QCOMPARE(R().Count(), 1);
    QCOMPARE(R().Items()[0].g, 500);
    QCOMPARE(R().Items()[0].id_porc, 12);
    QCOMPARE(R().Items()[0].kol_porc, 2.5);
    QCOMPARE(ListView::SubItem(Rac(), 0, 1), QStringLiteral("2,5 * стакан"));

    // Enter on a product in the list opens the dialog too; "Нет" adds nothing.
    PickProduct(3);
    AnswerNextModal([&](QWidget *w) {
        before = DialogState();
        Click(w, "ButNo");
    });
    Products()->setFocus();
    QTest::keyClick(Products(), Qt::Key_Return);
    QVERIFY(before.startsWith(QStringLiteral("Занести продукт в рацион | Сыр | ")));
    QVERIFY(before.contains(QStringLiteral(" | 100г (off) | ")));
    QVERIFY(!fVvod->isVisible());
    QCOMPARE(R().Count(), 1);
    QVERIFY(!R().Saved());
}

void RationGuiTest::stopsWithoutAChange_data()
{
    QTest::addColumn<int>("prod");
    QTest::addColumn<bool>("portions");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("countFocused");

    QTest::newRow("empty count") << 1 << true << ""
                                 << "Введите количество порций" << false;
    QTest::newRow("zero count") << 1 << true << "0,0"
                                << "Введите количество порций" << true;
    QTest::newRow("lone separator") << 1 << true << ","
                                    << "',' is not a valid floating point value." << false;
    QTest::newRow("count too large") << 1 << true << "20000000"
                                     << "Range check error." << false;
    QTest::newRow("empty grams") << 1 << false << ""
                                 << "'' is not a valid integer value." << false;
    QTest::newRow("portions of a product without measures")
        << 2 << true << "1"
        << "У продукта нет мер, занесите его в рацион в граммах" << false;
    QTest::newRow("grams overflow the entry they join") << 2 << false << "1000"
                                                        << "Integer overflow." << false;
    // Kefir is deleted from the catalogue after it was listed.
    QTest::newRow("product deleted meanwhile") << 4 << false << "100"
                                               << "Продукт удален из справочника" << false;
}

void RationGuiTest::stopsWithoutAChange()
{
    QFETCH(int, prod);
    QFETCH(bool, portions);
    QFETCH(QString, amount);
    QFETCH(QString, message);
    QFETCH(bool, countFocused);
    TRationFixture f;
    SqlExec(f.folder.File("KKAL.mdb"), "DELETE FROM tab_prod WHERE id_prod=4");
    // The bread entry takes up nearly all the grams an entry can hold.
    SetRation({Entry("08:00", 1, 100), Entry("08:00", 2, 2147483000)});
    const TArraySave before = R().Items();
    const int rows = Rows(Rac());
    PickProduct(prod);
    QString shown;
    bool stillOpen = false;
    bool focused = false;
    AnswerNextModal([&](QWidget *w) {
        if (portions)
            ClickMark(V<QRadioButton>("RGPorc"));
        V<QLineEdit>(portions ? "EDMera" : "EdGramm")->setText(amount);
        AnswerNextModal([&](QWidget *box) {
            shown = ModalText(box);
            focused = fVvod->focusWidget() == V("EDMera");
            box->close();
        });
        // An error escaping the click is reported by the event dispatch, as in the program.
        Click(w, "ButDa");
        stillOpen = w->isVisible();
        Click(w, "ButNo");
    });
    Click(Catalogue(), "ButvRac");
    QCOMPARE(shown, message);
    QVERIFY(stillOpen);
    QCOMPARE(focused, countFocused);
    QCOMPARE(R().Items(), before);
    QVERIFY(R().Saved());
    QCOMPARE(Rows(Rac()), rows);
}

void RationGuiTest::failingRepaintAfterDa()
{
    // The entry is taken before the list is repainted; a repaint that fails then must not leave
    // the dialog open for a second "Да" that would add the entry again.
    TRationFixture f;
    SetRation({Entry("08:00", 1, 30, 13, 2)});
    PickProduct(2);
    QString report;
    bool stillOpen = true;
    AnswerNextModal([&](QWidget *w) {
        V<QLineEdit>("EdGramm")->setText(QStringLiteral("50"));
        // The milk entry's measure can no longer be named.
        SqlExec(f.folder.File("KKAL.mdb"), "DROP TABLE tab_mera");
        AnswerNextModal([&](QWidget *box) {
            report = ModalText(box);
            box->close();
        });
        Click(w, "ButDa");
        stillOpen = w->isVisible();
        if (stillOpen)
            Click(w, "ButNo");
    });
    Click(Catalogue(), "ButvRac");
    QVERIFY2(report.contains(QStringLiteral("tab_mera")), qPrintable(report));
    QVERIFY(!stillOpen);
    QCOMPARE(R().Count(), 2);
    QCOMPARE(R().Items()[1].id_prod, 2);
    QVERIFY(!R().Saved());
}

void RationGuiTest::enterInTimePicker_data()
{
    QTest::addColumn<bool>("portions");
    QTest::newRow("grams") << false;
    QTest::newRow("portions") << true;
}

void RationGuiTest::enterInTimePicker()
{
    QFETCH(bool, portions);
    TRationFixture f;
    PickProduct(1);
    QWidget *focus = nullptr;
    QString selected;
    bool open = false;
    QTime now;
    AnswerNextModal([&](QWidget *w) {
        if (portions)
            ClickMark(V<QRadioButton>("RGPorc"));
        V<QDateTimeEdit>("DTP")->setTime(QTime(3, 0));
        Click(w, "ButNow");
        now = V<QDateTimeEdit>("DTP")->time();
        V("DTP")->setFocus();
        QTest::keyClick(V("DTP"), Qt::Key_Return);
        focus = fVvod->focusWidget();
        selected = qobject_cast<QLineEdit *>(focus)
                       ? qobject_cast<QLineEdit *>(focus)->selectedText()
                       : QString();
        // Enter in the count field does nothing.
        if (portions)
            QTest::keyClick(V("EDMera"), Qt::Key_Return);
        open = w->isVisible();
        Click(w, "ButNo");
    });
    Click(Catalogue(), "ButvRac");
    QCOMPARE(focus, V(portions ? "EDMera" : "EdGramm"));
    QCOMPARE(selected, portions ? QStringLiteral("1") : QStringLiteral("0"));
    QVERIFY(open);
    QVERIFY(R().IsEmpty());
    // "Сейчас" put the current time.
    QVERIFY(qAbs(now.secsTo(QTime::currentTime())) <= 60);
}

void RationGuiTest::editPortionEntry()
{
    TRationFixture f;
    Panel()->SetCheckBoxes(true, true, true);
    SetRation({Entry("08:00", 1, 30, 13, 2), Entry("08:00", 3, 50), Entry("12:30", 2, 100)});

    QString shown;
    AnswerNextModal([&](QWidget *w) {
        shown = DialogState();
        V<QDateTimeEdit>("DTP")->setTime(QTime(12, 30));
        Click(w, "ButDa");
    });
    DoubleClickRow(Rac(), 0);
    // The spoon entry opens on its own spoon, not on the list's proposal for a new entry.
    QCOMPARE(shown, QStringLiteral("Изменение продукта в рационе | Молоко | порция | 0 (off) | "
                                   "ложка | 2 | UD | 08:00"));
    // The clicked entry is the one changed: it left the morning for the midday meal.
    QCOMPARE(R().Count(), 3);
    QCOMPARE(R().Items()[0].id_prod, 3);
    QCOMPARE(R().Items()[2].id_prod, 1);
    QCOMPARE(R().Items()[2].id_porc, 13);
    QCOMPARE(R().Items()[2].g, 30);
    QCOMPARE(VremyText(R().Items()[2].vremy), QStringLiteral("12:30"));
    QVERIFY(!R().Saved());

    // The moved entry, switched to grams, opens in grams afterwards.
    const int row = Rows(Rac()) - 2;
    QCOMPARE(ListView::Data(Rac(), row).toInt(), 2);
    AnswerNextModal([&](QWidget *w) {
        ClickMark(V<QRadioButton>("RGGramm"));
        shown = DialogState();
        V<QLineEdit>("EdGramm")->setText(QStringLiteral("250"));
        Click(w, "ButDa");
    });
    DoubleClickRow(Rac(), row);
    QCOMPARE(shown, QStringLiteral("Изменение продукта в рационе | Молоко | граммы | 0 | ложка "
                                   "(off) | 2 (off) | UD (off) | 12:30"));
    QVERIFY(R().Items()[2].flag);
    QCOMPARE(R().Items()[2].id_porc, 0);
    QCOMPARE(R().Items()[2].kol_porc, 0.0);
    AnswerNextModal([&](QWidget *w) {
        shown = DialogState();
        Click(w, "ButNo");
    });
    DoubleClickRow(Rac(), row);
    QCOMPARE(shown, QStringLiteral("Изменение продукта в рационе | Молоко | граммы | 250 | стакан "
                                   "(off) | 1 (off) | UD (off) | 12:30"));

    // A subtotal row opens nothing.
    QCOMPARE(ListView::SubItem(Rac(), 1, 1), QStringLiteral("Итого за прием:"));
    QVERIFY(!OpensAWindow([] { DoubleClickRow(Rac(), 1); }));
}

void RationGuiTest::unchangedEditKeepsEntry_data()
{
    QTest::addColumn<TArraySave>("ration");
    QTest::addColumn<int>("row");
    TRacionItem merged = Entry("08:00", 1, 16, 13, 1); // two half spoons of 8 g each
    TRacionItem dated = Entry("09:00", 1, 250);
    dated.vremy += 45000; // a date part, as a ration saved elsewhere may carry
    QTest::newRow("grams") << TArraySave{Entry("08:00", 1, 250)} << 0;
    QTest::newRow("spoons") << TArraySave{Entry("08:00", 1, 30, 13, 2)} << 0;
    QTest::newRow("merged spoons") << TArraySave{merged} << 0;
    QTest::newRow("date part") << TArraySave{dated} << 0;
    QTest::newRow("first of its meal")
        << TArraySave{Entry("08:00", 1, 30, 13, 2), Entry("08:00", 3, 50), Entry("08:00", 4, 20)}
        << 0;
}

void RationGuiTest::unchangedEditKeepsEntry()
{
    QFETCH(TArraySave, ration);
    QFETCH(int, row);
    TRationFixture f;
    SetRation(ration);
    QVERIFY(R().Saved());
    bool opened = false;
    AnswerNextModal([&](QWidget *w) {
        opened = true;
        Click(w, "ButDa");
    });
    DoubleClickRow(Rac(), row);
    QVERIFY(opened);
    QVERIFY(!fVvod->isVisible());
    QCOMPARE(R().Items(), ration);
    QVERIFY(R().Saved());
}

void RationGuiTest::editRefusedForLostRows()
{
    TRationFixture f;
    SetRation({Entry("08:00", 9, 100), Entry("08:00", 1, 30, 99, 2), Entry("08:00", 0, 10)});
    for (int row = 0; row < 3; ++row)
        QVERIFY2(!OpensAWindow([row] { DoubleClickRow(Rac(), row); }),
                 qPrintable(QString::number(row)));
}

void RationGuiTest::deleteKey()
{
    TRationFixture f;
    Panel()->SetCheckBoxes(true, true, true);
    R().Load(3, QStringLiteral("завтрак"),
             {Entry("08:00", 1, 100), Entry("08:00", 2, 50), Entry("08:00", 3, 20)});
    QCOMPARE(Caption(), QStringLiteral("Текущий рацион: завтрак"));
    QTableView *rac = Rac();
    rac->setFocus();

    ClickRow(rac, 3);
    QTest::keyClick(rac, Qt::Key_Delete);
    QCOMPARE(R().Count(), 3);
    QVERIFY(R().Saved());

    ClickRow(rac, 1);
    QTest::keyClick(rac, Qt::Key_Backspace);
    QCOMPARE(R().Count(), 3);
    QTest::keyClick(rac, Qt::Key_Delete);
    QCOMPARE(R().Count(), 2);
    QCOMPARE(R().Items()[1].id_prod, 3);
    QVERIFY(!R().Saved());
    QCOMPARE(ListView::SubItem(rac, 2, 2), QStringLiteral("120"));
    // The list is shown anew: no row stays selected, so pressing Delete again deletes nothing.
    QVERIFY(!rac->selectionModel()->hasSelection());
    QTest::keyClick(rac, Qt::Key_Delete);
    QCOMPARE(R().Count(), 2);

    // Deleting every entry leaves the buttons and the saved ration's name as they were.
    for (int i = 0; i < 2; ++i) {
        ClickRow(rac, 0);
        QTest::keyClick(rac, Qt::Key_Delete);
    }
    QCOMPARE(Rows(rac), 0);
    QCOMPARE(Rows(Itog()), 0);
    QVERIFY(Enabled("ButClear"));
    QCOMPARE(Caption(), QStringLiteral("Текущий рацион: завтрак"));
}

void RationGuiTest::keyboardAlone()
{
    // A day entered, changed and cleared with the keys only, from the first key on.
    TRationFixture f;
    SqlExec(f.folder.File(QStringLiteral("KKAL.mdb")),
            QStringLiteral("INSERT INTO tab_grup (id_grup, naim_grup, num_tv, id_parent) "
                           "VALUES (2, 'Напитки', 1, 0)"));
    SqlExec(f.folder.File(QStringLiteral("KKAL.mdb")),
            QStringLiteral("INSERT INTO tab_prod (id_prod, naim_prod, kkal, id_grup) "
                           "VALUES (5, 'Чай', 1, 2)"));
    Catalogue()->APaintTVGrupExecute();
    QVERIFY(QTest::qWaitForWindowActive(fMain));
    auto *tree = Child<QTreeView>(Catalogue(), "TVGrup");
    QCOMPARE(Focus(), tree);
    QVERIFY(!fMain->testAttribute(Qt::WA_KeyboardFocusChange));

    // The arrows in the group tree show each group's products as a click does; the focus
    // shows from the first key.
    Key(Qt::Key_Down);
    QVERIFY(fMain->testAttribute(Qt::WA_KeyboardFocusChange));
    QCOMPARE(Rows(Products()), 1);
    QCOMPARE(Row(Products(), 0)[0], QStringLiteral("Чай"));
    Key(Qt::Key_Up);
    QCOMPARE(Rows(Products()), 4);

    // Enter on a product opens the entry dialog; Enter in the time and then in the grams adds.
    const auto enterGrams = [](const char *grams) {
        AnswerNextModal([grams](QWidget *dialog) {
            QCOMPARE(dialog, static_cast<QWidget *>(fVvod));
            Key(Qt::Key_Return);
            QCOMPARE(Focus(), V("EdGramm"));
            QTest::keyClicks(Focus(), QString::fromLatin1(grams));
            Key(Qt::Key_Return);
        });
    };
    TabTo(Products());
    for (const int product : {2, 4}) {
        for (int i = 0; i < 10 && ListView::Selected(Products()) != ProductRow(product); ++i)
            Key(ListView::Selected(Products()) < ProductRow(product) ? Qt::Key_Down : Qt::Key_Up);
        QCOMPARE(ListView::Selected(Products()), ProductRow(product));
        enterGrams("150");
        Key(Qt::Key_Return);
        QVERIFY(!fVvod->isVisible());
    }
    QCOMPARE(R().Count(), 2);

    // In the ration list Delete deletes the row the focus came to, with no Space before it.
    TabTo(Rac());
    Key(Qt::Key_Delete);
    QCOMPARE(R().Count(), 1);
    QCOMPARE(R().Items()[0].id_prod, 4);
    // Enter opens the chosen row for editing, as a double click does.
    Key(Qt::Key_Down);
    QString caption;
    AnswerNextModal([&caption](QWidget *dialog) {
        caption = dialog->windowTitle();
        Key(Qt::Key_Return);
        QTest::keyClicks(Focus(), QStringLiteral("200"));
        Key(Qt::Key_Return);
    });
    Key(Qt::Key_Return);
    QCOMPARE(caption, VvodEditCaption);
    QCOMPARE(R().Count(), 1);
    QCOMPARE(R().Items()[0].g, 200);
    Key(Qt::Key_Home);
    Key(Qt::Key_Delete);
    QCOMPARE(R().Count(), 0);
}

void RationGuiTest::quickClickAfterDelete_data()
{
    QTest::addColumn<bool>("subtotals");
    QTest::newRow("with subtotals") << true;
    QTest::newRow("without subtotals") << false;
}

void RationGuiTest::quickClickAfterDelete()
{
    // Click the first row, Delete, and click the same place again within the double-click
    // interval: the rows moved up under the mouse, and the second click is on the entry now
    // shown there. The platform hands the second press to the list as a double click only.
    QFETCH(bool, subtotals);
    TRationFixture f;
    Panel()->SetCheckBoxes(subtotals, true, true);
    SetRation({Entry("08:00", 1, 100), Entry("08:00", 2, 50), Entry("08:00", 3, 20)});
    QTableView *rac = Rac();
    QWidget *viewport = rac->viewport();
    const QPoint first = RowPoint(rac, 0);
    rac->setFocus();

    QTest::mousePress(viewport, Qt::LeftButton, {}, first);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, first);
    QTest::keyClick(rac, Qt::Key_Delete);
    QCOMPARE(R().Count(), 2);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, first);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, first);
    QCOMPARE(ListView::Selected(rac), 0);
    QTest::keyClick(rac, Qt::Key_Delete);
    QCOMPARE(R().Count(), 1);
    QCOMPARE(R().Items()[0].id_prod, 3);

    // Rows that stay as they were keep the double click: it opens the entry for editing.
    bool edited = false;
    QTest::mousePress(viewport, Qt::LeftButton, {}, first);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, first);
    AnswerNextModal([&](QWidget *dialog) {
        edited = dialog == fVvod;
        dialog->close();
    });
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, first);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, first);
    QTRY_VERIFY(edited);
}

void RationGuiTest::clearRation()
{
    TRationFixture f;
    // Empty ration: no question.
    QVERIFY(!OpensAWindow([] { Panel()->ButClearClick(); }));

    Panel()->SetCheckBoxes(false, true, true);
    R().Load(5, QStringLiteral("обед"), {Entry("08:00", 1, 100)});
    R().SetSaved(false);
    AnswerWithButton(QStringLiteral("Нет"));
    Click(Panel(), "ButClear");
    QCOMPARE(R().Count(), 1);
    QCOMPARE(Rows(Rac()), 1);
    QVERIFY(!R().Saved());
    QCOMPARE(Caption(), QStringLiteral("Текущий рацион: обед"));

    QString question;
    AnswerNextModal([&](QWidget *w) {
        question = ModalText(w);
        PressButton(w, QStringLiteral("Да"));
    });
    Click(Panel(), "ButClear");
    QCOMPARE(question, QStringLiteral("Очистить текущий рацион?"));
    QVERIFY(R().IsEmpty());
    QCOMPARE(Rows(Rac()), 0);
    QCOMPARE(Rows(Itog()), 0);
    QCOMPARE(R().IdRac(), -1);
    QVERIFY(Caption().isEmpty());
    QVERIFY(R().Saved());
    QVERIFY(!Enabled("ButClear"));
    QVERIFY(!Enabled("ButSaveKak"));
    QVERIFY(Enabled("ButLoad"));
}

void RationGuiTest::letGoOfSavedRation()
{
    TRationFixture f;
    const QString db = f.folder.File("KKAL.mdb");
    SqlExec(db, "INSERT INTO tab_nazv_rac (id, naim_rac) VALUES (4, 'с записями'), (5, 'пустой')");
    SqlExec(db, "INSERT INTO tab_racion (id_rac, vremy, id_prod, flag, g, id_porc, kol_porc, "
                "kkal, bel, zir, ugl) VALUES (4, 0.5, 1, 1, 100, 0, 0, 60, 3, 3, 4)");
    // A loaded ration emptied entry by entry keeps its name until "Очистить".
    const auto loadAndEmpty = [](qint32 id, const QString &name) {
        R().Load(id, name, {Entry("08:00", 1, 100)});
        Rac()->setFocus();
        ClickRow(Rac(), 0);
        QTest::keyClick(Rac(), Qt::Key_Delete);
        QVERIFY(R().IsEmpty());
        QCOMPARE(Caption(), QStringLiteral("Текущий рацион: ") + name);
    };

    // A saved ration with stored entries keeps its key for a later save.
    loadAndEmpty(4, QStringLiteral("с записями"));
    Click(Panel(), "ButClear");
    QVERIFY(Caption().isEmpty());
    QCOMPARE(R().IdRac(), 4);
    QCOMPARE(SqlColumn(db, "SELECT count(*) FROM tab_nazv_rac").value(0).toInt(), 2);

    // One without stored entries loses its name row too.
    loadAndEmpty(5, QStringLiteral("пустой"));
    Click(Panel(), "ButClear");
    QVERIFY(Caption().isEmpty());
    QCOMPARE(R().IdRac(), -1);
    QCOMPARE(SqlColumn(db, "SELECT id FROM tab_nazv_rac"), QVariantList{4});

    // A ration with entries keeps everything when the clearing is refused.
    R().Load(4, QStringLiteral("с записями"), {Entry("08:00", 1, 100)});
    AnswerWithButton(QStringLiteral("Нет"));
    Click(Panel(), "ButClear");
    QCOMPARE(Caption(), QStringLiteral("Текущий рацион: с записями"));
    QCOMPARE(R().IdRac(), 4);
    QCOMPARE(SqlColumn(db, "SELECT count(*) FROM tab_nazv_rac").value(0).toInt(), 1);
}

void RationGuiTest::helpButton()
{
    TRationFixture f;
    // The help page goes to the desktop's browser; here it goes to a catcher instead.
    TUrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "Open");
    const auto restore =
        qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); });
    Click(Catalogue(), "XiButton1");
    QCOMPARE(catcher.opened,
             QList<QUrl>{QUrl::fromLocalFile(AppDir() + QStringLiteral("Справка.html"))});
}

void RationGuiTest::closeGuard_data()
{
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("answer"); // empty: no question expected
    QTest::addColumn<bool>("closes");

    QTest::newRow("saved: no question") << true << "" << true;
    QTest::newRow("unsaved, Нет: closes") << false << "Нет" << true;
    QTest::newRow("unsaved, Да: saves and stays") << false << "Да" << false;
}

void RationGuiTest::closeGuard()
{
    QFETCH(bool, saved);
    QFETCH(QString, answer);
    QFETCH(bool, closes);
    TRationFixture f;
    SetRation({Entry("08:00", 1, 100)});
    R().SetSaved(saved);
    QString question, next;
    if (!answer.isEmpty())
        AnswerNextModal([&](QWidget *w) {
            question = ModalText(w);
            // A ration never saved goes to the saved-rations dialog for a name.
            if (answer == QStringLiteral("Да"))
                AnswerNextModal([&](QWidget *dialog) {
                    next = dialog->windowTitle();
                    dialog->close();
                });
            PressButton(w, answer);
        });
    fMain->close();
    QCOMPARE(fMain->isVisible(), !closes);
    QCOMPARE(question, answer.isEmpty() ? QString()
                                        : QStringLiteral("Сохранить изменения в текущем рационе?"));
    QCOMPARE(next,
             answer == QStringLiteral("Да") ? QStringLiteral("Сохранить рацион как") : QString());
}

void RationGuiTest::settingsWrittenOnClose()
{
    TRationFixture f;
    SetRation({Entry("08:00", 1, 100)});
    Panel()->SetCheckBoxes(false, true, true);
    Child<QCheckBox>(fNewProd, "CBBZY")->setChecked(true);
    fMain->close();
    QVERIFY(!fMain->isVisible());
    QVERIFY(R().IsEmpty());
    QSettings ini(f.folder.File("setting.ini"), QSettings::IniFormat);
    QCOMPARE(ini.value("lvRac/CB1").toString(), QStringLiteral("0"));
    QCOMPARE(ini.value("lvRac/CB2").toString(), QStringLiteral("1"));
    QCOMPARE(ini.value("lvRac/CB4").toString(), QStringLiteral("1"));
    QCOMPARE(ini.value("lvRac/CB3").toString(), QStringLiteral("1"));
}

SYTOMIR_GUI_TEST_MAIN(RationGuiTest)
#include "RationGuiTest.moc"
