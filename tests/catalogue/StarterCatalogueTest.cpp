// The starter catalogue the program ships with must read like data the program itself made:
// energy that agrees with Б/Ж/У, one product of a name per group, the "100г" measure first and
// every other measure's kcal as the measures dialog stores it, and a group tree in which every
// product can be reached. Each check lists the rows to fix by name. The guard is also run on
// copies with one planted fault each, so that a check that could never fail is noticed.
#include "Catalogue.h"
#include "Numbers.h"
#include "TestSupport.h"

#include <QHash>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {

// How far a product's kcal may stray from 4 × Б + 9 × Ж + 4 × У: tables give carbohydrates as
// digestible ones and count sugars at 3.75 kcal, so sweets come out a few percent below the
// sum and fibre-rich vegetables a few kcal off either way.
constexpr double kToleranceKcal = 8;
// A product agrees when either limit holds, so the 8 kcal limit governs below 100 kcal and the
// share above. For 50 kcal with a sum of 57 the gap of 7 passes on kcal; for 300 kcal with a sum
// of 280 the gap of 20 passes only through the share's 24.
constexpr double kToleranceShare = 0.08;

// Products whose energy comes from more than Б/Ж/У, or whose table value counts some of У at
// less than 4 kcal a gram.
const struct {
    const char *name;
    // Only the names are matched by the energy check; the reason is there for the reader of the
    // list.
    const char *reason;
} kEnergyExceptions[] = {
    {"Водка", "alcohol"},
    {"Коньяк", "alcohol"},
    {"Виски", "alcohol"},
    {"Ром", "alcohol"},
    {"Текила", "alcohol"},
    {"Настойка (наливка) ягодная", "alcohol"},
    {"Ликер", "alcohol"},
    {"Вино красное сухое", "alcohol"},
    {"Вино белое сухое", "alcohol"},
    {"Вино красное полусладкое", "alcohol"},
    {"Вино белое полусладкое", "alcohol"},
    {"Вино крепленое", "alcohol"},
    {"Шампанское брют", "alcohol"},
    {"Шампанское полусладкое", "alcohol"},
    {"Вермут", "alcohol"},
    {"Пиво светлое", "alcohol"},
    {"Пиво темное", "alcohol"},
    {"Сидр", "alcohol"},
    {"Глинтвейн", "alcohol"},
    {"Медовуха", "alcohol"},
    {"Лимон", "organic acids: citric acid is not counted in У"},
    {"Уксус яблочный 6%", "organic acids: acetic acid is not counted in У"},
    {"Жевательная резинка без сахара", "polyols: sweetening alcohols give about 2.4 kcal/g"},
    {"Булгур", "fibre: the kcal of the table counts part of the bran"},
    {"Булгур отварной", "fibre: the kcal of the table counts part of the bran"},
    {"Киноа отварная", "fibre: the kcal of the table counts part of the bran"},
    {"Горчица столовая", "fibre: the table's У includes the seed's fibre"},
};

// One tab_prod row, with kkal, bel, zir and ugl read as doubles. The measures check requires kkal
// to equal the kcal of the product's 100 g measure, so these values are per 100 g.
struct TProd {
    int id;
    QString name;
    double kkal, bel, zir, ugl;
    int grup;
};

// One tab_grup row: order is num_tv, the position among groups of the same parent, and parent 0
// marks a top-level group.
struct TGrup {
    int id;
    QString name;
    int order;
    int parent;
};

// One tab_mera row: the kcal held by a portion of the given grams of product prod.
struct TMera {
    int id;
    int prod;
    QString name;
    int grams;
    double kcal;
};

// The three tables as plain lists. The checks take pointers into these lists, so a catalogue must
// not change while a check runs.
struct TCatalogue {
    QList<TProd> prods;
    QList<TGrup> grups;
    QList<TMera> measures; // in key order, which is the order they were stored in
};

// The inner block ends db and the query before removeDatabase, because Qt wants no object still
// using a connection when it is removed. Removing it also lets the next call add a connection of
// the same name again. A database that will not open stops the whole run through qFatal.
TCatalogue ReadCatalogue(const QString &dbFile)
{
    TCatalogue c;
    const QString connection = QStringLiteral("starter-catalogue");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(dbFile);
        if (!db.open())
            qFatal("%s", qPrintable(db.lastError().text()));
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT id_prod,naim_prod,kkal,bel,zir,ugl,id_grup FROM tab_prod"));
        while (q.next())
            c.prods.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toDouble(),
                            q.value(3).toDouble(), q.value(4).toDouble(), q.value(5).toDouble(),
                            q.value(6).toInt()});
        q.exec(QStringLiteral("SELECT id_grup,naim_grup,num_tv,id_parent FROM tab_grup"));
        while (q.next())
            c.grups.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(),
                            q.value(3).toInt()});
        // Sorting by id_mif makes the first measure of each product the one that was stored first,
        // which is the measure the "100г" rule inspects.
        q.exec(QStringLiteral(
            "SELECT id_mif,id_prod,naim_mera,g_mera,kkal_mera FROM tab_mera ORDER BY id_mif"));
        while (q.next())
            c.measures.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(),
                               q.value(3).toInt(), q.value(4).toDouble()});
    }
    QSqlDatabase::removeDatabase(connection);
    return c;
}

// A linear search. An id that matches no group comes back as "group N", so a message about a
// dangling id can still name it.
QString GrupName(const TCatalogue &c, int id)
{
    for (const TGrup &g : c.grups)
        if (g.id == id)
            return g.name;
    return QStringLiteral("group %1").arg(id);
}

// "name (group)", the way a reviewer finds the row in the table.
QString Where(const TCatalogue &c, const TProd &p)
{
    return QStringLiteral("%1 (%2)").arg(p.name, GrupName(c, p.grup));
}

// The name as a search sees it: letter case and ё do not tell two products apart.
QString Folded(const QString &name)
{
    QString folded = name.toLower();
    folded.replace(QChar(u'ё'), QChar(u'е'));
    return folded;
}

// Each listed exception starts as unused and becomes used only when a product of that name
// disagrees with the sum. Any entry still unused at the end is reported, including a name no
// product has, so the list cannot hide a fault that has been put right.
QStringList EnergyProblems(const TCatalogue &c)
{
    QHash<QString, bool> excepted; // name -> whether a product of that name needs it
    for (const auto &e : kEnergyExceptions)
        excepted.insert(QString::fromUtf8(e.name), false);
    QStringList problems;
    for (const TProd &p : c.prods) {
        // For the planted 500 kcal with 10/10/10 the sum is 40 + 90 + 40 = 170, a gap of 330. That
        // is far beyond both 8 kcal and 40 kcal (8% of 500), so the row is reported.
        const double sum = 4 * p.bel + 9 * p.zir + 4 * p.ugl;
        const double off = std::abs(p.kkal - sum);
        const bool agrees = off <= kToleranceKcal || off <= kToleranceShare * p.kkal;
        // The match is on the exact name, not the folded one, and it excuses every product of that
        // name in any group.
        const auto exception = excepted.find(p.name);
        if (exception != excepted.end()) {
            if (!agrees)
                exception.value() = true;
        } else if (!agrees) {
            problems << QStringLiteral("%1: %2 kcal, but 4×Б + 9×Ж + 4×У = %3")
                            .arg(Where(c, p))
                            .arg(p.kkal)
                            .arg(sum);
        }
    }
    // QHash gives no fixed order, so stale exceptions may be listed in a different order from run
    // to run.
    for (auto it = excepted.cbegin(); it != excepted.cend(); ++it)
        if (!it.value())
            problems << QStringLiteral("%1: listed as an exception, but no product of this name "
                                       "strays from 4×Б + 9×Ж + 4×У")
                            .arg(it.key());
    return problems;
}

// The length limit counts UTF-16 code units of the name. A name made only of spaces fails as
// empty, and leading or trailing spaces fail as padding.
QStringList NameProblems(const TCatalogue &c)
{
    QStringList problems;
    QHash<QPair<int, QString>, int> seen; // (group, folded name) -> products
    for (const TProd &p : c.prods) {
        if (p.name.trimmed().isEmpty() || p.name != p.name.trimmed() || p.name.size() > 150)
            problems << QStringLiteral("'%1' (%2): empty, padded or longer than 150 characters")
                            .arg(p.name, GrupName(c, p.grup));
        // The count reaches 2 only once per group and folded name, so each set of duplicates is
        // reported once, naming its second product. In the planted case "Проба" then "пробА", the
        // message names "пробА".
        if (++seen[{p.grup, Folded(p.name)}] == 2)
            problems << QStringLiteral("%1: the group holds another product of this name")
                            .arg(Where(c, p));
    }
    // The group editors refuse a name that another group or subgroup already has.
    QHash<QString, int> grupNames;
    // Group names are compared folded across the whole tree, whatever their parents are.
    for (const TGrup &g : c.grups)
        if (++grupNames[Folded(g.name)] == 2)
            problems << QStringLiteral("group %1: another group has this name").arg(g.name);
    return problems;
}

// Products are indexed by id, and measures are gathered per product in id_mif order. A measure
// whose product is missing is reported and left out of every per-product list.
QStringList MeasureProblems(const TCatalogue &c)
{
    QHash<int, const TProd *> prods;
    for (const TProd &p : c.prods)
        prods.insert(p.id, &p);
    QHash<int, QList<const TMera *>> byProd;
    QStringList problems;
    for (const TMera &m : c.measures) {
        if (!prods.contains(m.prod))
            problems << QStringLiteral("measure %1 '%2' belongs to no product (id_prod %3)")
                            .arg(m.id)
                            .arg(m.name)
                            .arg(m.prod);
        else
            byProd[m.prod].append(&m);
    }
    for (const TProd &p : c.prods) {
        // A product with no measures gets an empty list and so a null first measure, which fails
        // the "100г" rule.
        const QList<const TMera *> measures = byProd.value(p.id);
        const TMera *first = measures.isEmpty() ? nullptr : measures.first();
        // kcal is compared exactly with the product's kkal, with no tolerance, since both come
        // from the same stored value.
        if (!first || first->name != QStringLiteral("100г") || first->grams != 100 ||
            first->kcal != p.kkal) {
            problems << QStringLiteral("%1: the first measure must be \"100г\" of 100 g holding "
                                       "the product's %2 kcal")
                            .arg(Where(c, p))
                            .arg(p.kkal);
            // When the first measure is wrong, the others are not checked, so one faulty product
            // gives one message.
            continue;
        }
        for (const TMera *m : measures.mid(1)) {
            // What the measures dialog puts into the kcal field when the grams are typed.
            const double stored = RoundOne(MeasureKcal(m->grams, p.kkal));
            if (m->name.trimmed().isEmpty())
                problems << QStringLiteral("%1: a measure without a name").arg(Where(c, p));
            if (m->grams == 100)
                problems << QStringLiteral("%1, %2: the measures dialog refuses a second measure "
                                           "of 100 g")
                                .arg(Where(c, p), m->name);
            else if (m->grams > 0 && m->kcal != stored)
                problems << QStringLiteral("%1, %2 of %3 g: %4 kcal, the measures dialog stores %5")
                                .arg(Where(c, p), m->name)
                                .arg(m->grams)
                                .arg(m->kcal)
                                .arg(stored);
        }
    }
    return problems;
}

// Two rules apply. Every product must point at an existing group, and the tree may have at most
// two levels. Within each parent, num_tv must number the children 0, 1, … with no gap and no
// repeat.
QStringList GrupProblems(const TCatalogue &c)
{
    QHash<int, const TGrup *> grups;
    for (const TGrup &g : c.grups)
        grups.insert(g.id, &g);
    QStringList problems;
    // Products of group 0 are deleted at every start; a missing group shows them nowhere.
    for (const TProd &p : c.prods)
        if (!grups.contains(p.grup))
            problems << QStringLiteral("%1: in no group (id_grup %2)").arg(p.name).arg(p.grup);
    QMap<int, QList<const TGrup *>> siblings;
    for (const TGrup &g : c.grups) {
        const TGrup *parent = grups.value(g.parent);
        // grups.value gives null for an unknown parent id, so a dangling parent is reported the
        // same way as a parent that is itself a subgroup.
        if (g.parent != 0 && (!parent || parent->parent != 0))
            problems << QStringLiteral("%1: its parent %2 is not a top-level group")
                            .arg(g.name)
                            .arg(g.parent);
        // The grouping key is the parent id even when that parent is missing, and GrupName then
        // names it "group N".
        siblings[g.parent].append(&g);
    }
    // QMap walks the parent ids in ascending order, so the top level (key 0) is reported first.
    for (auto it = siblings.begin(); it != siblings.end(); ++it) {
        QList<const TGrup *> &list = it.value();
        std::sort(list.begin(), list.end(),
                  [](const TGrup *a, const TGrup *b) { return a->order < b->order; });
        QStringList orders;
        bool contiguous = true;
        for (int i = 0; i < list.size(); ++i) {
            orders << QStringLiteral("%1=%2").arg(list.at(i)->name).arg(list.at(i)->order);
            // After sorting, each child must sit at its own index. Orders 0,1,1 fail at index 2
            // because of a repeat, and 0,1,3 fail at index 2 because of a gap.
            contiguous = contiguous && list.at(i)->order == i;
        }
        if (!contiguous)
            problems << QStringLiteral("under %1: num_tv must run 0..%2, found %3")
                            .arg(it.key() == 0 ? QStringLiteral("the top level")
                                               : GrupName(c, it.key()))
                            .arg(list.size() - 1)
                            .arg(orders.join(QStringLiteral(", ")));
    }
    return problems;
}

enum Check { Energy, Names, Measures, Grups };

// The final return is reached only with a value outside the enum.
QStringList Problems(Check check, const TCatalogue &c)
{
    switch (check) {
    case Energy:
        return EnergyProblems(c);
    case Names:
        return NameProblems(c);
    case Measures:
        return MeasureProblems(c);
    case Grups:
        return GrupProblems(c);
    }
    return {};
}

// A product 'Проба' in the first subgroup with the given values and its "100г" measure.
QStringList AddProbe(const QString &values, double kkal)
{
    // values supplies kkal,bel,zir,ugl in that order and is spliced into the SELECT. The product
    // goes to the subgroup of lowest id, and the separate kkal lets its "100г" measure disagree
    // with the product.
    return {QStringLiteral("INSERT INTO tab_prod(naim_prod,kkal,bel,zir,ugl,id_grup) "
                           "SELECT 'Проба',%1,min(id_grup) FROM tab_grup WHERE id_parent<>0")
                .arg(values),
            QStringLiteral("INSERT INTO tab_mera(id_prod,naim_mera,g_mera,kkal_mera) "
                           "SELECT max(id_prod),'100г',100,%1 FROM tab_prod")
                .arg(kkal)};
}

// This adds a further measure to the product of highest id. Its position among that product's
// measures follows the order of the inserts.
QString AddProbeMeasure(const QString &name, int grams, double kcal)
{
    return QStringLiteral("INSERT INTO tab_mera(id_prod,naim_mera,g_mera,kkal_mera) "
                          "SELECT max(id_prod),'%1',%2,%3 FROM tab_prod")
        .arg(name)
        .arg(grams)
        .arg(kcal);
}

} // namespace

// Needed so that QTest::addColumn and QFETCH can carry a Check.
Q_DECLARE_METATYPE(Check)

class StarterCatalogueTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void shippedCatalogue_data();
    void shippedCatalogue();
    void plantedFault_data();
    void plantedFault();
};

// One row per check, so each check passes or fails on its own with its own list of rows.
void StarterCatalogueTest::shippedCatalogue_data()
{
    QTest::addColumn<Check>("check");
    QTest::newRow("kcal agrees with Б/Ж/У") << Energy;
    QTest::newRow("names") << Names;
    QTest::newRow("measures as the measures dialog stores them") << Measures;
    QTest::newRow("group tree") << Grups;
}

void StarterCatalogueTest::shippedCatalogue()
{
    QFETCH(Check, check);
    TestFolder folder(TestFolder::ShippedDb);
    const TCatalogue catalogue = ReadCatalogue(folder.File(QStringLiteral("KKAL.mdb")));
    // An empty or unread product table fails here, so it cannot pass every check with nothing to
    // check.
    QVERIFY(!catalogue.prods.isEmpty());
    const QStringList problems = Problems(check, catalogue);
    // Every offending row is printed before the verdict, and the verdict gives only their count.
    for (const QString &p : problems)
        qWarning().noquote() << p;
    QVERIFY2(problems.isEmpty(),
             qPrintable(QStringLiteral("rows to fix: %1, listed above").arg(problems.size())));
}

// Each planted fault must be reported, naming the row it was planted in.
void StarterCatalogueTest::plantedFault_data()
{
    // statements run in order on a fresh copy of the shipped database, and reported must appear as
    // a substring in at least one problem the check returns.
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<Check>("check");
    QTest::addColumn<QString>("reported");

    QTest::newRow("kcal far from Б/Ж/У")
        << AddProbe(QStringLiteral("500,10,10,10"), 500) << Energy << "Проба";
    // With Б 17.2, Ж 50 and У 1.8 the sum is 68.8 + 450 + 7.2 = 526 against 121 kcal, so the row
    // fails both limits.
    QTest::newRow("fats typed ten times too high")
        << AddProbe(QStringLiteral("121,17.2,50,1.8"), 121) << Energy << "Проба";
    // Setting Водка's kcal to exactly its sum makes it agree, which leaves its exception unused.
    QTest::newRow("exception no longer needed")
        << QStringList{"UPDATE tab_prod SET kkal=4*bel+9*zir+4*ugl WHERE naim_prod='Водка'"}
        << Energy << "Водка";
    QTest::newRow("same name in one group, other case")
        << AddProbe(QStringLiteral("10,1,0,1.5"), 10) +
               QStringList{"INSERT INTO tab_prod(naim_prod,kkal,bel,zir,ugl,id_grup) "
                           "SELECT 'пробА',10,1,0,1.5,min(id_grup) FROM tab_grup "
                           "WHERE id_parent<>0"}
        << Names << "пробА";
    QTest::newRow("padded name") << AddProbe(QStringLiteral("10,1,0,1.5"), 10) +
                                        QStringList{"UPDATE tab_prod SET naim_prod='Проба ' "
                                                    "WHERE naim_prod='Проба'"}
                                 << Names << "Проба";
    // The copy takes the name of the lowest-id group and the next free top-level num_tv, so only
    // the names rule is broken. The test cannot know that name, so it looks for the message text.
    QTest::newRow("two groups of one name")
        << QStringList{"INSERT INTO tab_grup(naim_grup,num_tv,id_parent) "
                       "SELECT naim_grup,(SELECT count(*) FROM tab_grup WHERE id_parent=0),0 "
                       "FROM tab_grup WHERE id_grup=(SELECT min(id_grup) FROM tab_grup)"}
        << Names << "another group has this name";
    QTest::newRow("measure kcal rounded otherwise")
        << AddProbe(QStringLiteral("157,12.7,11.5,0.7"), 157) +
               QStringList{AddProbeMeasure(QStringLiteral("шт."), 55, 86.3)}
        << Measures << "Проба";
    QTest::newRow("measure kcal not rounded")
        << AddProbe(QStringLiteral("157,12.7,11.5,0.7"), 157) +
               QStringList{AddProbeMeasure(QStringLiteral("шт."), 55, 86.35)}
        << Measures << "Проба";
    // "шт." is stored before "100г" and so gets the lower id_mif. Its 86.4 kcal keeps the order as
    // the only fault.
    QTest::newRow("100г not first")
        << QStringList{"INSERT INTO tab_prod(naim_prod,kkal,bel,zir,ugl,id_grup) "
                       "SELECT 'Проба',157,12.7,11.5,0.7,min(id_grup) FROM tab_grup "
                       "WHERE id_parent<>0",
                       AddProbeMeasure(QStringLiteral("шт."), 55, 86.4),
                       AddProbeMeasure(QStringLiteral("100г"), 100, 157)}
        << Measures << "Проба";
    QTest::newRow("no measures at all")
        << QStringList{"INSERT INTO tab_prod(naim_prod,kkal,bel,zir,ugl,id_grup) "
                       "SELECT 'Проба',10,1,0,1.5,min(id_grup) FROM tab_grup WHERE id_parent<>0"}
        << Measures << "Проба";
    // The measure holds 150 kcal while the product holds 157.
    QTest::newRow("100г holding other kcal")
        << AddProbe(QStringLiteral("157,12.7,11.5,0.7"), 150) << Measures << "Проба";
    QTest::newRow("second measure of 100 g")
        << AddProbe(QStringLiteral("157,12.7,11.5,0.7"), 157) +
               QStringList{AddProbeMeasure(QStringLiteral("порция"), 100, 157)}
        << Measures << "Проба";
    // The measure points at an id taken to belong to no product, and that id appears in the
    // message.
    QTest::newRow("measure of a missing product")
        << QStringList{"INSERT INTO tab_mera(id_prod,naim_mera,g_mera,kkal_mera) "
                       "VALUES (99999,'шт.',50,10)"}
        << Measures << "99999";
    QTest::newRow("product in group 0")
        << QStringList{"INSERT INTO tab_prod(naim_prod,kkal,bel,zir,ugl,id_grup) "
                       "VALUES ('Проба',10,1,0,1.5,0)"}
        << Grups << "Проба";
    QTest::newRow("product in a missing group")
        << QStringList{"INSERT INTO tab_prod(naim_prod,kkal,bel,zir,ugl,id_grup) "
                       "VALUES ('Проба',10,1,0,1.5,99999)"}
        << Grups << "Проба";
    // A num_tv of count+1 leaves one number unused. With five top-level groups at 0..4, the new
    // one gets 6 and fails at index 5, and "Проба=6" appears in the listed orders.
    QTest::newRow("gap in a group's order")
        << QStringList{"INSERT INTO tab_grup(naim_grup,num_tv,id_parent) "
                       "SELECT 'Проба',count(*)+1,0 FROM tab_grup WHERE id_parent=0"}
        << Grups << "Проба";
    // This takes the lowest-id top-level group to already have a subgroup at num_tv 0, so two
    // children share place 0.
    QTest::newRow("two subgroups in one place")
        << QStringList{"INSERT INTO tab_grup(naim_grup,num_tv,id_parent) "
                       "SELECT 'Проба',0,min(id_grup) FROM tab_grup WHERE id_parent=0"}
        << Grups << "Проба";
    // The parent is the lowest-id subgroup, so the new group sits on a third level.
    QTest::newRow("subgroup under a subgroup")
        << QStringList{"INSERT INTO tab_grup(naim_grup,num_tv,id_parent) "
                       "SELECT 'Проба',0,min(id_grup) FROM tab_grup WHERE id_parent<>0"}
        << Grups << "Проба";
}

void StarterCatalogueTest::plantedFault()
{
    QFETCH(QStringList, statements);
    QFETCH(Check, check);
    QFETCH(QString, reported);
    TestFolder folder(TestFolder::ShippedDb);
    const QString db = folder.File(QStringLiteral("KKAL.mdb"));
    // Each row works on its own TestFolder, so faults planted for one row never reach another.
    for (const QString &sql : statements)
        SqlExec(db, sql);
    const QStringList problems = Problems(check, ReadCatalogue(db));
    // QStringList::filter matches case-sensitively by default, so "пробА" and "Проба" count as
    // different strings here.
    QVERIFY2(!problems.filter(reported).isEmpty(),
             qPrintable(QStringLiteral("not reported; the check says: %1")
                            .arg(problems.join(QStringLiteral("; ")))));
}

// Runs the slots under a QCoreApplication, with no GUI application created.
QTEST_GUILESS_MAIN(StarterCatalogueTest)
#include "StarterCatalogueTest.moc"
