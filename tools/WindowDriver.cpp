/*
 * Helpers that let a tool work the program's Qt windows: each finds a widget by object name, among
 * the top-level widgets or through Control, and acts on it with slot calls, synthetic mouse clicks
 * or key events, calling Fail, which prints and exits, when it cannot. WithModal carries the rest:
 * it polls for a named modal window while the opener blocks inside that window's event loop, so
 * the answer runs from within it. AddEntry and EnterSmallDay chain these into the entry flow of
 * group row, product row and entry dialog.
 */
#include "WindowDriver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <cstdio>
#include <cstdlib>

void Fail(const QString &what)
{
    // The message starts with the tool's file name; std::exit ends the process without unwinding,
    // so locals in the calling frames are not destroyed.
    std::fprintf(stderr, "%s: %s\n",
                 qPrintable(QFileInfo(QCoreApplication::applicationFilePath()).fileName()),
                 qPrintable(what));
    std::exit(1);
}

QWidget *Window(const QString &name)
{
    // When several top-level widgets share the name, the first in the list is returned.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name)
            return w;
    Fail(QStringLiteral("no window named %1").arg(name));
}

void Press(QWidget *window, const QString &button)
{
    auto *b = Control<QAbstractButton>(window, button);
    // Stops the tool instead of going on as if a disabled button had been pressed.
    if (!b->isEnabled())
        Fail(QStringLiteral("%1 is disabled").arg(button));
    QMetaObject::invokeMethod(b, "click");
}

void ClickRow(QWidget *window, const QString &view, const QString &text)
{
    auto *list = Control<QAbstractItemView>(window, view);
    // Only the first exact match anywhere in the model, nested rows included, is clicked.
    const QModelIndexList hits =
        list->model()->match(list->model()->index(0, 0), Qt::DisplayRole, text, 1,
                             Qt::MatchExactly | Qt::MatchRecursive);
    if (hits.isEmpty())
        Fail(QStringLiteral("%1 has no row %2").arg(view, text));
    // Collapsed parents are opened so the row has a place on screen to click.
    if (auto *tree = qobject_cast<QTreeView *>(list))
        for (QModelIndex up = hits.first().parent(); up.isValid(); up = up.parent())
            tree->expand(up);
    list->scrollTo(hits.first());
    // Lets the view lay out after expanding and scrolling, so visualRect gives the row's current
    // place for the click.
    QApplication::processEvents();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(hits.first()).center());
}

void Type(QWidget *window, const QString &edit, const QString &text)
{
    auto *field = Control<QLineEdit>(window, edit);
    // With everything selected the first typed character replaces the old text; an empty text
    // types nothing and leaves the old text in place.
    field->selectAll();
    // Each character as the key that types it; QTest knows the keys of Latin letters only.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
        QApplication::sendEvent(field, &release);
    }
}

void ChooseFile(QWidget *fileDialog, const QString &file)
{
    auto *dialog = qobject_cast<QFileDialog *>(fileDialog);
    if (!dialog)
        Fail(QStringLiteral("%1 is no file dialog").arg(fileDialog->objectName()));
    // selectFile() clears a file chosen before; the name is typed into the name field too,
    // because selectFile() leaves the field as it is when it has the focus, which the dialog
    // gives it at a moment of its own once shown.
    dialog->selectFile(file);
    Control<QLineEdit>(dialog, QStringLiteral("fileNameEdit"))->setText(file);
    // accept() is virtual, so the file dialog's own handling runs; when it does not take the name
    // the dialog stays visible and the check below stops the tool.
    static_cast<QDialog *>(dialog)->accept();
    if (dialog->isVisible())
        Fail(QStringLiteral("%1 did not take %2").arg(dialog->objectName(), file));
}

void WithModal(const QString &name, const std::function<void(QWidget *)> &answer,
               const std::function<void()> &opener)
{
    // The timer is started before opener because opener blocks in the modal's event loop until the
    // window closes; the 10 ms polls fire from that loop and answer runs there. An opener that
    // returns before its window was answered stops the tool.
    bool answered = false;
    QTimer poll;
    // A loaded machine (a build beside) may take seconds to show a dialog.
    QElapsedTimer waited;
    waited.start();
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // Only the active modal widget counts, so an outer poll keeps waiting while a nested modal
        // is up; the 30 s limit counts from the start, nested waits included.
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal->objectName() == name && modal->isVisible()) {
            poll.stop();
            answer(modal);
            answered = true;
        } else if (waited.elapsed() > 30000) {
            Fail(QStringLiteral("%1 did not open").arg(name));
        }
    });
    poll.start(10);
    opener();
    if (!answered)
        Fail(QStringLiteral("%1 was not answered").arg(name));
}

TEntry Grams(const QString &group, const QString &product, QTime time, const QString &grams)
{
    // Fields in TEntry's order; an empty measure marks an entry in grams.
    return {group, product, time, grams, {}, {}};
}

TEntry Portions(const QString &group, const QString &product, QTime time, const QString &measure,
                const QString &count)
{
    return {group, product, time, {}, measure, count};
}

void AddEntry(QWidget *main, const TEntry &entry, const std::function<void(QWidget *)> &filled)
{
    ClickRow(main, QStringLiteral("TVGrup"), entry.group);
    ClickRow(main, QStringLiteral("LVProd"), entry.product);
    WithModal(
        QStringLiteral("fVvod"),
        [&](QWidget *dialog) {
            Control<QDateTimeEdit>(dialog, QStringLiteral("DTP"))->setTime(entry.time);
            // An empty measure picks the grams button; otherwise the measure must match an item's
            // text exactly or the tool stops.
            if (entry.measure.isEmpty()) {
                Press(dialog, QStringLiteral("RGGramm"));
                Type(dialog, QStringLiteral("EdGramm"), entry.grams);
            } else {
                Press(dialog, QStringLiteral("RGPorc"));
                auto *measures = Control<QComboBox>(dialog, QStringLiteral("CBMera"));
                const int item = measures->findText(entry.measure);
                if (item < 0)
                    Fail(QStringLiteral("%1 has no measure %2").arg(entry.product, entry.measure));
                measures->setCurrentIndex(item);
                Type(dialog, QStringLiteral("EDMera"), entry.portions);
            }
            // Runs after every field is set and before ButDa, so a picture taken here shows the
            // dialog filled in.
            if (filled)
                filled(dialog);
            Press(dialog, QStringLiteral("ButDa"));
        },
        [&] { Press(main, QStringLiteral("ButvRac")); });
}

void EnterSmallDay(QWidget *main, const std::function<void(QWidget *)> &bread)
{
    const TEntry day[] = {
        Portions("Каши и гарниры", "Каша овсяная на воде", QTime(8, 0), "тарелка", "1"),
        Portions("Молоко и сливки", "Молоко 2,5%", QTime(8, 0), "стакан 200 мл", "1"),
        Portions("Первые блюда", "Борщ с мясом", QTime(13, 30), "тарелка", "1"),
        Grams("Курица", "Куриная грудка отварная", QTime(13, 30), "150"),
        Grams("Творог", "Творог 5%", QTime(19, 0), "150"),
        Portions("Чай, кофе, какао", "Чай черный без сахара", QTime(19, 0), "чашка", "1"),
    };
    // Bread goes last, after these six, so its dialog is seen with the rest of the day already
    // entered.
    for (const TEntry &entry : day)
        AddEntry(main, entry);
    AddEntry(main, Portions("Хлеб и булки", "Хлеб ржаной", QTime(13, 30), "ломтик", "2"), bread);
}
