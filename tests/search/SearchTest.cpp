// Finding products without windows: the hit set and its order, the literal reading of the
// typed text, letter case and ё, the index read ahead, and the stepping of the quick search
// box.
#include "Poisk.h"
#include "TestSupport.h"
#include "UDM.h"

#include <QFile>
#include <QtTest>

#include <memory>

namespace {

// Group Г1 (order 1) with subgroup П (order 0); group Г0 (order 0); a product in a group
// that is gone. Keys are chosen so that key order and tree order differ.
void SeedCatalogue(const QString &db)
{
    SqlExec(db, QStringLiteral("INSERT INTO tab_grup(id_grup,naim_grup,num_tv,id_parent) VALUES "
                               "(5,'Г1',1,0),(2,'Г0',0,0),(9,'П',0,5)"));
    SqlExec(db,
            QStringLiteral(
                "INSERT INTO tab_prod(id_prod,naim_prod,kkal,id_grup) VALUES "
                "(1,'Кефир 1%',40,9),(2,'Кефир 10 процентов',90,5),(3,'кефирный коктейль',70,2),"
                "(4,'Мёд липовый',320,2),(5,'Свёкла отварная',49,9),(6,'Сыр \"Российский\"',360,5),"
                "(7,'Молоко 2,5%',52,5),(8,'Сок_томатный',20,2),(9,'Кефир потерянный',50,77),"
                "(10,'Apple PIE',250,2),(11,'Мед гречишный',310,5)"));
}

QStringList Names(const QList<TPoiskHit> &hits)
{
    QStringList names;
    for (const TPoiskHit &h : hits)
        names << h.name;
    return names;
}

// Records what the quick search shows.
class TRecordingHost : public IPoiskHost {
public:
    bool ShowProduct(qint32, qint32 idProd) override
    {
        shown << idProd;
        return true;
    }
    QList<qint32> shown;
};

} // namespace

class SearchTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void hits_data();
    void hits();
    void sameHitsAsTheStatement_data();
    void sameHitsAsTheStatement();
    void listValues();
    void followsCatalogueWrites();
    void indexFollowsEachWrite_data();
    void indexFollowsEachWrite();
    void indexReadAhead_data();
    void indexReadAhead();
    void failedReadAhead();
    void quickSearchSteps();
    void quickSearchStartsAgainAfterChangeOrExit();
    void quickSearchWithoutHits();

private:
    std::unique_ptr<DataFixture> fixture;
};

void SearchTest::init()
{
    fixture = std::make_unique<DataFixture>();
    SeedCatalogue(fixture->Db());
}

void SearchTest::cleanup()
{
    fixture.reset();
}

void SearchTest::hits_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("prefix");
    QTest::addColumn<QStringList>("names");

    // Products of groups first (by the group's order, then name), then those of subgroups;
    // the product whose group is gone has no parent and sorts first.
    QTest::newRow("hit order") << "кеф" << false
                               << QStringList{"Кефир потерянный", "кефирный коктейль",
                                              "Кефир 10 процентов", "Кефир 1%"};
    QTest::newRow("upper case finds lower")
        << "КЕФИРН" << false << QStringList{"кефирный коктейль"};
    QTest::newRow("latin case") << "apple pie" << false << QStringList{"Apple PIE"};
    QTest::newRow("е finds ё") << "мед" << false << QStringList{"Мёд липовый", "Мед гречишный"};
    QTest::newRow("ё finds е") << "свекла" << false << QStringList{"Свёкла отварная"};
    QTest::newRow("percent is literal") << "1%" << false << QStringList{"Кефир 1%"};
    QTest::newRow("underscore is literal") << "_" << false << QStringList{"Сок_томатный"};
    QTest::newRow("underscore is no wildcard") << "сок т" << false << QStringList{};
    QTest::newRow("double quote") << "\"Российский\"" << false << QStringList{"Сыр \"Российский\""};
    QTest::newRow("single quote") << "'" << false << QStringList{};
    QTest::newRow("prefix") << "к" << true
                            << QStringList{"Кефир потерянный", "кефирный коктейль",
                                           "Кефир 10 процентов", "Кефир 1%"};
    QTest::newRow("prefix is no contains") << "фир" << true << QStringList{};
    QTest::newRow("empty prefix matches all")
        << "" << true
        << QStringList{"Кефир потерянный",   "Apple PIE",          "Мёд липовый",    "Сок_томатный",
                       "кефирный коктейль",  "Кефир 10 процентов", "Мед гречишный",  "Молоко 2,5%",
                       "Сыр \"Российский\"", "Кефир 1%",           "Свёкла отварная"};
}

void SearchTest::hits()
{
    QFETCH(QString, text);
    QFETCH(bool, prefix);
    QFETCH(QStringList, names);
    QCOMPARE(Names(SearchProducts(text, prefix ? TPoiskMatch::Prefix : TPoiskMatch::Contains)),
             names);
}

// The search statement of the data module, with the typed text escaped into its pattern: the
// hit set and order that the scan of the index must give.
QStringList StatementHits(const QString &text, TPoiskMatch match)
{
    QString pattern = match == TPoiskMatch::Contains ? QStringLiteral("%") : QString();
    for (const QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    pattern += QLatin1Char('%');
    TQuery q(DM->ADOTrans);
    q.SetSQL(QStringLiteral(
        "SELECT tab_prod.id_prod,tab_prod.id_grup,tab_prod.naim_prod,tab_grup.num_tv,"
        "tab_grup.id_parent FROM tab_prod LEFT JOIN tab_grup ON tab_prod.id_grup=tab_grup.id_grup "
        "WHERE naim_prod LIKE :nazv ESCAPE '\\' ORDER BY id_parent, tab_grup.num_tv,naim_prod"));
    q.Bind(QStringLiteral("nazv"), pattern);
    q.Open();
    QStringList names;
    for (; !q.Eof(); q.Next())
        names << q.Field(2).toString();
    return names;
}

void SearchTest::sameHitsAsTheStatement_data()
{
    QTest::addColumn<QString>("text");
    for (const char *text : {"", "к", "КЕФ", "е", "ё", "1", "%", "_", "\\", "р \"", "ий", "zz"})
        QTest::newRow(text) << QString::fromUtf8(text);
}

void SearchTest::sameHitsAsTheStatement()
{
    QFETCH(QString, text);
    for (const TPoiskMatch match : {TPoiskMatch::Contains, TPoiskMatch::Prefix})
        QCOMPARE(Names(SearchProducts(text, match)), StatementHits(text, match));
}

void SearchTest::followsCatalogueWrites()
{
    QCOMPARE(Names(SearchProducts(QStringLiteral("ананас"), TPoiskMatch::Contains)), QStringList{});
    TQuery q(DM->ADOTrans);
    q.SetSQL(QStringLiteral("INSERT INTO tab_prod(naim_prod,kkal,id_grup) VALUES('Ананас',52,2)"));
    q.ExecSQL();
    QCOMPARE(Names(SearchProducts(QStringLiteral("ананас"), TPoiskMatch::Contains)),
             QStringList{"Ананас"});
    // A group moved in front of another changes the hit order.
    q.SetSQL(QStringLiteral("UPDATE tab_grup SET num_tv=2 WHERE id_grup=2"));
    q.ExecSQL();
    QCOMPARE(
        Names(SearchProducts(QStringLiteral("кефир"), TPoiskMatch::Contains)),
        (QStringList{"Кефир потерянный", "Кефир 10 процентов", "кефирный коктейль", "Кефир 1%"}));
}

// The whole index, product by product, and the same read by one statement: names with their
// groups, in hit order (equal names by key).
QStringList IndexOrder(std::shared_ptr<const TPoiskIndex> index = TPoiskIndex::Current())
{
    QStringList order;
    for (int i = 0; i < index->Count(); ++i)
        order << QStringLiteral("%1@%2").arg(index->Hit(i).name).arg(index->Hit(i).idGrup);
    return order;
}

QStringList StatementOrder()
{
    TQuery q(DM->ADOTrans);
    q.SetSQL(QStringLiteral(
        "SELECT naim_prod,tab_prod.id_grup FROM tab_prod LEFT JOIN tab_grup "
        "ON tab_prod.id_grup=tab_grup.id_grup ORDER BY id_parent,num_tv,naim_prod,id_prod"));
    QStringList order;
    for (q.Open(); !q.Eof(); q.Next())
        order << QStringLiteral("%1@%2").arg(q.Field(0).toString()).arg(q.Field(1).toInt());
    return order;
}

// Who writes: the program (while no search is open, or while one holds the index), the program
// in a transaction it rolls back, or another connection.
enum class TWriter { Program, WhileSearching, RolledBack, OtherConnection };
Q_DECLARE_METATYPE(TWriter)

void SearchTest::indexFollowsEachWrite_data()
{
    QTest::addColumn<TWriter>("writer");
    QTest::addColumn<QStringList>("statements");
    const auto row = [](const char *name, TWriter writer, const QStringList &statements) {
        if (writer != TWriter::Program) {
            QTest::newRow(name) << writer << statements;
            return;
        }
        QTest::addRow("%s", name) << writer << statements;
        QTest::addRow("%s, a search open", name) << TWriter::WhileSearching << statements;
    };
    row("product added, renamed, deleted", TWriter::Program,
        {"INSERT INTO tab_prod(id_prod,naim_prod,id_grup) VALUES(20,'Ананас',2)",
         "UPDATE tab_prod SET naim_prod='Яблоко' WHERE id_prod=20",
         "UPDATE tab_prod SET naim_prod='Апельсин' WHERE id_prod=3",
         "DELETE FROM tab_prod WHERE id_prod=20", "DELETE FROM tab_prod WHERE id_prod=1"});
    row("equal names stand by key", TWriter::Program,
        {"INSERT INTO tab_prod(id_prod,naim_prod,id_grup) VALUES(21,'Мёд липовый',2)",
         "INSERT INTO tab_prod(id_prod,naim_prod,id_grup) VALUES(12,'Мёд липовый',2)"});
    row("product moved to another group", TWriter::Program,
        {"UPDATE tab_prod SET id_grup=9 WHERE id_prod=10",
         "UPDATE tab_prod SET id_grup=77 WHERE id_prod=4"});
    row("several products in one statement", TWriter::Program,
        {"UPDATE tab_prod SET naim_prod='А'||naim_prod WHERE id_grup=5"});
    row("groups reordered and moved", TWriter::Program,
        {"UPDATE tab_grup SET num_tv=2 WHERE id_grup=2",
         "UPDATE tab_grup SET id_parent=2 WHERE id_grup=9",
         "UPDATE tab_grup SET naim_grup='Другое имя' WHERE id_grup=5"});
    row("group deleted, its products left", TWriter::Program,
        {"DELETE FROM tab_grup WHERE id_grup=2"});
    row("lost product's group made", TWriter::Program,
        {"INSERT INTO tab_grup(id_grup,naim_grup,num_tv,id_parent) VALUES(77,'Найдена',5,0)"});
    row("group deleted with its products", TWriter::Program,
        {"DELETE FROM tab_prod WHERE id_grup=5", "DELETE FROM tab_grup WHERE id_grup=5"});
    row("edit rolled back", TWriter::RolledBack,
        {"INSERT INTO tab_prod(id_prod,naim_prod,id_grup) VALUES(20,'Ананас',2)",
         "UPDATE tab_prod SET naim_prod='Яблоко' WHERE id_prod=3",
         "UPDATE tab_grup SET num_tv=2 WHERE id_grup=2"});
    row("another connection", TWriter::OtherConnection,
        {"INSERT INTO tab_prod(id_prod,naim_prod,id_grup) VALUES(20,'Ананас',2)",
         "UPDATE tab_prod SET naim_prod='Яблоко' WHERE id_prod=3"});
}

// After every write the index read step by step is the one a whole read would give.
void SearchTest::indexFollowsEachWrite()
{
    QFETCH(TWriter, writer);
    QFETCH(QStringList, statements);
    QCOMPARE(IndexOrder(), StatementOrder());
    // An open search keeps the index it began with.
    std::shared_ptr<const TPoiskIndex> held;
    const QStringList before = IndexOrder();
    if (writer == TWriter::WhileSearching)
        held = TPoiskIndex::Current();
    std::unique_ptr<TTransaction> transaction;
    if (writer == TWriter::RolledBack)
        transaction = std::make_unique<TTransaction>(DM->ADOTrans);
    for (const QString &sql : std::as_const(statements)) {
        if (writer == TWriter::OtherConnection) {
            SqlExec(fixture->Db(), sql);
        } else {
            TQuery q(DM->ADOTrans);
            q.SetSQL(sql);
            q.ExecSQL();
        }
        QCOMPARE(IndexOrder(), StatementOrder());
    }
    const QStringList written = IndexOrder();
    transaction.reset();
    QCOMPARE(IndexOrder(), StatementOrder());
    if (writer == TWriter::RolledBack)
        QVERIFY(IndexOrder() != written);
    if (held)
        QCOMPARE(IndexOrder(held), before);
}

// When the catalogue is written around the reading ahead: once it ended, at once (the reading
// may be under way, or not begun), before it began in a transaction committed after, or by
// another connection.
enum class TAheadWrite { AfterReading, WhileReading, OpenTransaction, OtherConnection };
Q_DECLARE_METATYPE(TAheadWrite)

void SearchTest::indexReadAhead_data()
{
    QTest::addColumn<TAheadWrite>("when");
    QTest::addColumn<QStringList>("statements");
    const QList<std::pair<const char *, QStringList>> writes{
        {"products",
         {"INSERT INTO tab_prod(id_prod,naim_prod,id_grup) VALUES(20,'Ананас',2)",
          "UPDATE tab_prod SET naim_prod='Апельсин' WHERE id_prod=3",
          "DELETE FROM tab_prod WHERE id_prod=1"}},
        {"groups",
         {"UPDATE tab_grup SET num_tv=2 WHERE id_grup=2",
          "UPDATE tab_grup SET id_parent=2 WHERE id_grup=9"}},
        {"group deleted with its products",
         {"DELETE FROM tab_prod WHERE id_grup=5", "DELETE FROM tab_grup WHERE id_grup=5"}},
    };
    const std::pair<const char *, TAheadWrite> times[] = {
        {"after the reading", TAheadWrite::AfterReading},
        {"while reading", TAheadWrite::WhileReading},
        {"in a transaction open before", TAheadWrite::OpenTransaction},
        {"by another connection", TAheadWrite::OtherConnection},
    };
    for (const auto &[what, statements] : writes)
        for (const auto &[time, when] : times)
            QTest::addRow("%s %s", what, time) << when << statements;
}

// The first search after the index was read ahead finds the catalogue as it is, with every
// write made meanwhile.
void SearchTest::indexReadAhead()
{
    QFETCH(TAheadWrite, when);
    QFETCH(QStringList, statements);
    const auto write = [&] {
        for (const QString &sql : std::as_const(statements)) {
            if (when == TAheadWrite::OtherConnection) {
                SqlExec(fixture->Db(), sql);
            } else {
                TQuery q(DM->ADOTrans);
                q.SetSQL(sql);
                q.ExecSQL();
            }
        }
    };
    std::unique_ptr<TTransaction> transaction;
    if (when == TAheadWrite::OpenTransaction) {
        transaction = std::make_unique<TTransaction>(DM->ADOTrans);
        write();
    }
    TPoiskIndexAhead ahead;
    // Committed once the reading ended, the transaction's writes would be missed by a reading
    // that did not see them and counts them as read.
    if (when == TAheadWrite::AfterReading || when == TAheadWrite::OpenTransaction)
        ahead.Wait();
    if (transaction)
        transaction->Commit();
    else
        write();
    QCOMPARE(IndexOrder(), StatementOrder());
}

void SearchTest::failedReadAhead()
{
    // The file is out of the reading's reach while the program's connection keeps it open.
    DM->ADOTrans.Handle();
    const QString moved = fixture->Db() + QStringLiteral(".away");
    QVERIFY(QFile::rename(fixture->Db(), moved));
    {
        TPoiskIndexAhead ahead;
        ahead.Wait();
        QVERIFY(QFile::rename(moved, fixture->Db()));
        TQuery q(DM->ADOTrans);
        q.SetSQL(QStringLiteral("DELETE FROM tab_prod WHERE id_prod=4"));
        q.ExecSQL();
        QCOMPARE(IndexOrder(), StatementOrder());
    }
}

void SearchTest::listValues()
{
    const QList<TPoiskHit> hits = SearchProducts(QStringLiteral("липов"), TPoiskMatch::Contains);
    QCOMPARE(hits.size(), 1);
    QCOMPARE(hits[0].idProd, 4);
    QCOMPARE(hits[0].idGrup, 2);
    QCOMPARE(hits[0].kkal, 320.0);
}

void SearchTest::quickSearchSteps()
{
    TRecordingHost host;
    TQuickPoisk quick(host);
    const QString text = QStringLiteral("кефир ");
    // Typed: the first hit; then each key shows the next, the last twice, then the first.
    quick.EdPoiskChange();
    for (int key = 0; key < 6; ++key)
        quick.EdPoiskKeyUp(text);
    // "кефир " matches "Кефир потерянный", "Кефир 10 процентов", "Кефир 1%".
    QCOMPARE(host.shown, (QList<qint32>{9, 2, 1, 1, 9, 2}));
}

void SearchTest::quickSearchStartsAgainAfterChangeOrExit()
{
    TRecordingHost host;
    TQuickPoisk quick(host);
    quick.EdPoiskKeyUp(QStringLiteral("кефир "));
    quick.EdPoiskKeyUp(QStringLiteral("кефир "));
    quick.EdPoiskExit();
    quick.EdPoiskKeyUp(QStringLiteral("кефир "));
    quick.EdPoiskChange();
    quick.EdPoiskKeyUp(QStringLiteral("кефир 1"));
    quick.EdPoiskKeyUp(QStringLiteral(""));
    QCOMPARE(host.shown, (QList<qint32>{9, 2, 9, 2}));
}

void SearchTest::quickSearchWithoutHits()
{
    TRecordingHost host;
    TQuickPoisk quick(host);
    for (int key = 0; key < 3; ++key)
        quick.EdPoiskKeyUp(QStringLiteral("ананас"));
    QVERIFY(host.shown.isEmpty());
}

QTEST_GUILESS_MAIN(SearchTest)
#include "SearchTest.moc"
