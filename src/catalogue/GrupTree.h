#pragma once

#include "Catalogue.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

namespace GrupTree {

// Every node in display order: its text and key (tNodes), or the group chooser's text
// "group : subgroup" and key (tChooser).
enum TChoiceText { tNodes, tChooser };

// The tree around the selected node, as the group dialogs need it when they open.
struct TGrupPlace {
    int id = -1;                   // the selected node's key; -1 with none selected
    QString name;                  // its text
    int parentId = 0;              // its parent's key; 0 for a group
    int childCount = 0;            // its children
    int nodeCount = 0;             // nodes of the whole tree
    int firstGroupChildren = 0;    // children of the first group; 0 without groups
    QHash<int, int> groupChildren; // the number of children of each group, by key
};

} // namespace GrupTree

// The group tree TVGrup for a tree view: each node shows its group's naim_grup and carries its
// id_grup as its data slot (Qt::UserRole). The nodes are plain values, so that painting a
// catalogue of thousands of groups costs what the visible ones cost. "Display order" is the
// order of the nodes from the top, depth first.
class TGrupTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit TGrupTreeModel(QObject *parent = nullptr);

    QModelIndex index(int row, int column,
                      const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The picture every node set afterwards shows beside its text (the window's icon).
    void SetDecoration(const QVariant &decoration);
    // The tree of these nodes, in display order as GrupDisplayOrder gives them, in place of the
    // former one.
    void SetNodes(const QList<TGrupNode> &nodes);
    void SetName(const QModelIndex &node, const QString &name);
    // Exchanges the node with its sibling `step` places away: it leaves its place and comes back
    // at the other, with its subtree and folded, as a node taken out and put back is. Returns
    // the node at its new place; an invalid index when there is no sibling there.
    QModelIndex Move(const QModelIndex &node, int step);

    static int NodeId(const QModelIndex &node);
    static QString Name(const QModelIndex &node);
    // Nodes of the whole tree, groups and subgroups.
    int NodeCount() const { return int(fNodes.size()); }
    // The first node in display order with this key, or with this text; invalid when none.
    QModelIndex FindById(int id) const;
    QModelIndex FindByText(const QString &text) const;
    // The last node in display order; invalid for an empty tree.
    QModelIndex LastNode() const;
    QList<TGrupChoice> Choices(GrupTree::TChoiceText text) const;
    // The tree around the node `selected` (invalid: none selected).
    GrupTree::TGrupPlace Place(const QModelIndex &selected) const;

private:
    struct TNode {
        TGrupRow row;
        int parent = -1;     // position in fNodes; -1 for a group
        QList<int> children; // positions in fNodes, in sibling order
        int rowInParent = 0; // place among its siblings
    };

    QModelIndex IndexOf(int node) const;
    const QList<int> &Siblings(int parent) const;
    // Every node's position in fNodes in display order.
    QList<int> DisplayOrder() const;
    void Renumber(int parent);

    QList<TNode> fNodes;
    QList<int> fTops;
    QVariant fDecoration;
};
