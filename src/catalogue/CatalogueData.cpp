/*
 * Runs the catalogue's SQL through TQuery on the shared connection DM->ADOTrans. It reads groups,
 * products and measures, and writes changes to them. Public writes that issue several statements
 * open a TTransaction and commit it only as their last step, so a throw on the way leaves it
 * uncommitted. InsertProduct, RecalcMeasures and InsertMera open no transaction of their own and
 * join whichever one the caller holds. Nullable and NullableDouble carry unknown nutrient values
 * as SQL NULL in both directions, so unknown stays distinct from 0.
 */
#include "CatalogueData.h"

#include "DbErrors.h"
#include "Errors.h"
#include "Numbers.h"
#include "UDM.h"

namespace {

// Reads columns 0 to 2 as key, name and parent in one forward-only pass, so every caller's SELECT
// must name them in that order.
QList<TGrupRow> GrupRows(TQuery &q)
{
    q.OpenForward();
    QList<TGrupRow> rows;
    for (; !q.Eof(); q.Next())
        rows.append({int(q.FieldInt(0)), q.FieldText(1), int(q.FieldInt(2))});
    return rows;
}

// An empty optional becomes a null QVariant, which binds as NULL.
QVariant Nullable(const std::optional<double> &value)
{
    return value ? QVariant(*value) : QVariant();
}

// A NULL field gives nullopt rather than 0, so a value nobody has given stays unknown when the
// product is stored again.
std::optional<double> NullableDouble(const QVariant &value)
{
    return value.isNull() ? std::nullopt : std::optional<double>(value.toDouble());
}

// Every measure of a product gets the kcal of its grams at `kkalPerGram`.
void RecalcMeasures(int idProd, double kkalPerGram)
{
    // The multiplication runs in SQL on each row. For example, 250 kcal per 100 g is passed as
    // 2.5, and a 40 g measure then gets 100 kcal.
    TQuery q(DM->ADOTrans);
    q.SetSQL(
        QStringLiteral("UPDATE tab_mera SET kkal_mera=g_mera*:kkal_gram WHERE id_prod=:id_prod"));
    q.Bind(QStringLiteral("kkal_gram"), kkalPerGram);
    q.Bind(QStringLiteral("id_prod"), idProd);
    q.ExecSQL();
}

// The product's own columns, as both the insert and the update name them.
void BindProduct(TQuery &q, const TProduct &product)
{
    // The key is not bound here, because the insert has no key column; the update binds `id_prod`
    // itself.
    q.Bind(QStringLiteral("naim_prod"), product.name);
    q.Bind(QStringLiteral("kkal"), Nullable(product.kkal));
    q.Bind(QStringLiteral("bel"), Nullable(product.bel));
    q.Bind(QStringLiteral("zir"), Nullable(product.zir));
    q.Bind(QStringLiteral("ugl"), Nullable(product.ugl));
    q.Bind(QStringLiteral("id_grup"), product.idGrup);
}

// Stores a new product with its "100г" measure and after it the measures `more`; returns the
// new product's key. The caller holds the transaction.
int InsertProduct(const TProduct &product, const QList<TNewMera> &more)
{
    TQuery q(DM->ADOTrans);
    q.SetSQL(QStringLiteral("INSERT INTO tab_prod(naim_prod,kkal,bel,zir,ugl,id_grup) "
                            "VALUES(:naim_prod,:kkal,:bel,:zir,:ugl,:id_grup)"));
    BindProduct(q, product);
    q.ExecSQL();
    // Keys only grow, and no other connection writes while the transaction is open.
    q.SetSQL(QStringLiteral("SELECT max(id_prod) FROM tab_prod"));
    q.Open();
    // This is the key of the row just inserted, which the measures below need.
    const int id = q.Field(0).toInt();
    // The "100г" measure is 100 grams with the product's kcal per 100 g; unknown kcal store 0.
    InsertMera(id, QStringLiteral("100г"), 100, product.kkal.value_or(0));
    for (const TNewMera &m : more)
        InsertMera(id, m.name, m.grams, m.kkal);
    return id;
}

} // namespace

QList<TGrupRow> ReadGrupRows()
{
    TQuery q(DM->ADOTrans);
    // Sorting by parent, then num_TV, puts each group's children in their order value, which is
    // the sibling order GrupDisplayOrder expects.
    q.SetSQL(QStringLiteral(
        "SELECT id_grup,naim_grup,id_parent FROM tab_grup ORDER BY id_parent,num_TV"));
    return GrupRows(q);
}

QList<TGrupRow> TopGroups()
{
    TQuery q(DM->ADOTrans);
    // There is no ORDER BY here, so the rows come in whatever order the database returns.
    q.SetSQL(QStringLiteral("SELECT id_grup,naim_grup,id_parent FROM tab_grup WHERE id_parent=0"));
    return GrupRows(q);
}

QList<TGrupRow> TopGroupsExcept(int id)
{
    TQuery q(DM->ADOTrans);
    q.SetSQL(QStringLiteral("SELECT id_grup,naim_grup,id_parent FROM tab_grup WHERE id_parent=0 "
                            "and id_grup<>:id_grup"));
    q.Bind(QStringLiteral("id_grup"), id);
    return GrupRows(q);
}

bool GrupNameExists(const QString &name)
{
    TQuery q(DM->ADOTrans);
    // The name is matched exactly against groups and subgroups alike; any row found means the name
    // is taken.
    q.SetSQL(QStringLiteral("SELECT id_grup FROM tab_grup WHERE naim_grup=:naim_grup"));
    q.Bind(QStringLiteral("naim_grup"), name);
    q.Open();
    return !q.IsEmpty();
}

void InsertGrup(const QString &name, int order, int parent)
{
    TQuery q(DM->ADOTrans);
    q.SetSQL(QStringLiteral("INSERT INTO tab_grup(naim_grup,num_tv,id_parent) "
                            "VALUES(:naim_grup,:num_tv,:id_parent)"));
    q.Bind(QStringLiteral("naim_grup"), name);
    q.Bind(QStringLiteral("num_tv"), order);
    q.Bind(QStringLiteral("id_parent"), parent);
    q.ExecSQL();
}

void RenameGrup(int id, const QString &name)
{
    TQuery q(DM->ADOTrans);
    q.SetSQL(QStringLiteral("UPDATE  tab_grup SET naim_grup=:naim_grup WHERE id_grup=:id_grup"));
    q.Bind(QStringLiteral("naim_grup"), name);
    q.Bind(QStringLiteral("id_grup"), id);
    q.ExecSQL();
}

void ReplaceGrup(int id, const QString &name, int order, int parent)
{
    TQuery q(DM->ADOTrans);
    q.SetSQL(QStringLiteral("UPDATE  tab_grup SET naim_grup=:naim_grup, num_tv=:num_tv, "
                            "id_parent=:id_parent WHERE id_grup=:id_grup"));
    q.Bind(QStringLiteral("naim_grup"), name);
    q.Bind(QStringLiteral("id_grup"), id);
    q.Bind(QStringLiteral("num_tv"), order);
    q.Bind(QStringLiteral("id_parent"), parent);
    q.ExecSQL();
}

void SwapGrupOrder(int idA, int orderA, int idB, int orderB)
{
    // Both updates run in one transaction, so the two order values never end up equal. Each id
    // gets the order passed with it. To swap A at 2 with B at 3, call (A, 3, B, 2).
    TTransaction t(DM->ADOTrans);
    TQuery q(DM->ADOTrans);
    for (const auto &[id, order] : {std::pair{idA, orderA}, std::pair{idB, orderB}}) {
        q.SetSQL(QStringLiteral("Update tab_grup SET num_TV=:num_tv WHERE id_grup=:id_grup"));
        q.Bind(QStringLiteral("num_tv"), order);
        q.Bind(QStringLiteral("id_grup"), id);
        q.ExecSQL();
    }
    t.Commit();
}

void DeleteGrup(int id, bool topLevel, int position)
{
    TQuery q(DM->ADOTrans);
    // The group's own products and those of its subgroups, each table with one statement.
    TTransaction t(DM->ADOTrans);
    // Measures go first, while the products their subquery looks up still exist. Products go
    // before the groups, because their subquery reads the subgroups from tab_grup. Subgroups are
    // those whose parent is `id`.
    for (const char *sql :
         {"DELETE FROM tab_mera WHERE id_prod IN (SELECT id_prod FROM tab_prod WHERE "
          "id_grup=:id_grup OR id_grup IN (SELECT id_grup FROM tab_grup WHERE id_parent=:id_grup))",
          "DELETE FROM tab_prod WHERE id_grup=:id_grup OR id_grup IN (SELECT id_grup FROM tab_grup "
          "WHERE id_parent=:id_grup)",
          "DELETE FROM tab_grup WHERE id_grup=:id_grup OR id_parent=:id_grup"}) {
        q.SetSQL(QString::fromLatin1(sql));
        q.Bind(QStringLiteral("id_grup"), id);
        q.ExecSQL();
    }
    // Only the deleted group's siblings close the gap; subgroups keep their places.
    if (topLevel) {
        // For example, deleting the top group at position 2 turns positions 3 and 4 into 2 and 3.
        q.SetSQL(QStringLiteral(
            "UPDATE tab_grup SET num_TV=num_TV-1 WHERE id_parent=0 AND num_TV>:num_tv"));
        q.Bind(QStringLiteral("num_tv"), position);
        q.ExecSQL();
    }
    t.Commit();
}

QList<TProdRow> ProductsOfGroup(int idGrup)
{
    TQuery q(DM->ADOTrans);
    q.SetSQL(QStringLiteral("SELECT id_prod, naim_prod, kkal FROM tab_prod WHERE id_grup=:id_grup "
                            "ORDER BY naim_prod"));
    q.Bind(QStringLiteral("id_grup"), idGrup);
    q.OpenForward();
    QList<TProdRow> rows;
    for (; !q.Eof(); q.Next())
        rows.append({int(q.FieldInt(0)), q.FieldText(1), q.FieldDouble(2)});
    return rows;
}

QList<TProdRow> AllProducts()
{
    TQuery q(DM->ADOTrans);
    q.SetSQL(QStringLiteral("SELECT id_prod, naim_prod, kkal FROM tab_prod"));
    q.OpenForward();
    QList<TProdRow> rows;
    for (; !q.Eof(); q.Next())
        rows.append({int(q.FieldInt(0)), q.FieldText(1), q.FieldDouble(2)});
    return rows;
}

void DeleteProduct(int idProd)
{
    // The product row and its measures are removed together or not at all.
    TTransaction t(DM->ADOTrans);
    TQuery q(DM->ADOTrans);
    for (const char *sql : {"DELETE FROM tab_prod WHERE id_prod=:id_prod",
                            "DELETE FROM tab_mera WHERE id_prod=:id_prod"}) {
        q.SetSQL(QString::fromLatin1(sql));
        q.Bind(QStringLiteral("id_prod"), idProd);
        q.ExecSQL();
    }
    t.Commit();
}

void DeleteProductsWithoutGroup()
{
    TQuery q(DM->ADOTrans);
    q.SetSQL(QStringLiteral("DELETE FROM TAB_PROD where id_grup=0"));
    q.ExecSQL();
}

std::optional<TProduct> ReadProduct(int idProd)
{
    TQuery q(DM->ADOTrans);
    q.SetSQL(QStringLiteral("SELECT id_prod,naim_prod,kkal,bel,zir,ugl,id_grup FROM tab_prod "
                            "WHERE id_prod=:id_prod"));
    q.Bind(QStringLiteral("id_prod"), idProd);
    q.Open();
    // No row means the product is gone, and the caller gets nothing.
    if (q.IsEmpty())
        return std::nullopt;
    return TProduct{int(q.FieldInt(0)),         q.FieldText(1),
                    NullableDouble(q.Field(2)), NullableDouble(q.Field(3)),
                    NullableDouble(q.Field(4)), NullableDouble(q.Field(5)),
                    int(q.FieldInt(6))};
}

int StoreNewProduct(const TProduct &product, const QList<TNewMera> &more,
                    const std::optional<TNutrients> &perGram)
{
    // The product and its measures are inserted first so that the new key exists. With `perGram`,
    // those values are then overwritten. For example, 1.5 kcal per gram gives a 20 g measure 30
    // kcal, the "100г" measure 150 kcal, and the product 150 kcal.
    TTransaction t(DM->ADOTrans);
    const int id = InsertProduct(product, more);
    if (perGram) {
        RecalcMeasures(id, perGram->kkal);
        TQuery q(DM->ADOTrans);
        q.SetSQL(QStringLiteral("UPDATE tab_prod SET kkal=100*:kkal,bel=100*:bel,zir=100*:zir,"
                                "ugl=100*:ugl WHERE id_prod=:id_prod"));
        q.Bind(QStringLiteral("kkal"), perGram->kkal);
        q.Bind(QStringLiteral("bel"), perGram->bel);
        q.Bind(QStringLiteral("zir"), perGram->zir);
        q.Bind(QStringLiteral("ugl"), perGram->ugl);
        q.Bind(QStringLiteral("id_prod"), id);
        q.ExecSQL();
    }
    t.Commit();
    return id;
}

void StoreEditedProduct(const TProduct &product, bool recalc)
{
    TTransaction t(DM->ADOTrans);
    TQuery q(DM->ADOTrans);
    q.SetSQL(QStringLiteral("UPDATE tab_prod SET naim_prod=:naim_prod,kkal=:kkal,bel=:bel,"
                            "zir=:zir,ugl=:ugl,id_grup=:id_grup WHERE id_prod=:id_prod"));
    BindProduct(q, product);
    q.Bind(QStringLiteral("id_prod"), product.id);
    q.ExecSQL();
    // No affected row means nothing has this key any more. Throwing here comes before Commit, so
    // the update is not kept.
    if (q.RowsAffected() == 0)
        throw EDatabaseError(RowGoneText(QStringLiteral("tab_prod")));
    if (recalc)
        RecalcMeasures(product.id, product.kkal.value_or(0) / 100);
    t.Commit();
}

QList<TMeraRow> MeasuresOf(int idProd)
{
    TQuery q(DM->ADOTrans);
    q.SetSQL(QStringLiteral(
        "SELECT id_mif,naim_mera,g_mera,kkal_mera from tab_mera WHERE id_prod=:id_prod"));
    q.Bind(QStringLiteral("id_prod"), idProd);
    q.OpenForward();
    QList<TMeraRow> rows;
    for (; !q.Eof(); q.Next())
        rows.append(
            {q.Field(0).toInt(), q.Field(1).toString(), q.Field(2).toInt(), q.Field(3).toDouble()});
    return rows;
}

// No transaction is opened here. Inside StoreMera, StoreNewProduct or StoreImport it joins theirs;
// called alone it runs by itself.
void InsertMera(int idProd, const QString &name, int grams, double kkal)
{
    TQuery q(DM->ADOTrans);
    q.SetSQL(QStringLiteral("INSERT INTO tab_mera(id_prod, naim_mera, g_mera,kkal_mera) "
                            "VALUES (:id_prod,:naim_mera,:g_mera,:kkal_mera)"));
    q.Bind(QStringLiteral("id_prod"), idProd);
    q.Bind(QStringLiteral("naim_mera"), name);
    q.Bind(QStringLiteral("g_mera"), grams);
    q.Bind(QStringLiteral("kkal_mera"), kkal);
    q.ExecSQL();
}

void DeleteMera(int idMif)
{
    TQuery q(DM->ADOTrans);
    q.SetSQL(QStringLiteral("DELETE FROM tab_mera WHERE id_mif=:id_mif"));
    q.Bind(QStringLiteral("id_mif"), idMif);
    q.ExecSQL();
}

void StoreMera(int idProd, int idMif, const QString &name, int grams, double kkal,
               const QList<TMeraRow> &measures)
{
    TTransaction t(DM->ADOTrans);
    TQuery q(DM->ADOTrans);
    if (!measures.isEmpty()) {
        // This measure's kcal per gram spreads to the others. For example, 30 g at 90 kcal gives 3
        // per gram: a 50 g measure gets 150, and the product gets 300 per 100 g, each rounded by
        // RoundOne.
        const double perGram = kkal / grams;
        for (const TMeraRow &m : measures) {
            q.SetSQL(
                QStringLiteral("UPDATE tab_mera SET kkal_mera=:kkal_mera WHERE id_mif=:id_mif"));
            q.Bind(QStringLiteral("kkal_mera"), RoundOne(m.grams * perGram));
            q.Bind(QStringLiteral("id_mif"), m.id);
            q.ExecSQL();
        }
        q.SetSQL(QStringLiteral("UPDATE tab_prod SET kkal=:kkal WHERE id_prod=:id_prod"));
        q.Bind(QStringLiteral("kkal"), RoundOne(perGram * 100));
        q.Bind(QStringLiteral("id_prod"), idProd);
        q.ExecSQL();
    }
    // `idMif` 0 marks a new measure; any other value updates that row.
    if (idMif == 0) {
        InsertMera(idProd, name, grams, kkal);
    } else {
        // The name is bound, so that any character in it is stored as typed.
        q.SetSQL(QStringLiteral("UPDATE tab_mera SET naim_mera=:naim_mera, g_mera=:g_mera,"
                                "kkal_mera=:kkal_mera WHERE id_mif=:id_mif"));
        q.Bind(QStringLiteral("naim_mera"), name);
        q.Bind(QStringLiteral("g_mera"), grams);
        q.Bind(QStringLiteral("kkal_mera"), kkal);
        q.Bind(QStringLiteral("id_mif"), idMif);
        q.ExecSQL();
    }
    t.Commit();
}

void StoreImport(const QList<TImportWrite> &rows)
{
    TTransaction t(DM->ADOTrans);
    TQuery q(DM->ADOTrans);
    q.SetSQL(QStringLiteral("SELECT count(*) FROM tab_grup WHERE id_parent=0"));
    q.Open();
    // New groups take order values from the current count of top groups upward. For example, with
    // 5 top groups the first new one gets 5.
    int order = q.Field(0).toInt();
    QHash<QString, int> made; // the new groups by name
    for (const TImportWrite &w : rows) {
        if (w.updates.isEmpty()) {
            TProduct product = w.product;
            if (!w.newGroup.isEmpty()) {
                auto group = made.constFind(w.newGroup);
                // The first row naming a new group inserts it and takes its key as the largest
                // stored key. Later rows naming it reuse that key from `made`.
                if (group == made.cend()) {
                    InsertGrup(w.newGroup, order++, 0);
                    q.SetSQL(QStringLiteral("SELECT max(id_grup) FROM tab_grup"));
                    q.Open();
                    group = made.insert(w.newGroup, q.Field(0).toInt());
                }
                product.idGrup = *group;
            }
            // The new key is not needed here. InsertProduct adds "100г" and then the row's
            // measures.
            InsertProduct(product, w.measures);
            continue;
        }
        for (const int id : w.updates) {
            // Only the four values change; the name and group of each matched product stay as
            // stored.
            q.SetSQL(QStringLiteral("UPDATE tab_prod SET kkal=:kkal,bel=:bel,zir=:zir,ugl=:ugl "
                                    "WHERE id_prod=:id_prod"));
            q.Bind(QStringLiteral("kkal"), Nullable(w.product.kkal));
            q.Bind(QStringLiteral("bel"), Nullable(w.product.bel));
            q.Bind(QStringLiteral("zir"), Nullable(w.product.zir));
            q.Bind(QStringLiteral("ugl"), Nullable(w.product.ugl));
            q.Bind(QStringLiteral("id_prod"), id);
            q.ExecSQL();
            if (q.RowsAffected() == 0)
                throw EDatabaseError(RowGoneText(QStringLiteral("tab_prod")));
            // Recalculating comes before the file's measures. Reversing these steps would
            // overwrite the grams and kcal the file gives for measures of the same name.
            RecalcMeasures(id, w.product.kkal.value_or(0) / 100);
            for (const TNewMera &m : w.measures) {
                q.SetSQL(QStringLiteral("UPDATE tab_mera SET g_mera=:g_mera,kkal_mera=:kkal_mera "
                                        "WHERE id_prod=:id_prod AND naim_mera=:naim_mera"));
                q.Bind(QStringLiteral("g_mera"), m.grams);
                q.Bind(QStringLiteral("kkal_mera"), m.kkal);
                q.Bind(QStringLiteral("id_prod"), id);
                q.Bind(QStringLiteral("naim_mera"), m.name);
                q.ExecSQL();
                // The product has no measure of that name, so it is added.
                if (q.RowsAffected() == 0)
                    InsertMera(id, m.name, m.grams, m.kkal);
            }
        }
    }
    t.Commit();
}
