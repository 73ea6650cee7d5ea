#include "Application.h"
#include "Forms.h"
#include "Setup.h"
#include "UMain.h"
#include "UfSetup.h"

#include <QIcon>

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
    CreateForms();
    fMain->show();
    const int code = app.exec();
    DestroyForms();
    return code;
}
