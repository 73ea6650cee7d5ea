/*
 * Reads what the current ration needs from the catalogue, all through DM->ADOTrans. It gets a
 * product's name and values per 100 g, the measures of a product, and a measure's grams,
 * kilocalories and name. ReadRacNames fetches many product and measure names with one statement
 * that takes the keys as JSON arrays. RacNamesStamp exposes the connection's stamp, which lets
 * callers tell when names read earlier may be stale.
 */
#include "RacionData.h"

#include "UDM.h"

#include <charconv>
#include <string>

namespace {

// The first column of the first row of a look-up by the key `name`, or nothing without a row.
std::optional<QString> LookUpName(const QString &sql, const QString &name, qint32 key)
{
    TQuery q(DM->ADOTrans);
    q.SetSQL(sql);
    q.Bind(name, key);
    // Only the first row is used. A key with no row gives nothing rather than an error.
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    return q.Field(0).toString();
}

} // namespace

std::optional<QString> ProductName(qint32 idProd)
{
    return LookUpName(QStringLiteral("SELECT naim_prod FROM tab_prod WHERE id_prod=:id_prod"),
                      QStringLiteral("id_prod"), idProd);
}

std::optional<TNutrients> ProductValues(qint32 idProd)
{
    TQuery q(DM->ADOTrans);
    q.SetSQL(QStringLiteral("SELECT kkal,bel,zir,ugl FROM tab_prod WHERE id_prod=:id_prod"));
    q.Bind(QStringLiteral("id_prod"), idProd);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    return TNutrients{q.Field(0).toDouble(), q.Field(1).toDouble(), q.Field(2).toDouble(),
                      q.Field(3).toDouble()};
}

QList<TMeraChoice> MeraChoices(qint32 idProd)
{
    TQuery q(DM->ADOTrans);
    q.SetSQL(QStringLiteral("SELECT id_mif,naim_mera FROM tab_mera WHERE id_prod=:id_prod"));
    q.Bind(QStringLiteral("id_prod"), idProd);
    // The measures come in a single forward pass, in whatever order the statement returns them.
    q.OpenForward();
    QList<TMeraChoice> choices;
    for (; !q.Eof(); q.Next())
        choices.append({q.Field(0).toInt(), q.Field(1).toString()});
    return choices;
}

TMeraValues MeraValues(qint32 idMif)
{
    TQuery q(DM->ADOTrans);
    q.SetSQL(QStringLiteral("SELECT g_mera,kkal_mera FROM tab_mera WHERE id_mif=:id_mif"));
    q.Bind(QStringLiteral("id_mif"), idMif);
    q.Open();
    if (q.IsEmpty())
        return {};
    return {q.Field(0).toInt(), q.Field(1).toDouble()};
}

std::optional<QString> MeraName(qint32 idMif)
{
    return LookUpName(QStringLiteral("SELECT naim_mera FROM tab_mera WHERE id_mif=:id_mif"),
                      QStringLiteral("id_mif"), idMif);
}

namespace {

// The keys as a JSON array, bound as one text that the statement takes apart with json_each.
QString KeyList(const QList<qint32> &keys)
{
    std::string text;
    // The keys 3, 17 and 250 become "[3,17,250]". An empty list becomes "[]", for which json_each
    // yields no rows.
    text.reserve(keys.size() * 8 + 2);
    text += '[';
    char digits[16];
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (i > 0)
            text += ',';
        // to_chars writes no terminator, and its ptr marks where the digits end. Sixteen
        // characters hold any qint32 with its sign.
        text.append(digits, std::to_chars(digits, digits + sizeof digits, keys[i]).ptr);
    }
    text += ']';
    // The text holds only digits, commas, brackets and minus signs, so Latin-1 conversion loses
    // nothing.
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

} // namespace

void ReadRacNames(const QList<qint32> &prods, const QList<qint32> &meras,
                  const std::function<void(bool measure, qint32 key, QByteArrayView utf8)> &found)
{
    // With no keys at all, no statement is run.
    if (prods.isEmpty() && meras.isEmpty())
        return;
    TQuery q(DM->ADOTrans);
    // The first column tells the two halves apart: 0 for a product, 1 for a measure. UNION ALL
    // keeps both rows when a product key and a measure key are equal.
    q.SetSQL(QStringLiteral("SELECT 0,id_prod,naim_prod FROM tab_prod WHERE id_prod IN "
                            "(SELECT value FROM json_each(:prod)) UNION ALL "
                            "SELECT 1,id_mif,naim_mera FROM tab_mera WHERE id_mif IN "
                            "(SELECT value FROM json_each(:mera))"));
    q.Bind(QStringLiteral("prod"), KeyList(prods));
    q.Bind(QStringLiteral("mera"), KeyList(meras));
    for (q.OpenForward(); !q.Eof(); q.Next())
        found(q.FieldInt(0) != 0, qint32(q.FieldInt(1)), q.FieldUtf8(2));
}

quint64 RacNamesStamp()
{
    return DM->ADOTrans.NamesStamp();
}
