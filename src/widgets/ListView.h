#pragma once

#include <QStringList>
#include <QTableView>
#include <QTableWidget>
#include <QVariant>

// Report-style lists, with the wording of the window designs: a row has a caption (column 0),
// sub-items 0.. (columns 1..) and a data slot (Qt::UserRole of column 0). Lists that can grow
// long are table views over a model of ours; small fixed lists are QTableWidgets. Both are
// read through the same functions.
namespace ListView {

struct Column {
    QString caption;
    int width;
    Qt::Alignment align = Qt::AlignLeft;
};

// Read-only, whole-row, single selection, no row header; grid lines as asked. Column widths
// are given as designed and scaled with the windows (DesignScale.h).
void Setup(QTableWidget *list, const QList<Column> &columns, bool gridLines);
// The same for a table view over `model`, which gives the captions; the columns get these
// widths. Rows are all one height, so that a long list is laid out without measuring them. A
// second click within the double-click interval on rows that changed since the first click
// selects what it lands on instead of being a double click.
void Setup(QTableView *view, QAbstractItemModel *model, const QList<int> &widths, bool gridLines);
// Appends a row and returns its index; cells take their column's alignment.
int AddRow(QTableWidget *list, const QString &caption, const QStringList &subItems = {},
           const QVariant &data = QVariant());
int RowCount(const QAbstractItemView *list);
QString Caption(const QAbstractItemView *list, int row);
QString SubItem(const QAbstractItemView *list, int row, int k);
QVariant Data(const QAbstractItemView *list, int row);
// Index of the selected row, or -1.
int Selected(const QAbstractItemView *list);
// The row the user is on: the selected one, or else the one the keyboard's focus stands on (a
// list entered with Tab has a current row that is not selected yet); -1 for none.
int Current(const QAbstractItemView *list);
// Selects the row and makes it current; a row outside the list clears the selection.
void Select(QAbstractItemView *list, int row);
void Clear(QTableWidget *list);

} // namespace ListView
