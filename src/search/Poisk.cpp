#include "Poisk.h"

#include "UDM.h"
#include "UnicodeLike.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <limits>

namespace {

const QChar NameEnd(0);

} // namespace

std::shared_ptr<const TPoiskIndex> TPoiskIndex::Current()
{
    static std::shared_ptr<const TPoiskIndex> index;
    static quint64 stamp = 0;
    const quint64 now = DM->ADOTrans.CatalogueStamp();
    if (index && stamp == now)
        return index;

    // Where each group stands in hit order: by its parent's key, then by its order value, an
    // unknown value first, as the engine sorts NULL. Groups that tie share a place, and their
    // products then mix by name.
    TQuery q(DM->ADOTrans);
    q.SetSQL(QStringLiteral("SELECT id_grup,id_parent,num_tv FROM tab_grup"));
    q.OpenForward();
    struct TGrupKey {
        qint32 id;
        qint64 parent;
        qint64 order;
    };
    const auto key = [&q](int column) {
        const QVariant v = q.Field(column);
        return v.isNull() ? std::numeric_limits<qint64>::min() : v.toLongLong();
    };
    QList<TGrupKey> groups;
    for (; !q.Eof(); q.Next())
        groups.append({q.Field(0).toInt(), key(1), key(2)});
    std::sort(groups.begin(), groups.end(), [](const TGrupKey &a, const TGrupKey &b) {
        return std::tie(a.parent, a.order) < std::tie(b.parent, b.order);
    });
    QHash<qint32, int> place; // a product of a missing group gets none and comes first
    for (int i = 0; i < groups.size(); ++i)
        place.insert(groups[i].id, i > 0 && groups[i].parent == groups[i - 1].parent &&
                                           groups[i].order == groups[i - 1].order
                                       ? place.value(groups[i - 1].id)
                                       : i + 1);

    // The products come by group and name from the index that the product list reads too,
    // without a sort of the whole table.
    q.SetSQL(QStringLiteral("SELECT id_grup,naim_prod,id_prod FROM tab_prod "
                            "ORDER BY id_grup,naim_prod"));
    q.OpenForward();
    struct TEntry {
        int place;
        qint32 idGrup;
        qint32 idProd;
        QString name;
    };
    QList<TEntry> entries;
    for (; !q.Eof(); q.Next()) {
        const qint32 idGrup = qint32(q.FieldInt(0));
        entries.append({place.value(idGrup, 0), idGrup, qint32(q.FieldInt(2)), q.FieldText(1)});
    }
    q.Close();
    // Within a place the products of one group already stand by name; only groups sharing a
    // place need their names compared.
    std::stable_sort(entries.begin(), entries.end(), [](const TEntry &a, const TEntry &b) {
        if (a.place != b.place)
            return a.place < b.place;
        return a.idGrup != b.idGrup && a.name < b.name;
    });

    auto built = std::make_shared<TPoiskIndex>();
    qsizetype length = 0;
    for (const TEntry &e : std::as_const(entries))
        length += e.name.size() + 1;
    built->fNames.reserve(length);
    built->fIdProd.reserve(entries.size());
    built->fIdGrup.reserve(entries.size());
    built->fStart.reserve(entries.size() + 1);
    for (const TEntry &e : std::as_const(entries)) {
        built->fIdProd.append(e.idProd);
        built->fIdGrup.append(e.idGrup);
        built->fStart.append(built->fNames.size());
        built->fNames += e.name;
        built->fNames += NameEnd;
    }
    built->fStart.append(built->fNames.size());
    built->fFolded = FoldText(built->fNames);
    index = std::move(built);
    stamp = now;
    return index;
}

int TPoiskIndex::Find(const QString &folded, TPoiskMatch match, int from) const
{
    if (from < 0 || from >= Count() || folded.contains(NameEnd))
        return -1;
    const QStringView all(fFolded);
    if (match == TPoiskMatch::Prefix) {
        for (int i = from; i < Count(); ++i)
            if (all.mid(fStart[i], fStart[i + 1] - fStart[i] - 1).startsWith(folded))
                return i;
        return -1;
    }
    if (folded.isEmpty())
        return from;
    // No match runs over the end of a name: the text cannot hold the character between them.
    const qsizetype at = all.indexOf(folded, fStart[from]);
    if (at < 0)
        return -1;
    return int(std::upper_bound(fStart.cbegin(), fStart.cend(), int(at)) - fStart.cbegin()) - 1;
}

TPoiskHit TPoiskIndex::Hit(int i) const
{
    return {fIdProd[i], fIdGrup[i], fNames.mid(fStart[i], fStart[i + 1] - fStart[i] - 1)};
}

QList<TPoiskHit> SearchProducts(const QString &text, TPoiskMatch match)
{
    const std::shared_ptr<const TPoiskIndex> index = TPoiskIndex::Current();
    const QString folded = FoldText(text);
    QList<TPoiskHit> hits;
    QHash<qint32, qsizetype> at;
    QJsonArray keys;
    for (int i = index->Find(folded, match, 0); i >= 0; i = index->Find(folded, match, i + 1)) {
        at.insert(index->Hit(i).idProd, hits.size());
        keys.append(index->Hit(i).idProd);
        hits.append(index->Hit(i));
    }
    if (hits.isEmpty())
        return hits;
    // The kcal of the hits only, with one statement for all of them.
    TQuery q(DM->ADOTrans);
    q.SetSQL(QStringLiteral("SELECT id_prod,kkal FROM tab_prod WHERE id_prod IN "
                            "(SELECT value FROM json_each(:prod))"));
    q.Bind(QStringLiteral("prod"),
           QString::fromUtf8(QJsonDocument(keys).toJson(QJsonDocument::Compact)));
    q.OpenForward();
    for (; !q.Eof(); q.Next())
        hits[at.value(q.Field(0).toInt())].kkal = q.Field(1).toDouble();
    return hits;
}

void TPoiskCursor::Open(const QString &text, TPoiskMatch match)
{
    fIndex = TPoiskIndex::Current();
    fFolded = FoldText(text);
    fMatch = match;
    fPos = fIndex->Find(fFolded, fMatch, 0);
    fOpen = true;
    fAtEnd = fPos < 0;
}

void TPoiskCursor::Close()
{
    fIndex.reset();
    fPos = -1;
    fOpen = false;
    fAtEnd = false;
}

void TPoiskCursor::Next()
{
    if (!HasRow())
        return;
    const int next = fIndex->Find(fFolded, fMatch, fPos + 1);
    if (next >= 0)
        fPos = next;
    else
        fAtEnd = true;
}

void TQuickPoisk::EdPoiskKeyUp(const QString &text)
{
    if (text.isEmpty())
        return;
    if (!fCursor.IsOpen()) {
        fCursor.Open(text, TPoiskMatch::Contains);
        if (fCursor.HasRow())
            fHost.ShowProduct(fCursor.Row().idGrup, fCursor.Row().idProd);
        return;
    }
    fCursor.Next();
    if (!fCursor.HasRow())
        return;
    fHost.ShowProduct(fCursor.Row().idGrup, fCursor.Row().idProd);
    if (fCursor.AtEnd())
        fCursor.Close();
}

void TQuickPoisk::EdPoiskChange()
{
    fCursor.Close();
}

void TQuickPoisk::EdPoiskExit()
{
    fCursor.Close();
}
