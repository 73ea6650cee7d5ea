/*
 * Keeps, for each anchored child, its gaps to the parent's right and bottom edges, measured at
 * anchoring. Anchor records the edges and installs the filter on the parent, whose resize events
 * then call Apply to move or stretch that parent's children. Retake measures the gaps again after
 * code has placed the children anew.
 */
#include "Anchors.h"

#include <QEvent>
#include <QWidget>

void TAnchors::Measure(const QWidget *child, Rule &rule)
{
    const QWidget *parent = child->parentWidget();
    const QRect g = child->geometry();
    // QRect::right() is left + width - 1. Example: parent 400 wide, child at left 300 with width
    // 80: right() is 379, so the gap is 400 - 379 - 1 = 20.
    rule.right = parent->width() - g.right() - 1;
    rule.bottom = parent->height() - g.bottom() - 1;
}

void TAnchors::Anchor(QWidget *child, int edges, bool stretch)
{
    Rule &rule = fRules[child];
    (stretch ? rule.stretch : rule.move) |= edges;
    Measure(child, rule);
    child->parentWidget()->installEventFilter(this);
}

void TAnchors::Retake(QWidget *parent)
{
    for (auto it = fRules.begin(); it != fRules.end(); ++it)
        if (it.key()->parentWidget() == parent)
            Measure(it.key(), it.value());
}

bool TAnchors::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && watched->isWidgetType())
        Apply(static_cast<QWidget *>(watched));
    return false;
}

void TAnchors::Apply(QWidget *parent)
{
    for (auto it = fRules.cbegin(); it != fRules.cend(); ++it) {
        QWidget *child = it.key();
        if (child->parentWidget() != parent)
            continue;
        const Rule &r = it.value();
        QRect g = child->geometry();
        // Continuing the example at parent width 500: right is 480, and a moving child gets left
        // 400, keeping its gap of 20.
        const int right = parent->width() - r.right;
        if (r.stretch & Right)
            g.setWidth(right - g.left());
        else if (r.move & Right)
            g.moveLeft(right - g.width());
        const int bottom = parent->height() - r.bottom;
        if (r.stretch & Bottom)
            g.setHeight(bottom - g.top());
        else if (r.move & Bottom)
            g.moveTop(bottom - g.height());
        child->setGeometry(g);
    }
}
