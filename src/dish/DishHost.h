#pragma once

#include "Catalogue.h"
#include "ReadyDish.h"

#include <QList>

// What the ready dish needs from the rest of the program: the ration's totals, the catalogue's
// groups, and the product editor. The main window provides it.
class IDishHost {
public:
    // The current ration's day totals in grams, as its totals row shows them.
    virtual TNutrients RationTotals() const = 0;
    // Every group and subgroup in the tree's order, and the selected one's key (-1 for none).
    virtual QList<TGrupChoice> DishGroups() const = 0;
    virtual int SelectedGroupId() const = 0;
    // Opens the product editor on a new product with these values per 100 g.
    virtual void EditNewProduct(const TNutrients &per100) = 0;
    // Selects this group in the tree and lists its products.
    virtual void ShowGroup(int id) = 0;

protected:
    ~IDishHost() = default;
};
