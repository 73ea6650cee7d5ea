/*
 * Helpers for window tests: they answer modal windows from timers while the code under test waits
 * in their event loops, press buttons, read a box's text, fill in a file dialog, read rows of item
 * views, and create and destroy all forms around a test. AnswerNextModal and AnswerWindow only
 * schedule a timer and return, so they must be called before the action that opens the window.
 * Poll then runs in whatever event loop is spinning, every 10 ms, until the wanted window is up or
 * the deadline passes.
 */
#include "GuiSupport.h"

#include "Forms.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

namespace {

// How long a modal window may take to come up. A clock, not a count of timer ticks: a loaded
// machine (a build beside, the office starting) stretches both the ticks and the wait.
constexpr int ModalWaitMs = 60000;

using TWanted = std::function<bool(QWidget *)>;

// Checks the active modal widget once and answers it if it is visible and wanted. Otherwise it
// schedules itself again 10 ms later, with the same deadline, so the 60-second limit counts from
// the first check and not from the number of retries. QFAIL here only returns from this call,
// which ends the polling.
void Poll(TWanted wanted, std::function<void(QWidget *)> answer, QDeadlineTimer deadline,
          QString what)
{
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible() && wanted(modal)) {
        answer(modal);
        return;
    }
    if (deadline.hasExpired())
        QFAIL(qPrintable(what));
    QTimer::singleShot(10, [=] { Poll(wanted, answer, deadline, what); });
}

} // namespace

void AnswerNextModal(std::function<void(QWidget *)> answer)
{
    // QPointer turns null if the window that was modal before is destroyed, so a later modal is
    // never mistaken for it. With no modal window now, any modal that opens differs from the null
    // pointer.
    QPointer<QWidget> before = QApplication::activeModalWidget();
    QTimer::singleShot(0, [=] {
        Poll([before](QWidget *modal) { return modal != before; }, answer,
             QDeadlineTimer(ModalWaitMs), QStringLiteral("no modal window opened"));
    });
}

void AnswerWindow(const QString &name, std::function<void(QWidget *)> answer)
{
    // Matches by object name only, so modal windows with other names that open first are passed
    // over while polling goes on.
    QTimer::singleShot(10, [=] {
        Poll([name](QWidget *modal) { return modal->objectName() == name; }, answer,
             QDeadlineTimer(ModalWaitMs), QStringLiteral("no window %1").arg(name));
    });
}

void PressButton(QWidget *window, const QString &buttonText)
{
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>())
        if (b->text().remove(QLatin1Char('&')) == buttonText && b->isVisible()) {
            b->click();
            return;
        }
    QFAIL(qPrintable(QStringLiteral("no button %1").arg(buttonText)));
}

void Click(QWidget *window, const char *buttonName)
{
    auto *button = Child<QAbstractButton>(window, buttonName);
    // A hidden or disabled button fails the test here instead of taking a click that does nothing.
    QVERIFY2(button->isVisible() && button->isEnabled(), buttonName);
    QTest::mouseClick(button, Qt::LeftButton);
}

void AnswerWithButton(const QString &buttonText)
{
    AnswerNextModal([buttonText](QWidget *w) { PressButton(w, buttonText); });
}

QString ModalText(QWidget *window)
{
    if (auto *box = qobject_cast<QMessageBox *>(window))
        return box->text();
    // Dialogs that are not message boxes show their text in a label with one of these two object
    // names. With neither found, the result is an empty string.
    for (const char *name : {"labMesage", "LabMessage"})
        if (auto *label = window->findChild<QLabel *>(QString::fromLatin1(name)))
            return label->text();
    return QString();
}

void AcceptFile(QWidget *fileDialog, const QString &file)
{
    auto *dialog = qobject_cast<QFileDialog *>(fileDialog);
    QVERIFY(dialog);
    dialog->selectFile(file);
    Child<QLineEdit>(dialog, "fileNameEdit")->setText(file);
    static_cast<QDialog *>(dialog)->accept();
    // Fails if accept() did not close the dialog, naming the file.
    QVERIFY2(!dialog->isVisible(), qPrintable(file));
}

// The member folder is built before the body runs, so the forms are created with the test folder
// already in place.
FormsFixture::FormsFixture(TestFolder::DbKind kind) : folder(kind)
{
    CreateForms();
}

// DestroyForms runs in the body, before the folder member is destroyed, so the forms go while
// their folder still exists.
FormsFixture::~FormsFixture()
{
    DestroyForms();
}

QStringList RowCells(const QAbstractItemView *list, int row)
{
    const QAbstractItemModel *model = list->model();
    QStringList cells;
    // A negative row or one past the end gives an empty list instead of invalid indexes.
    if (row < 0 || row >= model->rowCount())
        return cells;
    for (int c = 0; c < model->columnCount(); ++c)
        cells << model->index(row, c).data().toString();
    return cells;
}

QModelIndex FindRow(const QAbstractItemView *list, const QString &text)
{
    const QAbstractItemModel *model = list->model();
    // Searches from the top-left cell, in column 0 and into children, for exactly this display
    // text, and stops at the first hit.
    const QModelIndexList found = model->match(model->index(0, 0), Qt::DisplayRole, text, 1,
                                               Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? QModelIndex() : found.first();
}
