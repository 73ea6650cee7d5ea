// The catalogue's statements without windows, on a database of the test's own: the groups
// with their order values and the deletion with everything in a group, products with their
// "100г" measure and the recalculation of their measures, measures stored, changed and
// defining a product's energy, names stored as typed, and writes of several rows that fail
// half way.
#include "CatalogueData.h"
#include "DbErrors.h"
#include "Errors.h"
#include "TestSupport.h"
#include "UDM.h"

#include <QtTest>

#include <functional>
#include <memory>

using TWrite = std::function<void()>;
Q_DECLARE_METATYPE(TWrite)

class CatalogueDataTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void readsGroups();
    void groupWrites_data();
    void groupWrites();
    void deleteGroup_data();
    void deleteGroup();
    void products();
    void newProductGets100g();
    void editedProduct_data();
    void editedProduct();
    void productRowGoesBackAsItCame();
    void editOfGoneProductFails();
    void measures();
    void storeMera_data();
    void storeMera();
    void namesStoredAsTyped();
    void failedWriteStoresNothing_data();
    void failedWriteStoresNothing();

private:
    QString Db() const { return fixture->Db(); }
    QStringList Texts(const QString &sql) const;
    // Group rows as "name parent=num", parent by name (0 for none), in key order.
    QStringList Groups() const;
    // Measure rows of a product as "name grams kcal", in key order.
    QStringList Measures(int idProd) const;
    // Every row of the three catalogue tables.
    QStringList Catalogue() const;

    std::unique_ptr<DataFixture> fixture;
};

namespace {

// Groups A [a1 0, a2 1, a3 2] 0, B [b1 0, b2 1] 1, C 7; a product with its 100 g measure and
// a 50 g piece in A, a1, b1 and C.
const QStringList SeedStatements{
    "INSERT INTO tab_grup(id_grup,naim_grup,num_tv,id_parent) VALUES "
    "(1,'A',0,0),(2,'B',1,0),(3,'C',7,0),"
    "(4,'a1',0,1),(5,'a2',1,1),(6,'a3',2,1),(7,'b1',0,2),(8,'b2',1,2)",
    "INSERT INTO tab_prod(id_prod,naim_prod,kkal,id_grup) VALUES "
    "(1,'в A',10,1),(2,'в a1',20,4),(3,'в b1',30,7),(4,'в C',40,3)",
    "INSERT INTO tab_mera(id_mif,id_prod,naim_mera,g_mera,kkal_mera) VALUES "
    "(1,1,'100г',100,10),(2,1,'шт.',50,5),(3,2,'100г',100,20),(4,2,'шт.',50,10),"
    "(5,3,'100г',100,30),(6,3,'шт.',50,15),(7,4,'100г',100,40),(8,4,'шт.',50,20)"};

const QStringList SeededGroups{"A 0=0",  "B 0=1",  "C 0=7",  "a1 A=0",
                               "a2 A=1", "a3 A=2", "b1 B=0", "b2 B=1"};

// A new product as the product editor hands it over.
TProduct NewProduct(const QString &name, double kkal, int idGrup)
{
    TProduct p;
    p.name = name;
    p.kkal = kkal;
    p.idGrup = idGrup;
    return p;
}

// Product 1 with new kcal, as the product editor hands it over.
TProduct Product1WithKcal(double kkal)
{
    TProduct p = ReadProduct(1).value();
    p.kkal = kkal;
    return p;
}

} // namespace

void CatalogueDataTest::init()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    fixture = std::make_unique<DataFixture>();
    for (const QString &sql : SeedStatements)
        SqlExec(Db(), sql);
}

void CatalogueDataTest::cleanup()
{
    fixture.reset();
}

QStringList CatalogueDataTest::Texts(const QString &sql) const
{
    QStringList texts;
    for (const QVariant &v : SqlColumn(Db(), sql))
        texts << v.toString();
    return texts;
}

QStringList CatalogueDataTest::Groups() const
{
    return Texts("SELECT g.naim_grup || ' ' || coalesce(p.naim_grup, g.id_parent) || '=' || "
                 "g.num_tv FROM tab_grup g LEFT JOIN tab_grup p ON p.id_grup=g.id_parent "
                 "ORDER BY g.id_grup");
}

QStringList CatalogueDataTest::Measures(int idProd) const
{
    return Texts(QStringLiteral("SELECT naim_mera || ' ' || g_mera || ' ' || kkal_mera "
                                "FROM tab_mera WHERE id_prod=%1 ORDER BY id_mif")
                     .arg(idProd));
}

QStringList CatalogueDataTest::Catalogue() const
{
    return Texts("SELECT 'g ' || id_grup || ' ' || naim_grup || ' ' || num_tv || ' ' || "
                 "id_parent FROM tab_grup") +
           Texts("SELECT 'p ' || id_prod || ' ' || naim_prod || ' ' || kkal || ' ' || "
                 "coalesce(bel, '-') || ' ' || id_grup FROM tab_prod") +
           Texts("SELECT 'm ' || id_mif || ' ' || id_prod || ' ' || naim_mera || ' ' || "
                 "g_mera || ' ' || kkal_mera FROM tab_mera");
}

void CatalogueDataTest::readsGroups()
{
    const auto names = [](const QList<TGrupRow> &rows) {
        QStringList texts;
        for (const TGrupRow &r : rows)
            texts << QStringLiteral("%1:%2<%3").arg(r.id).arg(r.name).arg(r.parent);
        return texts;
    };
    // Each parent's children in order-value order, whatever order they were stored in.
    SqlExec(Db(), "UPDATE tab_grup SET num_tv=5 WHERE id_grup=1");
    SqlExec(Db(), "UPDATE tab_grup SET num_tv=3 WHERE id_grup=6");
    QCOMPARE(names(ReadGrupRows()), (QStringList{"2:B<0", "1:A<0", "3:C<0", "4:a1<1", "5:a2<1",
                                                 "6:a3<1", "7:b1<2", "8:b2<2"}));
    // The groups in whatever order the database gives them.
    const auto sorted = [](QStringList texts) {
        texts.sort();
        return texts;
    };
    QCOMPARE(sorted(names(TopGroups())), (QStringList{"1:A<0", "2:B<0", "3:C<0"}));
    QCOMPARE(sorted(names(TopGroupsExcept(2))), (QStringList{"1:A<0", "3:C<0"}));

    QVERIFY(GrupNameExists(QStringLiteral("A")));
    QVERIFY(GrupNameExists(QStringLiteral("b1")));
    QVERIFY(!GrupNameExists(QStringLiteral("b")));
    QVERIFY(!GrupNameExists(QStringLiteral("b1 ")));
}

void CatalogueDataTest::groupWrites_data()
{
    QTest::addColumn<TWrite>("write");
    QTest::addColumn<QStringList>("groups");
    QTest::newRow("new group") << TWrite([] { InsertGrup("Новая", 8, 0); })
                               << SeededGroups + QStringList{"Новая 0=8"};
    QTest::newRow("new subgroup") << TWrite([] { InsertGrup("Новая", 2, 2); })
                                  << SeededGroups + QStringList{"Новая B=2"};
    QTest::newRow("rename") << TWrite([] {
        RenameGrup(3, "Це");
    }) << QStringList{"A 0=0", "B 0=1", "Це 0=7", "a1 A=0", "a2 A=1", "a3 A=2", "b1 B=0", "b2 B=1"};
    QTest::newRow("group into a group")
        << TWrite([] { ReplaceGrup(3, "C", 2, 2); })
        << QStringList{"A 0=0", "B 0=1", "C B=2", "a1 A=0", "a2 A=1", "a3 A=2", "b1 B=0", "b2 B=1"};
    QTest::newRow("subgroup renamed to the top level")
        << TWrite([] { ReplaceGrup(8, "Бэ-два", 8, 0); })
        << QStringList{"A 0=0",  "B 0=1",  "C 0=7",  "a1 A=0",
                       "a2 A=1", "a3 A=2", "b1 B=0", "Бэ-два 0=8"};
    QTest::newRow("swap order values")
        << TWrite([] { SwapGrupOrder(2, 2, 3, 1); })
        << QStringList{"A 0=0", "B 0=2", "C 0=1", "a1 A=0", "a2 A=1", "a3 A=2", "b1 B=0", "b2 B=1"};
}

void CatalogueDataTest::groupWrites()
{
    QFETCH(TWrite, write);
    QFETCH(QStringList, groups);
    const QStringList products = Texts("SELECT naim_prod || ' ' || id_grup FROM tab_prod");
    write();
    QCOMPARE(Groups(), groups);
    QCOMPARE(Texts("SELECT naim_prod || ' ' || id_grup FROM tab_prod"), products);
    QVERIFY(!DM->ADOTrans.InTransaction());
}

void CatalogueDataTest::deleteGroup_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("topLevel");
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<QStringList>("products");
    // The groups after the deleted one move up by one; the subgroups of another group keep
    // their places.
    QTest::newRow("group with subgroups")
        << 1 << true << 0 << QStringList{"B 0=0", "C 0=6", "b1 B=0", "b2 B=1"}
        << QStringList{"в b1", "в C"};
    QTest::newRow("last group: no order value above it")
        << 3 << true << 2
        << QStringList{"A 0=0", "B 0=1", "a1 A=0", "a2 A=1", "a3 A=2", "b1 B=0", "b2 B=1"}
        << QStringList{"в A", "в a1", "в b1"};
    QTest::newRow("subgroup") << 4 << false << 0
                              << QStringList{"A 0=0",  "B 0=1",  "C 0=7", "a2 A=1",
                                             "a3 A=2", "b1 B=0", "b2 B=1"}
                              << QStringList{"в A", "в b1", "в C"};
}

void CatalogueDataTest::deleteGroup()
{
    QFETCH(int, id);
    QFETCH(bool, topLevel);
    QFETCH(int, position);
    QFETCH(QStringList, groups);
    QFETCH(QStringList, products);
    DeleteGrup(id, topLevel, position);
    QCOMPARE(Groups(), groups);
    QCOMPARE(Texts("SELECT naim_prod FROM tab_prod ORDER BY id_prod"), products);
    // The measures of the products that stay, both of each; none of the others.
    QStringList measured;
    for (const QString &p : products)
        measured << p << p;
    QCOMPARE(Texts("SELECT p.naim_prod FROM tab_mera m LEFT JOIN tab_prod p "
                   "ON p.id_prod=m.id_prod ORDER BY m.id_mif"),
             measured);
}

void CatalogueDataTest::products()
{
    SqlExec(Db(), "INSERT INTO tab_prod(id_prod,naim_prod,kkal,id_grup) VALUES "
                  "(5,'Ряженка',0.05,4),(6,'Айран',52,4)");
    QStringList listed;
    for (const TProdRow &p : ProductsOfGroup(4))
        listed << QStringLiteral("%1 %2 %3").arg(p.id).arg(p.name).arg(p.kkal);
    QCOMPARE(listed, (QStringList{"6 Айран 52", "5 Ряженка 0.05", "2 в a1 20"}));
    QVERIFY(ProductsOfGroup(-1).isEmpty());

    DeleteProduct(2);
    QCOMPARE(Texts("SELECT count(*) FROM tab_prod WHERE id_prod=2"), QStringList{"0"});
    QCOMPARE(Measures(2), QStringList());
    QCOMPARE(Texts("SELECT count(*) FROM tab_mera"), QStringList{"6"});
    QCOMPARE(Texts("SELECT count(*) FROM tab_prod"), QStringList{"5"});
}

void CatalogueDataTest::newProductGets100g()
{
    const int id = StoreNewProduct(NewProduct(QStringLiteral("Груша"), 47.5, 4));
    QCOMPARE(Texts("SELECT max(id_prod) FROM tab_prod"), QStringList{QString::number(id)});
    QCOMPARE(Texts(QStringLiteral("SELECT naim_prod || ' ' || kkal || ' ' || id_grup FROM "
                                  "tab_prod WHERE id_prod=%1")
                       .arg(id)),
             QStringList{"Груша 47.5 4"});
    QCOMPARE(Measures(id), QStringList{"100г 100 47.5"});
    QCOMPARE(Texts("SELECT count(*) FROM tab_mera"), QStringList{"9"});
}

void CatalogueDataTest::editedProduct_data()
{
    QTest::addColumn<bool>("recalc");
    QTest::addColumn<QStringList>("measures");
    QTest::newRow("recalculated") << true << QStringList{"100г 100 52.0", "шт. 50 26.0"};
    QTest::newRow("kept") << false << QStringList{"100г 100 10.0", "шт. 50 5.0"};
}

void CatalogueDataTest::editedProduct()
{
    QFETCH(bool, recalc);
    QFETCH(QStringList, measures);
    StoreEditedProduct(Product1WithKcal(52), recalc);
    QCOMPARE(Texts("SELECT kkal FROM tab_prod WHERE id_prod=1"), QStringList{"52"});
    QCOMPARE(Measures(1), measures);
    // Other products' measures stay.
    QCOMPARE(Measures(2), (QStringList{"100г 100 20.0", "шт. 50 10.0"}));
}

// A product read for the editor goes back into its row as it came out: unknown values stay
// unknown and fractions exact, and the row is found by its key alone, whatever another copy
// of the program stored in it meanwhile.
void CatalogueDataTest::productRowGoesBackAsItCame()
{
    const double third = 1.0 / 3.0; // no exact decimal or binary form
    SqlExec(Db(), "INSERT INTO tab_prod(id_prod,naim_prod,kkal,bel,id_grup) VALUES(?,?,?,?,?)",
            {5, QStringLiteral("Пирог"), 100 + third, 0.1, 3});
    TProduct p = ReadProduct(5).value();
    QCOMPARE(p.name, QStringLiteral("Пирог"));
    QCOMPARE(p.kkal.value(), 100 + third);
    QCOMPARE(p.bel.value(), 0.1);
    QVERIFY(!p.zir && !p.ugl);
    QCOMPARE(p.idGrup, 3);
    QVERIFY(!ReadProduct(99));

    SqlExec(Db(), "UPDATE tab_prod SET kkal=? WHERE id_prod=5", {200 + third});
    p.name = QStringLiteral("Пирог с капустой");
    p.kkal = 7.0 / 3.0;
    StoreEditedProduct(p, false);
    QCOMPARE(Texts("SELECT naim_prod || ' ' || bel || ' ' || coalesce(zir, 'null') || ' ' || "
                   "id_grup FROM tab_prod WHERE id_prod=5"),
             QStringList{"Пирог с капустой 0.1 null 3"});
    // Exact: bound, never written as text.
    QCOMPARE(SqlColumn(Db(), "SELECT kkal FROM tab_prod WHERE id_prod=5").first().toDouble(),
             7.0 / 3.0);
    QCOMPARE(Texts("SELECT kkal FROM tab_prod WHERE id_prod=4"), QStringList{"40"});
}

void CatalogueDataTest::editOfGoneProductFails()
{
    const TProduct p = Product1WithKcal(52);
    // Another copy of the program deletes the product meanwhile.
    SqlExec(Db(), "DELETE FROM tab_prod WHERE id_prod=1");
    const QStringList before = Catalogue();
    try {
        StoreEditedProduct(p, true);
        QFAIL("an update of no row was taken as stored");
    } catch (const EDatabaseError &e) {
        QCOMPARE(e.Message(), RowGoneText(QStringLiteral("tab_prod")));
    }
    QVERIFY(!DM->ADOTrans.InTransaction());
    // Neither the row nor the product's measures, recalculated, came back.
    QCOMPARE(Catalogue(), before);
}

void CatalogueDataTest::measures()
{
    QStringList listed;
    for (const TMeraRow &m : MeasuresOf(1))
        listed << QStringLiteral("%1 %2 %3 %4").arg(m.id).arg(m.name).arg(m.grams).arg(m.kkal);
    QCOMPARE(listed, (QStringList{"1 100г 100 10", "2 шт. 50 5"}));
    QVERIFY(MeasuresOf(99).isEmpty());

    InsertMera(1, QStringLiteral("ложка"), 5, 0.5);
    QCOMPARE(Measures(1), (QStringList{"100г 100 10.0", "шт. 50 5.0", "ложка 5 0.5"}));
    DeleteMera(2);
    QCOMPARE(Measures(1), (QStringList{"100г 100 10.0", "ложка 5 0.5"}));
    QCOMPARE(Texts("SELECT count(*) FROM tab_mera"), QStringList{"8"});
}

void CatalogueDataTest::storeMera_data()
{
    QTest::addColumn<int>("idProd");
    QTest::addColumn<int>("idMif"); // 0: a new measure
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("grams");
    QTest::addColumn<double>("kcal");
    QTest::addColumn<bool>("defines"); // the product had no energy: its measures are handed over
    QTest::addColumn<QStringList>("measures");
    QTest::addColumn<QString>("productKcal");
    QTest::newRow("new") << 1 << 0 << "стакан" << 200 << 20.0 << false
                         << QStringList{"100г 100 10.0", "шт. 50 5.0", "стакан 200 20.0"} << "10";
    QTest::newRow("change") << 1 << 2 << "шт. большая" << 30 << 3.0 << false
                            << QStringList{"100г 100 10.0", "шт. большая 30 3.0"} << "10";
    // 10 kcal in 30 g: 33,3 per 100 g, 6,7 in a 20 g piece, each rounded to one decimal.
    QTest::newRow("new one defines the energy")
        << 5 << 0 << "шт." << 30 << 10.0 << true
        << QStringList{"100г 100 33.3", "кусок 20 6.7", "шт. 30 10.0"} << "33.3";
    QTest::newRow("changed one defines the energy")
        << 5 << 10 << "кусок" << 40 << 10.0 << true << QStringList{"100г 100 25.0", "кусок 40 10.0"}
        << "25";
}

void CatalogueDataTest::storeMera()
{
    QFETCH(int, idProd);
    QFETCH(int, idMif);
    QFETCH(QString, name);
    QFETCH(int, grams);
    QFETCH(double, kcal);
    QFETCH(bool, defines);
    QFETCH(QStringList, measures);
    QFETCH(QString, productKcal);
    // A product without energy: its 100 g measure and a piece of 20 g, both of 0 kcal.
    SqlExec(Db(), "INSERT INTO tab_prod(id_prod,naim_prod,kkal,id_grup) VALUES (5,'Пирог',0,3)");
    SqlExec(Db(), "INSERT INTO tab_mera(id_mif,id_prod,naim_mera,g_mera,kkal_mera) VALUES "
                  "(9,5,'100г',100,0),(10,5,'кусок',20,0)");
    StoreMera(idProd, idMif, name, grams, kcal, defines ? MeasuresOf(idProd) : QList<TMeraRow>());
    QCOMPARE(Measures(idProd), measures);
    QCOMPARE(Texts(QStringLiteral("SELECT kkal FROM tab_prod WHERE id_prod=%1").arg(idProd)),
             QStringList{productKcal});
    // Other products' measures stay.
    QCOMPARE(Measures(2), (QStringList{"100г 100 20.0", "шт. 50 10.0"}));
}

// Quotes and other characters of SQL text in names go in as data.
void CatalogueDataTest::namesStoredAsTyped()
{
    const QString name = QStringLiteral("Л'ук \"зелёный\"; --");
    InsertGrup(name, 8, 0);
    QVERIFY(GrupNameExists(name));
    RenameGrup(1, name + QLatin1Char('1'));
    ReplaceGrup(4, name + QLatin1Char('2'), 0, 1);
    InsertMera(1, name, 5, 1);
    StoreMera(1, 2, name + QLatin1Char('3'), 50, 5, {});
    QCOMPARE(Texts("SELECT naim_grup FROM tab_grup WHERE id_grup IN (1,4,9) ORDER BY id_grup"),
             (QStringList{name + '1', name + '2', name}));
    QCOMPARE(Texts("SELECT naim_mera FROM tab_mera WHERE id_prod=1 ORDER BY id_mif"),
             (QStringList{"100г", name + '3', name}));
}

// A statement refused by the database half way through a write of several rows: the error
// comes out and nothing of the write is stored.
void CatalogueDataTest::failedWriteStoresNothing_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<TWrite>("write");
    const auto refuse = [](const char *when) {
        return QStringLiteral("CREATE TRIGGER refuse %1 BEGIN SELECT RAISE(ABORT, 'locked'); END")
            .arg(QString::fromUtf8(when));
    };
    QTest::newRow("swap order values, the second")
        << refuse("BEFORE UPDATE ON tab_grup WHEN NEW.id_grup=3")
        << TWrite([] { SwapGrupOrder(2, 2, 3, 1); });
    QTest::newRow("delete group, the group row")
        << refuse("BEFORE DELETE ON tab_grup WHEN OLD.id_grup=1")
        << TWrite([] { DeleteGrup(1, true, 0); });
    QTest::newRow("delete group, the order values")
        << refuse("BEFORE UPDATE ON tab_grup") << TWrite([] { DeleteGrup(1, true, 0); });
    QTest::newRow("delete group, its products")
        << refuse("BEFORE DELETE ON tab_prod WHEN OLD.id_grup=1")
        << TWrite([] { DeleteGrup(1, true, 0); });
    QTest::newRow("delete product, its measures")
        << refuse("BEFORE DELETE ON tab_mera") << TWrite([] { DeleteProduct(1); });
    QTest::newRow("new product, its 100 g measure")
        << refuse("BEFORE INSERT ON tab_mera")
        << TWrite([] { StoreNewProduct(NewProduct("Груша", 47, 4)); });
    QTest::newRow("edited product, the recalculation")
        << refuse("BEFORE UPDATE ON tab_mera")
        << TWrite([] { StoreEditedProduct(Product1WithKcal(52), true); });
    QTest::newRow("measure defining the energy, the product")
        << refuse("BEFORE UPDATE ON tab_prod")
        << TWrite([] { StoreMera(1, 0, "стакан", 200, 30, MeasuresOf(1)); });
    QTest::newRow("measure defining the energy, the new measure")
        << refuse("BEFORE INSERT ON tab_mera")
        << TWrite([] { StoreMera(1, 0, "стакан", 200, 30, MeasuresOf(1)); });
    QTest::newRow("measure defining the energy, the changed measure")
        << refuse("BEFORE UPDATE ON tab_mera WHEN NEW.naim_mera='стакан'")
        << TWrite([] { StoreMera(1, 2, "стакан", 200, 30, MeasuresOf(1)); });
}

void CatalogueDataTest::failedWriteStoresNothing()
{
    QFETCH(QString, trigger);
    QFETCH(TWrite, write);
    SqlExec(Db(), trigger);
    const QStringList before = Catalogue();
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, write());
    QVERIFY(!DM->ADOTrans.InTransaction());
    QCOMPARE(Catalogue(), before);

    // Nothing is left half open: without the refusal, the same write goes through.
    SqlExec(Db(), QStringLiteral("DROP TRIGGER refuse"));
    write();
    QVERIFY(Catalogue() != before);
}

QTEST_GUILESS_MAIN(CatalogueDataTest)
#include "CatalogueDataTest.moc"
