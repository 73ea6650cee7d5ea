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
    Wait();
    fFailure.clear();
    fThread.reset(QThread::create([this, dbFile, today] {
        try {
            DailyBackup(dbFile, today);
        } catch (const EAppError &e) {
            fFailure = QStringLiteral("Резервная копия не записана. ") + e.Message().simplified();
        } catch (const std::exception &e) {
            fFailure = QStringLiteral("Резервная копия не записана. ") +
                       QString::fromUtf8(e.what()).simplified();
        }
    }));
    // Read once the thread has ended, on this object's thread.
    connect(fThread.get(), &QThread::finished, this, [this] {
        if (!fFailure.isEmpty())
            emit Failed(fFailure);
    });
    fThread->start();
}

void TBackgroundBackup::Wait()
{
    if (fThread)
        fThread->wait();
}
