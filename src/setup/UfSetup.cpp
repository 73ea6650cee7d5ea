/*
 * The installer window's steps, shown as panels in turn: the agreement, the folder and the result.
 * Ticking the agreement enables the first Next button, which proposes the default folder and shows
 * the second panel. The folder button replaces that text with a chosen folder. The second Next
 * normalizes the text and runs the installation; it then either reports the failure and closes the
 * window, or appends the result lines and shows the third panel. fFolder is set only on success,
 * and the last button reads it to start the installed program. All five handlers are connected
 * through ConnectGuarded, so an exception from any of them goes to the general error report.
 */
#include "UfSetup.h"
#include "ui_UfSetup.h"

#include "ErrorBox.h"
#include "Guard.h"
#include "Setup.h"
#include "UMessage.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>

TfSetup *fSetup = nullptr;

TfSetup::TfSetup(QString installerPath, QWidget *parent)
    : QWidget(parent), m_ui(std::make_unique<Ui::TfSetup>()),
      fInstallerPath(std::move(installerPath))
{
    m_ui->setupUi(this);
    // The program's only window in this mode: it may be minimised, but not maximised at its
    // fixed size.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    // Fixed at the size setupUi gave the form.
    setFixedSize(size());
    // ButDalee1Click shows Pan2, and only a successful ButDalee2Click shows Pan3.
    m_ui->Pan2->hide();
    m_ui->Pan3->hide();
    m_ui->ImgHeader->setPixmap(QPixmap(QStringLiteral(":/sytomir/icons/sytomir-48.png")));
    m_ui->Image1->setPixmap(QPixmap(QStringLiteral(":/sytomir/icons/sytomir-128.png")));
    // A long folder breaks anywhere rather than running out of the box.
    m_ui->Memo2->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        CenterOver(this, screen->availableGeometry());
    ConnectGuarded(m_ui->CB, &QCheckBox::clicked, this, &TfSetup::CBClick);
    ConnectGuarded(m_ui->ButDalee1, &QPushButton::clicked, this, &TfSetup::ButDalee1Click);
    ConnectGuarded(m_ui->ButDir, &QPushButton::clicked, this, &TfSetup::ButDirClick);
    ConnectGuarded(m_ui->ButDalee2, &QPushButton::clicked, this, &TfSetup::ButDalee2Click);
    ConnectGuarded(m_ui->Button1, &QPushButton::clicked, this, &TfSetup::Button1Click);
}

TfSetup::~TfSetup() = default;

void TfSetup::CBClick()
{
    // Unticking the agreement disables the button again.
    m_ui->ButDalee1->setEnabled(m_ui->CB->isChecked());
}

void TfSetup::ButDalee1Click()
{
    m_ui->EdProgFiles->setText(DefaultInstallFolder());
    m_ui->Pan2->show();
}

void TfSetup::ButDirClick()
{
    // The chooser opens on the folder that would receive the program's folder.
    QString start = QFileInfo(QDir::cleanPath(m_ui->EdProgFiles->text())).path();
    // Example: the text "/home/u/.local/share/Сытомир/" loses its trailing slash to cleanPath, and
    // path() gives "/home/u/.local/share". A folder that does not exist falls back to the home
    // folder.
    if (!QFileInfo(start).isDir())
        start = QDir::homePath();
    QFileDialog chooser(this, QStringLiteral("В какую папку установить программу?"), start);
    chooser.setFileMode(QFileDialog::Directory);
    chooser.setOption(QFileDialog::ShowDirsOnly);
    // A cancelled chooser leaves the text as it was; a chosen folder gets the program's own folder
    // appended by InstallFolderIn.
    if (chooser.exec() == QDialog::Accepted && !chooser.selectedFiles().isEmpty())
        m_ui->EdProgFiles->setText(InstallFolderIn(chooser.selectedFiles().first()));
}

void TfSetup::ButDalee2Click()
{
    const QString folder = NormalizedInstallFolder(m_ui->EdProgFiles->text());
    // The field then shows the folder exactly as used, e.g. a relative "progs" becomes the home
    // folder + "/progs/".
    m_ui->EdProgFiles->setText(folder);
    const TSetupResult result = Install(fInstallerPath, folder);
    if (!result.failure.isEmpty()) {
        ShowErrorBox(QStringLiteral("Сытомир"), result.failure, this);
        // As the main window in this mode, closing it ends the program after the failure.
        close();
        return;
    }
    // Set only after success; Button1Click starts the program from this folder.
    fFolder = folder;
    m_ui->Memo2->setPlainText(m_ui->Memo2->toPlainText() + QLatin1Char('\n') +
                              ResultLines(folder, result).join(QLatin1Char('\n')));
    m_ui->Pan3->show();
}

void TfSetup::Button1Click()
{
    // Unticked, the button does nothing: the window neither starts the program nor closes.
    if (!m_ui->CBZapusk->isChecked())
        return;
    const QString program = InstalledProgram(fFolder);
    // No arguments, with the installation folder as the working folder; the window closes whether
    // or not the start succeeded.
    if (!QProcess::startDetached(program, {}, fFolder))
        ShowErrorBox(QStringLiteral("Failure process"),
                     QStringLiteral("Fault run process: '") + program + QLatin1Char('\''), this);
    close();
}
