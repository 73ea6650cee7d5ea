// The group tree of the main window: painting in stored order at any depth, the moves with
// the two order values they write, the group chooser of the product editor, and the
// product list of the selected node.
#include "CatalogueTestSupport.h"

#include <QComboBox>

class GroupTreeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls init before each test function and each data row, so every test starts with the
    // Russian locale and its decimal comma, as in "10,0"; productList sets its own locale after
    // this.
    void init() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void paintsInStoredOrderAtAnyDepth();
    void emptyCatalogue();
    void moves_data();
    void moves();
    void failedMoveChangesNothing();
    void chooserTexts();
    void productList_data();
    void productList();
};

namespace {

// Groups A, B, C with order values 0, 1, 7; A holds a1, a2, a3 and B holds b1.
void SeedTree(const FormsFixture &f)
{
    // id_parent 0 puts A, B and C at the top level; num_tv orders siblings, and the gap between
    // B's 1 and C's 7 is what tells the moves apart from a plain swap of values.
    Seed(f, "INSERT INTO tab_grup(id_grup,naim_grup,num_tv,id_parent) VALUES "
            "(1,'A',0,0),(2,'B',1,0),(3,'C',7,0),"
            "(4,'a1',0,1),(5,'a2',1,1),(6,'a3',2,1),(7,'b1',0,2)");
    Repaint();
}

QStringList OrderValues(const FormsFixture &f)
{
    // Rows come in id order, not tree order, so each entry such as "B=1" keeps a fixed place
    // whatever a move wrote.
    return Texts(f, "SELECT naim_grup || '=' || num_tv FROM tab_grup ORDER BY id_grup");
}

} // namespace

void GroupTreeTest::paintsInStoredOrderAtAnyDepth()
{
    CatalogueForms f;
    // Inserted out of order; "deep" hangs under a subgroup, "lost" under no row at all.
    Seed(f, "INSERT INTO tab_grup(id_grup,naim_grup,num_tv,id_parent) VALUES "
            "(1,'Z',5,0),(2,'Y',2,0),(3,'y2',9,2),(4,'y1',3,2),(5,'deep',0,4),(6,'lost',0,99)");
    Seed(f, "INSERT INTO tab_prod(naim_prod,kkal,id_grup) VALUES ('в Y',10,2),('в Z',20,1)");
    Repaint();
    // Y (2) comes before Z (5) and y1 (3) before y2 (9); "deep" is painted two levels down;
    // "lost", whose parent 99 is no row, is not painted; the star marks Y, the first row, as
    // current.
    QCOMPARE(TreeLines(), (QStringList{"Y *", "  y1", "    deep", "  y2", "Z"}));
    // Only the products of the current node Y are listed, with kkal 10 shown to one decimal.
    QCOMPARE(ListRows(Products()), QStringList{"в Y | 10,0"});
}

void GroupTreeTest::emptyCatalogue()
{
    CatalogueForms f;
    Seed(f, "INSERT INTO tab_prod(naim_prod,kkal,id_grup) VALUES ('ничей',10,5)");
    Repaint();
    // Both move buttons are pressed with no tree node to move.
    Click(fMain, "ButVerh");
    Click(fMain, "ButVniz");
    QCOMPARE(Tree()->model()->rowCount(), 0);
    // The product whose group 5 is no row is not listed.
    QCOMPARE(ListView::RowCount(Products()), 0);
}

void GroupTreeTest::moves_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<QStringList>("orderValues");

    // A move with no neighbour in its direction, at the top level or inside A, writes no order
    // value.
    const QStringList unchanged{"A=0", "B=1", "C=7", "a1=0", "a2=1", "a3=2", "b1=0"};
    QTest::newRow("first group up")
        << "A"
        << "ButVerh" << QStringList{"A *", "  a1", "  a2", "  a3", "B", "  b1", "C"} << unchanged;
    QTest::newRow("last group down")
        << "C"
        << "ButVniz" << QStringList{"A", "  a1", "  a2", "  a3", "B", "  b1", "C *"} << unchanged;
    QTest::newRow("first subgroup up")
        << "a1"
        << "ButVerh" << QStringList{"A", "  a1 *", "  a2", "  a3", "B", "  b1", "C"} << unchanged;
    QTest::newRow("last subgroup down")
        << "a3"
        << "ButVniz" << QStringList{"A", "  a1", "  a2", "  a3 *", "B", "  b1", "C"} << unchanged;
    // The pair trade places with the upper one keeping the old upper value and the lower one
    // getting that value plus one: C takes B's 1 and B gets 2, not C's 7.
    QTest::newRow("second of 0, 1, 7 down")
        << "B"
        << "ButVniz" << QStringList{"A", "  a1", "  a2", "  a3", "C", "B *", "  b1"}
        << QStringList{"A=0", "B=2", "C=1", "a1=0", "a2=1", "a3=2", "b1=0"};
    // B takes A's 0 and A gets 1; b1 goes along under B with its own value 0 untouched.
    QTest::newRow("group up carries its subgroups")
        << "B"
        << "ButVerh" << QStringList{"B *", "  b1", "A", "  a1", "  a2", "  a3", "C"}
        << QStringList{"A=1", "B=0", "C=7", "a1=0", "a2=1", "a3=2", "b1=0"};
    QTest::newRow("middle subgroup up")
        << "a2"
        << "ButVerh" << QStringList{"A", "  a2 *", "  a1", "  a3", "B", "  b1", "C"}
        << QStringList{"A=0", "B=1", "C=7", "a1=1", "a2=0", "a3=2", "b1=0"};
    QTest::newRow("middle subgroup down")
        << "a2"
        << "ButVniz" << QStringList{"A", "  a1", "  a3", "  a2 *", "B", "  b1", "C"}
        << QStringList{"A=0", "B=1", "C=7", "a1=0", "a2=2", "a3=1", "b1=0"};
}

void GroupTreeTest::moves()
{
    QFETCH(QString, node);
    QFETCH(QString, button);
    QFETCH(QStringList, tree);
    QFETCH(QStringList, orderValues);
    CatalogueForms f;
    SeedTree(f);
    ClickGrup(node);
    Click(fMain, button.toLatin1().constData());
    QCOMPARE(TreeLines(), tree);
    QCOMPARE(OrderValues(f), orderValues);

    // What was stored paints the same tree again.
    Repaint();
    // The node is clicked again so the star falls on the same row as in the expected tree.
    ClickGrup(node);
    QCOMPARE(TreeLines(), tree);
}

void GroupTreeTest::failedMoveChangesNothing()
{
    CatalogueForms f;
    SeedTree(f);
    // The second of the two order updates fails.
    Seed(f, "CREATE TRIGGER no_c BEFORE UPDATE ON tab_grup WHEN NEW.id_grup=3 "
            "BEGIN SELECT RAISE(ABORT, 'locked'); END");
    // Moving B down writes C=1 and B=2, and the trigger aborts the write on C (id 3).
    ClickGrup("B");
    QString report;
    AnswerNextModal([&report](QWidget *box) {
        report = box->objectName() + QLatin1Char(' ') + ModalText(box);
        box->close();
    });
    Click(fMain, "ButVniz");
    // The error comes up in a box named ErrorReport whose text carries the trigger's message.
    QVERIFY2(report.startsWith(QStringLiteral("ErrorReport ")) && report.contains("locked"),
             qPrintable(report));
    // Neither order value is kept, so the two writes are undone together, and B is still current
    // afterwards.
    QCOMPARE(OrderValues(f), (QStringList{"A=0", "B=1", "C=7", "a1=0", "a2=1", "a3=2", "b1=0"}));
    QCOMPARE(TreeLines(), (QStringList{"A", "  a1", "  a2", "  a3", "B *", "  b1", "C"}));
}

void GroupTreeTest::chooserTexts()
{
    CatalogueForms f;
    SeedTree(f);
    // The product editor's group chooser: its items and the one proposed.
    const auto offered = [] {
        QStringList items;
        AnswerNextModal([&items](QWidget *editor) {
            auto *chooser = Child<QComboBox>(editor, "CBGrup");
            for (int i = 0; i < chooser->count(); ++i)
                items << chooser->itemText(i);
            // The last entry joins the proposed text with its id; -1 stands for no current item,
            // because an absent current data would read as 0.
            items << QStringLiteral("%1 (%2)")
                         .arg(chooser->currentText())
                         .arg(chooser->currentIndex() < 0 ? -1 : chooser->currentData().toInt());
            Click(editor, "ButCancel");
        });
        Click(fMain, "ButNewProd");
        return items;
    };
    ClickGrup("a2");
    // Subgroups read as "parent : child" in tree order, and the proposal is the selected a2 with
    // its id 5.
    QCOMPARE(offered(),
             (QStringList{"A", "A : a1", "A : a2", "A : a3", "B", "B : b1", "C", "A : a2 (5)"}));

    // With no tree node current, the chooser proposes nothing: empty text and -1.
    Tree()->setCurrentIndex(QModelIndex());
    QCOMPARE(LastOf(offered()), QStringLiteral(" (-1)"));
}

void GroupTreeTest::productList_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("rows");
    // 0.05 kcal shows as 0,1 at one decimal, and rows are sorted by name, so Айран comes first
    // though inserted second.
    QTest::newRow("russian") << QLocale(QLocale::Russian, QLocale::Russia)
                             << QStringList{"Айран | 52,0", "Ряженка | 0,1"};
    QTest::newRow("english") << QLocale(QLocale::English, QLocale::UnitedStates)
                             << QStringList{"Айран | 52.0", "Ряженка | 0.1"};
}

void GroupTreeTest::productList()
{
    QFETCH(QLocale, locale);
    QFETCH(QStringList, rows);
    QLocale::setDefault(locale);
    CatalogueForms f;
    SeedTree(f);
    // 'чужой' belongs to a2 (id 5) and must not appear when a1 is chosen.
    Seed(f, "INSERT INTO tab_prod(naim_prod,kkal,id_grup) VALUES "
            "('Ряженка',0.05,4),('Айран',52,4),('чужой',1,5)");
    ClickGrup("a1");
    QCOMPARE(ListRows(Products()), rows);
    // Filling the list selects its first row, and a row's data is the product's id_prod as stored.
    QCOMPARE(ListView::Selected(Products()), 0);
    QCOMPARE(
        ListView::Data(Products(), 0).toInt(),
        SqlColumn(f.folder.File("KKAL.mdb"), "SELECT id_prod FROM tab_prod WHERE naim_prod='Айран'")
            .value(0)
            .toInt());

    ClickGrup("a3");
    QCOMPARE(ListView::RowCount(Products()), 0);
    // An empty list selects nothing, which reads as -1.
    QCOMPARE(ListView::Selected(Products()), -1);
}

SYTOMIR_GUI_TEST_MAIN(GroupTreeTest)
#include "GroupTreeTest.moc"
