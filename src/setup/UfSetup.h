#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class TfSetup;
}

// The installer window: the agreement, the installation folder, the result. When the program
// runs as its installer it is the application's main window, and closing it ends the program.
class TfSetup : public QWidget {
    Q_OBJECT
public:
    // installerPath: the running installer's own file; the program's files are taken from its
    // folder.
    explicit TfSetup(QString installerPath, QWidget *parent = nullptr);
    ~TfSetup() override;

    void CBClick();
    void ButDalee1Click();
    void ButDirClick();
    void ButDalee2Click();
    void Button1Click();

private:
    std::unique_ptr<Ui::TfSetup> m_ui;
    QString fInstallerPath;
    // The folder the program was installed into, once it is.
    QString fFolder;
};

extern TfSetup *fSetup;
