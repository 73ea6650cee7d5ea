// The copies as the user meets them: the restore dialog with its list, its question and the
// main window painted from the restored file; a chosen file that is no database of the
// program; "Резервная копия…"; a damaged database at start; the start's backup and the status
// bar.
#include "BackupCommands.h"
#include "BackupTestSupport.h"
#include "Backups.h"
#include "Forms.h"
#include "GuiSupport.h"
#include "UMain.h"
#include "URestore.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>

namespace {

// A group of the catalogue, so that the main window's tree tells which file it shows.
void AddGroup(const QString &file, const QString &name)
{
    SqlExec(file, QStringLiteral("INSERT INTO tab_grup(naim_grup,num_tv,id_parent) VALUES(?,1,0)"),
            {name});
}

QStringList TopGroups()
{
    QStringList names;
    const QAbstractItemModel *tree = Child<QTreeView>(fMain, "TVGrup")->model();
    for (int i = 0; i < tree->rowCount(); ++i)
        names.append(tree->index(i, 0).data().toString());
    return names;
}

QString Today()
{
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

// The start's backup runs on a thread of its own: a test that lists the copies waits for it.
void WaitForStartBackup()
{
    QTRY_VERIFY(
        QFileInfo::exists(BackupFolder(DatabaseFile()) + DailyCopyName(QDate::currentDate())));
}

void ClickRow(QTreeWidget *list, int row)
{
    QTreeWidgetItem *item = list->topLevelItem(row);
    QVERIFY(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

QString Label(QWidget *window, const char *name)
{
    return Child<QLabel>(window, name)->text();
}

// Answers every modal window that opens while it lives: the question box by `answer`, an error
// report or a message by its one button; keeps what each said.
class TModalLog {
public:
    explicit TModalLog(QString answer) : fAnswer(std::move(answer))
    {
        QObject::connect(&fTimer, &QTimer::timeout, [this] { Poll(); });
        fTimer.start(10);
    }
    QStringList questions, reports, messages;

private:
    void Poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            reports.append(box->text());
            box->button(QMessageBox::Ok)->click();
        } else if (modal->objectName() == QStringLiteral("fDialog")) {
            questions.append(ModalText(modal));
            PressButton(modal, fAnswer);
        } else {
            messages.append(ModalText(modal));
            PressButton(modal, QStringLiteral("ОК"));
        }
    }

    QString fAnswer;
    QTimer fTimer;
};

} // namespace

class BackupWindowsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void restoreDialogShowsCopies();
    void restoreReplacesDatabase();
    void restoreAnsweredNo();
    void otherFileRefused();
    void backupByHand_data();
    void backupByHand();
    void damagedAtStart_data();
    void damagedAtStart();
    void startBackupSaysFailureInStatusBar_data();
    void startBackupSaysFailureInStatusBar();
};

void BackupWindowsTest::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

void BackupWindowsTest::restoreDialogShowsCopies()
{
    FormsFixture forms;
    WaitForStartBackup();
    const QString copies = BackupFolder(DatabaseFile());
    MakeDb(copies + DailyCopyName(QDate(2026, 12, 10)), 3, {QStringLiteral("Обед")});
    MakeDb(copies + QStringLiteral("KKAL-2026-12-11-093000.mdb"), 5);
    MakeFile(RandomBytes, copies + DailyCopyName(QDate(2026, 12, 9)));
    QList<QStringList> rows;
    QStringList shown, problem;
    AnswerNextModal([&](QWidget *dialog) {
        auto *list = Child<QTreeWidget>(dialog, "LVCopies");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows.append({list->topLevelItem(i)->text(0), list->topLevelItem(i)->text(1)});
        ClickRow(list, 2);
        shown = {Label(dialog, "LabDate"), Label(dialog, "LabProducts"),
                 Label(dialog, "LabRations"), Label(dialog, "LabDays")};
        QVERIFY(Child<QPushButton>(dialog, "ButRestore")->isEnabled());
        ClickRow(list, 3);
        problem = {Label(dialog, "LabProblem"), Label(dialog, "LabProducts")};
        QVERIFY(!Child<QPushButton>(dialog, "ButRestore")->isEnabled());
        Click(dialog, "ButClose");
    });
    fRestore->Open();
    QVERIFY(
        !(fRestore->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(fRestore->windowFlags() & Qt::WindowCloseButtonHint);
    const QList<QStringList> expected = {
        {Today(), QStringLiteral("ежедневная")},
        {QStringLiteral("11.12.2026 09:30"), QStringLiteral("перед восстановлением")},
        {QStringLiteral("10.12.2026"), QStringLiteral("ежедневная")},
        {QStringLiteral("09.12.2026"), QStringLiteral("ежедневная")},
    };
    QCOMPARE(rows, expected);
    QCOMPARE(shown, (QStringList{"10.12.2026", "3", "1", "0"}));
    QVERIFY2(problem.at(0).contains(QStringLiteral("не является базой данных программы")),
             qPrintable(problem.at(0)));
    QCOMPARE(problem.at(1), QString());
}

void BackupWindowsTest::restoreReplacesDatabase()
{
    // The copy takes the database's place and the main window shows it at once. The current
    // ration, whose entries name products of the replaced file, is cleared: the question says
    // so when it is unsaved.
    FormsFixture forms(TestFolder::ShippedDb);
    WaitForStartBackup();
    const QString copy = BackupFolder(DatabaseFile()) + DailyCopyName(QDate(2026, 12, 10));
    MakeDb(copy, 2);
    AddGroup(copy, QStringLiteral("Группа из копии"));
    const QStringList before = TopGroups();
    QVERIFY(!before.contains(QStringLiteral("Группа из копии")));
    TRacionItem entry;
    entry.id_prod = 1;
    entry.flag = true;
    entry.g = 100;
    entry.kkal = 250;
    fMain->CurrentRation().Add(entry);
    QString question, message;
    AnswerNextModal([&](QWidget *dialog) {
        ClickRow(Child<QTreeWidget>(dialog, "LVCopies"), 1);
        AnswerNextModal([&](QWidget *box) {
            question = ModalText(box);
            AnswerWindow(QStringLiteral("FMessage"), [&](QWidget *done) {
                message = ModalText(done);
                PressButton(done, QStringLiteral("ОК"));
            });
            PressButton(box, QStringLiteral("Да"));
        });
        Click(dialog, "ButRestore");
    });
    fRestore->Open();
    QCOMPARE(question, QStringLiteral("Восстановить базу данных из резервной копии от "
                                      "10.12.2026?\nТекущая база данных будет сохранена как "
                                      "резервная копия.\nТекущий рацион не сохранён и будет "
                                      "очищен."));
    QCOMPARE(TopGroups(), QStringList{QStringLiteral("Группа из копии")});
    QCOMPARE(Child<QTableView>(fMain, "LVProd")->model()->rowCount(), 2);
    QVERIFY(fMain->CurrentRation().IsEmpty());
    QCOMPARE(Child<QTableView>(fMain, "LVRac")->model()->rowCount(), 0);
    QCOMPARE(Products(DatabaseFile()), qint64(2));
    // The replaced database is among the copies, whole.
    const QList<TBackupFile> kept = ListBackups(DatabaseFile());
    const auto found = std::find_if(kept.cbegin(), kept.cend(),
                                    [](const TBackupFile &c) { return c.beforeRestore; });
    QVERIFY(found != kept.cend());
    QCOMPARE(Products(found->path), Products(QString::fromUtf8(SYTOMIR_SHIPPED_DB)));
    QVERIFY2(message.contains(QDir::toNativeSeparators(found->path)), qPrintable(message));
}

void BackupWindowsTest::restoreAnsweredNo()
{
    FormsFixture forms(TestFolder::ShippedDb);
    WaitForStartBackup();
    const QString copy = BackupFolder(DatabaseFile()) + DailyCopyName(QDate(2026, 12, 10));
    MakeDb(copy, 2);
    const QByteArray database = Bytes(DatabaseFile());
    const QStringList groups = TopGroups();
    bool stillOpen = false;
    AnswerNextModal([&](QWidget *dialog) {
        ClickRow(Child<QTreeWidget>(dialog, "LVCopies"), 1);
        AnswerWithButton(QStringLiteral("Нет"));
        Click(dialog, "ButRestore");
        stillOpen = dialog->isVisible();
        Click(dialog, "ButClose");
    });
    fRestore->Open();
    QVERIFY(stillOpen);
    QCOMPARE(Bytes(DatabaseFile()), database);
    QCOMPARE(TopGroups(), groups);
    QCOMPARE(ListBackups(DatabaseFile()).size(), 2);
}

void BackupWindowsTest::otherFileRefused()
{
    // A chosen file that is no database of the program is refused with a message and the
    // dialog shows what it showed; a database of the program is shown.
    FormsFixture forms;
    WaitForStartBackup();
    const QString garbage = forms.folder.File("дневник.mdb");
    MakeFile(TextTable, garbage);
    const QString good = forms.folder.File("другая копия.mdb");
    MakeDb(good, 6);
    const QByteArray database = Bytes(DatabaseFile());
    QString refusal;
    QStringList before, afterRefusal, afterGood;
    bool listCleared = false;
    AnswerNextModal([&](QWidget *dialog) {
        const auto shown = [dialog] {
            return QStringList{Label(dialog, "LabFile"), Label(dialog, "LabProducts")};
        };
        before = shown();
        AnswerNextModal([&](QWidget *od) {
            AnswerWindow(QStringLiteral("FMessage"), [&](QWidget *box) {
                refusal = ModalText(box);
                PressButton(box, QStringLiteral("ОК"));
            });
            AcceptFile(od, garbage);
        });
        Click(dialog, "ButFile");
        afterRefusal = shown();
        AnswerNextModal([&](QWidget *od) { AcceptFile(od, good); });
        Click(dialog, "ButFile");
        afterGood = shown();
        listCleared = !Child<QTreeWidget>(dialog, "LVCopies")->currentItem();
        Click(dialog, "ButClose");
    });
    fRestore->Open();
    QVERIFY2(refusal.contains(QStringLiteral("не является базой данных программы")),
             qPrintable(refusal));
    QCOMPARE(afterRefusal, before);
    QCOMPARE(afterGood, (QStringList{QDir::toNativeSeparators(good), "6"}));
    QVERIFY(listCleared);
    QCOMPARE(Bytes(DatabaseFile()), database);
}

void BackupWindowsTest::backupByHand_data()
{
    QTest::addColumn<QString>("target"); // in the test's folder
    QTest::addColumn<QString>("says");
    QTest::addColumn<bool>("written");
    QTest::newRow("a new file") << QStringLiteral("копии/мой дневник.mdb")
                                << QStringLiteral("Резервная копия записана в файл") << true;
    QTest::newRow("over an older copy")
        << QStringLiteral("копии/старая.mdb") << QStringLiteral("Резервная копия записана в файл")
        << true;
    QTest::newRow("the database itself")
        << QStringLiteral("KKAL.mdb") << QStringLiteral("Копию нельзя записать") << false;
}

void BackupWindowsTest::backupByHand()
{
    QFETCH(QString, target);
    QFETCH(QString, says);
    QFETCH(bool, written);
    FormsFixture forms(TestFolder::ShippedDb);
    QDir().mkpath(forms.folder.File("копии"));
    MakeDb(forms.folder.File("копии/старая.mdb"), 1);
    const QString file = forms.folder.File(target);
    const bool exists = QFileInfo::exists(file);
    const QByteArray database = Bytes(DatabaseFile());
    QString message;
    AnswerNextModal([&](QWidget *sd) {
        QCOMPARE(sd->objectName(), QStringLiteral("SDBackup"));
        AnswerWindow(QStringLiteral("FMessage"), [&](QWidget *box) {
            message = ModalText(box);
            PressButton(box, QStringLiteral("ОК"));
        });
        // A file that is there already is written over only when the user agrees.
        if (exists)
            AnswerNextModal([](QWidget *box) {
                auto *ask = qobject_cast<QMessageBox *>(box);
                QVERIFY(ask);
                ask->button(QMessageBox::Yes)->click();
            });
        AcceptFile(sd, file);
    });
    ButBackupClick(fMain);
    QVERIFY2(message.startsWith(says), qPrintable(message));
    QCOMPARE(Bytes(DatabaseFile()), database);
    if (written) {
        QCOMPARE(Products(file), Products(DatabaseFile()));
        QVERIFY(IntegrityProblem(file).isEmpty());
    }
}

void BackupWindowsTest::damagedAtStart_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("copy"); // a sound copy among the copies
    QTest::addColumn<QString>("answer");
    QTest::newRow("random bytes, restored") << int(RandomBytes) << true << QStringLiteral("Да");
    QTest::newRow("cut in half, restored") << int(CutInHalf) << true << QStringLiteral("Да");
    QTest::newRow("random bytes, declined") << int(RandomBytes) << true << QStringLiteral("Нет");
    QTest::newRow("cut in half, declined") << int(CutInHalf) << true << QStringLiteral("Нет");
    QTest::newRow("no sound copy") << int(CutInHalf) << false << QStringLiteral("Да");
}

void BackupWindowsTest::damagedAtStart()
{
    // The newest sound copy is offered before anything reads the database. "Да" starts on it
    // with the damaged file kept beside; "Нет", or no copy to offer, starts as ever: one error
    // report, and closing the window says nothing more.
    QFETCH(int, kind);
    QFETCH(bool, copy);
    QFETCH(QString, answer);
    TestFolder folder(TestFolder::NoDb);
    const QString db = folder.File("KKAL.mdb");
    MakeFile(kind, db);
    const QByteArray damaged = Bytes(db);
    const QString copies = BackupFolder(db);
    QDir().mkpath(copies);
    if (copy) {
        MakeDb(copies + DailyCopyName(QDate(2026, 12, 10)), 4);
        AddGroup(copies + DailyCopyName(QDate(2026, 12, 10)), QStringLiteral("Группа из копии"));
    }
    MakeFile(RandomBytes, copies + DailyCopyName(QDate(2026, 12, 11)));
    const bool restored = copy && answer == QStringLiteral("Да");
    TModalLog log(answer);
    CreateForms();
    const auto destroy = qScopeGuard([] { DestroyForms(); });
    fMain->show();
    QVERIFY(QTest::qWaitForWindowExposed(fMain));
    QCOMPARE(log.questions,
             copy ? QStringList{QStringLiteral("База данных KKAL.mdb повреждена. Восстановить "
                                               "из резервной копии от 10.12.2026?")}
                  : QStringList{});
    QCOMPARE(log.reports.size(), restored ? 0 : 1);
    const QString kept =
        db + QStringLiteral(".damaged-") + QDate::currentDate().toString(Qt::ISODate);
    if (restored) {
        QCOMPARE(TopGroups(), QStringList{QStringLiteral("Группа из копии")});
        QCOMPARE(Bytes(kept), damaged);
    } else {
        QCOMPARE(Bytes(db), damaged);
        QVERIFY(!QFileInfo::exists(kept));
    }
    fMain->close();
    QTest::qWait(50);
    QCOMPARE(log.reports.size(), restored ? 0 : 1);
    QVERIFY(log.messages.isEmpty());
}

void BackupWindowsTest::startBackupSaysFailureInStatusBar_data()
{
    QTest::addColumn<bool>("blocked"); // a file stands where the copies' folder would be
    QTest::newRow("the copy written") << false;
    QTest::newRow("no folder for copies") << true;
}

void BackupWindowsTest::startBackupSaysFailureInStatusBar()
{
    // The start's backup never stops the program nor opens a box: a failure is one line in
    // the status bar, which is there only then.
    QFETCH(bool, blocked);
    TestFolder folder;
    if (blocked)
        WriteBytes(folder.File("Резервные копии"), "not a folder");
    TModalLog log(QStringLiteral("Нет"));
    CreateForms();
    const auto destroy = qScopeGuard([] { DestroyForms(); });
    fMain->show();
    QVERIFY(QTest::qWaitForWindowExposed(fMain));
    if (blocked) {
        QTRY_VERIFY(fMain->findChild<QStatusBar *>());
        auto *bar = fMain->findChild<QStatusBar *>();
        QVERIFY(bar->isVisible());
        QVERIFY2(bar->currentMessage().startsWith(
                     QStringLiteral("Резервная копия не записана. Не удаётся создать папку")),
                 qPrintable(bar->currentMessage()));
        // The areas make room for it: the ration buttons stay above it.
        QVERIFY(Child<QWidget>(fMain, "XiPanel1")->mapTo(fMain, QPoint(0, 0)).y() +
                    Child<QWidget>(fMain, "XiPanel1")->height() <=
                bar->geometry().top());
    } else {
        WaitForStartBackup();
        QTest::qWait(50);
        const auto *bar = fMain->findChild<QStatusBar *>();
        QVERIFY(!bar || !bar->isVisible());
    }
    QVERIFY(log.reports.isEmpty());
    QVERIFY(log.messages.isEmpty());
}

SYTOMIR_GUI_TEST_MAIN(BackupWindowsTest)
#include "BackupWindowsTest.moc"
