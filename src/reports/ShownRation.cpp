/*
 * Turns the day's grams of Б, Ж and У into energy shares, weighting them 4.1, 9.3 and 4.1.
 */
#include "ShownRation.h"

#include "Numbers.h"

QStringList ReportShares(const QStringList &gramsRow)
{
    const long double b = StrToFloat(gramsRow.value(CellBel));
    const long double z = StrToFloat(gramsRow.value(CellZir));
    const long double u = StrToFloat(gramsRow.value(CellUgl));
    const long double e = b * 4.1L + z * 9.3L + u * 4.1L;
    if (e == 0)
        return {QStringLiteral("?%"), QStringLiteral("?%"), QStringLiteral("?%")};
    // E.g. b=50, z=20, u=100 give e=801, bel≈25.59, zir≈23.22 and a remainder of ≈51.19.
    const long double bel = b * 410 / e;
    const long double zir = z * 930 / e;
    const QString percent = QStringLiteral("%");
    return {FloatToStrOne(double(bel)) + percent, FloatToStrOne(double(zir)) + percent,
            FloatToStrOne(double((100 - bel) - zir)) + percent};
}
