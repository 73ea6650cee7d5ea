/*
 * Presents the group tree as a Qt item model over a flat list of nodes. Each node keeps its
 * parent's position (-1 for a top group), its children's positions and its own row among its
 * siblings. fTops lists the top groups. An index's internal id is the node's position in that
 * list, so an index follows its node when rows move. SetNodes rebuilds everything from nodes in
 * display order, and Move reorders one sibling list. DisplayOrder walks the lists depth first for
 * the lookups, the chooser items and Place.
 */
#include "GrupTree.h"

TGrupTreeModel::TGrupTreeModel(QObject *parent) : QAbstractItemModel(parent) {}

QModelIndex TGrupTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    // An index from another model, a column other than 0, or a negative row gives an invalid
    // index.
    if (column != 0 || row < 0 || (parent.isValid() && parent.model() != this))
        return QModelIndex();
    const QList<int> &siblings = Siblings(parent.isValid() ? int(parent.internalId()) : -1);
    return row < siblings.size() ? createIndex(row, 0, quintptr(siblings.at(row))) : QModelIndex();
}

QModelIndex TGrupTreeModel::parent(const QModelIndex &child) const
{
    // The parent comes from the node's stored parent position; a top group's parent is the invalid
    // root.
    return child.isValid() ? IndexOf(fNodes.at(int(child.internalId())).parent) : QModelIndex();
}

int TGrupTreeModel::rowCount(const QModelIndex &parent) const
{
    // Only column 0 has children.
    if (parent.column() > 0)
        return 0;
    return int(Siblings(parent.isValid() ? int(parent.internalId()) : -1).size());
}

int TGrupTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant TGrupTreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return fNodes.at(int(index.internalId())).row.name;
    case Qt::DecorationRole:
        return fDecoration;
    case Qt::UserRole:
        // NodeId reads the group's key back through this role.
        return fNodes.at(int(index.internalId())).row.id;
    default:
        return QVariant();
    }
}

Qt::ItemFlags TGrupTreeModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void TGrupTreeModel::SetDecoration(const QVariant &decoration)
{
    fDecoration = decoration;
}

void TGrupTreeModel::SetNodes(const QList<TGrupNode> &nodes)
{
    beginResetModel();
    fNodes.clear();
    fTops.clear();
    fNodes.reserve(nodes.size());
    QList<int> last; // the latest node of each depth
    for (const TGrupNode &n : nodes) {
        const int at = int(fNodes.size());
        // The parent is the latest node one level up. Levels 0, 1, 1, 0 give nodes 1 and 2 under
        // node 0, and node 3 at the top. The input must start at level 0 and go at most one level
        // deeper per node, or `last.at` is out of range.
        const int parent = n.level == 0 ? -1 : last.at(n.level - 1);
        // The row in the parent is the number of siblings already placed.
        fNodes.append({n.row, parent, {}, int(Siblings(parent).size())});
        (parent < 0 ? fTops : fNodes[parent].children).append(at);
        // Entries deeper than this node are dropped, so a later node cannot attach to a subtree
        // that has already ended.
        last.resize(n.level);
        last.append(at);
    }
    endResetModel();
}

void TGrupTreeModel::SetName(const QModelIndex &node, const QString &name)
{
    if (!node.isValid())
        return;
    // Only the model's copy of the name changes; nothing is stored.
    fNodes[int(node.internalId())].row.name = name;
    emit dataChanged(node, node);
}

QModelIndex TGrupTreeModel::Move(const QModelIndex &node, int step)
{
    if (!node.isValid())
        return QModelIndex();
    const int moved = int(node.internalId());
    const int parent = fNodes.at(moved).parent;
    const int from = node.row();
    const int to = from + step;
    // A step past either end moves nothing and gives an invalid index.
    if (to < 0 || to >= Siblings(parent).size())
        return QModelIndex();
    const QModelIndex above = IndexOf(parent);
    QList<int> &siblings = parent < 0 ? fTops : fNodes[parent].children;
    // Out and in again rather than moved in one step: the view forgets which nodes of the
    // subtree were unfolded, as it always did with a node taken out and put back.
    beginRemoveRows(above, from, from);
    siblings.removeAt(from);
    // Rows are renumbered before each end signal, so the view sees rows that match the lists.
    Renumber(parent);
    endRemoveRows();
    beginInsertRows(above, to, to);
    siblings.insert(to, moved);
    Renumber(parent);
    endInsertRows();
    return IndexOf(moved);
}

int TGrupTreeModel::NodeId(const QModelIndex &node)
{
    return node.data(Qt::UserRole).toInt();
}

QString TGrupTreeModel::Name(const QModelIndex &node)
{
    return node.data(Qt::DisplayRole).toString();
}

QModelIndex TGrupTreeModel::FindById(int id) const
{
    // With duplicate keys or names, the first node in display order wins.
    for (int n : DisplayOrder())
        if (fNodes.at(n).row.id == id)
            return IndexOf(n);
    return QModelIndex();
}

QModelIndex TGrupTreeModel::FindByText(const QString &text) const
{
    for (int n : DisplayOrder())
        if (fNodes.at(n).row.name == text)
            return IndexOf(n);
    return QModelIndex();
}

QModelIndex TGrupTreeModel::LastNode() const
{
    const QList<int> order = DisplayOrder();
    // This is the last child of the last group, or that group itself when it has none.
    return order.isEmpty() ? QModelIndex() : IndexOf(order.last());
}

QList<TGrupChoice> TGrupTreeModel::Choices(GrupTree::TChoiceText text) const
{
    QList<TGrupChoice> choices;
    choices.reserve(fNodes.size());
    for (int n : DisplayOrder()) {
        const TNode &node = fNodes.at(n);
        const QString shown =
            text == GrupTree::tNodes
                ? node.row.name
                : GroupChooserText(node.parent < 0 ? QString() : fNodes.at(node.parent).row.name,
                                   node.row.name);
        choices.append({shown, node.row.id});
    }
    return choices;
}

GrupTree::TGrupPlace TGrupTreeModel::Place(const QModelIndex &selected) const
{
    GrupTree::TGrupPlace place;
    place.nodeCount = NodeCount();
    if (!fTops.isEmpty())
        place.firstGroupChildren = int(fNodes.at(fTops.first()).children.size());
    for (int g : fTops) {
        const TNode &group = fNodes.at(g);
        // groupChildren is keyed by group key, and the first group with a given key keeps its
        // count.
        if (!place.groupChildren.contains(group.row.id))
            place.groupChildren.insert(group.row.id, int(group.children.size()));
    }
    if (selected.isValid()) {
        const TNode &node = fNodes.at(int(selected.internalId()));
        place.id = node.row.id;
        place.name = node.row.name;
        // A top group reports parent 0, matching the stored parent column.
        place.parentId = node.parent < 0 ? 0 : fNodes.at(node.parent).row.id;
        place.childCount = int(node.children.size());
    }
    return place;
}

QModelIndex TGrupTreeModel::IndexOf(int node) const
{
    // A negative position stands for the root and gives an invalid index.
    return node < 0 ? QModelIndex() : createIndex(fNodes.at(node).rowInParent, 0, quintptr(node));
}

const QList<int> &TGrupTreeModel::Siblings(int parent) const
{
    return parent < 0 ? fTops : fNodes.at(parent).children;
}

QList<int> TGrupTreeModel::DisplayOrder() const
{
    QList<int> order;
    order.reserve(fNodes.size());
    // Each entry holds a sibling list and the next position in it. Pushing a node's children right
    // after it is emitted gives pre-order. `next` is advanced before the append, which may move
    // the entries.
    QList<std::pair<const QList<int> *, int>> stack{{&fTops, 0}};
    while (!stack.isEmpty()) {
        auto &[siblings, next] = stack.last();
        if (next >= siblings->size()) {
            stack.removeLast();
            continue;
        }
        const int n = siblings->at(next++);
        order.append(n);
        stack.append({&fNodes.at(n).children, 0});
    }
    return order;
}

void TGrupTreeModel::Renumber(int parent)
{
    const QList<int> &siblings = Siblings(parent);
    // This keeps each node's rowInParent equal to its position in its sibling list, which IndexOf
    // relies on.
    for (int i = 0; i < siblings.size(); ++i)
        fNodes[siblings.at(i)].rowInParent = i;
}
