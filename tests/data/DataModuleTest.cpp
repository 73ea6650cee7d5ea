// The database schema and the data module: the column orders of the tables, keys that always
// grow, a missing database file, a failing statement, the transaction guard, binding by name,
// the statements kept compiled, results walked once, and the stamp that tells when names may
// have changed.
#include "DbErrors.h"
#include "Errors.h"
#include "TestSupport.h"
#include "UDM.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <limits>

// Exercises the data module through one TDM whose ADOTrans connection is shared by every TQuery
// built on it, each test on a fresh TestFolder that holds KKAL.mdb unless NoDb or EmptyDb is asked
// for. A TQuery gets its text with SetSQL and its values with Bind, then runs with Open,
// OpenForward or ExecSQL, and its rows are read with Field, FieldByName, Eof and Next. Failures
// come as EDatabaseError, whose Message carries a Russian line naming the folder, then the
// engine's own text. SqlExec and SqlColumn from the test support reach the same file as a second
// connection, which shows what has really been committed and which locks are held.
class DataModuleTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void columnOrder_data();
    void columnOrder();
    void selectStarByPosition();
    void keysAlwaysGrow_data();
    void keysAlwaysGrow();
    void missingDatabaseFile();
    void failingStatementCarriesEngineText();
    void failuresSayWhatAndWhere_data();
    void failuresSayWhatAndWhere();
    void russianLineByEngineCode_data();
    void russianLineByEngineCode();
    void namesIgnoreLetterCase();
    void transactionGuardRollsBack();
    void transactionGuardCommits();
    void bindsByNameInAnyCase();
    void manyTextsStayCorrect();
    void forwardWalk();
    void forwardWalksOfOneText();
    void walkLeftOpenHoldsNoLockAfterClose();
    void closingDuringAWalk();
    void namesStamp();
};

void DataModuleTest::columnOrder_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    QTest::newRow("tab_prod") << "tab_prod" << QStringList{"id_prod", "naim_prod", "kkal",   "bel",
                                                           "zir",     "ugl",       "id_grup"};
    // Only the first two places are binding; the others are as the schema lays them.
    QTest::newRow("tab_grup") << "tab_grup"
                              << QStringList{"id_grup", "naim_grup", "num_tv", "id_parent"};
    QTest::newRow("tab_mera") << "tab_mera"
                              << QStringList{"id_mif", "id_prod", "naim_mera", "g_mera",
                                             "kkal_mera"};
    QTest::newRow("tab_nazv_rac") << "tab_nazv_rac" << QStringList{"id", "naim_rac"};
    QTest::newRow("tab_racion") << "tab_racion"
                                << QStringList{"id_mif", "id_rac", "vremy",   "id_prod",
                                               "flag",   "g",      "id_porc", "kol_porc",
                                               "kkal",   "bel",    "zir",     "ugl"};
}

void DataModuleTest::columnOrder()
{
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    TestFolder folder;
    TDM dm;
    TQuery q(dm.ADOTrans);
    q.SetSQL(QStringLiteral("PRAGMA table_info(%1)").arg(table));
    q.Open();
    QStringList actual;
    QString key;
    for (; !q.Eof(); q.Next()) {
        actual.append(q.FieldByName("name").toString());
        if (q.FieldByName("pk").toInt() == 1)
            key = q.FieldByName("name").toString();
    }
    QCOMPARE(actual, columns);
    QCOMPARE(key, columns.first());
    // The key is assigned by the database and never reused.
    q.SetSQL(QStringLiteral("SELECT sql FROM sqlite_master WHERE name=:t"));
    q.Bind("t", table);
    q.Open();
    // AUTOINCREMENT in the stored CREATE text is what keeps SQLite from handing out the largest
    // key again once its row is deleted; a plain INTEGER PRIMARY KEY may reuse it.
    QVERIFY(
        q.Field(0).toString().contains("INTEGER PRIMARY KEY AUTOINCREMENT", Qt::CaseInsensitive));
}

// Field counts from zero: 0 is id_prod and 1 naim_prod, so positions 2 to 5 carry the four values.
void DataModuleTest::selectStarByPosition()
{
    // The third to sixth columns of "SELECT *" on tab_prod are kkal, bel, zir, ugl.
    TestFolder folder;
    TDM dm;
    TQuery q(dm.ADOTrans);
    q.SetSQL("INSERT INTO tab_prod(naim_prod,kkal,bel,zir,ugl,id_grup) "
             "VALUES('Кефир',40.5,3,1,4,7)");
    q.ExecSQL();
    q.SetSQL("SELECT * FROM tab_prod");
    q.Open();
    QCOMPARE(q.RecordCount(), 1);
    QCOMPARE(q.Field(1).toString(), QStringLiteral("Кефир"));
    QCOMPARE(q.Field(2).toDouble(), 40.5);
    QCOMPARE(q.Field(3).toDouble(), 3.0);
    QCOMPARE(q.Field(4).toDouble(), 1.0);
    QCOMPARE(q.Field(5).toDouble(), 4.0);
    // FieldByName finds id_grup by an upper-case name.
    QCOMPARE(q.FieldByName("ID_GRUP").toInt(), 7);
}

// Each row gives an insert that leaves the key to the database, the table, and the name of its key
// column.
void DataModuleTest::keysAlwaysGrow_data()
{
    QTest::addColumn<QString>("insert");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    QTest::newRow("tab_nazv_rac") << "INSERT INTO tab_nazv_rac(naim_rac) VALUES('Рацион')"
                                  << "tab_nazv_rac"
                                  << "id";
    QTest::newRow("tab_prod") << "INSERT INTO tab_prod(naim_prod,kkal,bel,zir,ugl,id_grup) "
                                 "VALUES('Сыр',364,23.2,29.5,0,3)"
                              << "tab_prod"
                              << "id_prod";
    QTest::newRow("tab_racion")
        << "INSERT INTO tab_racion(id_rac,vremy,id_prod,flag,g,id_porc,kol_porc,kkal,bel,zir,"
           "ugl) VALUES(1,0.5,1,1,100,0,0,52,2.8,2.5,4.7)"
        << "tab_racion"
        << "id_mif";
}

void DataModuleTest::keysAlwaysGrow()
{
    QFETCH(QString, insert);
    QFETCH(QString, table);
    QFETCH(QString, key);
    TestFolder folder;
    TDM dm;
    TQuery q(dm.ADOTrans);
    // Inserts one more row and returns the largest key, which is the new row's key only while keys
    // grow.
    const auto insertAndMax = [&] {
        q.SetSQL(insert);
        q.ExecSQL();
        // What saving a ration and making a ready dish run right after an insert to learn the new
        // key.
        q.SetSQL(QStringLiteral("SELECT max(%1) FROM %2").arg(key, table));
        q.Open();
        return q.Field(0).toLongLong();
    };
    const qint64 first = insertAndMax();
    const qint64 second = insertAndMax();
    const qint64 third = insertAndMax();
    QVERIFY(first < second && second < third);
    // Deleting the newest row must not let its key come back.
    q.SetSQL(QStringLiteral("DELETE FROM %1 WHERE %2=%3").arg(table, key).arg(third));
    q.ExecSQL();
    const qint64 fourth = insertAndMax();
    QVERIFY2(fourth > third, qPrintable(QStringLiteral("%1 after %2").arg(fourth).arg(third)));
    q.SetSQL(QStringLiteral("SELECT count(*) FROM %1").arg(table));
    q.Open();
    // Three inserts, one delete and one more insert leave three rows, so every ExecSQL really ran.
    QCOMPARE(q.Field(0).toInt(), 3);
}

void DataModuleTest::missingDatabaseFile()
{
    // NoDb leaves the folder without KKAL.mdb.
    TestFolder folder(TestFolder::NoDb);
    const QString file = folder.File("KKAL.mdb");
    TDM dm;
    TQuery q(dm.ADOTrans);
    QVERIFY(!dm.ADOTrans.Connected()); // nothing is opened before the first statement
    q.SetSQL("SELECT * FROM tab_grup WHERE id_parent=0 ORDER BY num_TV");
    // The first failure must not leave a half-open connection, and a second statement must fail
    // again rather than find a database made in between.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, q.Open());
    try {
        q.SetSQL("DELETE FROM TAB_PROD where id_grup=0");
        q.ExecSQL();
        QFAIL("a statement on a missing database succeeded");
    } catch (const EDatabaseError &e) {
        QVERIFY(!e.Message().trimmed().isEmpty());
    }
    QVERIFY(!dm.ADOTrans.Connected());
    QVERIFY2(!QFile::exists(file), "the program created the database file");
    // Not even a hidden file may appear in the folder, so opening must not have created anything
    // beside the database either.
    QVERIFY(QDir(folder.Path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void DataModuleTest::failingStatementCarriesEngineText()
{
    TestFolder folder;
    TDM dm;
    TQuery q(dm.ADOTrans);
    q.SetSQL("SELECT * FROM tab_nowhere");
    try {
        q.Open();
        QFAIL("no error");
    } catch (const EDatabaseError &e) {
        // The message keeps SQLite's own words for the unknown table.
        QVERIFY2(e.Message().contains("no such table: tab_nowhere"), qPrintable(e.Message()));
    }
    // The object is usable again with its next text.
    q.SetSQL("SELECT count(*) FROM tab_prod");
    q.Open();
    QCOMPARE(q.Field(0).toInt(), 0);
}

// Each row: what KKAL.mdb is, the start of the Russian first line, and the engine's text that must
// form the second line.
void DataModuleTest::failuresSayWhatAndWhere_data()
{
    QTest::addColumn<QString>("file"); // what lies in the folder as KKAL.mdb
    QTest::addColumn<QString>("line"); // the Russian line before the folder's name
    QTest::addColumn<QString>("engine");
    QTest::newRow("missing") << "none"
                             << "Нет файла базы данных KKAL.mdb в папке "
                             << "unable to open database file";
    QTest::newRow("not a database") << "junk"
                                    << "Файл KKAL.mdb в папке "
                                    << "file is not a database";
    QTest::newRow("without the tables") << "empty"
                                        << "В базе данных KKAL.mdb в папке "
                                        << "no such table: tab_grup";
    // Another program holds a write lock: the statement gives up after about a second.
    QTest::newRow("locked") << "locked"
                            << "База данных KKAL.mdb в папке "
                            << "database is locked";
}

void DataModuleTest::failuresSayWhatAndWhere()
{
    QFETCH(QString, file);
    QFETCH(QString, line);
    QFETCH(QString, engine);
    // The locked case needs a real database with its tables so that the lock is its only failure;
    // the other cases start without a file and make one below.
    TestFolder folder(file == "locked" ? TestFolder::EmptyDb : TestFolder::NoDb);
    const QString db = folder.File("KKAL.mdb");
    // A zero-length file opens in SQLite as a database with no tables, so "empty" fails on the
    // missing table; 4096 bytes of 'x' fail the file header check instead.
    if (file == "junk" || file == "empty") {
        QFile f(db);
        QVERIFY(f.open(QIODevice::WriteOnly));
        if (file == "junk")
            f.write(QByteArray(4096, 'x'));
    }
    const QString holder = QStringLiteral("lock-holder");
    if (file == "locked") {
        // A connection under its own name takes BEGIN EXCLUSIVE, which keeps every other
        // connection from reading as well as writing.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), holder);
        other.setDatabaseName(db);
        QVERIFY(other.open());
        QVERIFY(QSqlQuery(other).exec(QStringLiteral("BEGIN EXCLUSIVE")));
    }
    QString message;
    QElapsedTimer waited;
    waited.start();
    {
        TDM dm;
        TQuery q(dm.ADOTrans);
        q.SetSQL("SELECT * FROM tab_grup");
        try {
            q.Open();
        } catch (const EDatabaseError &e) {
            message = e.Message();
        }
    }
    const qint64 ms = waited.elapsed();
    if (file == "locked") {
        // Closing and removing the holder frees the lock and keeps its named connection out of
        // later rows.
        QSqlDatabase::database(holder).close();
        QSqlDatabase::removeDatabase(holder);
        // Our one second of waiting, not the driver's own five: room above it for a loaded
        // machine, below the five.
        QVERIFY2(ms >= 900 && ms < 4500, qPrintable(QString::number(ms)));
    }
    // The message is exactly two lines: the Russian line, starting with its text followed by the
    // folder's absolute path in native separators, and then the engine's text.
    const QStringList lines = message.split('\n');
    QCOMPARE(lines.size(), 2);
    QVERIFY2(
        lines[0].startsWith(line + QDir::toNativeSeparators(QDir(folder.Path()).absolutePath())),
        qPrintable(lines[0]));
    QCOMPARE(lines[1], engine);
}

// Each row gives an SQLite result code, its engine text, and the Russian line expected for a
// database in the folder /нет/такой.
void DataModuleTest::russianLineByEngineCode_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("line");
    QTest::newRow("read-only") << 8 << "attempt to write a readonly database"
                               << "База данных KKAL.mdb в папке /нет/такой доступна только для "
                                  "чтения: изменения не записаны.";
    QTest::newRow("disk full") << 13 << "database or disk is full"
                               << "Нет места на диске для базы данных KKAL.mdb в папке "
                                  "/нет/такой: изменения не записаны.";
    // 5 | (1 << 8) is an extended code whose low byte is 5, the busy code; the line must be picked
    // by that low byte, not by the whole number.
    QTest::newRow("locked, extended code") << (5 | (1 << 8)) << "database is locked"
                                           << "База данных KKAL.mdb в папке /нет/такой занята "
                                              "другой программой. Повторите действие позже.";
    QTest::newRow("damaged") << 11 << "database disk image is malformed"
                             << "База данных KKAL.mdb в папке /нет/такой повреждена.";
    QTest::newRow("anything else") << 19 << "UNIQUE constraint failed: tab_grup.id_grup"
                                   << "Ошибка базы данных KKAL.mdb в папке /нет/такой.";
}

void DataModuleTest::russianLineByEngineCode()
{
    QFETCH(int, code);
    QFETCH(QString, engine);
    QFETCH(QString, line);
    // The path includes the file name; only its folder appears in the line, and the engine text
    // follows after a newline.
    QCOMPARE(DatabaseErrorText(code, engine, QStringLiteral("/нет/такой/KKAL.mdb")),
             line + '\n' + engine);
}

void DataModuleTest::namesIgnoreLetterCase()
{
    TestFolder folder;
    TDM dm;
    TQuery q(dm.ADOTrans);
    // SQLite names ignore letter case, and in a fresh table this first row gets key 1, which the
    // UPDATE then finds.
    q.SetSQL("INSERT INTO Tab_Grup(naim_grup,num_TV,id_parent) VALUES('Овощи',0,0)");
    q.ExecSQL();
    q.SetSQL("UPDATE tab_grup SET num_TV=num_tv+1 WHERE ID_GRUP=1");
    q.ExecSQL();
    q.SetSQL("SELECT NUM_TV FROM TAB_GRUP");
    q.Open();
    QCOMPARE(q.FieldByName("num_tv").toInt(), 1);
}

namespace {

// Counts through a connection of its own, so only committed rows are seen.
int NazvRacRows(const TestFolder &folder)
{
    return SqlColumn(folder.File("KKAL.mdb"), "SELECT count(*) FROM tab_nazv_rac").first().toInt();
}

} // namespace

void DataModuleTest::transactionGuardRollsBack()
{
    TestFolder folder;
    TDM dm;
    TQuery q(dm.ADOTrans);
    bool thrown = false;
    try {
        // TTransaction is expected to roll back when it is destroyed without Commit; the throw
        // from the second ExecSQL skips Commit.
        TTransaction trans(dm.ADOTrans);
        QVERIFY(dm.ADOTrans.InTransaction());
        q.SetSQL("INSERT INTO tab_nazv_rac(naim_rac) VALUES(:nazv)");
        q.Bind("nazv", QStringLiteral("Завтрак"));
        q.ExecSQL();
        // The unknown column makes the statement fail, after the first insert has already run
        // inside the transaction.
        q.SetSQL("INSERT INTO tab_racion(no_such_column) VALUES(1)");
        q.ExecSQL();
        trans.Commit();
    } catch (const EDatabaseError &) {
        thrown = true;
    }
    QVERIFY(thrown);
    QVERIFY(!dm.ADOTrans.InTransaction());
    q.SetSQL("SELECT count(*) FROM tab_nazv_rac");
    q.Open();
    // Zero rows through dm itself, and again through a separate connection after Close, shows that
    // the rollback reached the file.
    QCOMPARE(q.Field(0).toInt(), 0);
    dm.ADOTrans.Close();
    QCOMPARE(NazvRacRows(folder), 0);
}

void DataModuleTest::transactionGuardCommits()
{
    TestFolder folder;
    TDM dm;
    TQuery q(dm.ADOTrans);
    {
        TTransaction trans(dm.ADOTrans);
        q.SetSQL("INSERT INTO tab_nazv_rac(naim_rac) VALUES(:nazv)");
        q.Bind("nazv", QStringLiteral("Обед"));
        // One bound text run twice inserts two rows: the bound value outlives an ExecSQL.
        q.ExecSQL();
        q.ExecSQL();
        trans.Commit();
    }
    QVERIFY(!dm.ADOTrans.InTransaction());
    dm.ADOTrans.Close();
    QCOMPARE(NazvRacRows(folder), 2);
}

void DataModuleTest::bindsByNameInAnyCase()
{
    TestFolder folder;
    TDM dm;
    TQuery q(dm.ADOTrans);
    // A name standing twice is one parameter; a name bound that the text lacks is ignored; a
    // parameter left unbound is NULL.
    q.SetSQL("SELECT :Id_Prod + 1, :id_prod * 2, :nazv, :kkal IS NULL");
    // ID_PROD matches both :Id_Prod and :id_prod as one parameter, so the results are 20 + 1 = 21
    // and 20 * 2 = 40.
    q.Bind("ID_PROD", 20);
    q.Bind("nazv", QStringLiteral("Кефир «Особый»"));
    q.Bind("nowhere", 1);
    q.Open();
    QCOMPARE(q.Field(0).toInt(), 21);
    QCOMPARE(q.Field(1).toInt(), 40);
    QCOMPARE(q.Field(2).toString(), QStringLiteral("Кефир «Особый»"));
    QCOMPARE(q.Field(3).toInt(), 1);
    // The same text again forgets the values bound before it.
    q.SetSQL("SELECT :Id_Prod + 1, :id_prod * 2, :nazv, :kkal IS NULL");
    q.Bind("kkal", 2.5);
    q.Open();
    // Id_Prod and nazv are now unbound, hence NULL, and NULL + 1 is NULL too; kkal is bound, so
    // the IS NULL test gives 0.
    QVERIFY(q.Field(0).isNull());
    QVERIFY(q.Field(2).isNull());
    QCOMPARE(q.Field(3).toInt(), 0);
    // Whole numbers, Booleans, fractions and texts are stored as the engine's own types.
    q.SetSQL("SELECT typeof(:a), typeof(:b), typeof(:c), typeof(:d)");
    // 1 << 40 needs more than 32 bits, so it checks a 64-bit bind; true binds as integer 1, and a
    // null QString binds as NULL rather than as empty text.
    q.Bind("a", qint64(1) << 40);
    q.Bind("b", true);
    q.Bind("c", 0.1);
    q.Bind("d", QString());
    q.Open();
    QCOMPARE(q.Field(0).toString() + q.Field(1).toString() + q.Field(2).toString() +
                 q.Field(3).toString(),
             QStringLiteral("integerintegerrealnull"));
}

void DataModuleTest::manyTextsStayCorrect()
{
    // More texts than the connection keeps compiled, each run twice, the first ones again last.
    TestFolder folder;
    TDM dm;
    TQuery q(dm.ADOTrans);
    // 300 distinct texts, then all again with v equal to 1: a stale compiled statement or a stale
    // bound value would give a sum other than i + round.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 300; ++i) {
            q.SetSQL(QStringLiteral("SELECT :v + %1").arg(i));
            q.Bind("v", round);
            q.Open();
            QCOMPARE(q.Field(0).toInt(), i + round);
        }
}

void DataModuleTest::forwardWalk()
{
    TestFolder folder;
    SqlExec(folder.File("KKAL.mdb"), "INSERT INTO tab_grup(naim_grup,num_tv,id_parent) VALUES "
                                     "('Овощи',1,0),('Фрукты',0,0),('Ягоды',2,0)");
    TDM dm;
    TQuery q(dm.ADOTrans);
    // Ordering by num_tv puts Фрукты (0) first, then Овощи (1) and Ягоды (2).
    q.SetSQL("SELECT naim_grup, num_tv FROM tab_grup ORDER BY num_tv");
    q.OpenForward();
    QVERIFY(!q.IsEmpty());
    q.First(); // already there
    QStringList walked;
    for (; !q.Eof(); q.Next())
        walked << q.FieldByName("NAIM_GRUP").toString() + q.Field(1).toString();
    QCOMPARE(walked, (QStringList{"Фрукты0", "Овощи1", "Ягоды2"}));
    // Past its end the walk stays active, but it can neither read, count nor go back: each of
    // those throws.
    QVERIFY(q.Active());
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, q.Field(0));
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, q.RecordCount());
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, q.First());
    // The walk reached its end: nothing holds the file, another connection may write.
    SqlExec(folder.File("KKAL.mdb"), "DELETE FROM tab_grup WHERE num_tv=2");

    // No row has num_tv above 5, so a forward walk of an empty result is at once empty and at its
    // end.
    q.SetSQL("SELECT naim_grup FROM tab_grup WHERE num_tv>:a1");
    q.Bind("a1", 5);
    q.OpenForward();
    QVERIFY(q.IsEmpty());
    QVERIFY(q.Eof());
}

void DataModuleTest::forwardWalksOfOneText()
{
    // Two objects walking the same text at once, one inside the other, as nested loops do.
    TestFolder folder;
    SqlExec(folder.File("KKAL.mdb"), "INSERT INTO tab_grup(naim_grup,num_tv,id_parent) VALUES "
                                     "('А',0,0),('Б',1,0)");
    TDM dm;
    TQuery outer(dm.ADOTrans);
    TQuery inner(dm.ADOTrans);
    const QString sql = QStringLiteral("SELECT naim_grup FROM tab_grup ORDER BY num_tv");
    QStringList pairs;
    outer.SetSQL(sql);
    // The inner walk restarts for every outer row; four pairs in order show that the two walks of
    // one text each keep their own place.
    for (outer.OpenForward(); !outer.Eof(); outer.Next()) {
        inner.SetSQL(sql);
        for (inner.OpenForward(); !inner.Eof(); inner.Next())
            pairs << outer.Field(0).toString() + inner.Field(0).toString();
    }
    QCOMPARE(pairs, (QStringList{"АА", "АБ", "БА", "ББ"}));
}

void DataModuleTest::walkLeftOpenHoldsNoLockAfterClose()
{
    TestFolder folder;
    const QString db = folder.File("KKAL.mdb");
    SqlExec(db, "INSERT INTO tab_nazv_rac(naim_rac) VALUES('Завтрак'),('Обед')");
    TDM dm;
    TQuery q(dm.ADOTrans);
    q.SetSQL("SELECT naim_rac FROM tab_nazv_rac");
    q.OpenForward();
    // A walk in progress keeps the file read: another connection cannot write.
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             SqlExec(db, "INSERT INTO tab_nazv_rac(naim_rac) VALUES('Ужин')"));
    // Left half way, it lets go when its object closes or gets its next text.
    q.Close();
    SqlExec(db, "INSERT INTO tab_nazv_rac(naim_rac) VALUES('Ужин')");
    q.SetSQL("SELECT naim_rac FROM tab_nazv_rac");
    q.OpenForward();
    // A new text alone, without Close, must end the half-done walk before the insert below.
    q.SetSQL("SELECT 1");
    SqlExec(db, "INSERT INTO tab_nazv_rac(naim_rac) VALUES('Полдник')");
    // Two rows at the start, plus Ужин and Полдник, make four.
    QCOMPARE(NazvRacRows(folder), 4);
}

void DataModuleTest::closingDuringAWalk()
{
    TestFolder folder;
    SqlExec(folder.File("KKAL.mdb"),
            "INSERT INTO tab_nazv_rac(naim_rac) VALUES('Завтрак'),('Обед')");
    TDM dm;
    TQuery q(dm.ADOTrans);
    q.SetSQL("SELECT naim_rac FROM tab_nazv_rac");
    q.OpenForward();
    // Closing the connection under an open walk: Next must then throw rather than read from a
    // statement that is gone.
    dm.ADOTrans.Close();
    QVERIFY(!dm.ADOTrans.Connected());
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, q.Next());
    // The connection opens again for the next statement, the same object included.
    q.SetSQL("SELECT count(*) FROM tab_nazv_rac");
    // Open connects again by itself, for the same object that failed.
    q.Open();
    QCOMPARE(q.Field(0).toInt(), 2);
}

void DataModuleTest::namesStamp()
{
    TestFolder folder;
    const QString db = folder.File("KKAL.mdb");
    TDM dm;
    TQuery q(dm.ADOTrans);
    TConnection &c = dm.ADOTrans;
    // NamesStamp is a counter on the connection; changed compares it with the last value seen and
    // keeps the new one, so each call tells whether it moved since the previous call.
    quint64 stamp = c.NamesStamp();
    const auto changed = [&] {
        const quint64 now = c.NamesStamp();
        const bool moved = now != stamp;
        stamp = now;
        return moved;
    };
    const auto exec = [&q](const char *sql) {
        q.SetSQL(QString::fromUtf8(sql));
        q.ExecSQL();
    };
    QVERIFY(!changed());
    // Writes to tab_prod and to tab_mera, which hold names, each move the stamp.
    exec("INSERT INTO tab_prod(naim_prod,id_grup) VALUES('Сыр',1)");
    QVERIFY(changed());
    exec("INSERT INTO tab_mera(id_prod,naim_mera,g_mera,kkal_mera) VALUES(1,'ломтик',20,70)");
    QVERIFY(changed());
    // Reading, and writing what holds no names, leave it.
    exec("SELECT * FROM tab_prod");
    exec("INSERT INTO tab_nazv_rac(naim_rac) VALUES('Обед')");
    QVERIFY(!changed());
    // Any commit of another connection may have renamed something.
    SqlExec(db, "UPDATE tab_mera SET naim_mera='кусок'");
    QVERIFY(changed());
    QVERIFY(!changed());
}

QTEST_GUILESS_MAIN(DataModuleTest)
#include "DataModuleTest.moc"
