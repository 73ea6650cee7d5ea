#include "Poisk.h"

#include "UDM.h"
#include "UnicodeLike.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QThread>
#include <algorithm>
#include <exception>
#include <limits>
#include <optional>

namespace {

const QChar NameEnd(0);

// Products of groups that changed their place beyond which the catalogue is read whole rather
// than each product put in its new place. (Written products are bounded by the connection,
// which stops telling them apart after some thousands.)
constexpr qsizetype PatchLimit = 5000;
// Changed positions up to which the index is changed where it lies: each costs a move of the
// names behind it, fewer than a copy of the whole index.
constexpr qsizetype InPlaceLimit = 16;
// Characters of names the index keeps room for beyond those it holds.
constexpr qsizetype NameRoom = 1 << 16;

// The reading ahead that the next Current() takes; the interface thread's alone.
TPoiskIndexAhead *Pending = nullptr;

QString JsonKeys(const QList<qint32> &keys)
{
    QJsonArray array;
    for (qint32 key : keys)
        array.append(key);
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

} // namespace

struct TPoiskIndex::TEntry {
    TPlace place;
    QString name;
    qint32 idGrup = 0;
    qint32 idProd = 0;

    // Hit order; products of one group by name as the product list's index keeps them, and
    // equal names by key, so that a product put in its place lands where a whole read puts it.
    static bool Less(const TPlace &place, QStringView name, qint32 idProd, const TEntry &e)
    {
        if (place != e.place)
            return place < e.place;
        const int byName = name.compare(e.name);
        return byName != 0 ? byName < 0 : idProd < e.idProd;
    }
    bool operator<(const TEntry &e) const { return Less(place, name, idProd, e); }
};

namespace {

// Reads the groups' places from `SELECT id_grup,id_parent,num_tv ...`.
template <typename Place> void ReadPlaces(TQuery &q, QHash<qint32, Place> &places)
{
    const auto key = [&q](int column) {
        const QVariant v = q.Field(column);
        return v.isNull() ? std::numeric_limits<qint64>::min() : v.toLongLong();
    };
    q.OpenForward();
    for (; !q.Eof(); q.Next())
        places.insert(qint32(q.FieldInt(0)), {true, key(1), key(2)});
    q.Close();
}

} // namespace

std::shared_ptr<const TPoiskIndex> TPoiskIndex::Current()
{
    static std::shared_ptr<TPoiskIndex> index;
    static quint64 stamp = 0;
    if (Pending) {
        const quint64 readFrom = Pending->fStamp;
        if (std::shared_ptr<TPoiskIndex> read = Pending->Take()) {
            index = std::move(read);
            stamp = readFrom;
        }
    }
    TConnection &connection = DM->ADOTrans;
    QList<TConnection::TRowWrite> writes;
    const bool known = connection.CatalogueWritesSince(stamp, writes);
    if (!index || !known) {
        index = Build(connection);
    } else if (!writes.isEmpty()) {
        QList<qint32> products;
        QList<qint32> groups;
        for (const TConnection::TRowWrite &w : std::as_const(writes))
            (qstricmp(w.table.constData(), "tab_prod") == 0 ? products : groups)
                .append(qint32(w.rowid));
        const std::optional<TChanges> changes = index->Changes(products, groups);
        if (!changes)
            index = Build(connection);
        else if (index.use_count() == 1 &&
                 changes->left.size() + changes->placed.size() <= InPlaceLimit)
            index->PatchHere(*changes);
        else
            index = index->Merged(*changes);
    }
    stamp = connection.CatalogueStamp();
    return index;
}

std::shared_ptr<const TPoiskIndex> TPoiskIndex::Read()
{
    return Build(DM->ADOTrans);
}

std::shared_ptr<TPoiskIndex> TPoiskIndex::Build(TConnection &connection)
{
    auto built = std::make_shared<TPoiskIndex>();
    TQuery q(connection);
    q.SetSQL(QStringLiteral("SELECT id_grup,id_parent,num_tv FROM tab_grup"));
    ReadPlaces(q, built->fGroups);

    // The products come by group and name from the index that the product list reads too,
    // without a sort of the whole table.
    q.SetSQL(QStringLiteral("SELECT id_grup,naim_prod,id_prod FROM tab_prod "
                            "ORDER BY id_grup,naim_prod,id_prod"));
    q.OpenForward();
    QList<TEntry> entries;
    qsizetype length = 0;
    for (; !q.Eof(); q.Next()) {
        const qint32 idGrup = qint32(q.FieldInt(0));
        entries.append({built->PlaceOf(idGrup), q.FieldText(1), idGrup, qint32(q.FieldInt(2))});
        length += entries.constLast().name.size() + 1;
    }
    q.Close();
    // Within a place the products of one group already stand in order; only groups sharing a
    // place mix.
    std::stable_sort(entries.begin(), entries.end());

    // Room for the names that edits put in place later.
    built->fNames.reserve(length + NameRoom);
    built->fIdProd.reserve(entries.size());
    built->fIdGrup.reserve(entries.size());
    built->fStart.reserve(entries.size() + 1);
    for (const TEntry &e : std::as_const(entries))
        built->Append(e, false);
    built->fStart.append(built->fNames.size());
    built->fFolded = FoldText(built->fNames);
    built->fFolded.reserve(built->fNames.capacity());
    return built;
}

void TPoiskIndex::Append(const TEntry &e, bool fold)
{
    fIdProd.append(e.idProd);
    fIdGrup.append(e.idGrup);
    fStart.append(fNames.size());
    fNames += e.name;
    fNames += NameEnd;
    if (fold) {
        fFolded += FoldText(e.name);
        fFolded += NameEnd;
    }
}

void TPoiskIndex::AppendRun(const TPoiskIndex &from, int first, int end)
{
    if (first >= end)
        return;
    const int shift = int(fNames.size()) - from.fStart[first];
    for (int i = first; i < end; ++i)
        fStart.append(from.fStart[i] + shift);
    fIdProd.append(from.fIdProd.mid(first, end - first));
    fIdGrup.append(from.fIdGrup.mid(first, end - first));
    const qsizetype at = from.fStart[first];
    const qsizetype length = from.fStart[end] - at;
    fNames += QStringView(from.fNames).mid(at, length);
    fFolded += QStringView(from.fFolded).mid(at, length);
}

bool TPoiskIndex::Before(int i, const TEntry &e) const
{
    const QStringView name = QStringView(fNames).mid(fStart[i], fStart[i + 1] - fStart[i] - 1);
    return TEntry::Less(PlaceOf(fIdGrup[i]), name, fIdProd[i], e);
}

std::optional<TPoiskIndex::TChanges> TPoiskIndex::Changes(const QList<qint32> &products,
                                                          const QList<qint32> &groups) const
{
    TChanges c;
    c.groups = fGroups;
    TQuery q(DM->ADOTrans);
    // A group that changed its place takes its products along.
    QSet<qint32> moved;
    if (!groups.isEmpty()) {
        for (qint32 id : groups)
            c.groups.remove(id);
        q.SetSQL(QStringLiteral("SELECT id_grup,id_parent,num_tv FROM tab_grup "
                                "WHERE id_grup IN (SELECT value FROM json_each(:id_grup))"));
        q.Bind(QStringLiteral("id_grup"), JsonKeys(groups));
        ReadPlaces(q, c.groups);
        for (qint32 id : groups)
            if (PlaceOf(id) != c.groups.value(id))
                moved.insert(id);
    }

    // What leaves its position: the written products, and those of the moved groups.
    for (qint32 id : products) {
        const auto at = std::find(fIdProd.cbegin(), fIdProd.cend(), id);
        if (at != fIdProd.cend())
            c.left.append(int(at - fIdProd.cbegin()));
    }
    if (!moved.isEmpty()) {
        const QSet<qint32> written(products.cbegin(), products.cend());
        for (int i = 0; i < Count(); ++i) {
            if (!moved.contains(fIdGrup[i]) || written.contains(fIdProd[i]))
                continue;
            c.left.append(i);
            c.placed.append({c.groups.value(fIdGrup[i]), Hit(i).name, fIdGrup[i], fIdProd[i]});
            if (c.placed.size() > PatchLimit)
                return std::nullopt;
        }
    }
    if (!products.isEmpty()) {
        q.SetSQL(QStringLiteral("SELECT id_prod,id_grup,naim_prod FROM tab_prod "
                                "WHERE id_prod IN (SELECT value FROM json_each(:id_prod))"));
        q.Bind(QStringLiteral("id_prod"), JsonKeys(products));
        q.OpenForward();
        for (; !q.Eof(); q.Next()) {
            const qint32 idGrup = qint32(q.FieldInt(1));
            c.placed.append(
                {c.groups.value(idGrup), q.FieldText(2), idGrup, qint32(q.FieldInt(0))});
        }
        q.Close();
    }
    std::sort(c.placed.begin(), c.placed.end());
    std::sort(c.left.begin(), c.left.end());
    c.left.erase(std::unique(c.left.begin(), c.left.end()), c.left.end());
    return c;
}

std::shared_ptr<TPoiskIndex> TPoiskIndex::Merged(const TChanges &c) const
{
    auto next = std::make_shared<TPoiskIndex>();
    next->fGroups = c.groups;
    const QList<int> &left = c.left;
    const QList<TEntry> &placed = c.placed;
    // The positions that stay are still in order among themselves: each placed product goes
    // before the first of them that it precedes.
    next->fIdProd.reserve(Count() + placed.size());
    next->fIdGrup.reserve(Count() + placed.size());
    next->fStart.reserve(Count() + placed.size() + 1);
    next->fNames.reserve(fNames.size() + NameRoom);
    next->fFolded.reserve(fNames.size() + NameRoom);
    int from = 0;
    qsizetype nextLeft = 0;
    const auto copyTo = [&](int to) {
        while (from < to) {
            if (nextLeft < left.size() && left[nextLeft] == from) {
                ++nextLeft;
                ++from;
                continue;
            }
            const int end = nextLeft < left.size() ? std::min(to, left[nextLeft]) : to;
            next->AppendRun(*this, from, end);
            from = end;
        }
    };
    for (const TEntry &e : std::as_const(placed)) {
        int low = from;
        int high = Count();
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (Before(middle, e))
                low = middle + 1;
            else
                high = middle;
        }
        copyTo(low);
        next->Append(e, true);
    }
    copyTo(Count());
    next->fStart.append(next->fNames.size());
    return next;
}

void TPoiskIndex::PatchHere(const TChanges &c)
{
    fGroups = c.groups;
    for (auto i = c.left.crbegin(); i != c.left.crend(); ++i) {
        const int at = fStart[*i];
        const int length = fStart[*i + 1] - at;
        fNames.remove(at, length);
        fFolded.remove(at, length);
        fStart.removeAt(*i);
        for (qsizetype k = *i; k < fStart.size(); ++k)
            fStart[k] -= length;
        fIdProd.removeAt(*i);
        fIdGrup.removeAt(*i);
    }
    // What stays is in order under the groups' new places, so a placed product finds its
    // position among it.
    for (const TEntry &e : c.placed) {
        int low = 0;
        int high = Count();
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (Before(middle, e))
                low = middle + 1;
            else
                high = middle;
        }
        const int at = fStart[low];
        const int length = int(e.name.size()) + 1;
        fNames.insert(at, e.name + NameEnd);
        fFolded.insert(at, FoldText(e.name) + NameEnd);
        fStart.insert(low, at);
        for (qsizetype k = low + 1; k < fStart.size(); ++k)
            fStart[k] += length;
        fIdProd.insert(low, e.idProd);
        fIdGrup.insert(low, e.idGrup);
    }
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

TPoiskIndexAhead::TPoiskIndexAhead()
{
    TConnection &connection = DM->ADOTrans;
    if (connection.InTransaction())
        return;
    try {
        fStamp = connection.CurrentCatalogueStamp();
    } catch (const std::exception &) {
        // The first search asks the connection again and reports the failure.
        return;
    }
    fThread.reset(QThread::create([this, file = connection.DatabaseFile()] {
        try {
            TConnection own;
            own.SetDatabaseFile(file, TConnection::TAccess::ReadOnly);
            // The groups and the products of one state of the file.
            TTransaction state(own);
            std::shared_ptr<TPoiskIndex> read = TPoiskIndex::Build(own);
            state.Commit();
            fIndex = std::move(read);
        } catch (const std::exception &) {
            // Left unread: the first search reads the catalogue itself and reports the failure.
        }
    }));
    fThread->start();
    Pending = this;
}

TPoiskIndexAhead::~TPoiskIndexAhead()
{
    Wait();
    if (Pending == this)
        Pending = nullptr;
}

void TPoiskIndexAhead::Wait()
{
    if (fThread)
        fThread->wait();
}

void TPoiskIndexAhead::WaitForPending()
{
    if (Pending)
        Pending->Wait();
}

std::shared_ptr<TPoiskIndex> TPoiskIndexAhead::Take()
{
    Wait();
    if (Pending == this)
        Pending = nullptr;
    return std::move(fIndex);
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
