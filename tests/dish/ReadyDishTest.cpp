// The ready dish's arithmetic and what the portions path writes, without windows.
#include "ReadyDish.h"
#include "Errors.h"
#include "TestSupport.h"
#include "UDM.h"

#include <QLocale>
#include <QtTest>

#include <memory>

// Tests the dish arithmetic and database writes through free functions only. init and cleanup run
// around every data row, so each row gets its own DataFixture database.
class ReadyDishTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void per100gIsNotRounded_data();
    void per100gIsNotRounded();
    void roundTwo_data();
    void roundTwo();
    void portionsWriteProductAndMeasures_data();
    void portionsWriteProductAndMeasures();
    void failingStatementWritesNothing();
    void stepPortionCount_data();
    void stepPortionCount();

private:
    QString Db() const { return fixture->Db(); }
    std::unique_ptr<DataFixture> fixture;
};

void ReadyDishTest::init()
{
    // The totals and portion counts below are texts with a decimal comma, such as "750,0" and
    // "1,5", which only read as numbers under this locale.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    fixture = std::make_unique<DataFixture>();
}

void ReadyDishTest::cleanup()
{
    fixture.reset();
}

void ReadyDishTest::per100gIsNotRounded_data()
{
    QTest::addColumn<QStringList>("totals");
    QTest::addColumn<int>("grams");
    QTest::addColumn<QList<double>>("expected");
    // Per 100 g is the total times 100 over the weight: 750 × 100 / 500 = 150 kcal, and 30, 20 and
    // 100 give 6, 4 and 20.
    QTest::newRow("750/30/20/100 over 500 g")
        << QStringList{"750,0", "30,0", "20,0", "100,0"} << 500 << QList<double>{150, 6, 4, 20};
    // Over 300 g, 100 kcal gives 33,333…; comparing with 100.0 / 3 rather than 33.33 shows that
    // Per100g leaves rounding to the caller.
    QTest::newRow("thirds stay unrounded") << QStringList{"100,0", "1,0", "0,0", "2,5"} << 300
                                           << QList<double>{100.0 / 3, 1.0 / 3, 0, 2.5 / 3};
}

void ReadyDishTest::per100gIsNotRounded()
{
    QFETCH(QStringList, totals);
    QFETCH(int, grams);
    QFETCH(QList<double>, expected);
    const TNutrients t =
        Per100g(DishTotalsFromTexts(totals[0], totals[1], totals[2], totals[3]), grams);
    QCOMPARE(t.kkal, expected[0]);
    QCOMPARE(t.bel, expected[1]);
    QCOMPARE(t.zir, expected[2]);
    QCOMPARE(t.ugl, expected[3]);
}

void ReadyDishTest::roundTwo_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");
    // RoundTwo keeps two decimals: 1000 / 300 = 3,333… becomes 3.33, and 2/3 becomes 0.67.
    QTest::newRow("a third") << 1000.0 / 300 << 3.33;
    QTest::newRow("two thirds") << 2.0 / 3 << 0.67;
    // 0.125 is exact in binary, so it lies right on the half and shows the rounding direction:
    // away from zero, to 0.13 and -0.13.
    QTest::newRow("half a hundredth up") << 0.125 << 0.13;
    QTest::newRow("negative half away from zero") << -0.125 << -0.13;
    QTest::newRow("tiny is zero") << 0.004 << 0.0;
}

void ReadyDishTest::roundTwo()
{
    QFETCH(double, value);
    QFETCH(double, expected);
    QCOMPARE(RoundTwo(value), expected);
}

void ReadyDishTest::portionsWriteProductAndMeasures_data()
{
    QTest::addColumn<double>("kkal");
    QTest::addColumn<double>("portions");
    QTest::addColumn<int>("grams");
    QTest::addColumn<double>("productKkal");
    QTest::addColumn<double>("measure100");
    QTest::addColumn<double>("portionKkal");
    // Б, Ж, У per 100 g of the product; the totals are always 30, 20, 100 g.
    QTest::addColumn<QList<double>>("bzu");
    // 30/1000, 20/1000, 100/1000 per gram.
    QTest::newRow("4 x 250 g of 1000 kcal")
        << 1000.0 << 4.0 << 250 << 100.0 << 100.0 << 250.0 << QList<double>{3, 2, 10};
    // 0,1, 0,0667 and 0,3333 per gram come out as 0,1, 0,07 and 0,33: two decimals per gram.
    QTest::newRow("3 x 100 g of 1000 kcal")
        << 1000.0 << 3.0 << 100 << 333.0 << 333.0 << 333.0 << QList<double>{10, 7, 33};
    // With weight 0 nothing can be scaled to 100 g, so the product's kcal, the 100 g measure and
    // Б, Ж, У stay 0, while the portion measure still gets 600 / 2 = 300 kcal.
    QTest::newRow("2 portions of unknown weight")
        << 600.0 << 2.0 << 0 << 0.0 << 0.0 << 300.0 << QList<double>{0, 0, 0};
}

void ReadyDishTest::portionsWriteProductAndMeasures()
{
    QFETCH(double, kkal);
    QFETCH(double, portions);
    QFETCH(int, grams);
    QFETCH(double, productKkal);
    QFETCH(double, measure100);
    QFETCH(double, portionKkal);
    QFETCH(QList<double>, bzu);
    // Product 1 is taken by this row, so the dish written next is expected as id 2.
    SqlExec(Db(), QStringLiteral("INSERT INTO tab_prod(naim_prod,kkal,id_grup) VALUES('Хлеб',250,"
                                 "4)"));
    // The arguments are the dish name, group 7, the portion measure name, the totals for kcal, Б,
    // Ж and У, the portion count and the grams per portion; 4 × 250 g makes 1000 g in the first
    // row.
    const qint32 id = WritePortionDish(QStringLiteral("Борщ"), 7, QStringLiteral("тарелка"),
                                       {kkal, 30, 20, 100}, portions, grams);
    QCOMPARE(id, 2);
    // The write must leave no transaction open behind it.
    QVERIFY(!DM->ADOTrans.InTransaction());

    const auto product = [&](const char *column) {
        return SqlColumn(Db(), QStringLiteral("SELECT %1 FROM tab_prod WHERE id_prod=2")
                                   .arg(QLatin1String(column)))
            .first();
    };
    QCOMPARE(product("naim_prod").toString(), QStringLiteral("Борщ"));
    QCOMPARE(product("id_grup").toInt(), 7);
    QCOMPARE(product("kkal").toDouble(), productKkal);

    const QVariantList names = SqlColumn(
        Db(), QStringLiteral("SELECT naim_mera FROM tab_mera WHERE id_prod=2 ORDER BY id_mif"));
    // Ordering by id_mif puts the 100 g measure first, before the portion measure.
    QCOMPARE(names, (QVariantList{QStringLiteral("100г"), QStringLiteral("тарелка")}));
    const QVariantList g = SqlColumn(
        Db(), QStringLiteral("SELECT g_mera FROM tab_mera WHERE id_prod=2 ORDER BY id_mif"));
    // The portion measure stores the per-portion grams as given, 0 included.
    QCOMPARE(g, (QVariantList{100, grams}));
    const QVariantList k = SqlColumn(
        Db(), QStringLiteral("SELECT kkal_mera FROM tab_mera WHERE id_prod=2 ORDER BY id_mif"));
    QCOMPARE(k.at(0).toDouble(), measure100);
    QCOMPARE(k.at(1).toDouble(), portionKkal);
    QCOMPARE(product("bel").toDouble(), bzu[0]);
    QCOMPARE(product("zir").toDouble(), bzu[1]);
    QCOMPARE(product("ugl").toDouble(), bzu[2]);
}

void ReadyDishTest::failingStatementWritesNothing()
{
    // The trigger aborts any UPDATE of tab_prod, so the write throws EDatabaseError when it
    // reaches one; the zero counts below check that nothing of the dish remains.
    SqlExec(Db(), QStringLiteral("CREATE TRIGGER fail BEFORE UPDATE ON tab_prod "
                                 "BEGIN SELECT RAISE(ABORT,'injected'); END"));
    QVERIFY_THROWS_EXCEPTION(EDatabaseError,
                             WritePortionDish(QStringLiteral("Борщ"), 7, QStringLiteral("тарелка"),
                                              {1000, 30, 20, 100}, 4, 250));
    // After a failed write, as after a successful one, no transaction may stay open.
    QVERIFY(!DM->ADOTrans.InTransaction());
    QCOMPARE(SqlColumn(Db(), QStringLiteral("SELECT count(*) FROM tab_prod")).first().toInt(), 0);
    QCOMPARE(SqlColumn(Db(), QStringLiteral("SELECT count(*) FROM tab_mera")).first().toInt(), 0);
}

void ReadyDishTest::stepPortionCount_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("after");
    // An empty text stepped up reads as "0", and since that differs from the text before, the call
    // reports a change.
    QTest::newRow("up on empty") << "" << true << "0";
    QTest::newRow("up on 1") << "1" << true << "2";
    QTest::newRow("up on 1,5") << "1,5" << true << "2,5";
    // Stepping down from 1 would reach 0 and from 0,5 would go below it, so both texts stay
    // unchanged; 1,5 and 1,2 each drop by one, to 0,5 and 0,2.
    QTest::newRow("down on 1 stays") << "1" << false << "1";
    QTest::newRow("down on 1,5") << "1,5" << false << "0,5";
    QTest::newRow("down on 0,5 stays") << "0,5" << false << "0,5";
    QTest::newRow("down on 1,2 stays above 0,1") << "1,2" << false << "0,2";
}

void ReadyDishTest::stepPortionCount()
{
    QFETCH(QString, before);
    QFETCH(bool, up);
    QFETCH(QString, after);
    QString text = before;
    // The returned flag must be true exactly when the text changed, so the rows that stay
    // unchanged expect false.
    QCOMPARE(StepPortionCount(text, up), after != before);
    QCOMPARE(text, after);
}

QTEST_GUILESS_MAIN(ReadyDishTest)
#include "ReadyDishTest.moc"
