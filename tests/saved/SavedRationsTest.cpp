// Saved rations without windows: what a save writes and a load reads back, the listing and
// its name proposal, the composition preview, and saves that fail half way.
#include "SavedRations.h"
#include "Errors.h"
#include "TestSupport.h"
#include "UDM.h"

#include <QLocale>
#include <QtTest>

#include <memory>

namespace {

// The divisors 7, 11 and 13 give long fractions, for example Values(360) = {360, 51.428…, 32.727…,
// 27.692…}. A load must bring these back for the comparisons to hold.
TNutrients Values(double kkal)
{
    return {kkal, kkal / 7, kkal / 11, kkal / 13};
}

// A ration whose second meal holds entries of equal time out of product order, so that a
// load that sorted them by anything but their saved order would show.
TArraySave SampleRation()
{
    // Values such as 98.123456789 and 1e-3 need full precision to survive the round trip, and
    // 375.25 is shown rounded in the preview test.
    return {GramsEntry("08:00", 5, 150, Values(375.25)),
            PortionsEntry("08:00", 3, 12, 2.5, 75, Values(98.123456789)),
            PortionsEntry("13:30", 9, 14, 3, 0, Values(360)),
            GramsEntry("13:30", 2, 40, Values(0.1)), GramsEntry("13:30", 7, 1, Values(1e-3))};
}

qint64 Count(const QString &db, const QString &table)
{
    // Only the table name is appended to the query, and the first row holds the count.
    return SqlColumn(db, QStringLiteral("SELECT count(*) FROM ") + table).first().toLongLong();
}

} // namespace

class SavedRationsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void saveAndLoadKeepEveryFieldAndOrder();
    void rewriteKeepsKeyAndName();
    void loadOfRationWithoutEntriesLeavesCurrent();
    void listingHidesEmptyAndStarNames();
    void nameProposal_data();
    void nameProposal();
    void findComparesWholeName();
    void deleteRemovesNameAndEntries();
    void previewLines();
    void failingStatementLeavesDatabaseAsBefore_data();
    void failingStatementLeavesDatabaseAsBefore();

private:
    QString Db() const { return fixture->Db(); }
    std::unique_ptr<DataFixture> fixture;
};

void SavedRationsTest::init()
{
    // Preview lines format numbers with a decimal comma under this locale.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    fixture = std::make_unique<DataFixture>();
}

void SavedRationsTest::cleanup()
{
    fixture.reset();
}

void SavedRationsTest::saveAndLoadKeepEveryFieldAndOrder()
{
    const TArraySave saved = SampleRation();
    const qint32 id = SaveNewRacion(QStringLiteral("Понедельник"), saved);
    // The new key is the largest one in the name table, so each save adds one name row.
    QCOMPARE(SqlColumn(Db(), QStringLiteral("SELECT max(id) FROM tab_nazv_rac")).first().toInt(),
             id);
    QCOMPARE(SqlColumn(Db(), QStringLiteral("SELECT naim_rac FROM tab_nazv_rac WHERE id=?"), {id})
                 .first()
                 .toString(),
             QStringLiteral("Понедельник"));

    TArraySave loaded;
    QVERIFY(LoadRacion(id, loaded));
    QCOMPARE(loaded.size(), saved.size());
    // Entries are compared one by one, with the index in the message, so a failure names the entry
    // that differed.
    for (int i = 0; i < saved.size(); ++i)
        QVERIFY2(loaded.at(i) == saved.at(i), qPrintable(QStringLiteral("entry %1").arg(i)));
}

void SavedRationsTest::rewriteKeepsKeyAndName()
{
    const qint32 id = SaveNewRacion(QStringLiteral("Обед"), SampleRation());
    const qint32 other = SaveNewRacion(QStringLiteral("Ужин"), SampleRation());
    const TArraySave replacement = {GramsEntry("09:00", 4, 200, Values(50))};
    // Only the entries of 'id' are replaced. Its name row and the other ration stay as they were.
    RewriteRacion(id, replacement);

    QCOMPARE(Count(Db(), QStringLiteral("tab_nazv_rac")), 2);
    QCOMPARE(FindSavedRacion(QStringLiteral("Обед")), std::optional<qint32>(id));
    TArraySave loaded;
    QVERIFY(LoadRacion(id, loaded));
    QCOMPARE(loaded, replacement);
    QVERIFY(LoadRacion(other, loaded));
    QCOMPARE(loaded, SampleRation());
}

void SavedRationsTest::loadOfRationWithoutEntriesLeavesCurrent()
{
    const qint32 id = SaveNewRacion(QStringLiteral("Пусто"), {});
    TArraySave current = SampleRation();
    // A ration without entries loads as false, and the target array is left untouched.
    QVERIFY(!LoadRacion(id, current));
    QCOMPARE(current, SampleRation());
}

void SavedRationsTest::listingHidesEmptyAndStarNames()
{
    // The inserted keys are 1 to 5 in this order, and the NULL name below gets 6. The listing
    // drops the empty, "***" and NULL names but keeps " ". Sorting by name gives " " (5), Апрель
    // (4), Вторник (1).
    for (const QString &name : {QStringLiteral("Вторник"), QString(), QStringLiteral("***"),
                                QStringLiteral("Апрель"), QStringLiteral(" ")})
        SqlExec(Db(), QStringLiteral("INSERT INTO tab_nazv_rac(naim_rac) VALUES(?)"), {name});
    SqlExec(Db(), QStringLiteral("INSERT INTO tab_nazv_rac(naim_rac) VALUES(NULL)"));

    QStringList names;
    QList<qint32> ids;
    for (const TSavedRacion &r : ListSavedRations()) {
        names.append(r.name);
        ids.append(r.id);
    }
    QCOMPARE(names, (QStringList{QStringLiteral(" "), QStringLiteral("Апрель"),
                                 QStringLiteral("Вторник")}));
    QCOMPARE(ids, (QList<qint32>{5, 4, 1}));
}

void SavedRationsTest::nameProposal_data()
{
    QTest::addColumn<bool>("anyListed");
    QTest::addColumn<int>("idRac");
    QTest::addColumn<QString>("expected");
    QTest::newRow("nothing listed keeps the field") << false << -1 << "прежнее";
    QTest::newRow("none current proposes the date") << true << -1 << "05.03.26";
    QTest::newRow("current ration proposes its name") << true << 7 << "Среда";
    QTest::newRow("current ration not listed keeps the field") << true << 99 << "прежнее";
}

void SavedRationsTest::nameProposal()
{
    QFETCH(bool, anyListed);
    QFETCH(int, idRac);
    QFETCH(QString, expected);
    QList<TSavedRacion> listed;
    if (anyListed)
        listed = {{3, QStringLiteral("Вторник")}, {7, QStringLiteral("Среда")}};
    // Set at 23:59 on 5 March 2026, the proposal comes out as "05.03.26" for that same day.
    const QDateTime now(QDate(2026, 3, 5), QTime(23, 59));
    // "прежнее" is the field's current text. It is kept when nothing is listed or when the current
    // key (99) is not in the list.
    QCOMPARE(ProposeRacionName(listed, idRac, QStringLiteral("прежнее"), now), expected);
}

void SavedRationsTest::findComparesWholeName()
{
    const qint32 id = SaveNewRacion(QStringLiteral("Завтрак"), {});
    QCOMPARE(FindSavedRacion(QStringLiteral("Завтрак")), std::optional<qint32>(id));
    // Only the whole name matches: a prefix is not found, and '%' is not treated as a wildcard.
    QCOMPARE(FindSavedRacion(QStringLiteral("Завтра")), std::nullopt);
    QCOMPARE(FindSavedRacion(QStringLiteral("Завтрак%")), std::nullopt);
}

void SavedRationsTest::deleteRemovesNameAndEntries()
{
    const qint32 gone = SaveNewRacion(QStringLiteral("Старый"), SampleRation());
    const qint32 kept = SaveNewRacion(QStringLiteral("Новый"), SampleRation());
    DeleteSavedRacion(gone);
    QVERIFY(!SavedRacionExists(gone));
    QVERIFY(SavedRacionExists(kept));
    // Both rations held the same five entries, so exactly one ration's worth should remain.
    QCOMPARE(Count(Db(), QStringLiteral("tab_racion")), SampleRation().size());
    TArraySave loaded;
    QVERIFY(!LoadRacion(gone, loaded));
}

void SavedRationsTest::previewLines()
{
    SqlExec(Db(), QStringLiteral("INSERT INTO tab_prod(id_prod,naim_prod,kkal,id_grup) "
                                 "VALUES(5,'Творог',250,1),(9,'Яблоко',47,1)"));
    // Product 3 is not in the catalogue any more.
    const qint32 id = SaveNewRacion(QStringLiteral("Полдник"), SampleRation().mid(0, 3));
    // The first three entries give Творог 375.25 → "375,3", product 3 with no name and 75г, and
    // Яблоко with 0г. The total 375.25 + 98.123… + 360 = 833.37… is shown as "833,4".
    QCOMPARE(
        SostavLines(id),
        (QStringList{QStringLiteral("Творог 150г -375,3 ккал"), QStringLiteral(" 75г -98,1 ккал"),
                     QStringLiteral("Яблоко 0г -360,0 ккал"), QStringLiteral("-----------"),
                     QStringLiteral("Итого: 833,4 ккал")}));
    // Nothing is left open that would keep another connection from writing.
    SqlExec(Db(), QStringLiteral("UPDATE tab_prod SET kkal=kkal"));

    const qint32 empty = SaveNewRacion(QStringLiteral("Ничего"), {});
    // No entries gives no lines at all, not even the separator or the total.
    QCOMPARE(SostavLines(empty), QStringList());
}

void SavedRationsTest::failingStatementLeavesDatabaseAsBefore_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("save under a new name") << "new";
    QTest::newRow("overwrite") << "rewrite";
    QTest::newRow("delete") << "delete";
}

void SavedRationsTest::failingStatementLeavesDatabaseAsBefore()
{
    QFETCH(QString, operation);
    const qint32 id = SaveNewRacion(QStringLiteral("Был"), SampleRation());
    // The third entry's insert fails, and deleting a name row fails, after other statements
    // of the same handler have already run.
    SqlExec(Db(), QStringLiteral("CREATE TRIGGER fail_insert BEFORE INSERT ON tab_racion "
                                 "WHEN NEW.g=666 BEGIN SELECT RAISE(ABORT,'injected'); END"));
    SqlExec(Db(), QStringLiteral("CREATE TRIGGER fail_delete BEFORE DELETE ON tab_nazv_rac "
                                 "BEGIN SELECT RAISE(ABORT,'injected'); END"));
    TArraySave failing = SampleRation();
    // Index 2 is the first 13:30 entry, so two entries are inserted before the failing one.
    failing[2].g = 666;

    // Snapshots of the keys in both tables, compared after the failure to show that nothing was
    // added or removed.
    const auto rowsBefore = SqlColumn(Db(), QStringLiteral("SELECT id_mif FROM tab_racion"));
    const auto namesBefore = SqlColumn(Db(), QStringLiteral("SELECT id FROM tab_nazv_rac"));
    if (operation == QLatin1String("new"))
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, SaveNewRacion(QStringLiteral("Новый"), failing));
    else if (operation == QLatin1String("rewrite"))
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, RewriteRacion(id, failing));
    else
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, DeleteSavedRacion(id));

    // The failed handler must not leave a transaction open on the shared connection.
    QVERIFY(!DM->ADOTrans.InTransaction());
    QCOMPARE(SqlColumn(Db(), QStringLiteral("SELECT id_mif FROM tab_racion")), rowsBefore);
    QCOMPARE(SqlColumn(Db(), QStringLiteral("SELECT id FROM tab_nazv_rac")), namesBefore);
    TArraySave loaded;
    // The ration saved before the failure still loads whole.
    QVERIFY(LoadRacion(id, loaded));
    QCOMPARE(loaded, SampleRation());
}

QTEST_GUILESS_MAIN(SavedRationsTest)
#include "SavedRationsTest.moc"
