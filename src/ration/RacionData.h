#pragma once

#include "UMy.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// What the current ration reads from the catalogue.

// The name of a product, or nothing when it is gone.
std::optional<QString> ProductName(qint32 idProd);
// The values per 100 g of a product, or nothing when it is gone.
std::optional<TNutrients> ProductValues(qint32 idProd);

// One measure of a product as the entry dialog offers it.
struct TMeraChoice {
    qint32 id = 0;
    QString name;
};
// The measures of a product in stored order.
QList<TMeraChoice> MeraChoices(qint32 idProd);
// Grams and kcal of one portion of a measure; both 0 when the measure is gone.
struct TMeraValues {
    qint32 grams = 0;
    double kkal = 0;
};
TMeraValues MeraValues(qint32 idMif);

// The name of a measure, or nothing when it is gone.
std::optional<QString> MeraName(qint32 idMif);

// Reads the names of these products and of these measures with one statement and hands each
// one found to `found`, as the engine stores it (UTF-8, valid during the call); a key whose
// row is gone is not handed.
void ReadRacNames(const QList<qint32> &prods, const QList<qint32> &meras,
                  const std::function<void(bool measure, qint32 key, QByteArrayView utf8)> &found);
// Changes whenever a product's or a measure's name may have changed since names were read.
quint64 RacNamesStamp();
