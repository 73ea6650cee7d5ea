/*
 * Backs the product list of one group: SetRows replaces all rows in a single model reset, Text
 * gives the name or the kcal with one decimal, Slot gives the product's key, and At and RowOf map
 * between rows and keys.
 */
#include "ProductModel.h"

#include "Numbers.h"

TProdListModel::TProdListModel(QObject *parent)
    : TListModel({{QStringLiteral("Название")}, {QStringLiteral("Ккал")}}, parent)
{
}

int TProdListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(fRows.size());
}

void TProdListModel::SetRows(QList<TProdRow> rows)
{
    beginResetModel();
    fRows = std::move(rows);
    endResetModel();
}

// A linear scan in row order; the first row with the key, or -1.
int TProdListModel::RowOf(int idProd) const
{
    for (int r = 0; r < fRows.size(); ++r)
        if (fRows.at(r).id == idProd)
            return r;
    return -1;
}

QString TProdListModel::Text(int row, int column) const
{
    const TProdRow &p = fRows.at(row);
    return column == 0 ? p.name : FloatToStrOne(p.kkal);
}

QVariant TProdListModel::Slot(int row) const
{
    return fRows.at(row).id;
}
