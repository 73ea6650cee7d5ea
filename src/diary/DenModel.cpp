/*
 * Presents a recorded diary day in the ration list's layout. Show builds every row at once through
 * RacionRows, using the names stored with the day. It then swaps the entries and rows in under a
 * model reset. The other methods read those two lists. A row's index points into fItems for an
 * entry and is negative for a meal's subtotal.
 */
#include "DenModel.h"

#include "RacionModel.h"

#include <QHash>

TDenModel::TDenModel(QObject *parent) : TListModel(RacColumns(QStringLiteral("Граммы")), parent) {}

int TDenModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: only the invisible root has rows.
    return parent.isValid() ? 0 : int(fRows.size());
}

void TDenModel::Show(const QList<TDenEntry> &entries)
{
    // A day's names were written together, so a key names one product or measure in it.
    QHash<qint32, std::optional<QString>> prods, meras;
    TArraySave items;
    items.reserve(entries.size());
    for (const TDenEntry &e : entries) {
        items.append(e.item);
        prods.insert(e.item.id_prod, e.prod);
        meras.insert(e.item.id_porc, e.mera);
    }
    const TRacNames names{[&](qint32 id) { return prods.value(id); },
                          [&](qint32 id) { return meras.value(id); }};
    QList<TRacRow> rows;
    RacionRows(items, true, names, [&](const TRacRow &row) { rows.append(row); });
    // The reset wraps both assignments, so views never see fItems and fRows out of step.
    beginResetModel();
    fItems = std::move(items);
    fRows = std::move(rows);
    endResetModel();
}

int TDenModel::EntryAt(int row) const
{
    return row >= 0 && row < fRows.size() ? fRows.at(row).index : -1;
}

TArraySave TDenModel::MealItems(int row) const
{
    if (row < 0 || row >= fRows.size())
        return {};
    // A subtotal row closes the meal of the entry above it.
    const int entry = EntryAt(row) >= 0 ? EntryAt(row) : EntryAt(row - 1);
    if (entry < 0)
        return {};
    // Every entry in the day with the same meal key counts, not only the rows next to this one.
    const int meal = MealKey(fItems.at(entry).vremy);
    TArraySave items;
    for (const TRacionItem &x : fItems)
        if (MealKey(x.vremy) == meal)
            items.append(x);
    return items;
}

QString TDenModel::Text(int row, int column) const
{
    const TRacRow &r = fRows.at(row);
    // Column 0 holds the time, so cells shift by one; value() gives an empty text for a column the
    // row lacks.
    return column == 0 ? r.time : r.cells.value(column - 1);
}

QVariant TDenModel::Slot(int row) const
{
    const int entry = fRows.at(row).index;
    // Subtotal rows carry an invalid slot.
    return entry < 0 ? QVariant() : QVariant(entry);
}
