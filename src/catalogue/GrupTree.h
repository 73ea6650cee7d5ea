#pragma once

#include "Catalogue.h"
#include "Redraw.h"

#include <QHash>
#include <QList>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

// Reading the group tree TVGrup: each node carries its group's id_grup as data and
// naim_grup as text. "Display order" is the order of the nodes from the top, depth first.
namespace GrupTree {

int NodeId(const QTreeWidgetItem *node);
// Number of nodes in the whole tree, groups and subgroups.
int NodeCount(QTreeWidget *tree);
// The first node in display order with this id, or with this text; null when none.
QTreeWidgetItem *FindById(QTreeWidget *tree, int id);
QTreeWidgetItem *FindByText(QTreeWidget *tree, const QString &text);
// The last node in display order; null for an empty tree.
QTreeWidgetItem *LastNode(QTreeWidget *tree);
// Makes the node the selected one and shows it, expanding its group.
void SelectNode(QTreeWidget *tree, QTreeWidgetItem *node);
// Every node in display order: its text and key (tNodes), or the group chooser's text
// "group : subgroup" and key (tChooser).
enum TChoiceText { tNodes, tChooser };
QList<TGrupChoice> Choices(QTreeWidget *tree, TChoiceText text);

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
TGrupPlace Place(QTreeWidget *tree);

} // namespace GrupTree
