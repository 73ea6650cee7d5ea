// Catalogue logic without windows: the group hierarchy in display order, the group tree's
// model, the chooser texts, the numeric key filters with the one-decimal cut, and the
// grams/kcal arithmetic.
#include "Catalogue.h"
#include "Errors.h"
#include "GrupTree.h"
#include "NumberInput.h"

#include <QAbstractItemModelTester>
#include <QLocale>
#include <QtTest>

// Checks the catalogue's logic without any window, using QtTest's data-driven slots: each `_data`
// slot fills a table of named rows, and its partner fetches one row per run and compares.
// GrupDisplayOrder flattens group rows into level-tagged nodes in display order. Those nodes feed
// TGrupTreeModel through SetNodes, which is then changed by Move or SetName and queried by Place
// and Choices. The key filters and the one-decimal cut read the process-wide default locale, so
// every row sets it before calling them. The measure slots check the grams/kcal conversions in
// both directions, including rounding and a range failure.
class CatalogueCoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void displayOrder_data();
    void displayOrder();
    void treeModelChanges_data();
    void treeModelChanges();
    void treeModelPlace();
    void chooserText();
    void typedFilters_data();
    void typedFilters();
    void cutToOneDecimal_data();
    void cutToOneDecimal();
    void measureArithmetic_data();
    void measureArithmetic();
    void measureGramsOutOfRange();
};

// Rows in sibling order; the expected nodes as "level name".
void CatalogueCoreTest::displayOrder_data()
{
    QTest::addColumn<QList<TGrupRow>>("rows");
    QTest::addColumn<QStringList>("nodes");
    QTest::newRow("empty") << QList<TGrupRow>{} << QStringList{};
    // Rows come in sibling order, not key order, so B (key 2) leads. Each group is followed by its
    // whole subtree: a1x, whose parent is a1 (key 3), sits at level 2 between a1 and a2.
    QTest::newRow("children follow their group, any depth")
        << QList<TGrupRow>{{2, "B", 0},  {1, "A", 0},  {3, "a1", 1},
                           {4, "b1", 2}, {5, "a2", 1}, {6, "a1x", 3}}
        << QStringList{"0 B", "1 b1", "0 A", "1 a1", "2 a1x", "1 a2"};
    // No row has key 99, so "lost" is never reached from a top-level group and is left out of the
    // output.
    QTest::newRow("row under a missing parent is not shown")
        << QList<TGrupRow>{{1, "A", 0}, {2, "lost", 99}} << QStringList{"0 A"};
    // A key 0 would list every group as its own child again, without end.
    QTest::newRow("group with key 0 is shown once")
        << QList<TGrupRow>{{0, "Z", 0}, {1, "A", 0}} << QStringList{"0 Z", "0 A"};
}

void CatalogueCoreTest::displayOrder()
{
    QFETCH(QList<TGrupRow>, rows);
    QFETCH(QStringList, nodes);
    QStringList actual;
    // Each node becomes its level and name joined by a blank, so the whole order and the depths
    // are compared in one list.
    for (const TGrupNode &n : GrupDisplayOrder(rows))
        actual << QStringLiteral("%1 %2").arg(n.level).arg(n.row.name);
    QCOMPARE(actual, nodes);
}

namespace {

// A: a1, a2 (with deep under it); B: b1; C.
TGrupTreeModel *TreeModel(QObject *owner)
{
    // The model is parented to `owner`, so it is deleted with that stack object when the slot
    // ends.
    auto *model = new TGrupTreeModel(owner);
    // deep's parent is 5, which is a2, so the tree is three levels deep under A.
    model->SetNodes(GrupDisplayOrder({{1, "A", 0},
                                      {2, "B", 0},
                                      {3, "C", 0},
                                      {4, "a1", 1},
                                      {5, "a2", 1},
                                      {6, "b1", 2},
                                      {7, "deep", 5}}));
    return model;
}

// The nodes in display order, two blanks per level, each with its key.
QStringList Lines(const TGrupTreeModel &model, const QModelIndex &parent = QModelIndex(),
                  int level = 0)
{
    QStringList lines;
    // Walks depth-first, parent before children, which reproduces the display order. For example,
    // deep at level 2 is written as four blanks followed by "deep=7".
    for (int r = 0; r < model.rowCount(parent); ++r) {
        const QModelIndex node = model.index(r, 0, parent);
        lines << QString(level * 2, QLatin1Char(' ')) + TGrupTreeModel::Name(node) +
                     QLatin1Char('=') + QString::number(TGrupTreeModel::NodeId(node));
        lines << Lines(model, node, level + 1);
    }
    return lines;
}

} // namespace

// A change made on the node named `node`; the tree afterwards, and what the change returned
// (the moved node's name, "-" for none).
void CatalogueCoreTest::treeModelChanges_data()
{
    QTest::addColumn<QString>("node");
    // 1 moves the node one place down among its siblings, -1 one place up.
    QTest::addColumn<int>("step"); // 0: renamed to "Z"
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("returned");
    const QStringList unchanged{"A=1", "  a1=4", "  a2=5", "    deep=7", "B=2", "  b1=6", "C=3"};
    // A moves below B: B comes first with b1, and A keeps a1, a2 and deep beneath it.
    QTest::newRow("group down carries its subtree")
        << "A" << 1 << QStringList{"B=2", "  b1=6", "A=1", "  a1=4", "  a2=5", "    deep=7", "C=3"}
        << "A";
    QTest::newRow("last group up")
        << "C" << -1 << QStringList{"A=1", "  a1=4", "  a2=5", "    deep=7", "C=3", "B=2", "  b1=6"}
        << "C";
    QTest::newRow("subgroup up carries its child")
        << "a2" << -1
        << QStringList{"A=1", "  a2=5", "    deep=7", "  a1=4", "B=2", "  b1=6", "C=3"} << "a2";
    // A has no sibling above it, so the tree stays as it was and Move returns an invalid index,
    // shown as "-".
    QTest::newRow("first group up") << "A" << -1 << unchanged << "-";
    QTest::newRow("last subgroup down") << "a2" << 1 << unchanged << "-";
    QTest::newRow("only child down") << "deep" << 1 << unchanged << "-";
    QTest::newRow("renamed") << "b1" << 0 << QStringList{"A=1", "  a1=4", "  a2=5", "    deep=7",
                                                         "B=2", "  Z=6",  "C=3"}
                             << "-";
}

void CatalogueCoreTest::treeModelChanges()
{
    QFETCH(QString, node);
    QFETCH(int, step);
    QFETCH(QStringList, lines);
    QFETCH(QString, returned);
    QObject owner;
    TGrupTreeModel *model = TreeModel(&owner);
    // Fails the test at the first index, parent or signal that contradicts another.
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The node is found by its shown name, so every name in these rows must be unique in the tree.
    const QModelIndex at = model->FindByText(node);
    QVERIFY(at.isValid());
    QModelIndex placed;
    // SetName returns nothing, so `placed` stays invalid and the row expects "-".
    if (step == 0)
        model->SetName(at, QStringLiteral("Z"));
    else
        placed = model->Move(at, step);
    QCOMPARE(Lines(*model), lines);
    QCOMPARE(placed.isValid() ? TGrupTreeModel::Name(placed) : QStringLiteral("-"), returned);
    // The index returned is the node where it now stands, as a search finds it.
    QVERIFY(!placed.isValid() || placed == model->FindByText(node));
}

void CatalogueCoreTest::treeModelPlace()
{
    QObject owner;
    TGrupTreeModel *model = TreeModel(&owner);
    // An invalid index describes the whole tree. id is -1 and nodeCount counts all seven nodes.
    // firstGroupChildren is A's two direct children, and groupChildren maps each top-level key to
    // its direct children only: deep is not counted under A.
    GrupTree::TGrupPlace none = model->Place(QModelIndex());
    QCOMPARE(none.id, -1);
    QCOMPARE(none.nodeCount, 7);
    QCOMPARE(none.firstGroupChildren, 2);
    QCOMPARE(none.groupChildren, (QHash<int, int>{{1, 2}, {2, 1}, {3, 0}}));

    // a2 sits under A (key 1), and its only child is deep.
    const GrupTree::TGrupPlace a2 = model->Place(model->FindById(5));
    QCOMPARE(a2.id, 5);
    QCOMPARE(a2.name, QStringLiteral("a2"));
    QCOMPARE(a2.parentId, 1);
    QCOMPARE(a2.childCount, 1);
    // A top-level group reports parent key 0, the same value the rows use for "no parent".
    QCOMPARE(model->Place(model->FindById(2)).parentId, 0);

    QCOMPARE(TGrupTreeModel::Name(model->LastNode()), QStringLiteral("C"));
    QStringList chooser;
    // Only the direct parent's name is prefixed: deep shows as "a2 : deep", not with A in front.
    // Top-level groups show their bare name.
    for (const TGrupChoice &c : model->Choices(GrupTree::tChooser))
        chooser << QStringLiteral("%1=%2").arg(c.text).arg(c.id);
    QCOMPARE(chooser,
             (QStringList{"A=1", "A : a1=4", "A : a2=5", "a2 : deep=7", "B=2", "B : b1=6", "C=3"}));
    // With no nodes at all, LastNode is invalid and the root's first group has no children to
    // count.
    model->SetNodes({});
    QVERIFY(!model->LastNode().isValid());
    QCOMPARE(model->Place(QModelIndex()).firstGroupChildren, 0);
}

void CatalogueCoreTest::chooserText()
{
    // An empty parent name yields the group's name alone, with no " : ".
    QCOMPARE(GroupChooserText(QString(), QStringLiteral("Молочные")), QStringLiteral("Молочные"));
    QCOMPARE(GroupChooserText(QStringLiteral("A"), QStringLiteral("B")), QStringLiteral("A : B"));
}

// Each filter on one key; "-" for a refused key.
void CatalogueCoreTest::typedFilters_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("key");
    QTest::addColumn<QString>("product"); // product editor number fields
    QTest::addColumn<QString>("kcal");    // kcal of a measure
    QTest::addColumn<QString>("grams");   // grams of a measure

    // The Russian locale separates decimals with a comma, the English one with a point. The
    // filters follow whichever is the default.
    const QLocale ru(QLocale::Russian, QLocale::Russia);
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("digit") << ru << "1" << QChar(u'7') << "7"
                           << "7"
                           << "7";
    // Both separators are turned into the locale's own in the product and kcal fields. The grams
    // field takes whole numbers only, so it refuses them.
    QTest::newRow("point becomes comma") << ru << "12" << QChar(u'.') << ","
                                         << ","
                                         << "-";
    QTest::newRow("comma stays") << ru << "12" << QChar(u',') << ","
                                 << ","
                                 << "-";
    // The text already holds a separator, so a second one is refused in every field, whichever
    // character was typed.
    QTest::newRow("second separator") << ru << "1,2" << QChar(u'.') << "-"
                                      << "-"
                                      << "-";
    QTest::newRow("comma becomes point") << en << "12" << QChar(u',') << "."
                                         << "."
                                         << "-";
    QTest::newRow("second point") << en << "1.2" << QChar(u'.') << "-"
                                  << "-"
                                  << "-";
    QTest::newRow("minus") << ru << "" << QChar(u'-') << "-"
                           << "-"
                           << "-";
    QTest::newRow("plus") << ru << "1" << QChar(u'+') << "-"
                          << "-"
                          << "-";
    // Only the product fields accept an exponent letter, in either case.
    QTest::newRow("exponent") << ru << "1" << QChar(u'e') << "e"
                              << "-"
                              << "-";
    QTest::newRow("capital exponent") << ru << "1" << QChar(u'E') << "E"
                                      << "-"
                                      << "-";
    QTest::newRow("letter") << ru << "" << QChar(u'б') << "-"
                            << "-"
                            << "-";
    QTest::newRow("blank") << ru << "1" << QChar(u' ') << "-"
                           << "-"
                           << "-";
    // Backspace passes every filter, so editing keeps working in whole-number fields too.
    QTest::newRow("backspace") << ru << "1" << QChar(0x08) << "\b"
                               << "\b"
                               << "\b";
    // A control character other than Backspace: the product fields let it through, the
    // measure fields refuse it. (Shortcuts such as Ctrl+V never come this far: the key
    // filters leave them to the field.)
    QTest::newRow("ctrl+v") << ru << "1" << QChar(0x16) << "\x16"
                            << "-"
                            << "-";
}

void CatalogueCoreTest::typedFilters()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(QChar, key);
    QFETCH(QString, product);
    QFETCH(QString, kcal);
    QFETCH(QString, grams);
    // The default locale is process-wide, so every row sets its own and the result does not depend
    // on which row ran before.
    QLocale::setDefault(locale);
    // A null QChar means the key is refused; it is shown as "-" to match the table.
    const auto shown = [](QChar c) { return c.isNull() ? QStringLiteral("-") : QString(c); };
    QCOMPARE(shown(FloatFieldChar(key, text)), product);
    QCOMPARE(shown(DecimalChar(key, text)), kcal);
    // WholeChar gets no text: its answer depends on the key alone, since a whole number has no
    // separator to count.
    QCOMPARE(shown(WholeChar(key)), grams);
}

void CatalogueCoreTest::cutToOneDecimal_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("cut");
    const QLocale ru(QLocale::Russian, QLocale::Russia);
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    // The extra digits are dropped, not rounded: 12,39 gives 12,3, not 12,4.
    QTest::newRow("cut, not rounded") << ru << "12,39"
                                      << "12,3";
    QTest::newRow("one decimal stays") << ru << "12,3"
                                       << "12,3";
    QTest::newRow("bare separator stays") << ru << "12,"
                                          << "12,";
    QTest::newRow("whole number") << ru << "120"
                                  << "120";
    // Everything after the first decimal digit is dropped, the exponent included, so 1,5e3 becomes
    // 1,5 rather than 1500.
    QTest::newRow("exponent after the decimal") << ru << "1,5e3"
                                                << "1,5";
    QTest::newRow("english") << en << "0.99"
                             << "0.9";
    // Under the Russian locale the point is not a separator, so nothing counts as a decimal and
    // the text is left whole.
    QTest::newRow("point is no separator in russian") << ru << "0.99"
                                                      << "0.99";
}

void CatalogueCoreTest::cutToOneDecimal()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(QString, cut);
    QLocale::setDefault(locale);
    QCOMPARE(CutToOneDecimal(text), cut);
}

void CatalogueCoreTest::measureArithmetic_data()
{
    QTest::addColumn<double>("kkalPer100");
    QTest::addColumn<double>("grams");
    QTest::addColumn<double>("kcal");
    QTest::addColumn<double>("kcalIn");
    QTest::addColumn<int>("gramsOut");
    // At 250 kcal per 100 g: 30 g × 250 / 100 = 75 kcal, and 90 kcal × 100 / 250 = 36 g.
    QTest::newRow("250 kcal: 30 g, 90 kcal") << 250.0 << 30.0 << 75.0 << 90.0 << 36;
    // 12.5 g and 13.5 g lie exactly halfway, and both go to the even whole number: 12 and 14.
    QTest::newRow("half gram to even, down") << 100.0 << 0.0 << 0.0 << 12.5 << 12;
    QTest::newRow("half gram to even, up") << 100.0 << 0.0 << 0.0 << 13.5 << 14;
    // 200 × 52 / 100 = 104 kcal, and 26 × 100 / 52 = 50 g exactly.
    QTest::newRow("52 kcal: 200 g") << 52.0 << 200.0 << 104.0 << 26.0 << 50;
}

void CatalogueCoreTest::measureArithmetic()
{
    QFETCH(double, kkalPer100);
    QFETCH(double, grams);
    QFETCH(double, kcal);
    QFETCH(double, kcalIn);
    QFETCH(int, gramsOut);
    QCOMPARE(MeasureKcal(grams, kkalPer100), kcal);
    QCOMPARE(MeasureGrams(kcalIn, kkalPer100), gramsOut);
}

void CatalogueCoreTest::measureGramsOutOfRange()
{
    // 1e9 kcal at 1 kcal per 100 g is 1e11 g, far beyond an int. The expected result is an
    // ERangeError, not a wrapped number.
    QVERIFY_THROWS_EXCEPTION(ERangeError, MeasureGrams(1e9, 1));
}

QTEST_GUILESS_MAIN(CatalogueCoreTest)
#include "CatalogueCoreTest.moc"
