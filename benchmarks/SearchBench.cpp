// Product search on the large synthetic catalogue (100 000 products): a keystroke in the quick
// search box (the search and showing its first hit, tree selection and product list
// repainted), the same right after a product was added, renamed or deleted, the step to the
// next hit, and the search dialog listing its hits ("сыр": about 4 000). A keystroke and a step
// should fit in one frame (16 ms), the first of a session and the first after an edit
// included, the list of 10 000 in 100 ms. The first keystroke of a session ("firstkey/program")
// has a raw twin finding the same hits with one LIKE straight through sqlite3, what a keystroke
// without an index costs at the least; the folded index read whole ("poiskindex/program") has
// its twin running the same statements.
#include "BenchSupport.h"
#include "RawSqlite.h"

#include "Poisk.h"
#include "UDM.h"
#include "UMain.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

namespace {

QLineEdit *QuickBox()
{
    return fMain->findChild<QLineEdit *>(QStringLiteral("EdPoisk"));
}

} // namespace

static void BM_QuickSearchKeystroke(benchmark::State &state)
{
    BenchForms forms;
    QLineEdit *box = QuickBox();
    box->setFocus();
    for (auto _ : state) {
        // Each keystroke changes the text, so each one searches anew.
        box->setText(QStringLiteral("кефир деревенск"));
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QStringLiteral("и"),
                            Qt::NoModifier);
        ProcessEvents();
    }
    state.counters["hits_shown"] =
        fMain->findChild<QAbstractItemView *>(QStringLiteral("LVProd"))->model()->rowCount();
}
BENCHMARK(BM_QuickSearchKeystroke)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The first keystroke of a session: the windows made and the main window shown, the index
// read ahead while the user looks at it, then the keystroke. The start is not measured.
static void BM_QuickSearchFirstKeystroke(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        {
            BenchForms forms;
            QLineEdit *box = QuickBox();
            box->setFocus();
            box->setText(QStringLiteral("кефир деревенск"));
            TPoiskIndexAhead::WaitForPending();
            state.ResumeTiming();
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QStringLiteral("и"),
                                Qt::NoModifier);
            ProcessEvents();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_QuickSearchFirstKeystroke)
    ->Name("firstkey/program")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(8);

static void BM_QuickSearchFirstKeystroke_Raw(benchmark::State &state)
{
    BenchFolder folder;
    RawDb db(folder);
    // The synthetic names start with a capital, which the engine's own LIKE does not fold.
    RawStmt hits = db.Prepare("SELECT id_grup,naim_prod,id_prod FROM tab_prod "
                              "WHERE naim_prod LIKE ?1 ORDER BY id_grup,naim_prod,id_prod");
    hits.Bind(1, QStringLiteral("%ефир деревенски%").toUtf8());
    int found = 0;
    for (auto _ : state)
        found = hits.Walk({RawInt, RawText, RawInt});
    state.counters["hits"] = found;
}
BENCHMARK(BM_QuickSearchFirstKeystroke_Raw)->Name("firstkey/raw")->Unit(benchmark::kMillisecond);

// The first keystroke after a product was added, renamed or deleted through the program's
// connection: the index takes in the written product and searches.
enum class TEdit { Add, Rename, Delete };

static void QuickSearchAfterEdit(benchmark::State &state, TEdit edit)
{
    BenchForms forms;
    QLineEdit *box = QuickBox();
    box->setFocus();
    TQuery q(DM->ADOTrans);
    const auto exec = [&q](const QString &sql) {
        q.SetSQL(sql);
        q.ExecSQL();
    };
    const auto type = [box] {
        box->setText(QStringLiteral("кефир деревенск"));
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QStringLiteral("и"),
                            Qt::NoModifier);
        ProcessEvents();
    };
    type();
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++step;
        switch (edit) {
        case TEdit::Add:
            exec(QStringLiteral("INSERT INTO tab_prod(naim_prod,kkal,id_grup) "
                                "VALUES('Кефир деревенский %1',50,201)")
                     .arg(step));
            break;
        case TEdit::Rename:
            exec(QStringLiteral("UPDATE tab_prod SET naim_prod='Кефир деревенский %1' "
                                "WHERE id_prod=500")
                     .arg(step));
            break;
        case TEdit::Delete:
            // The product deleted was added and searched for before the measure.
            exec(QStringLiteral("INSERT INTO tab_prod(naim_prod,kkal,id_grup) "
                                "VALUES('Кефир деревенский',50,201)"));
            type();
            exec(QStringLiteral("DELETE FROM tab_prod WHERE id_prod=last_insert_rowid()"));
            break;
        }
        box->setText(QStringLiteral("кефир деревенск"));
        state.ResumeTiming();
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QStringLiteral("и"),
                            Qt::NoModifier);
        ProcessEvents();
    }
}

static void BM_QuickSearchAfterAdd(benchmark::State &state)
{
    QuickSearchAfterEdit(state, TEdit::Add);
}
BENCHMARK(BM_QuickSearchAfterAdd)->Unit(benchmark::kMillisecond)->MinTime(2.0);

static void BM_QuickSearchAfterRename(benchmark::State &state)
{
    QuickSearchAfterEdit(state, TEdit::Rename);
}
BENCHMARK(BM_QuickSearchAfterRename)->Unit(benchmark::kMillisecond)->MinTime(2.0);

static void BM_QuickSearchAfterDelete(benchmark::State &state)
{
    QuickSearchAfterEdit(state, TEdit::Delete);
}
BENCHMARK(BM_QuickSearchAfterDelete)->Unit(benchmark::kMillisecond)->MinTime(2.0);

static void BM_QuickSearchNextHit(benchmark::State &state)
{
    BenchForms forms;
    QLineEdit *box = QuickBox();
    box->setFocus();
    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QStringLiteral("кефир"),
                        Qt::NoModifier);
    for (auto _ : state) {
        QTest::keyClick(box, Qt::Key_Return);
        ProcessEvents();
    }
}
BENCHMARK(BM_QuickSearchNextHit)->Unit(benchmark::kMillisecond)->MinTime(2.0);

static void BM_SearchDialogList10000(benchmark::State &state)
{
    BenchForms forms;
    BenchModalsAllowed modals;
    int listed = 0;
    QTimer::singleShot(0, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        dialog->findChild<QRadioButton *>(QStringLiteral("RGItem2"))->click();
        auto *box = dialog->findChild<QLineEdit *>(QStringLiteral("EdPoisk"));
        auto *ok = dialog->findChild<QPushButton *>(QStringLiteral("ButOK"));
        auto *list = dialog->findChild<QTableWidget *>(QStringLiteral("LVProd"));
        // About a tenth of the synthetic names hold this word.
        box->setText(QStringLiteral("сыр"));
        for (auto _ : state) {
            ok->click();
            ProcessEvents();
        }
        listed = list->rowCount();
        dialog->close();
    });
    fMain->findChild<QPushButton *>(QStringLiteral("ButPoisk"))->click();
    state.counters["listed"] = listed;
}
BENCHMARK(BM_SearchDialogList10000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The index read whole, as after another connection's write.
static void BM_PoiskIndex(benchmark::State &state)
{
    BenchForms forms(false);
    for (auto _ : state)
        benchmark::DoNotOptimize(TPoiskIndex::Read());
    state.counters["products"] = TPoiskIndex::Read()->Count();
}
BENCHMARK(BM_PoiskIndex)->Name("poiskindex/program")->Unit(benchmark::kMillisecond);

static void BM_PoiskIndex_Raw(benchmark::State &state)
{
    BenchFolder folder;
    RawDb db(folder);
    RawStmt groups = db.Prepare("SELECT id_grup,id_parent,num_tv FROM tab_grup");
    RawStmt products = db.Prepare(
        "SELECT id_grup,naim_prod,id_prod FROM tab_prod ORDER BY id_grup,naim_prod,id_prod");
    for (auto _ : state) {
        groups.Walk({RawInt, RawInt, RawInt});
        products.Walk({RawInt, RawText, RawInt});
    }
}
BENCHMARK(BM_PoiskIndex_Raw)->Name("poiskindex/raw")->Unit(benchmark::kMillisecond);
