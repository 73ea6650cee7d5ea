/*
 * Base table model for flat report lists. It keeps the column captions and alignments and answers
 * the views' requests, while subclasses supply the rows through rowCount, Text and Slot.
 */
#include "ListModel.h"

TListModel::TListModel(QList<TColumn> columns, QObject *parent)
    : QAbstractTableModel(parent), fColumns(std::move(columns))
{
}

int TListModel::columnCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells have no children, which keeps the model flat.
    return parent.isValid() ? 0 : int(fColumns.size());
}

QVariant TListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers, and sections outside the columns, get the base class's answer.
    if (orientation != Qt::Horizontal || section < 0 || section >= fColumns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return fColumns.at(section).caption;
    if (role == Qt::TextAlignmentRole)
        return int(fColumns.at(section).align | Qt::AlignVCenter);
    return QVariant();
}

QVariant TListModel::data(const QModelIndex &index, int role) const
{
    // Rows and columns beyond the model's size get an empty value.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= fColumns.size())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return Text(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return int(fColumns.at(index.column()).align | Qt::AlignVCenter);
    case Qt::UserRole:
        return index.column() == 0 ? Slot(index.row()) : QVariant();
    default:
        return QVariant();
    }
}

Qt::ItemFlags TListModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void TListModel::SetCaption(int column, const QString &caption)
{
    // The column must exist; headerDataChanged makes the attached views repaint that caption.
    fColumns[column].caption = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

QStringList TListModel::RowTexts(int row) const
{
    QStringList cells;
    for (int c = 0; c < fColumns.size(); ++c)
        cells << Text(row, c);
    return cells;
}

QVariant TListModel::Slot(int) const
{
    return QVariant();
}
