#pragma once

#include "RacionList.h"

#include <QList>
#include <QStringList>

// The ration as the main window shows it, which is what both reports read: the rows of the
// ration list and of the totals list, cell texts exactly as shown.
struct TShownRation {
    // Rows of the ration list, each with its kind (an entry or a meal's subtotal) and its cells.
    QList<TRacShownRow> rows;
    // The visible day-total row of the totals list, cells as above; Б, Ж, У there may be
    // shares in percent.
    QStringList dayRow;
    // The hidden totals row: the day's grams, kcal, Б, Ж and У, always in grams.
    QStringList gramsRow;
    // The Б, Ж, У columns are shown.
    bool showBzu = true;
};

// Cells of a row, in the order of the lists' columns.
enum TShownCell { CellTime, CellProd, CellPorc, CellGramm, CellKkal, CellBel, CellZir, CellUgl };

// The day's shares of energy of Б, Ж and У as the reports write them: one decimal and "%",
// the carbohydrate share the rest to 100; "?%" three times when there is no energy. Read from
// the totals row in grams.
QStringList ReportShares(const QStringList &gramsRow);
