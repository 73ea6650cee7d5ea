#pragma once

#include <QHash>
#include <QObject>

class QWidget;

// Keeps children at their designed distances from the right or bottom edge of their parent
// when the parent changes size, as anchored controls do.
class TAnchors : public QObject {
public:
    enum Edge { Right = 1, Bottom = 2 };
    explicit TAnchors(QObject *owner) : QObject(owner) {}
    // `stretch`: the child grows with the parent at these edges; otherwise it moves with them.
    // A child may stretch at one edge and move with the other, anchored once for each.
    void Anchor(QWidget *child, int edges, bool stretch);
    // Applies the rules of the children of `parent` now. A hidden parent gets its resize
    // event only when shown; code that reads the children's sizes right after resizing a
    // hidden parent (the screen adaptation) calls this first.
    void Apply(QWidget *parent);
    // The distances the children of `parent` now have become the ones kept, after code has
    // placed them anew (the screen adaptation).
    void Retake(QWidget *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Rule {
        int stretch = 0; // edges the child grows with
        int move = 0;    // edges the child moves with
        int right = 0;
        int bottom = 0;
    };
    static void Measure(const QWidget *child, Rule &rule);
    QHash<QWidget *, Rule> fRules;
};
