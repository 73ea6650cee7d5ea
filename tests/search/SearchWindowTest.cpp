// Product search through the real windows: the quick search box of the main window and the
// search dialog in its three modes, each hit shown in the group tree and the product list.
#include "GuiSupport.h"
#include "ListView.h"
#include "UCataloguePanel.h"
#include "UMain.h"
#include "UPoiskpas.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTreeView>

namespace {

// Groups "Молочное" (with subgroup "Кисломолочное") and "Хлеб".
void SeedCatalogue(const FormsFixture &f)
{
    const QString db = f.folder.File(QStringLiteral("KKAL.mdb"));
    SqlExec(db, QStringLiteral("INSERT INTO tab_grup(id_grup,naim_grup,num_tv,id_parent) VALUES "
                               "(1,'Молочное',0,0),(2,'Хлеб',1,0),(3,'Кисломолочное',0,1)"));
    SqlExec(db, QStringLiteral("INSERT INTO tab_prod(id_prod,naim_prod,kkal,id_grup) VALUES "
                               "(1,'Молоко',52,1),(2,'Кефир',40,3),(3,'Ряженка',67,3),"
                               "(4,'Батон молочный',262,2),(6,'Хлеб ржаной',174,2),"
                               "(7,'Молоко топлёное',67,3)"));
    fMain->findChild<TCataloguePanel *>()->APaintTVGrupExecute();
}

QTreeView *Tree()
{
    return Child<QTreeView>(fMain, "TVGrup");
}

QTableView *Products()
{
    return Child<QTableView>(fMain, "LVProd");
}

// What the main window shows: the selected node (with " (open)" when expanded) and the
// selected product.
QString Shown()
{
    const QModelIndex node = Tree()->currentIndex();
    QString text = node.isValid() ? node.data().toString() : QStringLiteral("-");
    if (node.parent().isValid())
        text += Tree()->isExpanded(node.parent()) ? QStringLiteral(" (open)") : QString();
    const int row = ListView::Selected(Products());
    return text + QStringLiteral(" / ") +
           (row >= 0 ? ListView::Caption(Products(), row) : QStringLiteral("-"));
}

void Type(QWidget *widget, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Presses " Расширенный поиск" and runs `steps` in the open dialog; the dialog is then
// closed with "Завершить" unless the steps closed it.
void InDialog(const std::function<void(QWidget *)> &steps)
{
    AnswerNextModal([steps](QWidget *dialog) {
        steps(dialog);
        if (dialog->isVisible())
            Click(dialog, "ButCancel");
    });
    Click(fMain, "ButPoisk");
    QVERIFY(!fPoisk->isVisible());
}

QString OkCaption(QWidget *dialog)
{
    return Child<QPushButton>(dialog, "ButOK")->text();
}

} // namespace

class SearchWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void quickSearchStepsThroughHits();
    void quickSearchStartsAgainAfterLeavingTheBox();
    void hitWithoutGroupShowsNothing();
    void dialogByWord();
    void dialogCharByChar();
    void dialogList();
};

void SearchWindowTest::quickSearchStepsThroughHits()
{
    FormsFixture f;
    SeedCatalogue(f);
    fMain->show();
    auto *box = Child<QLineEdit>(fMain, "EdPoisk");
    box->setFocus();
    Tree()->setCurrentIndex(Tree()->model()->index(1, 0));
    // "моло" is in "Молоко" and "Батон молочный" (groups) and in "Молоко топлёное" (a
    // subgroup); each letter typed searches anew and shows the first hit.
    Type(box, QStringLiteral("моло"));
    QStringList shown{Shown()};
    for (int key = 0; key < 4; ++key) {
        QTest::keyClick(box, Qt::Key_Return);
        shown << Shown();
    }
    // A hit in a subgroup opens its group; the last hit is shown twice, then the first again.
    QCOMPARE(shown, (QStringList{"Молочное / Молоко", "Хлеб / Батон молочный",
                                 "Кисломолочное (open) / Молоко топлёное",
                                 "Кисломолочное (open) / Молоко топлёное", "Молочное / Молоко"}));
}

void SearchWindowTest::quickSearchStartsAgainAfterLeavingTheBox()
{
    FormsFixture f;
    SeedCatalogue(f);
    fMain->show();
    QApplication::setActiveWindow(fMain);
    auto *box = Child<QLineEdit>(fMain, "EdPoisk");
    box->setFocus();
    Type(box, QStringLiteral("моло"));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(Shown(), QStringLiteral("Хлеб / Батон молочный"));
    Tree()->setFocus();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Right);
    QCOMPARE(Shown(), QStringLiteral("Молочное / Молоко"));
}

void SearchWindowTest::hitWithoutGroupShowsNothing()
{
    FormsFixture f;
    SeedCatalogue(f);
    SqlExec(
        f.folder.File(QStringLiteral("KKAL.mdb")),
        QStringLiteral("INSERT INTO tab_prod(naim_prod,kkal,id_grup) VALUES ('Сгущёнка',320,77)"));
    fMain->show();
    auto *box = Child<QLineEdit>(fMain, "EdPoisk");
    box->setFocus();
    const QString before = Shown();
    Type(box, QStringLiteral("сгущ"));
    QCOMPARE(Shown(), before);
}

void SearchWindowTest::dialogByWord()
{
    FormsFixture f;
    SeedCatalogue(f);
    fMain->show();
    QStringList shown;
    InDialog([&](QWidget *dialog) {
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Поиск продукта"));
        QVERIFY(Child<QRadioButton>(dialog, "RGItem1")->isChecked());
        QCOMPARE(dialog->height(), 156);
        auto *box = Child<QLineEdit>(dialog, "EdPoisk");
        Type(box, QStringLiteral("р"));
        shown << OkCaption(dialog);
        for (int press = 0; press < 4; ++press) {
            Click(dialog, "ButOK");
            shown << Shown() + QStringLiteral(" | ") + OkCaption(dialog);
        }
        // A changed text starts again.
        Type(box, QStringLiteral("ж"));
        shown << OkCaption(dialog);
        // Enter presses the default button.
        QTest::keyClick(box, Qt::Key_Return);
        shown << Shown() + QStringLiteral(" | ") + OkCaption(dialog);
    });
    QCOMPARE(shown, (QStringList{"Начать поиск", "Хлеб / Хлеб ржаной | Найти далее",
                                 "Кисломолочное (open) / Кефир | Найти далее",
                                 "Кисломолочное (open) / Ряженка | Найти далее",
                                 "Кисломолочное (open) / Ряженка | Найти далее", "Начать поиск",
                                 "Хлеб / Хлеб ржаной | Найти далее"}));

    // "Завершить" returned the button to its first caption; the box is emptied on opening.
    InDialog([&](QWidget *dialog) {
        QCOMPARE(OkCaption(dialog), QStringLiteral("Начать поиск"));
        QVERIFY(Child<QLineEdit>(dialog, "EdPoisk")->text().isEmpty());
        // An empty box finds every product: the first in hit order.
        Click(dialog, "ButOK");
        QCOMPARE(Shown(), QStringLiteral("Молочное / Молоко"));
        QCOMPARE(OkCaption(dialog), QStringLiteral("Найти далее"));
    });
    // Closing starts the next opening afresh even when the box keeps its (empty) text.
    InDialog([&](QWidget *dialog) {
        QCOMPARE(OkCaption(dialog), QStringLiteral("Начать поиск"));
        Click(dialog, "ButOK");
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    InDialog([&](QWidget *dialog) { QCOMPARE(OkCaption(dialog), QStringLiteral("Начать поиск")); });
}

void SearchWindowTest::dialogCharByChar()
{
    FormsFixture f;
    SeedCatalogue(f);
    fMain->show();
    InDialog([&](QWidget *dialog) {
        QTest::mouseClick(Child<QRadioButton>(dialog, "RGItem0"), Qt::LeftButton);
        QCOMPARE(dialog->height(), 155);
        auto *box = Child<QLineEdit>(dialog, "EdPoisk");
        Type(box, QStringLiteral("х"));
        QCOMPARE(Shown(), QStringLiteral("Хлеб / Хлеб ржаной"));
        Type(box, QStringLiteral("z"));
        QCOMPARE(Shown(), QStringLiteral("Хлеб / Хлеб ржаной"));
        QCOMPARE(OkCaption(dialog), QStringLiteral("Начать поиск"));
        Type(box, QStringLiteral("x"));
    });
    // The mode stays; opening empties the box, which searches from the first product.
    Tree()->setCurrentIndex(Tree()->model()->index(1, 0));
    InDialog([&](QWidget *dialog) {
        QVERIFY(Child<QRadioButton>(dialog, "RGItem0")->isChecked());
        QCOMPARE(Shown(), QStringLiteral("Молочное / Молоко"));
    });
}

void SearchWindowTest::dialogList()
{
    FormsFixture f;
    SeedCatalogue(f);
    fMain->show();
    InDialog([&](QWidget *dialog) {
        auto *list = Child<QTableWidget>(dialog, "LVProd");
        QTest::mouseClick(Child<QRadioButton>(dialog, "RGItem2"), Qt::LeftButton);
        QCOMPARE(dialog->height(), 321);
        QVERIFY(!list->isVisible());
        // An empty box lists nothing and shows no list.
        Click(dialog, "ButOK");
        QVERIFY(!list->isVisible());

        Type(Child<QLineEdit>(dialog, "EdPoisk"), QStringLiteral("МОЛО"));
        Click(dialog, "ButOK");
        QCOMPARE(dialog->height(), 342);
        QVERIFY(list->isVisible());
        QVERIFY(Child<QLabel>(dialog, "Label2")->isVisible());
        QStringList rows;
        for (int r = 0; r < list->rowCount(); ++r)
            rows << ListView::Caption(list, r) + QStringLiteral(" ") +
                        ListView::SubItem(list, r, 0);
        QCOMPARE(rows,
                 (QStringList{"Молоко 52,0", "Батон молочный 262,0", "Молоко топлёное 67,0"}));

        // A double click shows the hit; the dialog stays open.
        const QRect cell = list->visualItemRect(list->item(1, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(Shown(), QStringLiteral("Хлеб / Батон молочный"));
        QVERIFY(dialog->isVisible());

        Child<QLineEdit>(dialog, "EdPoisk")->setText(QStringLiteral("ананас"));
        Click(dialog, "ButOK");
        QCOMPARE(list->rowCount(), 0);

        // Another mode hides the list at the next search.
        QTest::mouseClick(Child<QRadioButton>(dialog, "RGItem1"), Qt::LeftButton);
        QCOMPARE(dialog->height(), 155);
        Click(dialog, "ButOK");
        QVERIFY(!list->isVisible());
        QCOMPARE(dialog->height(), 156);
    });
}

SYTOMIR_GUI_TEST_MAIN(SearchWindowTest)
#include "SearchWindowTest.moc"
