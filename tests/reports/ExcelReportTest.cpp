// The spreadsheet report through the office: workbooks written and read back through the
// office, the "в Excel" button's flow, and the office ending with the program. One office
// start serves the whole program.
#include "GuiSupport.h"

#include "CalcOffice.h"
#include "ExcelReport.h"
#include "Paths.h"
#include "ReportRations.h"
#include "Reports.h"
#include "UMain.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QLocale>
#include <QProcess>
#include <QtTest>

#include <signal.h>

// Takes what the program hands to the system's handler for files.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // Every URL the program asked the desktop to open, in order; cases clear it before acting and
    // compare it afterwards.
    QList<QUrl> opened;
public slots:
    // The slot named in setUrlHandler: the URL is recorded here, so no desktop application is
    // started during the run.
    void open(const QUrl &url) { opened << url; }
};

// Every case shares one office, started in initTestCase and killed in cleanupTestCase, and one
// file URL handler installed for the whole run.
class ExcelReportTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // Before each case the default locale is Russian, so numbers are written and read back with a
    // decimal comma, as the expected strings assume.
    void init() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void cleanupTestCase();

    void sheet_data();
    void sheet();
    void failureAfterOpeningLeavesNoFile_data();
    void failureAfterOpeningLeavesNoFile();
    void buttonSavesAndOpens();
    void missingTemplate();
    void cyrillicFoldersWithoutUtf8Locale();
    void officeEndsWithProgram_data();
    void officeEndsWithProgram();

private:
    // Receives the program's file URLs from initTestCase until cleanupTestCase unregisters it.
    UrlCatcher urls;
};

namespace {

// A cell in one line: kind (V value, T text, - empty), shown text, [number format], font
// colour and bold, fill, edges with a line.
QString Describe(const TCellLook &l)
{
    // Any kind other than the three named ones shows as F.
    const QString kind = l.kind == TCellLook::Value   ? QStringLiteral("V")
                         : l.kind == TCellLook::Text  ? QStringLiteral("T")
                         : l.kind == TCellLook::Empty ? QStringLiteral("-")
                                                      : QStringLiteral("F");
    // A negative colour means automatic; any other value is printed as six hex digits, so 255
    // gives #0000ff.
    const auto colour = [](int c) {
        return c < 0 ? QStringLiteral("auto")
                     : QStringLiteral("#%1").arg(c, 6, 16, QLatin1Char('0'));
    };
    // Edges are listed in the fixed order L, T, R, B, and only those with a line; a cell with none
    // gets "-".
    QString edges;
    if (l.left)
        edges += QLatin1Char('L');
    if (l.top)
        edges += QLatin1Char('T');
    if (l.right)
        edges += QLatin1Char('R');
    if (l.bottom)
        edges += QLatin1Char('B');
    // A bold framed text cell reads, for example, "T 'Время' [General] auto b fill auto LTRB";
    // without bold the colour is followed directly by " fill".
    return QStringLiteral("%1 '%2' [%3] %4%5 fill %6 %7")
        .arg(kind, l.text, l.numberFormat, colour(l.fontColor),
             l.bold ? QStringLiteral(" b") : QString(), colour(l.fill),
             edges.isEmpty() ? QStringLiteral("-") : edges);
}

using Looks = QList<QPair<QString, QString>>; // cell → Describe()

QString Template()
{
    return QString::fromUtf8(SYTOMIR_TEMPLATE);
}

// Lists the processes of process group `group` by scanning /proc, so a case can wait until the
// office and everything it started have gone.
QList<qint64> GroupMembers(qint64 group)
{
    QList<qint64> members;
    for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        // Non-numeric /proc entries give 0 from toLongLong and are skipped, as are processes that
        // ended before their stat could be opened.
        if (pid.toLongLong() <= 0 || !stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        // The command name in parentheses may itself hold spaces or ')', so fields are counted
        // from past the last ')' and its space: 0 is the state, 1 the parent, 2 the group; "123 (a
        // b) S 1 123" gives ["S","1","123"].
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 2 && fields[2].toLongLong() == group)
            members << pid.toLongLong();
    }
    return members;
}

// True when some member of the group has exactly this command name; /proc/<pid>/comm holds the
// name without arguments plus a newline, which trimmed() removes.
bool GroupRuns(qint64 group, const QByteArray &command)
{
    for (qint64 pid : GroupMembers(group)) {
        QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
        if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == command)
            return true;
    }
    return false;
}

// Arranges that the next save dialog, the window named SD, is checked to offer only xls as suffix
// and filter and is then accepted with `file`; it must be called before the click that opens it.
void AnswerSD(const QString &file)
{
    AnswerWindow(QStringLiteral("SD"), [file](QWidget *w) {
        auto *sd = qobject_cast<QFileDialog *>(w);
        // QVERIFY and QCOMPARE inside the lambda return only from the lambda, so a failed check
        // marks the test failed without stopping the code that opened the dialog.
        QVERIFY(sd);
        QCOMPARE(sd->defaultSuffix(), QStringLiteral("xls"));
        QCOMPARE(sd->nameFilters(), QStringList{QStringLiteral("*.xls")});
        AcceptFile(sd, file);
    });
}

} // namespace

void ExcelReportTest::initTestCase()
{
    // The office start is timed and logged once; every case then reuses this instance.
    QElapsedTimer t;
    t.start();
    TCalcOffice::Instance().Start();
    qInfo("office started in %lld ms", t.elapsed());
    // From here on, anything the program opens with a file URL goes to urls.open.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &urls, "open");
}

void ExcelReportTest::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // The group is read before Kill so the wait below can check that every process in it has
    // ended, not only the main one.
    const qint64 group = TCalcOffice::Instance().ProcessGroup();
    TCalcOffice::Instance().Kill();
    // Polls until the group is empty or QTRY_VERIFY's default timeout passes.
    QTRY_VERIFY(GroupMembers(group).isEmpty());
}

// Each row gives the file name to save as, the ration as shown, and the expected Describe() text
// for selected cells; unlisted cells are not checked.
void ExcelReportTest::sheet_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<TShownRation>("rac");
    QTest::addColumn<Looks>("expected");

    // Read back in the notation of the formats' locale, the comma one of the test; texts
    // that could pass for numbers or times come back marked as text ("@"), so that a
    // spreadsheet does not turn them into numbers.
    const QString none = QStringLiteral(" [General] auto fill auto -");
    // Shared tails of the expected looks: a plain grid cell, the meal subtotal, the day total and
    // the energy share row, each with font colour, bold, fill and all four edges.
    const QString grid = QStringLiteral(" fill auto LTRB");
    const QString sub = QStringLiteral(" #0000ff b fill #ffff99 LTRB");
    const QString total = QStringLiteral(" #ff0000 b fill #ccffcc LTRB");
    const QString shares = QStringLiteral(" #008000 b fill #ccffcc LTRB");

    QTest::newRow("one entry with its subtotal, Б, Ж, У shown")
        << QStringLiteral("Понедельник.xls") << OneEntry(true)
        << Looks{{"B2", "T 'Понедельник' [General] auto b fill auto -"},
                 {"B3", "T 'Время' [General] auto b" + grid},
                 {"G3", "T 'Б' [General] auto b fill #ffff99 LTRB"},
                 {"I3", "T 'У' [General] auto b fill #ffff99 LTRB"},
                 {"B4", "T '08:00' [@] auto" + grid},
                 {"C4", "T 'Гречка' [General] auto" + grid},
                 {"D4", "T '150г' [General] auto" + grid},
                 {"E4", "T '150' [@] auto" + grid},
                 {"F4", "V '375,0' [0,0] auto" + grid},
                 {"G4", "V '18,9' [0,0] auto" + grid},
                 {"I4", "V '93,0' [0,0] auto" + grid},
                 {"J4", "- ''" + none},
                 {"B5", "- '' [General]" + sub},
                 {"D5", "T 'Итого за прием:' [General]" + sub},
                 {"E5", "T '150' [@]" + sub},
                 {"F5", "V '375,0' [0,0]" + sub},
                 {"I5", "V '93,0' [0,0]" + sub},
                 {"B6", "- '' [General]" + total},
                 {"D6", "T 'Итого:' [General]" + total},
                 {"E6", "T '150г' [General]" + total},
                 {"F6", "T '375,0кк' [General]" + total},
                 {"G6", "T '18,9г' [General]" + total},
                 {"I6", "T '93,0г' [General]" + total},
                 {"B7", "- '' [General]" + shares},
                 {"G7", "T '15,3%' [0,0%]" + shares},
                 {"H7", "T '9,2%' [0,0%]" + shares},
                 {"I7", "T '75,5%' [0,0%]" + shares},
                 {"B8", "- ''" + none}};
    QTest::newRow("Б, Ж, У hidden: the sheet ends at F")
        << QStringLiteral("Понедельник.xls") << OneEntry(false)
        << Looks{{"F3", "T 'ккал' [General] auto b" + grid},
                 {"G3", "- '' [General] auto b fill auto -"},
                 {"I3", "- '' [General] auto b fill auto -"},
                 {"F4", "V '375,0' [0,0] auto" + grid},
                 {"G4", "- ''" + none},
                 {"F5", "V '375,0' [0,0]" + sub},
                 {"G5", "- ''" + none},
                 {"F6", "T '375,0кк' [General]" + total},
                 {"G6", "- ''" + none},
                 {"G7", "- ''" + none}};
    // Zero Б, Ж, У give no energy to divide, so each share cell holds the text ?% under the
    // percent format.
    QTest::newRow("no energy: no shares")
        << QStringLiteral("Ноль.xls") << OneEntry(true, "0,0", "0,0", "0,0")
        << Looks{{"G4", "V '0,0' [0,0] auto" + grid},
                 {"G7", "T '?%' [0,0%]" + shares},
                 {"H7", "T '?%' [0,0%]" + shares},
                 {"I7", "T '?%' [0,0%]" + shares}};
    // Only a lower-case .xls is dropped from the title: Отчет.XLS appears whole in B2.
    QTest::newRow("title keeps an extension in capitals")
        << QStringLiteral("Отчет.XLS") << OneEntry(true)
        << Looks{{"B2", "T 'Отчет.XLS' [General] auto b fill auto -"}};
}

void ExcelReportTest::sheet()
{
    QFETCH(QString, file);
    QFETCH(TShownRation, rac);
    QFETCH(Looks, expected);
    // The report takes its template from 1.xls in this folder, as the message in missingTemplate
    // shows.
    TestFolder folder(TestFolder::NoDb);
    QVERIFY(QFile::copy(Template(), folder.File(QStringLiteral("1.xls"))));
    // An existing file is replaced without a question.
    QFile old(folder.File(file));
    // Three bytes of old content, so the read-back below fails if the workbook did not replace
    // them.
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
    old.close();

    // Written synchronously through the shared office; an exception fails the row.
    ExcelReport(TCalcOffice::Instance(), rac, folder.File(file));

    // The saved file is reopened through the same office, so looks are compared as the spreadsheet
    // reads them.
    std::unique_ptr<TCalcDoc> doc = TCalcOffice::Instance().Open(folder.File(file));
    // The cell name on both sides makes a mismatch report which cell differed.
    for (const auto &[cell, look] : expected)
        QCOMPARE(cell + QStringLiteral(": ") + Describe(doc->Look(cell)),
                 cell + QStringLiteral(": ") + look);
    // A real Excel 97–2003 workbook: a compound document file.
    QFile saved(folder.File(file));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // Only the first eight bytes are compared, enough to tell the workbook format from text or
    // another file.
    QCOMPARE(saved.read(8), QByteArray::fromHex("d0cf11e0a1b11ae1"));
}

void ExcelReportTest::failureAfterOpeningLeavesNoFile_data()
{
    // A null array means the name did not exist before; otherwise it is the content written there
    // first.
    QTest::addColumn<QByteArray>("before");
    QTest::newRow("a new name") << QByteArray();
    QTest::newRow("a file of the user's") << QByteArray("old");
}

// What fails while the sheet is written leaves the chosen name as it was, and nothing else
// behind in the folder.
void ExcelReportTest::failureAfterOpeningLeavesNoFile()
{
    QFETCH(QByteArray, before);
    TestFolder folder(TestFolder::NoDb);
    QVERIFY(QFile::copy(Template(), folder.File(QStringLiteral("1.xls"))));
    // A kcal cell that is not a number makes the report throw EConvertError after the office has
    // begun writing.
    TShownRation rac = OneEntry(true);
    rac.rows[0].cells[CellKkal] = QStringLiteral("много");
    const QString file = folder.File(QStringLiteral("Сломанный.xls"));
    // isNull, not isEmpty, tells the two rows apart: QByteArray() is null.
    if (!before.isNull()) {
        QFile old(file);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write(before) == before.size());
    }
    QVERIFY_THROWS_EXCEPTION(EConvertError, ExcelReport(TCalcOffice::Instance(), rac, file));
    QFile after(file);
    // A missing file reads as a null array, so the first row passes only if nothing was created
    // and the second only if the old bytes remain.
    QCOMPARE(after.open(QIODevice::ReadOnly) ? after.readAll() : QByteArray(), before);
    QStringList expected{QStringLiteral("1.xls")};
    if (!before.isNull())
        expected << QStringLiteral("Сломанный.xls");
    // Hidden files count too, so any temporary file left beside the chosen name fails the case;
    // the list is sorted by name.
    QCOMPARE(QDir(folder.Path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
}

void ExcelReportTest::buttonSavesAndOpens()
{
    FormsFixture forms;
    QVERIFY(QFile::copy(Template(), forms.folder.File(QStringLiteral("1.xls"))));
    // urls is shared by all cases, so it is emptied before counting what this one opens.
    urls.opened.clear();

    // A name typed without extension gets ".xls"; the title loses it.
    AnswerSD(forms.folder.File(QStringLiteral("Вторник")));
    // The click runs the whole flow: the save dialog, writing through the office, then opening the
    // file through the URL handler.
    ButExcelClick(fMain, OneEntry(true));

    const QString file = forms.folder.File(QStringLiteral("Вторник.xls"));
    // Exactly one URL: the saved workbook, with .xls added.
    QCOMPARE(urls.opened, QList<QUrl>{QUrl::fromLocalFile(file)});
    std::unique_ptr<TCalcDoc> doc = TCalcOffice::Instance().Open(file);
    QCOMPARE(doc->Look(QStringLiteral("B2")).text, QStringLiteral("Вторник"));
    QCOMPARE(doc->Look(QStringLiteral("C4")).text, QStringLiteral("Гречка"));

    // With an empty list nothing is asked, written or started.
    ButExcelClick(fMain, TShownRation());
    // Still one URL: the empty ration opened no dialog and wrote nothing, so nothing new was
    // opened.
    QCOMPARE(urls.opened.size(), 1);
}

void ExcelReportTest::missingTemplate()
{
    FormsFixture forms;
    urls.opened.clear();
    QString message;
    // The save dialog is still shown and answered; the missing template appears only afterwards,
    // as a message window.
    AnswerSD(forms.folder.File(QStringLiteral("Среда.xls")));
    // Pressing ОК closes the modal message; its captured text is checked after the click returns.
    AnswerWindow(QStringLiteral("FMessage"), [&](QWidget *w) {
        message = ModalText(w);
        PressButton(w, QStringLiteral("ОК"));
    });
    ButExcelClick(fMain, OneEntry(true));

    // The message is the connection text followed by the full path of the expected template.
    QCOMPARE(
        message,
        ExcelConnectText +
            QStringLiteral("Файл %1 не найден.").arg(forms.folder.File(QStringLiteral("1.xls"))));
    // After the failure nothing is opened and no workbook is left under the chosen name.
    QVERIFY(urls.opened.isEmpty());
    QVERIFY(!QFile::exists(forms.folder.File(QStringLiteral("Среда.xls"))));
}

// A session without a UTF-8 locale (LANG=C): the office still reads the Cyrillic names of the
// program's folder, which holds the template, and of the folder the report goes to. The
// program's own start under that locale counts, so the check runs in a copy of this test
// started so.
void ExcelReportTest::cyrillicFoldersWithoutUtf8Locale()
{
    // Outside a LANG=C session without LC_ALL, the case reruns only itself in a child copy of this
    // binary with LC_ALL and LC_CTYPE removed and LANG=C, and passes or fails by that child's
    // result.
    if (qgetenv("LANG") != "C" || qEnvironmentVariableIsSet("LC_ALL")) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("LC_ALL"));
        env.remove(QStringLiteral("LC_CTYPE"));
        env.insert(QStringLiteral("LANG"), QStringLiteral("C"));
        QProcess copy;
        copy.setProcessEnvironment(env);
        copy.setProcessChannelMode(QProcess::MergedChannels);
        copy.start(QCoreApplication::applicationFilePath(),
                   {QString::fromLatin1(QTest::currentTestFunction())});
        // Two minutes leave the child time for its own office start.
        QVERIFY(copy.waitForFinished(120000));
        // On failure the child's merged output becomes the message.
        QVERIFY2(copy.exitStatus() == QProcess::NormalExit && copy.exitCode() == 0,
                 copy.readAll().constData());
        return;
    }
    TestFolder folder(TestFolder::NoDb);
    const QString program = folder.File(QStringLiteral("Сытомир"));
    const QString reports = folder.File(QStringLiteral("Отчёты за неделю"));
    QVERIFY(QDir().mkpath(program) && QDir().mkpath(reports));
    QVERIFY(QFile::copy(Template(), program + QStringLiteral("/1.xls")));
    // The program's folder is now the Cyrillic one, so the template is read from a non-ASCII path.
    SetAppDir(program);
    const QString file = reports + QStringLiteral("/Понедельник.xls");

    ExcelReport(TCalcOffice::Instance(), OneEntry(true), file);

    std::unique_ptr<TCalcDoc> doc = TCalcOffice::Instance().Open(file);
    QCOMPARE(doc->Look(QStringLiteral("B2")).text, QStringLiteral("Понедельник"));
    QCOMPARE(doc->Look(QStringLiteral("C4")).text, QStringLiteral("Гречка"));
}

void ExcelReportTest::officeEndsWithProgram_data()
{
    // true ends the helper with SIGKILL; false asks it to end by writing a newline.
    QTest::addColumn<bool>("killed");
    QTest::newRow("the program ends") << false;
    QTest::newRow("the program is killed") << true;
}

void ExcelReportTest::officeEndsWithProgram()
{
    QFETCH(bool, killed);
    QProcess helper;
    // The helper prints its office's process group on its first line, then waits on stdin before
    // ending normally.
    helper.start(QString::fromUtf8(OFFICE_LIFETIME_HELPER), {});
    QVERIFY(helper.waitForReadyRead(20000));
    const qint64 group = helper.readLine().trimmed().toLongLong();
    QVERIFY(group > 0);
    // Waits up to 30 s until the office's binary runs in that group, so the ending below is tested
    // against a live office.
    QTRY_VERIFY_WITH_TIMEOUT(GroupRuns(group, "soffice.bin"), 30000);

    if (killed)
        ::kill(pid_t(helper.processId()), SIGKILL);
    else
        helper.write("\n");
    QVERIFY(helper.waitForFinished(20000));
    // The exit code is compared only after a normal end.
    if (!killed)
        QCOMPARE(helper.exitCode(), 0);
    // In both rows no process of the office's group may remain after 10 s.
    QTRY_VERIFY_WITH_TIMEOUT(GroupMembers(group).isEmpty(), 10000);
}

SYTOMIR_GUI_TEST_MAIN(ExcelReportTest)
#include "ExcelReportTest.moc"
