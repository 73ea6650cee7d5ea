#pragma once

#include "UMy.h"

#include <QString>

// The totals as the ration's totals row shows them (kcal, Б, Ж, У cells) read back.
TNutrients DishTotalsFromTexts(const QString &k, const QString &b, const QString &z,
                               const QString &u);

// Values per 100 g of a cooked dish weighing `grams`, not rounded.
TNutrients Per100g(const TNutrients &totals, qint32 grams);

// Rounded to two decimals, halves away from zero, as a two-decimal text read back would be.
double RoundTwo(double value);

// Per-gram values of a dish divided into `portions` portions of `gramsPerPortion` grams each,
// each rounded to two decimals.
TNutrients PerGram(const TNutrients &totals, double portions, qint32 gramsPerPortion);

// Writes a dish given by its portions as a new product in group `groupId`, with its "100г"
// measure and the portion measure, all in one transaction. With a known portion weight every
// measure and the product then get their values from the per-gram values; without it the
// product stays at 0 and the portion measure carries the kilocalories of one portion. Returns
// the new product's key.
qint32 WritePortionDish(const QString &name, qint32 groupId, const QString &portionName,
                        const TNutrients &totals, double portions, qint32 gramsPerPortion);

// The count of portions after a click on its up or down arrow: up adds one (an empty count
// becomes "0"), down takes one only while the result stays above 0.1. False when the count
// does not change.
bool StepPortionCount(QString &text, bool up);
