#include "Reports.h"

#include "BusyDialog.h"
#include "CalcOffice.h"
#include "ExcelReport.h"
#include "ForumReport.h"
#include "Guard.h"
#include "UMessage.h"
#include "Unit1.h"

#include <QDesktopServices>
#include <QEventLoop>
#include <QFileDialog>
#include <QThread>
#include <QTimer>
#include <QUrl>

#include <exception>
#include <functional>

namespace {

// Longest a report may keep the office busy before the office is ended as hung.
constexpr int ReportTimeoutMs = 120000;

// A window of `over`, made on first use and kept with it, so that a dialog remembers its
// state (the folder of the last report) from one use to the next.
template <typename W, typename Make> W *Kept(QWidget *over, const char *name, Make make)
{
    W *w = over ? over->findChild<W *>(QLatin1String(name), Qt::FindDirectChildrenOnly) : nullptr;
    if (!w) {
        w = make();
        w->setObjectName(QLatin1String(name));
    }
    return w;
}

QFileDialog *SD(QWidget *over)
{
    return Kept<QFileDialog>(over, "SD", [over] {
        auto *sd = new QFileDialog(over);
        sd->setAcceptMode(QFileDialog::AcceptSave);
        sd->setFileMode(QFileDialog::AnyFile);
        sd->setNameFilter(QStringLiteral("*.xls"));
        sd->setDefaultSuffix(QStringLiteral("xls"));
        sd->setOption(QFileDialog::DontConfirmOverwrite);
        return sd;
    });
}

// Runs `work` on a thread of its own while the window shows that the report is being saved;
// returns what it threw. A report that hangs past the time-out has its office ended.
std::exception_ptr RunWithProgress(QWidget *over, TCalcOffice &office,
                                   const std::function<void()> &work)
{
    std::exception_ptr failure;
    bool timedOut = false;
    TBusyDialog progress(QStringLiteral("Сохранение отчёта…"), over);
    QEventLoop loop;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    // Showing the window may already deliver the end of quick work, and a quit that comes
    // before the loop runs is lost: the flag tells.
    bool done = false;
    ConnectGuarded(worker.get(), &QThread::finished, &loop, [&] {
        done = true;
        loop.quit();
    });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    ConnectGuarded(&watchdog, &QTimer::timeout, &watchdog, [&] {
        timedOut = true;
        office.Kill();
    });
    worker->start();
    watchdog.start(ReportTimeoutMs);
    progress.show();
    if (!done)
        loop.exec();
    worker->wait();
    if (timedOut)
        return std::make_exception_ptr(
            EOfficeError(QStringLiteral("Офис не ответил за %1 с и был остановлен.")
                             .arg(ReportTimeoutMs / 1000)));
    return failure;
}

} // namespace

void ButExcelClick(QWidget *over, const TShownRation &rac)
{
    if (rac.rows.isEmpty())
        return;
    QFileDialog *sd = SD(over);
    if (sd->exec() != QDialog::Accepted || sd->selectedFiles().isEmpty())
        return;
    const QString file = sd->selectedFiles().constFirst();
    TCalcOffice &office = TCalcOffice::Instance();
    if (std::exception_ptr failure =
            RunWithProgress(over, office, [&] { ExcelReport(office, rac, file); })) {
        try {
            std::rethrow_exception(failure);
        } catch (const EExcelConnectError &e) {
            FMessage->ShowMessage(e.Message(), over);
            return;
        }
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

void ButHTMLClick(QWidget *over, const TShownRation &rac)
{
    if (rac.rows.isEmpty())
        return;
    TfHTML *fHTML = Kept<TfHTML>(over, "fHTML", [over] { return new TfHTML(over); });
    fHTML->ShowText(ForumText(rac), over);
}
