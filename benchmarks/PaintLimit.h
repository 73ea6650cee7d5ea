#pragma once

// The paint limits: the rows a windowed operation shows, in plain QTableViews over the
// simplest table model, each at the size of the program's list, shown and painted offscreen.
// A twin "x/paint" runs the raw twin's statements, turns the rows into texts and paints them:
//
//   static void BM_Something_Paint(benchmark::State &state)
//   {
//       const QList<QSize> sizes = ProgramListSizes({"LVProd"});
//       BenchFolder folder;
//       RawDb db(folder);
//       RawStmt s = db.Prepare("SELECT naim_prod,kkal FROM tab_prod WHERE id_grup=?");
//       PaintLimit paint(sizes);
//       for (auto _ : state) { s.Bind(1, 7); paint.Show(0, s.Texts({RawText, RawDouble})); }
//   }

#include "UMy.h"

#include <QList>
#include <QSize>
#include <QStringList>

#include <initializer_list>
#include <memory>
#include <vector>

class QTableView;
class TPlainModel;

class PaintLimit {
public:
    // One view per list the operation shows.
    explicit PaintLimit(const QList<QSize> &sizes);
    ~PaintLimit();
    PaintLimit(const PaintLimit &) = delete;
    PaintLimit &operator=(const PaintLimit &) = delete;

    // Puts these rows into view `view` in place of its former ones.
    void Set(int view, QList<QStringList> rows);
    // Paints what changed.
    void Paint();
    // Set() and Paint() for one view.
    void Show(int view, QList<QStringList> rows);

private:
    std::vector<std::unique_ptr<TPlainModel>> fModels;
    std::vector<std::unique_ptr<QTableView>> fViews;
};

// The rows of the ration list and of the totals list for these entries: time, product,
// portion, grams, kcal, Б, Ж, У, a subtotal after each meal; the names from the rows of a
// names statement (kind 0 product, 1 measure; key; name) as its texts.
struct PaintRation {
    QList<QStringList> rows;
    QList<QStringList> totals;
};
PaintRation RationTexts(const TArraySave &rac, const QList<QStringList> &names);

// The sizes of the program's lists, by object name, as they are in its windows (the main
// window, and the saved-rations dialog for its tree), shown on a bench folder.
QList<QSize> ProgramListSizes(std::initializer_list<const char *> names);
