/*
 * Runs DailyBackup on a thread of its own and turns any failure into a queued Failed signal.
 */
#include "BackgroundBackup.h"

#include "Backups.h"

#include <QThread>

#include <exception>

TBackgroundBackup::TBackgroundBackup(QObject *parent) : QObject(parent) {}

TBackgroundBackup::~TBackgroundBackup()
{
    Wait();
}

void TBackgroundBackup::Start(const QString &dbFile, const QDate &today)
{
    // Any earlier backup ends first, since reset would otherwise destroy a running thread.
    Wait();
    fThread.reset(QThread::create([this, dbFile, today] {
        QString failure;
        try {
            DailyBackup(dbFile, today);
        } catch (const EAppError &e) {
            failure = e.Message();
        } catch (const std::exception &e) {
            failure = QString::fromUtf8(e.what());
        }
        // Success and an existing copy stay silent; only a failure is reported.
        if (failure.isEmpty())
            return;
        // Said on this object's thread, where the window it reaches lives.
        QMetaObject::invokeMethod(
            this,
            [this, text = QStringLiteral("Резервная копия не записана. ") + failure.simplified()] {
                emit Failed(text);
            },
            Qt::QueuedConnection);
    }));
    fThread->start();
}

void TBackgroundBackup::Wait()
{
    if (fThread)
        fThread->wait();
}
