#include "OfficeProcess.h"

#include "OfficeError.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <atomic>
#include <exception>
#include <signal.h>
#include <unistd.h>

namespace {

// How long an ended office and its watcher may take to be gone.
constexpr int EndTimeoutMs = 5000;

// The office reads the file names it is given in its locale's character set: under a locale
// that is no UTF-8 one (LANG=C, a session without a locale) it cannot open a path outside
// ASCII. It gets a UTF-8 locale then, whatever ours.
QProcessEnvironment OfficeEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QString ctype = env.value(QStringLiteral("LC_ALL"));
    if (ctype.isEmpty())
        ctype = env.value(QStringLiteral("LC_CTYPE"));
    if (ctype.isEmpty())
        ctype = env.value(QStringLiteral("LANG"));
    const QString charset = ctype.section(QLatin1Char('.'), 1).section(QLatin1Char('@'), 0, 0);
    if (charset.compare(QStringLiteral("UTF-8"), Qt::CaseInsensitive) != 0 &&
        charset.compare(QStringLiteral("utf8"), Qt::CaseInsensitive) != 0)
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    return env;
}

// The pipes a killed office leaves behind as socket files in /tmp: ours, and the one it keeps
// against a second office on the same profile, named after the MD5 of the profile's URL in
// UTF-16 (hex digits without leading zeros).
QStringList OfficeSockets(const QByteArray &pipeName, const QByteArray &profileUrl)
{
    const QString prefix = QStringLiteral("/tmp/OSL_PIPE_%1_").arg(::getuid());
    const QString url = QString::fromLatin1(profileUrl);
    QString hash;
    for (char byte : QCryptographicHash::hash(
             QByteArray(reinterpret_cast<const char *>(url.utf16()), url.size() * 2),
             QCryptographicHash::Md5))
        hash += QString::number(quint8(byte), 16);
    return {prefix + QString::fromLatin1(pipeName),
            prefix + QStringLiteral("SingleOfficeIPC_") + hash};
}

} // namespace

struct TOfficeProcess::TImpl {
    // The process objects live here and are touched only here.
    QThread thread;
    QObject home;
    std::unique_ptr<QProcess> office;
    std::unique_ptr<QProcess> watcher;
    std::atomic<qint64> group{0};
    QByteArray connectUrl;
    int starts = 0;

    // Runs `work` on the process objects' thread and hands back what it threw.
    template <typename F> void AtHome(F work)
    {
        if (QThread::currentThread() == &thread) {
            work();
            return;
        }
        std::exception_ptr failure;
        QMetaObject::invokeMethod(
            &home,
            [&] {
                try {
                    work();
                } catch (...) {
                    failure = std::current_exception();
                }
            },
            Qt::BlockingQueuedConnection);
        if (failure)
            std::rethrow_exception(failure);
    }

    void Launch();
    void EndHere();
};

void TOfficeProcess::TImpl::Launch()
{
    EndHere();
    const QString soffice = QStringLiteral(SYTOMIR_OFFICE_PROGRAM "/soffice");
    if (!QFileInfo(soffice).isExecutable())
        throw EOfficeError(QStringLiteral("Не найдена программа %1.").arg(soffice));
    QTemporaryDir profile(QDir::tempPath() + QStringLiteral("/sytomir-office-XXXXXX"));
    if (!profile.isValid())
        throw EOfficeError(QStringLiteral("Не создается временная папка для офиса."));
    const QByteArray pipeName = QStringLiteral("sytomir-%1-%2")
                                    .arg(QCoreApplication::applicationPid())
                                    .arg(++starts)
                                    .toUtf8();
    const QByteArray profileUrl = QUrl::fromLocalFile(profile.path()).toEncoded();

    // The watcher is told the office's process group, then waits for its input to close,
    // which happens when we end the office or when this program ends in any way; it then
    // kills the group and removes the profile. Its own process group keeps a signal to ours
    // from taking it along.
    watcher = std::make_unique<QProcess>();
    watcher->setProgram(QStringLiteral("/bin/sh"));
    watcher->setArguments(
        QStringList{QStringLiteral("-c"),
                    QStringLiteral("profile=$1; shift; read -r group; read -r _; "
                                   "[ -n \"$group\" ] && kill -s KILL -- \"-$group\" 2>/dev/null; "
                                   "rm -rf -- \"$profile\" \"$@\""),
                    QStringLiteral("sytomir-office-watch"), profile.path()} +
        OfficeSockets(pipeName, profileUrl));
    watcher->setStandardOutputFile(QProcess::nullDevice());
    watcher->setStandardErrorFile(QProcess::nullDevice());
    watcher->setChildProcessModifier([] { ::setpgid(0, 0); });
    watcher->start();
    if (!watcher->waitForStarted())
        throw EOfficeError(QStringLiteral("Офис не запустился: %1").arg(watcher->errorString()));
    profile.setAutoRemove(false);

    office = std::make_unique<QProcess>();
    office->setProgram(soffice);
    office->setArguments(
        {QStringLiteral("--headless"), QStringLiteral("--invisible"), QStringLiteral("--norestore"),
         QStringLiteral("--nolockcheck"), QStringLiteral("--nodefault"), QStringLiteral("--nologo"),
         QStringLiteral("-env:UserInstallation=") + QString::fromLatin1(profileUrl),
         QStringLiteral("--accept=pipe,name=%1;urp;").arg(QString::fromLatin1(pipeName))});
    office->setProcessEnvironment(OfficeEnvironment());
    office->setStandardInputFile(QProcess::nullDevice());
    office->setStandardOutputFile(QProcess::nullDevice());
    office->setStandardErrorFile(QProcess::nullDevice());
    office->setChildProcessModifier([] { ::setsid(); });
    office->start();
    if (!office->waitForStarted()) {
        const QString reason = office->errorString();
        EndHere();
        throw EOfficeError(QStringLiteral("Офис не запустился: %1").arg(reason));
    }
    // A session of its own makes the office the leader of its process group.
    group = office->processId();
    watcher->write(QByteArray::number(qint64(group)) + '\n');
    watcher->waitForBytesWritten();
    connectUrl = "uno:pipe,name=" + pipeName + ";urp;StarOffice.ComponentContext";
}

void TOfficeProcess::TImpl::EndHere()
{
    if (const qint64 g = group.exchange(0); g > 0)
        ::kill(-pid_t(g), SIGKILL);
    if (office) {
        office->waitForFinished(EndTimeoutMs);
        office.reset();
    }
    if (watcher) {
        watcher->closeWriteChannel();
        watcher->waitForFinished(EndTimeoutMs);
        watcher.reset();
    }
}

TOfficeProcess::TOfficeProcess() : d(std::make_unique<TImpl>())
{
    d->thread.setObjectName(QStringLiteral("office process"));
    d->home.moveToThread(&d->thread);
    d->thread.start();
}

TOfficeProcess::~TOfficeProcess()
{
    End();
    d->thread.quit();
    d->thread.wait();
}

void TOfficeProcess::Start()
{
    d->AtHome([this] { d->Launch(); });
}

void TOfficeProcess::End()
{
    // The group goes at once, even while the process thread is still busy starting it.
    if (const qint64 g = d->group.load(); g > 0)
        ::kill(-pid_t(g), SIGKILL);
    d->AtHome([this] { d->EndHere(); });
}

bool TOfficeProcess::Running() const
{
    bool running = false;
    d->AtHome([&] { running = d->office && d->office->state() == QProcess::Running; });
    return running;
}

QByteArray TOfficeProcess::ConnectUrl() const
{
    return d->connectUrl;
}

qint64 TOfficeProcess::ProcessGroup() const
{
    return d->group;
}
