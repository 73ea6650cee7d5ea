// The diary of a period handed on: the table file read back by Python's csv module and by the
// program's own reader, every value as written, names holding the separator, quotes and line
// breaks among them; the document printed to PDF and read back by poppler's tools.
#include "DiaryExport.h"
#include "Csv.h"
#include "DiaryData.h"
#include "DiaryPrint.h"
#include "Norma.h"
#include "TestSupport.h"
#include "UDM.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

namespace {

const QDate Day1(2026, 12, 1);
const QDate Day2(2026, 12, 2);
const QDate Day5(2026, 12, 5);

// Runs a tool and returns what it wrote, failing the test when it did not end well.
QString Run(const QString &program, const QStringList &args, const QByteArray &input = {})
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(10000))
        return QStringLiteral("<%1 did not start>").arg(program);
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(60000);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>")
            .arg(program, QString::fromUtf8(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The records of a table file as Python's csv module reads it, with Excel's dialect and ';'.
QList<QStringList> PythonRecords(const QString &file)
{
    const QString script =
        QStringLiteral("import csv, json, sys\n"
                       "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                       "    print(json.dumps(list(csv.reader(f, delimiter=';'))))\n");
    const QString out = Run(QStringLiteral("python3"), {QStringLiteral("-c"), script, file});
    QList<QStringList> records;
    for (const QJsonValue &row : QJsonDocument::fromJson(out.toUtf8()).array()) {
        QStringList record;
        for (const QJsonValue &field : row.toArray())
            record << field.toString();
        records << record;
    }
    return records;
}

// The cells of one CSV record as the reader gives them back, written with '|' between them
// (the names hold ';', ',' and quotes).
QStringList Cells(const char *record)
{
    return QString::fromUtf8(record).split(QLatin1Char('|'));
}

} // namespace

class DiaryExportTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void csvRecords_data();
    void csvRecords();
    void csvOpensAsARussianSpreadsheetExpects();
    void emptyDaysAreLeftOut();
    void pdfWrittenAndReadable();

private:
    // Two days over the starter catalogue with products renamed to what a table file must
    // quote: a glass of milk and grams of another at 08:00, grams at 13:30 on the first day;
    // a weight alone on the second; nothing on the days between; an entry and a note on the
    // fifth.
    void FillPeriod();
    std::unique_ptr<DataFixture> data;
};

void DiaryExportTest::init()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    data = std::make_unique<DataFixture>(TestFolder::ShippedDb);
}

void DiaryExportTest::cleanup()
{
    data.reset();
}

void DiaryExportTest::FillPeriod()
{
    SqlExec(data->Db(), QStringLiteral("UPDATE tab_prod SET naim_prod=? WHERE id_prod=1"),
            {QStringLiteral("Молоко; \"Домик\"\nв деревне")});
    SqlExec(data->Db(), QStringLiteral("UPDATE tab_prod SET naim_prod=? WHERE id_prod=3"),
            {QStringLiteral("Кефир, 2,5%")});
    WriteDenRacion(Day1, {PortionsEntry("08:00", 1, 2, 1.5, 300, {105.25, 9, 4.5, 14.1}),
                          GramsEntry("08:00", 3, 150, {78, 4.35, 3.75, 6}),
                          GramsEntry("13:30", 5, 250, {130.04, 7, 2.5, 20})});
    WriteDenVes(Day2, 81.4);
    WriteDenRacion(Day5, {GramsEntry("09:15", 5, 100, {52, 2.8, 1, 8})});
    WriteDenZametka(Day5, QStringLiteral("Гуляли; \"долго\""));
}

void DiaryExportTest::csvRecords_data()
{
    QTest::addColumn<int>("record");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("header") << 0 << DiaryCsvColumns();
    QTest::newRow("portions, quoted name")
        << 1
        << Cells(
               "01.12.2026|08:00|1|Молоко; \"Домик\"\nв деревне|1,5 * стакан 200 мл|300|105,3|9,0|"
               "4,5|14,1||");
    QTest::newRow("grams, same meal, comma in name")
        << 2 << Cells("01.12.2026|08:00|1|Кефир, 2,5%|150г|150|78,0|4,4|3,8|6,0||");
    QTest::newRow("second meal")
        << 3 << Cells("01.12.2026|13:30|2|Молоко 3,5%|250г|250|130,0|7,0|2,5|20,0||");
    QTest::newRow("weight alone") << 4 << Cells("02.12.2026||||||||||81,4|");
    QTest::newRow("meals numbered from 1 each day")
        << 5 << Cells("05.12.2026|09:15|1|Молоко 3,5%|100г|100|52,0|2,8|1,0|8,0||");
    QTest::newRow("note after the entries") << 6 << Cells("05.12.2026|||||||||||Гуляли; \"долго\"");
}

void DiaryExportTest::csvRecords()
{
    QFETCH(int, record);
    QFETCH(QStringList, expected);
    FillPeriod();
    const QByteArray bytes = DiaryCsv(ReadPeriod(Day1, Day5));
    const QString file = data->folder.File(QStringLiteral("дневник.csv"));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(bytes);
    out.close();
    const QList<QStringList> python = PythonRecords(file);
    QCOMPARE(python.size(), 7);
    QCOMPARE(python.at(record), expected);
    const QList<QStringList> own = ParseCsv(DecodeText(bytes).text, QLatin1Char(';'));
    QCOMPARE(own.size(), 7);
    QCOMPARE(own.at(record), expected);
}

void DiaryExportTest::csvOpensAsARussianSpreadsheetExpects()
{
    FillPeriod();
    const QByteArray bytes = DiaryCsv(ReadPeriod(Day1, Day1));
    QVERIFY(bytes.startsWith("\xef\xbb\xbf"));
    const TDecodedText decoded = DecodeText(bytes);
    QCOMPARE(decoded.encoding, TTextEncoding::Utf8);
    QVERIFY(!decoded.text.startsWith(QChar(0xfeff)));
    // Every record ends with CR LF, a line break inside a quoted name is kept as it was.
    QCOMPARE(decoded.text.count(QStringLiteral("\r\n")), 4);
    QCOMPARE(GuessCsvSeparator(decoded.text), QLatin1Char(';'));
}

void DiaryExportTest::emptyDaysAreLeftOut()
{
    FillPeriod();
    QList<QDate> dates;
    for (const TDen &den : ReadPeriod(Day1, Day5))
        dates << den.date;
    QCOMPARE(dates, (QList<QDate>{Day1, Day2, Day5}));
    QVERIFY(ReadPeriod(Day2.addDays(1), Day5.addDays(-1)).isEmpty());
}

void DiaryExportTest::pdfWrittenAndReadable()
{
    FillPeriod();
    // Enough days for several pages.
    for (int d = 10; d <= 31; ++d)
        WriteDenRacion(QDate(2026, 12, d), {GramsEntry("08:00", 5, 100, {52, 2.8, 1, 8}),
                                            GramsEntry("12:00", 3, 200, {104, 5.8, 5, 8}),
                                            GramsEntry("19:00", 5, 300, {156, 8.4, 3, 24})});
    TNorma norma;
    norma.kkal = 2000;
    const QList<TDen> days = ReadPeriod(Day1, QDate(2026, 12, 31));
    const QString heading =
        QStringLiteral("Дневник питания ") + PeriodText(Day1, QDate(2026, 12, 31));
    const QString file = data->folder.File(QStringLiteral("дневник.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(QPageSize(QPageSize::A4));
    PrintDocument(&printer, DiaryDocument(days, norma), heading);

    const QString info = Run(QStringLiteral("pdfinfo"), {file});
    const QRegularExpressionMatch pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    QVERIFY2(pages.hasMatch(), qPrintable(info));
    const int count = pages.captured(1).toInt();
    QVERIFY2(count >= 2, qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral("A4")), qPrintable(info));

    const QString text =
        Run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    QCOMPARE(text.count(heading), count);
    for (int p = 1; p <= count; ++p)
        QVERIFY2(text.contains(QStringLiteral("Страница %1 из %2").arg(p).arg(count)),
                 qPrintable(QString::number(p)));
    for (const QString &shown :
         {QStringLiteral("Вторник, 01.12.2026"), QStringLiteral("Кефир, 2,5%"),
          QStringLiteral("Итого за прием:"), QStringLiteral("Вес: 81,4 кг"),
          QStringLiteral("Заметка: Гуляли; \"долго\""), QStringLiteral("От нормы"),
          QStringLiteral("Четверг, 31.12.2026")})
        QVERIFY2(text.contains(shown), qPrintable(shown));
}

QTEST_MAIN(DiaryExportTest)
#include "DiaryExportTest.moc"
