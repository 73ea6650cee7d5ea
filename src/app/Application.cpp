#include "Application.h"

#include "Errors.h"
#include "UMessage.h"
#include "WindowFrame.h"

#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTranslator>

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Сытомир"));
    setApplicationDisplayName(QString());
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    bool result = false;
    Dispatch([&] { result = QApplication::notify(receiver, event); });
    return result;
}

void TApplication::Dispatch(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (const EAppError &e) {
        ShowErrorReport(e.Message());
    } catch (const std::exception &e) {
        ShowErrorReport(QString::fromUtf8(e.what()));
    }
}

void TApplication::LoadTranslations()
{
    auto *qt = new QTranslator(this);
    if (qt->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(qt);
}

namespace {

// The standard error box, centred over the window the error came from (or the screen).
class TErrorBox : public QMessageBox {
public:
    TErrorBox(const QString &text, QWidget *over)
        : QMessageBox(QMessageBox::Critical, QStringLiteral("Сытомир"), text, QMessageBox::Ok, over)
    {
        setObjectName(QStringLiteral("ErrorReport"));
        FixedDialogFrame(this);
        // Qt's Russian texts keep the Latin "OK"; the program's own boxes say "ОК".
        button(QMessageBox::Ok)->setText(QStringLiteral("ОК"));
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        // The box takes its size as it is shown; it is centred at that size.
        QMessageBox::showEvent(event);
        if (parentWidget())
            CenterOver(this, OuterRect(parentWidget()));
        else if (const QScreen *screen = QGuiApplication::primaryScreen())
            CenterOver(this, screen->availableGeometry());
    }
};

} // namespace

void ShowErrorReport(const QString &message)
{
    TErrorBox box(ErrorReportText(message), QApplication::activeWindow());
    box.exec();
}
