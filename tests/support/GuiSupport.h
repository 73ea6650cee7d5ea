#pragma once

#include "Application.h"
#include "TestSupport.h"

#include <QtTest>
#include <functional>

class QAbstractItemView;
class QWidget;

// Answers the next modal window that opens (a message box, a question, a dialog) from a
// timer: `answer` gets the window and must close it. Returns at once; the answer runs when
// the modal window is up. The text of every window answered so far is kept in
// AnsweredTexts() for checks.
void AnswerNextModal(std::function<void(QWidget *)> answer);
// Answers the modal window with this object name once it is up, passing over others that come
// and go before it (the file dialog that opened it, a progress window).
void AnswerWindow(const QString &name, std::function<void(QWidget *)> answer);
// Common answers: press the button with this text, or close by the window frame.
void PressButton(QWidget *window, const QString &buttonText);
void AnswerWithButton(const QString &buttonText);
// The visible text of a message box, question box or error report.
QString ModalText(QWidget *window);
// Answers a file dialog with this file's full name and accepts. selectFile() clears a file
// chosen in the dialog before; the name is then typed into the name field, because selectFile()
// leaves a focused field as it is and the dialog, once shown, may have given it the focus or not
// yet.
void AcceptFile(QWidget *fileDialog, const QString &file);

// A control of a window by its object name; stops the test program when there is none.
template <class T> T *Child(QWidget *window, const char *name)
{
    T *child = window->findChild<T *>(QString::fromLatin1(name));
    if (!child)
        qFatal("no control %s", name);
    return child;
}

// Presses the button of a window with this object name with the mouse, as the user would: a
// button whose click is not connected to its handler does nothing.
void Click(QWidget *window, const char *buttonName);

// The texts of a row of any list (a table view over a model, a table widget) as the user reads
// them: the caption, then each further column; empty for a row the list does not have.
QStringList RowCells(const QAbstractItemView *list, int row);
// The first row of a list or tree, at any depth, whose caption is this text; invalid for none.
QModelIndex FindRow(const QAbstractItemView *list, const QString &text);

// Creates every window of the program in its start-up order for one test, on a folder of
// the test's own, and destroys them after.
class FormsFixture {
public:
    explicit FormsFixture(TestFolder::DbKind kind = TestFolder::EmptyDb);
    ~FormsFixture();
    TestFolder folder;
};

// main() for a test of windows: our application object, so that errors escaping a handler
// reach the general error report as they do in the program. Fonts are at 96 dpi whatever the
// machine's screen, unless the test is run at another font resolution (QT_FONT_DPI).
#define SYTOMIR_GUI_TEST_MAIN(TestClass)                                                           \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        TApplication app(argc, argv);                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, !qEnvironmentVariableIsSet("QT_FONT_DPI"));              \
        TestClass tc;                                                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
