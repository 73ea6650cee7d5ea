// Fills a copy of the empty database with a large synthetic catalogue for the benchmarks:
//   gencat <empty.mdb> <output.mdb>
// 200 groups of 9 subgroups each (2 000 groups and subgroups), 100 000 products spread over
// the subgroups, three measures per product (the first "100г"), 200 saved rations of 30
// entries each, and a diary of ten years: 3 650 days up to 31.12.2026 of 15 entries each, most
// days with a weight and some with a note. Names look Russian; the same inputs always give the
// same file.
#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The group names pair kGroupNouns[g % 20] with kGroupAdjectives[g / 20]. Twenty nouns times ten
// adjectives give exactly 200 distinct names, so any value above 200 would index past the end of
// kGroupAdjectives.
constexpr int kGroups = 200;
// Used directly as an index into kSubgroupNames, which has nine entries, so it must not exceed
// nine.
constexpr int kSubgroupsPerGroup = 9;
constexpr int kProducts = 100000;
constexpr int kRations = 200;
constexpr int kRationEntries = 30;
// The diary covers days kDiaryLastDay - 3649 through kDiaryLastDay inclusive, which is 3 650 rows
// in tab_den and 15 rows each in tab_den_racion.
constexpr int kDiaryDays = 3650;
constexpr int kDiaryEntries = 15;
// 31.12.2026 as days since 1.1.1970, the diary's last day.
constexpr int kDiaryLastDay = 20818;

// splitmix64: small, fast and the same everywhere.
struct Random {
    // The seed alone fixes the whole sequence, and every result depends on the order in which Next
    // is called.
    std::uint64_t state;
    std::uint64_t Next()
    {
        // The arithmetic is on unsigned 64-bit values, so overflow wraps as defined by the
        // language and the stream is identical on every compiler.
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Returns a value in [0, n); n must be positive, since zero would divide by zero.
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    // A value with one decimal in [lo, hi].
    double Tenths(double lo, double hi)
    {
        // lround keeps (hi - lo) * 10 from truncating to one step short. Tenths(-0.4, 0.4) gives
        // steps = 8 and returns one of -0.4, -0.3, …, 0.4; Tenths(0, 30) draws from 301 values.
        const int steps = static_cast<int>(std::lround((hi - lo) * 10));
        return lo + Below(steps + 1) / 10.0;
    }
};

const std::vector<std::string> kGroupNouns = {"Молочные продукты",
                                              "Хлеб и выпечка",
                                              "Крупы",
                                              "Мясо",
                                              "Птица",
                                              "Рыба",
                                              "Морепродукты",
                                              "Овощи",
                                              "Фрукты",
                                              "Ягоды",
                                              "Орехи",
                                              "Сладости",
                                              "Напитки",
                                              "Соусы",
                                              "Супы",
                                              "Готовые блюда",
                                              "Закуски",
                                              "Консервы",
                                              "Грибы",
                                              "Бобовые"};
const std::vector<std::string> kGroupAdjectives = {
    "домашние", "фермерские",  "столовые",  "праздничные", "летние",
    "зимние",   "деревенские", "сибирские", "южные",       "северные"};
const std::vector<std::string> kSubgroupNames = {"отварные",   "жареные",      "тушёные",
                                                 "запечённые", "свежие",       "сушёные",
                                                 "копчёные",   "маринованные", "замороженные"};
const std::vector<std::string> kProductNouns = {
    "Сыр",       "Творог",  "Кефир",   "Молоко",     "Йогурт",   "Хлеб",     "Батон",  "Каша",
    "Котлета",   "Колбаса", "Сосиски", "Филе",       "Окорок",   "Судак",    "Минтай", "Кальмар",
    "Картофель", "Морковь", "Свёкла",  "Капуста",    "Яблоко",   "Груша",    "Слива",  "Клубника",
    "Малина",    "Фундук",  "Миндаль", "Пряник",     "Зефир",    "Мармелад", "Компот", "Морс",
    "Кисель",    "Борщ",    "Щи",      "Рассольник", "Пельмени", "Вареники", "Блины",  "Сырники",
    "Салат",     "Икра",    "Шпроты",  "Опята",      "Лисички",  "Фасоль",   "Горох",  "Чечевица",
    "Гречка",    "Пшено"};
const std::vector<std::string> kProductAdjectives = {
    "домашний",    "нежный",    "особый",    "классический", "российский",
    "деревенский", "лёгкий",    "сливочный", "пикантный",    "диетический",
    "отборный",    "мраморный", "луговой",   "янтарный",     "золотистый",
    "ароматный",   "хрустящий", "душистый",  "таёжный",      "уральский"};
const std::vector<std::string> kBrands = {
    "«Сытомир»",         "«Простоквашино»", "«Вологодское»", "«Калинка»", "«Берёзка»",
    "«Родные просторы»", "«Алтай»",         "«Волжское»",    "«Кубань»",  "«Мечта»"};
// Each pair is a measure name and its weight in grams. The products take two different entries
// from this list after their "100г".
const std::vector<std::pair<std::string, int>> kMeasures = {
    {"штука", 60}, {"порция", 250},  {"стакан", 200}, {"ст. ложка", 20}, {"ч. ложка", 7},
    {"кусок", 35}, {"тарелка", 300}, {"ломтик", 25},  {"горсть", 30},    {"пачка", 180}};

// Also accepts SQLITE_DONE and SQLITE_ROW, so it can wrap sqlite3_step. On any other code it exits
// at once: nothing is committed or closed, and the .tmp file is left behind.
void Check(sqlite3 *db, int rc, const char *what)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "gencat: %s: %s\n", what, sqlite3_errmsg(db));
        std::exit(1);
    }
}

// The SQL text doubles as the label in the error message.
sqlite3_stmt *Prepare(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *st = nullptr;
    Check(db, sqlite3_prepare_v2(db, sql, -1, &st, nullptr), sql);
    return st;
}

void Exec(sqlite3 *db, const char *sql)
{
    Check(db, sqlite3_exec(db, sql, nullptr, nullptr, nullptr), sql);
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, so temporaries such as `name` may die before the
// step. The length passed is in UTF-8 bytes, not characters.
void Text(sqlite3_stmt *st, int i, const std::string &s)
{
    sqlite3_bind_text(st, i, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}

// clear_bindings resets every parameter to NULL. The diary relies on this: a weight or measure
// name that is not bound in an iteration is stored as NULL instead of keeping the previous row's
// value.
void Step(sqlite3 *db, sqlite3_stmt *st, const char *what)
{
    Check(db, sqlite3_step(st), what);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
}

// Example: 3.5 becomes "3,5". Without a setlocale call, printf uses the C locale's point, which is
// then swapped for a comma.
std::string DecimalComma(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    std::string s = buf;
    for (char &c : s)
        if (c == '.')
            c = ',';
    return s;
}

// Products are kept in memory so that the rations and the diary can compute nutrients and look up
// measure ids without querying the database. Index 0 of mera, g and meraName is always the "100г"
// measure.
struct Product {
    double kkal, bel, zir, ugl;
    long long mera[3]; // id_mif of its three measures
    int g[3];
    std::string name;
    std::string meraName[3];
};

// "yyyy-mm-dd" of a day counted from 1.1.1970 (the proleptic Gregorian calendar).
std::string IsoDate(int days)
{
    // Counts years from March so the leap day falls at the end of the year. Worked example: 20818
    // gives era 5, doe 9801, yoe 26, doy 305, mp 9, hence d 31, m 12 and y 2026, that is
    // "2026-12-31".
    const int z = days + 719468;
    // The subtraction makes the division round down for days before the epoch.
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    const int d = doy - (153 * mp + 2) / 5 + 1;
    const int m = mp < 10 ? mp + 3 : mp - 9;
    const int y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
    return text;
}

} // namespace

int main(int argc, char **argv)
{
    // A usage error exits with 2; every other failure exits with 1.
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <empty.mdb> <output.mdb>\n", argv[0]);
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path out = argv[2];
    // All work goes into a sibling .tmp file, and the output appears only through the rename at
    // the end, so a failed run never leaves a partly filled output file.
    const fs::path tmp = out.string() + ".tmp";
    std::error_code ec;
    // A stale .tmp file must go first, because copy_file with default options fails when the
    // target exists.
    fs::remove(tmp, ec);
    if (!fs::copy_file(argv[1], tmp, ec)) {
        std::fprintf(stderr, "gencat: cannot copy %s: %s\n", argv[1], ec.message().c_str());
        return 1;
    }
    sqlite3 *db = nullptr;
    // Opened without SQLITE_OPEN_CREATE, so the file must exist, which the copy just ensured.
    if (sqlite3_open_v2(tmp.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "gencat: %s\n", sqlite3_errmsg(db));
        return 1;
    }
    // No journal and no syncing speed up the bulk load. A crash can corrupt only the .tmp file.
    Exec(db, "PRAGMA journal_mode=OFF");
    Exec(db, "PRAGMA synchronous=OFF");
    // All inserts run in one transaction, which is committed once near the end.
    Exec(db, "BEGIN");

    // Fixed seed: any added or reordered draw before the diary changes every product and ration
    // that follows.
    Random rnd{20240601};

    // Groups and subgroups: ids 1..200 are the groups, then each group's nine subgroups.
    sqlite3_stmt *grup =
        Prepare(db, "INSERT INTO tab_grup(naim_grup,num_tv,id_parent) VALUES(?,?,?)");
    std::vector<long long> subgroups;
    std::vector<std::string> subgroupNames;
    for (int g = 0; g < kGroups; ++g) {
        // Example: g = 27 gives kGroupNouns[7] and kGroupAdjectives[1], "Овощи фермерские".
        const std::string name =
            kGroupNouns[g % kGroupNouns.size()] + " " + kGroupAdjectives[g / kGroupNouns.size()];
        Text(grup, 1, name);
        // num_tv receives the index among siblings: g for groups, s for subgroups.
        sqlite3_bind_int(grup, 2, g);
        sqlite3_bind_int(grup, 3, 0);
        Step(db, grup, "tab_grup");
    }
    // Subgroups are inserted only after all groups, so the groups take consecutive rowids.
    // id_parent = g + 1 assumes those rowids are 1..200, which needs tab_grup to start empty.
    for (int g = 0; g < kGroups; ++g) {
        const std::string parent = kGroupNouns[g % kGroupNouns.size()];
        for (int s = 0; s < kSubgroupsPerGroup; ++s) {
            // Group names are unique, as the group editors demand.
            const std::string name = parent + " " + kSubgroupNames[s] + " " + std::to_string(g + 1);
            Text(grup, 1, name);
            sqlite3_bind_int(grup, 2, s);
            sqlite3_bind_int(grup, 3, g + 1);
            Step(db, grup, "tab_grup");
            subgroups.push_back(sqlite3_last_insert_rowid(db));
        }
    }
    sqlite3_finalize(grup);

    // Products, each with "100г" first and two portions.
    sqlite3_stmt *prod =
        Prepare(db, "INSERT INTO tab_prod(naim_prod,kkal,bel,zir,ugl,id_grup) VALUES(?,?,?,?,?,?)");
    sqlite3_stmt *mera =
        Prepare(db, "INSERT INTO tab_mera(id_prod,naim_mera,g_mera,kkal_mera) VALUES(?,?,?,?)");
    std::vector<Product> products(kProducts);
    std::vector<long long> productIds(kProducts);
    for (int i = 0; i < kProducts; ++i) {
        Product &p = products[i];
        p.bel = rnd.Tenths(0, 30);
        p.zir = rnd.Tenths(0, 40);
        p.ugl = rnd.Tenths(0, 80);
        // Example: Б 10, Ж 5, У 20 gives 41 + 46.5 + 82 = 169.5 kcal per 100 g.
        p.kkal = std::round((p.bel * 4.1 + p.zir * 9.3 + p.ugl * 4.1) * 10) / 10;
        // The trailing "№" plus the index makes every product name unique, whatever the random
        // words are.
        const std::string name = kProductNouns[rnd.Below(kProductNouns.size())] + " " +
                                 kProductAdjectives[rnd.Below(kProductAdjectives.size())] + " " +
                                 kBrands[rnd.Below(kBrands.size())] + " " + DecimalComma(p.zir) +
                                 "% №" + std::to_string(i + 1);
        p.name = name;
        Text(prod, 1, name);
        sqlite3_bind_double(prod, 2, p.kkal);
        sqlite3_bind_double(prod, 3, p.bel);
        sqlite3_bind_double(prod, 4, p.zir);
        sqlite3_bind_double(prod, 5, p.ugl);
        // Products are dealt round-robin over the 1 800 subgroups, so 1 000 subgroups get 56
        // products and 800 get 55.
        sqlite3_bind_int64(prod, 6, subgroups[i % subgroups.size()]);
        Step(db, prod, "tab_prod");
        const long long id = sqlite3_last_insert_rowid(db);
        productIds[i] = id;

        const int first = rnd.Below(kMeasures.size());
        // Adding an offset of 1..9 modulo 10 guarantees second differs from first; for example,
        // first 9 with an offset of 1 gives 0.
        const int second = (first + 1 + rnd.Below(kMeasures.size() - 1)) % kMeasures.size();
        const std::pair<std::string, int> measures[3] = {
            {"100г", 100}, kMeasures[first], kMeasures[second]};
        for (int m = 0; m < 3; ++m) {
            sqlite3_bind_int64(mera, 1, id);
            Text(mera, 2, measures[m].first);
            sqlite3_bind_int(mera, 3, measures[m].second);
            // Example: a 250 g portion of a 169.5 kcal product stores 423.75, unrounded.
            sqlite3_bind_double(mera, 4, measures[m].second * p.kkal / 100);
            Step(db, mera, "tab_mera");
            p.mera[m] = sqlite3_last_insert_rowid(db);
            p.g[m] = measures[m].second;
            p.meraName[m] = measures[m].first;
        }
    }
    sqlite3_finalize(prod);
    sqlite3_finalize(mera);

    // Saved rations: 30 entries each over five meals; every third entry is in portions.
    sqlite3_stmt *nazv = Prepare(db, "INSERT INTO tab_nazv_rac(naim_rac) VALUES(?)");
    sqlite3_stmt *rac =
        Prepare(db, "INSERT INTO tab_racion(id_rac,vremy,id_prod,flag,g,id_porc,kol_porc,kkal,bel,"
                    "zir,ugl) VALUES(?,?,?,?,?,?,?,?,?,?,?)");
    // Meal times are stored as fractions of a day; for example, 13:30 is 810 / 1440 = 0.5625.
    const int mealMinutes[5] = {8 * 60, 11 * 60, 13 * 60 + 30, 16 * 60 + 15, 19 * 60};
    for (int r = 0; r < kRations; ++r) {
        char name[64];
        std::snprintf(name, sizeof name, "Рацион на день %03d", r + 1);
        Text(nazv, 1, name);
        Step(db, nazv, "tab_nazv_rac");
        const long long idRac = sqlite3_last_insert_rowid(db);
        for (int e = 0; e < kRationEntries; ++e) {
            const int pi = rnd.Below(kProducts);
            const Product &p = products[pi];
            // Entries 0, 3, 6, … are in portions with flag 0; the rest are in grams with flag 1.
            const bool grams = e % 3 != 0;
            int g;
            long long porc = 0;
            double kol = 0;
            if (grams) {
                // Gram entries weigh 10 to 400 g in steps of 10.
                g = 10 * (1 + rnd.Below(40));
            } else {
                // Only measure 1 or 2 is drawn, never the "100г" at index 0.
                const int m = 1 + rnd.Below(2);
                porc = p.mera[m];
                // The count is 0.5 to 3.0 in halves.
                kol = (1 + rnd.Below(6)) / 2.0;
                // Under the default rounding mode, 35 g × 0.5 = 17.5 becomes 18, while 25 g × 0.5
                // = 12.5 becomes 12.
                g = static_cast<int>(std::nearbyint(p.g[m] * kol)); // halves to even
            }
            sqlite3_bind_int64(rac, 1, idRac);
            // With 30 entries, e / 6 assigns six consecutive entries to each of the five meals.
            sqlite3_bind_double(rac, 2, mealMinutes[e / 6] / 1440.0);
            sqlite3_bind_int64(rac, 3, productIds[pi]);
            sqlite3_bind_int(rac, 4, grams ? 1 : 0);
            sqlite3_bind_int(rac, 5, g);
            sqlite3_bind_int64(rac, 6, porc);
            sqlite3_bind_double(rac, 7, kol);
            // Nutrients are scaled from the per-100 g values using the rounded gram count and are
            // not rounded themselves.
            sqlite3_bind_double(rac, 8, p.kkal * g / 100);
            sqlite3_bind_double(rac, 9, p.bel * g / 100);
            sqlite3_bind_double(rac, 10, p.zir * g / 100);
            sqlite3_bind_double(rac, 11, p.ugl * g / 100);
            Step(db, rac, "tab_racion");
        }
    }
    sqlite3_finalize(nazv);
    sqlite3_finalize(rac);

    // The diary: five meals of three entries a day, every third entry in portions; a weight
    // drifting slowly on two days of three, a note on every tenth. A random source of its own
    // keeps the catalogue and the saved rations as they were before the diary.
    Random diaryRnd{20261231};
    sqlite3_stmt *den = Prepare(db, "INSERT INTO tab_den(den,ves,zametka) VALUES(?,?,?)");
    sqlite3_stmt *zap = Prepare(
        db, "INSERT INTO tab_den_racion(den,vremy,id_prod,flag,g,id_porc,kol_porc,kkal,bel,zir,"
            "ugl,naim_prod,naim_mera) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?)");
    // The weight is carried over from day to day, so each day's value depends on all the earlier
    // draws.
    double ves = 86;
    for (int day = kDiaryLastDay - kDiaryDays + 1; day <= kDiaryLastDay; ++day) {
        const std::string date = IsoDate(day);
        ves += diaryRnd.Tenths(-0.4, 0.4);
        // Clamped to 62..98 before storing, so the random walk cannot leave that range.
        ves = std::fmin(std::fmax(ves, 62), 98);
        Text(den, 1, date);
        // This draw happens every day, whether or not a weight is bound. On skipped days the
        // weight column is NULL because Step cleared the bindings.
        if (diaryRnd.Below(3) != 0)
            sqlite3_bind_double(den, 2, std::round(ves * 10) / 10);
        // day counts from the epoch, so notes fall on the days whose number since the epoch ends
        // in 0.
        Text(den, 3, day % 10 == 0 ? "Тренировка, прогулка 40 минут" : "");
        Step(db, den, "tab_den");
        for (int e = 0; e < kDiaryEntries; ++e) {
            const Product &p = products[diaryRnd.Below(kProducts)];
            const bool grams = e % 3 != 0;
            int g;
            int m = 0;
            double kol = 0;
            if (grams) {
                // Diary gram entries weigh 10 to 300 g, and portion counts below run from 0.5 to
                // 2.0.
                g = 10 * (1 + diaryRnd.Below(30));
            } else {
                m = 1 + diaryRnd.Below(2);
                kol = (1 + diaryRnd.Below(4)) / 2.0;
                g = static_cast<int>(std::nearbyint(p.g[m] * kol));
            }
            Text(zap, 1, date);
            sqlite3_bind_double(zap, 2, mealMinutes[e / 3] / 1440.0);
            // The product's index is recovered from its position in `products`, which must not be
            // reallocated while p is in use.
            sqlite3_bind_int64(zap, 3, productIds[&p - products.data()]);
            sqlite3_bind_int(zap, 4, grams ? 1 : 0);
            sqlite3_bind_int(zap, 5, g);
            sqlite3_bind_int64(zap, 6, grams ? 0 : p.mera[m]);
            sqlite3_bind_double(zap, 7, kol);
            sqlite3_bind_double(zap, 8, p.kkal * g / 100);
            sqlite3_bind_double(zap, 9, p.bel * g / 100);
            sqlite3_bind_double(zap, 10, p.zir * g / 100);
            sqlite3_bind_double(zap, 11, p.ugl * g / 100);
            // The product and measure names are stored in each diary row as well as the ids. The
            // measure name is bound only for portions, so gram rows get NULL.
            Text(zap, 12, p.name);
            if (!grams)
                Text(zap, 13, p.meraName[m]);
            Step(db, zap, "tab_den_racion");
        }
    }
    sqlite3_finalize(den);
    sqlite3_finalize(zap);

    Exec(db, "COMMIT");
    // Runs after COMMIT so the planner's statistics describe the filled tables.
    Exec(db, "ANALYZE");
    if (sqlite3_close(db) != SQLITE_OK)
        return 1;
    // std::filesystem::rename replaces an existing output file. On failure the .tmp file is
    // removed.
    fs::rename(tmp, out, ec);
    if (ec) {
        std::fprintf(stderr, "gencat: %s\n", ec.message().c_str());
        fs::remove(tmp, ec);
        return 1;
    }
    return 0;
}
