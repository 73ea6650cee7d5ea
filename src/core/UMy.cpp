/*
 * Builds ration entries from grams or from portions, converts the day-fraction time of entries to
 * and from QTime, and keeps a ration ordered. AddRac and ReplaceRac put the new entry last in a
 * copy and let SortRac move it into place or merge it. The copy is assigned back only if nothing
 * threw.
 */
#include "UMy.h"

#include "Errors.h"
#include "Numbers.h"

#include <cmath>

void SortRac(TArraySave &rac)
{
    const qsizetype n = rac.size();
    if (n <= 1)
        return;
    const TRacionItem x = rac.last();
    // Positions are worked out on the entries before X so that a failing merge leaves the
    // ration as it was; `a` is where X stands after sinking behind every equal time.
    qsizetype a = n - 1;
    // x moves only in front of later times, so among equal times it stays last. For example, with
    // 8:00, 9:00, 9:00 before it and x at 9:00, a stays 3.
    while (a > 0 && x.vremy < rac[a - 1].vremy)
        --a;
    qsizetype s = a;
    // s is the first entry with x's time, so [s, a) is the meal that x joins.
    while (s > 0 && rac[s - 1].vremy == x.vremy)
        --s;
    qsizetype c = s;
    // c finds the first entry of x's product within the meal; c == a means the meal has no such
    // entry.
    while (c < a && rac[c].id_prod != x.id_prod)
        ++c;
    if (c == a) {
        rac.removeLast();
        rac.insert(a, x);
        return;
    }
    // When another product follows the run, c becomes the run's last entry, and x is inserted
    // right after it.
    for (qsizetype i = c; i < a; ++i) {
        TRacionItem &d = rac[i];
        if (d.id_prod != x.id_prod) {
            c = i - 1;
            break;
        }
        if (d.id_porc == x.id_porc) {
            // AddInt32 runs before any field changes, so an overflow throws while d and rac are
            // still untouched.
            const qint32 g = AddInt32(d.g, x.g);
            d.g = g;
            d.kol_porc += x.kol_porc;
            d.kkal += x.kkal;
            d.bel += x.bel;
            d.zir += x.zir;
            d.ugl += x.ugl;
            rac.removeLast();
            return;
        }
    }
    rac.removeLast();
    rac.insert(c + 1, x);
}

double VremyOf(const QTime &time)
{
    // For example, 12:30 gives 750 / 1440 = 0.5208…; seconds are dropped.
    return (time.hour() * 60 + time.minute()) / 1440.0;
}

QTime VremyTime(double vremy)
{
    const double msPerDay = 86400000.0;
    // Only the fraction counts and its sign is dropped; the modulo turns a fraction that rounds up
    // to a full day into 00:00.
    const double dayPart = std::fabs(vremy - std::trunc(vremy));
    const qint64 ms = std::llround(dayPart * msPerDay) % static_cast<qint64>(msPerDay);
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms));
}

QString VremyText(double vremy)
{
    // Written by hand: the list writes one per entry, and the general formatter is slow.
    const QTime t = VremyTime(vremy);
    const auto digit = [](int d) { return QChar(u'0' + d); };
    const QChar text[] = {digit(t.hour() / 10), digit(t.hour() % 10), QLatin1Char(':'),
                          digit(t.minute() / 10), digit(t.minute() % 10)};
    return QString(text, 5);
}

TRacionItem GrammEntry(double vremy, qint32 idProd, qint32 grams, const TNutrients &p)
{
    TRacionItem x;
    x.vremy = vremy;
    x.id_prod = idProd;
    x.flag = true;
    x.g = grams;
    // Nutrients are per 100 g: 150 g of a product with 200 kcal gives 300 kcal.
    x.kkal = grams * p.kkal / 100;
    x.bel = grams * p.bel / 100;
    x.zir = grams * p.zir / 100;
    x.ugl = grams * p.ugl / 100;
    return x;
}

TRacionItem PorcEntry(double vremy, qint32 idProd, double count, qint32 idMif, qint32 gMera,
                      double kkalMera, const TNutrients &p)
{
    TRacionItem x;
    x.vremy = vremy;
    x.id_prod = idProd;
    x.flag = false;
    // For example, 1.5 portions of 33 g give 49.5, which rounds to 50 by ties to even.
    x.g = RoundEven32(count * gMera);
    x.id_porc = idMif;
    x.kol_porc = count;
    if (x.g != 0) {
        x.kkal = p.kkal * x.g / 100;
        x.bel = p.bel * x.g / 100;
        x.zir = p.zir * x.g / 100;
        x.ugl = p.ugl * x.g / 100;
    } else {
        // When the grams come out as 0, the measure's own kcal per portion is used and Б, Ж, У
        // stay 0.
        x.kkal = count * kkalMera;
    }
    return x;
}

void AddRac(TArraySave &rac, const TRacionItem &item)
{
    TArraySave next = rac;
    next.append(item);
    SortRac(next);
    rac = std::move(next);
}

void ReplaceRac(TArraySave &rac, int index, const TRacionItem &item)
{
    if (index < 0 || index >= rac.size())
        throw ERangeError();
    TArraySave next = rac;
    next.removeAt(index);
    next.append(item);
    SortRac(next);
    rac = std::move(next);
}
