/*
 * Turns flat group rows into the tree's display order and supplies the chooser text, the measures
 * caption and the conversions between grams and kcal. GrupDisplayOrder first groups row indexes by
 * parent key. It then walks them depth first with an explicit stack of sibling lists, so no
 * recursion depth limit applies. Each node is emitted with its depth. For example, rows A(1,
 * parent 0), B(2, parent 1) and C(3, parent 0) give A at 0, B at 1, then C at 0.
 */
#include "Catalogue.h"

#include "Numbers.h"

#include <QHash>

QList<TGrupNode> GrupDisplayOrder(const QList<TGrupRow> &rows)
{
    QHash<int, QList<int>> children; // parent key -> indexes into rows, in sibling order
    for (int i = 0; i < rows.size(); ++i)
        children[rows.at(i).parent].append(i);

    QList<TGrupNode> order;
    order.reserve(rows.size());
    struct Frame {
        const QList<int> *siblings;
        int next;
        int level;
    };
    const QList<int> none;
    const auto top = children.constFind(0);
    // The walk starts at the rows whose parent is 0. When there are none, it starts at the empty
    // `none`, so the loop ends at once. Rows whose parent is never reached from 0 are never
    // visited.
    QList<Frame> stack{{top == children.constEnd() ? &none : &top.value(), 0, 0}};
    while (!stack.isEmpty()) {
        Frame &frame = stack.last();
        if (frame.next >= frame.siblings->size()) {
            stack.removeLast();
            continue;
        }
        // `next` is advanced and `level` copied before the append below, because appending may
        // move the frames and leave `frame` dangling.
        const TGrupRow &row = rows.at(frame.siblings->at(frame.next++));
        const int level = frame.level;
        order.append({row, level});
        // Parent 0 means "no parent": a group with key 0 has no children of its own.
        const auto kids = row.id == 0 ? children.constEnd() : children.constFind(row.id);
        if (kids != children.constEnd())
            stack.append({&kids.value(), 0, level + 1});
    }
    return order;
}

QString GroupChooserText(const QString &parentName, const QString &name)
{
    if (parentName.isNull())
        return name;
    return parentName + QStringLiteral(" : ") + name;
}

QString MeasuresCaption(const QString &productName)
{
    return QStringLiteral("Меры для продукта \"") + productName + QLatin1Char('"');
}

double MeasureKcal(double grams, double kkalPer100)
{
    // For example, 150 g at 200 kcal per 100 g gives 150 * 200 / 100 = 300.
    return grams * kkalPer100 / 100;
}

qint32 MeasureGrams(double kcal, double kkalPer100)
{
    // For example, 50 kcal at 200 kcal per 100 g gives 50 * 100 / 200 = 25 g before RoundEven32.
    return RoundEven32(kcal * 100 / kkalPer100);
}
