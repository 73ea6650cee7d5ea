/*
 * Writes a made-up diary straight into the data store: a calorie norm, then for each day up to a
 * given date a weight and three meals picked from fixed menus of catalogue products, with treats
 * on some days. Each food is found in the catalogue by group and product name, its per-100-gram
 * values are read, and an entry scaled to the portion goes into the day's list, which is stored in
 * one write per day. A generator with a fixed seed makes every choice, so the draws must keep
 * their order for the same diary to come out.
 */
#include "SampleDiary.h"

#include "CatalogueData.h"
#include "DiaryData.h"
#include "Norma.h"
#include "RacionData.h"
#include "WindowDriver.h"

#include <QRandomGenerator>
#include <QTime>

#include <cmath>

namespace {

// A product of the shipped catalogue and how many grams of it a meal takes.
struct TFood {
    // Must match the catalogue's group and product names exactly; ProductId compares them as UTF-8
    // text.
    const char *group;
    const char *product;
    int grams;
};

// Each row is one whole meal; the loop picks a row with bounded(3), so every meal table must keep
// exactly three rows.
const TFood Breakfasts[][3] = {
    {{"Каши и гарниры", "Каша овсяная на воде", 250},
     {"Молоко и сливки", "Молоко 2,5%", 200},
     {"Фрукты", "Банан", 120}},
    {{"Творог", "Творог 5%", 180},
     {"Хлеб и булки", "Хлеб ржаной", 60},
     {"Сыры", "Сыр Российский", 30}},
    {{"Каши и гарниры", "Каша гречневая на молоке", 250},
     {"Фрукты", "Яблоко", 150},
     {"Чай, кофе, какао", "Чай черный без сахара", 250}},
};
const TFood Lunches[][3] = {
    {{"Первые блюда", "Борщ с мясом", 350},
     {"Курица", "Куриная грудка отварная", 150},
     {"Хлеб и булки", "Хлеб ржаной", 60}},
    {{"Макароны и лапша", "Макароны отварные", 250},
     {"Курица", "Куриная грудка отварная", 150},
     {"Фрукты", "Яблоко", 150}},
    {{"Овощи приготовленные", "Картофель отварной", 300},
     {"Каши и гарниры", "Рис отварной", 150},
     {"Хлеб и булки", "Хлеб ржаной", 40}},
};
const TFood Dinners[][2] = {
    {{"Творог", "Творог 5%", 150}, {"Кисломолочные продукты", "Кефир 1%", 200}},
    {{"Каши и гарниры", "Рис отварной", 200}, {"Курица", "Куриная грудка отварная", 120}},
    {{"Макароны и лапша", "Макароны отварные с маслом", 250}, {"Сыры", "Сыр Российский", 40}},
};
// What a weekend or a forgetful evening adds.
const TFood Treats[] = {{"Торты и пирожные", "Торт Наполеон", 150},
                        {"Шоколад и конфеты", "Шоколад молочный", 50}};

// Walks every group and its products and returns the first id whose names both match; a product
// not found stops the tool rather than leaving a gap in the day.
qint32 ProductId(const TFood &food)
{
    const QString group = QString::fromUtf8(food.group);
    const QString product = QString::fromUtf8(food.product);
    for (const TGrupRow &g : ReadGrupRows())
        if (g.name == group)
            for (const TProdRow &p : ProductsOfGroup(g.id))
                if (p.name == product)
                    return p.id;
    Fail(QStringLiteral("the catalogue has no %1 in %2").arg(product, group));
}

void Add(TArraySave &day, const TFood &food, const QTime &time, double scale)
{
    const qint32 id = ProductId(food);
    const std::optional<TNutrients> per100 = ProductValues(id);
    if (!per100)
        Fail(QStringLiteral("no values of %1").arg(QString::fromUtf8(food.product)));
    TRacionItem x;
    // Time of day as a fraction of 24 hours: 13:30 gives 810 / 1440 = 0.5625.
    x.vremy = (time.hour() * 60 + time.minute()) / 1440.0;
    x.id_prod = id;
    x.flag = true;
    // Rounds the scaled portion to whole tens of grams: 250 g at scale 1.1 is 27.5 tens, lround
    // gives 28, so 280 g, and the nutrients follow from the rounded weight with k = 2.8.
    x.g = qint32(std::lround(food.grams * scale / 10) * 10);
    const double k = x.g / 100.0;
    x.kkal = per100->kkal * k;
    x.bel = per100->bel * k;
    x.zir = per100->zir * k;
    x.ugl = per100->ugl * k;
    day.append(x);
}

} // namespace

void RecordSampleDiary(const QDate &today, int days)
{
    TNorma norma;
    norma.kkal = 2100;
    WriteNorma(norma);
    QRandomGenerator random(2026);
    double ves = 84.6;
    // Oldest day first, so the falling weight builds up toward today; with days = 120 the dates
    // run from today minus 119 to today.
    for (int ago = days - 1; ago >= 0; --ago) {
        const QDate date = today.addDays(-ago);
        const bool weekend = date.dayOfWeek() >= Qt::Saturday;
        // About 0,4 kg a week down, with the day-to-day swings of water.
        ves -= 0.057;
        // Eight days in ten get a weight: the trend plus a swing of -0.4 to +0.4 kg, rounded to
        // 0.1, so 84.543 with +0.2 gives 847.43, rounded 847, 84.7 kg. It is drawn before the skip
        // below, so an unrecorded day can still have a weight.
        if (random.bounded(10) < 8)
            WriteDenVes(date, std::round((ves + (random.bounded(9) - 4) / 10.0) * 10) / 10);
        if (random.bounded(100) < 12)
            continue; // a day not recorded
        // One portion scale for the whole day, from 0.80 to 1.24.
        const double scale = 0.8 + random.bounded(45) / 100.0;
        TArraySave day;
        for (const TFood &food : Breakfasts[random.bounded(3)])
            Add(day, food, QTime(8, 0), scale);
        for (const TFood &food : Lunches[random.bounded(3)])
            Add(day, food, QTime(13, 30), scale);
        for (const TFood &food : Dinners[random.bounded(3)])
            Add(day, food, QTime(19, 0), scale);
        // Saturday and Sunday (6 and 7) always get a treat at 1.5 portions, and the || skips the
        // one-in-ten draw there; the 150 g cake becomes 22.5 tens, lround 23, so 230 g.
        if (weekend || random.bounded(10) == 0)
            Add(day, Treats[random.bounded(2)], QTime(17, 0), weekend ? 1.5 : 1);
        WriteDenRacion(date, day);
    }
}
