// The diary without windows: the norm's formula for a table of people, the limits of what the
// fields take, shares and grams, the main window's norm line, the norm in setting.ini; a day's
// record written, read back, replaced and deleted, its names kept after the catalogue lost
// them, a write failing half way; the day's rows as the ration list shows them; and whether
// the diary may be written in a file of a later program or one whose upgrade failed.
#include "DenModel.h"
#include "DiaryData.h"
#include "DiarySample.h"
#include "Errors.h"
#include "Norma.h"
#include "Numbers.h"
#include "RacionModel.h"
#include "Ration.h"
#include "TestSupport.h"
#include "UDM.h"

#include <QFile>
#include <QLocale>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <limits>

#include <memory>

namespace {

// Under the Russian locale set in init, thousands are grouped with a no-break space, as in "10
// 000". The expected messages spell out that space.
const QChar Nbsp(0x00a0);

// The array is indexed by the enum below, so the two lists must keep the same order.
TFieldValue (*const Readers[])(const QString &) = {&ReadVes,       &ReadVozrast, &ReadRost,
                                                   &ReadNormaKkal, &ReadGramm,   &ReadDolya};
enum { Ves, Vozrast, Rost, Kkal, Gramm, Dolya };

} // namespace

class DiaryCoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each test gets a fresh folder holding the shipped database and a new global data module. The
    // Russian locale is set again here because normaKeptInSettings switches it to C.
    void init();
    void cleanup();

    void mifflin_data();
    void mifflin();
    void fieldLimits_data();
    void fieldLimits();
    void sharesMakeHundred_data();
    void sharesMakeHundred();
    void sharesAndGramsAgree();
    void normaLine_data();
    void normaLine();
    void normaRowsAgainstNorm();
    void normaKeptInSettings();
    void normaFromBrokenSettings();

    void dayWrittenAndReadBack();
    void replaceAndDeleteKeepWeightAndNote();
    void namesOutliveTheCatalogue();
    void writeFailingHalfWayKeepsTheRecord();
    void recordedDaysOfARange();
    void lastWeightIsOfTheLatestDay();
    void dayRowsAsTheRationList();
    void mealOfARow();
    void addingADayToTheRationIsWholeOrNothing();
    void dayTitle();
    void access_data();
    void access();

private:
    QString Db() const { return folder->File(QStringLiteral("KKAL.mdb")); }
    std::unique_ptr<TestFolder> folder;
};

void DiaryCoreTest::init()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    folder = std::make_unique<TestFolder>(TestFolder::ShippedDb);
    DM = new TDM;
}

// The data module is deleted before the folder it works in is removed.
void DiaryCoreTest::cleanup()
{
    delete DM;
    DM = nullptr;
    folder.reset();
}

void DiaryCoreTest::mifflin_data()
{
    QTest::addColumn<bool>("woman");
    QTest::addColumn<int>("age");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("weight");
    QTest::addColumn<int>("activity");
    QTest::addColumn<double>("kkal");
    // 10·W + 6,25·H − 5·A + 5 (men) or − 161 (women), times the activity's factor.
    QTest::newRow("man, average activity") << false << 30 << 180.0 << 80.0 << 2 << 2759.0;
    // Worked example for a woman: 600 + 1031,25 − 125 − 161 = 1345,25, and times 1,375 for
    // activity 1 that gives 1849,71875. The other rows give factors of 1,2, 1,55, 1,725 and 1,9
    // for activities 0, 2, 3 and 4.
    QTest::newRow("woman, low activity") << true << 25 << 165.0 << 60.0 << 1 << 1849.71875;
    QTest::newRow("older man, minimal") << false << 70 << 170.0 << 70.0 << 0 << 1701.0;
    QTest::newRow("woman, very high") << true << 45 << 158.0 << 95.5 << 4 << 2957.35;
    QTest::newRow("youngest, shortest, lightest") << false << 10 << 100.0 << 20.0 << 3 << 1345.5;
    QTest::newRow("oldest, tallest, heaviest") << true << 120 << 250.0 << 400.0 << 0 << 5761.8;
}

void DiaryCoreTest::mifflin()
{
    QFETCH(bool, woman);
    QFETCH(int, age);
    QFETCH(double, height);
    QFETCH(double, weight);
    QFETCH(int, activity);
    QFETCH(double, kkal);
    TPerson p;
    p.pol = woman ? TPol::Female : TPol::Male;
    p.vozrast = age;
    p.rost = height;
    p.ves = weight;
    p.aktivnost = activity;
    // The result is a sum of double products, so it is compared within a tolerance rather than
    // exactly.
    QVERIFY2(qAbs(MifflinKkal(p) - kkal) < 1e-9, qPrintable(QString::number(MifflinKkal(p))));
}

// The limits are inclusive, so 20 and 400 pass while 19,9 and 400,1 fail. A point instead of the
// decimal comma counts as not a number. Text of spaces only counts as empty.
void DiaryCoreTest::fieldLimits_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("error");
    const QString ves = QStringLiteral("Вес должен быть от 20 до 400 кг");
    const QString vozrast = QStringLiteral("Возраст должен быть от 10 до 120 лет");
    const QString rost = QStringLiteral("Рост должен быть от 100 до 250 см");
    const QString kkal =
        QStringLiteral("Норма должна быть от 500 до 10") + Nbsp + QStringLiteral("000 ккал");
    QTest::newRow("weight") << int(Ves) << "72,5" << 72.5 << QString();
    QTest::newRow("weight, least") << int(Ves) << "20" << 20.0 << QString();
    QTest::newRow("weight, most") << int(Ves) << "400" << 400.0 << QString();
    QTest::newRow("weight, too little") << int(Ves) << "19,9" << 0.0 << ves;
    QTest::newRow("weight, too much") << int(Ves) << "400,1" << 0.0 << ves;
    QTest::newRow("weight, empty") << int(Ves) << " " << 0.0 << "Введите вес";
    QTest::newRow("weight, a word") << int(Ves) << "много" << 0.0 << "Введите число, например 72,5";
    QTest::newRow("weight, a point") << int(Ves) << "72.5" << 0.0 << "Введите число, например 72,5";
    QTest::newRow("age") << int(Vozrast) << "35" << 35.0 << QString();
    QTest::newRow("age, least") << int(Vozrast) << "10" << 10.0 << QString();
    QTest::newRow("age, most") << int(Vozrast) << "120" << 120.0 << QString();
    QTest::newRow("age, too young") << int(Vozrast) << "9" << 0.0 << vozrast;
    QTest::newRow("age, too old") << int(Vozrast) << "121" << 0.0 << vozrast;
    QTest::newRow("age, not whole") << int(Vozrast) << "30,5" << 0.0 << "Введите целое число";
    QTest::newRow("height, least") << int(Rost) << "100" << 100.0 << QString();
    QTest::newRow("height, most") << int(Rost) << "250" << 250.0 << QString();
    QTest::newRow("height, too short") << int(Rost) << "99,9" << 0.0 << rost;
    QTest::newRow("height, too tall") << int(Rost) << "251" << 0.0 << rost;
    QTest::newRow("kcal, least") << int(Kkal) << "500" << 500.0 << QString();
    QTest::newRow("kcal, most") << int(Kkal) << "10000" << 10000.0 << QString();
    QTest::newRow("kcal, too little") << int(Kkal) << "499" << 0.0 << kkal;
    QTest::newRow("grams, most") << int(Gramm) << "1000" << 1000.0 << QString();
    QTest::newRow("grams, too many")
        << int(Gramm) << "1000,5" << 0.0
        << QStringLiteral("Граммов должно быть от 0 до 1") + Nbsp + QStringLiteral("000 г");
    QTest::newRow("share, none") << int(Dolya) << "0" << 0.0 << QString();
    QTest::newRow("share, too big")
        << int(Dolya) << "100,1" << 0.0 << "Доля должна быть от 0 до 100 %";
}

// The value is checked only when no error is expected, so the 0.0 of the failing rows is never
// compared.
void DiaryCoreTest::fieldLimits()
{
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(QString, error);
    const TFieldValue read = Readers[field](text);
    QCOMPARE(read.error, error);
    if (error.isEmpty())
        QCOMPARE(read.value, value);
}

// Thirds must pass even though three doubles need not add to exactly 100. A sum off by a tenth is
// reported with one decimal.
void DiaryCoreTest::sharesMakeHundred_data()
{
    QTest::addColumn<double>("bel");
    QTest::addColumn<double>("zir");
    QTest::addColumn<double>("ugl");
    QTest::addColumn<QString>("error");
    QTest::newRow("default") << 15.0 << 30.0 << 55.0 << QString();
    QTest::newRow("thirds") << 33.3 << 33.3 << 33.4 << QString();
    QTest::newRow("short") << 15.0 << 30.0 << 50.0
                           << "Доли белков, жиров и углеводов должны давать в сумме 100 %, "
                              "сейчас 95 %";
    QTest::newRow("over by a tenth") << 15.1 << 30.0 << 55.0
                                     << "Доли белков, жиров и углеводов должны давать в сумме "
                                        "100 %, сейчас 100,1 %";
}

void DiaryCoreTest::sharesMakeHundred()
{
    QFETCH(double, bel);
    QFETCH(double, zir);
    QFETCH(double, ugl);
    QFETCH(QString, error);
    QCOMPARE(DoliError(bel, zir, ugl), error);
}

// With 2000 kcal and the default shares 15, 30 and 55: 300/4,1 = 73,17, 600/9,3 = 64,52 and
// 1100/4,1 = 268,29. The grams turn back into 15/30/55. Zero grams also give the default shares
// instead of dividing by zero.
void DiaryCoreTest::sharesAndGramsAgree()
{
    TNorma norma;
    norma.kkal = 2000;
    const TNormaGrams g = NormaGrams(norma);
    // 4,1 kcal in a gram of protein and of carbohydrate, 9,3 in a gram of fat.
    QCOMPARE(RoundOne(g.bel), 73.2);
    QCOMPARE(RoundOne(g.zir), 64.5);
    QCOMPARE(RoundOne(g.ugl), 268.3);
    QCOMPARE(GramsToDoli(g.bel, g.zir, g.ugl), (QList<double>{15, 30, 55}));
    QCOMPARE(GramsToDoli(0, 0, 0), (QList<double>{15, 30, 55}));

    norma.vid = TNormaVid::Gramm;
    norma.bel = 90;
    norma.zir = 70;
    norma.ugl = 250;
    const TNormaGrams given = NormaGrams(norma);
    QCOMPARE(given.bel, 90.0);
    QCOMPARE(given.ugl, 250.0);
}

// The comparison is made on the eaten amount rounded to whole kcal. 2100,4 shows as 2100, so 0 is
// left, while 2100,5 shows as 2101, which is over by 1. A zero norm gives no line at all.
void DiaryCoreTest::normaLine_data()
{
    QTest::addColumn<double>("norm");
    QTest::addColumn<double>("eaten");
    QTest::addColumn<QString>("line");
    const QString head = QStringLiteral("Норма 2") + Nbsp + QStringLiteral("100 ккал, ");
    QTest::newRow("under") << 2100.0 << 1460.0 << head + "осталось 640";
    QTest::newRow("over") << 2100.0 << 2220.0 << head + "больше на 120";
    QTest::newRow("over by thousands") << 2100.0 << 3350.0 << head + "больше на 1" + Nbsp + "250";
    QTest::newRow("just reached") << 2100.0 << 2100.4 << head + "осталось 0";
    QTest::newRow("reached when shown whole") << 2100.0 << 2100.5 << head + "больше на 1";
    QTest::newRow("nothing eaten") << 2100.0 << 0.0 << head + "осталось 2" + Nbsp + "100";
    QTest::newRow("no norm") << 0.0 << 1460.0 << QString();
}

void DiaryCoreTest::normaLine()
{
    QFETCH(double, norm);
    QFETCH(double, eaten);
    QFETCH(QString, line);
    TNorma norma;
    norma.kkal = norm;
    QCOMPARE(NormaLine(norma, eaten), line);
}

// The row order is kcal, protein, fat, carbohydrate. For example, 392,3 / 300 = 130,8 %, shown as
// 131, and 49,1 / 60 = 81,8 %, shown as 82.
void DiaryCoreTest::normaRowsAgainstNorm()
{
    TNorma norma;
    norma.kkal = 300;
    norma.vid = TNormaVid::Gramm;
    norma.bel = 20;
    norma.zir = 5;
    norma.ugl = 60;
    // 392,3 kcal; Б 19,6, Ж 13,1, У 49,1 as the day totals sum them.
    const QList<TNormaRow> rows = NormaRows(SampleDay(), norma);
    QCOMPARE(rows.size(), 4);
    QCOMPARE(rows[0].eaten, QStringLiteral("392"));
    QCOMPARE(rows[0].norm, QStringLiteral("300"));
    QCOMPARE(rows[0].left, QStringLiteral("больше на 92"));
    QCOMPARE(rows[0].percent, 131);
    QVERIFY(rows[0].over);
    QCOMPARE(rows[1].eaten, QStringLiteral("19,6"));
    QCOMPARE(rows[1].left, QStringLiteral("0,4"));
    QVERIFY(!rows[1].over);
    QCOMPARE(rows[2].left, QStringLiteral("больше на 8,1"));
    QCOMPARE(rows[3].percent, 82);

    // Without a norm the eaten column is still filled, while the norm, left and over columns stay
    // empty.
    const QList<TNormaRow> none = NormaRows(SampleDay(), TNorma());
    QCOMPARE(none[0].eaten, QStringLiteral("392"));
    QVERIFY(none[0].norm.isEmpty() && none[0].left.isEmpty() && !none[0].over);
}

// Before anything is written, reading gives a default norm. The kcal is stored with a point
// whatever the locale. A norm of zero counts as unset, but the person's data is kept.
void DiaryCoreTest::normaKeptInSettings()
{
    QCOMPARE(ReadNorma(), TNorma());
    TNorma norma;
    norma.kkal = 2100.5;
    norma.vid = TNormaVid::Gramm;
    norma.bel = 95.5;
    norma.zir = 70;
    norma.ugl = 260;
    norma.person = TPerson{TPol::Female, 41, 168.5, 72.3, 3};
    WriteNorma(norma);
    QCOMPARE(ReadNorma(), norma);
    // The file reads the same under another locale.
    QLocale::setDefault(QLocale::c());
    QCOMPARE(ReadNorma(), norma);
    QSettings ini(folder->File(QStringLiteral("setting.ini")), QSettings::IniFormat);
    QCOMPARE(ini.value(QStringLiteral("Norma/Kkal")).toString(), QStringLiteral("2100.5"));

    // Taking the norm away keeps the rest for the next time.
    norma.kkal = 0;
    WriteNorma(norma);
    QVERIFY(!ReadNorma().IsSet());
    QCOMPARE(ReadNorma().person, norma.person);
}

// "Bel=abc" is not a number, so the grams view falls back to shares at the defaults. An age given
// without the other person fields yields no person.
void DiaryCoreTest::normaFromBrokenSettings()
{
    QFile file(folder->File(QStringLiteral("setting.ini")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[Norma]\nKkal=2000\nVid=gramm\nBel=abc\nZir=60\nUgl=250\nVozrast=40\n");
    file.close();
    const TNorma norma = ReadNorma();
    // Grams that cannot be read fall back to the default shares; half a person is none.
    QCOMPARE(norma.kkal, 2000.0);
    QCOMPARE(int(norma.vid), int(TNormaVid::Doli));
    QCOMPARE(norma.bel, 15.0);
    QVERIFY(!norma.person);
}

// The entries keep the product and measure names as text beside the numbers. A day with nothing
// written reads as empty.
void DiaryCoreTest::dayWrittenAndReadBack()
{
    const QDate day(2026, 12, 12);
    WriteDenRacion(day, SampleDay());
    const TDen den = ReadDen(day);
    QCOMPARE(den.date, day);
    QCOMPARE(den.Items(), SampleDay());
    QCOMPARE(den.entries.at(0).prod, std::optional<QString>(QStringLiteral("Молоко 0,5%")));
    QCOMPARE(den.entries.at(0).mera, std::optional<QString>(QStringLiteral("стакан 200 мл")));
    // A grams entry names no measure.
    QCOMPARE(den.entries.at(1).mera, std::optional<QString>());
    QVERIFY(!den.ves);
    QVERIFY(ReadDen(day.addDays(1)).entries.isEmpty());
    // Nothing of the diary shows among the saved rations.
    QCOMPARE(SqlColumn(Db(), QStringLiteral("SELECT count(*) FROM tab_racion")).value(0).toInt(),
             0);
}

// Writing a day again replaces its entries as a whole. Deleting the entries leaves the weight and
// the note. A note with ";" and quotes comes back unchanged.
void DiaryCoreTest::replaceAndDeleteKeepWeightAndNote()
{
    const QDate day(2026, 3, 8);
    WriteDenRacion(day, SampleDay());
    WriteDenVes(day, 64.5);
    WriteDenZametka(day, QStringLiteral("Праздник; торт \"Наполеон\""));
    const TArraySave other = {Grams(19, 0, 7, 50, 99)};
    WriteDenRacion(day, other);
    QCOMPARE(ReadDen(day).Items(), other);

    DeleteDenRacion(day);
    const TDen den = ReadDen(day);
    QVERIFY(den.entries.isEmpty());
    QCOMPARE(den.ves, std::optional<double>(64.5));
    QCOMPARE(den.zametka, QStringLiteral("Праздник; торт \"Наполеон\""));
    WriteDenVes(day, std::nullopt);
    QVERIFY(!ReadDen(day).ves);
}

// After the catalogue loses product 1 and measure 2 and renames product 3, the rows still show the
// names stored with the day. Columns 1 and 2 hold the name and the measure.
void DiaryCoreTest::namesOutliveTheCatalogue()
{
    const QDate day(2026, 1, 5);
    WriteDenRacion(day, SampleDay());
    SqlExec(Db(), QStringLiteral("DELETE FROM tab_prod WHERE id_prod=1"));
    SqlExec(Db(), QStringLiteral("DELETE FROM tab_mera WHERE id_mif=2"));
    SqlExec(Db(), QStringLiteral("UPDATE tab_prod SET naim_prod='Другое' WHERE id_prod=3"));
    TDenModel model;
    model.Show(ReadDen(day).entries);
    QCOMPARE(model.RowTexts(0).mid(1, 2),
             (QStringList{QStringLiteral("Молоко 0,5%"), QStringLiteral("2 * стакан 200 мл")}));
    QCOMPARE(model.RowTexts(1).at(1), QStringLiteral("Молоко 2,5%"));
}

// The trigger aborts the insert of product 7, the first entry of the failing list. The old entries
// survive, and the day that had no record gets no tab_den row.
void DiaryCoreTest::writeFailingHalfWayKeepsTheRecord()
{
    const QDate day(2026, 2, 1);
    WriteDenRacion(day, SampleDay());
    SqlExec(Db(), QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tab_den_racion "
                                 "WHEN NEW.id_prod=7 BEGIN SELECT RAISE(ABORT,'refused'); END"));
    const TArraySave failing = {Grams(7, 0, 2, 10, 4.4), Grams(9, 0, 7, 50, 99)};
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, WriteDenRacion(day, failing));
    QCOMPARE(ReadDen(day).Items(), SampleDay());
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, WriteDenRacion(day.addDays(1), failing));
    QVERIFY(RecordedDays(day, day.addDays(1)) == QList<QDate>{day});
    QCOMPARE(SqlColumn(Db(), QStringLiteral("SELECT count(*) FROM tab_den")).value(0).toInt(), 1);
}

// Both ends of the range are included: December 1 and 31 count, while November 30 and January 1
// fall outside. Deleting a day's entries removes it from the list.
void DiaryCoreTest::recordedDaysOfARange()
{
    const QList<QDate> days = {QDate(2026, 11, 30), QDate(2026, 12, 1), QDate(2026, 12, 31),
                               QDate(2027, 1, 1)};
    for (const QDate &d : days)
        WriteDenRacion(d, SampleDay());
    // A day with only a weight has no record.
    WriteDenVes(QDate(2026, 12, 15), 70);
    QCOMPARE(RecordedDays(QDate(2026, 12, 1), QDate(2026, 12, 31)), days.mid(1, 2));
    QCOMPARE(RecordedDays(QDate(2026, 11, 1), QDate(2027, 1, 31)), days);
    DeleteDenRacion(QDate(2026, 12, 31));
    QCOMPARE(RecordedDays(QDate(2026, 12, 1), QDate(2026, 12, 31)), days.mid(1, 1));
}

// The weight is taken from the latest date that has one, not from the last one written. The June
// day has only a note and is skipped, giving 81,2 from May 3.
void DiaryCoreTest::lastWeightIsOfTheLatestDay()
{
    QVERIFY(!LastVes());
    WriteDenVes(QDate(2026, 5, 3), 81.2);
    WriteDenVes(QDate(2026, 4, 1), 83);
    WriteDenZametka(QDate(2026, 6, 1), QStringLiteral("без весов"));
    QCOMPARE(LastVes(), std::optional<double>(81.2));
}

// The diary's model must match the ration list in headers, row texts and the entry behind each
// row.
void DiaryCoreTest::dayRowsAsTheRationList()
{
    const QDate day(2026, 12, 12);
    WriteDenRacion(day, SampleDay());
    TRacionModel ration;
    ration.Show(SampleDay(), true);
    TDenModel den;
    den.Show(ReadDen(day).entries);
    QCOMPARE(den.rowCount(), ration.rowCount());
    QCOMPARE(den.columnCount(), ration.columnCount());
    for (int c = 0; c < den.columnCount(); ++c)
        QCOMPARE(den.headerData(c, Qt::Horizontal), ration.headerData(c, Qt::Horizontal));
    for (int r = 0; r < den.rowCount(); ++r) {
        QCOMPARE(den.RowTexts(r), ration.RowTexts(r));
        QCOMPARE(den.EntryAt(r), ration.EntryAt(r));
    }
}

// MealItems takes a row index. Breakfast is rows 0 to 2 with its subtotal at row 3, and the second
// meal is row 4 with its subtotal at row 5. Row 6 is past the end and gives an empty list.
void DiaryCoreTest::mealOfARow()
{
    const QDate day(2026, 12, 12);
    WriteDenRacion(day, SampleDay());
    TDenModel model;
    model.Show(ReadDen(day).entries);
    // Breakfast's three rows and its subtotal, then the second meal and its subtotal.
    QCOMPARE(model.rowCount(), 6);
    const TArraySave breakfast = SampleDay().mid(0, 3);
    QCOMPARE(model.MealItems(1), breakfast);
    QCOMPARE(model.MealItems(3), breakfast);
    QCOMPARE(model.MealItems(4), SampleDay().mid(3));
    QCOMPARE(model.MealItems(5), SampleDay().mid(3));
    QCOMPARE(model.MealItems(6), TArraySave());
}

// The 200 g glass already in the ration merges with the day's two glasses, 200 + 400 = 600 g. That
// leaves four items, announced by one Added signal, and the ration is no longer marked saved.
void DiaryCoreTest::addingADayToTheRationIsWholeOrNothing()
{
    // A glass of the first entry's milk at breakfast: the day's glasses merge into it.
    TRation ration;
    ration.Add(Portions(8, 1, 2, 1, 200, 70));
    ration.SetSaved(true);
    QSignalSpy changes(&ration, &TRation::Changed);
    ration.AddAll(SampleDay());
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.at(0).at(0).value<TRation::TChange>(), TRation::Added);
    QCOMPARE(ration.Count(), 4);
    QCOMPARE(ration.Items().at(0).g, 600);
    QVERIFY(!ration.Saved());

    // Grams that would overflow in the merge of the last entry: nothing of the day is added.
    TArraySave day = SampleDay();
    day.last().g = std::numeric_limits<qint32>::max();
    ration.Add(Grams(13, 30, 5, 1, 1));
    const TArraySave withOne = ration.Items();
    changes.clear();
    // The throw must leave the items exactly as before and emit no signal.
    QVERIFY_THROWS_EXCEPTION(EIntOverflow, ration.AddAll(day));
    QCOMPARE(ration.Items(), withOne);
    QVERIFY(changes.isEmpty());
}

// The second argument is today's date, and "сегодня" is added only when the two dates are equal.
// The weekday is written in Russian because of the locale set in init.
void DiaryCoreTest::dayTitle()
{
    const QDate day(2026, 12, 12);
    QCOMPARE(DenTitle(day, day.addDays(1)), QStringLiteral("Суббота, 12.12.2026"));
    QCOMPARE(DenTitle(day, day), QStringLiteral("Суббота, 12.12.2026, сегодня"));
    QCOMPARE(DenTitle(QDate(2027, 1, 4), day), QStringLiteral("Понедельник, 04.01.2027"));
}

// Setting user_version to 2 marks the file as written by a later program. A tab_den that already
// exists makes the upgrade fail.
void DiaryCoreTest::access_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("prepare");
    QTest::addColumn<bool>("readable");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QString>("saying");
    QTest::newRow("this program's file")
        << QStringLiteral(SYTOMIR_SHIPPED_DB) << QString() << true << true << QString();
    QTest::newRow("upgraded file")
        << QStringLiteral(SYTOMIR_BEFORE_DIARY_DB) << QString() << true << true << QString();
    QTest::newRow("file of a later program")
        << QStringLiteral(SYTOMIR_SHIPPED_DB) << QStringLiteral("PRAGMA user_version=2") << true
        << false << QStringLiteral("Дневник открыт только для чтения");
    QTest::newRow("file whose upgrade failed")
        << QStringLiteral(SYTOMIR_BEFORE_DIARY_DB) << QStringLiteral("CREATE TABLE tab_den (x)")
        << false << false << QStringLiteral("дневник недоступен");
}

// cleanup drops init's module and folder so that this row can open its own copy of the source.
// Handle then opens the database the way the program does.
void DiaryCoreTest::access()
{
    QFETCH(QString, source);
    QFETCH(QString, prepare);
    QFETCH(bool, readable);
    QFETCH(bool, writable);
    QFETCH(QString, saying);
    cleanup();
    folder = std::make_unique<TestFolder>(TestFolder::NoDb);
    QVERIFY(QFile::copy(source, Db()));
    QFile(Db()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    if (!prepare.isEmpty())
        SqlExec(Db(), prepare);
    DM = new TDM;
    DM->ADOTrans.Handle();

    const QDate day(2026, 12, 12);
    // The helper turns an EAppError into its message, and gives an empty string when nothing is
    // thrown.
    const auto message = [](const std::function<void()> &run) {
        try {
            run();
        } catch (const EAppError &e) {
            return e.Message();
        }
        return QString();
    };
    const QString atStart = message([] { ReportFailedUpgrade(); });
    QVERIFY2(readable ? atStart.isEmpty() : atStart.contains(saying), qPrintable(atStart));
    QCOMPARE(message([&] { ReadDen(day); }).isEmpty(), readable);
    const QString write = message([&] { WriteDenVes(day, 70); });
    QCOMPARE(write.isEmpty(), writable);
    // An empty saying is contained in any text, so this check only bites for rows that expect a
    // message.
    QVERIFY2(write.contains(saying), qPrintable(write));
    // When the day can be read, a weight is present exactly when the write succeeded.
    if (readable)
        QCOMPARE(ReadDen(day).ves.has_value(), writable);
}

QTEST_GUILESS_MAIN(DiaryCoreTest)
#include "DiaryCoreTest.moc"
