// One copy of the program per folder, with starts as processes of their own: a second start
// on the same folder calls the running copy to the front and ends; another folder, a copy
// that ended and a copy that crashed leave the start free.
#include "SingleInstance.h"
#include "TestSupport.h"

#include <QtTest>

namespace {

// Starts a copy on `folder` and returns what it said: "runs" or "ends".
QString StartCopy(const QString &folder)
{
    QProcess copy;
    copy.start(QStringLiteral(SINGLE_INSTANCE_COPY), {folder});
    // The running copy in this process answers its call only while events are handled.
    const QDeadlineTimer deadline(10000);
    while (copy.state() != QProcess::NotRunning && !deadline.hasExpired())
        QTest::qWait(10);
    return QString::fromLatin1(copy.readAllStandardOutput()).trimmed();
}

} // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void secondStart_data();
    void secondStart();
    void endedCopyLeavesStartFree();
    void crashedCopyDoesNotBlock();
};

void SingleInstanceTest::secondStart_data()
{
    // Where the second copy starts, inside the folder that holds the running copy's folder.
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("raised");
    QTest::newRow("same folder") << "Сытомир"
                                 << "ends" << 1;
    QTest::newRow("same folder, other spelling") << "./Сытомир/../Сытомир/"
                                                 << "ends" << 1;
    QTest::newRow("same folder through a link") << "link"
                                                << "ends" << 1;
    QTest::newRow("another folder") << "other"
                                    << "runs" << 0;
}

void SingleInstanceTest::secondStart()
{
    QFETCH(QString, second);
    QFETCH(QString, expected);
    QFETCH(int, raised);
    TestFolder home(TestFolder::NoDb);
    const QString folder = home.File(QStringLiteral("Сытомир"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QDir().mkpath(home.File(QStringLiteral("other"))));
    QVERIFY(QFile::link(folder, home.File(QStringLiteral("link"))));
    TSingleInstance running(folder);
    QVERIFY(running.Claim());
    QSignalSpy raise(&running, &TSingleInstance::Raise);

    QCOMPARE(StartCopy(home.File(second)), expected);
    if (raised)
        QTRY_COMPARE(raise.count(), raised);
    QTest::qWait(100);
    QCOMPARE(raise.count(), raised);
}

void SingleInstanceTest::endedCopyLeavesStartFree()
{
    TestFolder folder(TestFolder::NoDb);
    {
        TSingleInstance first(folder.Path());
        QVERIFY(first.Claim());
    }
    TSingleInstance again(folder.Path());
    QVERIFY(again.Claim());
    QCOMPARE(StartCopy(folder.Path()), QStringLiteral("ends"));
}

void SingleInstanceTest::crashedCopyDoesNotBlock()
{
    TestFolder folder(TestFolder::NoDb);
    QProcess crashing;
    crashing.start(QStringLiteral(SINGLE_INSTANCE_COPY), {folder.Path(), QStringLiteral("stay")});
    QVERIFY(crashing.waitForReadyRead(10000));
    QCOMPARE(crashing.readLine().trimmed(), QByteArray("runs"));
    QCOMPARE(StartCopy(folder.Path()), QStringLiteral("ends"));
    // Killed, it leaves its lock file and its socket behind.
    crashing.kill();
    QVERIFY(crashing.waitForFinished(10000));
    QVERIFY(QFile::exists(folder.File(QStringLiteral("KKAL.mdb.lock"))));

    TSingleInstance next(folder.Path());
    QVERIFY(next.Claim());
    QSignalSpy raise(&next, &TSingleInstance::Raise);
    QCOMPARE(StartCopy(folder.Path()), QStringLiteral("ends"));
    QTRY_COMPARE(raise.count(), 1);
}

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "SingleInstanceTest.moc"
