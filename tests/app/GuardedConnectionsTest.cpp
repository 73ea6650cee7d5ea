// Every connection of the windows' code is made with ConnectGuarded: a slot connected plainly
// would let its error unwind through Qt's frames. The core part (core, data and the
// subsystems' core files) cannot reach the error report and connects only Qt's own objects.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <algorithm>

class GuardedConnectionsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void noPlainConnect();
};

void GuardedConnectionsTest::noPlainConnect()
{
    const QString src = QStringLiteral(QT_TESTCASE_SOURCEDIR "/../../src/");
    const QRegularExpression plain(QStringLiteral(R"((?<![\w:])(QObject::)?connect\s*\()"));
    const QStringList core = {QStringLiteral("core/"), QStringLiteral("data/"),
                              QStringLiteral("widgets/Guard.h")};
    QStringList found;
    QDirIterator it(src, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = path.mid(src.size());
        if (std::any_of(core.begin(), core.end(),
                        [&](const QString &c) { return name.startsWith(c); }))
            continue;
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        int line = 0;
        while (!file.atEnd()) {
            ++line;
            if (plain.match(QString::fromUtf8(file.readLine())).hasMatch())
                found << QStringLiteral("%1:%2").arg(name).arg(line);
        }
    }
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral(", "))));
}

QTEST_GUILESS_MAIN(GuardedConnectionsTest)
#include "GuardedConnectionsTest.moc"
