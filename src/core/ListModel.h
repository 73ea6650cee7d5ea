#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>

// The rows of a report-style list for a table view: column captions and alignments, and each
// cell's text made when the view asks for it, so that a long list costs what its visible rows
// cost. A row's data slot (Qt::UserRole of its first cell) carries what the list's readers
// need, as the lists of the window designs do.
class TListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct TColumn {
        QString caption;
        Qt::Alignment align = Qt::AlignLeft;
    };

    explicit TListModel(QList<TColumn> columns, QObject *parent = nullptr);

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    void SetCaption(int column, const QString &caption);
    // Every cell of a row as shown: the caption, then the further columns.
    QStringList RowTexts(int row) const;

protected:
    virtual QString Text(int row, int column) const = 0;
    // The row's data slot; none by default.
    virtual QVariant Slot(int row) const;

private:
    QList<TColumn> fColumns;
};
