// Copies of the database without windows: which days the rotation keeps, the start's backup
// over a run of days, what a copy holds, files that are no database of the program, a damaged
// database, and the replacement of the program's open database by a copy.
#include "BackupTestSupport.h"
#include "Backups.h"
#include "Restore.h"
#include "TestSupport.h"
#include "UDM.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

namespace {

// Builds the days from `from` to `to`, both ends included, moving `step` days each time. For
// example, Range(1.11, 22.11, 7) gives 1.11, 8.11, 15.11 and 22.11. When `from` is after `to` the
// list is empty.
QList<QDate> Range(QDate from, QDate to, int step = 1)
{
    QList<QDate> days;
    for (QDate d = from; d <= to; d = d.addDays(step))
        days.append(d);
    return days;
}

// The list is taken by value, so sorting leaves the caller's list as it was. DaysToKeep answers
// with a QSet, which has no order, so both sides are sorted before they are compared.
QList<QDate> Sorted(QList<QDate> days)
{
    std::sort(days.begin(), days.end());
    return days;
}

// Lists only files, in name order. DailyCopyName pads month and day with zeros
// ("KKAL-2026-12-02.mdb"), so name order is also date order, and whole lists can be compared with
// QCOMPARE.
QStringList CopyNames(const QString &dbFile)
{
    return QDir(BackupFolder(dbFile)).entryList(QDir::Files, QDir::Name);
}

// The engine's descriptors of this process: none may still hold a file that a restore replaced.
QStringList OpenFilesGone()
{
    // Each entry under /proc/self/fd is a link to whatever that descriptor has open. Linux adds "
    // (deleted)" to the target of a file that was unlinked while it was still open. The list is
    // only filled on Linux.
    QStringList gone;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    // QDir::System is added so that descriptors whose link does not lead to an ordinary existing
    // file, such as a deleted one, are listed too.
    for (const QString &fd : fds.entryList(QDir::Files | QDir::System)) {
        const QString target = QFile::symLinkTarget(fds.filePath(fd));
        if (target.endsWith(QStringLiteral(" (deleted)")))
            gone.append(target);
    }
    return gone;
}

} // namespace

// QtTest runs each private slot as a test, in the order they are declared. A slot ending in _data
// supplies the rows for the test slot of the same name.
class BackupCoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void daysToKeep_data();
    void daysToKeep();
    void dailyBackupsOverMonths();
    void oneCopyADay();
    void failedCopyRemovesNothing();
    void noDatabaseNoCopy();
    void summary();
    void notAProgramDatabase_data();
    void notAProgramDatabase();
    void damage_data();
    void damage();
    void newestGoodCopy();
    void replaceKeepsDamagedFile();
    void restoreFromGoodCopy();
    void restoreRefused_data();
    void restoreRefused();
    void restoreRefusedDuringTransaction();
    void restoreGoesThroughOpening_data();
    void restoreGoesThroughOpening();
    void texts();
};

void BackupCoreTest::daysToKeep_data()
{
    QTest::addColumn<QList<QDate>>("days");
    QTest::addColumn<QList<QDate>>("kept");
    // No copies at all must give an empty set, not a failure.
    QTest::newRow("nothing") << QList<QDate>{} << QList<QDate>{};
    QTest::newRow("fewer than fourteen") << Range(QDate(2026, 12, 8), QDate(2026, 12, 12))
                                         << Range(QDate(2026, 12, 8), QDate(2026, 12, 12));
    // Duplicates and order in the input must not matter: the five dates come down to the three
    // distinct days.
    QTest::newRow("unsorted, a day twice")
        << QList<QDate>{QDate(2026, 12, 12), QDate(2026, 12, 10), QDate(2026, 12, 12),
                        QDate(2026, 12, 11), QDate(2026, 12, 10)}
        << QList<QDate>{QDate(2026, 12, 10), QDate(2026, 12, 11), QDate(2026, 12, 12)};
    // The fourteen newest end on Sunday 29.11; that week has a day kept, the weeks before keep
    // their Sundays.
    QTest::newRow("six weeks of daily copies")
        << Range(QDate(2026, 11, 1), QDate(2026, 12, 12))
        << Range(QDate(2026, 11, 1), QDate(2026, 11, 22), 7) +
               Range(QDate(2026, 11, 29), QDate(2026, 12, 12));
    // Sixteen weeks of daily copies keep only the eight Sundays from 4.10 to 22.11 before the
    // fourteen newest days. Everything older than 4.10 is dropped.
    QTest::newRow("eight weeks at most") << Range(QDate(2026, 8, 15), QDate(2026, 12, 12))
                                         << Range(QDate(2026, 10, 4), QDate(2026, 11, 22), 7) +
                                                Range(QDate(2026, 11, 29), QDate(2026, 12, 12));
    // Counted among the copies: fourteen copies every third day reach back six weeks.
    QTest::newRow("a copy every third day")
        << Range(QDate(2026, 6, 1), QDate(2026, 12, 12), 3)
        << QList<QDate>{QDate(2026, 9, 5),   QDate(2026, 9, 11), QDate(2026, 9, 20),
                        QDate(2026, 9, 26),  QDate(2026, 10, 2), QDate(2026, 10, 11),
                        QDate(2026, 10, 17), QDate(2026, 10, 23)} +
               Range(QDate(2026, 11, 1), QDate(2026, 12, 10), 3);
    // A year without starts leaves the old copies as they were.
    QTest::newRow("a long pause") << Range(QDate(2025, 1, 1), QDate(2025, 1, 20)) +
                                         QList<QDate>{QDate(2026, 12, 12)}
                                  << QList<QDate>{QDate(2025, 1, 5)} +
                                         Range(QDate(2025, 1, 8), QDate(2025, 1, 20)) +
                                         QList<QDate>{QDate(2026, 12, 12)};
    // The week of Monday 28.12.2026 ends on Sunday 03.01.2027.
    QTest::newRow("across the new year") << Range(QDate(2026, 12, 1), QDate(2027, 1, 20))
                                         << Range(QDate(2026, 12, 6), QDate(2027, 1, 3), 7) +
                                                Range(QDate(2027, 1, 7), QDate(2027, 1, 20));
}

void BackupCoreTest::daysToKeep()
{
    QFETCH(QList<QDate>, days);
    QFETCH(QList<QDate>, kept);
    // DaysToKeep answers with a set, so repeated days in the input can only appear once in the
    // result.
    const QSet<QDate> keep = DaysToKeep(days);
    QCOMPARE(Sorted(QList<QDate>(keep.cbegin(), keep.cend())), Sorted(kept));
}

void BackupCoreTest::dailyBackupsOverMonths()
{
    // A start every day for twelve weeks: the folder ends with the copies the rotation keeps,
    // each a sound copy of the database as it was that day.
    TestFolder folder;
    const QString db = folder.File("KKAL.mdb");
    const QList<QDate> days = Range(QDate(2026, 9, 20), QDate(2026, 12, 12));
    for (const QDate &day : days) {
        // One product is added before each day's copy, named by that day. This lets every copy be
        // matched to the day it was taken.
        SqlExec(db, QStringLiteral("INSERT INTO tab_prod(naim_prod) VALUES(?)"),
                {day.toString(Qt::ISODate)});
        // Every day is a new day, so each call has to write a copy rather than find one already
        // there.
        QCOMPARE(DailyBackup(db, day), TDailyBackup::Written);
    }
    QStringList expected;
    // Eight Sundays plus fourteen days: 22 names, listed oldest first.
    for (const QDate &day : Range(QDate(2026, 10, 4), QDate(2026, 11, 22), 7) +
                                Range(QDate(2026, 11, 29), QDate(2026, 12, 12)))
        expected.append(DailyCopyName(day));
    QCOMPARE(CopyNames(db), expected);
    const QString oldest = BackupFolder(db) + DailyCopyName(QDate(2026, 10, 4));
    QVERIFY(IntegrityProblem(oldest).isEmpty());
    // The test folder's database starts with no products. 4.10 is 14 days after 20.9, so its copy
    // must hold 15 products: the rows inserted up to and including that day.
    QCOMPARE(Products(oldest), qint64(days.indexOf(QDate(2026, 10, 4)) + 1));
}

void BackupCoreTest::oneCopyADay()
{
    // The day's first start keeps the day's first state.
    TestFolder folder;
    const QString db = folder.File("KKAL.mdb");
    // The database is made with 2 products, and later remade with 5, so each copy shows which
    // state it caught.
    MakeDb(db, 2);
    const QDate day(2026, 12, 12);
    QCOMPARE(DailyBackup(db, day), TDailyBackup::Written);
    MakeDb(db, 5);
    // A second start on the same day leaves the existing copy alone. It still holds 2 products,
    // not 5.
    QCOMPARE(DailyBackup(db, day), TDailyBackup::AlreadyThere);
    QCOMPARE(CopyNames(db), QStringList{DailyCopyName(day)});
    QCOMPARE(Products(BackupFolder(db) + DailyCopyName(day)), qint64(2));
    // The next day writes a fresh copy from the current state.
    QCOMPARE(DailyBackup(db, day.addDays(1)), TDailyBackup::Written);
    QCOMPARE(Products(BackupFolder(db) + DailyCopyName(day.addDays(1))), qint64(5));
}

void BackupCoreTest::failedCopyRemovesNothing()
{
    // A copy that fails its check never takes a name, and the older copies all stay.
    TestFolder folder;
    const QString db = folder.File("KKAL.mdb");
    const QList<QDate> days = Range(QDate(2026, 12, 8), QDate(2026, 12, 12));
    for (const QDate &day : days)
        DailyBackup(db, day);
    const QStringList before = CopyNames(db);
    for (const int kind : {CutInHalf, Scrambled}) {
        MakeFile(kind, db);
        try {
            // The date is one that has no copy yet, so the call cannot simply answer AlreadyThere
            // and has to try a copy.
            DailyBackup(db, days.last().addDays(100));
            QFAIL("a copy of a damaged database was taken for sound");
        } catch (const EBackupError &e) {
            // The message may name the database either as the file in its folder or by its full
            // native path; either form is accepted.
            QVERIFY2(e.Message().contains(QStringLiteral("KKAL.mdb в папке")) ||
                         e.Message().contains(QDir::toNativeSeparators(db)),
                     qPrintable(e.Message()));
        }
        // The listing is the same as before: the failed copy took no name and no older copy was
        // rotated away.
        QCOMPARE(CopyNames(db), before);
    }
}

void BackupCoreTest::noDatabaseNoCopy()
{
    TestFolder folder(TestFolder::NoDb);
    const QString db = folder.File("KKAL.mdb");
    // A missing database is reported as NoDatabase, not thrown as an error.
    QCOMPARE(DailyBackup(db, QDate(2026, 12, 12)), TDailyBackup::NoDatabase);
    // Not even the backup folder is created.
    QVERIFY(!QFileInfo::exists(BackupFolder(db)));
}

void BackupCoreTest::summary()
{
    TestFolder folder;
    // The time part "143005" in the name is read as 14:30:05, so this summary has a known time.
    const QString file = folder.File("KKAL-2026-12-12-143005.mdb");
    // Four ration names are given, yet rations come out as 2 below, so the empty name and "***"
    // are not counted.
    MakeDb(file, 3,
           {QStringLiteral("Завтрак"), QString(""), QStringLiteral("***"), QStringLiteral("Обед")});
    // The diary's days: a day with only its weight, a day with entries, both for one day.
    SqlExec(file, QStringLiteral("CREATE TABLE IF NOT EXISTS tab_den (den TEXT PRIMARY KEY, "
                                 "ves REAL, zametka VARCHAR(255))"));
    SqlExec(file, QStringLiteral("CREATE TABLE IF NOT EXISTS tab_den_racion (id_zap INTEGER "
                                 "PRIMARY KEY AUTOINCREMENT, den TEXT NOT NULL, vremy REAL, "
                                 "id_prod INTEGER, flag INTEGER, g INTEGER, id_porc INTEGER, "
                                 "kol_porc REAL, kkal REAL, bel REAL, zir REAL, ugl REAL, "
                                 "naim_prod VARCHAR(150), naim_mera VARCHAR(255))"));
    SqlExec(file, QStringLiteral("INSERT INTO tab_den(den,ves) VALUES('2026-12-10',70.5)"));
    SqlExec(file, QStringLiteral("INSERT INTO tab_den(den,ves) VALUES('2026-12-11',70.1)"));
    // Both diary entries fall on 11.12, a day that also has a weight. Together with 10.12 that
    // makes days 2, not 3 or 4.
    for (int i = 0; i < 2; ++i)
        SqlExec(file, QStringLiteral("INSERT INTO tab_den_racion(den,id_prod) "
                                     "VALUES('2026-12-11',1)"));
    // The bytes are kept so the test can check that reading a summary leaves the file unwritten.
    const QByteArray before = Bytes(file);
    const TBackupSummary s = ReadSummary(file);
    QCOMPARE(s.made, QDateTime(QDate(2026, 12, 12), QTime(14, 30, 5)));
    QVERIFY(s.timeKnown);
    QCOMPARE(s.products, qint64(3));
    QCOMPARE(s.rations, qint64(2));
    QCOMPARE(s.days, qint64(2));
    QCOMPARE(Bytes(file), before);

    // A day's copy has no time; a file of another name is dated by its last writing.
    QVERIFY(QFile::copy(file, folder.File("KKAL-2026-12-01.mdb")));
    const TBackupSummary daily = ReadSummary(folder.File("KKAL-2026-12-01.mdb"));
    // A daily copy's name holds only a date, so it is dated midnight and its time is marked
    // unknown.
    QCOMPARE(daily.made, QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
    QVERIFY(!daily.timeKnown);
    QVERIFY(QFile::copy(file, folder.File("мой дневник.mdb")));
    const TBackupSummary other = ReadSummary(folder.File("мой дневник.mdb"));
    // A name the program does not produce is dated by the file's last modification, and that time
    // counts as known.
    QCOMPARE(other.made, QFileInfo(folder.File("мой дневник.mdb")).lastModified());
    QVERIFY(other.timeKnown);
}

void BackupCoreTest::notAProgramDatabase_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("random bytes") << int(RandomBytes);
    QTest::newRow("a text table") << int(TextTable);
    QTest::newRow("an empty file") << int(EmptyFile);
    QTest::newRow("another program's database") << int(OtherDatabase);
    QTest::newRow("a table missing") << int(TableMissing);
}

void BackupCoreTest::notAProgramDatabase()
{
    QFETCH(int, kind);
    TestFolder folder;
    const QString file = folder.File("копия.mdb");
    MakeFile(kind, file);
    try {
        ReadSummary(file);
        QFAIL("the file was taken for a database of the program");
    } catch (const EBackupError &e) {
        QVERIFY2(e.Message().contains(QStringLiteral("не является базой данных программы")),
                 qPrintable(e.Message()));
        // The message names the file by its full native path, as well as saying what is wrong with
        // it.
        QVERIFY(e.Message().contains(QDir::toNativeSeparators(file)));
    }
}

void BackupCoreTest::damage_data()
{
    QTest::addColumn<int>("kind"); // -1: the empty database as the test folder has it
    QTest::newRow("sound") << -1;
    QTest::newRow("random bytes") << int(RandomBytes);
    QTest::newRow("cut in half") << int(CutInHalf);
    QTest::newRow("an empty file") << int(EmptyFile);
    QTest::newRow("another program's database") << int(OtherDatabase);
    QTest::newRow("a table missing") << int(TableMissing);
}

void BackupCoreTest::damage()
{
    QFETCH(int, kind);
    TestFolder folder;
    const QString db = folder.File("KKAL.mdb");
    // Only the damage rows overwrite the database; the "sound" row keeps the folder's own file.
    if (kind >= 0)
        MakeFile(kind, db);
    const QString damage = DatabaseDamage(db);
    // An empty damage text is expected only for the sound row; every other kind must report
    // something.
    QVERIFY2(damage.isEmpty() == (kind < 0), qPrintable(damage));
}

void BackupCoreTest::newestGoodCopy()
{
    TestFolder folder;
    const QString db = folder.File("KKAL.mdb");
    // With no backup folder at all, there is no copy to offer.
    QVERIFY(!NewestGoodCopy(db));
    QDir().mkpath(BackupFolder(db));
    const QString copies = BackupFolder(db);
    MakeDb(copies + DailyCopyName(QDate(2026, 12, 9)), 9);
    MakeDb(copies + DailyCopyName(QDate(2026, 12, 10)), 10);
    // The two newest copies are damaged, so the search has to skip them and fall back to 10.12.
    MakeFile(CutInHalf, copies + DailyCopyName(QDate(2026, 12, 11)));
    MakeFile(RandomBytes, copies + DailyCopyName(QDate(2026, 12, 12)));
    const std::optional<TBackupFile> good = NewestGoodCopy(db);
    QVERIFY(good);
    QCOMPARE(good->path, copies + DailyCopyName(QDate(2026, 12, 10)));
    QCOMPARE(good->made.date(), QDate(2026, 12, 10));
}

void BackupCoreTest::replaceKeepsDamagedFile()
{
    // The damaged file is kept byte for byte, with the journal a broken write left beside it,
    // which must never meet the copy that takes its place; a second one that day gets a name
    // of its own.
    TestFolder folder;
    const QString db = folder.File("KKAL.mdb");
    const QString copy = folder.File("good.mdb");
    MakeDb(copy, 7);
    const QDateTime now(QDate(2026, 12, 12), QTime(9, 15));
    MakeFile(RandomBytes, db);
    // This leftover journal stands for a write that was cut off. SQLite would treat such a file as
    // a hot journal when the database is next opened.
    WriteBytes(db + QStringLiteral("-journal"), "journal of a write that never ended");
    const QByteArray damaged = Bytes(db);
    const QString kept = ReplaceDatabase(db, copy, now, TKeep::AsDamaged);
    // The damaged file is renamed to the database's name plus ".damaged-" and the day of `now`.
    QCOMPARE(kept, folder.File("KKAL.mdb.damaged-2026-12-12"));
    QCOMPARE(Bytes(kept), damaged);
    // The journal moves with the damaged file, under the same new name plus "-journal".
    QCOMPARE(Bytes(kept + QStringLiteral("-journal")),
             QByteArray("journal of a write that never ended"));
    // No journal may be left beside the new database, or it could be applied to the copy that took
    // its place.
    QVERIFY(!QFileInfo::exists(db + QStringLiteral("-journal")));
    QVERIFY(DatabaseDamage(db).isEmpty());
    QCOMPARE(Products(db), qint64(7));
    // The temporary ".restoring" file is gone once the replacement is done.
    QVERIFY(!QFileInfo::exists(db + QStringLiteral(".restoring")));

    MakeFile(TextTable, db);
    // A second damaged file on the same day gets "-2", so the first kept file is not overwritten.
    QCOMPARE(ReplaceDatabase(db, copy, now, TKeep::AsDamaged),
             folder.File("KKAL.mdb.damaged-2026-12-12-2"));
    QCOMPARE(Bytes(kept), damaged);
}

void BackupCoreTest::restoreFromGoodCopy()
{
    // The program's connection holds compiled statements and a walk left half way; the restore
    // lets go of all of them, keeps the current file among the copies, and the same connection
    // and statement objects then read the restored file.
    TestFolder folder;
    const QString db = folder.File("KKAL.mdb");
    MakeDb(db, 5);
    const QString copy = folder.File("copy.mdb");
    MakeDb(copy, 2, {QStringLiteral("Обед")});
    TDM dm;
    // A forward walk is left open with rows still ahead. The restore has to let go of this
    // statement too, not only finished ones.
    TQuery walk(dm.ADOTrans);
    walk.SetSQL(QStringLiteral("SELECT id_prod FROM tab_prod ORDER BY id_prod"));
    walk.OpenForward();
    QVERIFY(!walk.Eof());
    TQuery count(dm.ADOTrans);
    count.SetSQL(QStringLiteral("SELECT count(*) FROM tab_prod"));
    count.Open();
    QCOMPARE(count.FieldInt(0), qint64(5));

    const QDateTime now(QDate(2026, 12, 12), QTime(14, 30, 5));
    const QString kept = RestoreDatabase(dm.ADOTrans, db, copy, now);
    // The current file is kept in the backup folder, named with the date and time of `now` to the
    // second.
    QCOMPARE(kept, BackupFolder(db) + QStringLiteral("KKAL-2026-12-12-143005.mdb"));
    // The kept file holds the 5 products the database had before the restore.
    QCOMPARE(Products(kept), qint64(5));
    // No descriptor of the process still points at the replaced file.
    QVERIFY(OpenFilesGone().isEmpty());
    // The half-finished walk cannot go on after the restore; asking for its next row throws.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, walk.Next());

    // The same statement object, opened again, now counts the restored file's 2 products.
    count.Open();
    QCOMPARE(count.FieldInt(0), qint64(2));
    walk.SetSQL(QStringLiteral("SELECT naim_rac FROM tab_nazv_rac"));
    walk.Open();
    QCOMPARE(walk.FieldText(0), QStringLiteral("Обед"));
    QCOMPARE(ListBackups(db).size(), 1);
    // The only backup listed is the one the restore kept, and it is flagged as taken before a
    // restore.
    QVERIFY(ListBackups(db).constFirst().beforeRestore);
}

void BackupCoreTest::restoreRefused_data()
{
    QTest::addColumn<int>("kind"); // -1: no file at all
    QTest::addColumn<QString>("says");
    const QString notOurs = QStringLiteral("не является базой данных программы");
    QTest::newRow("random bytes") << int(RandomBytes) << notOurs;
    QTest::newRow("a text table") << int(TextTable) << notOurs;
    QTest::newRow("another program's database") << int(OtherDatabase) << notOurs;
    QTest::newRow("a copy cut in half") << int(CutInHalf) << QStringLiteral("повреждена");
    QTest::newRow("a scrambled copy") << int(Scrambled) << QStringLiteral("не прошла проверку");
    // -1 means the chosen file is never created.
    QTest::newRow("no such file") << -1 << QStringLiteral("Нет файла базы данных");
}

void BackupCoreTest::restoreRefused()
{
    // Nothing changes: the database keeps its bytes, no copy is written, and the connection
    // goes on reading it.
    QFETCH(int, kind);
    QFETCH(QString, says);
    TestFolder folder;
    const QString db = folder.File("KKAL.mdb");
    MakeDb(db, 4);
    const QString chosen = folder.File("chosen.mdb");
    if (kind >= 0)
        MakeFile(kind, chosen);
    TDM dm;
    TQuery count(dm.ADOTrans);
    count.SetSQL(QStringLiteral("SELECT count(*) FROM tab_prod"));
    count.Open();
    const QByteArray before = Bytes(db);
    try {
        RestoreDatabase(dm.ADOTrans, db, chosen, QDateTime::currentDateTime());
        QFAIL("the file was restored");
    } catch (const EBackupError &e) {
        QVERIFY2(e.Message().contains(says), qPrintable(e.Message()));
    }
    QCOMPARE(Bytes(db), before);
    QVERIFY(!QFileInfo::exists(BackupFolder(db)));
    // Only KKAL.mdb itself is left: no journal, ".restoring" or ".damaged" file was created beside
    // it.
    QCOMPARE(QDir(folder.Path()).entryList({QStringLiteral("KKAL.mdb*")}, QDir::Files),
             QStringList{QStringLiteral("KKAL.mdb")});
    count.Open();
    // The connection was not closed by the refusal; it still reads the 4 products.
    QCOMPARE(count.FieldInt(0), qint64(4));
}

void BackupCoreTest::restoreRefusedDuringTransaction()
{
    TestFolder folder;
    const QString db = folder.File("KKAL.mdb");
    const QString copy = folder.File("copy.mdb");
    MakeDb(copy, 2);
    TDM dm;
    // An open transaction with an uncommitted insert must make the restore refuse.
    TTransaction transaction(dm.ADOTrans);
    TQuery insert(dm.ADOTrans);
    insert.SetSQL(QStringLiteral("INSERT INTO tab_prod(naim_prod) VALUES(:naim)"));
    insert.Bind(QStringLiteral("naim"), QStringLiteral("Хлеб"));
    insert.ExecSQL();
    QVERIFY_THROWS_EXCEPTION(EBackupError,
                             RestoreDatabase(dm.ADOTrans, db, copy, QDateTime::currentDateTime()));
    // Committing after the refusal stores the insert. One product proves the database was neither
    // replaced nor rolled back.
    transaction.Commit();
    QCOMPARE(Products(db), qint64(1));
}

void BackupCoreTest::restoreGoesThroughOpening_data()
{
    // The copy, made from a database of a layout, and whether it holds the program's current
    // layout once the program opened it.
    QTest::addColumn<QString>("layout");
    // The layouts are empty database files whose paths come from build-time macros.
    QTest::newRow("current layout") << QString::fromUtf8(SYTOMIR_EMPTY_DB);
    QTest::newRow("layout before the diary") << QString::fromUtf8(SYTOMIR_BEFORE_DIARY_DB);
}

void BackupCoreTest::restoreGoesThroughOpening()
{
    // A restored file is opened the way every file is: a copy of an older layout is brought up
    // to date by the opening, not by the restore.
    QFETCH(QString, layout);
    TestFolder folder;
    const QString db = folder.File("KKAL.mdb");
    const QString copy = folder.File("copy.mdb");
    QVERIFY(QFile::copy(layout, copy));
    // The copy may carry the source file's read-only permission, so the owner is given read and
    // write before the insert below.
    QFile(copy).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    SqlExec(copy, QStringLiteral("INSERT INTO tab_nazv_rac(naim_rac) VALUES(?)"),
            {QStringLiteral("Ужин")});
    // The entry count is taken from the copy before the restore, to check afterwards that none
    // were lost.
    const QVariantList entries = SqlColumn(copy, QStringLiteral("SELECT count(*) FROM tab_racion"));
    TDM dm;
    RestoreDatabase(dm.ADOTrans, db, copy, QDateTime::currentDateTime());
    TQuery q(dm.ADOTrans);
    q.SetSQL(QStringLiteral("PRAGMA user_version"));
    q.Open();
    // The expected version is read from the current empty layout. Both rows must reach it after
    // the restore, which shows that opening upgraded the older layout.
    const QVariant current =
        SqlColumn(QString::fromUtf8(SYTOMIR_EMPTY_DB), QStringLiteral("PRAGMA user_version"))
            .value(0);
    QCOMPARE(q.FieldInt(0), current.toLongLong());
    // Nothing of the copy is lost on the way.
    q.SetSQL(QStringLiteral("SELECT count(*) FROM tab_nazv_rac WHERE naim_rac=:naim_rac"));
    q.Bind(QStringLiteral("naim_rac"), QStringLiteral("Ужин"));
    q.Open();
    QCOMPARE(q.FieldInt(0), qint64(1));
    q.SetSQL(QStringLiteral("SELECT count(*) FROM tab_racion"));
    q.Open();
    QCOMPARE(q.FieldInt(0), entries.value(0).toLongLong());
}

void BackupCoreTest::texts()
{
    TBackupSummary daily;
    daily.made = QDateTime(QDate(2026, 12, 2), QTime(0, 0));
    TBackupSummary kept;
    kept.made = QDateTime(QDate(2026, 12, 12), QTime(9, 5, 30));
    kept.timeKnown = true;
    // A daily summary with no time shows only the date. With the second argument true, the
    // question adds that the current database will be kept as a copy.
    QCOMPARE(RestoreQuestion(daily, true, true),
             QStringLiteral("Восстановить базу данных из резервной копии от 02.12.2026?\n"
                            "Текущая база данных будет сохранена как резервная копия."));
    // With a known time the question shows hours and minutes: 09:05:30 becomes "09:05".
    QVERIFY(RestoreQuestion(kept, false, true)
                .startsWith(QStringLiteral("Восстановить базу данных из резервной копии от "
                                           "12.12.2026 09:05?")));
    QVERIFY(RestoreQuestion(kept, false, true)
                .endsWith(QStringLiteral("\nТекущий рацион будет очищен.")));
    // When the last argument is false, the last line says the ration was not saved before it is
    // cleared.
    QVERIFY(RestoreQuestion(kept, false, false)
                .endsWith(QStringLiteral("\nТекущий рацион не сохранён и будет очищен.")));
    QCOMPARE(DamagedQuestion(QDate(2026, 12, 2)),
             QStringLiteral("База данных KKAL.mdb повреждена. Восстановить из резервной копии "
                            "от 02.12.2026?"));
    // Month and day are padded to two digits, which keeps name order equal to date order.
    QCOMPARE(DailyCopyName(QDate(2026, 12, 2)), QStringLiteral("KKAL-2026-12-02.mdb"));
}

// The test runs without a GUI application, since none of these slots opens a window.
QTEST_GUILESS_MAIN(BackupCoreTest)
#include "BackupCoreTest.moc"
