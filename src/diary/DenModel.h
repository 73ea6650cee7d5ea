#pragma once

#include "DiaryData.h"
#include "ListModel.h"
#include "RacionList.h"

// The entries of a diary day as the main window's ration list shows the current ration: the
// same columns, order, meal grouping, subtotal rows and number texts, with the names the day
// was recorded with. A day is a few dozen rows, so they are all built when the day is shown.
class TDenModel : public TListModel {
    Q_OBJECT
public:
    explicit TDenModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;

    void Show(const QList<TDenEntry> &entries);
    // The entry a row shows; -1 for a meal's subtotal.
    int EntryAt(int row) const;
    // The entries of the meal a row belongs to (an entry's row or its meal's subtotal row);
    // none for a row the list does not have.
    TArraySave MealItems(int row) const;

protected:
    QString Text(int row, int column) const override;
    QVariant Slot(int row) const override;

private:
    TArraySave fItems;
    QList<TRacRow> fRows;
};
