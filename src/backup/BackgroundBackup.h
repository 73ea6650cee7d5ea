#pragma once

#include <QDate>
#include <QObject>
#include <QString>

#include <memory>

class QThread;

// The start's backup (DailyBackup) on a thread of its own: copying and checking a database of a
// large catalogue takes a good part of a second, which the window need not wait for. The thread
// works through connections of its own on the database and in the copies' folder only.
class TBackgroundBackup : public QObject {
    Q_OBJECT
public:
    explicit TBackgroundBackup(QObject *parent = nullptr);
    // Waits for the backup to end: the program does not end in the middle of a copy.
    ~TBackgroundBackup() override;

    void Start(const QString &dbFile, const QDate &today);
    void Wait();

signals:
    // The backup failed; the text says why, in Russian, on one line. Delivered on the thread
    // that made the object.
    void Failed(const QString &text);

private:
    std::unique_ptr<QThread> fThread;
};
