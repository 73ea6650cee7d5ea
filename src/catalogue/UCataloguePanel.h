#pragma once

#include "Catalogue.h"
#include "UMy.h"

#include <QFrame>
#include <memory>

namespace Ui {
class TCataloguePanel;
}
class QKeyEvent;

// The catalogue area of the main window: the group tree with its buttons on the left, the
// product list with its buttons (and the quick search box) on the right. It opens the
// catalogue's dialogs itself; what the rest of the program needs from it goes through its
// signals and the few methods below.
class TCataloguePanel : public QFrame {
    Q_OBJECT
public:
    explicit TCataloguePanel(QWidget *parent = nullptr);
    ~TCataloguePanel() override;

    // Group tree.
    void APaintTVGrupExecute();
    void APaintCBGrupExecute();
    void TVGrupClick();
    void ButVerhClick();
    void ButVnizClick();
    // Group editing.
    void ButNewGrup1Click();
    void ButEditGrupClick();
    void ButDelGrupClick();
    // Products from a table file: the file chosen, its rows previewed, then written.
    void ButImportClick();
    // Products.
    void APaintTVProdExecute();
    void ButNewProdClick();
    void ButEditProdClick();
    void ButDelProdClick();
    void LVProdClick();
    void LVProdKeyPress(QKeyEvent *event);
    void LVProdKeyDown(QKeyEvent *event);
    // "В рацион", a double click or Enter in the product list: the selected product is chosen.
    void ButvRacClick();
    void LVProdDblClick();

    // Every node of the tree in display order, and the selected node's key (-1 for none).
    QList<TGrupChoice> GroupNodes() const;
    int SelectedGroupId() const;
    // Selects the node of this group when there is one and lists the products.
    void ShowGroup(int id);
    // Shows a product found by a search: its group's node selected, its product list shown
    // and the product selected and scrolled into view. False when its group has no node or
    // the product is not in the list.
    bool ShowProduct(int idGrup, int idProd);
    // Opens the product editor on a new product with these values per 100 g.
    void NewProductWithValues(const TNutrients &per100);

    // The groups area takes half of the window's outer width, the products area the rest.
    void FitWindowWidth(int outerWidth);
    // A screen narrower than the window's designed width: the lists and buttons are fitted
    // into the areas' new widths.
    void FitNarrowScreen();

signals:
    // A product was chosen for the ration.
    void ProductChosen(int idProd, const QString &name);
    // Products or measures were deleted: the ration's names may have changed.
    void CatalogueChanged();
    void HelpClicked();
    // The quick search box: a key let go (with the box's text), its text changed, the focus
    // gone elsewhere; and the button of the search dialog.
    void PoiskKeyUp(const QString &text);
    void PoiskChanged();
    void PoiskLeft();
    void PoiskClicked();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int SelectedProductId() const;
    // The arrows moving groups stand left of the help button, never under it.
    void KeepArrowsClear();
    // The import button stands under the tree's right edge, wherever that goes, clear of the
    // group buttons.
    void KeepImportRight();

    std::unique_ptr<Ui::TCataloguePanel> m_ui;
    class TGrupTreeModel *fGroups;
    class TProdListModel *fProducts;
    class TAnchors *fAnchors;
    // Where the help button and the arrows stand as designed.
    int fDesignedHelpX = 0;
    int fDesignedVerhX = 0;
    int fVerhToVniz = 0;
    // A key is down in the group tree: the node it makes current is the user's choice.
    bool fTreeKeyDown = false;
};
