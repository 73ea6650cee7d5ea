/*
 * Holds every statement on the diary tables, all run through the shared connection DM->ADOTrans.
 * Read functions call DiaryAccess first, which opens the connection and throws when the file has
 * no usable diary; a read-only file can still be read. Write functions call RequireWritable and do
 * all their work in one TTransaction, committed only at the end. Days are keyed by ISO date text,
 * so text order is date order for BETWEEN and ORDER BY. Writing a record copies the catalogue's
 * current product and measure names into each entry's row, and ReadDen hands them back as the
 * day's names.
 */
#include "DiaryData.h"

#include "Errors.h"
#include "RacionData.h"
#include "RacionList.h"
#include "UDM.h"

#include <QHash>
#include <QLocale>

#include <algorithm>

namespace {

const TSchemaState &OpenedSchema()
{
    // The connection is opened on demand here, so any diary call can be the first to touch the
    // file.
    TConnection &c = DM->ADOTrans;
    // Opening the connection brings an older file up to date.
    c.Handle();
    return c.Schema();
}

void RequireWritable()
{
    // DiaryAccess itself throws for a failed or unknown schema, so this throws in every case but
    // Writable.
    if (DiaryAccess() == TDiaryAccess::ReadOnly)
        throw EDatabaseError(DiaryReadOnlyText());
}

// Keys each once, ascending, as the name look-up takes them.
QList<qint32> Distinct(QList<qint32> keys)
{
    // Example: {5, 3, 5} becomes {3, 5}.
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

QVariant Name(const QHash<qint32, QString> &names, qint32 key)
{
    const auto found = names.constFind(key);
    // A missing key gives a null typed as a string rather than a name, so the column is stored as
    // NULL and ReadDen later shows no name.
    return found == names.cend() ? QVariant(QMetaType::fromType<QString>()) : QVariant(*found);
}

// This one statement text is set again for each inserted row.
const QString InsertEntrySql = QStringLiteral(
    "INSERT INTO tab_den_racion(den,vremy,id_prod,flag,g,id_porc,kol_porc,kkal,bel,zir,ugl,"
    "naim_prod,naim_mera) VALUES(:den,:vremy,:id_prod,:flag,:g,:id_porc,:kol_porc,:kkal,:bel,"
    ":zir,:ugl,:naim_prod,:naim_mera)");

// The day's row, made when the day gets its first record, weight or note.
void EnsureDen(const QString &den)
{
    TQuery q(DM->ADOTrans);
    // OR IGNORE skips the insert when it breaks a constraint, so where den is a key an existing
    // day keeps its weight and note.
    q.SetSQL(QStringLiteral("INSERT OR IGNORE INTO tab_den(den,zametka) VALUES(:den,'')"));
    q.Bind(QStringLiteral("den"), den);
    q.ExecSQL();
}

} // namespace

TArraySave TDen::Items() const
{
    TArraySave items;
    items.reserve(entries.size());
    for (const TDenEntry &e : entries)
        items.append(e.item);
    return items;
}

TDiaryAccess DiaryAccess()
{
    const TSchemaState &s = OpenedSchema();
    switch (s.kind) {
    case TSchemaState::Current:
    case TSchemaState::Upgraded:
        return TDiaryAccess::Writable;
    case TSchemaState::Newer:
        return TDiaryAccess::ReadOnly;
    case TSchemaState::Failed:
    case TSchemaState::Unknown:
        // Failed and Unknown leave the switch and throw the schema's message.
        break;
    }
    throw EDatabaseError(s.message);
}

QString DiaryReadOnlyText()
{
    const TSchemaState &s = OpenedSchema();
    // This is empty for every state but Newer, including Failed.
    return s.kind == TSchemaState::Newer ? s.message : QString();
}

void ReportFailedUpgrade()
{
    const TConnection &c = DM->ADOTrans;
    // Nothing is reported while the connection is closed; this check does not open it.
    if (c.Connected() && c.Schema().kind == TSchemaState::Failed)
        throw EDatabaseError(c.Schema().message);
}

QString DenKey(const QDate &date)
{
    // "yyyy-MM-dd" sorts as text in date order, which the BETWEEN and ORDER BY den queries rely
    // on.
    return date.toString(Qt::ISODate);
}

QString DateText(const QDate &date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString DenTitle(const QDate &date, const QDate &today)
{
    QString weekday = QLocale(QLocale::Russian, QLocale::Russia).dayName(date.dayOfWeek());
    // The locale's weekday name is raised to an initial capital for the heading.
    if (!weekday.isEmpty())
        weekday[0] = weekday[0].toUpper();
    QString title = weekday + QStringLiteral(", ") + DateText(date);
    // An invalid `today` never equals a valid date, so passing QDate() drops ", сегодня".
    if (date == today)
        title += QStringLiteral(", сегодня");
    return title;
}

QList<QDate> RecordedDays(const QDate &first, const QDate &last)
{
    // Called only for its throw; the result is ignored, so a read-only diary still lists days.
    DiaryAccess();
    TQuery q(DM->ADOTrans);
    // Only days with entries count; a day with just a weight or a note has no tab_den_racion row.
    q.SetSQL(QStringLiteral("SELECT DISTINCT den FROM tab_den_racion WHERE den BETWEEN "
                            ":first_den AND :last_den ORDER BY den"));
    q.Bind(QStringLiteral("first_den"), DenKey(first));
    q.Bind(QStringLiteral("last_den"), DenKey(last));
    QList<QDate> days;
    for (q.OpenForward(); !q.Eof(); q.Next())
        days.append(QDate::fromString(q.FieldText(0), Qt::ISODate));
    return days;
}

TDen ReadDen(const QDate &date)
{
    DiaryAccess();
    TDen den;
    den.date = date;
    const QString key = DenKey(date);
    // One read transaction: the engine locks and checks the file once for both statements.
    TTransaction t(DM->ADOTrans);
    TQuery q(DM->ADOTrans);
    q.SetSQL(QStringLiteral("SELECT ves,zametka FROM tab_den WHERE den=:den"));
    q.Bind(QStringLiteral("den"), key);
    q.OpenForward();
    // A day without a tab_den row keeps no weight and an empty note.
    if (!q.Eof()) {
        // A NULL weight stays unset rather than reading as 0.
        if (!q.Field(0).isNull())
            den.ves = q.FieldDouble(0);
        den.zametka = q.FieldText(1);
    }
    q.SetSQL(QStringLiteral("SELECT vremy,id_prod,flag,g,id_porc,kol_porc,kkal,bel,zir,ugl,"
                            "naim_prod,naim_mera FROM tab_den_racion WHERE den=:den "
                            "ORDER BY id_zap"));
    q.Bind(QStringLiteral("den"), key);
    for (q.OpenForward(); !q.Eof(); q.Next()) {
        TDenEntry e;
        TRacionItem &x = e.item;
        x.vremy = q.FieldDouble(0);
        x.id_prod = qint32(q.FieldInt(1));
        x.flag = q.FieldInt(2) != 0;
        x.g = qint32(q.FieldInt(3));
        x.id_porc = qint32(q.FieldInt(4));
        x.kol_porc = q.FieldDouble(5);
        x.kkal = q.FieldDouble(6);
        x.bel = q.FieldDouble(7);
        x.zir = q.FieldDouble(8);
        x.ugl = q.FieldDouble(9);
        const QString prod = q.FieldText(10);
        const QString mera = q.FieldText(11);
        // A null text leaves the name unset, which marks a product or measure that was gone when
        // the day was written.
        if (!prod.isNull())
            e.prod = prod;
        if (!mera.isNull())
            e.mera = mera;
        den.entries.append(e);
    }
    // Committing ends the read transaction opened above.
    t.Commit();
    return den;
}

void WriteDenRacion(const QDate &date, const TArraySave &items)
{
    RequireWritable();
    const QString key = DenKey(date);
    TTransaction t(DM->ADOTrans);
    QList<qint32> prods, meras;
    // Only entries for which NamesProduct or NamesMeasure hold are looked up, and only those get a
    // stored name.
    for (const TRacionItem &x : items) {
        if (NamesProduct(x))
            prods.append(x.id_prod);
        if (NamesMeasure(x))
            meras.append(x.id_porc);
    }
    QHash<qint32, QString> prodNames, meraNames;
    // The names are read inside the write transaction, so they match the catalogue at the moment
    // the record is written.
    ReadRacNames(Distinct(prods), Distinct(meras),
                 [&](bool measure, qint32 id, QByteArrayView utf8) {
                     (measure ? meraNames : prodNames).insert(id, QString::fromUtf8(utf8));
                 });
    // The tab_den row is made first, so every recorded day also has a day row.
    EnsureDen(key);
    TQuery q(DM->ADOTrans);
    // Delete-then-insert replaces the whole record; with no items the day is left with no entries
    // but keeps its day row.
    q.SetSQL(QStringLiteral("DELETE FROM tab_den_racion WHERE den=:den"));
    q.Bind(QStringLiteral("den"), key);
    q.ExecSQL();
    for (const TRacionItem &x : items) {
        q.SetSQL(InsertEntrySql);
        q.Bind(QStringLiteral("den"), key);
        q.Bind(QStringLiteral("vremy"), x.vremy);
        q.Bind(QStringLiteral("id_prod"), x.id_prod);
        q.Bind(QStringLiteral("flag"), x.flag);
        q.Bind(QStringLiteral("g"), x.g);
        q.Bind(QStringLiteral("id_porc"), x.id_porc);
        q.Bind(QStringLiteral("kol_porc"), x.kol_porc);
        q.Bind(QStringLiteral("kkal"), x.kkal);
        q.Bind(QStringLiteral("bel"), x.bel);
        q.Bind(QStringLiteral("zir"), x.zir);
        q.Bind(QStringLiteral("ugl"), x.ugl);
        // An entry that names no product binds an invalid QVariant, so the column gets NULL.
        q.Bind(QStringLiteral("naim_prod"),
               NamesProduct(x) ? Name(prodNames, x.id_prod) : QVariant());
        q.Bind(QStringLiteral("naim_mera"),
               NamesMeasure(x) ? Name(meraNames, x.id_porc) : QVariant());
        q.ExecSQL();
    }
    // An exception before this point leaves the transaction uncommitted.
    t.Commit();
}

void DeleteDenRacion(const QDate &date)
{
    RequireWritable();
    TTransaction t(DM->ADOTrans);
    TQuery q(DM->ADOTrans);
    // Only the entries go; the tab_den row with the weight and note is untouched.
    q.SetSQL(QStringLiteral("DELETE FROM tab_den_racion WHERE den=:den"));
    q.Bind(QStringLiteral("den"), DenKey(date));
    q.ExecSQL();
    t.Commit();
}

void WriteDenVes(const QDate &date, std::optional<double> ves)
{
    RequireWritable();
    const QString key = DenKey(date);
    TTransaction t(DM->ADOTrans);
    EnsureDen(key);
    TQuery q(DM->ADOTrans);
    q.SetSQL(QStringLiteral("UPDATE tab_den SET ves=:ves WHERE den=:den"));
    // An empty optional binds NULL, which clears a stored weight.
    q.Bind(QStringLiteral("ves"), ves ? QVariant(*ves) : QVariant());
    q.Bind(QStringLiteral("den"), key);
    q.ExecSQL();
    t.Commit();
}

void WriteDenZametka(const QDate &date, const QString &zametka)
{
    RequireWritable();
    const QString key = DenKey(date);
    TTransaction t(DM->ADOTrans);
    // The day row must exist before the UPDATE, or the UPDATE would change nothing.
    EnsureDen(key);
    TQuery q(DM->ADOTrans);
    q.SetSQL(QStringLiteral("UPDATE tab_den SET zametka=:zametka WHERE den=:den"));
    q.Bind(QStringLiteral("zametka"), zametka);
    q.Bind(QStringLiteral("den"), key);
    q.ExecSQL();
    t.Commit();
}

std::optional<double> LastVes()
{
    DiaryAccess();
    TQuery q(DM->ADOTrans);
    q.SetSQL(
        QStringLiteral("SELECT ves FROM tab_den WHERE ves IS NOT NULL ORDER BY den DESC LIMIT 1"));
    q.OpenForward();
    // When no day has a weight, the result is empty.
    if (q.Eof())
        return std::nullopt;
    return q.FieldDouble(0);
}
