#pragma once

#include "ShownRation.h"

// Rations as the main window would show them under a comma locale, for the report tests.

inline QStringList Cells(std::initializer_list<const char *> cells)
{
    QStringList list;
    for (const char *c : cells)
        list << QString::fromUtf8(c);
    return list;
}

// One entry at 08:00 with its meal's subtotal; Б, Ж, У as given (grams, comma texts).
inline TShownRation OneEntry(bool showBzu, const char *bel = "18,9", const char *zir = "5,0",
                             const char *ugl = "93,0")
{
    TShownRation r;
    r.rows = {
        {TRacRowKind::Entry, Cells({"08:00", "Гречка", "150г", "150", "375,0", bel, zir, ugl})},
        {TRacRowKind::Subtotal, Cells({"", "", "Итого за прием:", "150", "375,0", bel, zir, ugl})}};
    r.dayRow = Cells({"", "", "Итого за день:", "150", "375,0", bel, zir, ugl});
    r.gramsRow = Cells({"", "", "", "150", "375,0", bel, zir, ugl});
    r.showBzu = showBzu;
    return r;
}
