#include "GrupTree.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace GrupTree {

int NodeId(const QTreeWidgetItem *node)
{
    return node->data(0, Qt::UserRole).toInt();
}

int NodeCount(QTreeWidget *tree)
{
    int count = 0;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        ++count;
    return count;
}

QTreeWidgetItem *FindById(QTreeWidget *tree, int id)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if (NodeId(*it) == id)
            return *it;
    return nullptr;
}

QTreeWidgetItem *FindByText(QTreeWidget *tree, const QString &text)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->text(0) == text)
            return *it;
    return nullptr;
}

QTreeWidgetItem *LastNode(QTreeWidget *tree)
{
    QTreeWidgetItem *last = nullptr;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        last = *it;
    return last;
}

void SelectNode(QTreeWidget *tree, QTreeWidgetItem *node)
{
    if (!node)
        return;
    tree->setCurrentItem(node);
    tree->scrollToItem(node);
}

QList<TGrupChoice> Choices(QTreeWidget *tree, TChoiceText text)
{
    QList<TGrupChoice> choices;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const QTreeWidgetItem *node = *it;
        const QString shown =
            text == tNodes ? node->text(0)
                           : GroupChooserText(node->parent() ? node->parent()->text(0) : QString(),
                                              node->text(0));
        choices.append({shown, NodeId(node)});
    }
    return choices;
}

TGrupPlace Place(QTreeWidget *tree)
{
    TGrupPlace place;
    place.nodeCount = NodeCount(tree);
    if (tree->topLevelItemCount() > 0)
        place.firstGroupChildren = tree->topLevelItem(0)->childCount();
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *group = tree->topLevelItem(i);
        if (!place.groupChildren.contains(NodeId(group)))
            place.groupChildren.insert(NodeId(group), group->childCount());
    }
    if (const QTreeWidgetItem *node = tree->currentItem()) {
        place.id = NodeId(node);
        place.name = node->text(0);
        place.parentId = node->parent() ? NodeId(node->parent()) : 0;
        place.childCount = node->childCount();
    }
    return place;
}

} // namespace GrupTree
