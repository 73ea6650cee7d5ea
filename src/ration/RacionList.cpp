/*
 * Builds the texts of the ration list and of the day totals from the entries. Entries whose times
 * read the same hour and minute form one meal. RacionRows hands the rows over one at a time, with
 * an optional subtotal after each meal. The sums round each running total to one decimal so that
 * they match the cells shown. EnergyShares turns the day's Б, Ж and У into percentages of energy.
 */
#include "RacionList.h"

#include "Numbers.h"

double MealGrams(const TRacionItem *first, qsizetype count)
{
    double grams = 0;
    // The loop runs from the last entry to the first, the order MealSums also uses. The grams are
    // added as doubles.
    for (qsizetype i = count - 1; i >= 0; --i)
        grams += double(first[i].g);
    return grams;
}

TNutrients MealSums(const TRacionItem *first, qsizetype count)
{
    // A one-decimal cell reads back as exactly the RoundOne of its value, so sums of shown
    // cells need no parsing.
    TNutrients sums;
    for (qsizetype i = count - 1; i >= 0; --i) {
        const TRacionItem &x = first[i];
        // Each value is rounded as its cell shows it before it is added. For example, 1.14 + 1.14
        // gives 1.1 + 1.1 = 2.2, not the 2.3 of the raw sum.
        sums.kkal = RoundOne(sums.kkal + RoundOne(x.kkal));
        sums.bel = RoundOne(sums.bel + RoundOne(x.bel));
        sums.zir = RoundOne(sums.zir + RoundOne(x.zir));
        sums.ugl = RoundOne(sums.ugl + RoundOne(x.ugl));
    }
    return sums;
}

int MealKey(double vremy)
{
    const QTime t = VremyTime(vremy);
    // The key is the minute of the day; 08:05 gives 485. Seconds are ignored, so entries within
    // the same minute share a meal.
    return t.hour() * 60 + t.minute();
}

QString RacEntryCell(const TRacionItem &x, int k, const std::optional<QString> &prod,
                     const std::optional<QString> &mera)
{
    switch (k) {
    case 0:
        // The deleted-product text is shown both for an entry that names no product and for one
        // whose look-up found no row.
        return NamesProduct(x) && prod ? *prod : RacDeletedProdText;
    case 1:
        if (x.flag)
            return IntToStr(x.g) + QStringLiteral("г");
        if (!NamesMeasure(x) || !mera)
            return RacDeletedMeraText;
        // The count and the measure's name, joined by " * ".
        return FloatToStr(x.kol_porc) + QStringLiteral(" * ") + *mera;
    case 2:
        return IntToStr(x.g);
    case 3:
        return FloatToStrOne(x.kkal);
    case 4:
        return FloatToStrOne(x.bel);
    case 5:
        return FloatToStrOne(x.zir);
    case 6:
        return FloatToStrOne(x.ugl);
    default:
        return QString();
    }
}

QString RacSubtotalCell(double grams, const TNutrients &sums, int k)
{
    switch (k) {
    case 1:
        return RacSubtotalText;
    case 2:
        // The meal's grams are a double sum, so they are written with FloatToStr rather than
        // IntToStr.
        return FloatToStr(grams);
    case 3:
        return FloatToStrOne(sums.kkal);
    case 4:
        return FloatToStrOne(sums.bel);
    case 5:
        return FloatToStrOne(sums.zir);
    case 6:
        return FloatToStrOne(sums.ugl);
    default:
        return QString();
    }
}

namespace {

TRacRow SubtotalRow(const TArraySave &rac, qsizetype first, qsizetype end)
{
    const double grams = MealGrams(rac.constData() + first, end - first);
    const TNutrients sums = MealSums(rac.constData() + first, end - first);
    TRacRow row;
    for (int k = 0; k < 7; ++k)
        row.cells << RacSubtotalCell(grams, sums, k);
    return row;
}

} // namespace

void RacionRows(const TArraySave &rac, bool subtotals, const TRacNames &names,
                const std::function<void(const TRacRow &)> &add)
{
    qsizetype meal = 0; // where the current meal began
    for (qsizetype i = 0; i < rac.size(); ++i) {
        const TRacionItem &x = rac[i];
        TRacRow row;
        row.index = int(i);
        // A new meal starts when the minute changes. The earlier meal's subtotal is handed over
        // before this row, so the rows arrive in display order.
        if (i == 0 || MealKey(x.vremy) != MealKey(rac[i - 1].vremy)) {
            if (i > 0 && subtotals)
                add(SubtotalRow(rac, meal, i));
            meal = i;
            row.time = VremyText(x.vremy);
        }
        // The product's name is looked up before the measure's, as each row is built.
        std::optional<QString> prod, mera;
        if (NamesProduct(x))
            prod = names.prod(x.id_prod);
        if (NamesMeasure(x))
            mera = names.mera(x.id_porc);
        for (int k = 0; k < 7; ++k)
            row.cells << RacEntryCell(x, k, prod, mera);
        add(row);
    }
    // The last meal's subtotal is added after the loop; an empty ration gets none.
    if (subtotals && !rac.isEmpty())
        add(SubtotalRow(rac, meal, rac.size()));
}

QStringList DayTotals(const TArraySave &rac)
{
    // A 64-bit sum: a day of many large entries must not wrap around.
    qint64 grams = 0;
    double kkal = 0, bel = 0, zir = 0, ugl = 0;
    // Each running sum is what its one-decimal cell would read back as.
    for (const TRacionItem &x : rac) {
        grams += x.g;
        // Unlike MealSums, the entry's value is added unrounded, and only the running sum is
        // rounded.
        kkal = RoundOne(kkal + x.kkal);
        bel = RoundOne(bel + x.bel);
        zir = RoundOne(zir + x.zir);
        ugl = RoundOne(ugl + x.ugl);
    }
    return {IntToStr(grams), FloatToStrOne(kkal), FloatToStrOne(bel), FloatToStrOne(zir),
            FloatToStrOne(ugl)};
}

QStringList EnergyShares(double bel, double zir, double ugl)
{
    // With 4.1 kcal per gram for Б and У and 9.3 for Ж, the values Б 50, Ж 30 and У 200 give k =
    // 205 + 279 + 820 = 1304.
    const double k = static_cast<double>(4.1L * bel + 9.3L * zir + 4.1L * ugl);
    if (k == 0)
        return {FloatToStrOne(0), FloatToStrOne(0), FloatToStrOne(0)};
    const QString b = FloatToStrOne(static_cast<double>(bel * 410.0L / k));
    const QString z = FloatToStrOne(static_cast<double>(zir * 930.0L / k));
    // In that example Б is 20500 / 1304, about 15.7, and Ж is 27900 / 1304, about 21.4. У is then
    // 100 - 15.7 - 21.4 = 62.9, so the three shown shares add up to 100.
    return {b, z, FloatToStrOne(100 - StrToFloat(b) - StrToFloat(z))};
}
