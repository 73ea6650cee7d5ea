#pragma once

#include "ListModel.h"
#include "RacionList.h"
#include "UMy.h"

#include <QByteArray>
#include <optional>

// The ration list's columns: time, product, portion, grams (captioned `grams`), kcal, Б, Ж, У.
QList<TListModel::TColumn> RacColumns(const QString &grams);

// The ration list as a model: one row per entry, in the ration's order, and a subtotal row
// after each meal while subtotals are shown. Cells are written when a view asks for them; the
// names of products and measures are read from the catalogue for all entries at once, and a
// change of the ration moves, inserts and removes only the rows that differ.
class TRacionModel : public TListModel {
    Q_OBJECT
public:
    explicit TRacionModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;

    // Shows these entries anew, the names of all their products and measures read with one
    // statement. When that statement fails, the rows that a look-up per entry, in order, would
    // have built before its first failure are shown, and the error goes on.
    void Show(const TArraySave &items, bool subtotals);
    // Shows the ration after a change of some of its entries: the rows that stay as they were
    // stay, and only names not known yet are read. Names read before the catalogue may have
    // changed are read anew, as Show does.
    void Follow(const TArraySave &items);
    // The entry a row shows; -1 for a meal's subtotal.
    int EntryAt(int row) const;
    TRacRowKind Kind(int row) const;
    // Whether an entry's row shows "мера удалена" for a measure that is gone.
    bool MeasureGone(int row) const;

protected:
    QString Text(int row, int column) const override;
    QVariant Slot(int row) const override;

private:
    struct TLine {
        int entry = -1;    // index in the ration; -1 for a meal's subtotal
        bool first = true; // the meal's first row, which shows the time
        double grams = 0;  // of a subtotal row
        TNutrients sums;   // of a subtotal row
    };
    // Names of products or of measures by key, kept in key order as the engine stores them
    // (UTF-8) and made into text only for the rows a view shows.
    class TNames {
    public:
        // These keys (ascending, each once) join, all gone until found.
        void Add(const QList<qint32> &keys);
        void Found(qint32 key, QByteArrayView utf8);
        bool Knows(qint32 key) const;
        std::optional<QString> Name(qint32 key) const;
        void Clear() { fEntries.clear(); }

    private:
        struct TEntry {
            qint32 key;
            bool found;
            QByteArray utf8;
        };
        QList<TEntry>::const_iterator Find(qint32 key) const;
        QList<TEntry> fEntries;
    };

    QList<TLine> Layout(const TArraySave &items, qsizetype count) const;
    bool SameLine(const TLine &a, const TArraySave &aItems, const TLine &b,
                  const TArraySave &bItems) const;
    void Replace(TArraySave items, QList<TLine> lines);
    void ShowUpToFailure(const TArraySave &items, bool subtotals);
    // Reads the names of these keys (ascending, each once, none known yet) into the books.
    static void ReadNames(const QList<qint32> &prods, const QList<qint32> &meras, TNames &prod,
                          TNames &mera);

    TArraySave fItems;
    QList<TLine> fLines;
    TNames fProd;
    TNames fMera;
    bool fSubtotals = true;
    // Whether every entry has its row, and the names stamp they were read under.
    bool fComplete = true;
    quint64 fStamp = 0;
};

// The day totals list: no rows while the ration is empty; otherwise the day row, in grams or
// with Б, Ж, У as shares of energy, and below it the row that always holds the grams.
class TRacTotalsModel : public TListModel {
    Q_OBJECT
public:
    explicit TRacTotalsModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;

    // The totals of these entries; none for an empty ration.
    void Show(const TArraySave &items);
    void SetPercent(bool percent);
    // The grams, kcal, Б, Ж and У of the day row (shown) and of the grams row; empty without
    // rows.
    QStringList DayRow() const;
    QStringList GramsRow() const { return fGrams; }

protected:
    QString Text(int row, int column) const override;

private:
    QStringList fGrams; // grams, kcal, Б, Ж, У
    QStringList fShares;
    bool fPercent = false;
};
