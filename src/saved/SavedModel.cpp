/*
 * A flat list model over saved rations. Each row shows a ration's name and gives its key as the
 * slot; SetRows replaces every row with one model reset, and RemoveRow drops a single row with the
 * matching remove notifications.
 */
#include "SavedModel.h"

TSavedListModel::TSavedListModel(QObject *parent) : TListModel({{QString()}}, parent) {}

int TSavedListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(fRows.size());
}

void TSavedListModel::SetRows(QList<TSavedRacion> rows)
{
    beginResetModel();
    fRows = std::move(rows);
    endResetModel();
}

void TSavedListModel::RemoveRow(int row)
{
    beginRemoveRows(QModelIndex(), row, row);
    fRows.removeAt(row);
    endRemoveRows();
}

QString TSavedListModel::Text(int row, int) const
{
    return fRows.at(row).name;
}

QVariant TSavedListModel::Slot(int row) const
{
    return fRows.at(row).id;
}
