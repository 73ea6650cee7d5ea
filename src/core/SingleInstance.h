#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

// One copy of the program per folder: two copies on one database would overwrite each other's
// saved rations and lock each other out. The first copy holds a lock file beside the database
// and listens on a local socket named after the folder; a later start on the same folder
// calls it to the front and ends. A lock left by a copy that crashed does not count.
class TSingleInstance : public QObject {
    Q_OBJECT
public:
    explicit TSingleInstance(const QString &folder, QObject *parent = nullptr);

    // True when this copy is the one to run. False when another copy runs on the folder; it
    // has then been asked to come to the front.
    bool Claim();

    // The name of the local socket of the copy running on `folder`.
    static QString ServerName(const QString &folder);

Q_SIGNALS:
    // A later start on the same folder asks this copy to show its window.
    void Raise();

private:
    void Accept();
    void CallRunning();

    QString fFolder;
    QLockFile fLock;
    QLocalServer fServer;
};
