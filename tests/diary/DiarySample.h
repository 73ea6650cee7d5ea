// The day the diary's tests record: entries whose Б, Ж, У follow from their kcal (a twentieth, a
// thirtieth and an eighth), over the starter catalogue.
#pragma once

#include "UMy.h"

inline TRacionItem Grams(int hour, int minute, qint32 prod, qint32 g, double kkal)
{
    TRacionItem x;
    x.vremy = (hour * 60 + minute) / 1440.0;
    x.id_prod = prod;
    x.flag = true;
    x.g = g;
    x.kkal = kkal;
    x.bel = kkal / 20;
    x.zir = kkal / 30;
    x.ugl = kkal / 8;
    return x;
}

inline TRacionItem Portions(int hour, qint32 prod, qint32 mera, double count, qint32 g, double kkal)
{
    TRacionItem x = Grams(hour, 0, prod, g, kkal);
    x.flag = false;
    x.id_porc = mera;
    x.kol_porc = count;
    return x;
}

// Two meals: milk in glasses (product 1, measure 2) and two other milks in grams at breakfast,
// then a second meal.
inline TArraySave SampleDay()
{
    return {Portions(8, 1, 2, 2, 400, 140), Grams(8, 0, 3, 150, 78), Grams(8, 0, 2, 100, 44),
            Grams(13, 30, 5, 250, 130.25)};
}
