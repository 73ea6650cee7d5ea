// The layout version of the database file and the upgrade of an older one: a copy beside it
// first, then the diary's tables and the version in one transaction, nothing of the old content
// lost; an upgrade that fails half way or cannot write its copy leaves the file as it was, and
// the next opening tries again; a file of a later program, or one opened only to read, is never
// touched.
#include "Schema.h"
#include "SavedRations.h"
#include "TestSupport.h"
#include "UDM.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace {

const QString EmptyDb = QStringLiteral(SYTOMIR_EMPTY_DB);
const QString BeforeDiaryDb = QStringLiteral(SYTOMIR_BEFORE_DIARY_DB);

// Every row of a statement, each as its columns' values joined, read on a connection of the
// test's own.
QStringList Rows(const QString &dbFile, const QString &sql)
{
    QStringList rows;
    const QString name = QStringLiteral("schema-test-side");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(dbFile);
        if (!db.open())
            qFatal("cannot open %s", qPrintable(dbFile));
        QSqlQuery q(db);
        if (!q.exec(sql))
            qFatal("%s", qPrintable(sql));
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << q.value(i).toString();
            rows << cells.join(QLatin1Char('|'));
        }
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

int UserVersion(const QString &dbFile)
{
    return Rows(dbFile, QStringLiteral("PRAGMA user_version")).value(0).toInt();
}

// What an upgrade must keep: every row of the tables files had before the diary.
QStringList Content(const QString &dbFile)
{
    QStringList content;
    for (const char *table :
         {"tab_prod", "tab_grup", "tab_mera", "tab_nazv_rac", "tab_racion", "sqlite_sequence"})
        content << Rows(
            dbFile,
            QStringLiteral("SELECT * FROM %1 ORDER BY 1,2").arg(QString::fromLatin1(table)));
    return content;
}

// The diary's tables and index as the file lays them out, and the version.
QStringList DiaryLayout(const QString &dbFile)
{
    QStringList layout;
    for (const char *table : {"tab_den", "tab_den_racion"})
        layout << Rows(dbFile,
                       QStringLiteral("PRAGMA table_xinfo(%1)").arg(QString::fromLatin1(table)));
    layout << Rows(dbFile, QStringLiteral("PRAGMA index_xinfo(ix_den_racion)"));
    layout << Rows(dbFile, QStringLiteral("PRAGMA user_version"));
    return layout;
}

QByteArray Bytes(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A folder of the test's own whose KKAL.mdb is a copy of `source`.
struct Folder {
    explicit Folder(const QString &source) : folder(TestFolder::NoDb)
    {
        if (!QFile::copy(source, Db()))
            qFatal("cannot copy %s", qPrintable(source));
        QFile(Db()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    QString Db() const { return folder.File(QStringLiteral("KKAL.mdb")); }
    QString Backup(int version) const { return SchemaBackupFile(Db(), version); }
    TestFolder folder;
};

// Opens the folder's database the way the program does and returns what opening found.
TSchemaState Open()
{
    TDM dm;
    dm.ADOTrans.Handle();
    return dm.ADOTrans.Schema();
}

} // namespace

class SchemaTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void openingOutcomes_data();
    void openingOutcomes();
    void upgradeKeepsEverything();
    void upgradedLayoutIsTheNewFilesLayout();
    void failedUpgradeIsTriedAgain();
    void readOnlyConnectionLeavesOlderFile();
};

void SchemaTest::openingOutcomes_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("prepare"); // a statement run on the copy before opening
    QTest::addColumn<bool>("blockBackup");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("versionAfter");
    QTest::addColumn<bool>("backupWritten");
    QTest::addColumn<bool>("fileUnchanged");
    QTest::addColumn<QString>("saying");

    QTest::newRow("file of this program")
        << EmptyDb << QString() << false << int(TSchemaState::Current) << SchemaVersion << false
        << true << QString();
    QTest::newRow("older file") << BeforeDiaryDb << QString() << false
                                << int(TSchemaState::Upgraded) << SchemaVersion << true << false
                                << QString();
    // The first new table is made, the second clashes with one the file already has.
    QTest::newRow("older file failing half way")
        << BeforeDiaryDb << QStringLiteral("CREATE TABLE tab_den_racion (x)") << false
        << int(TSchemaState::Failed) << 0 << true << true
        << QStringLiteral("База данных осталась прежней");
    QTest::newRow("older file whose copy cannot be written")
        << BeforeDiaryDb << QString() << true << int(TSchemaState::Failed) << 0 << false << true
        << QStringLiteral("Не удалось записать резервную копию KKAL.mdb.bak-0");
    QTest::newRow("newer file") << EmptyDb << QStringLiteral("PRAGMA user_version = 7") << false
                                << int(TSchemaState::Newer) << 7 << false << true
                                << QStringLiteral("только для чтения");
}

void SchemaTest::openingOutcomes()
{
    QFETCH(QString, source);
    QFETCH(QString, prepare);
    QFETCH(bool, blockBackup);
    QFETCH(int, kind);
    QFETCH(int, versionAfter);
    QFETCH(bool, backupWritten);
    QFETCH(bool, fileUnchanged);
    QFETCH(QString, saying);

    const Folder folder(source);
    if (!prepare.isEmpty())
        SqlExec(folder.Db(), prepare);
    // A folder in the way of the copy's name.
    if (blockBackup)
        QVERIFY(QDir().mkdir(folder.Backup(0)));
    const int versionBefore = UserVersion(folder.Db());
    const QByteArray before = Bytes(folder.Db());

    const TSchemaState state = Open();
    QCOMPARE(int(state.kind), kind);
    QCOMPARE(state.fileVersion, versionBefore);
    QCOMPARE(UserVersion(folder.Db()), versionAfter);
    QCOMPARE(QFileInfo(folder.Backup(versionBefore)).isFile(), backupWritten);
    QVERIFY(!QFile::exists(folder.Backup(versionBefore) + QStringLiteral(".part")));
    if (fileUnchanged)
        QVERIFY(Bytes(folder.Db()) == before);
    QVERIFY2(state.message.contains(saying), qPrintable(state.message));
    QCOMPARE(state.message.isEmpty(), saying.isEmpty());
}

void SchemaTest::upgradeKeepsEverything()
{
    const Folder folder(BeforeDiaryDb);
    const QStringList before = Content(folder.Db());
    QCOMPARE(Rows(folder.Db(), QStringLiteral("SELECT count(*) FROM tab_racion")),
             QStringList{QStringLiteral("4")});

    DM = new TDM;
    // The saved rations as the program reads them after the upgrade, the entry of a product
    // deleted since included.
    const QList<TSavedRacion> listed = ListSavedRations();
    QCOMPARE(int(DM->ADOTrans.Schema().kind), int(TSchemaState::Upgraded));
    QCOMPARE(listed.size(), 2);
    QCOMPARE(listed.at(0).name, QStringLiteral("Понедельник"));
    TArraySave monday;
    QVERIFY(LoadRacion(listed.at(0).id, monday));
    QCOMPARE(monday.size(), 3);
    QCOMPARE(monday.at(2).id_prod, 99999);
    delete DM;
    DM = nullptr;

    QCOMPARE(Content(folder.Db()), before);
    // The copy is the file as it was before the upgrade.
    QCOMPARE(Content(folder.Backup(0)), before);
    QCOMPARE(UserVersion(folder.Backup(0)), 0);
    QCOMPARE(Rows(folder.Backup(0),
                  QStringLiteral("SELECT name FROM sqlite_master WHERE name LIKE 'tab_den%'")),
             QStringList());
}

void SchemaTest::upgradedLayoutIsTheNewFilesLayout()
{
    const Folder folder(BeforeDiaryDb);
    QCOMPARE(int(Open().kind), int(TSchemaState::Upgraded));
    QCOMPARE(DiaryLayout(folder.Db()), DiaryLayout(EmptyDb));
}

void SchemaTest::failedUpgradeIsTriedAgain()
{
    const Folder folder(BeforeDiaryDb);
    SqlExec(folder.Db(), QStringLiteral("CREATE TABLE tab_den_racion (x)"));
    QCOMPARE(int(Open().kind), int(TSchemaState::Failed));
    SqlExec(folder.Db(), QStringLiteral("DROP TABLE tab_den_racion"));
    QCOMPARE(int(Open().kind), int(TSchemaState::Upgraded));
    QCOMPARE(UserVersion(folder.Db()), SchemaVersion);
}

// A connection that only reads, on a thread beside the program's, reads an older file as it is
// and leaves bringing it up to date, copy included, to the program's connection.
void SchemaTest::readOnlyConnectionLeavesOlderFile()
{
    const Folder folder(BeforeDiaryDb);
    const QString count = QStringLiteral("SELECT count(*) FROM tab_prod");
    const int products = Rows(folder.Db(), count).value(0).toInt();
    const QByteArray before = Bytes(folder.Db());
    {
        TConnection reader;
        reader.SetDatabaseFile(folder.Db(), TConnection::TAccess::ReadOnly);
        TQuery q(reader);
        q.SetSQL(count);
        q.Open();
        QCOMPARE(int(q.FieldInt(0)), products);
    }
    QVERIFY(!QFile::exists(folder.Backup(0)));
    QCOMPARE(Bytes(folder.Db()), before);
    QCOMPARE(int(Open().kind), int(TSchemaState::Upgraded));
}

QTEST_GUILESS_MAIN(SchemaTest)
#include "SchemaTest.moc"
