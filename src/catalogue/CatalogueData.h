#pragma once

#include "Catalogue.h"
#include "UMy.h"

#include <QList>
#include <QString>
#include <optional>

// The catalogue's statements. Every write that touches several rows is one transaction: it
// is stored whole or, when a statement fails, not at all.

// Groups and subgroups, ordered by parent and then by their order value, so that each
// group's children come out as the tree lists them.
QList<TGrupRow> ReadGrupRows();
// The top-level groups in stored order, all or all but one.
QList<TGrupRow> TopGroups();
QList<TGrupRow> TopGroupsExcept(int id);
// Whether a group or subgroup of this exact name is stored.
bool GrupNameExists(const QString &name);
// Stores a new group (parent 0) or subgroup with its order value among its siblings.
void InsertGrup(const QString &name, int order, int parent);
void RenameGrup(int id, const QString &name);
// Gives a group a new name, parent and order value at once (a group becoming a subgroup, a
// subgroup moving or becoming a group).
void ReplaceGrup(int id, const QString &name, int order, int parent);
// Exchanges the order values of two siblings.
void SwapGrupOrder(int idA, int orderA, int idB, int orderB);
// Deletes a group with its subgroups, their products and the products' measures. A deleted
// group (`topLevel`) that stood at `position` closes its gap among the order values.
void DeleteGrup(int id, bool topLevel, int position);

// One product of the product list.
struct TProdRow {
    int id = 0;
    QString name;
    double kkal = 0;
};
// The products of a group or subgroup by name.
QList<TProdRow> ProductsOfGroup(int idGrup);
// Every product of the catalogue, in no particular order.
QList<TProdRow> AllProducts();
// Deletes a product with its measures.
void DeleteProduct(int idProd);
// Deletes the products of group 0, which belong to no group; their measures stay.
void DeleteProductsWithoutGroup();

// A product as its row of tab_prod holds it. The numbers may be unknown (NULL): Б, Ж and У
// until someone gives them.
struct TProduct {
    int id = 0; // 0 until it is stored
    QString name;
    std::optional<double> kkal;
    std::optional<double> bel;
    std::optional<double> zir;
    std::optional<double> ugl;
    int idGrup = 0;

    bool operator==(const TProduct &) const = default;
};
// The stored product with this key, or nothing when it is gone.
std::optional<TProduct> ReadProduct(int idProd);

// A measure of a product not stored yet.
struct TNewMera {
    QString name;
    int grams = 0;
    double kkal = 0;
};
// Stores a new product with its "100г" measure, which holds the product's kcal per 100 g, and
// after it the measures `more`, in one transaction; returns the new product's key. With
// `perGram` the values then come from those of one gram: every measure gets its grams times
// the kcal of a gram, and the product a hundred times each value.
int StoreNewProduct(const TProduct &product, const QList<TNewMera> &more = {},
                    const std::optional<TNutrients> &perGram = std::nullopt);
// Stores a changed product over its row, found by its key alone whatever the row holds now;
// `recalc` gives every measure of the product the kcal of its grams at the product's new kcal.
// A row deleted meanwhile (by another copy of the program) is an error, and nothing is stored.
void StoreEditedProduct(const TProduct &product, bool recalc);

// One measure (portion) of a product.
struct TMeraRow {
    int id = 0;
    QString name;
    int grams = 0;
    double kkal = 0;
};
// The measures of a product in stored order, its "100г" first.
QList<TMeraRow> MeasuresOf(int idProd);
// The one statement that stores a new measure.
void InsertMera(int idProd, const QString &name, int grams, double kkal);
void DeleteMera(int idMif);
// Stores a measure of a product: a new one (`idMif` 0) or a change of measure `idMif`. When
// `measures` is given, the product had no kcal and this measure defines them: every listed
// measure and the product get the kcal of their grams at this measure's kcal per gram.
void StoreMera(int idProd, int idMif, const QString &name, int grams, double kkal,
               const QList<TMeraRow> &measures);

// What an import writes for one row of its file.
struct TImportWrite {
    // The values per 100 g; and the name and group of a new product.
    TProduct product;
    // A group the new product goes into that is not stored yet: the first row naming it makes
    // it, at the end of the groups.
    QString newGroup;
    // The stored products of the same name whose values the row replaces; none for a new
    // product.
    QList<int> updates;
    // Measures besides "100г". A new product gets them after its "100г"; an updated product
    // gets those it lacks, and its measures of the same names take their grams and kcal.
    QList<TNewMera> measures;
};
// Stores an import in one transaction: every row or, when a statement fails, none. A new
// product gets its "100г" measure as the product editor gives it; an updated one gets its
// values, and every measure of it the kcal of its grams at the new kcal, as the editor does
// when the kcal change.
void StoreImport(const QList<TImportWrite> &rows);
