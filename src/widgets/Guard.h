#pragma once

#include <QObject>
#include <exception>
#include <type_traits>
#include <utility>

class QString;

// The general error report: the standard error box titled "Сытомир" with the error's text.
void ShowErrorReport(const QString &message);
// The general error report of an error that ended a handler.
void ReportError(const std::exception &error);

// Runs a handler of ours at the place where Qt calls into our code. An error the handler
// raises ends it there and goes to the general error report; it never unwinds through Qt's
// own frames, which Qt does not allow and which would leave a button, a list or an event loop
// half-way through what it was doing. The program goes on. True when the handler ran to its
// end.
template <class Handler> bool Guard(Handler &&handler)
{
    try {
        handler();
        return true;
    } catch (const std::exception &e) {
        ReportError(e);
        return false;
    }
}

// An event filter's body, which returns whether it took the event. An event whose handler
// raised counts as taken, so that the window does not act on it a second time (Enter in a field
// could press a default button that runs the handler which just failed).
template <class Filter> bool GuardFilter(Filter &&filter)
{
    bool taken = true;
    Guard([&] { taken = filter(); });
    return taken;
}

namespace GuardDetail {

// A slot's parameters, read from its type, so that the guarded call takes exactly them and Qt
// matches it against the signal as it would the slot itself.
template <class... A> struct TArgs {
    template <class Call> static auto Wrap(Call call)
    {
        return [call = std::move(call)](A... args) mutable { Guard([&] { call(args...); }); };
    }
};

template <class F> struct TSignature;
template <class R, class C, class... A> struct TSignature<R (C::*)(A...)> {
    using Args = TArgs<A...>;
};
template <class R, class C, class... A> struct TSignature<R (C::*)(A...) const> {
    using Args = TArgs<A...>;
};

template <class Receiver, class Slot> auto Wrap(Receiver *receiver, Slot slot)
{
    if constexpr (std::is_member_function_pointer_v<Slot>)
        return TSignature<Slot>::Args::Wrap(
            [receiver, slot](auto &&...args) { (receiver->*slot)(args...); });
    else
        return TSignature<decltype(&Slot::operator())>::Args::Wrap(std::move(slot));
}

} // namespace GuardDetail

// QObject::connect with the slot (a member function of `receiver`, or a lambda that lives as
// long as `receiver`) run under Guard. Every connection of the program's windows is made with
// it, so that an error from any handler is reported where the handler was entered.
template <class Sender, class Signal, class Receiver, class Slot>
QMetaObject::Connection ConnectGuarded(Sender *sender, Signal signal, Receiver *receiver, Slot slot)
{
    return QObject::connect(sender, signal, receiver, GuardDetail::Wrap(receiver, std::move(slot)));
}
