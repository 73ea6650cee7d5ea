// The current ration as one object, without windows: what each operation does to the entries,
// the saved flag and the current saved ration, and what it announces to the windows that
// follow it. A failing operation must leave all of it as it was and announce nothing, or the
// list would show a ration that is not the one kept.
#include "Errors.h"
#include "Ration.h"
#include "TestSupport.h"

#include <QtTest>
#include <functional>

using TOperation = std::function<void(TRation &)>;
Q_DECLARE_METATYPE(TOperation)
Q_DECLARE_METATYPE(TRacionItem)

namespace {

// `g` grams of a product of 100 kcal per 100 g, or one portion of its measure `mera`.
TRacionItem Entry(const char *hhmm, qint32 prod, qint32 mera = 0, qint32 g = 100)
{
    return mera == 0 ? GramsEntry(hhmm, prod, g, {double(g)})
                     : PortionsEntry(hhmm, prod, mera, 1, g, {double(g)});
}

const TRacionItem A = Entry("08:00", 1);
const TRacionItem B = Entry("09:00", 2);
const TRacionItem C = Entry("08:30", 3);

// Everything a listener of the ration saw, in order: each announcement with what the ration
// held at that moment, so that a listener reading the ration from its slot is checked too.
struct TListener {
    explicit TListener(TRation &ration)
    {
        QObject::connect(&ration, &TRation::Changed, [this, &ration](TRation::TChange change) {
            heard << QStringLiteral("Changed(%1)")
                         .arg(QString::fromLatin1(
                             QMetaEnum::fromType<TRation::TChange>().valueToKey(change)));
            itemsSeen << ration.Items();
        });
        QObject::connect(&ration, &TRation::CurrentChanged, [this, &ration] {
            heard << QStringLiteral("CurrentChanged");
            currentSeen << QStringLiteral("%1 %2").arg(ration.IdRac()).arg(ration.Name());
        });
    }
    QStringList heard;
    QList<TArraySave> itemsSeen;
    QStringList currentSeen;
};

// The saved ration 7 "обед" with two entries, loaded as the user would; `unsaved` then
// changes it without saving.
void Start(TRation &ration, bool unsaved)
{
    ration.Load(7, QStringLiteral("обед"), {A, B});
    ration.SetSaved(!unsaved);
}

} // namespace

class RationObjectTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fresh();
    void operations_data();
    void operations();
    void failuresChangeNothing_data();
    void failuresChangeNothing();
};

void RationObjectTest::fresh()
{
    const TRation ration;
    QVERIFY(ration.IsEmpty());
    QCOMPARE(ration.Count(), 0);
    QVERIFY(ration.Saved());
    QCOMPARE(ration.IdRac(), -1);
    QVERIFY(ration.Name().isEmpty());
}

void RationObjectTest::operations_data()
{
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<TOperation>("operation");
    QTest::addColumn<TArraySave>("items");
    QTest::addColumn<QStringList>("heard");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<int>("idRac");
    QTest::addColumn<QString>("name");

    const QStringList current{"CurrentChanged"};
    QTest::newRow("add: placed by its time")
        << false << TOperation([](TRation &r) { r.Add(C); }) << TArraySave{A, C, B}
        << QStringList{"Changed(Added)"} << false << 7 << "обед";
    QTest::newRow("add: merged with its twin")
        << false << TOperation([](TRation &r) { r.Add(Entry("09:00", 2, 0, 50)); })
        << TArraySave{A, Entry("09:00", 2, 0, 150)} << QStringList{"Changed(Added)"} << false << 7
        << "обед";
    QTest::newRow("replace: placed anew")
        << false << TOperation([](TRation &r) { r.Replace(0, Entry("10:00", 1)); })
        << TArraySave{B, Entry("10:00", 1)} << QStringList{"Changed(Replaced)"} << false << 7
        << "обед";
    QTest::newRow("delete") << false << TOperation([](TRation &r) { r.Delete(0); }) << TArraySave{B}
                            << QStringList{"Changed(Deleted)"} << false << 7 << "обед";
    QTest::newRow("delete the last entry keeps the saved ration")
        << false << TOperation([](TRation &r) {
               r.Delete(1);
               r.Delete(0);
           })
        << TArraySave{} << QStringList{"Changed(Deleted)", "Changed(Deleted)"} << false << 7
        << "обед";
    QTest::newRow("clear: nothing unsaved, no saved ration")
        << true << TOperation([](TRation &r) { r.Clear(); }) << TArraySave{}
        << QStringList{"Changed(Cleared)", "CurrentChanged"} << true << -1 << "";
    QTest::newRow("load") << true
                          << TOperation([](TRation &r) { r.Load(9, QStringLiteral("ужин"), {C}); })
                          << TArraySave{C} << QStringList{"Changed(Loaded)", "CurrentChanged"}
                          << true << 9 << "ужин";
    QTest::newRow("load of no entries keeps the entries")
        << true << TOperation([](TRation &r) { r.Load(9, QStringLiteral("ужин"), {}); })
        << TArraySave{A, B} << QStringList{"Changed(Loaded)", "CurrentChanged"} << true << 9
        << "ужин";
    QTest::newRow("mark saved") << true << TOperation([](TRation &r) { r.MarkSaved(); })
                                << TArraySave{A, B} << QStringList{} << true << 7 << "обед";
    QTest::newRow("saved under another name")
        << true << TOperation([](TRation &r) { r.SetCurrent(12, QStringLiteral("завтрак")); })
        << TArraySave{A, B} << current << true << 12 << "завтрак";
    QTest::newRow("set unsaved") << false << TOperation([](TRation &r) { r.SetSaved(false); })
                                 << TArraySave{A, B} << QStringList{} << false << 7 << "обед";
    QTest::newRow("let go: the key stays for a later save")
        << true << TOperation([](TRation &r) { r.LetGo(); }) << TArraySave{A, B} << current << false
        << 7 << "";
    QTest::newRow("forget") << true << TOperation([](TRation &r) { r.Forget(); })
                            << TArraySave{A, B} << current << false << -1 << "";
}

void RationObjectTest::operations()
{
    QFETCH(bool, unsaved);
    QFETCH(TOperation, operation);
    QFETCH(TArraySave, items);
    QFETCH(QStringList, heard);
    QFETCH(bool, saved);
    QFETCH(int, idRac);
    QFETCH(QString, name);
    TRation ration;
    Start(ration, unsaved);
    TListener listener(ration);

    operation(ration);
    QCOMPARE(ration.Items(), items);
    QCOMPARE(ration.Count(), items.size());
    QCOMPARE(ration.IsEmpty(), items.isEmpty());
    QCOMPARE(listener.heard, heard);
    QCOMPARE(ration.Saved(), saved);
    QCOMPARE(ration.IdRac(), idRac);
    QCOMPARE(ration.Name(), name);
    // The list repaints from the entries when Changed arrives, and the caption line reads the
    // saved ration when CurrentChanged arrives: both must already be the new ones.
    if (!listener.itemsSeen.isEmpty())
        QCOMPARE(listener.itemsSeen.last(), items);
    for (const QString &seen : listener.currentSeen)
        QCOMPARE(seen, QStringLiteral("%1 %2").arg(idRac).arg(name));
}

void RationObjectTest::failuresChangeNothing_data()
{
    QTest::addColumn<TOperation>("operation");
    QTest::addColumn<QString>("message");

    // The ration holds 2 147 483 000 g of portions of measure 11; 1 000 g more of them in the
    // same meal leave the 32-bit range.
    const TRacionItem more = Entry("08:00", 1, 11, 1000);
    QTest::newRow("add: merged grams overflow")
        << TOperation([more](TRation &r) { r.Add(more); }) << "Integer overflow";
    QTest::newRow("replace: merged grams overflow")
        << TOperation([more](TRation &r) { r.Replace(1, more); }) << "Integer overflow";
    QTest::newRow("replace past the end")
        << TOperation([](TRation &r) { r.Replace(2, C); }) << "Range check error";
    QTest::newRow("replace before the start")
        << TOperation([](TRation &r) { r.Replace(-1, C); }) << "Range check error";
    QTest::newRow("delete past the end")
        << TOperation([](TRation &r) { r.Delete(2); }) << "Range check error";
    QTest::newRow("delete before the start")
        << TOperation([](TRation &r) { r.Delete(-1); }) << "Range check error";
}

void RationObjectTest::failuresChangeNothing()
{
    QFETCH(TOperation, operation);
    QFETCH(QString, message);
    const TArraySave before{Entry("08:00", 1, 11, 2147483000), B};
    TRation ration;
    ration.Load(7, QStringLiteral("обед"), before);
    TListener listener(ration);

    QString thrown;
    try {
        operation(ration);
    } catch (const EAppError &e) {
        thrown = e.Message();
    }
    QCOMPARE(thrown, message);
    QCOMPARE(ration.Items(), before);
    QVERIFY(listener.heard.isEmpty());
    QVERIFY(ration.Saved());
    QCOMPARE(ration.IdRac(), 7);
    QCOMPARE(ration.Name(), QStringLiteral("обед"));
}

QTEST_GUILESS_MAIN(RationObjectTest)
#include "RationObjectTest.moc"
