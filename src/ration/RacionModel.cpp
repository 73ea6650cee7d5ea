/*
 * Qt list models for the ration list and for the day totals below it. TRacionModel keeps a copy of
 * the entries and a layout of lines, where each line is an entry's index or a meal's subtotal with
 * its sums. It also keeps two sorted books of product and measure names, filled by one
 * ReadRacNames statement. Show rebuilds everything. Follow reads only keys it has not seen, and
 * Replace reports the smallest insert, remove and change needed. When a read fails,
 * ShowUpToFailure lays out the rows before the first failing look-up and the error is thrown
 * again. fStamp, taken from RacNamesStamp, tells Follow when the names may have changed.
 */
#include "RacionModel.h"

#include "Errors.h"
#include "Numbers.h"
#include "RacionData.h"

#include <algorithm>

QList<TListModel::TColumn> RacColumns(const QString &grams)
{
    // The grams header is passed in, because the ration list and the totals model use different
    // words. The number columns are right-aligned.
    return {{QStringLiteral("Время")},
            {QStringLiteral("Продукт")},
            {QStringLiteral("Порция")},
            {grams, Qt::AlignRight},
            {QStringLiteral("ккал"), Qt::AlignRight},
            {QStringLiteral("Б"), Qt::AlignRight},
            {QStringLiteral("Ж"), Qt::AlignRight},
            {QStringLiteral("У"), Qt::AlignRight}};
}

namespace {

// Each key once, in ascending order.
QList<qint32> Distinct(QList<qint32> keys)
{
    // TNames::Add merges keys in ascending order, and Find searches them by lower_bound, so the
    // keys are sorted and duplicates dropped.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

} // namespace

// --- TRacionModel::TNames ------------------------------------------------------------------

QList<TRacionModel::TNames::TEntry>::const_iterator TRacionModel::TNames::Find(qint32 key) const
{
    // A binary search, which relies on fEntries staying sorted by key.
    const auto at = std::lower_bound(fEntries.cbegin(), fEntries.cend(), key,
                                     [](const TEntry &e, qint32 k) { return e.key < k; });
    // A key that is not in the book gives cend().
    return at != fEntries.cend() && at->key == key ? at : fEntries.cend();
}

void TRacionModel::TNames::Add(const QList<qint32> &keys)
{
    // Both lists are ascending, so one merge pass keeps the order; books holding 2 and 9 plus keys
    // holding 5 give 2, 5, 9. A key already in the book would be added twice, which is why callers
    // add only keys that Knows rejects or that a fresh book lacks.
    QList<TEntry> merged;
    merged.reserve(fEntries.size() + keys.size());
    auto old = fEntries.cbegin();
    for (const qint32 key : keys) {
        while (old != fEntries.cend() && old->key < key)
            merged.append(*old++);
        // A new key is marked not found until Found sets it.
        merged.append({key, false, QByteArray()});
    }
    while (old != fEntries.cend())
        merged.append(*old++);
    fEntries = std::move(merged);
}

void TRacionModel::TNames::Found(qint32 key, QByteArrayView utf8)
{
    const auto at = Find(key);
    // Names for keys that were never added are ignored.
    if (at == fEntries.cend())
        return;
    TEntry &e = fEntries[at - fEntries.cbegin()];
    e.found = true;
    // The view lives only during the ReadRacNames callback, so the bytes are copied.
    e.utf8 = utf8.toByteArray();
}

bool TRacionModel::TNames::Knows(qint32 key) const
{
    return Find(key) != fEntries.cend();
}

std::optional<QString> TRacionModel::TNames::Name(qint32 key) const
{
    const auto at = Find(key);
    // A key that is unknown, or that was looked up with no row found, gives nullopt, and the cell
    // then shows the deleted text.
    if (at == fEntries.cend() || !at->found)
        return std::nullopt;
    return QString::fromUtf8(at->utf8);
}

// --- TRacionModel --------------------------------------------------------------------------

TRacionModel::TRacionModel(QObject *parent)
    : TListModel(RacColumns(QStringLiteral("Граммы")), parent)
{
}

int TRacionModel::rowCount(const QModelIndex &parent) const
{
    // A flat list, so child indexes have no rows.
    return parent.isValid() ? 0 : int(fLines.size());
}

int TRacionModel::EntryAt(int row) const
{
    // A row out of range gives -1, as a subtotal line does.
    return row >= 0 && row < fLines.size() ? fLines.at(row).entry : -1;
}

TRacRowKind TRacionModel::Kind(int row) const
{
    // The row must be in range, because at() is used.
    return fLines.at(row).entry < 0 ? TRacRowKind::Subtotal : TRacRowKind::Entry;
}

bool TRacionModel::MeasureGone(int row) const
{
    const int entry = fLines.at(row).entry;
    if (entry < 0)
        return false;
    const TRacionItem &x = fItems.at(entry);
    // True only for an entry that names a measure whose name was not found.
    return NamesMeasure(x) && !fMera.Name(x.id_porc);
}

QList<TRacionModel::TLine> TRacionModel::Layout(const TArraySave &items, qsizetype count) const
{
    QList<TLine> lines;
    // The reserve is an estimate: one subtotal per eight entries plus one.
    lines.reserve(count + (fSubtotals ? count / 8 + 1 : 0));
    const auto subtotal = [&](qsizetype first, qsizetype end) {
        TLine line;
        line.first = false;
        line.grams = MealGrams(items.constData() + first, end - first);
        line.sums = MealSums(items.constData() + first, end - first);
        lines.append(line);
    };
    qsizetype meal = 0; // where the current meal began
    int previous = -1;  // its key
    for (qsizetype i = 0; i < count; ++i) {
        const int key = MealKey(items[i].vremy);
        // Only the first line of a meal shows the time.
        const bool first = i == 0 || key != previous;
        if (first) {
            if (i > 0 && fSubtotals)
                subtotal(meal, i);
            meal = i;
            previous = key;
        }
        // An entry line carries its index and whether it is the first of its meal; its grams and
        // sums stay empty.
        lines.append({int(i), first, 0, {}});
    }
    // The meal's subtotal comes before the next meal's first row is built: a list cut short
    // at that row shows it.
    if (fSubtotals && count > 0 &&
        (count == items.size() || MealKey(items[count].vremy) != previous))
        subtotal(meal, count);
    return lines;
}

void TRacionModel::Show(const TArraySave &items, bool subtotals)
{
    // An empty ration names nothing: painting it never asks the database, which may be one
    // that cannot be read (closing the window after such a start).
    const quint64 stamp = items.isEmpty() ? fStamp : RacNamesStamp();
    QList<qint32> prods, meras;
    for (const TRacionItem &x : items) {
        if (NamesProduct(x))
            prods.append(x.id_prod);
        if (NamesMeasure(x))
            meras.append(x.id_porc);
    }
    TNames prod, mera;
    try {
        // Names are read into local books, so a failure leaves the model untouched until
        // ShowUpToFailure replaces it.
        ReadNames(Distinct(std::move(prods)), Distinct(std::move(meras)), prod, mera);
    } catch (const EAppError &) {
        ShowUpToFailure(items, subtotals);
        // The error is thrown again after the partial rows are shown, so the caller still reports
        // it.
        throw;
    }
    beginResetModel();
    fSubtotals = subtotals;
    fProd = std::move(prod);
    fMera = std::move(mera);
    fItems = items;
    fLines = Layout(items, items.size());
    // A complete model lets the next Follow update in place.
    fComplete = true;
    fStamp = stamp;
    endResetModel();
}

void TRacionModel::ShowUpToFailure(const TArraySave &items, bool subtotals)
{
    // Each entry in order, its product's name before its measure's, one look-up each: the rows
    // before the first that fails are those a repaint building row after row leaves.
    TNames prod, mera;
    // Each lookUp adds one key, and the Knows checks keep a key from being added twice.
    const auto lookUp = [](TNames &names, qint32 key, const std::optional<QString> &name) {
        names.Add({key});
        if (name)
            names.Found(key, name->toUtf8());
    };
    // When a look-up throws, count is left at the failing entry, and layout stops before its row.
    qsizetype count = 0;
    try {
        for (; count < items.size(); ++count) {
            const TRacionItem &x = items[count];
            if (NamesProduct(x) && !prod.Knows(x.id_prod))
                lookUp(prod, x.id_prod, ProductName(x.id_prod));
            if (NamesMeasure(x) && !mera.Knows(x.id_porc))
                lookUp(mera, x.id_porc, MeraName(x.id_porc));
        }
    } catch (const EAppError &) {
        // The caller reports the failure.
    }
    beginResetModel();
    fSubtotals = subtotals;
    fProd = std::move(prod);
    fMera = std::move(mera);
    fItems = items;
    fLines = Layout(items, count);
    // The model is marked incomplete and the stamp is left as it was, so the next Follow rebuilds
    // with Show.
    fComplete = false;
    endResetModel();
}

void TRacionModel::Follow(const TArraySave &items)
{
    // An empty list knows no names, so none of them can be stale.
    const quint64 stamp = RacNamesStamp();
    // Follow rebuilds fully when the model is incomplete or the names may have changed. A stamp
    // change is ignored when the shown list is empty.
    if (!fComplete || (!fItems.isEmpty() && stamp != fStamp)) {
        Show(items, fSubtotals);
        return;
    }
    fStamp = stamp;
    QList<qint32> prods, meras;
    for (const TRacionItem &x : items) {
        if (NamesProduct(x) && !fProd.Knows(x.id_prod))
            prods.append(x.id_prod);
        if (NamesMeasure(x) && !fMera.Knows(x.id_porc))
            meras.append(x.id_porc);
    }
    // Keys no row shows yet join the books; the rows shown read none of them.
    if (!prods.isEmpty() || !meras.isEmpty()) {
        try {
            // Keys are added to the model's own books before reading. If the read throws, those
            // books are thrown away by ShowUpToFailure.
            ReadNames(Distinct(std::move(prods)), Distinct(std::move(meras)), fProd, fMera);
        } catch (const EAppError &) {
            ShowUpToFailure(items, fSubtotals);
            throw;
        }
    }
    // The new layout is compared with the shown one, and only the difference is reported.
    Replace(items, Layout(items, items.size()));
}

void TRacionModel::ReadNames(const QList<qint32> &prods, const QList<qint32> &meras, TNames &prod,
                             TNames &mera)
{
    // Every key is added before reading, so a key with no row stays in the book as not found.
    // Found also ignores keys that are not in the book.
    prod.Add(prods);
    mera.Add(meras);
    ReadRacNames(prods, meras, [&](bool measure, qint32 key, QByteArrayView utf8) {
        (measure ? mera : prod).Found(key, utf8);
    });
}

bool TRacionModel::SameLine(const TLine &a, const TArraySave &aItems, const TLine &b,
                            const TArraySave &bItems) const
{
    // A subtotal never matches an entry line.
    if ((a.entry < 0) != (b.entry < 0))
        return false;
    // Subtotals match when their numbers are equal. Both sides come from MealGrams and MealSums,
    // so exact equality holds when the entries are the same.
    if (a.entry < 0)
        return a.grams == b.grams && a.sums == b.sums;
    // Entry lines are compared by content and by their first-of-meal flag, not by index. Only the
    // head loop also compares indexes.
    return a.first == b.first && aItems.at(a.entry) == bItems.at(b.entry);
}

void TRacionModel::Replace(TArraySave items, QList<TLine> lines)
{
    // The rows that stay as they were at both ends, and the run between them that changes.
    const qsizetype oldCount = fLines.size(), newCount = lines.size();
    qsizetype head = 0;
    // At the head, the lines must also show the same entry index.
    while (head < oldCount && head < newCount && fLines[head].entry == lines[head].entry &&
           SameLine(fLines[head], fItems, lines[head], items))
        ++head;
    qsizetype tail = 0;
    // The tail is bounded by what the head left, so the two never overlap.
    while (tail < oldCount - head && tail < newCount - head &&
           SameLine(fLines[oldCount - 1 - tail], fItems, lines[newCount - 1 - tail], items))
        ++tail;
    // With 10 old lines, 11 new ones, a head of 4 and a tail of 5, oldRun is 1 and newRun is 2.
    // Row 5 is then inserted and row 4 is marked changed.
    const qsizetype oldRun = oldCount - head - tail, newRun = newCount - head - tail;
    // Rows behind the change show entries whose places in the ration moved.
    const bool moved = items.size() != fItems.size();
    const auto take = [&] {
        fItems = std::move(items);
        fLines = std::move(lines);
    };
    if (newRun > oldRun) {
        // The new data is taken between begin and end, so views see the row counts change together
        // with the data.
        beginInsertRows(QModelIndex(), int(head + oldRun), int(head + newRun - 1));
        take();
        endInsertRows();
    } else if (newRun < oldRun) {
        beginRemoveRows(QModelIndex(), int(head + newRun), int(head + oldRun - 1));
        take();
        endRemoveRows();
    } else {
        take();
    }
    const qsizetype changed = std::min(oldRun, newRun);
    // The part that both runs share is redrawn in every column.
    if (changed > 0)
        emit dataChanged(index(int(head), 0), index(int(head + changed - 1), columnCount() - 1));
    // Tail rows whose entries moved are reported for Qt::UserRole in column 0 only, since their
    // texts did not change.
    if (moved && tail > 0)
        emit dataChanged(index(int(newCount - tail), 0), index(int(newCount - 1), 0),
                         {Qt::UserRole});
}

QString TRacionModel::Text(int row, int column) const
{
    const TLine &line = fLines.at(row);
    // A subtotal line has an empty time cell, and its other cells are shifted by one.
    if (line.entry < 0)
        return column == 0 ? QString() : RacSubtotalCell(line.grams, line.sums, column - 1);
    const TRacionItem &x = fItems.at(line.entry);
    if (column == 0)
        return line.first ? VremyText(x.vremy) : QString();
    // Only the product column asks for the product's name and only the portion column for the
    // measure's, so a row costs at most one look-up.
    return RacEntryCell(x, column - 1, column == 1 ? fProd.Name(x.id_prod) : std::nullopt,
                        column == 2 ? fMera.Name(x.id_porc) : std::nullopt);
}

QVariant TRacionModel::Slot(int row) const
{
    const int entry = fLines.at(row).entry;
    // A subtotal line has no entry, so it gives an empty QVariant.
    return entry < 0 ? QVariant() : QVariant(entry);
}

// --- TRacTotalsModel -----------------------------------------------------------------------

TRacTotalsModel::TRacTotalsModel(QObject *parent)
    : TListModel(RacColumns(QStringLiteral("Грамм")), parent)
{
}

int TRacTotalsModel::rowCount(const QModelIndex &parent) const
{
    // The two rows are the day's totals and the grams; an empty ration shows no rows.
    return parent.isValid() || fGrams.isEmpty() ? 0 : 2;
}

void TRacTotalsModel::Show(const TArraySave &items)
{
    QStringList grams, shares;
    if (!items.isEmpty()) {
        grams = DayTotals(items);
        // Shares of the sums as the grams row shows them.
        shares = EnergyShares(StrToFloat(grams[2]), StrToFloat(grams[3]), StrToFloat(grams[4]));
    }
    // Going from zero rows to two, or back, changes the row count and needs a reset. Otherwise a
    // dataChanged on both rows is enough.
    if (grams.isEmpty() != fGrams.isEmpty()) {
        beginResetModel();
        fGrams = grams;
        fShares = shares;
        endResetModel();
        return;
    }
    fGrams = grams;
    fShares = shares;
    if (!fGrams.isEmpty())
        emit dataChanged(index(0, 0), index(1, columnCount() - 1));
}

void TRacTotalsModel::SetPercent(bool percent)
{
    fPercent = percent;
    // Only the first row depends on the percent setting.
    if (!fGrams.isEmpty())
        emit dataChanged(index(0, 0), index(0, columnCount() - 1));
}

QStringList TRacTotalsModel::DayRow() const
{
    if (fGrams.isEmpty() || !fPercent)
        return fGrams;
    // The grams and kcal cells are followed by the three shares in place of Б, Ж and У.
    return fGrams.mid(0, 2) + fShares;
}

QString TRacTotalsModel::Text(int row, int column) const
{
    // The time and product columns stay empty, and column 2 carries the label on the first row.
    // Columns 3 to 7 map to items 0 to 4, so column 3 shows the grams.
    if (column < 2)
        return QString();
    if (column == 2)
        return row == 0 ? RacDayTotalText : QString();
    return (row == 0 ? DayRow() : fGrams).at(column - 3);
}
