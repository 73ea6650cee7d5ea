/*
 * The catalogue strip of the window: a group tree on the left, the selected group's products on
 * the right, with their buttons and a search box. Selecting a group, by click, by keys or after a
 * change, ends in APaintTVProdExecute, which reloads the product list for the current node and
 * selects its first row, while APaintTVGrupExecute rereads the whole tree and selects the first
 * group. Button handlers open the group and product dialogs and, after an accepted change, repaint
 * the tree or list and select the changed node again. FitWindowWidth and FitNarrowScreen place the
 * controls for the window's width.
 */
#include "UCataloguePanel.h"
#include "ui_UCataloguePanel.h"

#include "Anchors.h"
#include "CatalogueData.h"
#include "DesignScale.h"
#include "Errors.h"
#include "GrupTree.h"
#include "Guard.h"
#include "ListView.h"
#include "Look.h"
#include "ProductImport.h"
#include "ProductModel.h"
#include "Redraw.h"
#include "UDialog.h"
#include "UImport.h"
#include "ULevelGrup.h"
#include "UMessage.h"
#include "UNewGrup.h"
#include "UNewPodgrup.h"
#include "UNewProd.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QStyle>
#include <functional>

namespace {

// Runs a handler when the mouse button is let go over a widget, wherever in it.
class TClickFilter : public QObject {
public:
    // The filter is a child of the widget it watches and goes with it.
    TClickFilter(QWidget *widget, std::function<void()> handler)
        : QObject(widget), fHandler(std::move(handler))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The release goes on to the widget even after an error, or it would stay pressed.
        if (event->type() == QEvent::MouseButtonRelease)
            Guard(fHandler);
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> fHandler;
};

// Makes the node the selected one and shows it, unfolding its group.
void SelectNode(QTreeView *tree, const QModelIndex &node)
{
    // An invalid node, as when a search finds nothing, leaves the selection as it is.
    if (!node.isValid())
        return;
    tree->setCurrentIndex(node);
    tree->scrollTo(node);
}

// Exchanges the selected node with its neighbour `step` places away among its siblings: both
// rows get their new positions together, then the two nodes change places with everything
// below them. Returns the moved node, or an invalid index when there is nothing to exchange
// with.
QModelIndex MoveNode(QTreeView *tree, TGrupTreeModel *groups, int step)
{
    const QModelIndex moved = tree->currentIndex();
    if (!moved.isValid())
        return QModelIndex();
    // Example: moving row 2 up with step -1 gives to = 1, the node above; row 0 moved up or the
    // last row moved down has no sibling there.
    const int from = moved.row();
    const int to = from + step;
    const QModelIndex other = moved.siblingAtRow(to);
    if (!other.isValid())
        return QModelIndex();
    // The stored order is changed before the tree, so a throw from SwapGrupOrder leaves the tree
    // as it was.
    SwapGrupOrder(TGrupTreeModel::NodeId(moved), to, TGrupTreeModel::NodeId(other), from);
    TRedrawOff frozen(tree);
    const QModelIndex placed = groups->Move(moved, step);
    SelectNode(tree, placed);
    return placed;
}

} // namespace

TCataloguePanel::TCataloguePanel(QWidget *parent)
    : QFrame(parent), m_ui(std::make_unique<Ui::TCataloguePanel>())
{
    m_ui->setupUi(this);
    ScaleDesign(this);
    fProducts = new TProdListModel(this);
    ListView::Setup(m_ui->LVProd, fProducts, {300, 87}, false);
    KeepSelectionColours(m_ui->LVProd);
    fGroups = new TGrupTreeModel(this);
    // One icon for every node: a new one per node would have its picture decoded anew.
    fGroups->SetDecoration(style()->standardIcon(QStyle::SP_DirIcon));
    m_ui->TVGrup->setModel(fGroups);
    KeepSelectionColours(m_ui->TVGrup);
    m_ui->TVGrup->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_ui->TVGrup->setIconSize(Scaled(QSize(16, 16)));
    // Every node is one line with the same icon: the view need not measure each of them.
    m_ui->TVGrup->setUniformRowHeights(true);

    // The form's designed places, taken before any resizing, are what KeepArrowsClear measures its
    // shift against.
    fDesignedHelpX = m_ui->XiButton1->x();
    fDesignedVerhX = m_ui->ButVerh->x();
    fVerhToVniz = m_ui->ButVniz->x() - fDesignedVerhX;

    // A taller strip goes to the tree and the product list; the buttons under them keep their
    // distances from the bottom.
    fAnchors = new TAnchors(this);
    fAnchors->Anchor(m_ui->TVGrup, TAnchors::Bottom, true);
    fAnchors->Anchor(m_ui->LVProd, TAnchors::Bottom, true);
    for (QWidget *w : std::initializer_list<QWidget *>{
             m_ui->ButNewGrup1, m_ui->ButEditGrup, m_ui->ButDelGrup, m_ui->ButImport, m_ui->ButvRac,
             m_ui->ButNewProd, m_ui->ButEditProd, m_ui->ButDelProd})
        fAnchors->Anchor(w, TAnchors::Bottom, false);

    // Keys reach TVGrupClick through currentChanged only while fTreeKeyDown is set, so
    // setCurrentIndex calls made by the code do not reload the list again.
    ConnectGuarded(m_ui->TVGrup, &QAbstractItemView::clicked, this, &TCataloguePanel::TVGrupClick);
    // Moving through the tree with the keys shows each group reached, as a click on it does.
    ConnectGuarded(m_ui->TVGrup->selectionModel(), &QItemSelectionModel::currentChanged, this,
                   [this](const QModelIndex &current) {
                       if (current.isValid() && fTreeKeyDown)
                           TVGrupClick();
                   });
    m_ui->TVGrup->installEventFilter(this);
    ConnectGuarded(m_ui->ButVerh, &QToolButton::clicked, this, &TCataloguePanel::ButVerhClick);
    ConnectGuarded(m_ui->ButVniz, &QToolButton::clicked, this, &TCataloguePanel::ButVnizClick);
    ConnectGuarded(m_ui->ButNewGrup1, &QPushButton::clicked, this,
                   &TCataloguePanel::ButNewGrup1Click);
    ConnectGuarded(m_ui->ButEditGrup, &QPushButton::clicked, this,
                   &TCataloguePanel::ButEditGrupClick);
    ConnectGuarded(m_ui->ButDelGrup, &QPushButton::clicked, this,
                   &TCataloguePanel::ButDelGrupClick);
    ConnectGuarded(m_ui->ButImport, &QPushButton::clicked, this, &TCataloguePanel::ButImportClick);
    ConnectGuarded(m_ui->ButNewProd, &QPushButton::clicked, this,
                   &TCataloguePanel::ButNewProdClick);
    ConnectGuarded(m_ui->ButEditProd, &QPushButton::clicked, this,
                   &TCataloguePanel::ButEditProdClick);
    ConnectGuarded(m_ui->ButDelProd, &QPushButton::clicked, this,
                   &TCataloguePanel::ButDelProdClick);
    ConnectGuarded(m_ui->ButvRac, &QPushButton::clicked, this, &TCataloguePanel::ButvRacClick);
    ConnectGuarded(m_ui->LVProd, &QAbstractItemView::doubleClicked, this,
                   &TCataloguePanel::LVProdDblClick);
    ConnectGuarded(m_ui->XiButton1, &QToolButton::clicked, this, &TCataloguePanel::HelpClicked);
    ConnectGuarded(m_ui->EdPoisk, &QLineEdit::textChanged, this, &TCataloguePanel::PoiskChanged);
    ConnectGuarded(m_ui->ButPoisk, &QPushButton::clicked, this, &TCataloguePanel::PoiskClicked);
    m_ui->ButPoisk->setToolTip(QStringLiteral("Расширенный поиск продуктов по базе"));
    m_ui->EdPoisk->installEventFilter(this);
    // A release anywhere in the list, even below the rows, selects the first row when none is
    // selected.
    new TClickFilter(m_ui->LVProd->viewport(), [this] { LVProdClick(); });
    m_ui->LVProd->installEventFilter(this);
}

TCataloguePanel::~TCataloguePanel() = default;

void TCataloguePanel::resizeEvent(QResizeEvent *event)
{
    // The base handler runs first, then both areas are stretched to the new height.
    QFrame::resizeEvent(event);
    // The two areas stand side by side over the whole height of the strip.
    m_ui->Panel_Grup->setGeometry(0, 0, m_ui->Panel_Grup->width(), height());
    m_ui->panel_prod->setGeometry(m_ui->Panel_Grup->width(), 0, m_ui->panel_prod->width(),
                                  height());
}

bool TCataloguePanel::eventFilter(QObject *watched, QEvent *event)
{
    return GuardFilter([&] {
        if (watched == m_ui->EdPoisk) {
            // One PoiskKeyUp per key let go, auto-repeats excluded, with the box's whole text.
            if (event->type() == QEvent::KeyRelease &&
                !static_cast<QKeyEvent *>(event)->isAutoRepeat())
                emit PoiskKeyUp(m_ui->EdPoisk->text());
            // Leaving the box for another control; a message box or another window taking the
            // focus is no exit.
            if (event->type() == QEvent::FocusOut) {
                const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
                if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                    emit PoiskLeft();
            }
        }
        // The flag is set from a key press until its release or the tree losing focus; only in
        // that window does a change of current node reload the list.
        if (watched == m_ui->TVGrup) {
            if (event->type() == QEvent::KeyPress)
                fTreeKeyDown = true;
            else if (event->type() == QEvent::KeyRelease || event->type() == QEvent::FocusOut)
                fTreeKeyDown = false;
        }
        // Each key press goes to both handlers: Delete deletes the product, Enter chooses it. The
        // event still goes on to the list.
        if (watched == m_ui->LVProd && event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            LVProdKeyDown(key);
            LVProdKeyPress(key);
        }
        return QFrame::eventFilter(watched, event);
    });
}

// When Scaled returns its argument unchanged, an outer width of 1000 gives a groups area 480 wide,
// a tree 449 wide and a product area 518 wide.
void TCataloguePanel::FitWindowWidth(int outerWidth)
{
    m_ui->Panel_Grup->resize(outerWidth / 2 - Scaled(20), m_ui->Panel_Grup->height());
    m_ui->TVGrup->resize(m_ui->Panel_Grup->width() - Scaled(31), m_ui->TVGrup->height());
    // The help button's right edge is aligned with the tree's; the arrows and the import button
    // are placed from it afterwards, so this order is needed.
    m_ui->XiButton1->move(m_ui->TVGrup->geometry().right() + 1 - m_ui->XiButton1->width(),
                          m_ui->XiButton1->y());
    KeepArrowsClear();
    KeepImportRight();
    m_ui->panel_prod->setGeometry(m_ui->Panel_Grup->width(), 0,
                                  outerWidth - m_ui->Panel_Grup->width() - Scaled(2), height());
}

void TCataloguePanel::FitNarrowScreen()
{
    const int strip = width();
    m_ui->Panel_Grup->resize(strip / 2 - Scaled(20), m_ui->Panel_Grup->height());
    m_ui->panel_prod->setGeometry(m_ui->Panel_Grup->width(), 0,
                                  strip - m_ui->Panel_Grup->width() - Scaled(2), height());
    // The areas are hidden yet and get their resize events only when shown: their controls
    // take their places for the strip's height now, before some are placed anew.
    m_ui->Panel_Grup->resize(m_ui->Panel_Grup->width(), height());
    fAnchors->Apply(m_ui->Panel_Grup);
    fAnchors->Apply(m_ui->panel_prod);
    // The list gets the product area less 37 wide and less 75 high; the search button and the
    // three product buttons are right-aligned to the list, 10 apart and 12 below it.
    QTableView *products = m_ui->LVProd;
    products->resize(m_ui->panel_prod->width() - Scaled(37),
                     m_ui->panel_prod->height() - Scaled(75));
    m_ui->EdPoisk->resize(m_ui->EdPoisk->width() - Scaled(20), m_ui->EdPoisk->height());
    const int right = products->geometry().right();
    m_ui->ButPoisk->move(right - m_ui->ButPoisk->width() + 1, m_ui->ButPoisk->y());
    const int top = products->geometry().bottom() + 1 + Scaled(12);
    const int gap = Scaled(10);
    m_ui->ButDelProd->move(right - m_ui->ButDelProd->width() + 1, top);
    m_ui->ButEditProd->move(m_ui->ButDelProd->x() - gap - m_ui->ButEditProd->width(), top);
    m_ui->ButNewProd->move(m_ui->ButEditProd->x() - gap - m_ui->ButNewProd->width(), top);
    // The first column takes the list's width less the second column and 40.
    products->setColumnWidth(0, products->width() - products->columnWidth(1) - Scaled(40));
    m_ui->TVGrup->setMinimumWidth(m_ui->Panel_Grup->width() - Scaled(31));
    m_ui->TVGrup->resize(m_ui->Panel_Grup->width() - Scaled(31), m_ui->TVGrup->height());
    m_ui->XiButton1->move(m_ui->TVGrup->geometry().right() + 1 - m_ui->XiButton1->width(),
                          m_ui->XiButton1->y());
    KeepArrowsClear();
    KeepImportRight();
    // A taller window later keeps these places and gives its height to the lists.
    fAnchors->Retake(m_ui->panel_prod);
}

// Example: help at 300 with 340 designed gives a shift of -40; a wider area gives 0, so the arrows
// never pass their designed places to the right.
void TCataloguePanel::KeepArrowsClear()
{
    // In a groups area narrower than designed the arrows move left with the help button, at
    // their designed distance from it.
    const int shift = std::min(0, m_ui->XiButton1->x() - fDesignedHelpX);
    m_ui->ButVerh->move(fDesignedVerhX + shift, m_ui->ButVerh->y());
    m_ui->ButVniz->move(fDesignedVerhX + fVerhToVniz + shift, m_ui->ButVniz->y());
}

// The import button is right-aligned to the tree, unless that would put it less than 8 past the
// delete-group button's right edge.
void TCataloguePanel::KeepImportRight()
{
    // Never over the group buttons, whose texts may have widened them.
    const int clear = m_ui->ButDelGrup->geometry().right() + 1 + Scaled(8);
    m_ui->ButImport->move(
        std::max(clear, m_ui->TVGrup->geometry().right() + 1 - m_ui->ButImport->width()),
        m_ui->ButImport->y());
}

// Rereads every group, selects the first top-level node and shows its products; with no groups,
// the list is painted for key -1.
void TCataloguePanel::APaintTVGrupExecute()
{
    fGroups->SetNodes(GrupDisplayOrder(ReadGrupRows()));
    if (fGroups->rowCount() > 0) {
        m_ui->TVGrup->setCurrentIndex(fGroups->index(0, 0));
        TVGrupClick();
    } else {
        APaintTVProdExecute();
    }
}

// The chooser's "group : subgroup" texts, with the current node's key preselected, -1 when none is
// selected.
void TCataloguePanel::APaintCBGrupExecute()
{
    fNewProd->SetGroups(fGroups->Choices(GrupTree::tChooser), SelectedGroupId());
}

QList<TGrupChoice> TCataloguePanel::GroupNodes() const
{
    return fGroups->Choices(GrupTree::tNodes);
}

int TCataloguePanel::SelectedGroupId() const
{
    const QModelIndex node = m_ui->TVGrup->currentIndex();
    return node.isValid() ? TGrupTreeModel::NodeId(node) : -1;
}

// An unknown key leaves the current node as it is; the list is repainted either way.
void TCataloguePanel::ShowGroup(int id)
{
    if (const QModelIndex node = fGroups->FindById(id); node.isValid())
        m_ui->TVGrup->setCurrentIndex(node);
    APaintTVProdExecute();
}

// Returns false when the group is not in the tree, or when the product is not in its list, the
// group being selected then anyway.
bool TCataloguePanel::ShowProduct(int idGrup, int idProd)
{
    const QModelIndex node = fGroups->FindById(idGrup);
    if (!node.isValid())
        return false;
    SelectNode(m_ui->TVGrup, node);
    TVGrupClick();
    const int row = fProducts->RowOf(idProd);
    if (row < 0)
        return false;
    ListView::Select(m_ui->LVProd, row);
    m_ui->LVProd->scrollTo(fProducts->index(row, 0));
    return true;
}

void TCataloguePanel::TVGrupClick()
{
    APaintTVProdExecute();
}

void TCataloguePanel::ButVerhClick()
{
    MoveNode(m_ui->TVGrup, fGroups, -1);
    m_ui->TVGrup->setFocus();
}

void TCataloguePanel::ButVnizClick()
{
    // Only a top-level group moved down reloads the list; moving up never does.
    const QModelIndex moved = MoveNode(m_ui->TVGrup, fGroups, +1);
    if (moved.isValid() && !moved.parent().isValid())
        TVGrupClick();
    m_ui->TVGrup->setFocus();
}

void TCataloguePanel::ButNewGrup1Click()
{
    QTreeView *tree = m_ui->TVGrup;
    if (fLevelGrup->exec() != QDialog::Accepted)
        return;
    // Item 0 adds a top-level group and selects the last node; otherwise a subgroup is added under
    // the current node, which must exist, and found again by its text, the first node in display
    // order with that text.
    if (fLevelGrup->ItemIndex() == 0) {
        if (fNewGrup->OpenForNew(fGroups->Place(tree->currentIndex())) == QDialog::Accepted) {
            APaintTVGrupExecute();
            SelectNode(tree, fGroups->LastNode());
            TVGrupClick();
        }
    } else if (tree->currentIndex().isValid()) {
        if (fNewPodgrup->OpenForNew(fGroups->Place(tree->currentIndex())) == QDialog::Accepted) {
            APaintTVGrupExecute();
            SelectNode(tree, fGroups->FindByText(fNewPodgrup->Name()));
            TVGrupClick();
        }
    }
}

void TCataloguePanel::ButEditGrupClick()
{
    QTreeView *tree = m_ui->TVGrup;
    const QModelIndex node = tree->currentIndex();
    if (!node.isValid())
        return;
    // A subgroup is repainted only when its dialog is accepted and reports a change.
    if (node.parent().isValid()) {
        if (fNewPodgrup->OpenForEdit(fGroups->Place(node)) == QDialog::Accepted &&
            fNewPodgrup->Changed()) {
            APaintTVGrupExecute();
            SelectNode(tree, fGroups->FindByText(fNewPodgrup->Name()));
            TVGrupClick();
        }
        return;
    }
    // Held over the dialog's own event loop.
    const QPersistentModelIndex edited(node);
    // Renamed changes only the node's text in place; Moved rereads the tree with redraws off and
    // selects the group by its new name; Cancel returns the focus to the tree.
    switch (fNewGrup->OpenForEdit(fGroups->Place(node))) {
    case TfNewGrup::Renamed:
        fGroups->SetName(edited, fNewGrup->Name());
        break;
    case TfNewGrup::Moved: {
        TRedrawOff frozen(tree);
        APaintTVGrupExecute();
        SelectNode(tree, fGroups->FindByText(fNewGrup->Name()));
        TVGrupClick();
        break;
    }
    case TfNewGrup::CancelButton:
        tree->setFocus();
        break;
    default:
        break;
    }
}

void TCataloguePanel::ButDelGrupClick()
{
    const QModelIndex node = m_ui->TVGrup->currentIndex();
    if (!node.isValid())
        return;
    const bool topLevel = !node.parent().isValid();
    if (fDialog->Ask(QStringLiteral("Удалить группу \"") + TGrupTreeModel::Name(node) +
                         QStringLiteral("\" (все продукты, вход. в состав также будут удалены)? "),
                     window())) {
        // DeleteGrup gets the node's key, whether it is a top-level group, and its row for one, -1
        // for a subgroup.
        DeleteGrup(TGrupTreeModel::NodeId(node), topLevel, topLevel ? node.row() : -1);
        APaintTVGrupExecute();
    }
    // CatalogueChanged is emitted even when the user declines.
    emit CatalogueChanged();
}

void TCataloguePanel::ButImportClick()
{
    // The dialog is found among the panel's direct children by object name and created only once.
    auto *od = findChild<QFileDialog *>(QStringLiteral("ODImport"), Qt::FindDirectChildrenOnly);
    if (!od) {
        // Kept with the panel, so that the next import starts in the folder of the last.
        od = new QFileDialog(this, QStringLiteral("Импорт продуктов"), QDir::homePath());
        od->setObjectName(QStringLiteral("ODImport"));
        od->setFileMode(QFileDialog::ExistingFile);
        od->setNameFilters({QStringLiteral("Таблицы (*.csv *.txt *.tsv *.xls *.xlsx *.ods)"),
                            QStringLiteral("Все файлы (*)")});
    }
    if (od->exec() != QDialog::Accepted || od->selectedFiles().isEmpty())
        return;
    const QString file = od->selectedFiles().constFirst();
    // Failures to read the file come out of ReadImportFile; a plan error is thrown with the file's
    // name before any preview.
    const TImportPlan plan = PlanImport(ReadImportFile(file), ReadImportCatalogue());
    if (!plan.error.isEmpty())
        throw EAppError(
            QStringLiteral("Файл «%1» не импортирован. ").arg(QFileInfo(file).fileName()) +
            plan.error);
    TfImport preview(window());
    // When Open returns 0, the tree is not reread and no change is announced.
    if (preview.Open(plan, QFileInfo(file).fileName(), OuterRect(window())) == 0)
        return;
    APaintTVGrupExecute();
    emit CatalogueChanged();
}

void TCataloguePanel::APaintTVProdExecute()
{
    // With no current node the first top-level group's products are shown, without making it
    // current.
    QModelIndex node = m_ui->TVGrup->currentIndex();
    if (!node.isValid() && fGroups->rowCount() > 0)
        node = fGroups->index(0, 0);
    fProducts->SetRows(ProductsOfGroup(node.isValid() ? TGrupTreeModel::NodeId(node) : -1));
    m_ui->LVProd->scrollToTop();
    if (fProducts->rowCount() > 0)
        ListView::Select(m_ui->LVProd, 0);
}

void TCataloguePanel::ButNewProdClick()
{
    // The chooser is filled first, so the dialog lists the current groups; the list is repainted
    // whatever the dialog's outcome.
    APaintCBGrupExecute();
    fNewProd->OpenForNew();
    APaintTVProdExecute();
}

void TCataloguePanel::NewProductWithValues(const TNutrients &per100)
{
    TProduct preset;
    preset.kkal = per100.kkal;
    preset.bel = per100.bel;
    preset.zir = per100.zir;
    preset.ugl = per100.ugl;
    // The nutrients come in preset; the list is repainted only when the dialog is accepted.
    APaintCBGrupExecute();
    if (fNewProd->OpenForNew(preset) == QDialog::Accepted)
        TVGrupClick();
}

void TCataloguePanel::ButEditProdClick()
{
    const int row = ListView::Selected(m_ui->LVProd);
    if (row < 0)
        return;
    // A product that is gone meanwhile is not edited; the list is painted without it.
    const std::optional<TProduct> product = ReadProduct(SelectedProductId());
    if (!product) {
        APaintTVProdExecute();
        return;
    }
    APaintCBGrupExecute();
    if (fNewProd->OpenForEdit(*product, ListView::SubItem(m_ui->LVProd, row, 0)) ==
        QDialog::Accepted)
        TVGrupClick();
}

void TCataloguePanel::ButDelProdClick()
{
    if (ListView::Selected(m_ui->LVProd) < 0)
        return;
    // Deleted without asking; the list is repainted and the change announced.
    DeleteProduct(SelectedProductId());
    APaintTVProdExecute();
    emit CatalogueChanged();
}

int TCataloguePanel::SelectedProductId() const
{
    const int row = ListView::Selected(m_ui->LVProd);
    // -1 when no row is selected.
    return row < 0 ? -1 : fProducts->At(row).id;
}

void TCataloguePanel::LVProdClick()
{
    if (ListView::Selected(m_ui->LVProd) < 0 && fProducts->rowCount() > 0)
        ListView::Select(m_ui->LVProd, 0);
}

void TCataloguePanel::LVProdKeyPress(QKeyEvent *event)
{
    // Enter on a selected row chooses the product, as a double click does.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        ListView::Selected(m_ui->LVProd) >= 0)
        ButvRacClick();
}

void TCataloguePanel::LVProdKeyDown(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Delete)
        ButDelProdClick();
}

void TCataloguePanel::ButvRacClick()
{
    const int row = ListView::Selected(m_ui->LVProd);
    // Emits the selected product's key and name; nothing without a selection.
    if (row >= 0)
        emit ProductChosen(fProducts->At(row).id, fProducts->At(row).name);
}

void TCataloguePanel::LVProdDblClick()
{
    ButvRacClick();
}
