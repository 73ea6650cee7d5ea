#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <memory>

// The office's process, headless, with a private profile, listening for UNO connections on a
// pipe of its own. It runs in a process group of its own, ended as a whole: by End(), by the
// destructor, and when this program ends in any way, killed included — a small watcher shell
// sees its end of a pipe close and ends the group then.
//
// Start() and End() may come from any thread; the Qt process objects live on a thread of
// their own, so that neither the caller's thread nor its event loop matters.
class TOfficeProcess {
public:
    TOfficeProcess();
    ~TOfficeProcess();
    TOfficeProcess(const TOfficeProcess &) = delete;
    TOfficeProcess &operator=(const TOfficeProcess &) = delete;

    // Starts the office with a fresh profile, ending one that runs. EOfficeError when it
    // cannot be started.
    void Start();
    // Ends the office's whole process group and removes its profile; nothing when none runs.
    void End();
    // Whether the office started last still runs.
    bool Running() const;
    // What a UNO client resolves to reach the office's component context.
    QByteArray ConnectUrl() const;
    // Process group of the running office, 0 when none; for checks that it is gone.
    qint64 ProcessGroup() const;

private:
    struct TImpl;
    std::unique_ptr<TImpl> d;
};
