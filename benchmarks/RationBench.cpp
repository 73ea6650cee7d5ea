// The current ration on the large synthetic catalogue, 1 000 entries in 25 meals: repainting
// both lists, and adding, changing and deleting one entry as the user does (the entry
// dialog's "Да", the Delete key on a row), each with the lists drawn. Targets: a repaint
// within 3 ms, a change of one entry within 2 ms. Each operation
// "x/program" has its twin "x/raw" running the same statements straight through sqlite3.
#include "BenchSupport.h"
#include "PaintLimit.h"
#include "RawSqlite.h"

#include "RacionData.h"
#include "UDM.h"
#include "UMain.h"
#include "UMy.h"
#include "URacionPanel.h"
#include "UVvod.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

#include <algorithm>

namespace {

// The entry changed or deleted: in grams, in the middle of the ration.
const int Middle = 501;

template <class T> T *Control(QWidget *window, const char *name)
{
    return window->findChild<T *>(QString::fromLatin1(name));
}

TRacionPanel *RacionPanel()
{
    return fMain->findChild<TRacionPanel *>();
}

QAbstractItemView *RacList()
{
    return Control<QAbstractItemView>(fMain, "LVRac");
}

// The ration shown with its subtotals, as a user keeps it.
TArraySave ShowRation1000()
{
    Control<QCheckBox>(fMain, "CB1")->setChecked(true);
    const TArraySave rac = BenchRation1000();
    fMain->CurrentRation().Load(-1, QString(), rac);
    ProcessEvents();
    return rac;
}

// The product that gets its own entry: one outside the ration, with a measure.
std::pair<int, QString> NewProduct()
{
    TQuery q(DM->ADOTrans);
    q.SetSQL(QStringLiteral("SELECT id_prod, naim_prod FROM tab_prod WHERE id_prod IN (SELECT "
                            "id_prod FROM tab_mera WHERE id_mif = 50)"));
    q.Open();
    return {q.Field(0).toInt(), q.Field(1).toString()};
}

qint64 NewProductRaw(const RawDb &db, qint64 *measure)
{
    *measure = 50;
    return db.Column("SELECT id_prod FROM tab_mera WHERE id_mif = 50").at(0);
}

// The statements the ration list runs: whether names may have changed since they were read,
// and the names of the products and measures it does not know yet, all with one statement.
class RawNames {
public:
    explicit RawNames(const RawDb &db)
        : fVersion(db.Prepare("PRAGMA data_version")),
          fNames(db.Prepare("SELECT 0,id_prod,naim_prod FROM tab_prod WHERE id_prod IN "
                            "(SELECT value FROM json_each(:prod)) UNION ALL "
                            "SELECT 1,id_mif,naim_mera FROM tab_mera WHERE id_mif IN "
                            "(SELECT value FROM json_each(:mera))"))
    {
    }
    void Stamp() { fVersion.Walk({RawInt}); }
    void Read(const QByteArray &products, const QByteArray &measures)
    {
        fNames.Bind(1, products);
        fNames.Bind(2, measures);
        fNames.Walk({RawInt, RawInt, RawText});
    }
    QList<QStringList> Texts(const QByteArray &products, const QByteArray &measures)
    {
        fNames.Bind(1, products);
        fNames.Bind(2, measures);
        return fNames.Texts({RawInt, RawInt, RawText});
    }

private:
    RawStmt fVersion, fNames;
};

// What the entry dialog's "Да" reads before it changes the ration: the product's values per
// 100 g and, for portions, the measure's grams and kcal.
class RawEntryValues {
public:
    explicit RawEntryValues(const RawDb &db)
        : fProd(db.Prepare("SELECT kkal,bel,zir,ugl FROM tab_prod WHERE id_prod=:id_prod")),
          fMera(db.Prepare("SELECT g_mera,kkal_mera FROM tab_mera WHERE id_mif=:id_mif"))
    {
    }
    void Run(qint64 idProd, qint64 idMif)
    {
        fProd.Bind(1, idProd);
        fProd.Walk({RawDouble, RawDouble, RawDouble, RawDouble});
        if (idMif != 0) {
            fMera.Bind(1, idMif);
            fMera.Walk({RawInt, RawDouble});
        }
    }

private:
    RawStmt fProd, fMera;
};

// Opens the entry dialog as its openers do, lets `answer` fill it in and leaves it; "Да" is
// then pressed on it again and again.
void PrepareDialog(const std::function<void()> &open, const std::function<void()> &answer)
{
    BenchModalsAllowed modal;
    QTimer::singleShot(0, fVvod, [answer] {
        answer();
        fVvod->reject();
    });
    open();
}

// The paint limit of an operation on the 1 000-entry ration: `statements` run, then the
// ration's rows (with `change` made to it) and the totals shown in views the size of the
// program's lists.
void RationPaint(benchmark::State &state,
                 const std::function<void(const RawDb &, RawNames &)> &statements,
                 const std::function<void(TArraySave &)> &change)
{
    const QList<QSize> sizes = ProgramListSizes({"LVRac", "LVItog"});
    BenchFolder folder;
    RawDb db(folder);
    const RawRationKeys keys = RawRation1000Keys(db);
    TArraySave rac;
    {
        BenchForms forms(false);
        rac = BenchRation1000();
    }
    const QByteArray products = RawKeyList(keys.products);
    const QByteArray measures = RawKeyList(keys.measures);
    RawNames names(db);
    PaintLimit paint(sizes);
    for (auto _ : state) {
        statements(db, names);
        TArraySave shown = rac;
        change(shown);
        const PaintRation texts = RationTexts(shown, names.Texts(products, measures));
        paint.Set(0, texts.rows);
        paint.Set(1, texts.totals);
        paint.Paint();
    }
}

} // namespace

// APaintLVRAc on 1 000 entries, with the subtotals and the day totals, drawn once.
static void BM_PaintRation1000(benchmark::State &state)
{
    BenchForms forms;
    ShowRation1000();
    for (auto _ : state) {
        RacionPanel()->APaintLVRAcExecute();
        ProcessEvents();
    }
    state.counters["rows"] = RacList()->model()->rowCount();
}
BENCHMARK(BM_PaintRation1000)->Name("repaint/program")->Unit(benchmark::kMillisecond);

static void BM_PaintRation1000_Raw(benchmark::State &state)
{
    BenchFolder folder;
    RawDb db(folder);
    const RawRationKeys keys = RawRation1000Keys(db);
    const QByteArray products = RawKeyList(keys.products);
    const QByteArray measures = RawKeyList(keys.measures);
    RawNames names(db);
    for (auto _ : state) {
        names.Stamp();
        names.Read(products, measures);
    }
}
BENCHMARK(BM_PaintRation1000_Raw)->Name("repaint/raw")->Unit(benchmark::kMillisecond);

static void BM_PaintRation1000_Paint(benchmark::State &state)
{
    RationPaint(
        state, [](const RawDb &, RawNames &names) { names.Stamp(); }, [](TArraySave &) {});
}
BENCHMARK(BM_PaintRation1000_Paint)->Name("repaint/paint")->Unit(benchmark::kMillisecond);

// "Да" of the entry dialog in add mode, 2 portions of a measure, into a 1 000-entry ration: a
// product of its own placed into the midday meal, and the lists drawn.
static void BM_AddEntryTo1000(benchmark::State &state)
{
    BenchForms forms;
    const TArraySave rac = ShowRation1000();
    const auto [idProd, name] = NewProduct();
    PrepareDialog([idProd, name] { fVvod->OpenForAdd(idProd, name); },
                  [] {
                      Control<QRadioButton>(fVvod, "RGPorc")->setChecked(true);
                      Control<QLineEdit>(fVvod, "EDMera")->setText(QStringLiteral("2"));
                      Control<QDateTimeEdit>(fVvod, "DTP")->setTime(QTime(12, 0));
                  });
    ProcessEvents();
    for (auto _ : state) {
        fVvod->ButDaClick();
        ProcessEvents();
        state.PauseTiming();
        fMain->CurrentRation().Load(-1, QString(), rac);
        ProcessEvents();
        state.ResumeTiming();
    }
    state.counters["entries"] = rac.size() + 1;
}
BENCHMARK(BM_AddEntryTo1000)->Name("add/program")->Unit(benchmark::kMillisecond);

static void BM_AddEntryTo1000_Raw(benchmark::State &state)
{
    BenchFolder folder;
    RawDb db(folder);
    qint64 idMif = 0;
    const qint64 idProd = NewProductRaw(db, &idMif);
    const QByteArray product = RawKeyList({idProd});
    const QByteArray measure = RawKeyList({idMif});
    RawEntryValues values(db);
    RawNames names(db);
    // Only the new entry's product and measure are not known yet.
    for (auto _ : state) {
        values.Run(idProd, idMif);
        names.Stamp();
        names.Read(product, measure);
    }
}
BENCHMARK(BM_AddEntryTo1000_Raw)->Name("add/raw")->Unit(benchmark::kMillisecond);

static void BM_AddEntryTo1000_Paint(benchmark::State &state)
{
    qint64 idMif = 0;
    qint64 idProd = 0;
    std::unique_ptr<RawEntryValues> values;
    RationPaint(
        state,
        [&](const RawDb &db, RawNames &names) {
            if (!values) {
                idProd = NewProductRaw(db, &idMif);
                values = std::make_unique<RawEntryValues>(db);
            }
            values->Run(idProd, idMif);
            names.Stamp();
            names.Read(RawKeyList({idProd}), RawKeyList({idMif}));
        },
        [&](TArraySave &rac) {
            rac.insert(rac.size() / 2, PorcEntry(rac.at(rac.size() / 2).vremy, qint32(idProd), 2,
                                                 qint32(idMif), 100, 0, TNutrients{170, 5, 3, 20}));
        });
}
BENCHMARK(BM_AddEntryTo1000_Paint)->Name("add/paint")->Unit(benchmark::kMillisecond);

// "Да" of the entry dialog in edit mode on an entry in the middle: new grams, the same time,
// so that the entry moves to the end of its meal.
static void BM_EditEntryOf1000(benchmark::State &state)
{
    BenchForms forms;
    const TArraySave rac = ShowRation1000();
    PrepareDialog([] { fVvod->OpenForEdit(Middle); },
                  [] { Control<QLineEdit>(fVvod, "EdGramm")->setText(QStringLiteral("77")); });
    ProcessEvents();
    for (auto _ : state) {
        fVvod->ButDaClick();
        ProcessEvents();
        state.PauseTiming();
        fMain->CurrentRation().Load(-1, QString(), rac);
        ProcessEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EditEntryOf1000)->Name("edit/program")->Unit(benchmark::kMillisecond);

static void BM_EditEntryOf1000_Raw(benchmark::State &state)
{
    BenchFolder folder;
    RawDb db(folder);
    const RawRationKeys keys = RawRation1000Keys(db);
    RawEntryValues values(db);
    RawNames names(db);
    // The changed entry's product is known already.
    for (auto _ : state) {
        values.Run(keys.products.at(Middle), 0);
        names.Stamp();
    }
}
BENCHMARK(BM_EditEntryOf1000_Raw)->Name("edit/raw")->Unit(benchmark::kMillisecond);

static void BM_EditEntryOf1000_Paint(benchmark::State &state)
{
    std::unique_ptr<RawEntryValues> values;
    qint64 idProd = 0;
    RationPaint(
        state,
        [&](const RawDb &db, RawNames &names) {
            if (!values) {
                values = std::make_unique<RawEntryValues>(db);
                idProd = RawRation1000Keys(db).products.at(Middle);
            }
            values->Run(idProd, 0);
            names.Stamp();
        },
        [](TArraySave &rac) { rac[Middle].g = 77; });
}
BENCHMARK(BM_EditEntryOf1000_Paint)->Name("edit/paint")->Unit(benchmark::kMillisecond);

// The Delete key on the row of an entry in the middle.
static void BM_DeleteEntryOf1000(benchmark::State &state)
{
    BenchForms forms;
    const TArraySave rac = ShowRation1000();
    QAbstractItemView *list = RacList();
    const auto rowOf = [list](int index) {
        for (int r = 0; r < list->model()->rowCount(); ++r) {
            const QModelIndex cell = list->model()->index(r, 0);
            if (cell.data(Qt::UserRole).isValid() && cell.data(Qt::UserRole).toInt() == index)
                return cell;
        }
        return QModelIndex();
    };
    for (auto _ : state) {
        state.PauseTiming();
        list->setCurrentIndex(rowOf(Middle));
        ProcessEvents();
        state.ResumeTiming();
        QTest::keyClick(list, Qt::Key_Delete);
        ProcessEvents();
        state.PauseTiming();
        fMain->CurrentRation().Load(-1, QString(), rac);
        ProcessEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteEntryOf1000)->Name("delete/program")->Unit(benchmark::kMillisecond);

static void BM_DeleteEntryOf1000_Raw(benchmark::State &state)
{
    BenchFolder folder;
    RawDb db(folder);
    RawNames names(db);
    for (auto _ : state)
        names.Stamp();
}
BENCHMARK(BM_DeleteEntryOf1000_Raw)->Name("delete/raw")->Unit(benchmark::kMillisecond);

static void BM_DeleteEntryOf1000_Paint(benchmark::State &state)
{
    RationPaint(
        state, [](const RawDb &, RawNames &names) { names.Stamp(); },
        [](TArraySave &rac) { rac.removeAt(Middle); });
}
BENCHMARK(BM_DeleteEntryOf1000_Paint)->Name("delete/paint")->Unit(benchmark::kMillisecond);

// The data layer alone: the names of a 1 000-entry ration through the program's reader.
static void BM_DataNames(benchmark::State &state)
{
    BenchForms forms(false);
    QList<qint32> products, measures;
    for (const TRacionItem &x : BenchRation1000()) {
        products.append(x.id_prod);
        if (!x.flag)
            measures.append(x.id_porc);
    }
    std::sort(products.begin(), products.end());
    std::sort(measures.begin(), measures.end());
    for (auto _ : state) {
        // What the ration list keeps of each name: its bytes.
        QList<QByteArray> names;
        names.reserve(products.size() + measures.size());
        ReadRacNames(products, measures,
                     [&](bool, qint32, QByteArrayView utf8) { names.append(utf8.toByteArray()); });
        benchmark::DoNotOptimize(names);
    }
}
BENCHMARK(BM_DataNames)->Name("datanames/program")->Unit(benchmark::kMillisecond);

static void BM_DataNames_Raw(benchmark::State &state)
{
    BenchFolder folder;
    RawDb db(folder);
    const RawRationKeys keys = RawRation1000Keys(db);
    const QByteArray products = RawKeyList(keys.products);
    const QByteArray measures = RawKeyList(keys.measures);
    RawNames names(db);
    for (auto _ : state)
        names.Read(products, measures);
}
BENCHMARK(BM_DataNames_Raw)->Name("datanames/raw")->Unit(benchmark::kMillisecond);
