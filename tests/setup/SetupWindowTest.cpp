// The installer window driven through its real controls: the agreement, the folder page with
// its chooser, the installation, starting the installed program, and the failures that end it.
#include "GuiSupport.h"
#include "SetupSupport.h"
#include "UfSetup.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include <memory>

// Each test gets a new test home and a new installer window from init(), and cleanup() removes
// both, so no state is carried from one test to the next.
class SetupWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void agreementEnablesNext();
    void folderPage();
    void folderChooser();
    void installsIntoTypedFolder();
    void okStartsInstalledProgram();
    void okWithoutStartDoesNothing();
    void copyFailureEndsInstaller();
    void startFailure();

private:
    // A missing control calls qFatal, which stops the whole test program rather than failing a
    // single test.
    template <class T = QWidget> T *Control(const char *name)
    {
        T *control = fWindow->findChild<T *>(QString::fromLatin1(name));
        if (!control)
            qFatal("no control %s", name);
        return control;
    }
    void Click(const char *name) { QTest::mouseClick(Control(name), Qt::LeftButton); }
    // From the agreement to the folder page.
    void Agree();
    // Installs into `folder` as typed, up to the result page or the failure box.
    void InstallInto(const QString &folder);

    // Closes the next message box with its button, keeping its title and text.
    static void AcceptNextBox(QString *title, QString *text, QString *button);

    std::unique_ptr<TSetupHome> fHome;
    std::unique_ptr<TfSetup> fWindow;
};

void SetupWindowTest::init()
{
    // Closing the installer must not end the test program.
    QApplication::setQuitOnLastWindowClosed(false);
    fHome = std::make_unique<TSetupHome>();
    // The window is given the release folder's installer path, which it installs from.
    fWindow = std::make_unique<TfSetup>(fHome->Installer());
    fWindow->show();
    // Mouse clicks are sent only after the window is exposed, so they reach its controls.
    QVERIFY(QTest::qWaitForWindowExposed(fWindow.get()));
}

void SetupWindowTest::cleanup()
{
    // The window is destroyed before the home, so the test's environment is restored only once the
    // window is gone.
    fWindow.reset();
    fHome.reset();
}

// A click at x = 8, halfway down the box, lands on the indicator.
void SetupWindowTest::Agree()
{
    // The box's own square, which is what a user clicks.
    QTest::mouseClick(Control("CB"), Qt::LeftButton, {}, QPoint(8, Control("CB")->height() / 2));
    Click("ButDalee1");
}

void SetupWindowTest::InstallInto(const QString &folder)
{
    Agree();
    // The text is set directly rather than typed. Clicking ButDalee2 then runs the install, and
    // any failure box opens inside that click.
    Control<QLineEdit>("EdProgFiles")->setText(folder);
    Click("ButDalee2");
}

// The box is answered from a timer while the installer waits in its modal loop. The three strings
// must outlive that moment, which they do as locals of the calling test. The button text is read
// only for a QMessageBox.
void SetupWindowTest::AcceptNextBox(QString *title, QString *text, QString *button)
{
    AnswerNextModal([=](QWidget *w) {
        *title = w->windowTitle();
        *text = ModalText(w);
        if (auto *box = qobject_cast<QMessageBox *>(w))
            *button = box->button(QMessageBox::Ok)->text();
        qobject_cast<QDialog *>(w)->accept();
    });
}

// The title has three blanks before the program's name. The fixed size is also checked. Ticking
// the box three times shows that the Next button follows the box each time, and that the folder
// page stays hidden.
void SetupWindowTest::agreementEnablesNext()
{
    QCOMPARE(fWindow->windowTitle(), QStringLiteral("Установка программы   Сытомир"));
    QCOMPARE(fWindow->size(), QSize(516, 303));
    auto *box = Control<QCheckBox>("CB");
    auto *next = Control<QPushButton>("ButDalee1");
    QCOMPARE(next->text(), QStringLiteral("Далее >>"));
    QVERIFY(!next->isEnabled());
    for (const bool ticked : {true, false, true}) {
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        QCOMPARE(box->isChecked(), ticked);
        QCOMPARE(next->isEnabled(), ticked);
    }
    QVERIFY(!Control("Pan2")->isVisible());
}

void SetupWindowTest::folderPage()
{
    Agree();
    QVERIFY(Control("Pan2")->isVisible());
    QVERIFY(!Control("Pan3")->isVisible());
    // The folder page opens with the default folder under XDG_DATA_HOME, ending with a slash.
    QCOMPARE(Control<QLineEdit>("EdProgFiles")->text(), fHome->DataHome() + "/Сытомир/");
}

void SetupWindowTest::folderChooser()
{
    Agree();
    const QString apps = fHome->Home() + "/Программы";
    QVERIFY(QDir().mkpath(apps));
    QString title;
    // The chooser is set to the new folder and accepted through invokeMethod. A failed QVERIFY
    // inside the answer ends only that answer.
    AnswerNextModal([&](QWidget *w) {
        auto *chooser = qobject_cast<QFileDialog *>(w);
        QVERIFY(chooser);
        title = chooser->windowTitle();
        chooser->setDirectory(apps);
        QMetaObject::invokeMethod(chooser, "accept");
    });
    Click("ButDir");
    QCOMPARE(title, QStringLiteral("В какую папку установить программу?"));
    // A chosen folder gets the program's folder and a slash appended, as InstallFolderIn does.
    QCOMPARE(Control<QLineEdit>("EdProgFiles")->text(), apps + "/Сытомир/");

    // Cancelling the chooser must leave the field as it was.
    AnswerNextModal([](QWidget *w) { qobject_cast<QDialog *>(w)->reject(); });
    Click("ButDir");
    QCOMPARE(Control<QLineEdit>("EdProgFiles")->text(), apps + "/Сытомир/");
}

void SetupWindowTest::installsIntoTypedFolder()
{
    const QString typed = fHome->Home() + "/Мои программы";
    // The folder is typed without a trailing slash.
    InstallInto(typed);
    QVERIFY(Control("Pan3")->isVisible());
    QVERIFY(fWindow->isVisible());
    // The files went inside the folder, not beside it under glued names.
    QVERIFY(QFileInfo(typed + "/Сытомир").isExecutable());
    QVERIFY(!QFileInfo::exists(typed + "Сытомир"));
    // After the install the field shows the folder with the slash the installer added.
    QCOMPARE(Control<QLineEdit>("EdProgFiles")->text(), typed + "/");
    // The result text starts with an empty line. The box to start the program is ticked by
    // default.
    QCOMPARE(Control<QPlainTextEdit>("Memo2")->toPlainText(),
             "\nИнсталяция успешно завершена\n- программа установлена в " + typed +
                 "/\n- программа добавлена в меню: Сытомир\n- создан ярлык на рабочем столе");
    QVERIFY(Control<QCheckBox>("CBZapusk")->isChecked());
}

void SetupWindowTest::okStartsInstalledProgram()
{
    const QString folder = fHome->Home() + "/Сытомир/";
    InstallInto(folder);
    // With the start box ticked, OK hides the window and starts the installed program.
    Click("Button1");
    QVERIFY(!fWindow->isVisible());
    // The installed program ran in its own folder.
    QTRY_VERIFY(QFileInfo::exists(folder + "started"));
}

void SetupWindowTest::okWithoutStartDoesNothing()
{
    const QString folder = fHome->Home() + "/Сытомир/";
    InstallInto(folder);
    auto *start = Control<QCheckBox>("CBZapusk");
    QTest::mouseClick(start, Qt::LeftButton, {}, QPoint(8, start->height() / 2));
    QVERIFY(!start->isChecked());
    Click("Button1");
    QVERIFY(fWindow->isVisible());
    // The wait gives a program started by mistake time to write its file before the check.
    QTest::qWait(200);
    QVERIFY(!QFileInfo::exists(folder + "started"));
}

void SetupWindowTest::copyFailureEndsInstaller()
{
    // Removing the help page makes the last copy fail.
    QVERIFY(QFile::remove(fHome->Source("Справка.html")));
    QString title;
    QString text;
    QString button;
    // Set up before the install, because the failure box opens during the click and blocks until
    // it is answered.
    AcceptNextBox(&title, &text, &button);
    InstallInto(fHome->Home() + "/Сытомир/");
    QCOMPARE(title, QStringLiteral("Сытомир"));
    QCOMPARE(button, QStringLiteral("ОК"));
    QCOMPARE(text,
             QStringLiteral(
                 "Установка завершилась неудачей: ошибка при копировании файлов (Справка.html)."));
    // A failed copy ends the installer: the window is hidden.
    QVERIFY(!fWindow->isVisible());
}

void SetupWindowTest::startFailure()
{
    const QString folder = fHome->Home() + "/Сытомир/";
    InstallInto(folder);
    // The program is removed after a good install, so OK cannot start it.
    QVERIFY(QFile::remove(folder + "Сытомир"));
    QString title;
    QString text;
    QString button;
    AcceptNextBox(&title, &text, &button);
    Click("Button1");
    QCOMPARE(title, QStringLiteral("Failure process"));
    QCOMPARE(button, QStringLiteral("ОК"));
    QCOMPARE(text, "Fault run process: '" + folder + "Сытомир'");
    // Failing to start the program still hides the window.
    QVERIFY(!fWindow->isVisible());
}

// Runs the tests under the program's own application object, with fonts at 96 dpi unless
// QT_FONT_DPI is set.
SYTOMIR_GUI_TEST_MAIN(SetupWindowTest)
#include "SetupWindowTest.moc"
