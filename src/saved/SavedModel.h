#pragma once

#include "ListModel.h"
#include "SavedRations.h"

// The saved rations as the dialog lists them: the name as the row's caption and the ration's
// key as the row's data slot.
class TSavedListModel : public TListModel {
    Q_OBJECT
public:
    explicit TSavedListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;

    void SetRows(QList<TSavedRacion> rows);
    const TSavedRacion &At(int row) const { return fRows.at(row); }
    void RemoveRow(int row);

protected:
    QString Text(int row, int column) const override;
    QVariant Slot(int row) const override;

private:
    QList<TSavedRacion> fRows;
};
