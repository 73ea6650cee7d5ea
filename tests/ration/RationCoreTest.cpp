/*
 * Checks the ration's core without a database: where AddRac and ReplaceRac put, merge or refuse an
 * entry, how GrammEntry and PorcEntry derive grams and nutrients, how times are stored, and how
 * RacionRows, DayTotals and EnergyShares turn a ration into shown texts. The helpers build entries
 * whose kcal, Б, Ж and У are fixed fractions of one number, so a merged sum shows which entries
 * were joined. Names supplies the name look-ups: ids of 100 and above are gone, and one chosen
 * product id throws. The Russian locale is set once for the whole case, so every expected number
 * uses a decimal comma.
 */
#include "Errors.h"
#include "RacionList.h"
#include "TestSupport.h"
#include "UMy.h"

#include <QLocale>
#include <QtTest>

// Registered so that an entry can be a data column of placing.
Q_DECLARE_METATYPE(TRacionItem)

namespace {

// Turns an "HH:mm" text into the stored time value that the entry builders take.
double At(const char *hhmm)
{
    return VremyOf(QTime::fromString(QString::fromLatin1(hhmm), QStringLiteral("HH:mm")));
}

// Values of an entry with `kkal` kcal, chosen so that sums show which entries were merged.
TNutrients Values(double kkal)
{
    return {kkal, kkal / 10, kkal / 20, kkal / 5};
}

// A portion entry of product `prod` by measure `mera`.
TRacionItem Porc(const char *time, qint32 prod, qint32 mera, double count = 1, qint32 g = 10,
                 double kkal = 20)
{
    return PortionsEntry(time, prod, mera, count, g, Values(kkal));
}

// Gram entries get 2 kcal per gram, so 100 g and 50 g merged show as 150 g with 300 kcal.
TRacionItem Gramm(const char *time, qint32 prod, qint32 g)
{
    return GramsEntry(time, prod, g, Values(g * 2.0));
}

// One text per entry in the order time, product, measure, count, grams, kcal; it is printed only
// when placing finds a mismatch.
QString Describe(const TArraySave &rac)
{
    QStringList parts;
    for (const TRacionItem &x : rac)
        parts << QStringLiteral("%1 p%2 m%3 n%4 g%5 k%6")
                     .arg(VremyText(x.vremy))
                     .arg(x.id_prod)
                     .arg(x.id_porc)
                     .arg(x.kol_porc)
                     .arg(x.g)
                     .arg(x.kkal);
    return parts.join(QStringLiteral("; "));
}

// The product look-up throws EDatabaseError for failAt. Both look-ups answer nullopt for ids of
// 100 and above, which RacionRows shows as deleted. Measure 7 is named "стакан", as listRows and
// lostNames expect.
TRacNames Names(int failAt = 0)
{
    TRacNames names;
    names.prod = [failAt](qint32 id) -> std::optional<QString> {
        if (id == failAt)
            throw EDatabaseError(QStringLiteral("no connection"));
        if (id >= 100)
            return std::nullopt;
        return QStringLiteral("Продукт %1").arg(id);
    };
    names.mera = [](qint32 id) -> std::optional<QString> {
        if (id >= 100)
            return std::nullopt;
        return id == 7 ? QStringLiteral("стакан") : QStringLiteral("мера %1").arg(id);
    };
    return names;
}

// Each row is flattened to its time, its cells and its index as text, so subtotal rows show up by
// their index -1.
QList<QStringList> Rows(const TArraySave &rac, bool subtotals, const TRacNames &names = Names())
{
    QList<QStringList> rows;
    RacionRows(rac, subtotals, names, [&](const TRacRow &r) {
        rows.append(QStringList{r.time} + r.cells + QStringList{QString::number(r.index)});
    });
    return rows;
}

} // namespace

class RationCoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    void placing_data();
    void placing();
    void failuresLeaveTheRationAlone();
    void entryValues_data();
    void entryValues();
    void timeOfDay();
    void listRows_data();
    void listRows();
    void lostNames();
    void failingLookUpKeepsEarlierRows();
    void dayTotals_data();
    void dayTotals();
    void energyShares_data();
    void energyShares();
};

void RationCoreTest::placing_data()
{
    QTest::addColumn<TArraySave>("before");
    QTest::addColumn<int>("editIndex"); // -1: the entry is added
    QTest::addColumn<TRacionItem>("entry");
    QTest::addColumn<TArraySave>("after");

    // a1, a2 and a3 are one product in three measures, all at 08:00 together with b and c; with
    // the defaults each is 1 portion, 10 g and 20 kcal.
    const TRacionItem a1 = Porc("08:00", 1, 11), a2 = Porc("08:00", 1, 12),
                      a3 = Porc("08:00", 1, 13), b = Porc("08:00", 2, 21), c = Porc("08:00", 3, 31);
    QTest::newRow("single entry") << TArraySave{} << -1 << a1 << TArraySave{a1};
    QTest::newRow("between two times")
        << TArraySave{b, Porc("09:00", 3, 31)} << -1 << Porc("08:30", 4, 41)
        << TArraySave{b, Porc("08:30", 4, 41), Porc("09:00", 3, 31)};
    QTest::newRow("behind the entries of its time")
        << TArraySave{b, Porc("09:00", 3, 31), Porc("09:00", 4, 41)} << -1 << Porc("09:00", 5, 51)
        << TArraySave{b, Porc("09:00", 3, 31), Porc("09:00", 4, 41), Porc("09:00", 5, 51)};
    QTest::newRow("earliest goes first")
        << TArraySave{b, Porc("09:00", 3, 31)} << -1 << Porc("07:00", 4, 41)
        << TArraySave{Porc("07:00", 4, 41), b, Porc("09:00", 3, 31)};
    QTest::newRow("beside its product") << TArraySave{a1, b} << -1 << a2 << TArraySave{a1, a2, b};
    // Entries with the same product, measure and meal merge in a1's place: 1 + 2.5 = 3.5 portions,
    // 10 + 30 = 40 g and 20 + 60 = 80 kcal.
    QTest::newRow("merges with the same measure")
        << TArraySave{a1, a2, b} << -1 << Porc("08:00", 1, 11, 2.5, 30, 60)
        << TArraySave{Porc("08:00", 1, 11, 3.5, 40, 80), a2, b};
    // A new measure of a product goes beside that product. Where the product's entries reach the
    // meal's end, it lands right behind the first of them; inside the meal, it goes to the end of
    // the run.
    QTest::newRow("run at the meal's end: behind its first entry")
        << TArraySave{a1, a2} << -1 << a3 << TArraySave{a1, a3, a2};
    QTest::newRow("run inside the meal: at the run's end")
        << TArraySave{a1, a2, b, c} << -1 << a3 << TArraySave{a1, a2, a3, b, c};
    QTest::newRow("grams merge with grams")
        << TArraySave{Gramm("08:00", 1, 100)} << -1 << Gramm("08:00", 1, 50)
        << TArraySave{Gramm("08:00", 1, 150)};
    QTest::newRow("grams never merge with portions")
        << TArraySave{a1} << -1 << Gramm("08:00", 1, 50) << TArraySave{a1, Gramm("08:00", 1, 50)};
    QTest::newRow("no merge across meals")
        << TArraySave{a1, Porc("09:00", 2, 21)} << -1 << Porc("09:00", 1, 11)
        << TArraySave{a1, Porc("09:00", 2, 21), Porc("09:00", 1, 11)};
    // Replacing takes the old entry out first, so the edited one is placed like a new one: behind
    // b and c at its time, not at index 0.
    QTest::newRow("edited entry is placed anew")
        << TArraySave{Gramm("08:00", 1, 100), b, c} << 0 << Gramm("08:00", 1, 120)
        << TArraySave{b, c, Gramm("08:00", 1, 120)};
    // The edit moves a1 to 12:30, where its twin already is, so both merge: 2 portions, 20 g and
    // 40 kcal.
    QTest::newRow("edited time meets its twin and merges")
        << TArraySave{a1, Porc("12:30", 1, 11)} << 0 << Porc("12:30", 1, 11)
        << TArraySave{Porc("12:30", 1, 11, 2, 20, 40)};
    QTest::newRow("edited time moves into another meal")
        << TArraySave{a1, b, Porc("12:30", 3, 31)} << 0 << Porc("12:30", 1, 11)
        << TArraySave{b, Porc("12:30", 3, 31), Porc("12:30", 1, 11)};
}

void RationCoreTest::placing()
{
    QFETCH(TArraySave, before);
    QFETCH(int, editIndex);
    QFETCH(TRacionItem, entry);
    QFETCH(TArraySave, after);
    TArraySave rac = before;
    if (editIndex < 0)
        AddRac(rac, entry);
    else
        ReplaceRac(rac, editIndex, entry);
    QVERIFY2(rac == after,
             qPrintable(Describe(rac) + QStringLiteral("  expected  ") + Describe(after)));
}

void RationCoreTest::failuresLeaveTheRationAlone()
{
    // The first entry holds 2147483000 g, 647 below the 32-bit limit, so merging another 1000 g at
    // its time and measure overflows.
    const TArraySave before{Porc("08:00", 1, 11, 1, 2147483000), Porc("09:00", 2, 21)};
    TArraySave rac = before;
    QVERIFY_THROWS_EXCEPTION(EIntOverflow, AddRac(rac, Porc("08:00", 1, 11, 1, 1000)));
    QCOMPARE(rac, before);
    // Replacing index 1 with a twin of the first entry merges into it and overflows the same way.
    QVERIFY_THROWS_EXCEPTION(EIntOverflow, ReplaceRac(rac, 1, Porc("08:00", 1, 11, 1, 1000)));
    QCOMPARE(rac, before);
    // Index 2 lies past the two entries.
    QVERIFY_THROWS_EXCEPTION(ERangeError, ReplaceRac(rac, 2, Porc("08:00", 1, 11)));
    QCOMPARE(rac, before);
    // 1e8 portions of 30 g make 3e9 g, which is beyond a 32-bit int, so the entry is refused.
    QVERIFY_THROWS_EXCEPTION(ERangeError, PorcEntry(0, 1, 1e8, 11, 30, 0, TNutrients{}));
}

void RationCoreTest::entryValues_data()
{
    QTest::addColumn<double>("count"); // -1: grams
    QTest::addColumn<int>("grams");    // typed grams, or grams of one portion
    QTest::addColumn<double>("kkalMera");
    QTest::addColumn<int>("g");
    QTest::addColumn<double>("kkal");
    QTest::addColumn<double>("bel");

    // The product: 250 kcal, 10 g of proteins per 100 g.
    QTest::newRow("150 g") << -1.0 << 150 << 0.0 << 150 << 375.0 << 15.0;
    // A portion entry's grams are the count times the grams per portion: 2.5 × 30 = 75 g, giving
    // 187.5 kcal and 7.5 g of proteins.
    QTest::newRow("2.5 x 30 g") << 2.5 << 30 << 0.0 << 75 << 187.5 << 7.5;
    // 0.5 × 5 = 2.5 rounds to 2 and 1.5 × 5 = 7.5 rounds to 8. Kcal then follows the rounded
    // grams: 250 × 2 / 100 = 5 and 250 × 8 / 100 = 20.
    QTest::newRow("0.5 x 5 g: half to even") << 0.5 << 5 << 0.0 << 2 << 5.0 << 0.2;
    QTest::newRow("1.5 x 5 g: half to even") << 1.5 << 5 << 0.0 << 8 << 20.0 << 0.8;
    // With a measure kcal, kcal is the count times that kcal, 3 × 120 = 360, while grams and
    // proteins stay 0 for a weightless measure.
    QTest::newRow("3 x weightless 120 kcal") << 3.0 << 0 << 120.0 << 0 << 360.0 << 0.0;
    // 0.1 × 4 = 0.4 rounds to 0 g, yet kcal still comes from the measure: 0.1 × 15 = 1.5.
    QTest::newRow("too few to reach a gram") << 0.1 << 4 << 15.0 << 0 << 1.5 << 0.0;
}

void RationCoreTest::entryValues()
{
    QFETCH(double, count);
    QFETCH(int, grams);
    QFETCH(double, kkalMera);
    QFETCH(int, g);
    QFETCH(double, kkal);
    QFETCH(double, bel);
    const TNutrients prod{250, 10, 4, 20};
    const double t = At("08:00");
    const TRacionItem x = count < 0 ? GrammEntry(t, 5, grams, prod)
                                    : PorcEntry(t, 5, count, 9, grams, kkalMera, prod);
    QCOMPARE(x.g, g);
    QCOMPARE(x.kkal, kkal);
    QCOMPARE(x.bel, bel);
    // Gram entries carry flag true with measure 0 and count 0; portion entries keep measure 9 and
    // their count.
    QCOMPARE(x.flag, count < 0);
    QCOMPARE(x.id_porc, count < 0 ? 0 : 9);
    QCOMPARE(x.kol_porc, count < 0 ? 0.0 : count);
}

void RationCoreTest::timeOfDay()
{
    // Seconds are dropped when a time is stored: 13:30:45 reads back as 13:30 and equals 13:30
    // itself.
    QCOMPARE(VremyText(VremyOf(QTime(13, 30, 45))), QStringLiteral("13:30"));
    QCOMPARE(VremyOf(QTime(13, 30, 45)), VremyOf(QTime(13, 30)));
    // A stored time may carry a date; only the time of day counts.
    QCOMPARE(VremyText(45000 + VremyOf(QTime(7, 59))), QStringLiteral("07:59"));
    QCOMPARE(VremyText(VremyOf(QTime(23, 59))), QStringLiteral("23:59"));
}

void RationCoreTest::listRows_data()
{
    QTest::addColumn<bool>("subtotals");
    QTest::addColumn<QList<QStringList>>("rows");

    // The columns are time, name, measure text, grams, kcal, Б, Ж, У and the entry's index. b is
    // in a's meal, so its time cell is empty; 48.75 and 1.25 round half away from zero to 48,8 and
    // 1,3.
    const QStringList a{"08:00", "Продукт 1", "150г", "150", "375,0", "15,0", "4,5", "30,3", "0"};
    const QStringList b{"", "Продукт 2", "2,5 * стакан", "75", "48,8", "1,3", "0,0", "10,0", "1"};
    const QStringList c{"13:30", "Продукт 3", "200г", "200", "100,0", "2,0", "3,0", "4,0", "2"};
    QTest::newRow("without subtotals") << false << QList<QStringList>{a, b, c};
    // Each meal ends in a subtotal row with index -1: 150 + 75 = 225 g, 375 + 48.75 = 423,8 kcal
    // and 30.25 + 10 = 40,3 g of carbohydrates.
    QTest::newRow("with subtotals")
        << true
        << QList<QStringList>{
               a,
               b,
               {"", "", "Итого за прием:", "225", "423,8", "16,3", "4,5", "40,3", "-1"},
               c,
               {"", "", "Итого за прием:", "200", "100,0", "2,0", "3,0", "4,0", "-1"}};
}

void RationCoreTest::listRows()
{
    QFETCH(bool, subtotals);
    QFETCH(QList<QStringList>, rows);
    TRacionItem a = Gramm("08:00", 1, 150);
    a.kkal = 375;
    a.bel = 15;
    a.zir = 4.5;
    a.ugl = 30.25; // half away from zero
    TRacionItem b = Porc("08:00", 2, 7, 2.5, 75, 48.75);
    b.bel = 1.25;
    b.zir = 0;
    b.ugl = 10;
    TRacionItem c = Gramm("13:30", 3, 200);
    c.kkal = 100;
    c.bel = 2;
    c.zir = 3;
    c.ugl = 4;
    QCOMPARE(Rows({a, b, c}, subtotals), rows);
}

void RationCoreTest::lostNames()
{
    // Product 0 and product 100 both show as deleted, and so do measure 0 and measure 100; a
    // measure that is found shows as count * name, as in "1 * стакан".
    const QList<QStringList> rows =
        Rows({Porc("07:59", 0, 7), Porc("08:00", 100, 0), Porc("08:00", 1, 100)}, false);
    QCOMPARE(rows.size(), 3);
    QCOMPARE(rows[0].mid(0, 3), (QStringList{"07:59", "Продукт был удален", "1 * стакан"}));
    QCOMPARE(rows[1].mid(0, 3), (QStringList{"08:00", "Продукт был удален", "мера удалена"}));
    QCOMPARE(rows[2].mid(0, 3), (QStringList{"", "Продукт 1", "мера удалена"}));
    // Their numbers still show.
    QCOMPARE(rows[2][4], QStringLiteral("20,0"));
}

void RationCoreTest::failingLookUpKeepsEarlierRows()
{
    QList<int> added;
    QVERIFY_THROWS_EXCEPTION(
        EDatabaseError,
        RacionRows({Porc("08:00", 1, 11), Porc("09:00", 2, 21), Porc("09:00", 3, 31)}, true,
                   Names(2), [&](const TRacRow &r) { added.append(r.index); }));
    // Rows are passed on as they are built. The 08:00 entry and its subtotal arrive before the
    // look-up of product 2 throws, and the exception reaches the caller.
    QCOMPARE(added, (QList<int>{0, -1}));
}

void RationCoreTest::dayTotals_data()
{
    QTest::addColumn<TArraySave>("rac");
    QTest::addColumn<QStringList>("totals");

    QTest::newRow("empty") << TArraySave{} << QStringList{"0", "0,0", "0,0", "0,0", "0,0"};
    TRacionItem small = Gramm("08:00", 1, 1);
    // Each sum is rounded as it grows, so adding 0.04 leaves 0,0 at every step. Three entries stay
    // 0,0, where an unrounded 0.12 would show 0,1.
    small.kkal = small.bel = small.zir = small.ugl = 0.04;
    QTest::newRow("each running sum rounded")
        << TArraySave{small, small, small} << QStringList{"3", "0,0", "0,0", "0,0", "0,0"};
    // Two entries of 2147483647 g sum to 4294967294, so grams are added beyond 32 bits; kcal is
    // twice the grams, as Gramm sets it.
    TRacionItem big = Gramm("08:00", 1, 2147483647);
    QTest::newRow("grams beyond 32 bits")
        << TArraySave{big, big}
        << QStringList{"4294967294", "8589934588,0", "858993458,8", "429496729,4", "1717986917,6"};
}

void RationCoreTest::dayTotals()
{
    QFETCH(TArraySave, rac);
    QFETCH(QStringList, totals);
    QCOMPARE(DayTotals(rac), totals);
}

void RationCoreTest::energyShares_data()
{
    QTest::addColumn<double>("bel");
    QTest::addColumn<double>("zir");
    QTest::addColumn<double>("ugl");
    QTest::addColumn<QStringList>("shares");

    // Shares are percent of energy and add up to 100,0. With equal grams, fats take the largest
    // share, and proteins and carbohydrates differ only in the last digit, 23,4 and 23,5.
    QTest::newRow("equal grams") << 10.0 << 10.0 << 10.0 << QStringList{"23,4", "53,1", "23,5"};
    // No energy at all gives zeros rather than a division by zero.
    QTest::newRow("no energy") << 0.0 << 0.0 << 0.0 << QStringList{"0,0", "0,0", "0,0"};
    QTest::newRow("proteins only") << 5.0 << 0.0 << 0.0 << QStringList{"100,0", "0,0", "0,0"};
}

void RationCoreTest::energyShares()
{
    QFETCH(double, bel);
    QFETCH(double, zir);
    QFETCH(double, ugl);
    QFETCH(QStringList, shares);
    QCOMPARE(EnergyShares(bel, zir, ugl), shares);
}

QTEST_GUILESS_MAIN(RationCoreTest)
#include "RationCoreTest.moc"
