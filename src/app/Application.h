#pragma once

#include "Guard.h"

#include <QApplication>
#include <functional>

// The application object. Every handler of ours reports its own errors (Guard); the event
// dispatch is only the last resort for one that was missed, and the program then goes on.
class TApplication : public QApplication {
public:
    TApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

    // Runs a handler outside the event loop (the creation handlers at start-up) under the same
    // rule as the handlers inside it.
    static void Dispatch(const std::function<void()> &handler);
    // Loads Qt's own Russian texts for standard dialogs and buttons.
    void LoadTranslations();
};
