// The diary's export commands as the user meets them: "Экспорт в CSV…", "Экспорт в PDF…" and
// "Печать…" each ask for the period (the calendar's month at first, a period ending before it
// starts refused in the dialog), then for the file or in the print preview, and say what was
// written or that the period holds nothing.
#include "GuiSupport.h"

#include "DiaryData.h"
#include "Forms.h"
#include "UDnevnik.h"
#include "UMain.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QtTest>

#include <memory>

namespace {

// The day that init records an entry on, with a weight on the day after; both fall in November
// 2026, so the period the dialog offers for the shown month runs from 1 to 30 November.
const QDate Day(2026, 11, 10);

// Answers the period dialog: checks the days it offers, then presses OK.
void AnswerPeriod(QDate *first, QDate *last, std::function<void()> next)
{
    // The handler is captured by value, so the pointers and `next` are copied into it and the
    // caller's dates must still be alive when the dialog opens.
    AnswerNextModal([=](QWidget *w) {
        QCOMPARE(w->objectName(), QStringLiteral("fPeriod"));
        *first = Child<QDateEdit>(w, "DateS")->date();
        *last = Child<QDateEdit>(w, "DatePo")->date();
        // `next` runs before OK is pressed, so the answer to the window that OK opens, a save
        // dialog, a preview or a message, is already waiting when that window appears.
        if (next)
            next();
        Click(w, "ButOK");
    });
}

// Answers a save dialog with `path`, then the message saying what was written.
void AnswerFile(const QString &path, QString *said)
{
    // The save dialog is expected next; `path` and `said` are copied into the handler.
    AnswerNextModal([=](QWidget *w) {
        auto *sd = qobject_cast<QFileDialog *>(w);
        QVERIFY(sd);
        // The message's answer is queued before the file is accepted, because accepting it is what
        // writes the file and brings the message up.
        AnswerNextModal([=](QWidget *box) {
            *said = ModalText(box);
            box->close();
        });
        AcceptFile(sd, path);
    });
}

} // namespace

class DiaryExportWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void csvOfTheShownMonth();
    void pdfOfTheShownMonth();
    void printShowsThePages();
    void backwardsPeriodRefused();
    void emptyPeriodSaid();

private:
    // The page shown by the calendar sets the period the export dialog offers: a page of November
    // 2026 gives 01.11.2026 to 30.11.2026.
    void OpenOnMonth(const QDate &month)
    {
        Click(fMain, "ButDnevnik");
        QVERIFY(fDnevnik->isVisible());
        Child<QCalendarWidget>(fDnevnik, "CalDnevnik")->setCurrentPage(month.year(), month.month());
    }
    std::unique_ptr<FormsFixture> fixture;
};

void DiaryExportWindowTest::init()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // The entries are written after the fixture exists, so they go into the fixture's copy of the
    // shipped database.
    fixture = std::make_unique<FormsFixture>(TestFolder::ShippedDb);
    WriteDenRacion(Day, {GramsEntry("08:00", 1, 200, {70, 6, 1, 9.6})});
    WriteDenVes(Day.addDays(1), 80.5);
    fMain->show();
    QVERIFY(QTest::qWaitForWindowExposed(fMain));
}

void DiaryExportWindowTest::cleanup()
{
    fixture.reset();
}

void DiaryExportWindowTest::csvOfTheShownMonth()
{
    OpenOnMonth(Day);
    const QString path = fixture->folder.File(QStringLiteral("ноябрь.csv"));
    QDate first, last;
    QString said;
    // All the answers are queued before the click, because the period dialog, the save dialog and
    // the message open one after another from that single press.
    AnswerPeriod(&first, &last, [&] { AnswerFile(path, &said); });
    Click(fDnevnik, "ButCsv");
    QCOMPARE(first, QDate(2026, 11, 1));
    QCOMPARE(last, QDate(2026, 11, 30));
    QCOMPARE(said, QStringLiteral("Дневник с 01.11.2026 по 30.11.2026 записан в файл "
                                  "«ноябрь.csv»."));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Each record ends with CR LF, so splitting leaves an empty last element; mid(1) drops the
    // header.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    QCOMPARE(lines.mid(1),
             (QStringList{"10.11.2026;08:00;1;Молоко 0,5%;200г;200;70,0;6,0;1,0;9,6;;",
                          "11.11.2026;;;;;;;;;;80,5;", ""}));
}

void DiaryExportWindowTest::pdfOfTheShownMonth()
{
    OpenOnMonth(Day);
    const QString path = fixture->folder.File(QStringLiteral("ноябрь.pdf"));
    QDate first, last;
    QString said;
    AnswerPeriod(&first, &last, [&] { AnswerFile(path, &said); });
    Click(fDnevnik, "ButPdf");
    QCOMPARE(said, QStringLiteral("Дневник с 01.11.2026 по 30.11.2026 записан в файл "
                                  "«ноябрь.pdf»."));
    QProcess text;
    // The "-" argument makes pdftotext write the text to standard output.
    text.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(60000));
    const QString shown = QString::fromUtf8(text.readAllStandardOutput());
    for (const QString &part :
         {QStringLiteral("Дневник питания с 01.11.2026 по 30.11.2026"),
          QStringLiteral("Вторник, 10.11.2026"), QStringLiteral("Молоко 0,5%"),
          QStringLiteral("Вес: 80,5 кг"), QStringLiteral("Страница 1 из 1")})
        QVERIFY2(shown.contains(part), qPrintable(part));
}

void DiaryExportWindowTest::printShowsThePages()
{
    OpenOnMonth(Day);
    QDate first, last;
    QString title;
    int pages = 0;
    AnswerPeriod(&first, &last, [&] {
        AnswerNextModal([&](QWidget *w) {
            auto *preview = qobject_cast<QPrintPreviewDialog *>(w);
            QVERIFY(preview);
            title = preview->windowTitle();
            // Events are processed so the preview lays out its pages before their count is read.
            QApplication::processEvents();
            if (auto *widget = preview->findChild<QPrintPreviewWidget *>())
                pages = widget->pageCount();
            // The preview is rejected, so nothing is printed.
            preview->reject();
        });
    });
    Click(fDnevnik, "ButPechat");
    QCOMPARE(title, QStringLiteral("Печать: Дневник питания с 01.11.2026 по 30.11.2026"));
    QCOMPARE(pages, 1);
}

void DiaryExportWindowTest::backwardsPeriodRefused()
{
    OpenOnMonth(Day);
    QString note;
    bool stayed = false;
    // AnswerPeriod is not used here because the dialog has to stay open after OK: the end date is
    // set before the start, the note is read, and Отмена then ends the command.
    AnswerNextModal([&](QWidget *w) {
        Child<QDateEdit>(w, "DatePo")->setDate(QDate(2026, 10, 31));
        Click(w, "ButOK");
        note = Child<QLabel>(w, "LabOshibka")->text();
        stayed = w->isVisible();
        Click(w, "ButOtmena");
    });
    Click(fDnevnik, "ButCsv");
    QCOMPARE(note, QStringLiteral("Последний день периода раньше первого."));
    QVERIFY(stayed);
}

void DiaryExportWindowTest::emptyPeriodSaid()
{
    // September 2026 holds no record, so no save dialog opens and the message is the next window
    // after the period dialog.
    OpenOnMonth(QDate(2026, 9, 1));
    QDate first, last;
    QString said;
    AnswerPeriod(&first, &last, [&] {
        AnswerNextModal([&](QWidget *box) {
            said = ModalText(box);
            box->close();
        });
    });
    Click(fDnevnik, "ButPdf");
    QCOMPARE(said, QStringLiteral("В дневнике с 01.09.2026 по 30.09.2026 ничего не записано."));
}

SYTOMIR_GUI_TEST_MAIN(DiaryExportWindowTest)
#include "DiaryExportWindowTest.moc"
