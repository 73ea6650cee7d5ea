// The catalogue on the large synthetic catalogue: rebuilding and painting the whole group
// tree (2 000 groups and subgroups), listing the products of a subgroup that holds 500 and
// one that holds 5 000, and deleting a group with 5 000 products and 10 000 measures. The
// tree and the lists should fit in one frame (16 ms), the deletion in 100 ms. Each operation
// "x/program" has its twin "x/raw" running the same statements straight through sqlite3.
#include "BenchSupport.h"
#include "PaintLimit.h"
#include "RawSqlite.h"

#include "CatalogueData.h"
#include "UCataloguePanel.h"
#include "UDM.h"
#include "UMain.h"

#include <QAbstractItemView>
#include <QTreeView>

namespace {

// The subgroup the product lists are measured on.
const int ListGrup = 201;

// Gives the subgroup ListGrup exactly `count` products (the first by key); its own go to its
// neighbour.
QStringList SubgroupOfSql(int count)
{
    // Order matters: ListGrup's own products are moved to 202 first, and only then are the first
    // `count` products by key moved in. Reversed, the first statement would move the new products
    // out again. Those products leave whatever groups they were in.
    return {QStringLiteral("UPDATE tab_prod SET id_grup=202 WHERE id_grup=201"),
            QStringLiteral("UPDATE tab_prod SET id_grup=201 WHERE id_prod IN "
                           "(SELECT id_prod FROM tab_prod ORDER BY id_prod LIMIT %1)")
                .arg(count)};
}

void ProgramExec(const QStringList &statements)
{
    // One query object is reused for every statement, each run with ExecSQL and returning no rows.
    TQuery q(DM->ADOTrans);
    for (const QString &sql : statements) {
        q.SetSQL(sql);
        q.ExecSQL();
    }
}

void RawExec(const RawDb &db, const QStringList &statements)
{
    for (const QString &sql : statements)
        db.Exec(sql.toUtf8().constData());
}

TCataloguePanel *Catalogue()
{
    // Looked up again on every call; Tree() and ListedProducts() go through it too.
    return fMain->findChild<TCataloguePanel *>();
}

QTreeView *Tree()
{
    return Catalogue()->findChild<QTreeView *>(QStringLiteral("TVGrup"));
}

void SelectGrup(int id)
{
    const QAbstractItemModel *model = Tree()->model();
    // Searches the whole tree, not just the top level, for the first node whose UserRole data
    // equals the key.
    const QModelIndexList found = model->match(model->index(0, 0), Qt::UserRole, id, 1,
                                               Qt::MatchExactly | Qt::MatchRecursive);
    // An absent key leaves the current node as it was, without an error.
    if (!found.isEmpty())
        Tree()->setCurrentIndex(found.first());
}

// Nodes of the tree under `parent`, at every depth.
int Nodes(const QModelIndex &parent = QModelIndex())
{
    const QAbstractItemModel *model = Tree()->model();
    // Each node counts once here, as a row of its parent, and the recursion adds its descendants;
    // two groups with three subgroups each give 2 + 3 + 3 = 8.
    int count = model->rowCount(parent);
    for (int r = 0; r < model->rowCount(parent); ++r)
        count += Nodes(model->index(r, 0, parent));
    return count;
}

int ListedProducts()
{
    auto *list = Catalogue()->findChild<QAbstractItemView *>(QStringLiteral("LVProd"));
    return list->model()->rowCount();
}

void ListProducts(benchmark::State &state, int count)
{
    BenchForms forms;
    // The data change and the selection are made before timing, so each iteration only repaints
    // the list of the selected subgroup and runs its events.
    ProgramExec(SubgroupOfSql(count));
    SelectGrup(ListGrup);
    for (auto _ : state) {
        Catalogue()->APaintTVProdExecute();
        ProcessEvents();
    }
    // Read once after the loop, from the list model as the last iteration left it.
    state.counters["products"] = ListedProducts();
}

void ListProductsRaw(benchmark::State &state, int count)
{
    BenchFolder folder;
    RawDb db(folder);
    RawExec(db, SubgroupOfSql(count));
    RawStmt list = db.Prepare("SELECT id_prod, naim_prod, kkal FROM tab_prod WHERE "
                              "id_grup=:id_grup ORDER BY naim_prod");
    int rows = 0;
    for (auto _ : state) {
        list.Bind(1, qint64(ListGrup));
        // Reads three columns of every row; the count kept is the one from the last iteration.
        rows = list.Walk({RawInt, RawText, RawDouble});
    }
    state.counters["products"] = rows;
}

void ListProductsPaint(benchmark::State &state, int count)
{
    // The plain view takes the size of the program's LVProd, so both paint the same area.
    const QList<QSize> sizes = ProgramListSizes({"LVProd"});
    BenchFolder folder;
    RawDb db(folder);
    RawExec(db, SubgroupOfSql(count));
    RawStmt list = db.Prepare("SELECT id_prod, naim_prod, kkal FROM tab_prod WHERE "
                              "id_grup=:id_prod ORDER BY naim_prod");
    PaintLimit paint(sizes);
    for (auto _ : state) {
        // Bound by position, so the parameter's name (:id_prod here, :id_grup elsewhere) makes no
        // difference.
        list.Bind(1, qint64(ListGrup));
        paint.Show(0, list.Texts({RawSkip, RawText, RawDouble}));
    }
}

// A top-level group (placed last) holding 2 500 products and one subgroup with 2 500 more, two
// measures each. Returns the group's key and its position among the groups.
std::pair<int, int> MakeDoomedGroup(const std::function<void(const QStringList &)> &exec,
                                    const std::function<qint64(const char *)> &scalar)
{
    // The number of top-level groups becomes the new group's num_tv; with 1 000 top-level groups
    // it gets 1000 and sorts after them when their positions run from 0 to 999.
    const int position = int(scalar("SELECT count(*) FROM tab_grup WHERE id_parent=0"));
    exec({QStringLiteral("INSERT INTO tab_grup(naim_grup,num_tv,id_parent) "
                         "VALUES('Удаляемая',%1,0)")
              .arg(position)});
    // Taken to be the row just inserted, as the largest key.
    const int g = int(scalar("SELECT max(id_grup) FROM tab_grup"));
    exec({QStringLiteral("INSERT INTO tab_grup(naim_grup,num_tv,id_parent) "
                         "VALUES('Удаляемая подгруппа',0,%1)")
              .arg(g)});
    // The subgroup's key is assumed to be the next one after its parent's.
    const int s = g + 1;
    // The recursive CTE yields 1 to 5000; odd numbers go to the group and even ones to the
    // subgroup, 2 500 each, and the two measure inserts then give every one of the 5 000 products
    // two measures, 10 000 in all.
    exec(
        {QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE "
                        "i<5000) INSERT INTO tab_prod(naim_prod,kkal,bel,zir,ugl,id_grup) "
                        "SELECT 'Продукт '||i,100,1,2,3,CASE WHEN i & 1 THEN %1 ELSE %2 END FROM n")
             .arg(g)
             .arg(s),
         QStringLiteral("INSERT INTO tab_mera(id_prod,naim_mera,g_mera,kkal_mera) SELECT "
                        "id_prod,'100г',100,kkal FROM tab_prod WHERE id_grup IN (%1,%2)")
             .arg(g)
             .arg(s),
         QStringLiteral("INSERT INTO tab_mera(id_prod,naim_mera,g_mera,kkal_mera) SELECT "
                        "id_prod,'стакан',200,2*kkal FROM tab_prod WHERE id_grup IN (%1,%2)")
             .arg(g)
             .arg(s)});
    return {g, position};
}

} // namespace

static void BM_PaintGroupTree(benchmark::State &state)
{
    BenchForms forms;
    for (auto _ : state) {
        Catalogue()->APaintTVGrupExecute();
        ProcessEvents();
    }
    // Counted after timing; Nodes() walks the whole model recursively.
    state.counters["nodes"] = Nodes();
}
BENCHMARK(BM_PaintGroupTree)->Name("tree/program")->Unit(benchmark::kMillisecond);

// The tree's statement, then the product list of the first group, which painting selects.
static void BM_PaintGroupTree_Raw(benchmark::State &state)
{
    BenchFolder folder;
    RawDb db(folder);
    RawStmt groups =
        db.Prepare("SELECT id_grup,naim_grup,id_parent FROM tab_grup ORDER BY id_parent,num_TV");
    RawStmt products = db.Prepare("SELECT id_prod, naim_prod, kkal FROM tab_prod WHERE "
                                  "id_grup=:id_grup ORDER BY naim_prod");
    // The top-level group with the lowest num_tv, the one painting selects; .at(0) takes the first
    // value of the result column.
    const qint64 first =
        db.Column("SELECT id_grup FROM tab_grup WHERE id_parent=0 ORDER BY num_tv LIMIT 1").at(0);
    for (auto _ : state) {
        groups.Walk({RawInt, RawText, RawInt});
        products.Bind(1, first);
        products.Walk({RawInt, RawText, RawDouble});
    }
}
BENCHMARK(BM_PaintGroupTree_Raw)->Name("tree/raw")->Unit(benchmark::kMillisecond);

// The groups' names in a view the tree's size, the first group's products in one the list's.
static void BM_PaintGroupTree_Paint(benchmark::State &state)
{
    const QList<QSize> sizes = ProgramListSizes({"TVGrup", "LVProd"});
    BenchFolder folder;
    RawDb db(folder);
    // All columns are read, but only the second, naim_grup, is turned into text, matching what the
    // tree shows.
    RawStmt groups = db.Prepare("SELECT * FROM tab_grup ORDER BY id_parent,num_TV");
    RawStmt products = db.Prepare("SELECT id_prod, naim_prod, kkal FROM tab_prod WHERE "
                                  "id_grup=:id_prod ORDER BY naim_prod");
    const qint64 first =
        db.Column("SELECT id_grup FROM tab_grup WHERE id_parent=0 ORDER BY num_tv LIMIT 1").at(0);
    PaintLimit paint(sizes);
    for (auto _ : state) {
        // Both views get their rows first and are painted together in one Paint() call.
        paint.Set(0, groups.Texts({RawSkip, RawText}));
        products.Bind(1, first);
        paint.Set(1, products.Texts({RawSkip, RawText, RawDouble}));
        paint.Paint();
    }
}
BENCHMARK(BM_PaintGroupTree_Paint)->Name("tree/paint")->Unit(benchmark::kMillisecond);

static void BM_ListProductsOf500(benchmark::State &state)
{
    ListProducts(state, 500);
}
BENCHMARK(BM_ListProductsOf500)->Name("products500/program")->Unit(benchmark::kMillisecond);

static void BM_ListProductsOf500_Raw(benchmark::State &state)
{
    ListProductsRaw(state, 500);
}
BENCHMARK(BM_ListProductsOf500_Raw)->Name("products500/raw")->Unit(benchmark::kMillisecond);

static void BM_ListProductsOf500_Paint(benchmark::State &state)
{
    ListProductsPaint(state, 500);
}
BENCHMARK(BM_ListProductsOf500_Paint)->Name("products500/paint")->Unit(benchmark::kMillisecond);

static void BM_ListProductsOf5000(benchmark::State &state)
{
    ListProducts(state, 5000);
}
BENCHMARK(BM_ListProductsOf5000)->Name("products5000/program")->Unit(benchmark::kMillisecond);

static void BM_ListProductsOf5000_Raw(benchmark::State &state)
{
    ListProductsRaw(state, 5000);
}
BENCHMARK(BM_ListProductsOf5000_Raw)->Name("products5000/raw")->Unit(benchmark::kMillisecond);

static void BM_ListProductsOf5000_Paint(benchmark::State &state)
{
    ListProductsPaint(state, 5000);
}
BENCHMARK(BM_ListProductsOf5000_Paint)->Name("products5000/paint")->Unit(benchmark::kMillisecond);

// Deleting the group with everything in it, as "Удалить" does after its question.
static void BM_DeleteGroup(benchmark::State &state)
{
    // The main window is not shown, so only the deletion itself is timed, without painting.
    BenchForms forms(false);
    const auto exec = [](const QStringList &statements) { ProgramExec(statements); };
    const auto scalar = [](const char *sql) {
        TQuery q(DM->ADOTrans);
        q.SetSQL(QString::fromUtf8(sql));
        q.Open();
        return q.Field(0).toLongLong();
    };
    for (auto _ : state) {
        state.PauseTiming();
        // Building the group is left out of the timing; each iteration makes a fresh group, since
        // the timed call deletes it.
        const auto [id, position] = MakeDoomedGroup(exec, scalar);
        state.ResumeTiming();
        DeleteGrup(id, true, position);
    }
}
BENCHMARK(BM_DeleteGroup)->Name("delgroup/program")->Unit(benchmark::kMillisecond);

static void BM_DeleteGroup_Raw(benchmark::State &state)
{
    BenchFolder folder;
    RawDb db(folder);
    const auto exec = [&db](const QStringList &statements) { RawExec(db, statements); };
    const auto scalar = [&db](const char *sql) { return db.Column(sql).at(0); };
    RawStmt begin = db.Prepare("BEGIN");
    RawStmt commit = db.Prepare("COMMIT");
    // Measures go first, because their products are found through tab_prod and tab_grup. Products
    // go before the groups, because the subgroup lookup reads tab_grup. In SQLite a repeated named
    // parameter shares one index, so Bind(1) sets every :id_grup.
    RawStmt measures = db.Prepare(
        "DELETE FROM tab_mera WHERE id_prod IN (SELECT id_prod FROM tab_prod WHERE "
        "id_grup=:id_grup OR id_grup IN (SELECT id_grup FROM tab_grup WHERE id_parent=:id_grup))");
    RawStmt products = db.Prepare("DELETE FROM tab_prod WHERE id_grup=:id_grup OR id_grup IN "
                                  "(SELECT id_grup FROM tab_grup WHERE id_parent=:id_grup)");
    RawStmt groups =
        db.Prepare("DELETE FROM tab_grup WHERE id_grup=:id_grup OR id_parent=:id_grup");
    // Closes the gap left by the deleted group: top-level groups placed after its position move up
    // by one.
    RawStmt renumber =
        db.Prepare("UPDATE tab_grup SET num_TV=num_TV-1 WHERE id_parent=0 AND num_TV>:num_tv");
    const auto run = [](RawStmt &statement, qint64 value) {
        statement.Bind(1, value);
        statement.Walk();
    };
    for (auto _ : state) {
        state.PauseTiming();
        const auto [id, position] = MakeDoomedGroup(exec, scalar);
        state.ResumeTiming();
        // The four statements run inside one transaction, committed at the end.
        begin.Walk();
        run(measures, id);
        run(products, id);
        run(groups, id);
        run(renumber, position);
        commit.Walk();
    }
}
BENCHMARK(BM_DeleteGroup_Raw)->Name("delgroup/raw")->Unit(benchmark::kMillisecond);

// The data layer alone: the tree's and the product list's statements through the program's
// readers, without windows.
static void BM_DataTree(benchmark::State &state)
{
    BenchForms forms(false);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadGrupRows());
}
BENCHMARK(BM_DataTree)->Name("datatree/program")->Unit(benchmark::kMillisecond);

static void BM_DataTree_Raw(benchmark::State &state)
{
    BenchFolder folder;
    RawDb db(folder);
    RawStmt groups =
        db.Prepare("SELECT id_grup,naim_grup,id_parent FROM tab_grup ORDER BY id_parent,num_TV");
    for (auto _ : state)
        groups.Walk({RawInt, RawText, RawInt});
}
BENCHMARK(BM_DataTree_Raw)->Name("datatree/raw")->Unit(benchmark::kMillisecond);

static void BM_DataProducts(benchmark::State &state)
{
    BenchForms forms(false);
    // The subgroup gets its 500 products once, before timing; each iteration only reads them.
    ProgramExec(SubgroupOfSql(500));
    for (auto _ : state)
        benchmark::DoNotOptimize(ProductsOfGroup(ListGrup));
}
BENCHMARK(BM_DataProducts)->Name("dataproducts/program")->Unit(benchmark::kMillisecond);

static void BM_DataProducts_Raw(benchmark::State &state)
{
    // The same statement and the same 500 products as products500/raw.
    ListProductsRaw(state, 500);
}
BENCHMARK(BM_DataProducts_Raw)->Name("dataproducts/raw")->Unit(benchmark::kMillisecond);
