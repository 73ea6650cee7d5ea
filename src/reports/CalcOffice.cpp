#include "CalcOffice.h"

#include "OfficeProcess.h"
#include "Uno.h"

#include <com/sun/star/bridge/XUnoUrlResolver.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/lang/XMultiComponentFactory.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <cppuhelper/bootstrap.hxx>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <mutex>

using namespace com::sun::star;
using namespace Uno;
using com::sun::star::uno::UNO_QUERY_THROW;

namespace {

// How long a freshly started office may take to accept the connection.
constexpr int ConnectTimeoutMs = 45000;

// The component context of this process, from the office's own type and service registries;
// made once and kept, as UNO expects.
Reference<uno::XComponentContext> LocalContext()
{
    static Reference<uno::XComponentContext> context = [] {
        const QString program = QStringLiteral(SYTOMIR_OFFICE_PROGRAM);
        return Guarded([&] {
            return cppu::defaultBootstrap_InitialComponentContext(
                FileUrl(program + QStringLiteral("/unorc")));
        });
    }();
    return context;
}

} // namespace

struct TCalcOffice::TImpl {
    // Held by the thread that starts the office or works on its documents.
    std::mutex work;
    Reference<frame::XComponentLoader> desktop;
    TOfficeProcess process;

    void Connect();
};

void TCalcOffice::TImpl::Connect()
{
    Reference<uno::XComponentContext> local = LocalContext();
    Reference<bridge::XUnoUrlResolver> resolver = Guarded([&] {
        return Reference<bridge::XUnoUrlResolver>(
            local->getServiceManager()->createInstanceWithContext(
                U("com.sun.star.bridge.UnoUrlResolver"), local),
            UNO_QUERY_THROW);
    });
    const OUString url = U(QString::fromLatin1(process.ConnectUrl()));
    const QDeadlineTimer deadline(ConnectTimeoutMs);
    for (;;) {
        try {
            Reference<uno::XComponentContext> remote(resolver->resolve(url), UNO_QUERY_THROW);
            desktop.set(remote->getServiceManager()->createInstanceWithContext(
                            U("com.sun.star.frame.Desktop"), remote),
                        UNO_QUERY_THROW);
            return;
        } catch (const connection::NoConnectException &) {
        } catch (const uno::Exception &e) {
            throw EOfficeError(Q(e.Message));
        }
        if (!process.Running())
            throw EOfficeError(QStringLiteral("Офис завершился, не успев запуститься."));
        if (deadline.hasExpired())
            throw EOfficeError(
                QStringLiteral("Офис не ответил за %1 с.").arg(ConnectTimeoutMs / 1000));
        QThread::msleep(50);
    }
}

TCalcOffice::TCalcOffice() : d(std::make_unique<TImpl>())
{
    // The office's types live in program/types/*.rdb, which unorc reaches through the
    // fundamental bootstrap file. Set here, on the thread that makes the office object, before
    // any worker thread could read the environment.
    qputenv("URE_BOOTSTRAP", "vnd.sun.star.pathname:" SYTOMIR_OFFICE_PROGRAM "/fundamentalrc");
}

TCalcOffice::~TCalcOffice()
{
    Kill();
}

TCalcOffice &TCalcOffice::Instance()
{
    // Never destroyed: UNO references must not be let go during static destruction. The
    // office itself ends with the application object, or with the process at the latest.
    static TCalcOffice *office = [] {
        auto *o = new TCalcOffice;
        qAddPostRoutine([] { TCalcOffice::Instance().Kill(); });
        return o;
    }();
    return *office;
}

void TCalcOffice::Start()
{
    std::lock_guard lock(d->work);
    if (d->desktop.is() && d->process.Running())
        return;
    d->desktop.clear();
    d->process.Start();
    try {
        d->Connect();
    } catch (...) {
        Kill();
        throw;
    }
}

std::unique_ptr<TCalcDoc> TCalcOffice::Open(const QString &file)
{
    std::lock_guard lock(d->work);
    if (!QFileInfo(file).isFile())
        throw EOfficeError(
            QStringLiteral("Файл %1 не найден.").arg(QDir::toNativeSeparators(file)));
    // As a template: the office then keeps no lock file beside the file.
    const auto args = Seq<beans::PropertyValue>(
        {Property("Hidden", Any(true)), Property("AsTemplate", Any(true))});
    return LoadDocument(d->desktop, FileUrl(file), args);
}

std::unique_ptr<TCalcDoc> TCalcOffice::NewDocument()
{
    std::lock_guard lock(d->work);
    const auto args = Seq<beans::PropertyValue>({Property("Hidden", Any(true))});
    return LoadDocument(d->desktop, U("private:factory/scalc"), args);
}

void TCalcOffice::Kill()
{
    d->process.End();
}

qint64 TCalcOffice::ProcessGroup() const
{
    return d->process.ProcessGroup();
}
