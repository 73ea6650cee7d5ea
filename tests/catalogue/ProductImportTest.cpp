// Products brought in from a table: each row of a file judged (new, stored already, or wrong
// and why) over a table of bad inputs; the encoding and the separator found from the text; the
// rows written with their measures as the measures dialog makes them, in one transaction that
// leaves nothing behind when a statement fails.
#include "ProductImport.h"
#include "CatalogueData.h"
#include "Errors.h"
#include "TestSupport.h"

#include <QLocale>
#include <QProcess>
#include <QStringEncoder>
#include <QtTest>

namespace {

const QByteArray Head = "Название;Ккал;Б;Ж;У;Меры\r\n";

// Gives the UTF-8 bytes of a text, the form most tests hand to PlanImport as file contents.
QByteArray Utf8(const QString &text)
{
    return text.toUtf8();
}

} // namespace

class ProductImportTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void rows_data();
    void rows();
    void fileWithoutItsColumns_data();
    void fileWithoutItsColumns();
    void encodingAndSeparator_data();
    void encodingAndSeparator();
    void skipOrUpdateAStoredName();
    void writtenAsTheEditorsWrite();
    void updateKeepsTheProductAndItsMeasures();
    void failingWriteLeavesNothing();
    void spreadsheet_data();
    void spreadsheet();

private:
    // A fresh copy of the shipped database for each test function, made in init and dropped in
    // cleanup, so the writes of one test never reach the next.
    std::unique_ptr<DataFixture> data;
    // Runs a query on the fixture's database and returns its first value as an int; used for row
    // counts taken before and after a write.
    int Count(const QString &sql) const { return SqlColumn(data->Db(), sql).value(0).toInt(); }
};

void ProductImportTest::init()
{
    // Every test runs under the Russian locale, the one the expected messages and decimal commas
    // are written for.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    data = std::make_unique<DataFixture>(TestFolder::ShippedDb);
}

void ProductImportTest::cleanup()
{
    data.reset();
}

void ProductImportTest::rows_data()
{
    // Each row gives one record placed after Head, the action ImportAction must give it when
    // stored names are skipped, and the exact error text, empty for a good record.
    QTest::addColumn<QString>("record");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("error");
    // The actions are kept as int so that they fit a test column and compare with the int cast in
    // rows.
    const int New = int(TImportAction::New), Error = int(TImportAction::Error),
              Skip = int(TImportAction::Skip);
    QTest::newRow("good") << "Тыква печёная;28;1,3;0,3;7,7" << New << "";
    // A point is accepted as the decimal separator as well as the comma.
    QTest::newRow("point as separator") << "Тыква печёная;28.5;1.3;0;7" << New << "";
    // Empty Б, Ж and У leave those values unknown without an error; only the name and the kcal are
    // required.
    QTest::newRow("unknown Б Ж У") << "Тыква печёная;28;;;" << New << "";
    // The catalogue holds this name with a capital letter; the match ignores case, so the row is
    // skipped rather than added.
    QTest::newRow("stored name, any case") << "молоко 3,5%;61;3;3,5;4,7" << Skip << "";
    // Only three fields: the first missing column, Ж, is the one named in the error.
    QTest::newRow("short record") << "Тыква;28;1" << Error << "В строке нет столбца «Ж».";
    // A name made only of spaces counts as no name.
    QTest::newRow("no name") << " ;28;1;0;7" << Error << "Не указано название.";
    QTest::newRow("no kcal") << "Тыква;;1;0;7" << Error << "Не указаны ккал.";
    QTest::newRow("text for kcal")
        << "Тыква;много;1;0;7" << Error << "В столбце «Ккал» не число: «много».";
    // A value holding both a point and a comma is refused rather than read as a grouped thousand.
    QTest::newRow("both separators")
        << "Тыква;1.000,5;1;0;7" << Error << "В столбце «Ккал» не число: «1.000,5».";
    QTest::newRow("negative") << "Тыква;28;1;-0,5;7" << Error
                              << "В столбце «Ж» отрицательное число.";
    // The kcal bound is inclusive: 901 fails here while 900 passes in the next row.
    QTest::newRow("absurd kcal") << "Тыква;901;1;0;7" << Error
                                 << "901 ккал на 100 г не бывает: больше 900.";
    QTest::newRow("900 kcal is fat") << "Масло топлёное;900;0;99,9;0" << New << "";
    // 101 g of protein in 100 g fails; each of Б, Ж and У is bounded by 100 on its own, and their
    // sum is checked in the last row.
    QTest::newRow("absurd grams") << "Тыква;28;101;0;7" << Error
                                  << "В столбце «Б» больше 100 г на 100 г продукта.";
    // A measure must be written as name=whole grams above zero: a missing value, 3.5 and 0 all
    // fail with the same text.
    QTest::newRow("measure without grams")
        << "Тыква печёная;28;1;0;7;долька" << Error
        << "Мера «долька» не в виде «стакан=200» (граммы целым числом).";
    QTest::newRow("measure in fractions")
        << "Тыква печёная;28;1;0;7;долька=3.5" << Error
        << "Мера «долька=3.5» не в виде «стакан=200» (граммы целым числом).";
    QTest::newRow("measure of nothing")
        << "Тыква печёная;28;1;0;7;долька=0" << Error
        << "Мера «долька=0» не в виде «стакан=200» (граммы целым числом).";
    // Several measures are separated by commas, and spaces around = are allowed.
    QTest::newRow("measures") << "Тыква печёная;28;1;0;7;долька=35, ломоть = 120" << New << "";
    // 40 + 40 + 40 = 120 g, over 100 g in total even though each value alone is below 100.
    QTest::newRow("sum over 100") << "Тыква;28;40;40;40" << Error
                                  << "Б, Ж и У вместе больше 100 г на 100 г продукта.";
}

void ProductImportTest::rows()
{
    QFETCH(QString, record);
    QFETCH(int, action);
    QFETCH(QString, error);
    // The file itself is well formed, so plan.error stays empty and the record's own fault goes to
    // row.error.
    const TImportPlan plan = PlanImport(Head + Utf8(record) + "\r\n", ReadImportCatalogue());
    QCOMPARE(plan.error, QString());
    QCOMPARE(plan.rows.size(), 1);
    const TImportRow &row = plan.rows.constFirst();
    QCOMPARE(row.line, 2);
    QCOMPARE(row.error, error);
    // false: a row matching a stored name is skipped, not updated.
    QCOMPARE(int(ImportAction(row, false)), action);
}

void ProductImportTest::fileWithoutItsColumns_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("missing");
    // Empty input has no header line at all.
    QTest::newRow("empty") << QByteArray() << "В файле нет ни одной строки.";
    QTest::newRow("no Ж") << QByteArray("Название;Ккал;Б;У\r\nТыква;28;1;7\r\n") << "«Ж»";
    // A file that starts with data takes that line as its header, so all five required column
    // names are reported missing.
    QTest::newRow("data for a header")
        << QByteArray("Тыква;28;1;0;7\r\n") << "«Название», «Ккал», «Б», «Ж», «У»";
}

void ProductImportTest::fileWithoutItsColumns()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, missing);
    const TImportPlan plan = PlanImport(file, ReadImportCatalogue());
    // contains rather than equality: the message only has to name what is missing.
    QVERIFY2(plan.error.contains(missing), qPrintable(plan.error));
    QVERIFY(plan.rows.isEmpty());
}

void ProductImportTest::encodingAndSeparator_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QString>("separator");
    // Header names longer than the bare column names, an extra Группа column and a decimal comma;
    // the rows below write this text in two encodings and two separators.
    const QString text = QStringLiteral("Наименование, шт\tКалорийность (ккал)\tБелки, г\tЖиры, г\t"
                                        "Углеводы, г\tГруппа\tМеры\r\nСырники\t220,5\t14\t9\t"
                                        "20\tЗавтраки\tштука=60, порция=180\r\n");
    QStringEncoder cp1251("windows-1251");
    QTest::newRow("UTF-8, tab") << Utf8(text) << int(TTextEncoding::Utf8) << "\t";
    // A leading UTF-8 byte order mark is accepted and the text is still detected as UTF-8.
    QTest::newRow("UTF-8 with mark")
        << QByteArray("\xef\xbb\xbf") + Utf8(text) << int(TTextEncoding::Utf8) << "\t";
    QTest::newRow("Windows-1251, tab")
        << QByteArray(cp1251.encode(text)) << int(TTextEncoding::Cp1251) << "\t";
    // For the comma separator every field holding a comma is quoted, or loses its comma as the
    // name header does, and the decimal comma becomes a point; tabs turn into commas last, after
    // the quoting, so the quoted commas stay inside their fields.
    QString commas = text;
    commas.replace(QStringLiteral("220,5"), QStringLiteral("220.5"))
        .replace(QStringLiteral("штука=60, порция=180"), QStringLiteral("\"штука=60, порция=180\""))
        .replace(QStringLiteral("Наименование, шт"), QStringLiteral("Наименование"))
        .replace(QStringLiteral("Белки, г"), QStringLiteral("\"Белки, г\""))
        .replace(QStringLiteral("Жиры, г"), QStringLiteral("\"Жиры, г\""))
        .replace(QStringLiteral("Углеводы, г"), QStringLiteral("\"Углеводы, г\""))
        .replace(QLatin1Char('\t'), QLatin1Char(','));
    QTest::newRow("Windows-1251, comma")
        << QByteArray(cp1251.encode(commas)) << int(TTextEncoding::Cp1251) << ",";
}

void ProductImportTest::encodingAndSeparator()
{
    QFETCH(QByteArray, file);
    QFETCH(int, encoding);
    QFETCH(QString, separator);
    const TImportPlan plan = PlanImport(file, ReadImportCatalogue());
    QCOMPARE(plan.error, QString());
    QCOMPARE(int(plan.encoding), encoding);
    QCOMPARE(QString(plan.separator), separator);
    QCOMPARE(plan.rows.size(), 1);
    const TImportRow &row = plan.rows.constFirst();
    QCOMPARE(row.error, QString());
    QCOMPARE(row.product.name, QStringLiteral("Сырники"));
    QCOMPARE(row.product.kkal, std::optional<double>(220.5));
    QCOMPARE(row.product.ugl, std::optional<double>(20));
    // The Группа column gives the name of a group to create, kept as text in the plan.
    QCOMPARE(row.newGroup, QStringLiteral("Завтраки"));
    QCOMPARE(row.measures.size(), 2);
    QCOMPARE(row.measures.at(1).name, QStringLiteral("порция"));
    QCOMPARE(row.measures.at(1).grams, 180);
    // 220,5 * 1,8 = 396,9
    QCOMPARE(row.measures.at(1).kkal, 396.9);
}

void ProductImportTest::skipOrUpdateAStoredName()
{
    const TImportPlan plan = PlanImport(Head + Utf8(QStringLiteral("Молоко 3,5%;60;3;3,5;4,7\r\n"
                                                                   "Тыква мускатная;28;1;0;7\r\n"
                                                                   "ТЫКВА МУСКАТНАЯ;30;1;0;7\r\n")),
                                        ReadImportCatalogue());
    // The first record matches a stored product in the catalogue; same holds that one match, 5.
    QCOMPARE(plan.rows.at(0).same, QList<int>{5});
    QCOMPARE(ImportAction(plan.rows.at(0), false), TImportAction::Skip);
    // The second argument of ImportAction chooses between skipping and updating a row that matches
    // a stored name.
    QCOMPARE(ImportAction(plan.rows.at(0), true), TImportAction::Update);
    QCOMPARE(ImportAction(plan.rows.at(1), true), TImportAction::New);
    QCOMPARE(plan.rows.at(2).error, QStringLiteral("Название повторяет строку 3 файла."));
    // With skipping, only the new Тыква is written; with updating, the milk row is written too;
    // the duplicate row never is.
    QCOMPARE(ImportWrites(plan, false).size(), 1);
    QCOMPARE(ImportWrites(plan, true).size(), 2);
}

void ProductImportTest::writtenAsTheEditorsWrite()
{
    // Counts taken before the import, so the checks below are relative to whatever the shipped
    // catalogue holds.
    const int products = Count(QStringLiteral("SELECT count(*) FROM tab_prod"));
    const int groups = Count(QStringLiteral("SELECT count(*) FROM tab_grup WHERE id_parent=0"));
    // The group Овощи свежие appears in two cases, the Сырок measures are quoted because ; also
    // separates them inside the field, and Каша names no group.
    const TImportPlan plan =
        PlanImport(Utf8(QStringLiteral("Название;Ккал;Б;Ж;У;Группа;Меры\r\n"
                                       "Тыква мускатная;28;1,3;0,3;7,7;Овощи свежие;долька=35\r\n"
                                       "Кабачок молодой;24;0,6;0,3;4,6;овощи свежие;\r\n"
                                       "Сырок;407;8,5;27,8;32;Сыры;\"штука=45;стакан=200\"\r\n"
                                       "Каша;110;3;2;20;;тарелка=250\r\n")),
                   ReadImportCatalogue());
    // false: any row matching a stored name is skipped.
    StoreImport(ImportWrites(plan, false));
    QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM tab_prod")), products + 4);
    // One new group for the two rows naming it in any case, one for the rows naming none; an
    // existing subgroup found by its name.
    QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM tab_grup WHERE id_parent=0")), groups + 2);
    QCOMPARE(SqlColumn(data->Db(),
                       QStringLiteral("SELECT g.naim_grup FROM tab_prod p JOIN tab_grup "
                                      "g ON g.id_grup=p.id_grup WHERE p.naim_prod=?"),
                       {QStringLiteral("Сырок")}),
             QVariantList{QStringLiteral("Сыры")});
    // A row naming no group goes to ImportDefaultGroup.
    QCOMPARE(SqlColumn(data->Db(),
                       QStringLiteral("SELECT g.naim_grup FROM tab_prod p JOIN tab_grup "
                                      "g ON g.id_grup=p.id_grup WHERE p.naim_prod=?"),
                       {QStringLiteral("Каша")}),
             QVariantList{ImportDefaultGroup});
    const int id = SqlColumn(data->Db(),
                             QStringLiteral("SELECT id_prod FROM tab_prod WHERE "
                                            "naim_prod=?"),
                             {QStringLiteral("Тыква мускатная")})
                       .value(0)
                       .toInt();
    // A new product gets its 100 g measure first and then the measures from the file, each with
    // kcal from its grams.
    const QList<TMeraRow> measures = MeasuresOf(id);
    QCOMPARE(measures.size(), 2);
    QCOMPARE(measures.at(0).name, QStringLiteral("100г"));
    QCOMPARE(measures.at(0).kkal, 28.0);
    QCOMPARE(measures.at(1).name, QStringLiteral("долька"));
    // 28 * 0,35 = 9,8
    QCOMPARE(measures.at(1).kkal, 9.8);
    const std::optional<TProduct> p = ReadProduct(id);
    QVERIFY(p);
    QCOMPARE(p->bel, std::optional<double>(1.3));
    QCOMPARE(p->ugl, std::optional<double>(7.7));
}

void ProductImportTest::updateKeepsTheProductAndItsMeasures()
{
    const TImportPlan plan = PlanImport(
        Utf8(QStringLiteral("Название;Ккал;Б;Ж;У;Меры\r\n"
                            "Молоко 0,5%;40;3;0,5;5;\"стакан 200 мл=250;кружка=300\"\r\n")),
        ReadImportCatalogue());
    StoreImport(ImportWrites(plan, true));
    // Product 1 is the stored match for this name; the update keeps its id and its group 2, as the
    // file has no Группа column.
    const std::optional<TProduct> p = ReadProduct(1);
    QVERIFY(p);
    QCOMPARE(p->name, QStringLiteral("Молоко 0,5%"));
    QCOMPARE(p->kkal, std::optional<double>(40));
    QCOMPARE(p->idGrup, 2);
    QList<QStringList> measures;
    for (const TMeraRow &m : MeasuresOf(1))
        measures << QStringList{m.name, QString::number(m.grams), QString::number(m.kkal)};
    // The stored стакан 200 мл keeps its place and takes 250 g from the file, 40 * 2,5 = 100; the
    // stored ст. ложка is kept and recalculated, 40 * 0,15 = 6; кружка is new and comes last, 40 *
    // 3 = 120.
    QCOMPARE(measures, (QList<QStringList>{{"100г", "100", "40"},
                                           {"стакан 200 мл", "250", "100"},
                                           {"ст. ложка", "15", "6"},
                                           {"кружка", "300", "120"}}));
}

void ProductImportTest::failingWriteLeavesNothing()
{
    const int products = Count(QStringLiteral("SELECT count(*) FROM tab_prod"));
    const int measures = Count(QStringLiteral("SELECT count(*) FROM tab_mera"));
    const int groups = Count(QStringLiteral("SELECT count(*) FROM tab_grup"));
    // The trigger aborts only the insert of the measure named кружка, which belongs to the last
    // record, so the new group, the new product and the update have already been executed when the
    // store fails.
    SqlExec(data->Db(), QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tab_mera "
                                       "WHEN NEW.naim_mera='кружка' BEGIN "
                                       "SELECT RAISE(ABORT,'refused'); END"));
    const TImportPlan plan =
        PlanImport(Utf8(QStringLiteral("Название;Ккал;Б;Ж;У;Группа;Меры\r\n"
                                       "Тыква мускатная;28;1;0;7;Овощи свежие;\r\n"
                                       "Молоко 0,5%;40;3;0,5;5;;\r\n"
                                       "Кефир домашний;50;3;2;4;;кружка=300\r\n")),
                   ReadImportCatalogue());
    // With updating, the milk record changes product 1 before the failure.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, StoreImport(ImportWrites(plan, true)));
    // All three tables and the kcal of product 1 are as before: every statement of the store is
    // rolled back together.
    QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM tab_prod")), products);
    QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM tab_mera")), measures);
    QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM tab_grup")), groups);
    QCOMPARE(ReadProduct(1)->kkal, std::optional<double>(35));
}

void ProductImportTest::spreadsheet_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("Calc") << "ods";
    QTest::newRow("Excel") << "xlsx";
    QTest::newRow("Excel 97") << "xls";
}

void ProductImportTest::spreadsheet()
{
    QFETCH(QString, format);
    // The sheet is made by the office program from a table with a quoted name and a fraction.
    const QString csv = data->folder.File(QStringLiteral("таблица.csv"));
    QFile f(csv);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(Utf8(
        QStringLiteral("Название;Ккал;Б;Ж;У;Меры\r\n"
                       "\"Сыр \"\"Ламбер\"\"; 50%\";360,5;24;30;0;\"ломтик=20;кусок=100\"\r\n")));
    f.close();
    QProcess office;
    // The office program gets its own profile inside the test folder and reads the CSV through its
    // text filter with the options given.
    office.start(QStringLiteral("soffice"),
                 {QStringLiteral("--headless"),
                  QStringLiteral("-env:UserInstallation=file://") +
                      data->folder.File(QStringLiteral("profile")),
                  QStringLiteral("--infilter=Text - txt - csv (StarCalc):59,34,76,1"),
                  QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"),
                  data->folder.Path(), csv});
    // Two minutes for the conversion; if no sheet appears, the office program's error output is
    // the failure message.
    QVERIFY(office.waitForFinished(120000));
    const QString sheet = data->folder.File(QStringLiteral("таблица.") + format);
    QVERIFY2(QFile::exists(sheet), office.readAllStandardError().constData());
    // The CSV is removed so that only the sheet is read from here on.
    QFile::remove(csv);
    // The converted file must be recognised as a spreadsheet before ReadImportFile reads it.
    QVERIFY(IsSpreadsheet(sheet));
    const TImportPlan plan = PlanImport(ReadImportFile(sheet), ReadImportCatalogue());
    QCOMPARE(plan.error, QString());
    QCOMPARE(plan.rows.size(), 1);
    const TImportRow &row = plan.rows.constFirst();
    QCOMPARE(row.error, QString());
    // The doubled quotes and the ; inside the quoted name survive the round trip through the
    // sheet.
    QCOMPARE(row.product.name, QStringLiteral("Сыр \"Ламбер\"; 50%"));
    QCOMPARE(row.product.kkal, std::optional<double>(360.5));
    QCOMPARE(row.measures.size(), 2);
    QCOMPARE(row.measures.at(1).grams, 100);
}

QTEST_MAIN(ProductImportTest)
#include "ProductImportTest.moc"
