/*
 * Three separate helpers for how widgets look: an application-wide event filter that turns focus
 * frames on at a window's first key press, a palette change that keeps selection colours when a
 * view loses focus, and middle elision of a label's text with the whole text as its tool tip. The
 * filter is created only while none exists and is owned by the application object.
 */
#include "Look.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QWidget>

namespace {

class TFocusFromFirstKey : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        auto *focus = static_cast<QWidget *>(watched);
        QWidget *window = focus->window();
        // The flag is what styles test before drawing focus frames; once it is set, later key
        // presses in that window pass straight through.
        if (!window->testAttribute(Qt::WA_KeyboardFocusChange)) {
            window->setAttribute(Qt::WA_KeyboardFocusChange);
            focus->update();
            if (auto *area = qobject_cast<QAbstractScrollArea *>(focus))
                area->viewport()->update();
        }
        return false;
    }
};

} // namespace

void ShowFocusFromFirstKey()
{
    static QPointer<TFocusFromFirstKey> filter;
    if (filter)
        return;
    filter = new TFocusFromFirstKey(qApp);
    qApp->installEventFilter(filter);
}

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
