// Pictures of the program's windows on a real desktop: deskshots <folder> <prefix> [windows...]
// Builds the windows the way start-up does, on the database and settings in <folder> (a copy the
// caller made), enters a small day through the real entry dialog and opens each window through
// the control a user would press. While a window is up the whole screen is taken with
// ImageMagick's `import -window root` into <prefix><window>.png, window manager frame and all,
// and the places of the window's texts go into <prefix><window>.txt for tools/contrast.
// Without names every window is taken; "main-maximised" takes the main window maximised.
// The windows are reached only through the start-up functions and the controls' object names.
#include "Application.h"
#include "DesignScale.h"
#include "Forms.h"
#include "Paths.h"
#include "SampleDiary.h"
#include "UMessage.h"
#include "UfSetup.h"
#include "WindowDriver.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTabWidget>
#include <QTest>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <cstdio>

namespace {

// Start of each output path; the picture name is appended directly, so a prefix out/ gives
// out/main.png and out/main.txt.
QString gPrefix;
// Picture names from the command line; empty means every picture but main-maximised.
QStringList gWanted;

// The maximised main window is taken only when asked for, on its own.
bool Wanted(const QString &name)
{
    // Passed as a plain function to std::any_of in main, so it must stay a free function of one
    // argument.
    return gWanted.contains(name) ||
           (gWanted.isEmpty() && name != QStringLiteral("main-maximised"));
}

// --- Where the texts are --------------------------------------------------------------------

struct TText {
    QRect rect; // in the window's widget, before mapping to the screen
    QString what;
};

QString Describe(const QWidget *w, const QString &text)
{
    // One line's tail in the .txt file, class name, object name and text, with newlines made
    // spaces so each text stays on one output line.
    return QStringLiteral("%1/%2: %3")
        .arg(QLatin1String(w->metaObject()->className()), w->objectName(),
             QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
}

// A line of text of this width and alignment inside `room`.
QRect Line(const QRect &room, int width, int height, Qt::Alignment align)
{
    // The width is clamped to the room and the line centred vertically; QRect::right() is left +
    // width - 1, hence the +1. For room (10,20) 100x30, width 40, height 16: right gives x = 10 +
    // 99 + 1 - 40 = 70, centre x = 40, left x = 10, and y = 27 each time. A line taller than the
    // room is cut by the final intersection.
    width = std::min(width, room.width());
    int x = room.left();
    if (align & Qt::AlignRight)
        x = room.right() + 1 - width;
    else if (align & Qt::AlignHCenter)
        x = room.left() + (room.width() - width) / 2;
    return QRect(x, room.top() + (room.height() - height) / 2, width, height).intersected(room);
}

void LabelText(QLabel *label, QList<TText> &texts)
{
    // Labels showing a pixmap, and empty ones, give no text.
    if (label->text().isEmpty() || !label->pixmap().isNull())
        return;
    const QRect room = label->contentsRect();
    // Wrap and alignment go to boundingRect, so a wrapped label yields the block of all its lines,
    // clipped to the contents rectangle.
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    texts.append({label->fontMetrics().boundingRect(room, flags, label->text()).intersected(room),
                  Describe(label, label->text())});
}

void ButtonText(QAbstractButton *button, QList<TText> &texts)
{
    // The & marks a mnemonic and is not drawn, so it is left out of the measured width and the
    // description.
    const QString text = QString(button->text()).remove(QLatin1Char('&'));
    if (text.isEmpty())
        return;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = text;
    // A push button's text is centred in its contents; check and radio buttons put it at the left
    // of the contents element the style reports beside the indicator.
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    Qt::Alignment align = Qt::AlignCenter;
    if (qobject_cast<QCheckBox *>(button)) {
        contents = QStyle::SE_CheckBoxContents;
        align = Qt::AlignLeft;
    } else if (qobject_cast<QRadioButton *>(button)) {
        contents = QStyle::SE_RadioButtonContents;
        align = Qt::AlignLeft;
    }
    // Tool buttons are not asked for the push-button element; their contents rectangle is used
    // instead.
    const QRect room = qobject_cast<QToolButton *>(button)
                           ? button->contentsRect()
                           : button->style()->subElementRect(contents, &option, button);
    const QFontMetrics metrics = button->fontMetrics();
    texts.append({Line(room, metrics.horizontalAdvance(text), metrics.height(), align),
                  Describe(button, text)});
}

void LineEditText(QLineEdit *edit, QList<TText> &texts)
{
    // displayText is what is drawn, so a password field is measured by its masking characters.
    if (edit->displayText().isEmpty())
        return;
    QStyleOptionFrame option;
    option.initFrom(edit);
    const QRect room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit);
    const QFontMetrics metrics = edit->fontMetrics();
    // The text is placed 2 pixels in from each side of the contents, following the edit's own
    // alignment.
    texts.append({Line(room.adjusted(2, 0, -2, 0), metrics.horizontalAdvance(edit->displayText()),
                       metrics.height(), edit->alignment()),
                  Describe(edit, edit->displayText())});
}

void ComboText(QComboBox *combo, QList<TText> &texts)
{
    // An editable combo shows its text in a child line edit, which the walk in TextPlaces meets on
    // its own.
    if (combo->isEditable() || combo->currentText().isEmpty())
        return;
    QStyleOptionComboBox option;
    option.initFrom(combo);
    const QRect room = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, combo);
    const QFontMetrics metrics = combo->fontMetrics();
    texts.append({Line(room, metrics.horizontalAdvance(combo->currentText()), metrics.height(),
                       Qt::AlignLeft),
                  Describe(combo, combo->currentText())});
}

void GroupBoxTitle(QGroupBox *box, QList<TText> &texts)
{
    if (box->title().isEmpty())
        return;
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    // Only the label sub-control is asked for, and its rectangle is clipped to the box.
    option.subControls = QStyle::SC_GroupBoxLabel;
    const QRect label =
        box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    texts.append({label.intersected(box->rect()), Describe(box, box->title())});
}

// Every shown cell and header section of a list or tree, in the view's own coordinates.
void ViewTexts(QAbstractItemView *view, QList<TText> &texts)
{
    const QAbstractItemModel *model = view->model();
    if (!model)
        return;
    // visualRect answers in viewport coordinates; the viewport's top-left within the view moves
    // each rectangle into the view's own, as the caller maps from the view.
    const QPoint viewport = view->viewport()->mapTo(view, QPoint());
    const QRect shown = view->viewport()->rect();
    std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
        for (int r = 0; r < model->rowCount(parent); ++r) {
            for (int c = 0; c < model->columnCount(parent); ++c) {
                const QModelIndex index = model->index(r, c, parent);
                const QString text = index.data().toString();
                // A row half scrolled out shows part of its text.
                const QRect whole = view->visualRect(index);
                const QRect cell = whole.intersected(shown);
                // Rows cut by the top or bottom edge and cells under 4 pixels wide are skipped; a
                // cell cut at the sides is kept, clipped to the viewport.
                if (text.isEmpty() || whole.top() < shown.top() ||
                    whole.bottom() > shown.bottom() || cell.width() < 4)
                    continue;
                QFont font = view->font();
                // A font the model sets for a cell replaces the view's for measuring.
                if (const QVariant f = index.data(Qt::FontRole); f.isValid())
                    font = f.value<QFont>();
                const QFontMetrics metrics(font);
                // The text is looked for 3 pixels in from each side and 1 from top and bottom, and
                // after the icon's width plus 4 when the cell has an icon.
                QRect room = cell.adjusted(3, 1, -3, -1);
                if (!index.data(Qt::DecorationRole).isNull())
                    room.setLeft(room.left() + view->iconSize().width() + 4);
                // Without an alignment role the value is 0, no flag, so Line puts the text at the
                // left.
                const auto align = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
                texts.append({Line(room, metrics.horizontalAdvance(text), metrics.height(), align)
                                  .translated(viewport),
                              Describe(view, text)});
            }
            // Only children of a row's first column are walked, depth first.
            if (model->hasChildren(model->index(r, 0, parent)))
                walk(model->index(r, 0, parent));
        }
    };
    walk(view->rootIndex());
}

void HeaderTexts(QHeaderView *header, QList<TText> &texts)
{
    // Sections with no text, hidden, or under 8 pixels are skipped; a section is placed along x at
    // its viewport position with the header's full height, less 3 pixels at the sides and 2 at top
    // and bottom.
    for (int s = 0; s < header->count(); ++s) {
        const QString text = header->model()
                                 ? header->model()->headerData(s, header->orientation()).toString()
                                 : QString();
        if (text.isEmpty() || header->isSectionHidden(s) || header->sectionSize(s) < 8)
            continue;
        const QRect section(header->sectionViewportPosition(s), 0, header->sectionSize(s),
                            header->height());
        texts.append(
            {section.adjusted(3, 2, -3, -2).intersected(header->rect()), Describe(header, text)});
    }
}

// The enabled texts a window shows, each in screen pixels.
QStringList TextPlaces(QWidget *window)
{
    QStringList lines;
    // Widget coordinates are logical; the ratio turns them into the device pixels the picture has.
    const qreal ratio = window->devicePixelRatioF();
    for (QWidget *w : window->findChildren<QWidget *>()) {
        // Hidden, disabled and wholly covered widgets are left out, so only enabled texts a user
        // can see are listed.
        if (!w->isVisible() || !w->isEnabled() || w->visibleRegion().isEmpty())
            continue;
        QList<TText> texts;
        // QHeaderView is an item view too, so it must be tested before QAbstractItemView, or its
        // sections would be walked as cells.
        if (auto *label = qobject_cast<QLabel *>(w))
            LabelText(label, texts);
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            ButtonText(button, texts);
        else if (auto *edit = qobject_cast<QLineEdit *>(w))
            LineEditText(edit, texts);
        else if (auto *combo = qobject_cast<QComboBox *>(w))
            ComboText(combo, texts);
        else if (auto *box = qobject_cast<QGroupBox *>(w))
            GroupBoxTitle(box, texts);
        else if (auto *header = qobject_cast<QHeaderView *>(w))
            HeaderTexts(header, texts);
        else if (auto *view = qobject_cast<QAbstractItemView *>(w))
            ViewTexts(view, texts);
        else if (auto *plain = qobject_cast<QPlainTextEdit *>(w);
                 plain && !plain->toPlainText().isEmpty())
            texts.append({plain->viewport()->geometry().adjusted(2, 2, -2, -2),
                          Describe(plain, plain->toPlainText().left(40))});
        // Rectangles under 2 pixels in either direction are dropped.
        for (const TText &t : std::as_const(texts)) {
            if (t.rect.width() < 2 || t.rect.height() < 2)
                continue;
            // A text under another control (the name field under the tree of saved rations)
            // is not seen.
            QWidget *top = window->childAt(w->mapTo(window, t.rect.center()));
            // childAt gives the topmost child at the text's centre; unless that is the widget
            // itself or inside it, something covers the text. A null result also drops the text.
            if (top != w && !w->isAncestorOf(top))
                continue;
            // Global logical position times the ratio: at 1.5 a text at (100, 50) sized 40x16 is
            // written as 150 75 60 24 followed by its description.
            const QRect global(w->mapToGlobal(t.rect.topLeft()), t.rect.size());
            const QRect pixels(
                QPoint(qRound(global.left() * ratio), qRound(global.top() * ratio)),
                QSize(qRound(global.width() * ratio), qRound(global.height() * ratio)));
            lines << QStringLiteral("%1 %2 %3 %4 %5")
                         .arg(pixels.left())
                         .arg(pixels.top())
                         .arg(pixels.width())
                         .arg(pixels.height())
                         .arg(t.what);
        }
    }
    return lines;
}

// --- Taking the pictures ----------------------------------------------------------------------

// Takes the screen while `window` is up, once the window manager has framed and shown it.
void Shot(const QString &name, QWidget *window)
{
    if (!Wanted(name))
        return;
    // Waits until the window system reports the window exposed, then 400 ms more for the window
    // manager to frame and paint it.
    if (!QTest::qWaitForWindowExposed(window))
        Fail(QStringLiteral("%1 did not show").arg(name));
    QTest::qWait(400);
    const QString png = gPrefix + name + QStringLiteral(".png");
    // QProcess::execute blocks until import ends and returns its exit code, or a negative value
    // when it could not start or crashed; anything but 0 stops the tool. The whole root window is
    // taken, so anything else on the screen is in the picture.
    if (QProcess::execute(QStringLiteral("import"),
                          {QStringLiteral("-window"), QStringLiteral("root"), png}) != 0)
        Fail(QStringLiteral("import could not take %1").arg(png));
    // The places are written after the picture, while the same window is still up with the same
    // geometry.
    QFile places(gPrefix + name + QStringLiteral(".txt"));
    if (!places.open(QIODevice::WriteOnly | QIODevice::Text))
        Fail(QStringLiteral("cannot write %1").arg(places.fileName()));
    QTextStream out(&places);
    for (const QString &line : TextPlaces(window))
        out << line << '\n';
}

// Opens a modal window with `opener`, takes it as `name`, and closes it with `close`.
void ShotModal(const QString &window, const QString &name, const std::function<void()> &opener,
               const std::function<void(QWidget *)> &close)
{
    // Unlike the WithModal calls in main, which need their own Wanted test, this skips opening the
    // window at all when its picture is not asked for.
    if (!Wanted(name))
        return;
    WithModal(
        window,
        [&](QWidget *w) {
            Shot(name, w);
            close(w);
        },
        opener);
}

// What the office says when it cannot read a report's path (a folder named in Cyrillic under a
// session without a UTF-8 locale): one long word that only breaks at its slashes.
const QString OfficeFailure =
    QStringLiteral("Unsupported URL <file:///home/user/%D0%9E%D1%82%D1%87%D1%91%D1%82%D1%8B/"
                   "%D0%9E%D1%82%D1%87%D1%91%D1%82.xls>: \"type detection failed\"");

std::function<void(QWidget *)> Pressing(const QString &button)
{
    // The button name is captured by value, so the closure outlives the argument it was made from.
    return [button](QWidget *w) { Press(w, button); };
}

} // namespace

int main(int argc, char **argv)
{
    // The application object comes first: Fail reads the program's file path from it, so even the
    // usage message needs it.
    TApplication app(argc, argv);
    app.LoadTranslations();
    if (argc < 3)
        Fail(QStringLiteral("usage: deskshots <folder> <prefix> [windows...]"));
    // The folder is set before CreateForms so the windows open on its database and settings.
    SetAppDir(QString::fromLocal8Bit(argv[1]));
    gPrefix = QString::fromLocal8Bit(argv[2]);
    for (int i = 3; i < argc; ++i)
        gWanted << QString::fromLocal8Bit(argv[i]);
    // A caret caught in either half of its blink would make two pictures of one window differ.
    QApplication::setCursorFlashTime(0);
    // The pointer rests in a corner, hovering over nothing the pictures show.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCursor::setPos(screen.bottomRight());
    // A five-minute limit on the whole run; it can fire only while an event loop runs, which here
    // means inside modal windows and QTest waits.
    QTimer::singleShot(300000, [] { Fail(QStringLiteral("timed out")); });

    // Nothing calls app.exec(), so every event is handled in the loops of QTest waits and modal
    // windows.
    CreateForms();
    std::fprintf(stderr, "font %s, windows scaled by %.3f\n",
                 qPrintable(QApplication::font().toString()), DesignScale());
    QWidget *main = Window(QStringLiteral("fMain"));
    // The window is maximised only when main-maximised is asked for, and its picture then takes
    // that name instead of main.
    const bool maximised = Wanted(QStringLiteral("main-maximised"));
    if (maximised)
        main->showMaximized();
    else
        main->show();
    // The window must be active before any row is clicked or text typed into it.
    if (!QTest::qWaitForWindowActive(main))
        Fail(QStringLiteral("the main window did not become active"));

    // The entry dialog is taken while it takes the bread into the lunch.
    EnterSmallDay(main, [](QWidget *dialog) { Shot(QStringLiteral("entry"), dialog); });
    // Taken after the small day is entered, so the main window shows it.
    Shot(maximised ? QStringLiteral("main-maximised") : QStringLiteral("main"), main);

    // The ration is saved whenever save or load is asked for, so the load picture that follows
    // always comes after a save.
    if (Wanted(QStringLiteral("save")) || Wanted(QStringLiteral("load")))
        WithModal(
            QStringLiteral("fSaveRacion"),
            [](QWidget *dialog) {
                Type(dialog, QStringLiteral("EdNaimRac"), QStringLiteral("Понедельник"));
                Shot(QStringLiteral("save"), dialog);
                Press(dialog, QStringLiteral("ButDa"));
            },
            [main] { Press(main, QStringLiteral("ButSave")); });
    // Load opens the same fSaveRacion window through another button and is taken as load.
    ShotModal(
        QStringLiteral("fSaveRacion"), QStringLiteral("load"),
        [main] { Press(main, QStringLiteral("ButLoad")); }, Pressing("ButNo"));
    if (Wanted(QStringLiteral("search")))
        WithModal(
            QStringLiteral("fPoisk"),
            [](QWidget *dialog) {
                Type(dialog, QStringLiteral("EdPoisk"), QStringLiteral("каша"));
                // The search runs with ButOK before the picture, so the dialog is taken after
                // searching, then left with ButCancel.
                Press(dialog, QStringLiteral("ButOK"));
                Shot(QStringLiteral("search"), dialog);
                Press(dialog, QStringLiteral("ButCancel"));
            },
            [main] { Press(main, QStringLiteral("ButPoisk")); });

    // The rest of the windows, for their texts and colours.
    ShotModal(
        QStringLiteral("fDialog"), QStringLiteral("question"),
        [main] { Press(main, QStringLiteral("ButClear")); }, Pressing("ButNo"));
    if (Wanted(QStringLiteral("message")))
        ShotModal(
            QStringLiteral("FMessage"), QStringLiteral("message"),
            [main] {
                // The message joins the program's text and OfficeFailure into one string and is
                // shown over the main window.
                FMessage->ShowMessage(
                    QStringLiteral("Не получается подключится к Excel.Отчет не может быть "
                                   "сохранен. Ошибка:") +
                        OfficeFailure,
                    main);
            },
            Pressing("ButOK"));
    if (Wanted(QStringLiteral("error")))
        ShotModal(
            QStringLiteral("ErrorReport"), QStringLiteral("error"),
            [] {
                // The box is treated as a QMessageBox and closed by clicking its Ok button.
                ShowErrorReport(QStringLiteral("Файл /home/пользователь/Отчёты/Отчёт.xls не "
                                               "записан: ") +
                                OfficeFailure);
            },
            [](QWidget *box) {
                qobject_cast<QMessageBox *>(box)->button(QMessageBox::Ok)->click();
            });
    // The group dialog opens once the choice between a group and a subgroup has closed.
    if (Wanted(QStringLiteral("group")) || Wanted(QStringLiteral("newgroup")))
        WithModal(
            QStringLiteral("fNewGrup"),
            [](QWidget *editor) {
                Shot(QStringLiteral("newgroup"), editor);
                Press(editor, QStringLiteral("ButCancel"));
            },
            [main] {
                // The outer poll for fNewGrup runs while this inner WithModal waits for
                // fLevelGrup; it keeps polling past the level window, and its 30 s limit covers
                // both. RadioGroup1Grup and ButOK close the level window, then the group editor
                // appears and the outer poll answers it.
                WithModal(
                    QStringLiteral("fLevelGrup"),
                    [](QWidget *level) {
                        Shot(QStringLiteral("group"), level);
                        Press(level, QStringLiteral("RadioGroup1Grup"));
                        Press(level, QStringLiteral("ButOK"));
                    },
                    [main] { Press(main, QStringLiteral("ButNewGrup1")); });
            });
    if (Wanted(QStringLiteral("product")) || Wanted(QStringLiteral("measures"))) {
        // Selects the bread product in the main window before ButEditProd is pressed.
        ClickRow(main, QStringLiteral("TVGrup"), QStringLiteral("Хлеб и булки"));
        ClickRow(main, QStringLiteral("LVProd"), QStringLiteral("Хлеб ржаной"));
        WithModal(
            QStringLiteral("fNewProd"),
            [](QWidget *editor) {
                Shot(QStringLiteral("product"), editor);
                // The measures window opens from inside the product editor's answer, a modal over
                // a modal, and is closed with close() after its picture.
                ShotModal(
                    QStringLiteral("fNewMera"), QStringLiteral("measures"),
                    [editor] { Press(editor, QStringLiteral("XiButton1")); },
                    [](QWidget *w) { w->close(); });
            },
            [main] { Press(main, QStringLiteral("ButEditProd")); });
    }
    if (Wanted(QStringLiteral("dish")) || Wanted(QStringLiteral("portions")))
        WithModal(
            QStringLiteral("fBludo"),
            [](QWidget *dish) {
                Shot(QStringLiteral("dish"), dish);
                // RGItem1 is pressed after the dish picture and before ButOK, which is what opens
                // fPorc for the portions picture.
                Press(dish, QStringLiteral("RGItem1"));
                ShotModal(
                    QStringLiteral("fPorc"), QStringLiteral("portions"),
                    [dish] { Press(dish, QStringLiteral("ButOK")); }, Pressing("ButCancel"));
            },
            [main] { Press(main, QStringLiteral("ButSlozn")); });
    // The HTML window is closed with close(), not through a button.
    ShotModal(
        QStringLiteral("fHTML"), QStringLiteral("html"),
        [main] { Press(main, QStringLiteral("ButHTML")); }, [](QWidget *w) { w->close(); });

    // The diary's charts over the last 90 days of a diary kept for a quarter.
    const QStringList charts = {QStringLiteral("charts-energy"), QStringLiteral("charts-bzu"),
                                QStringLiteral("charts-ves")};
    // The diary is recorded only when some chart picture is asked for.
    if (std::any_of(charts.begin(), charts.end(), Wanted)) {
        // Written straight to the data store after the earlier pictures, so only the charts show
        // it; 120 days cover the 90 shown.
        RecordSampleDiary(QDate::currentDate(), 120);
        Press(main, QStringLiteral("ButDnevnik"));
        QWidget *diary = Window(QStringLiteral("fDnevnik"));
        auto *tabs = Control<QTabWidget>(diary, QStringLiteral("TabDnevnik"));
        // The diary's last tab is chosen, then RBDni90, before the chart tabs are walked.
        tabs->setCurrentIndex(tabs->count() - 1);
        Press(diary, QStringLiteral("RBDni90"));
        auto *chartTabs = Control<QTabWidget>(diary, QStringLiteral("TabGrafik"));
        // Chart tab i is matched to charts[i], so the list must follow the tabs' order; each tab
        // is selected even when its picture is not wanted.
        for (int i = 0; i < charts.size(); ++i) {
            chartTabs->setCurrentIndex(i);
            if (Wanted(charts.at(i)))
                Shot(charts.at(i), diary);
        }
        diary->close();
    }
    if (Wanted(QStringLiteral("setup"))) {
        // Hidden first because the picture takes the whole screen.
        main->hide();
        // Built on the stack with an empty argument and destroyed at the end of this block.
        TfSetup setup(QString{});
        setup.show();
        if (!QTest::qWaitForWindowActive(&setup))
            Fail(QStringLiteral("the installer did not become active"));
        Shot(QStringLiteral("setup"), &setup);
        setup.close();
    }
    // Forms are destroyed before returning; the event loop never ran on its own.
    DestroyForms();
    return 0;
}
