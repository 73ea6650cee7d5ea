/*
 * Sets up dialog frames and measures the window manager's frame. FixedDialogFrame and
 * BareDialogFrame change window flags when a window is made; the bare one adds a border of its
 * own, which an event filter keeps the size of the box. FrameMargins tries, in order, the margins
 * Qt already knows, an answer from an X11 window manager through xcb, the frame of another visible
 * top-level window, and then zero; a frameless window has zero margins.
 */
#include "WindowFrame.h"

#include <QDeadlineTimer>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <xcb/xcb.h>

namespace {

// Clears every frame-button hint before adding the wanted ones; with CustomizeWindowHint the
// window manager is asked for just these.
void SetButtons(QWidget *window, Qt::WindowFlags buttons)
{
    Qt::WindowFlags flags = window->windowFlags();
    flags &= ~(Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint |
               Qt::WindowContextHelpButtonHint | Qt::WindowSystemMenuHint);
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint | buttons;
    window->setWindowFlags(flags);
}

// --- Asking an X11 window manager -----------------------------------------------------------
// A window manager that follows the desktop conventions tells the frame it would give a window
// not yet shown (_NET_REQUEST_FRAME_EXTENTS): without it the first placement of a dialog misses
// the frame, and the dialog comes out half a title bar too high.

template <class T> using TReply = std::unique_ptr<T, decltype(&std::free)>;

// only_if_exists is false, so the atom is created when absent; a failed request yields
// XCB_ATOM_NONE.
xcb_atom_t Atom(xcb_connection_t *c, const char *name)
{
    const TReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, false, std::strlen(name), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// QMargins takes left, top, right, bottom, so the property's second and third values swap places.
std::optional<QMargins> FrameExtents(xcb_connection_t *c, xcb_window_t window, xcb_atom_t extents)
{
    const TReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            c, xcb_get_property(c, false, window, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr),
        &std::free);
    // A set property holds exactly four 32-bit values, 16 bytes; anything else counts as no
    // answer.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    const auto *v = static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
    // Left, right, top, bottom.
    return QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
}

bool Supported(xcb_connection_t *c, xcb_window_t root, xcb_atom_t atom)
{
    const xcb_atom_t supported = Atom(c, "_NET_SUPPORTED");
    const TReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(
            c, xcb_get_property(c, false, root, supported, XCB_ATOM_ATOM, 0, 4096), nullptr),
        &std::free);
    if (!reply || reply->format != 32)
        return false;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    // The length is in bytes, four per atom.
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(atoms, atoms + count, atom) != atoms + count;
}

std::optional<QMargins> AskWindowManager(QWindow *window)
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return std::nullopt;
    xcb_connection_t *c = x11->connection();
    // winId() creates the native window if there is none yet, so the property can be asked for
    // before the first showing.
    const xcb_window_t id = xcb_window_t(window->winId());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t extents = Atom(c, "_NET_FRAME_EXTENTS");
    // A window the manager has already framed carries the property, and then no request is sent.
    if (std::optional<QMargins> known = FrameExtents(c, id, extents))
        return known;
    const xcb_atom_t request = Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    if (request == XCB_ATOM_NONE || !Supported(c, root, request))
        return std::nullopt;
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = id;
    event.type = request;
    xcb_send_event(c, false, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&event));
    xcb_flush(c);
    // The answer is a property the window manager sets, usually within a millisecond.
    const QDeadlineTimer deadline(200);
    // Polls every 2 ms for at most 200 ms; if no answer comes, FrameMargins falls back to other
    // windows.
    while (!deadline.hasExpired()) {
        if (std::optional<QMargins> answered = FrameExtents(c, id, extents))
            return answered;
        QThread::msleep(2);
    }
    return std::nullopt;
}

// Keeps a box's border on its edges when the box grows to fit its text.
class TFollowSize : public QObject {
public:
    // Parented to the border, so the filter is deleted along with it.
    explicit TFollowSize(QFrame *border) : QObject(border), fBorder(border) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            fBorder->setGeometry(static_cast<QWidget *>(watched)->rect());
        // Returning false lets the box still handle its own resize.
        return false;
    }

private:
    QFrame *fBorder;
};

} // namespace

void FixedDialogFrame(QWidget *dialog)
{
    SetButtons(dialog, Qt::WindowCloseButtonHint);
}

void BareDialogFrame(QWidget *box)
{
    box->setWindowFlags(box->windowFlags() | Qt::FramelessWindowHint);
    auto *border = new QFrame(box);
    border->setObjectName(QStringLiteral("Border"));
    border->setFrameStyle(QFrame::Box | QFrame::Plain);
    border->setGeometry(box->rect());
    // Lowered beneath the box's other children so that it does not cover them.
    border->lower();
    box->installEventFilter(new TFollowSize(border));
}

QMargins FrameMargins(QWidget *window)
{
    if (window->windowFlags() & Qt::FramelessWindowHint)
        return {};
    // Creates the native window, so that windowHandle() is not null.
    window->winId();
    QWindow *handle = window->windowHandle();
    // Known once the window was shown.
    const QMargins own = handle->frameMargins();
    if (!own.isNull())
        return own;
    if (std::optional<QMargins> asked = AskWindowManager(handle))
        return *asked;
    for (QWindow *other : QGuiApplication::topLevelWindows())
        if (other != handle && other->isVisible() && !other->frameMargins().isNull())
            return other->frameMargins();
    return {};
}
