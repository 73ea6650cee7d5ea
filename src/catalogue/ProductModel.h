#pragma once

#include "CatalogueData.h"
#include "ListModel.h"

// The product list of the selected group: the name as the row's caption, the kcal per 100 g
// with one decimal, and the product's key as the row's data slot.
class TProdListModel : public TListModel {
    Q_OBJECT
public:
    explicit TProdListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;

    void SetRows(QList<TProdRow> rows);
    const TProdRow &At(int row) const { return fRows.at(row); }
    // The row of the product with this key; -1 when it is not listed.
    int RowOf(int idProd) const;

protected:
    QString Text(int row, int column) const override;
    QVariant Slot(int row) const override;

private:
    QList<TProdRow> fRows;
};
