// Saved rations on the large synthetic catalogue: saving a 1 000-entry ration under a new name
// and again into the current saved ration, loading it back into the ration list, and listing
// 1 000 saved rations in the dialog. Saving and loading should each stay under 50 ms, the
// listing within one frame (16 ms). Each operation "x/program" has its twin "x/raw" running
// the same statements straight through sqlite3.
#include "BenchSupport.h"
#include "PaintLimit.h"
#include "RawSqlite.h"

#include "ListView.h"
#include "Numbers.h"
#include "SavedRations.h"
#include "UDM.h"
#include "UMain.h"
#include "UMy.h"
#include "USaveRacion.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QTreeView>

namespace {

// Every caller runs this inside a BenchForms scope, where fMain's current ration is the list the
// windows show.
TRation &Ration()
{
    return fMain->CurrentRation();
}

void ShowRation(const TArraySave &rac)
{
    // Loads the entries under key -1 and an empty name; BM_ReSaveRation1000 afterwards gives the
    // ration a saved key with SetCurrent.
    Ration().Load(-1, QString(), rac);
}

QLineEdit *NameField()
{
    // Found by object name; the callers dereference the result directly, so a renamed field makes
    // them crash rather than fail quietly.
    return fSaveRacion->findChild<QLineEdit *>(QStringLiteral("EdNaimRac"));
}

QTreeView *Tree()
{
    return fSaveRacion->findChild<QTreeView *>(QStringLiteral("TVSaveRac"));
}

// The rows of a 1 000-entry ration as saving binds them.
struct RawRow {
    // The fields follow the INSERT's columns after id_rac, and RawSave::Run binds them at indexes
    // 2 to 11 in this order.
    double vremy;
    qint64 idProd;
    bool flag;
    qint64 g, idPorc;
    double kolPorc, kkal, bel, zir, ugl;
};

std::vector<RawRow> RawRows(const TArraySave &rac)
{
    // One RawRow per entry, in the ration's order, so the raw save writes the entries in the same
    // order the program does.
    std::vector<RawRow> rows;
    for (const TRacionItem &x : rac)
        rows.push_back(
            {x.vremy, x.id_prod, x.flag, x.g, x.id_porc, x.kol_porc, x.kkal, x.bel, x.zir, x.ugl});
    return rows;
}

// A ration of 1 000 entries as BenchRation1000 makes it, without the program's data module.
TArraySave RawRation1000(const RawDb &db)
{
    sqlite3_stmt *s = nullptr;
    // Every 97th measure by key, at most 1 000 of them; if fewer match, the ration is shorter than
    // 1 000 entries. The prepare's result is not checked.
    sqlite3_prepare_v2(db.Handle(),
                       "SELECT id_prod, id_mif, g_mera FROM tab_mera WHERE id_mif % 97 = 0 "
                       "ORDER BY id_mif LIMIT 1000",
                       -1, &s, nullptr);
    TArraySave rac;
    for (int i = 0; sqlite3_step(s) == SQLITE_ROW; ++i) {
        // The time as a fraction of a day: 6:00 plus half an hour every 40 entries, e.g. i = 80
        // gives (360 + 60) / 1440, that is 7:00; entries 0 to 999 fall into 25 meals, 6:00 to
        // 18:00.
        const double vremy = (6 * 60 + (i / 40) * 30) / 1440.0;
        const TNutrients p{170, 5, 3, 20};
        const int idProd = sqlite3_column_int(s, 0);
        // Every fourth entry (i = 0, 4, 8, ...) is a portion entry built on the row's measure key
        // and its grams; the others are gram entries of 50 to 249 g, e.g. i = 5 gives 55 g.
        rac.append(i % 4 != 0 ? GrammEntry(vremy, idProd, 50 + i % 200, p)
                              : PorcEntry(vremy, idProd, 1.5, sqlite3_column_int(s, 1),
                                          sqlite3_column_int(s, 2), 0, p));
    }
    sqlite3_finalize(s);
    return rac;
}

// Saving a ration under a new name: the name's look-up, then in one transaction the name row,
// its key and the entries.
class RawSave {
public:
    // All statements are prepared once here, so Run times only binding and stepping.
    explicit RawSave(const RawDb &db)
        : fFind(db.Prepare("SELECT id FROM tab_nazv_rac WHERE naim_rac=:nazv")),
          fBegin(db.Prepare("BEGIN")), fCommit(db.Prepare("COMMIT")),
          fName(db.Prepare("INSERT INTO tab_nazv_rac(naim_rac) VALUES(:nazv)")),
          fMax(db.Prepare("SELECT max(id) FROM tab_nazv_rac")),
          fRow(db.Prepare(
              "INSERT INTO tab_racion(id_rac,vremy,id_prod,flag,g,id_porc,kol_porc,kkal,bel,zir,"
              "ugl) VALUES(:id_rac,:vremy,:id_prod,:flag,:g,:id_porc,:kol_porc,:kkal,:bel,:zir,"
              ":ugl) "))
    {
    }
    // The look-up runs before BEGIN and its result is read and dropped. Inside the transaction the
    // name row is inserted, max(id) is taken as its key, and each entry's row is written.
    void Run(const QByteArray &name, const std::vector<RawRow> &rows)
    {
        fFind.Bind(1, name);
        fFind.Walk({RawInt});
        fBegin.Walk();
        fName.Bind(1, name);
        fName.Walk();
        // max() always yields one row, so at(0) has a value; taking it as the new name's key
        // assumes the inserted row got the largest id.
        const qint64 id = fMax.Keys().at(0);
        for (const RawRow &r : rows) {
            // Walk keeps the bound values, but every parameter is bound again for each row, so
            // nothing from the previous entry is left behind.
            fRow.Bind(1, id);
            fRow.Bind(2, r.vremy);
            fRow.Bind(3, r.idProd);
            fRow.Bind(4, qint64(r.flag));
            fRow.Bind(5, r.g);
            fRow.Bind(6, r.idPorc);
            fRow.Bind(7, r.kolPorc);
            fRow.Bind(8, r.kkal);
            fRow.Bind(9, r.bel);
            fRow.Bind(10, r.zir);
            fRow.Bind(11, r.ugl);
            fRow.Walk();
        }
        fCommit.Walk();
    }

private:
    RawStmt fFind, fBegin, fCommit, fName, fMax, fRow;
};

// Leaves out empty names and '***' and sorts by name, so with such rows present fewer than 1 000
// names are listed.
const char *const RawListSql =
    "SELECT id,naim_rac FROM tab_nazv_rac WHERE naim_rac<>'' and naim_rac<>'***' ORDER BY naim_rac";

// Fills the saved rations up to 1 000 names.
QStringList Saved1000Sql(int existing)
{
    // Inserts names numbered from existing up to 999, e.g. existing = 3 gives 997 statements; at 1
    // 000 or more the list is empty.
    QStringList statements;
    for (int i = existing; i < 1000; ++i)
        statements << QStringLiteral("INSERT INTO tab_nazv_rac(naim_rac) VALUES('Сохраненный "
                                     "рацион %1')")
                          .arg(i);
    return statements;
}

} // namespace

// "Да" in save mode under a name not yet taken: the name look-up, the name row and 1 000 rows.
static void BM_SaveNewRation1000(benchmark::State &state)
{
    BenchForms forms;
    ShowRation(BenchRation1000());
    fSaveRacion->SetMode(TfSaveRacion::TMode::Save);
    // Each iteration uses a fresh name ("Замер 1", "Замер 2", ...), so the look-up never finds it
    // and every click takes the new-name path.
    int n = 0;
    for (auto _ : state) {
        NameField()->setText(QStringLiteral("Замер %1").arg(++n));
        fSaveRacion->ButDaClick();
    }
    state.counters["entries"] = Ration().Count();
}
BENCHMARK(BM_SaveNewRation1000)->Name("save/program")->Unit(benchmark::kMillisecond);

static void BM_SaveNewRation1000_Raw(benchmark::State &state)
{
    BenchFolder folder;
    RawDb db(folder);
    // The rows are built once, outside the timing; the name's conversion to UTF-8 inside the loop
    // is timed.
    const std::vector<RawRow> rows = RawRows(RawRation1000(db));
    RawSave save(db);
    int n = 0;
    for (auto _ : state)
        save.Run(QStringLiteral("Замер %1").arg(++n).toUtf8(), rows);
}
BENCHMARK(BM_SaveNewRation1000_Raw)->Name("save/raw")->Unit(benchmark::kMillisecond);

// "Сохранить " on a ration that came from a saved one: its rows deleted and written anew.
static void BM_ReSaveRation1000(benchmark::State &state)
{
    BenchForms forms;
    ShowRation(BenchRation1000());
    // Saving once first gives the ration a saved key and name, so each timed click deletes and
    // rewrites that same saved ration.
    Ration().SetCurrent(SaveNewRacion(QStringLiteral("Замер"), Ration().Items()),
                        QStringLiteral("Замер"));
    for (auto _ : state)
        fSaveRacion->ButSaveKakClick();
    state.counters["entries"] = Ration().Count();
}
BENCHMARK(BM_ReSaveRation1000)->Unit(benchmark::kMillisecond);

// "Да" in load mode with an empty ration list: reading the rows, repainting both ration lists
// with their 1 000 entries and subtotals, and drawing them.
static void BM_LoadRation1000(benchmark::State &state)
{
    BenchForms forms;
    ShowRation(BenchRation1000());
    const qint32 id = SaveNewRacion(QStringLiteral("Замер"), Ration().Items());
    fSaveRacion->SetMode(TfSaveRacion::TMode::Load);
    fSaveRacion->FormShow();
    const QAbstractItemModel *listed = Tree()->model();
    // Selects the tree row whose UserRole key is the saved ration's; if no row matches, nothing is
    // selected.
    for (int i = 0; i < listed->rowCount(); ++i)
        if (listed->index(i, 0).data(Qt::UserRole).toInt() == id)
            Tree()->setCurrentIndex(listed->index(i, 0));
    auto *list = fMain->findChild<QAbstractItemView *>(QStringLiteral("LVRac"));
    for (auto _ : state) {
        // Clearing the list and handling its events is left out of the timing, so each timed click
        // loads into an empty list.
        state.PauseTiming();
        Ration().Clear();
        ProcessEvents();
        state.ResumeTiming();
        fSaveRacion->ButDaClick();
        // Timed, so the repaint of both lists counts as part of the load.
        ProcessEvents();
    }
    state.counters["entries"] = Ration().Count();
    // The view's rows include subtotals, so this can exceed the entry count above.
    state.counters["rows"] = list->model()->rowCount();
}
BENCHMARK(BM_LoadRation1000)->Name("load/program")->Unit(benchmark::kMillisecond);

// The rows of the saved ration, then the names of its products and measures with one
// statement, in one read transaction.
static void BM_LoadRation1000_Raw(benchmark::State &state)
{
    BenchFolder folder;
    RawDb db(folder);
    // A temporary RawSave prepares all its statements just for this one save.
    RawSave(db).Run("Замер", RawRows(RawRation1000(db)));
    const qint64 id = db.Column("SELECT max(id) FROM tab_nazv_rac").at(0);
    const RawRationKeys keys = RawRation1000Keys(db);
    const QByteArray products = RawKeyList(keys.products);
    const QByteArray measures = RawKeyList(keys.measures);
    RawStmt begin = db.Prepare("BEGIN");
    RawStmt commit = db.Prepare("COMMIT");
    RawStmt rows = db.Prepare("SELECT vremy,id_prod,flag,g,id_porc,kol_porc,kkal,bel,zir,ugl "
                              "FROM tab_racion WHERE id_rac=:id_rac ORDER BY vremy,id_mif");
    // data_version changes when another connection commits to the file; it is stepped once per
    // load inside the read transaction.
    RawStmt version = db.Prepare("PRAGMA data_version");
    // One statement for both kinds of names: the leading 0 or 1 tells product rows from measure
    // rows, and json_each expands the JSON arrays RawKeyList made.
    RawStmt names = db.Prepare("SELECT 0,id_prod,naim_prod FROM tab_prod WHERE id_prod IN "
                               "(SELECT value FROM json_each(:prod)) UNION ALL "
                               "SELECT 1,id_mif,naim_mera FROM tab_mera WHERE id_mif IN "
                               "(SELECT value FROM json_each(:mera))");
    for (auto _ : state) {
        // BEGIN and COMMIT wrap all three reads, so they see one snapshot of the file.
        begin.Walk();
        rows.Bind(1, id);
        rows.Walk({RawDouble, RawInt, RawInt, RawInt, RawInt, RawDouble, RawDouble, RawDouble,
                   RawDouble, RawDouble});
        version.Walk({RawInt});
        names.Bind(1, products);
        names.Bind(2, measures);
        names.Walk({RawInt, RawInt, RawText});
        commit.Walk();
    }
}
BENCHMARK(BM_LoadRation1000_Raw)->Name("load/raw")->Unit(benchmark::kMillisecond);

// The raw load, then the loaded rows and the totals shown in views the size of the program's
// lists.
static void BM_LoadRation1000_Paint(benchmark::State &state)
{
    // The sizes are taken before the raw work starts; index 0 is LVRac and index 1 is LVItog,
    // matching the Set calls below.
    const QList<QSize> sizes = ProgramListSizes({"LVRac", "LVItog"});
    BenchFolder folder;
    RawDb db(folder);
    const TArraySave rac = RawRation1000(db);
    RawSave(db).Run("Замер", RawRows(rac));
    const qint64 id = db.Column("SELECT max(id) FROM tab_nazv_rac").at(0);
    const RawRationKeys keys = RawRation1000Keys(db);
    const QByteArray products = RawKeyList(keys.products);
    const QByteArray measures = RawKeyList(keys.measures);
    RawStmt begin = db.Prepare("BEGIN");
    RawStmt commit = db.Prepare("COMMIT");
    RawStmt rows = db.Prepare("SELECT vremy,id_prod,flag,g,id_porc,kol_porc,kkal,bel,zir,ugl "
                              "FROM tab_racion WHERE id_rac=:id_rac ORDER BY vremy,id_mif");
    RawStmt version = db.Prepare("PRAGMA data_version");
    RawStmt names = db.Prepare("SELECT 0,id_prod,naim_prod FROM tab_prod WHERE id_prod IN "
                               "(SELECT value FROM json_each(:prod)) UNION ALL "
                               "SELECT 1,id_mif,naim_mera FROM tab_mera WHERE id_mif IN "
                               "(SELECT value FROM json_each(:mera))");
    PaintLimit paint(sizes);
    for (auto _ : state) {
        begin.Walk();
        rows.Bind(1, id);
        rows.Walk({RawDouble, RawInt, RawInt, RawInt, RawInt, RawDouble, RawDouble, RawDouble,
                   RawDouble, RawDouble});
        version.Walk({RawInt});
        names.Bind(1, products);
        names.Bind(2, measures);
        // The texts are built before COMMIT, since Texts steps the names statement inside the
        // transaction.
        const PaintRation texts = RationTexts(rac, names.Texts({RawInt, RawInt, RawText}));
        commit.Walk();
        paint.Set(0, texts.rows);
        paint.Set(1, texts.totals);
        paint.Paint();
    }
}
BENCHMARK(BM_LoadRation1000_Paint)->Name("load/paint")->Unit(benchmark::kMillisecond);

// Opening the dialog on 1 000 saved rations: the listing with its name proposal, drawn.
static void BM_ListSaved1000(benchmark::State &state)
{
    BenchForms forms;
    TQuery q(DM->ADOTrans);
    q.SetSQL(QStringLiteral("SELECT count(*) FROM tab_nazv_rac"));
    // The current count decides how many names to add, so the table ends with 1 000.
    q.Open();
    {
        // All inserts in one transaction cost a single commit.
        TTransaction t(DM->ADOTrans);
        for (const QString &sql : Saved1000Sql(q.Field(0).toInt())) {
            q.SetSQL(sql);
            q.ExecSQL();
        }
        t.Commit();
    }
    fSaveRacion->SetMode(TfSaveRacion::TMode::Load);
    // The dialog is shown once, untimed, so each FormShow relists a dialog that is already
    // visible.
    fSaveRacion->show();
    ProcessEvents();
    for (auto _ : state) {
        fSaveRacion->FormShow();
        ProcessEvents();
    }
    state.counters["listed"] = Tree()->model()->rowCount();
    fSaveRacion->hide();
}
BENCHMARK(BM_ListSaved1000)->Name("listsaved/program")->Unit(benchmark::kMillisecond);

static void BM_ListSaved1000_Raw(benchmark::State &state)
{
    BenchFolder folder;
    RawDb db(folder);
    // The 1 000 inserts share one BEGIN and COMMIT, as the program's fill above does.
    db.Exec("BEGIN");
    for (const QString &sql :
         Saved1000Sql(int(db.Column("SELECT count(*) FROM tab_nazv_rac").at(0))))
        db.Exec(sql.toUtf8().constData());
    db.Exec("COMMIT");
    RawStmt list = db.Prepare(RawListSql);
    int listed = 0;
    for (auto _ : state)
        listed = list.Walk({RawInt, RawText});
    state.counters["listed"] = listed;
}
BENCHMARK(BM_ListSaved1000_Raw)->Name("listsaved/raw")->Unit(benchmark::kMillisecond);

static void BM_ListSaved1000_Paint(benchmark::State &state)
{
    const QList<QSize> sizes = ProgramListSizes({"TVSaveRac"});
    BenchFolder folder;
    RawDb db(folder);
    db.Exec("BEGIN");
    for (const QString &sql :
         Saved1000Sql(int(db.Column("SELECT count(*) FROM tab_nazv_rac").at(0))))
        db.Exec(sql.toUtf8().constData());
    db.Exec("COMMIT");
    RawStmt list = db.Prepare(RawListSql);
    PaintLimit paint(sizes);
    for (auto _ : state)
        paint.Show(0, list.Texts({RawSkip, RawText}));
}
BENCHMARK(BM_ListSaved1000_Paint)->Name("listsaved/paint")->Unit(benchmark::kMillisecond);

// The data layer alone: loading, saving and listing through the program's statements,
// without windows.
static void BM_DataLoad(benchmark::State &state)
{
    BenchForms forms(false);
    const qint32 id = SaveNewRacion(QStringLiteral("Замер"), BenchRation1000());
    for (auto _ : state) {
        // A fresh array each iteration, so LoadRacion fills an empty one every time.
        TArraySave rac;
        LoadRacion(id, rac);
        benchmark::DoNotOptimize(rac);
    }
}
BENCHMARK(BM_DataLoad)->Name("dataload/program")->Unit(benchmark::kMillisecond);

static void BM_DataLoad_Raw(benchmark::State &state)
{
    BenchFolder folder;
    RawDb db(folder);
    RawSave(db).Run("Замер", RawRows(RawRation1000(db)));
    const qint64 id = db.Column("SELECT max(id) FROM tab_nazv_rac").at(0);
    RawStmt rows = db.Prepare("SELECT vremy,id_prod,flag,g,id_porc,kol_porc,kkal,bel,zir,ugl "
                              "FROM tab_racion WHERE id_rac=:id_rac ORDER BY vremy,id_mif");
    for (auto _ : state) {
        rows.Bind(1, id);
        rows.Walk({RawDouble, RawInt, RawInt, RawInt, RawInt, RawDouble, RawDouble, RawDouble,
                   RawDouble, RawDouble});
    }
}
BENCHMARK(BM_DataLoad_Raw)->Name("dataload/raw")->Unit(benchmark::kMillisecond);

static void BM_DataSave(benchmark::State &state)
{
    BenchForms forms(false);
    const TArraySave rac = BenchRation1000();
    int n = 0;
    for (auto _ : state) {
        const QString name = QStringLiteral("Замер %1").arg(++n);
        // The look-up and then the save, the same two steps RawSave::Run times.
        benchmark::DoNotOptimize(FindSavedRacion(name));
        benchmark::DoNotOptimize(SaveNewRacion(name, rac));
    }
}
BENCHMARK(BM_DataSave)->Name("datasave/program")->Unit(benchmark::kMillisecond);

static void BM_DataSave_Raw(benchmark::State &state)
{
    // The same body as save/raw, so the two raw entries time identical work.
    BM_SaveNewRation1000_Raw(state);
}
BENCHMARK(BM_DataSave_Raw)->Name("datasave/raw")->Unit(benchmark::kMillisecond);

static void BM_DataList(benchmark::State &state)
{
    BenchForms forms(false);
    TQuery q(DM->ADOTrans);
    q.SetSQL(QStringLiteral("SELECT count(*) FROM tab_nazv_rac"));
    q.Open();
    {
        TTransaction t(DM->ADOTrans);
        for (const QString &sql : Saved1000Sql(q.Field(0).toInt())) {
            q.SetSQL(sql);
            q.ExecSQL();
        }
        t.Commit();
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(ListSavedRations());
}
BENCHMARK(BM_DataList)->Name("datalist/program")->Unit(benchmark::kMillisecond);

static void BM_DataList_Raw(benchmark::State &state)
{
    // The same body as listsaved/raw.
    BM_ListSaved1000_Raw(state);
}
BENCHMARK(BM_DataList_Raw)->Name("datalist/raw")->Unit(benchmark::kMillisecond);
