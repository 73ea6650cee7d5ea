#include "Application.h"
#include "Forms.h"
#include "Guard.h"
#include "Paths.h"
#include "Setup.h"
#include "SingleInstance.h"
#include "UMain.h"
#include "UfSetup.h"

#include <QIcon>

namespace {

// A later start on the same folder shows the running window as the user left it, with the
// dialog open in it on top.
void BringToFront(QWidget *window)
{
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
    if (QWidget *modal = QApplication::activeModalWidget()) {
        modal->raise();
        modal->activateWindow();
    }
}

} // namespace

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    app.LoadTranslations();
    QIcon icon;
    for (const int size : {48, 128, 256})
        icon.addFile(QStringLiteral(":/sytomir/icons/sytomir-%1.png").arg(size));
    app.setWindowIcon(icon);
    // Started as SETUP.EXE the program installs itself: the installer is the only window, and
    // the database is never opened.
    const QString self = QCoreApplication::applicationFilePath();
    if (IsSetupName(self)) {
        fSetup = new TfSetup(self);
        fSetup->show();
        const int code = app.exec();
        delete fSetup;
        fSetup = nullptr;
        return code;
    }
    TSingleInstance instance(AppDir());
    if (!instance.Claim())
        return 0;
    CreateForms();
    ConnectGuarded(&instance, &TSingleInstance::Raise, fMain, [] { BringToFront(fMain); });
    fMain->show();
    const int code = app.exec();
    DestroyForms();
    return code;
}
