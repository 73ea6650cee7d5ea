// LIKE as the user reads it, through the data module's statements: letter case ignored for
// Cyrillic and Latin, ё equal to е, "%" any run, "_" one character, ESCAPE for literals.
#include "UnicodeLike.h"
#include "TestSupport.h"
#include "UDM.h"

#include <QtTest>

namespace {

// The numbers beside the names are the id_prod values that the expected lists in throughStatements
// rely on. The rows must therefore be the first the table gets, added in this order. Row 1 carries
// a literal "%", rows 6 and 7 differ only after "100", and rows 12 and 13 differ only by a literal
// underscore.
const QStringList kNames = {
    QStringLiteral("Молоко 2,5%"),      // 1
    QStringLiteral("молоко топлёное"),  // 2
    QStringLiteral("МОЛОКО СГУЩЁННОЕ"), // 3
    QStringLiteral("ёжик в тумане"),    // 4
    QStringLiteral("Ежик"),             // 5
    QStringLiteral("Скидка 100%"),      // 6
    QStringLiteral("Скидка 1000"),      // 7
    QStringLiteral("кот"),              // 8
    QStringLiteral("кит"),              // 9
    QStringLiteral("кт"),               // 10
    QStringLiteral("Apple Pie"),        // 11
    QStringLiteral("под_чёркнутый"),    // 12
    QStringLiteral("подчёркнутый"),     // 13
};

using Ids = QList<int>;

} // namespace

// A single database is shared by every test function. It is filled once in initTestCase, and each
// case only reads it.
class UnicodeLikeTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void throughStatements_data();
    void throughStatements();
    void literalPatternInText();
    void nullGivesNoRow();
    void function_data();
    void function();

private:
    std::unique_ptr<TestFolder> fFolder;
    std::unique_ptr<TDM> fDm;
};

// The folder is made before the data module, and cleanupTestCase tears them down in the reverse
// order.
void UnicodeLikeTest::initTestCase()
{
    fFolder = std::make_unique<TestFolder>();
    fDm = std::make_unique<TDM>();
    TQuery q(fDm->ADOTrans);
    for (const QString &name : kNames) {
        // Every row gets id_grup 1. literalPatternInText relies on that group being absent, so its
        // join finds nothing.
        q.SetSQL("INSERT INTO tab_prod(naim_prod,kkal,bel,zir,ugl,id_grup) "
                 "VALUES(:naim,0,0,0,0,1)");
        q.Bind("naim", name);
        q.ExecSQL();
    }
}

// The data module is reset before the folder, so it is gone before the files under it.
void UnicodeLikeTest::cleanupTestCase()
{
    fDm.reset();
    fFolder.reset();
}

void UnicodeLikeTest::throughStatements_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("escape"); // empty: no ESCAPE clause
    QTest::addColumn<Ids>("expected");
    // Names 1 to 3 match however the pattern and the name mix their capitals, because case is
    // ignored on both sides.
    QTest::newRow("small letters") << "%молоко%"
                                   << "" << Ids{1, 2, 3};
    QTest::newRow("capitals") << "%МОЛОКО%"
                              << "" << Ids{1, 2, 3};
    QTest::newRow("mixed, at the start") << "Молоко%"
                                         << "" << Ids{1, 2, 3};
    // Only row 3 matches, because the "е" of the pattern has to meet the "Ё" of "СГУЩЁННОЕ" with
    // case ignored.
    QTest::newRow("е finds ё") << "%сгущенное"
                               << "" << Ids{3};
    // With no wildcard the whole name must match, so "ёжик в тумане" (row 4) fails and only "Ежик"
    // (row 5) is found.
    QTest::newRow("ё finds е") << "ёжик"
                               << "" << Ids{5};
    QTest::newRow("ежик finds both") << "ежик%"
                                     << "" << Ids{4, 5};
    QTest::newRow("ЁЖИК finds both") << "%ЁЖИК%"
                                     << "" << Ids{4, 5};
    QTest::newRow("whole text only") << "молоко"
                                     << "" << Ids{};
    // The trailing "%" also covers the extra "0" of row 7, so both discount rows match.
    QTest::newRow("percent is a wildcard") << "%100%"
                                           << "" << Ids{6, 7};
    QTest::newRow("escaped percent") << "%100!%"
                                     << "!" << Ids{6};
    QTest::newRow("escaped percent, backslash") << "%100\\%"
                                                << "\\" << Ids{6};
    // "!%" is the literal percent that ends row 1, and the last "%" then matches the empty rest.
    QTest::newRow("escaped percent inside") << "%2,5!%%"
                                            << "!" << Ids{1};
    // Row 10 "кт" is left out, because "_" must take exactly one letter.
    QTest::newRow("underscore is one character") << "к_т"
                                                 << "" << Ids{8, 9};
    QTest::newRow("percent may be empty") << "к%т"
                                          << "" << Ids{8, 9, 10};
    QTest::newRow("escaped underscore") << "под!_%"
                                        << "!" << Ids{12};
    // Row 13 matches because "_" takes its "ч". Row 12 matches because "_" takes its literal
    // underscore.
    QTest::newRow("underscore any") << "под_%"
                                    << "" << Ids{12, 13};
    QTest::newRow("Latin capitals") << "%APPLE%"
                                    << "" << Ids{11};
    QTest::newRow("Latin small") << "apple pie"
                                 << "" << Ids{11};
    QTest::newRow("everything") << "%"
                                << "" << Ids{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    // An empty pattern matches only an empty name, and there is none.
    QTest::newRow("nothing") << ""
                             << "" << Ids{};
}

// The ESCAPE clause and its binding appear only for rows with an escape. ORDER BY makes the ids
// come back in the order of the expected list.
void UnicodeLikeTest::throughStatements()
{
    QFETCH(QString, pattern);
    QFETCH(QString, escape);
    QFETCH(Ids, expected);
    TQuery q(fDm->ADOTrans);
    q.SetSQL(escape.isEmpty()
                 ? QStringLiteral("SELECT id_prod FROM tab_prod WHERE naim_prod LIKE :p "
                                  "ORDER BY id_prod")
                 : QStringLiteral("SELECT id_prod FROM tab_prod WHERE naim_prod LIKE :p "
                                  "ESCAPE :e ORDER BY id_prod"));
    q.Bind("p", pattern);
    if (!escape.isEmpty())
        q.Bind("e", escape);
    q.Open();
    Ids actual;
    for (; !q.Eof(); q.Next())
        actual.append(q.Field(0).toInt());
    QCOMPARE(actual, expected);
}

// Both statements inline their pattern instead of binding it. The second counts rows 4 and 5, the
// only names holding "ёж" in any case.
void UnicodeLikeTest::literalPatternInText()
{
    // The product search writes the search text into the statement between "%" wildcards.
    TQuery q(fDm->ADOTrans);
    q.SetSQL(QStringLiteral("SELECT count(*) FROM tab_prod tp INNER JOIN tab_grup tg "
                            "ON tp.id_grup=tg.id_grup WHERE tp.naim_prod LIKE '%ЁЖ%'"));
    q.Open();
    QCOMPARE(q.Field(0).toInt(), 0); // no group 1 in the empty database
    q.SetSQL(QStringLiteral("SELECT count(*) FROM tab_prod WHERE naim_prod LIKE '%ЁЖ%'"));
    q.Open();
    QCOMPARE(q.Field(0).toInt(), 2);
}

// A NULL on either side of LIKE gives NULL, not false, so a WHERE built on it keeps no row.
void UnicodeLikeTest::nullGivesNoRow()
{
    TQuery q(fDm->ADOTrans);
    q.SetSQL(QStringLiteral("SELECT NULL LIKE '%', 'a' LIKE NULL"));
    q.Open();
    QVERIFY(q.Field(0).isNull());
    QVERIFY(q.Field(1).isNull());
}

// These rows call the matcher directly, without SQL.
void UnicodeLikeTest::function_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("escape");
    QTest::addColumn<bool>("matches");
    QTest::newRow("case") << "ЩИ"
                          << "щи"
                          << "" << true;
    QTest::newRow("ё/е") << "ЕЛКА"
                         << "ёлка"
                         << "" << true;
    QTest::newRow("Ё/е") << "Ёлка"
                         << "ЕЛКА"
                         << "" << true;
    QTest::newRow("different") << "щи"
                               << "ши"
                               << "" << false;
    // The first "%" has to try several starts before the tail "аба" lines up with the end of the
    // text.
    QTest::newRow("backtracking") << "%аба%аба"
                                  << "абабабаабаба"
                                  << "" << true;
    // The text ends in "аба", so every split fails.
    QTest::newRow("backtracking fails") << "%аба%абв"
                                        << "абабабаабаба"
                                        << "" << false;
    QTest::newRow("many percents") << "%%%"
                                   << ""
                                   << "" << true;
    QTest::newRow("underscore needs a char") << "_"
                                             << ""
                                             << "" << false;
    // A doubled escape stands for one literal "!".
    QTest::newRow("escaped escape") << "a!!b"
                                    << "a!b"
                                    << "!" << true;
    // An escape before an ordinary letter leaves it a letter, still compared without case.
    QTest::newRow("escaped letter") << "!щи"
                                    << "ЩИ"
                                    << "!" << true;
    // Without a trailing "%" the pattern must use up the whole text.
    QTest::newRow("trailing text") << "ab"
                                   << "abc"
                                   << "" << false;
}

// An empty escape column becomes a null QChar.
void UnicodeLikeTest::function()
{
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(QString, escape);
    QFETCH(bool, matches);
    QCOMPARE(UnicodeLike(pattern, text, escape.isEmpty() ? QChar() : escape.at(0)), matches);
}

QTEST_GUILESS_MAIN(UnicodeLikeTest)
#include "UnicodeLikeTest.moc"
