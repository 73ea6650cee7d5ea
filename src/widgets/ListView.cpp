/*
 * Gives QTableWidget lists and model-based QTableView lists one look and row-based access. Setup
 * either builds the columns or attaches a model, with widths scaled by DesignScale, and then
 * applies Look. A column's alignment is kept in its header item under AlignRole, and cells created
 * by Cell copy it, so Setup must run before AddRow. The readers treat column 0 as the caption and
 * sub-item k as column k + 1. A row's data lives under Qt::UserRole of column 0.
 */
#include "ListView.h"

#include "DesignScale.h"
#include "Guard.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QMouseEvent>

namespace ListView {

namespace {
const int AlignRole = Qt::UserRole + 1;

void Look(QTableView *list, bool gridLines)
{
    list->verticalHeader()->hide();
    // Row height is the font's line height plus 4, e.g. a 15-pixel line gives 19-pixel rows.
    list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 4);
    list->verticalHeader()->setMinimumSectionSize(1);
    list->horizontalHeader()->setStretchLastSection(false);
    list->horizontalHeader()->setHighlightSections(false);
    list->horizontalHeader()->setMinimumSectionSize(0);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setShowGrid(gridLines);
    list->setWordWrap(false);
    list->setTabKeyNavigation(false);
}

// A press within the double-click interval at the same place reaches a view as a double click
// only. When the rows changed since the first press (the entry clicked was deleted and the rows
// below moved up into its place), the second press is on something else than the first: it is
// given to the view as the first press of a click, so that it selects what it lands on.
class TFreshClick : public QObject {
public:
    explicit TFreshClick(QAbstractItemView *view) : QObject(view)
    {
        QAbstractItemModel *model = view->model();
        const auto changed = [this] { fChanged = true; };
        ConnectGuarded(model, &QAbstractItemModel::dataChanged, this, changed);
        ConnectGuarded(model, &QAbstractItemModel::rowsInserted, this, changed);
        ConnectGuarded(model, &QAbstractItemModel::rowsRemoved, this, changed);
        ConnectGuarded(model, &QAbstractItemModel::rowsMoved, this, changed);
        ConnectGuarded(model, &QAbstractItemModel::layoutChanged, this, changed);
        ConnectGuarded(model, &QAbstractItemModel::modelReset, this, changed);
        view->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress) {
            // Each press clears the flag, so only changes between the first press and the double
            // click count.
            fChanged = false;
        } else if (event->type() == QEvent::MouseButtonDblClick && fChanged) {
            const auto *second = static_cast<QMouseEvent *>(event);
            // The press copies the double click's positions, buttons and modifiers and is
            // delivered synchronously; the double click itself is consumed, so the view does not
            // act on it as well.
            QMouseEvent press(QEvent::MouseButtonPress, second->position(), second->scenePosition(),
                              second->globalPosition(), second->button(), second->buttons(),
                              second->modifiers(), second->pointingDevice());
            QCoreApplication::sendEvent(watched, &press);
            return true;
        }
        return false;
    }

private:
    bool fChanged = false;
};

QTableWidgetItem *Cell(QTableWidget *list, int row, int column)
{
    QTableWidgetItem *item = list->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        // An existing item is kept as it is. A new one takes its alignment from the header; with
        // no header item the alignment is 0, leaving only the vertical centring.
        const QVariant align = list->horizontalHeaderItem(column)
                                   ? list->horizontalHeaderItem(column)->data(AlignRole)
                                   : QVariant();
        item->setTextAlignment(Qt::Alignment(align.toInt()) | Qt::AlignVCenter);
        list->setItem(row, column, item);
    }
    return item;
}
} // namespace

void Setup(QTableWidget *list, const QList<Column> &columns, bool gridLines)
{
    // clear() also removes the header items, so the columns are rebuilt from scratch.
    list->clear();
    list->setRowCount(0);
    list->setColumnCount(columns.size());
    for (int i = 0; i < columns.size(); ++i) {
        auto *header = new QTableWidgetItem(columns[i].caption);
        // Stored so that Cell can give every later cell of the column the same alignment.
        header->setData(AlignRole, int(columns[i].align));
        header->setTextAlignment(columns[i].align | Qt::AlignVCenter);
        list->setHorizontalHeaderItem(i, header);
        list->setColumnWidth(i, Scaled(columns[i].width));
    }
    Look(list, gridLines);
}

void Setup(QTableView *view, QAbstractItemModel *model, const QList<int> &widths, bool gridLines)
{
    view->setModel(model);
    for (int i = 0; i < widths.size(); ++i)
        view->setColumnWidth(i, Scaled(widths[i]));
    Look(view, gridLines);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Parented to the view, so it is deleted with it; it watches only the model set above, so a
    // later setModel on the view is not followed.
    new TFreshClick(view);
}

int AddRow(QTableWidget *list, const QString &caption, const QStringList &subItems,
           const QVariant &data)
{
    const int row = list->rowCount();
    list->insertRow(row);
    QTableWidgetItem *first = Cell(list, row, 0);
    first->setText(caption);
    first->setData(Qt::UserRole, data);
    // Sub-items beyond the columns are dropped. Example with 3 columns: {"a"} fills column 1 and
    // the next loop creates column 2 empty; four sub-items fill only columns 1 and 2.
    for (int k = 0; k < subItems.size() && k + 1 < list->columnCount(); ++k)
        Cell(list, row, k + 1)->setText(subItems.at(k));
    // Starts after the last filled column, so every cell of the row exists; it does not run when
    // the sub-items fill or exceed the columns.
    for (int c = subItems.size() + 1; c < list->columnCount(); ++c)
        Cell(list, row, c);
    return row;
}

int RowCount(const QAbstractItemView *list)
{
    return list->model() ? list->model()->rowCount() : 0;
}

QString Caption(const QAbstractItemView *list, int row)
{
    // Sub-item -1 is column 0, the caption.
    return SubItem(list, row, -1);
}

QString SubItem(const QAbstractItemView *list, int row, int k)
{
    return list->model()->index(row, k + 1).data().toString();
}

QVariant Data(const QAbstractItemView *list, int row)
{
    return list->model()->index(row, 0).data(Qt::UserRole);
}

int Selected(const QAbstractItemView *list)
{
    // selectedIndexes lists one index per selected cell; with one whole row selectable they share
    // a row. Returns -1 when nothing is selected.
    const QModelIndexList selected = list->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

int Current(const QAbstractItemView *list)
{
    // Falls back to the current index, which can remain after the selection was cleared, e.g. by
    // Select with -1.
    const int selected = Selected(list);
    if (selected >= 0)
        return selected;
    const QModelIndex current = list->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void Select(QAbstractItemView *list, int row)
{
    // Any row out of range, -1 included, clears the selection but leaves the current index.
    if (row < 0 || row >= RowCount(list)) {
        list->clearSelection();
        return;
    }
    const QModelIndex first = list->model()->index(row, 0);
    list->setCurrentIndex(first);
    // Selects the whole row and drops any earlier selection.
    list->selectionModel()->select(first,
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void Clear(QTableWidget *list)
{
    // Unlike the clear() in Setup, this keeps the header items and with them the column
    // alignments.
    list->clearContents();
    list->setRowCount(0);
}

} // namespace ListView
