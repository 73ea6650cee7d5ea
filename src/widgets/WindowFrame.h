#pragma once

#include <QMargins>

class QWidget;

// Frame buttons. A fixed-size dialog gets a title and a close button only: minimising or
// maximising a modal dialog of a fixed size makes no sense. A box that is answered with its
// own buttons (the message and question boxes, the busy window of a report) gets no window
// frame at all, and so no frame buttons whatever the window manager would add to a title bar;
// it draws a thin border of its own. Called once, when the window is made.
void FixedDialogFrame(QWidget *dialog);
void BareDialogFrame(QWidget *box);

// The width of the window manager's frame on each side of a top-level window, also before the
// window was ever shown: the window manager is asked for the frame it will give the window,
// where it can tell; otherwise the frame of a window already shown stands in for it.
QMargins FrameMargins(QWidget *window);
