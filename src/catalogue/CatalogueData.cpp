#include "CatalogueData.h"

#include "Numbers.h"
#include "UDM.h"

#include <functional>

namespace {

QList<TGrupRow> GrupRows(TQuery &q)
{
    q.OpenForward();
    const int parent = q.FieldIndex(QStringLiteral("id_parent"));
    QList<TGrupRow> rows;
    for (; !q.Eof(); q.Next())
        rows.append({int(q.FieldInt(0)), q.FieldText(1), int(q.FieldInt(parent))});
    return rows;
}

} // namespace

QList<TGrupRow> ReadGrupRows()
{
    TQuery &q = DM->SQLGrup;
    q.SetSQL(QStringLiteral("SELECT * FROM tab_grup ORDER BY id_parent,num_TV"));
    return GrupRows(q);
}

QList<TGrupRow> TopGroups()
{
    TQuery &q = DM->SQLGrup;
    q.SetSQL(QStringLiteral("SELECT * FROM tab_grup WHERE id_parent=0"));
    return GrupRows(q);
}

QList<TGrupRow> TopGroupsExcept(int id)
{
    TQuery &q = DM->SQLGrup;
    q.SetSQL(QStringLiteral("SELECT * FROM tab_grup WHERE id_parent=0 and id_grup<>:id_prod"));
    q.Bind(QStringLiteral("id_prod"), id);
    return GrupRows(q);
}

bool GrupNameExists(const QString &name)
{
    TQuery &q = DM->SQLGrup;
    q.SetSQL(QStringLiteral("SELECT * FROM tab_grup WHERE naim_grup=:naim_mera"));
    q.Bind(QStringLiteral("naim_mera"), name);
    q.Open();
    return !q.IsEmpty();
}

void InsertGrup(const QString &name, int order, int parent)
{
    TQuery &q = DM->SQLGrup;
    q.SetSQL(QStringLiteral("INSERT INTO tab_grup(naim_grup,num_tv,id_parent) "
                            "VALUES(:naim_mera,:id_prod,:g)"));
    q.Bind(QStringLiteral("naim_mera"), name);
    q.Bind(QStringLiteral("id_prod"), order);
    q.Bind(QStringLiteral("g"), parent);
    q.ExecSQL();
}

void RenameGrup(int id, const QString &name)
{
    TQuery &q = DM->SQLGrup;
    q.SetSQL(QStringLiteral("UPDATE  tab_grup SET naim_grup=:naim_mera WHERE id_grup=:id_prod"));
    q.Bind(QStringLiteral("naim_mera"), name);
    q.Bind(QStringLiteral("id_prod"), id);
    q.ExecSQL();
}

void ReplaceGrup(int id, const QString &name, int order, int parent)
{
    TQuery &q = DM->SQLGrup;
    q.SetSQL(QStringLiteral("UPDATE  tab_grup SET naim_grup=:naim_mera, num_tv=:a1, "
                            "id_parent=:g WHERE id_grup=:id_prod"));
    q.Bind(QStringLiteral("naim_mera"), name);
    q.Bind(QStringLiteral("id_prod"), id);
    q.Bind(QStringLiteral("a1"), order);
    q.Bind(QStringLiteral("g"), parent);
    q.ExecSQL();
}

void SwapGrupOrder(int idA, int orderA, int idB, int orderB)
{
    TTransaction t(DM->ADOTrans);
    TQuery &q = DM->SQLGrup;
    for (const auto &[id, order] : {std::pair{idA, orderA}, std::pair{idB, orderB}}) {
        q.SetSQL(QStringLiteral("Update tab_grup SET num_TV=:a1 WHERE id_grup=:id_prod"));
        q.Bind(QStringLiteral("a1"), order);
        q.Bind(QStringLiteral("id_prod"), id);
        q.ExecSQL();
    }
    t.Commit();
}

void DeleteGrup(int id, bool topLevel, int position)
{
    TQuery &q = DM->SQL1;
    const auto exec = [&q](const QString &statement, int value) {
        q.SetSQL(statement);
        q.Bind(QStringLiteral("id_prod"), value);
        q.ExecSQL();
    };
    // The group's own products and those of its subgroups, each table with one statement.
    TTransaction t(DM->ADOTrans);
    exec(QStringLiteral("DELETE FROM tab_mera WHERE id_prod IN (SELECT id_prod FROM tab_prod "
                        "WHERE id_grup=:id_prod OR id_grup IN (SELECT id_grup FROM tab_grup "
                        "WHERE id_parent=:id_prod))"),
         id);
    exec(QStringLiteral("DELETE FROM tab_prod WHERE id_grup=:id_prod OR id_grup IN (SELECT "
                        "id_grup FROM tab_grup WHERE id_parent=:id_prod)"),
         id);
    exec(QStringLiteral("DELETE FROM tab_grup WHERE id_grup=:id_prod OR id_parent=:id_prod"), id);
    // Only the deleted group's siblings close the gap; subgroups keep their places.
    if (topLevel)
        exec(QStringLiteral(
                 "UPDATE tab_grup SET num_TV=num_TV-1 WHERE id_parent=0 AND num_TV>:id_prod"),
             position);
    t.Commit();
}

QList<TProdRow> ProductsOfGroup(int idGrup)
{
    TQuery &q = DM->SQLGrup;
    q.SetSQL(QStringLiteral("SELECT id_prod, naim_prod, kkal FROM tab_prod WHERE id_grup=:id_prod "
                            "ORDER BY naim_prod"));
    q.Bind(QStringLiteral("id_prod"), idGrup);
    q.OpenForward();
    QList<TProdRow> rows;
    for (; !q.Eof(); q.Next())
        rows.append({int(q.FieldInt(0)), q.FieldText(1), q.FieldDouble(2)});
    return rows;
}

void DeleteProduct(int idProd)
{
    TTransaction t(DM->ADOTrans);
    TQuery &q = DM->SQLGrup;
    for (const char *sql : {"DELETE FROM tab_prod WHERE id_prod=:id_prod",
                            "DELETE FROM tab_mera WHERE id_prod=:id_prod"}) {
        q.SetSQL(QString::fromLatin1(sql));
        q.Bind(QStringLiteral("id_prod"), idProd);
        q.ExecSQL();
    }
    t.Commit();
}

namespace {

// Posts the table object's row and what belongs with it in one transaction. When any of it
// fails the row is pending again with the values the user typed, so that the editor's next
// OK stores it anew rather than building on a row that was never stored.
void PostProduct(const std::function<void(TTable &)> &withRow)
{
    TTable &t = DM->TableProd;
    const TTable::TSnapshot pending = t.Snapshot();
    try {
        TTransaction tr(DM->ADOTrans);
        t.Post();
        withRow(t);
        tr.Commit();
    } catch (...) {
        t.Restore(pending);
        throw;
    }
}

} // namespace

void PostNewProduct()
{
    PostProduct([](TTable &t) {
        InsertMera(t.FieldByName(QStringLiteral("id_prod")).toInt(), QStringLiteral("100г"), 100,
                   t.FieldByName(QStringLiteral("kkal")).toDouble());
    });
}

void PostEditedProduct(bool recalc)
{
    PostProduct([recalc](TTable &t) {
        if (!recalc)
            return;
        TQuery &q = DM->SQLGrup;
        q.SetSQL(QStringLiteral(
            "UPDATE tab_mera SET kkal_mera=g_mera*:kkal_mera WHERE id_prod=:id_prod"));
        q.Bind(QStringLiteral("kkal_mera"), t.FieldByName(QStringLiteral("kkal")).toDouble() / 100);
        q.Bind(QStringLiteral("id_prod"), t.FieldByName(QStringLiteral("id_prod")).toInt());
        q.ExecSQL();
    });
}

QList<TMeraRow> MeasuresOf(int idProd)
{
    TQuery &q = DM->SQLGrup;
    q.SetSQL(QStringLiteral("SELECT * from tab_mera WHERE id_prod=:id_prod"));
    q.Bind(QStringLiteral("id_prod"), idProd);
    q.OpenForward();
    QList<TMeraRow> rows;
    for (; !q.Eof(); q.Next())
        rows.append(
            {q.Field(0).toInt(), q.Field(2).toString(), q.Field(3).toInt(), q.Field(4).toDouble()});
    return rows;
}

void InsertMera(int idProd, const QString &name, int grams, double kkal)
{
    TQuery &q = DM->SQLGrup;
    q.SetSQL(QStringLiteral("INSERT INTO tab_mera(id_prod, naim_mera, g_mera,kkal_mera) "
                            "VALUES (:id_prod,:naim_mera,:g,:kkal_mera)"));
    q.Bind(QStringLiteral("id_prod"), idProd);
    q.Bind(QStringLiteral("naim_mera"), name);
    q.Bind(QStringLiteral("g"), grams);
    q.Bind(QStringLiteral("kkal_mera"), kkal);
    q.ExecSQL();
}

void DeleteMera(int idMif)
{
    TQuery &q = DM->SQLGrup;
    q.SetSQL(QStringLiteral("DELETE FROM tab_mera WHERE id_mif=:id_prod"));
    q.Bind(QStringLiteral("id_prod"), idMif);
    q.ExecSQL();
}

void StoreMera(int idProd, int idMif, const QString &name, int grams, double kkal,
               const QList<TMeraRow> &measures)
{
    TQuery &q = DM->SQLGrup;
    TTransaction t(DM->ADOTrans);
    if (!measures.isEmpty()) {
        const double perGram = kkal / grams;
        for (const TMeraRow &m : measures) {
            q.SetSQL(QStringLiteral("UPDATE tab_mera SET kkal_mera=:kkal_mera WHERE id_mif=:a1"));
            q.Bind(QStringLiteral("kkal_mera"), RoundOne(m.grams * perGram));
            q.Bind(QStringLiteral("a1"), m.id);
            q.ExecSQL();
        }
        q.SetSQL(QStringLiteral("UPDATE tab_prod SET kkal=:kkal_mera WHERE id_prod=:id_prod"));
        q.Bind(QStringLiteral("kkal_mera"), RoundOne(perGram * 100));
        q.Bind(QStringLiteral("id_prod"), idProd);
        q.ExecSQL();
    }
    if (idMif == 0) {
        InsertMera(idProd, name, grams, kkal);
    } else {
        // The name is bound, so that any character in it is stored as typed.
        q.SetSQL(QStringLiteral("UPDATE tab_mera SET naim_mera=:naim_mera, g_mera=:g,"
                                "kkal_mera=:kkal_mera WHERE id_mif=:a1"));
        q.Bind(QStringLiteral("naim_mera"), name);
        q.Bind(QStringLiteral("g"), grams);
        q.Bind(QStringLiteral("kkal_mera"), kkal);
        q.Bind(QStringLiteral("a1"), idMif);
        q.ExecSQL();
    }
    t.Commit();
}
