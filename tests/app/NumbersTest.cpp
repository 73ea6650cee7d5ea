// The number texts every window shows and reads, under a Russian and an English locale:
// one decimal rounded half away from zero, the general form, half-to-even rounding, reading
// back with the exact error texts, and the error report's full-stop rule.
#include "Numbers.h"
#include "Errors.h"

#include <QLocale>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// The decimal text of m/10 with one decimal and a point: 12345 -> "1234.5".
QString Tenths(qint64 m)
{
    return QStringLiteral("%1.%2").arg(m / 10).arg(m % 10);
}

// Tallies from one run over the halves.
struct HalvesResult {
    qint64 checked = 0;
    qint64 wrongOne = 0;     // FloatToStrOne
    // Only logged in halvesFull; no check rests on it.
    qint64 wrongQtFixed = 0; // QString::number(x,'f',1), for comparison
    // First failing case as "input -> output", kept for the failure message.
    QString firstWrong;
};

// The two-decimal halves m/10 + 0.05 for m = 0, step, 2*step, ... < 1 000 000 (up to
// 99999.95), each parsed from its decimal text as a user's number would be; the right text
// rounds half away from zero.
HalvesResult CheckHalves(qint64 step)
{
    HalvesResult r;
    for (qint64 m = 0; m < 1000000; m += step) {
        // For m = 12345 the text is "1234.55" and the expected result "1234.6".
        const QString text = Tenths(m) + QLatin1Char('5');
        const double x = text.toDouble();
        const QString expected = Tenths(m + 1);
        ++r.checked;
        if (FloatToStrOne(x) != expected) {
            // The post-increment tests the count before adding one, so only the first failure is
            // kept.
            if (r.wrongOne++ == 0)
                r.firstWrong = text + QStringLiteral(" -> ") + FloatToStrOne(x);
        }
        if (QString::number(x, 'f', 1) != expected)
            ++r.wrongQtFixed;
    }
    return r;
}

} // namespace

class NumbersTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanupTestCase();
    void oneDecimal_data();
    void oneDecimal();
    void generalForm_data();
    void generalForm();
    void roundEven_data();
    void roundEven();
    void centring_data();
    void centring();
    void intText();
    void strToInt_data();
    void strToInt();
    void strToFloat_data();
    void strToFloat();
    void rangeAndOverflow();
    void errorReportText_data();
    void errorReportText();
    void halvesSample();
    void halvesFull();
};

// Russian is the default at the start of every test function; a test that needs another locale
// sets it itself.
void NumbersTest::init()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

void NumbersTest::cleanupTestCase()
{
    // Puts the default back to C so the locale does not outlast these tests.
    QLocale::setDefault(QLocale::c());
}

void NumbersTest::oneDecimal_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    const QLocale ru(QLocale::Russian, QLocale::Russia);
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    struct Row {
        double value;
        const char *ru;
        const char *en;
    };
    // Decimal halves round away from zero as written, not as stored: 0.35, 4.35 and 1.45 are held
    // in binary just below the half yet are expected rounded up. A result that rounds to zero
    // loses its sign: -0.04 gives "0,0".
    const Row rows[] = {
        {0.35, "0,4", "0.4"},
        {4.35, "4,4", "4.4"},
        {-0.05, "-0,1", "-0.1"},
        {2.25, "2,3", "2.3"},
        {1.45, "1,5", "1.5"},
        {0.05, "0,1", "0.1"},
        {0, "0,0", "0.0"},
        {-0.04, "0,0", "0.0"},
        {12.0, "12,0", "12.0"},
        {1234.56, "1234,6", "1234.6"},
        {99999.95, "100000,0", "100000.0"},
        {52.0 * 150 / 100, "78,0", "78.0"},
        {0.1 + 0.2, "0,3", "0.3"},
        {-12.345, "-12,3", "-12.3"},
    };
    // Each value runs once per locale; only the separator differs.
    for (const Row &r : rows) {
        QTest::addRow("ru %s", r.ru) << ru << r.value << QString::fromUtf8(r.ru);
        QTest::addRow("en %s", r.en) << en << r.value << QString::fromUtf8(r.en);
    }
}

void NumbersTest::oneDecimal()
{
    QFETCH(QLocale, locale);
    QFETCH(double, value);
    QFETCH(QString, text);
    // The formatting reads the default locale, so setting it here chooses the separator.
    QLocale::setDefault(locale);
    QCOMPARE(FloatToStrOne(value), text);
    // What is shown reads back as the rounded value.
    QCOMPARE(StrToFloat(text), RoundOne(value));
}

void NumbersTest::generalForm_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    const QLocale ru(QLocale::Russian, QLocale::Russia);
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("ru 2.5") << ru << 2.5 << "2,5";
    QTest::newRow("en 2.5") << en << 2.5 << "2.5";
    // Up to 15 significant digits: 1/3 shows fifteen threes, 2/3 ends in 667, and 0.1 + 0.2 shows
    // as 0,3.
    QTest::newRow("ru 1/3") << ru << 1.0 / 3 << "0,333333333333333";
    QTest::newRow("en 2/3") << en << 2.0 / 3 << "0.666666666666667";
    QTest::newRow("ru 0.1+0.2") << ru << 0.1 + 0.2 << "0,3";
    QTest::newRow("ru whole") << ru << 3.0 << "3";
    QTest::newRow("ru zero") << ru << 0.0 << "0";
    QTest::newRow("ru negative") << ru << -1.25 << "-1,25";
    QTest::newRow("ru 15 digits") << ru << 123456789.012345 << "123456789,012345";
    // 1e14 still prints as plain digits, with no exponent.
    QTest::newRow("ru many portions") << ru << 1e14 << "100000000000000";
}

void NumbersTest::generalForm()
{
    QFETCH(QLocale, locale);
    QFETCH(double, value);
    QFETCH(QString, text);
    QLocale::setDefault(locale);
    QCOMPARE(FloatToStr(value), text);
}

void NumbersTest::roundEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("rounded");
    QTest::newRow("2.5") << 2.5 << qint64(2);
    QTest::newRow("3.5") << 3.5 << qint64(4);
    QTest::newRow("0.5") << 0.5 << qint64(0);
    QTest::newRow("1.5") << 1.5 << qint64(2);
    QTest::newRow("-2.5") << -2.5 << qint64(-2);
    QTest::newRow("-3.5") << -3.5 << qint64(-4);
    // Exact halves go to the even neighbour in both directions: 2.5 to 2, 3.5 to 4, -2.5 to -2; a
    // value off the half goes to the nearer whole number.
    QTest::newRow("285.5") << 285.5 << qint64(286);
    QTest::newRow("2.4999") << 2.4999 << qint64(2);
    QTest::newRow("2.5001") << 2.5001 << qint64(3);
    // 2.5 * 35 is exactly 87.5, which goes to the even 88.
    QTest::newRow("portion grams 2.5 x 35") << 2.5 * 35 << qint64(88); // 87.5
    QTest::newRow("portion grams 1.5 x 25") << 1.5 * 25 << qint64(38); // 37.5
}

void NumbersTest::roundEven()
{
    QFETCH(double, value);
    QFETCH(qint64, rounded);
    QCOMPARE(RoundEven(value), rounded);
    // The 32-bit form gives the same results while the value fits.
    QCOMPARE(qint64(RoundEven32(value)), rounded);
}

void NumbersTest::centring_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("outer");
    QTest::addColumn<int>("inner");
    QTest::addColumn<int>("result");
    // The result is start + (outer - inner) / 2 rounded half to even: (866 - 295) / 2 = 285.5 goes
    // to 286, giving 386.
    QTest::newRow("866 wide at 100, box 295") << 100 << 866 << 295 << 386; // 285.5 -> 286
    QTest::newRow("half down to even") << 100 << 866 << 289 << 388;        // 288.5 -> 288
    QTest::newRow("no half") << 0 << 300 << 100 << 100;
    // A box wider than the area starts left of it: (200 - 301) / 2 = -50.5 goes to -50, plus 100
    // is 50; (200 - 303) / 2 = -51.5 goes to -52.
    QTest::newRow("wider box") << 100 << 200 << 301 << 50;    // -50.5 -> -50
    QTest::newRow("negative half") << 0 << 200 << 303 << -52; // -51.5 -> -52
}

void NumbersTest::centring()
{
    QFETCH(int, start);
    QFETCH(int, outer);
    QFETCH(int, inner);
    QFETCH(int, result);
    QCOMPARE(CenterCoord(start, outer, inner), result);
}

void NumbersTest::intText()
{
    QCOMPARE(IntToStr(0), QStringLiteral("0"));
    QCOMPARE(IntToStr(-42), QStringLiteral("-42"));
    QCOMPARE(IntToStr(1234567), QStringLiteral("1234567")); // no group separator
    // The English default also shows no group separator.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(IntToStr(1234567), QStringLiteral("1234567"));
}

void NumbersTest::strToInt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");
    QTest::newRow("digits") << "150" << true << 150;
    QTest::newRow("negative") << "-7" << true << -7;
    // Both ends of the 32-bit range read back; one past the top fails.
    QTest::newRow("largest") << "2147483647" << true << 2147483647;
    QTest::newRow("smallest") << "-2147483648" << true << std::numeric_limits<int>::min();
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("word") << "сто" << false << 0;
    QTest::newRow("decimal") << "1,5" << false << 0;
    QTest::newRow("too large") << "2147483648" << false << 0;
    // A numeric prefix is not accepted: the whole text must be a number.
    QTest::newRow("digits then letters") << "12abc" << false << 0;
}

void NumbersTest::strToInt()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, value);
    if (ok) {
        QCOMPARE(StrToInt(text), value);
        return;
    }
    // A failure must throw EConvertError with the text quoted in its message; the value column is
    // unused then.
    try {
        StrToInt(text);
        QFAIL("no error");
    } catch (const EConvertError &e) {
        QCOMPARE(e.Message(), QStringLiteral("'%1' is not a valid integer value").arg(text));
    }
}

void NumbersTest::strToFloat_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    const QLocale ru(QLocale::Russian, QLocale::Russia);
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("ru comma") << ru << "1,5" << true << 1.5;
    QTest::newRow("ru whole") << ru << "250" << true << 250.0;
    QTest::newRow("ru negative") << ru << "-0,25" << true << -0.25;
    // The exponent form is read too.
    QTest::newRow("ru exponent") << ru << "1,5E3" << true << 1500.0;
    // Only the locale's own separator counts: a point fails under Russian, a comma under English.
    QTest::newRow("ru point") << ru << "1.5" << false << 0.0;
    QTest::newRow("ru empty") << ru << "" << false << 0.0;
    QTest::newRow("ru word") << ru << "много" << false << 0.0;
    QTest::newRow("ru two separators") << ru << "1,5,0" << false << 0.0;
    QTest::newRow("ru lone comma") << ru << "," << false << 0.0;
    QTest::newRow("en point") << en << "1.5" << true << 1.5;
    QTest::newRow("en comma") << en << "1,5" << false << 0.0;
    QTest::newRow("en word") << en << "abc" << false << 0.0;
}

void NumbersTest::strToFloat()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    QLocale::setDefault(locale);
    // tried is checked only when reading succeeds.
    double tried = -1;
    QCOMPARE(TryStrToFloat(text, tried), ok);
    if (ok) {
        QCOMPARE(tried, value);
        QCOMPARE(StrToFloat(text), value);
        return;
    }
    try {
        StrToFloat(text);
        QFAIL("no error");
    } catch (const EConvertError &e) {
        QCOMPARE(e.Message(), QStringLiteral("'%1' is not a valid floating point value").arg(text));
    }
}

void NumbersTest::rangeAndOverflow()
{
    try {
        // 3e9 is past the largest 32-bit int, 2147483647.
        RoundEven32(3e9);
        QFAIL("no error");
    } catch (const ERangeError &e) {
        QCOMPARE(e.Message(), QStringLiteral("Range check error"));
    }
    QVERIFY_THROWS_EXCEPTION(ERangeError, RoundEven32(std::numeric_limits<double>::infinity()));
    QVERIFY_THROWS_EXCEPTION(ERangeError, RoundEven32(std::nan("")));
    // 2147483647.4 rounds down to the largest int and fits.
    QCOMPARE(RoundEven32(2147483647.4), 2147483647);
    try {
        AddInt32(std::numeric_limits<qint32>::max(), 1);
        QFAIL("no error");
    } catch (const EIntOverflow &e) {
        QCOMPARE(e.Message(), QStringLiteral("Integer overflow"));
    }
    QVERIFY_THROWS_EXCEPTION(EIntOverflow, AddInt32(std::numeric_limits<qint32>::min(), -1));
    // 2147483000 + 647 lands exactly on the maximum, so there is no overflow.
    QCOMPARE(AddInt32(2147483000, 647), 2147483647);
}

void NumbersTest::errorReportText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    // The rows fit one rule: a full stop is added when the last character sorts after '.', as
    // letters, digits, ':' and '/' do; '.', blank, apostrophe, ',', '!', ')' and '-' all sort at
    // or before it and get nothing.
    QTest::newRow("letter") << "Range check error"
                            << "Range check error.";
    QTest::newRow("Cyrillic") << "Ошибка базы"
                              << "Ошибка базы.";
    QTest::newRow("quote inside") << "'abc' is not a valid integer value"
                                  << "'abc' is not a valid integer value.";
    QTest::newRow("digit") << "код 5"
                           << "код 5.";
    QTest::newRow("colon sorts after") << "Ошибка:"
                                       << "Ошибка:.";
    QTest::newRow("slash sorts after") << "a/"
                                       << "a/.";
    QTest::newRow("full stop") << "Готово."
                               << "Готово.";
    QTest::newRow("blank") << "Готово "
                           << "Готово ";
    QTest::newRow("apostrophe") << "'x'"
                                << "'x'";
    QTest::newRow("comma") << "раз,"
                           << "раз,";
    QTest::newRow("exclamation") << "Стоп!"
                                 << "Стоп!";
    QTest::newRow("closing bracket") << "(там)"
                                     << "(там)";
    QTest::newRow("hyphen") << "a-"
                            << "a-";
}

void NumbersTest::errorReportText()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(ErrorReportText(message), shown);
}

void NumbersTest::halvesSample()
{
    // Every 997th of the million halves (the Russian texts differ only in the separator,
    // checked above); the whole million runs with SYTOMIR_FULL_HALVES=1.
    QLocale::setDefault(QLocale(QLocale::English));
    // With a step of 997, m runs 0, 997, ... up to 999991: 1004 values.
    const HalvesResult r = CheckHalves(997);
    QVERIFY(r.checked > 1000);
    QVERIFY2(r.wrongOne == 0, qPrintable(r.firstWrong));
}

void NumbersTest::halvesFull()
{
    // Skipped unless the variable is set and non-empty.
    if (qEnvironmentVariableIsEmpty("SYTOMIR_FULL_HALVES"))
        QSKIP("the full million halves run with SYTOMIR_FULL_HALVES=1");
    QLocale::setDefault(QLocale(QLocale::English));
    QElapsedTimer timer;
    timer.start();
    const HalvesResult r = CheckHalves(1);
    // Logs both failure counts and the time taken.
    qInfo("halves checked: %lld, FloatToStrOne wrong: %lld, QString::number 'f' wrong: %lld, "
          "%lld ms",
          r.checked, r.wrongOne, r.wrongQtFixed, timer.elapsed());
    QCOMPARE(r.checked, qint64(1000000));
    QVERIFY2(r.wrongOne == 0, qPrintable(r.firstWrong));
}

// No windows are involved, hence QTEST_GUILESS_MAIN.
QTEST_GUILESS_MAIN(NumbersTest)
#include "NumbersTest.moc"
