// The buttons the window manager may put on each window's frame: dialogs of a fixed size may
// be closed but never minimised or maximised, and the boxes answered with their own buttons
// have no frame at all. Each window is checked as the program makes it.
#include "BusyDialog.h"
#include "GuiSupport.h"
#include "UBludo.h"
#include "UDialog.h"
#include "ULevelGrup.h"
#include "UMain.h"
#include "UMessage.h"
#include "UNewGrup.h"
#include "UNewMera.h"
#include "UNewPodgrup.h"
#include "UNewProd.h"
#include "UPoiskpas.h"
#include "UPorc.h"
#include "USaveRacion.h"
#include "UVvod.h"
#include "Unit1.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace {

enum TFrame { CloseOnly, NoFrame };

// What is wrong with a window's frame buttons; nothing when they are as they should be.
QString FrameFault(const QWidget *window, TFrame expected)
{
    const Qt::WindowFlags flags = window->windowFlags();
    QStringList faults;
    if (flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint))
        faults << QStringLiteral("minimise or maximise button");
    if (expected == NoFrame && !(flags & Qt::FramelessWindowHint))
        faults << QStringLiteral("a frame");
    if (expected == CloseOnly) {
        if (flags & Qt::FramelessWindowHint)
            faults << QStringLiteral("no frame");
        if (!(flags & Qt::WindowCloseButtonHint))
            faults << QStringLiteral("no close button");
        if (window->minimumSize() != window->maximumSize())
            faults << QStringLiteral("a size that changes");
    }
    return faults.join(QStringLiteral(", "));
}

} // namespace

class WindowFramesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { fForms = std::make_unique<FormsFixture>(TestFolder::ShippedDb); }
    void cleanup() { fForms.reset(); }
    void dialogs();
    void errorReport();

private:
    std::unique_ptr<FormsFixture> fForms;
};

void WindowFramesTest::dialogs()
{
    TfHTML html(fMain);
    TBusyDialog busy(QStringLiteral("Сохранение отчёта…"), fMain);
    const QList<std::tuple<const char *, QWidget *, TFrame>> windows{
        {"fNewProd", fNewProd, CloseOnly},
        {"fNewMera", fNewMera, CloseOnly},
        {"fNewGrup", fNewGrup, CloseOnly},
        {"fNewPodgrup", fNewPodgrup, CloseOnly},
        {"fLevelGrup", fLevelGrup, CloseOnly},
        {"fVvod", fVvod, CloseOnly},
        {"fSaveRacion", fSaveRacion, CloseOnly},
        {"fBludo", fBludo, CloseOnly},
        {"fPorc", fPorc, CloseOnly},
        {"fPoisk", fPoisk, CloseOnly},
        {"fHTML", &html, CloseOnly},
        {"FMessage", FMessage, NoFrame},
        {"fDialog", fDialog, NoFrame},
        {"report progress", &busy, NoFrame},
    };
    QStringList faults;
    for (const auto &[name, window, expected] : windows)
        if (const QString fault = FrameFault(window, expected); !fault.isEmpty())
            faults << QStringLiteral("%1: %2").arg(QLatin1String(name), fault);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
}

void WindowFramesTest::errorReport()
{
    QString fault = QStringLiteral("no box");
    AnswerNextModal([&](QWidget *box) {
        fault = FrameFault(box, CloseOnly);
        qobject_cast<QMessageBox *>(box)->button(QMessageBox::Ok)->click();
    });
    ShowErrorReport(QStringLiteral("Range check error"));
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

SYTOMIR_GUI_TEST_MAIN(WindowFramesTest)
#include "WindowFramesTest.moc"
