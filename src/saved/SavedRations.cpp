/*
 * Reads and writes saved rations through the shared connection DM->ADOTrans: tab_nazv_rac holds
 * one name row per ration and tab_racion its entries under id_rac. Saving, rewriting and deleting
 * each run in their own TTransaction committed at the end, while InsertRacionRows relies on its
 * caller's transaction. LoadRacion, SostavLines and LetGoOfSavedRacion read the entries back, for
 * loading, the preview and freeing a name whose ration became empty.
 */
#include "SavedRations.h"

#include "Numbers.h"
#include "UDM.h"

QList<TSavedRacion> ListSavedRations()
{
    TQuery q(DM->ADOTrans);
    // Empty names and "***" are filtered out here, so they never reach the dialog's list.
    q.SetSQL(QStringLiteral(
        "SELECT id,naim_rac FROM tab_nazv_rac WHERE naim_rac<>'' and naim_rac<>'***' "
        "ORDER BY naim_rac"));
    q.OpenForward();
    QList<TSavedRacion> listed;
    for (; !q.Eof(); q.Next())
        listed.append({qint32(q.FieldInt(0)), q.FieldText(1)});
    return listed;
}

QString ProposeRacionName(const QList<TSavedRacion> &listed, qint32 idRac, const QString &current,
                          const QDateTime &now)
{
    // With nothing listed the field keeps its text, even when no ration is current.
    if (listed.isEmpty())
        return current;
    // Keys of -1 and below mean no saved ration is current; for example, with one listed ration
    // and idRac -1, the date formatted as "dd.MM.yy" is proposed.
    if (idRac <= -1)
        return now.toString(QStringLiteral("dd.MM.yy"));
    for (const TSavedRacion &r : listed)
        if (r.id == idRac)
            return r.name;
    // A current key that is not listed, for example one deleted meanwhile, leaves the field as it
    // was.
    return current;
}

std::optional<qint32> FindSavedRacion(const QString &name)
{
    TQuery q(DM->ADOTrans);
    q.SetSQL(QStringLiteral("SELECT id FROM tab_nazv_rac WHERE naim_rac=:nazv"));
    q.Bind(QStringLiteral("nazv"), name);
    q.Open();
    // With no row of that name there is no key; with several, the first row returned is taken.
    if (q.IsEmpty())
        return std::nullopt;
    return q.Field(0).toInt();
}

bool SavedRacionExists(qint32 id)
{
    TQuery q(DM->ADOTrans);
    q.SetSQL(QStringLiteral("SELECT id FROM tab_nazv_rac WHERE id=:id_rac"));
    q.Bind(QStringLiteral("id_rac"), id);
    q.Open();
    return !q.IsEmpty();
}

void InsertRacionRows(qint32 idRac, const TArraySave &rac)
{
    TQuery q(DM->ADOTrans);
    for (const TRacionItem &item : rac) {
        // The statement is set again for every entry and all eleven parameters are bound before
        // each ExecSQL; an empty `rac` writes no rows.
        q.SetSQL(QStringLiteral(
            "INSERT INTO tab_racion(id_rac,vremy,id_prod,flag,g,id_porc,kol_porc,kkal,bel,zir,"
            "ugl) VALUES(:id_rac,:vremy,:id_prod,:flag,:g,:id_porc,:kol_porc,:kkal,:bel,:zir,"
            ":ugl) "));
        q.Bind(QStringLiteral("id_rac"), idRac);
        q.Bind(QStringLiteral("vremy"), item.vremy);
        q.Bind(QStringLiteral("id_prod"), item.id_prod);
        q.Bind(QStringLiteral("flag"), item.flag);
        q.Bind(QStringLiteral("g"), item.g);
        q.Bind(QStringLiteral("id_porc"), item.id_porc);
        q.Bind(QStringLiteral("kol_porc"), item.kol_porc);
        q.Bind(QStringLiteral("kkal"), item.kkal);
        q.Bind(QStringLiteral("bel"), item.bel);
        q.Bind(QStringLiteral("zir"), item.zir);
        q.Bind(QStringLiteral("ugl"), item.ugl);
        q.ExecSQL();
    }
}

qint32 SaveNewRacion(const QString &name, const TArraySave &rac)
{
    TTransaction t(DM->ADOTrans);
    TQuery q(DM->ADOTrans);
    q.SetSQL(QStringLiteral("INSERT INTO tab_nazv_rac(naim_rac) VALUES(:nazv)"));
    q.Bind(QStringLiteral("nazv"), name);
    q.ExecSQL();
    // The new key is read back as the largest id of the table, inside the same transaction as the
    // insert; an empty result gives 0.
    q.SetSQL(QStringLiteral("SELECT max(id) FROM tab_nazv_rac"));
    q.Open();
    const qint32 id = q.IsEmpty() ? 0 : q.Field(0).toInt();
    // The entries are written under that key before Commit, so the name row and its entries are
    // committed together.
    InsertRacionRows(id, rac);
    t.Commit();
    return id;
}

void RewriteRacion(qint32 id, const TArraySave &rac)
{
    TTransaction t(DM->ADOTrans);
    TQuery q(DM->ADOTrans);
    // All old entries go first, so the new list replaces rather than adds to them.
    q.SetSQL(QStringLiteral("DELETE FROM tab_racion WHERE id_rac=:id_rac"));
    q.Bind(QStringLiteral("id_rac"), id);
    q.ExecSQL();
    InsertRacionRows(id, rac);
    t.Commit();
}

bool LoadRacion(qint32 id, TArraySave &rac)
{
    TQuery q(DM->ADOTrans);
    q.SetSQL(QStringLiteral("SELECT vremy,id_prod,flag,g,id_porc,kol_porc,kkal,bel,zir,ugl "
                            "FROM tab_racion WHERE id_rac=:id_rac ORDER BY vremy,id_mif"));
    q.Bind(QStringLiteral("id_rac"), id);
    q.OpenForward();
    // The early return comes before clear(), so a ration without entries leaves `rac` untouched.
    if (q.IsEmpty())
        return false;
    rac.clear();
    for (; !q.Eof(); q.Next()) {
        TRacionItem item;
        item.vremy = q.FieldDouble(0);
        item.id_prod = qint32(q.FieldInt(1));
        // Any nonzero stored flag reads as true.
        item.flag = q.FieldInt(2) != 0;
        item.g = qint32(q.FieldInt(3));
        item.id_porc = qint32(q.FieldInt(4));
        item.kol_porc = q.FieldDouble(5);
        item.kkal = q.FieldDouble(6);
        item.bel = q.FieldDouble(7);
        item.zir = q.FieldDouble(8);
        item.ugl = q.FieldDouble(9);
        rac.append(item);
    }
    return true;
}

void DeleteSavedRacion(qint32 id)
{
    TTransaction t(DM->ADOTrans);
    TQuery q(DM->ADOTrans);
    // Both statements bind the same key: the entries are deleted first, then the name row.
    for (const char *sql : {"DELETE FROM tab_racion WHERE id_rac=:id_rac",
                            "DELETE FROM tab_nazv_rac WHERE id=:id_rac"}) {
        q.SetSQL(QString::fromLatin1(sql));
        q.Bind(QStringLiteral("id_rac"), id);
        q.ExecSQL();
    }
    t.Commit();
}

QStringList SostavLines(qint32 id)
{
    TQuery q(DM->ADOTrans);
    q.SetSQL(QStringLiteral("SELECT tp.naim_prod,tr.g,tr.kkal  FROM tab_racion tr left join "
                            "tab_prod  tp on tr.id_prod=tp.id_prod  where tr.id_rac=:id_rac"));
    q.Bind(QStringLiteral("id_rac"), id);
    q.OpenForward();
    QStringList lines;
    // A ration without entries gives no lines at all, not even the total.
    if (!q.IsEmpty()) {
        double sum = 0;
        for (; !q.Eof(); q.Next()) {
            const double kkal = q.Field(2).toDouble();
            // Example: entries of 150 g at 375 kcal and 50 g at 100 kcal give two lines and then
            // "Итого: 475,0 ккал" after the dashes; a product missing from tab_prod gives an empty
            // name through the left join.
            lines.append(q.Field(0).toString() + QLatin1Char(' ') + IntToStr(q.Field(1).toInt()) +
                         QStringLiteral("г -") + FloatToStrOne(kkal) + QStringLiteral(" ккал"));
            sum += kkal;
        }
        lines.append(QStringLiteral("-----------"));
        lines.append(QStringLiteral("Итого: ") + FloatToStrOne(sum) + QStringLiteral(" ккал"));
    }
    return lines;
}

void LetGoOfSavedRacion(TRation &ration)
{
    // Only an empty ration that still shows a name goes further.
    if (ration.Name().isEmpty() || !ration.IsEmpty())
        return;
    TQuery q(DM->ADOTrans);
    q.SetSQL(QStringLiteral("SELECT id_mif FROM tab_racion WHERE id_rac=:id_rac"));
    q.Bind(QStringLiteral("id_rac"), ration.IdRac());
    q.OpenForward();
    // The result is kept and the query closed before the same query object runs the delete.
    const bool empty = q.IsEmpty();
    q.Close();
    if (empty) {
        q.SetSQL(QStringLiteral("DELETE FROM tab_nazv_rac WHERE id=:id_rac"));
        q.Bind(QStringLiteral("id_rac"), ration.IdRac());
        q.ExecSQL();
        // The ration forgets its key only when its name row was removed; LetGo runs in every case
        // past the first check.
        ration.Forget();
    }
    ration.LetGo();
}
