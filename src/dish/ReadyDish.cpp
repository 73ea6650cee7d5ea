/*
 * Arithmetic and storage behind the ready dish. It reads the totals back from their texts and
 * scales them to 100 g or to one gram. It writes a dish made of portions as a new product with its
 * measures through StoreNewProduct. It also steps the portion count that the up and down arrows
 * change.
 */
#include "ReadyDish.h"

#include "CatalogueData.h"
#include "Numbers.h"

#include <cmath>

TNutrients DishTotalsFromTexts(const QString &k, const QString &b, const QString &z,
                               const QString &u)
{
    return {StrToFloat(k), StrToFloat(b), StrToFloat(z), StrToFloat(u)};
}

TNutrients Per100g(const TNutrients &totals, qint32 grams)
{
    // Totals of 500 kcal over 250 g give 500 * 100 / 250 = 200 kcal per 100 g.
    const double w = grams;
    return {totals.kkal * 100 / w, totals.bel * 100 / w, totals.zir * 100 / w,
            totals.ugl * 100 / w};
}

double RoundTwo(double value)
{
    const double r = std::round(value * 100.0) / 100.0;
    // A small negative such as -0.004 rounds to -0.0, and this turns it into a plain 0.
    return r == 0.0 ? 0.0 : r;
}

TNutrients PerGram(const TNutrients &totals, double portions, qint32 gramsPerPortion)
{
    const double weight = portions * gramsPerPortion;
    return {RoundTwo(totals.kkal / weight), RoundTwo(totals.bel / weight),
            RoundTwo(totals.zir / weight), RoundTwo(totals.ugl / weight)};
}

qint32 WritePortionDish(const QString &name, qint32 groupId, const QString &portionName,
                        const TNutrients &totals, double portions, qint32 gramsPerPortion)
{
    TProduct dish;
    dish.name = name;
    dish.kkal = 0;
    dish.bel = 0;
    dish.zir = 0;
    dish.ugl = 0;
    dish.idGrup = groupId;
    std::optional<TNutrients> perGram;
    // A portion weight of 0 means the weight is unknown, so no per-gram values are passed. The
    // portion measure then carries totals.kkal / portions; for example, 1200 kcal over 4 portions
    // gives 300.
    if (gramsPerPortion != 0)
        perGram = PerGram(totals, portions, gramsPerPortion);
    return StoreNewProduct(dish, {{portionName, gramsPerPortion, totals.kkal / portions}}, perGram);
}

bool StepPortionCount(QString &text, bool up)
{
    if (up) {
        // Stepping up from an empty count gives "0", not "1".
        text = text.isEmpty() ? QStringLiteral("0") : FloatToStr(StrToFloat(text) + 1);
        return true;
    }
    const double down = StrToFloat(text) - 1;
    // Stepping down from "1.5" gives 0.5 and is kept. Stepping down from "1" would give 0, so it
    // is refused and the text stays as it was.
    if (down <= 0.1)
        return false;
    text = FloatToStr(down);
    return true;
}
