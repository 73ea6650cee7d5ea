// The settings file: ReadIni's defaults and odd values, WriteIni creating the
// file and failing quietly where it cannot write.
#include "Settings.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <unistd.h>

namespace {

// Replaces the whole file with the given bytes. A failed QVERIFY here leaves only this helper, so
// the calling test goes on and fails later at its own checks.
void WriteText(const QString &file, const QByteArray &text)
{
    // QFile closes when it leaves scope at the end of the helper, so the bytes are on disk before
    // the caller reads them.
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// Reads key CB2 of section lvRac with the default "1". Every row whose value is absent or unusable
// therefore expects "1".
QString ReadCB2(const QString &file)
{
    return ReadIni(file, QStringLiteral("lvRac"), QStringLiteral("CB2"), QStringLiteral("1"));
}

} // namespace

class SettingsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readValues_data();
    void readValues();
    void readOtherDefault();
    void writeCreatesFile();
    void writeKeepsOtherKeys();
    void folderWithCyrillicName();
    void writeFails_data();
    void writeFails();
};

// Each row gives whether the file is written first, its raw bytes and the expected result. Blanks
// around the value, CR line ends and surrounding double quotes are expected to be stripped. Any
// other text such as "yes", "2" or "1,0" is expected back as written.
void SettingsTest::readValues_data()
{
    QTest::addColumn<bool>("exists");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("value");
    QTest::newRow("no file") << false << QByteArray() << "1";
    QTest::newRow("empty file") << true << QByteArray() << "1";
    QTest::newRow("other section") << true << QByteArray("[other]\nCB2=0\n") << "1";
    QTest::newRow("key missing") << true << QByteArray("[lvRac]\nCB1=0\n") << "1";
    QTest::newRow("empty value") << true << QByteArray("[lvRac]\nCB2=\n") << "1";
    QTest::newRow("0") << true << QByteArray("[lvRac]\nCB2=0\n") << "0";
    QTest::newRow("1") << true << QByteArray("[lvRac]\nCB1=0\nCB2=1\n") << "1";
    QTest::newRow("yes") << true << QByteArray("[lvRac]\nCB2=yes\n") << "yes";
    QTest::newRow("2") << true << QByteArray("[lvRac]\nCB2=2\n") << "2";
    QTest::newRow("blanks around") << true << QByteArray("[lvRac]\nCB2 = 0 \n") << "0";
    QTest::newRow("Windows line ends") << true << QByteArray("[lvRac]\r\nCB2=0\r\n") << "0";
    QTest::newRow("quoted") << true << QByteArray("[lvRac]\nCB2=\"0\"\n") << "0";
    QTest::newRow("with a comma") << true << QByteArray("[lvRac]\nCB2=1,0\n") << "1,0";
    QTest::newRow("Cyrillic") << true << QByteArray("[lvRac]\nCB2=да\n") << "да";
    // Bytes that form no section at all must fall back to the default, just like an empty file.
    QTest::newRow("not an ini file") << true << QByteArray("\x01\x02garbage\xff\n") << "1";
}

void SettingsTest::readValues()
{
    QFETCH(bool, exists);
    QFETCH(QByteArray, content);
    QFETCH(QString, value);
    TestFolder folder(TestFolder::NoDb);
    const QString ini = folder.File("setting.ini");
    // Only rows with exists set get a file, so the "no file" row reads a path that is not there.
    if (exists)
        WriteText(ini, content);
    QCOMPARE(ReadCB2(ini), value);
    QCOMPARE(QFile::exists(ini), exists); // reading never creates the file
}

// The default comes from the caller rather than a fixed "1": an absent file gives "0" here, and an
// empty value later gives "x".
void SettingsTest::readOtherDefault()
{
    TestFolder folder(TestFolder::NoDb);
    const QString ini = folder.File("setting.ini");
    QCOMPARE(ReadIni(ini, "lvRac", "CB3", "0"), QStringLiteral("0"));
    WriteText(ini, "[lvRac]\nCB3=\n");
    QCOMPARE(ReadIni(ini, "lvRac", "CB3", "x"), QStringLiteral("x"));
}

void SettingsTest::writeCreatesFile()
{
    TestFolder folder(TestFolder::NoDb);
    const QString ini = folder.File("setting.ini");
    // The order in which closing the main window writes them.
    const QList<QPair<QString, QString>> keys = {
        {"CB1", "1"}, {"CB2", "0"}, {"CB4", "1"}, {"CB3", "0"}};
    // Each write must succeed on its own; the first one has to create the file.
    for (const auto &[key, value] : keys)
        QVERIFY(WriteIni(ini, "lvRac", key, value));
    // CB2 and CB3 were written as "0", which differs from the default "1", so these reads pass
    // only if the written values were stored.
    for (const auto &[key, value] : keys)
        QCOMPARE(ReadIni(ini, "lvRac", key, "1"), value);
    QFile f(ini);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    // The text must open with the section header, with nothing such as a blank line before it.
    QVERIFY2(text.startsWith("[lvRac]\n"), text.constData());
    // Matching each pair with its '\n' demands the exact form key=value with no blanks and Unix
    // line ends. It also keeps "CB1=1" from matching inside a longer value. The order of the lines
    // is not checked.
    for (const QByteArray line : {"CB1=1", "CB2=0", "CB3=0", "CB4=1"})
        QVERIFY2(text.contains(line + '\n'), text.constData());
}

void SettingsTest::writeKeepsOtherKeys()
{
    TestFolder folder(TestFolder::NoDb);
    const QString ini = folder.File("setting.ini");
    // The other section and CB1 must survive a write that changes only CB2.
    WriteText(ini, "[other]\nname=value\n[lvRac]\nCB1=0\nCB2=1\n");
    QVERIFY(WriteIni(ini, "lvRac", "CB2", "0"));
    QCOMPARE(ReadIni(ini, "lvRac", "CB1", "1"), QStringLiteral("0"));
    QCOMPARE(ReadCB2(ini), QStringLiteral("0"));
    QCOMPARE(ReadIni(ini, "other", "name", ""), QStringLiteral("value"));
}

void SettingsTest::folderWithCyrillicName()
{
    TestFolder folder(TestFolder::NoDb);
    // The subfolder has Cyrillic letters and a space in its name and is made by the test before
    // the write.
    QVERIFY(QDir(folder.Path()).mkdir("Сытомир 2"));
    const QString ini = folder.File("Сытомир 2/setting.ini");
    QVERIFY(WriteIni(ini, "lvRac", "CB2", "0"));
    QCOMPARE(ReadCB2(ini), QStringLiteral("0"));
}

// Three ways a path can be unwritable: a file where the folder should be, a folder named like the
// file, and a folder without write permission.
void SettingsTest::writeFails_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("folder is a file") << "file";
    QTest::newRow("setting.ini is a folder") << "dir";
    QTest::newRow("read-only folder") << "readonly";
}

void SettingsTest::writeFails()
{
    QFETCH(QString, how);
    TestFolder folder(TestFolder::NoDb);
    QString ini;
    if (how == "file") {
        WriteText(folder.File("notafolder"), "x");
        ini = folder.File("notafolder/setting.ini");
    } else if (how == "dir") {
        QVERIFY(QDir(folder.Path()).mkdir("setting.ini"));
        ini = folder.File("setting.ini");
    } else {
        // Root ignores the permission bits, so the write would succeed and the row would prove
        // nothing.
        if (geteuid() == 0)
            QSKIP("root writes into read-only folders");
        QVERIFY(QDir(folder.Path()).mkdir("ro"));
        // The owner may list and enter the folder but not create files in it.
        QFile::setPermissions(folder.File("ro"), QFile::ReadOwner | QFile::ExeOwner);
        ini = folder.File("ro/setting.ini");
    }
    QCOMPARE(WriteIni(ini, "lvRac", "CB1", "0"), false);
    // After the failed write, a read returns the default, so nothing readable was left at the
    // path.
    QCOMPARE(ReadIni(ini, "lvRac", "CB1", "1"), QStringLiteral("1"));
    if (how == "readonly") {
        QVERIFY(!QFile::exists(ini));
        // Write permission is given back after the checks so the folder can be changed again.
        QFile::setPermissions(folder.File("ro"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

// Runs the tests under a QCoreApplication with no GUI.
QTEST_GUILESS_MAIN(SettingsTest)
#include "SettingsTest.moc"
