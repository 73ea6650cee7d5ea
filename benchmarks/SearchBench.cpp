// Product search on the large synthetic catalogue (100 000 products): a keystroke in the quick
// search box (the search and showing its first hit, tree selection and product list
// repainted), the same right after a catalogue change, the step to the next hit, and the
// search dialog listing its hits ("сыр": about 4 000). A keystroke and a step should fit in
// one frame (16 ms), the list of 10 000 in 100 ms. The folded index's rebuild after a
// catalogue write ("poiskindex/program") has its twin running the same statements straight
// through sqlite3.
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

// The first keystroke after the catalogue changed reads every product's name anew.
static void BM_QuickSearchAfterCatalogueChange(benchmark::State &state)
{
    BenchForms forms;
    QLineEdit *box = QuickBox();
    box->setFocus();
    TQuery q(DM->ADOTrans);
    q.SetSQL(QStringLiteral("UPDATE tab_prod SET kkal=kkal WHERE id_prod=1"));
    for (auto _ : state) {
        state.PauseTiming();
        q.ExecSQL();
        box->setText(QStringLiteral("кефир деревенск"));
        state.ResumeTiming();
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QStringLiteral("и"),
                            Qt::NoModifier);
        ProcessEvents();
    }
}
BENCHMARK(BM_QuickSearchAfterCatalogueChange)->Unit(benchmark::kMillisecond)->MinTime(2.0);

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

static void BM_PoiskIndex(benchmark::State &state)
{
    BenchForms forms(false);
    TQuery q(DM->ADOTrans);
    q.SetSQL(QStringLiteral("UPDATE tab_prod SET kkal=kkal WHERE id_prod=1"));
    for (auto _ : state) {
        state.PauseTiming();
        q.ExecSQL();
        state.ResumeTiming();
        benchmark::DoNotOptimize(TPoiskIndex::Current());
    }
    state.counters["products"] = TPoiskIndex::Current()->Count();
}
BENCHMARK(BM_PoiskIndex)->Name("poiskindex/program")->Unit(benchmark::kMillisecond);

static void BM_PoiskIndex_Raw(benchmark::State &state)
{
    BenchFolder folder;
    RawDb db(folder);
    RawStmt groups = db.Prepare("SELECT id_grup,id_parent,num_tv FROM tab_grup");
    RawStmt products =
        db.Prepare("SELECT id_grup,naim_prod,id_prod FROM tab_prod ORDER BY id_grup,naim_prod");
    for (auto _ : state) {
        groups.Walk({RawInt, RawInt, RawInt});
        products.Walk({RawInt, RawText, RawInt});
    }
}
BENCHMARK(BM_PoiskIndex_Raw)->Name("poiskindex/raw")->Unit(benchmark::kMillisecond);
