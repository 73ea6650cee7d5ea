/*
 * Keeps the daily norm in the "Norma" section of setting.ini, works a norm out from a person and
 * an activity level, turns shares of energy into grams, checks numbers typed into fields, and sets
 * a day's totals against the norm. Numbers go to and from the file through IniNumber and IniValue,
 * so the file does not depend on the locale. Every Read* field function hands its own limits and
 * messages to ReadField, the one checker. NormaLine and NormaRows compare values rounded as they
 * are displayed, so "left" always agrees with the figures beside it.
 */
#include "Norma.h"

#include "Numbers.h"
#include "Paths.h"
#include "RacionList.h"
#include "Settings.h"

#include <algorithm>
#include <cmath>

namespace {

// ReadNorma and WriteNorma both use this name; a norm stored under an earlier name would no longer
// be found.
const QString Section = QStringLiteral("Norma");

// Energy of a gram, as the day's shares of energy count it.
constexpr double BelKkal = 4.1;
constexpr double ZirKkal = 9.3;
constexpr double UglKkal = 4.1;

QString IniFile()
{
    return AppDir() + QStringLiteral("setting.ini");
}

// Numbers are kept in the file in one form whatever the user's locale, so that the file
// reads the same after the locale changed; they are never shown from there.
QString IniNumber(double value)
{
    return QString::number(value, 'g', 15);
}

std::optional<double> IniValue(const QString &key)
{
    bool ok = false;
    const double value = ReadIni(IniFile(), Section, key, QString()).toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double Whole(double value)
{
    const double r = std::round(value);
    // std::round(-0.3) gives -0.0; it is turned into 0.0 so a grouped display cannot carry a minus
    // sign on zero.
    return r == 0.0 ? 0.0 : r;
}

struct TLimits {
    double low, high;
    QString empty; // what the field says when left empty
    QString range; // what it says outside the limits
    bool whole = false;
};

// The checks run in a fixed order and the first failure wins: empty, not a number, a fraction
// where whole numbers are required, then the limits, which are inclusive. On an error, value stays
// 0. For age, "30,5" gives "Введите целое число" and "5" gives the range message.
TFieldValue ReadField(const QString &text, const TLimits &limits)
{
    TFieldValue field;
    if (text.trimmed().isEmpty()) {
        field.error = limits.empty;
        return field;
    }
    double value = 0;
    if (!TryStrToFloat(text, value)) {
        field.error = limits.whole
                          ? QStringLiteral("Введите целое число")
                          : QStringLiteral("Введите число, например %1").arg(FloatToStrOne(72.5));
        return field;
    }
    if (limits.whole && value != std::trunc(value)) {
        field.error = QStringLiteral("Введите целое число");
        return field;
    }
    if (value < limits.low || value > limits.high) {
        field.error = limits.range;
        return field;
    }
    field.value = value;
    return field;
}

QString Between(double low, double high, const QString &unit)
{
    return QStringLiteral("от %1 до %2 %3").arg(WholeGrouped(low), WholeGrouped(high), unit);
}

} // namespace

const QList<TActivity> &Activities()
{
    // The order matters: TPerson::aktivnost is an index into this list, and ReadNorma and
    // MifflinKkal clamp to its size.
    static const QList<TActivity> levels = {
        {1.2, QStringLiteral("Минимальная: сидячая работа, без спорта")},
        {1.375, QStringLiteral("Низкая: лёгкие тренировки 1–3 раза в неделю")},
        {1.55, QStringLiteral("Средняя: тренировки 3–5 раз в неделю")},
        {1.725, QStringLiteral("Высокая: тренировки 6–7 раз в неделю")},
        {1.9, QStringLiteral("Очень высокая: тяжёлый труд или спорт каждый день")},
    };
    return levels;
}

double MifflinKkal(const TPerson &person)
{
    // Example: a man of 80 kg, 180 cm and 30 years rests at 800 + 1125 − 150 + 5 = 1780 kcal. At
    // level 2 (1.55) that becomes 2759.
    const double rest = 10 * person.ves + 6.25 * person.rost - 5 * person.vozrast +
                        (person.pol == TPol::Male ? 5 : -161);
    const int level = std::clamp(person.aktivnost, 0, int(Activities().size()) - 1);
    return rest * Activities().at(level).factor;
}

TNormaGrams NormaGrams(const TNorma &norma)
{
    if (norma.vid == TNormaVid::Gramm)
        return {norma.kkal, norma.bel, norma.zir, norma.ugl};
    // Example: 2000 kcal with 15 % protein gives 2000·15/100/4.1 ≈ 73.2 g. With 30 % fat it gives
    // 600/9.3 ≈ 64.5 g.
    return {norma.kkal, norma.kkal * norma.bel / 100 / BelKkal,
            norma.kkal * norma.zir / 100 / ZirKkal, norma.kkal * norma.ugl / 100 / UglKkal};
}

QList<double> GramsToDoli(double bel, double zir, double ugl)
{
    // No grams at all gives the default 15/30/55 shares instead of shares worked out from zero
    // energy.
    if (bel + zir + ugl <= 0)
        return {TNorma::DefaultDoli[0], TNorma::DefaultDoli[1], TNorma::DefaultDoli[2]};
    QList<double> doli;
    // The shares come back as the texts EnergyShares produces and are parsed here, so the dialog
    // starts from the very numbers a day's shares show.
    for (const QString &share : EnergyShares(bel, zir, ugl))
        doli.append(StrToFloat(share));
    return doli;
}

TNorma ReadNorma()
{
    TNorma norma;
    // A norm taken away keeps its shares and its person for the next time.
    const std::optional<double> kkal = IniValue(QStringLiteral("Kkal"));
    // A missing, unreadable, zero or negative value leaves kcal at 0, which IsSet treats as no
    // norm.
    norma.kkal = kkal && *kkal > 0 ? *kkal : 0;
    // Any value other than "gramm", a missing key included, means shares.
    norma.vid =
        ReadIni(IniFile(), Section, QStringLiteral("Vid"), QString()) == QStringLiteral("gramm")
            ? TNormaVid::Gramm
            : TNormaVid::Doli;
    const std::optional<double> bel = IniValue(QStringLiteral("Bel"));
    const std::optional<double> zir = IniValue(QStringLiteral("Zir"));
    const std::optional<double> ugl = IniValue(QStringLiteral("Ugl"));
    if (bel && zir && ugl) {
        norma.bel = *bel;
        norma.zir = *zir;
        norma.ugl = *ugl;
    } else {
        // If any of the three is missing, the defaults stay in place. Forcing shares makes them
        // read as 15/30/55 percent rather than as grams.
        norma.vid = TNormaVid::Doli;
    }
    const std::optional<double> vozrast = IniValue(QStringLiteral("Vozrast"));
    const std::optional<double> rost = IniValue(QStringLiteral("Rost"));
    const std::optional<double> ves = IniValue(QStringLiteral("Ves"));
    const std::optional<double> aktivnost = IniValue(QStringLiteral("Aktivnost"));
    // A person is restored only when all four numeric keys read. A missing or unknown Pol counts
    // as male, and int() drops any fraction of the age.
    if (vozrast && rost && ves && aktivnost) {
        TPerson person;
        person.pol =
            ReadIni(IniFile(), Section, QStringLiteral("Pol"), QString()) == QStringLiteral("zh")
                ? TPol::Female
                : TPol::Male;
        person.vozrast = int(*vozrast);
        person.rost = *rost;
        person.ves = *ves;
        person.aktivnost = std::clamp(int(*aktivnost), 0, int(Activities().size()) - 1);
        norma.person = person;
    }
    return norma;
}

void WriteNorma(const TNorma &norma)
{
    const QString file = IniFile();
    WriteIni(file, Section, QStringLiteral("Kkal"), IniNumber(norma.kkal));
    WriteIni(file, Section, QStringLiteral("Vid"),
             norma.vid == TNormaVid::Gramm ? QStringLiteral("gramm") : QStringLiteral("doli"));
    WriteIni(file, Section, QStringLiteral("Bel"), IniNumber(norma.bel));
    WriteIni(file, Section, QStringLiteral("Zir"), IniNumber(norma.zir));
    WriteIni(file, Section, QStringLiteral("Ugl"), IniNumber(norma.ugl));
    // Without a person, the Pol to Aktivnost keys are left as they were. A later ReadNorma
    // therefore still finds the last person written.
    if (!norma.person)
        return;
    const TPerson &p = *norma.person;
    WriteIni(file, Section, QStringLiteral("Pol"),
             p.pol == TPol::Female ? QStringLiteral("zh") : QStringLiteral("m"));
    WriteIni(file, Section, QStringLiteral("Vozrast"), IniNumber(p.vozrast));
    WriteIni(file, Section, QStringLiteral("Rost"), IniNumber(p.rost));
    WriteIni(file, Section, QStringLiteral("Ves"), IniNumber(p.ves));
    WriteIni(file, Section, QStringLiteral("Aktivnost"), IniNumber(p.aktivnost));
}

TFieldValue ReadVes(const QString &text)
{
    // Each limit appears twice, in the range check and in its message through Between; changing
    // one number means changing both.
    return ReadField(
        text, {20, 400, QStringLiteral("Введите вес"),
               QStringLiteral("Вес должен быть %1").arg(Between(20, 400, QStringLiteral("кг")))});
}

TFieldValue ReadVozrast(const QString &text)
{
    return ReadField(
        text,
        {10, 120, QStringLiteral("Введите возраст"),
         QStringLiteral("Возраст должен быть %1").arg(Between(10, 120, QStringLiteral("лет"))),
         true});
}

TFieldValue ReadRost(const QString &text)
{
    return ReadField(
        text, {100, 250, QStringLiteral("Введите рост"),
               QStringLiteral("Рост должен быть %1").arg(Between(100, 250, QStringLiteral("см")))});
}

TFieldValue ReadNormaKkal(const QString &text)
{
    return ReadField(
        text,
        {500, 10000, QStringLiteral("Введите норму в ккал или рассчитайте её"),
         QStringLiteral("Норма должна быть %1").arg(Between(500, 10000, QStringLiteral("ккал")))});
}

TFieldValue ReadGramm(const QString &text)
{
    return ReadField(
        text,
        {0, 1000, QStringLiteral("Введите граммы"),
         QStringLiteral("Граммов должно быть %1").arg(Between(0, 1000, QStringLiteral("г")))});
}

TFieldValue ReadDolya(const QString &text)
{
    return ReadField(
        text, {0, 100, QStringLiteral("Введите долю в процентах"),
               QStringLiteral("Доля должна быть %1").arg(Between(0, 100, QStringLiteral("%")))});
}

QString DoliError(double bel, double zir, double ugl)
{
    // Each share is rounded to one decimal as shown, and the sum is rounded again to clear
    // floating-point residue. Shares of 33.34 three times become 33.3 each, a sum of 99.9, so this
    // returns the error.
    const double sum = RoundOne(RoundOne(bel) + RoundOne(zir) + RoundOne(ugl));
    if (sum == 100)
        return QString();
    return QStringLiteral("Доли белков, жиров и углеводов должны давать в сумме 100 %, сейчас %1 %")
        .arg(sum == std::trunc(sum) ? WholeGrouped(sum) : FloatToStrOne(sum));
}

double DayKkal(const TArraySave &items)
{
    // An empty day gives 0 without calling DayTotals; otherwise the kcal sit in column 1 of its
    // totals.
    return items.isEmpty() ? 0 : StrToFloat(DayTotals(items).at(1));
}

QString NormaLine(const TNorma &norma, double eatenKkal)
{
    if (!norma.IsSet())
        return QString();
    // Both sides are whole before subtracting. With a norm of 2100, eating 2100.4 leaves 0 rather
    // than "больше на 0,4".
    const double left = Whole(norma.kkal) - Whole(eatenKkal);
    const QString head = QStringLiteral("Норма %1 ккал, ").arg(WholeGrouped(norma.kkal));
    if (left < 0)
        return head + QStringLiteral("больше на ") + WholeGrouped(-left);
    return head + QStringLiteral("осталось ") + WholeGrouped(left);
}

QList<TNormaRow> NormaRows(const TArraySave &items, const TNorma &norma)
{
    // Without entries all four stay 0; with entries, columns 1 to 4 of the totals give kcal, Б, Ж
    // and У in the same order as `norms`.
    QList<double> eaten = {0, 0, 0, 0};
    if (!items.isEmpty()) {
        const QStringList day = DayTotals(items);
        for (int i = 0; i < 4; ++i)
            eaten[i] = StrToFloat(day.at(i + 1));
    }
    const TNormaGrams g = NormaGrams(norma);
    const double norms[4] = {g.kkal, g.bel, g.zir, g.ugl};
    QList<TNormaRow> rows;
    for (int i = 0; i < 4; ++i) {
        // Kilocalories are whole here, as in the norm; grams keep the totals' one decimal.
        const auto text = [i](double v) { return i == 0 ? WholeGrouped(v) : FloatToStrOne(v); };
        const auto shown = [i](double v) { return i == 0 ? Whole(v) : RoundOne(v); };
        TNormaRow row;
        row.eaten = text(eaten[i]);
        if (norma.IsSet()) {
            const double left = shown(norms[i]) - shown(eaten[i]);
            row.norm = text(norms[i]);
            row.over = left < 0;
            row.left = row.over ? QStringLiteral("больше на ") + text(-left) : text(left);
            row.percent =
                norms[i] > 0 ? int(Whole(eaten[i] * 100 / norms[i])) : (eaten[i] > 0 ? 100 : 0);
        }
        rows.append(row);
    }
    return rows;
}
