#pragma once

#include "UMy.h"

#include <QStringList>
#include <functional>
#include <optional>

// Texts of the ration list and of the day totals. The widgets only show what is built here.

// One row of the ration list: the time cell, then the product, portion, grams, kcal, Б, Ж
// and У cells.
struct TRacRow {
    QString time;
    QStringList cells;
    int index = -1; // the entry's index in the ration; -1 for a meal's subtotal
};

// What a row of the ration list is: an entry's row or a meal's subtotal.
enum class TRacRowKind { Entry, Subtotal };

// A row of the ration list as the list shows it: its kind, and the time cell followed by the
// product, portion, grams, kcal, Б, Ж and У cells.
struct TRacShownRow {
    TRacRowKind kind = TRacRowKind::Entry;
    QStringList cells;
};

inline const QString RacSubtotalText = QStringLiteral("Итого за прием:");
inline const QString RacDayTotalText = QStringLiteral("Итого за день:");
inline const QString RacDeletedProdText = QStringLiteral("Продукт был удален");
inline const QString RacDeletedMeraText = QStringLiteral("мера удалена");

// Names read from the catalogue while the list is built; nullopt when the row is gone.
struct TRacNames {
    std::function<std::optional<QString>(qint32 idProd)> prod;
    std::function<std::optional<QString>(qint32 idMif)> mera;
};

// The numbers of a meal's subtotal row: its grams, and its kcal, Б, Ж, У as the meal's rows
// summed upward from the last to the first as their cells show them, each running sum
// rounded to one decimal.
double MealGrams(const TRacionItem *first, qsizetype count);
TNutrients MealSums(const TRacionItem *first, qsizetype count);

// The meal an entry belongs to: entries whose times read the same "HH:mm" share one.
int MealKey(double vremy);

// Cell k of a row after its time cell (0 product, 1 portion, 2 grams, 3 kcal, 4 Б, 5 Ж,
// 6 У): of an entry's row, with the names of its product and measure as looked up (nullopt:
// gone; neither is looked up for an entry that names none), and of a subtotal row.
QString RacEntryCell(const TRacionItem &x, int k, const std::optional<QString> &prod,
                     const std::optional<QString> &mera);
QString RacSubtotalCell(double grams, const TNutrients &sums, int k);

// Whether an entry's row names a product, and a measure, to look up.
inline bool NamesProduct(const TRacionItem &x)
{
    return x.id_prod != 0;
}
inline bool NamesMeasure(const TRacionItem &x)
{
    return !x.flag && x.id_porc != 0;
}

// Builds the rows of the ration list in order, with a subtotal after each meal when asked,
// and hands each row to `add` as soon as it is complete: a look-up that fails leaves the
// rows before it in place. Subtotals add up the cells as shown, not the entries.
void RacionRows(const TArraySave &rac, bool subtotals, const TRacNames &names,
                const std::function<void(const TRacRow &)> &add);

// The day totals in grams: the grams, kcal, Б, Ж and У cells, each running sum rounded to
// one decimal after every entry as the cells show it.
QStringList DayTotals(const TArraySave &rac);

// Shares of energy of the day's Б, Ж and У in percent, one decimal each; the carbohydrate
// share is the rest to 100 of the shown shares. All zero when there is no energy.
QStringList EnergyShares(double bel, double zir, double ugl);
