// The day the diary's tests record: entries whose Б, Ж, У follow from their kcal (a twentieth, a
// thirtieth and an eighth), over the starter catalogue.
#pragma once

#include "TestSupport.h"

#include <QTime>

inline TNutrients FromKkal(double kkal)
{
    return {kkal, kkal / 20, kkal / 30, kkal / 8};
}

inline TRacionItem Grams(int hour, int minute, qint32 prod, qint32 g, double kkal)
{
    return GramsEntry(qPrintable(QTime(hour, minute).toString(QStringLiteral("HH:mm"))), prod, g,
                      FromKkal(kkal));
}

inline TRacionItem Portions(int hour, qint32 prod, qint32 mera, double count, qint32 g, double kkal)
{
    return PortionsEntry(qPrintable(QTime(hour, 0).toString(QStringLiteral("HH:mm"))), prod, mera,
                         count, g, FromKkal(kkal));
}

// Two meals: milk in glasses (product 1, measure 2) and two other milks in grams at breakfast,
// then a second meal.
inline TArraySave SampleDay()
{
    return {Portions(8, 1, 2, 2, 400, 140), Grams(8, 0, 3, 150, 78), Grams(8, 0, 2, 100, 44),
            Grams(13, 30, 5, 250, 130.25)};
}
