#include "Look.h"

#include <QLabel>
#include <QPalette>
#include <QWidget>

void KeepSelectionColours(QWidget *view)
{
    QPalette palette = view->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    view->setPalette(palette);
}

void SetFittedText(QLabel *label, const QString &text)
{
    const QString shown =
        label->fontMetrics().elidedText(text, Qt::ElideMiddle, label->contentsRect().width());
    label->setText(shown);
    label->setToolTip(shown == text ? QString() : text);
}
