// Every text the program shows fits the control that shows it: the labels, buttons, check and
// radio boxes and group box titles of every window in each of its states, and every message,
// question and error report with the box grown to it.
#include "BusyDialog.h"
#include "DbErrors.h"
#include "DesignScale.h"
#include "Errors.h"
#include "GuiSupport.h"
#include "RacionData.h"
#include "UBludo.h"
#include "UDM.h"
#include "UDialog.h"
#include "ULevelGrup.h"
#include "UMain.h"
#include "UMessage.h"
#include "UNewGrup.h"
#include "UNewMera.h"
#include "UNewPodgrup.h"
#include "UNewProd.h"
#include "UPoiskpas.h"
#include "UPorc.h"
#include "USaveRacion.h"
#include "UVvod.h"
#include "UfSetup.h"
#include "Unit1.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionGroupBox>
#include <QTableView>
#include <QTextDocument>
#include <QToolButton>

namespace {

// The longest names of the starter catalogue, as the dynamic texts show them.
const QString LongGroup = QStringLiteral("Рыба соленая, копченая, вяленая");
const QString LongProduct = QStringLiteral("Салат из моркови с чесноком и майонезом");
// A home path with Cyrillic folder names, used to lengthen the texts that name a file.
const QString Folder = QStringLiteral("/home/пользователь/.local/share/Сытомир");

// Turns mnemonic text into the text actually shown: single '&' signs vanish and "&&" becomes one
// '&'. For example, "&Save && Exit" becomes "Save & Exit". The doubled signs are parked on
// character 1 while the single ones are removed.
QString Plain(const QString &text)
{
    QString shown = text;
    return shown.replace(QStringLiteral("&&"), QStringLiteral("\x01"))
        .remove(QLatin1Char('&'))
        .replace(QChar(1), QLatin1Char('&'));
}

// Where a text fails to fit, a line naming the control; nothing when it fits.
QString Fits(const QString &where, const QRect &room, const QRect &needed)
{
    // The needed rectangle, position included, must lie wholly inside the room. For example,
    // needed 104×16 at (0,2) in a room of 100×20 at (0,0) fails and is reported with both sizes.
    if (room.contains(needed))
        return QString();
    return QStringLiteral("%1: needs %2×%3 at (%4,%5), has %6×%7 at (%8,%9)")
        .arg(where)
        .arg(needed.width())
        .arg(needed.height())
        .arg(needed.x())
        .arg(needed.y())
        .arg(room.width())
        .arg(room.height())
        .arg(room.x())
        .arg(room.y());
}

QString LabelFits(const QLabel *label)
{
    const QString where = QStringLiteral("label %1 «%2»").arg(label->objectName(), label->text());
    // The room is the contents rectangle shrunk by the label's margin on every side.
    QRect room = label->contentsRect();
    const int margin = label->margin();
    room.adjust(margin, margin, -margin, -margin);
    // Rich text is measured by a QTextDocument with the label's font and no document margin. A
    // wrapping label has the document limited to the room's width. Needed width and height are
    // rounded up and placed at the room's top-left, whatever the alignment.
    if (Qt::mightBeRichText(label->text()) && label->textFormat() != Qt::PlainText) {
        QTextDocument doc;
        doc.setDefaultFont(label->font());
        doc.setDocumentMargin(0);
        doc.setHtml(label->text());
        if (label->wordWrap())
            doc.setTextWidth(room.width());
        const QSize needed(int(std::ceil(doc.idealWidth())), int(std::ceil(doc.size().height())));
        return Fits(where, QRect(room.topLeft(), room.size()), QRect(room.topLeft(), needed));
    }
    // For plain text, boundingRect lays the text out inside the room with the label's alignment
    // and wrap flag. Text larger than the room spills past it, which Fits reports.
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    // A blank at the end of a left-aligned line shows nothing where it is cut.
    QString text = label->text();
    if (!label->wordWrap() && (label->alignment() & Qt::AlignLeft))
        while (text.endsWith(QLatin1Char(' ')))
            text.chop(1);
    return Fits(where, room, label->fontMetrics().boundingRect(room, flags, text));
}

QString ButtonFits(const QAbstractButton *button)
{
    const QString where = QStringLiteral("%1 %2 «%3»")
                              .arg(QLatin1String(button->metaObject()->className()),
                                   button->objectName(), button->text());
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    // Check and radio boxes use their own content rectangles, which leave out the indicator. Every
    // other button is measured as a push button.
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox *>(button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton *>(button))
        contents = QStyle::SE_RadioButtonContents;
    // Tool buttons take their plain contents rectangle instead of a style rectangle.
    QRect room = qobject_cast<const QToolButton *>(button)
                     ? button->contentsRect()
                     : button->style()->subElementRect(contents, &option, button);
    // On a push-style button with an icon, the room loses the icon's width plus 4 pixels on the
    // left.
    if (!button->icon().isNull() && contents == QStyle::SE_PushButtonContents)
        room.adjust(button->iconSize().width() + 4, 0, 0, 0);
    // Push buttons centre their text; check and radio boxes start it at the left, centred
    // vertically.
    const int align = contents == QStyle::SE_PushButtonContents ? Qt::AlignCenter
                                                                : Qt::AlignLeft | Qt::AlignVCenter;
    // The room is clipped to the button so a style rectangle reaching past the button's edge does
    // not count as space.
    return Fits(where, room.intersected(button->rect()),
                button->fontMetrics().boundingRect(room, align, Plain(button->text())));
}

// The style option is filled as the group box fills it for itself, so the style returns the same
// label rectangle. The title needs its advance width without mnemonic signs and one font height
// from the label's corner. The label rectangle is clipped to the box, so a title running past the
// box's edge is caught.
QString GroupBoxFits(const QGroupBox *box)
{
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box->isFlat())
        option.features |= QStyleOptionFrame::Flat;
    const QRect label =
        box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    const QRect needed(label.topLeft(),
                       QSize(box->fontMetrics().horizontalAdvance(Plain(box->title())),
                             box->fontMetrics().height()));
    return Fits(QStringLiteral("group box %1 «%2»").arg(box->objectName(), box->title()),
                box->rect().intersected(label), needed);
}

// Where a label's text is drawn, in the window's coordinates.
QRect LabelText(const QLabel *label, const QWidget *window)
{
    // Measured in the label's contents rectangle without the margin, then moved into window
    // coordinates so it can be compared with buttons placed anywhere in the window.
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    const QRect text =
        label->fontMetrics().boundingRect(label->contentsRect(), flags, label->text());
    return QRect(label->mapTo(window, text.topLeft()), text.size());
}

// A button lying over a label's text hides the lines under it.
QString LabelCovered(const QLabel *label, const QWidget *window)
{
    const QRect text = LabelText(label, window);
    // Only buttons visible within the window count, and the first one that overlaps is reported.
    // It is named by its object name, or by its text when unnamed.
    for (const QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (!button->isVisibleTo(window))
            continue;
        const QRect place(button->mapTo(window, QPoint()), button->size());
        if (place.intersects(text))
            return QStringLiteral("label %1 «%2»: its text at %3,%4 %5×%6 lies under %7")
                .arg(label->objectName(), label->text())
                .arg(text.x())
                .arg(text.y())
                .arg(text.width())
                .arg(text.height())
                .arg(button->objectName().isEmpty() ? button->text() : button->objectName());
    }
    return QString();
}

// The texts of a window's shown labels, buttons and group box titles that do not fit or lie
// under a button; the window's caption too, which its title bar shows beside an icon and up to
// three buttons.
QStringList Unfit(QWidget *window)
{
    QStringList unfit;
    const auto add = [&unfit](const QString &line) {
        if (!line.isEmpty())
            unfit << line;
    };
    // isVisibleTo judges visibility as if the window were shown, so this works on hidden windows
    // too. Labels showing a picture carry no text to measure.
    for (QLabel *label : window->findChildren<QLabel *>())
        if (label->isVisibleTo(window) && !label->text().isEmpty() && label->pixmap().isNull()) {
            add(LabelFits(label));
            add(LabelCovered(label, window));
        }
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>())
        if (button->isVisibleTo(window) && !button->text().isEmpty())
            add(ButtonFits(button));
    for (QGroupBox *box : window->findChildren<QGroupBox *>())
        if (box->isVisibleTo(window) && !box->title().isEmpty())
            add(GroupBoxFits(box));
    // The caption needs its width in the bold window font plus 4×24 pixels for the icon and up to
    // three buttons. For example, a title 200 pixels wide needs 296. Frameless and untitled
    // windows are skipped.
    if (!(window->windowFlags() & Qt::FramelessWindowHint) && !window->windowTitle().isEmpty()) {
        QFont bold = window->font();
        bold.setBold(true);
        const int needed = QFontMetrics(bold).horizontalAdvance(window->windowTitle()) + 4 * 24;
        if (needed > window->width())
            unfit << QStringLiteral("caption «%1»: needs %2, has %3")
                         .arg(window->windowTitle())
                         .arg(needed)
                         .arg(window->width());
    }
    return unfit;
}

// Shows a window as its opener leaves it (without a modal loop), checks it, and hides it.
QStringList UnfitShown(QWidget *window, const std::function<void()> &prepare = {})
{
    // Running prepare before show lets it set the caption and reveal children, so the layout is
    // computed with them.
    if (prepare)
        prepare();
    window->show();
    // Processing events applies layout and polish before measuring. Hiding afterwards lets the
    // same window be shown again in another state.
    QCoreApplication::processEvents();
    QStringList unfit = Unfit(window);
    window->hide();
    return unfit;
}

// Child with QWidget as the default type, so calls that need no cast can omit it.
template <class T = QWidget> T *In(QWidget *window, const char *name)
{
    return Child<T>(window, name);
}

// The messages, questions and error reports of the program, each with the longest parts it
// takes from the data.
QStringList Messages()
{
    // The order matters: shortTextsKeepDesignedBoxes takes entry 0 as a short text and entry 19,
    // the two-sentence one, as a long text.
    return {
        QStringLiteral("Введите количество порций"),
        QStringLiteral("Продукт удален из справочника"),
        QStringLiteral("У продукта нет мер, занесите его в рацион в граммах"),
        QStringLiteral("Запишите название рациона"),
        QStringLiteral("Пустой рацион сохранить нельзя"),
        QStringLiteral("Пустой рацион сохранить как готовое блюдо нельзя"),
        QStringLiteral("Запишите вес готового блюда"),
        QStringLiteral("Запишите количество порций"),
        QStringLiteral("Запишите количество порций (не равно 0)"),
        QStringLiteral("Запишите название порции"),
        QStringLiteral("Запишите количество грамм в порции, если неизвестно -то запишите 0"),
        QStringLiteral("Выберите группу для блюда"),
        QStringLiteral("Все меры, включая меру 100г, будут пересчитаны с учетом новых данных по "
                       "соотношению ккал-грамм"),
        QStringLiteral("Запишите название продукта"),
        QStringLiteral("Запишите калорийность. Если она неизвестна для 100г поставьте 0"),
        QStringLiteral("Выберите группу продукта. Если групп нет, сначала добавьте группу"),
        QStringLiteral("Все существующие меры для данного продукта будут пересчитаны с учетом "
                       "новых данных по соотношению ккал-грамм"),
        QStringLiteral("Запишите название меры"),
        QStringLiteral("Укажите сколько грамм или ккал в порции (если неизвестно, то запишите 0)"),
        QStringLiteral("Нельзя записать меру 100г - она уже существует. Калорийность на 100г "
                       "можно изменить в свойствах продукта"),
        QStringLiteral("Нельзя редактировать меру 100г"),
        QStringLiteral("Укажите название группы продуктов"),
        QStringLiteral("Группа продуктов с таким названием уже существует"),
        QStringLiteral("Укажите название подгруппы продуктов"),
        QStringLiteral("Выберите группу, в состав которой включить подгруппу"),
        QStringLiteral("Не получается подключится к Excel.Отчет не может быть сохранен. "
                       "Ошибка:Не найдена программа /usr/lib/libreoffice/program/soffice."),
        QStringLiteral("Не получается подключится к Excel.Отчет не может быть сохранен. "
                       "Ошибка:Файл %1/1.xls не найден.")
            .arg(Folder),
        // The office's own words for a path it cannot read: a long word broken at its slashes
        // fills the box to its last line.
        QStringLiteral("Не получается подключится к Excel.Отчет не может быть сохранен. "
                       "Ошибка:Unsupported URL <file:///home/user/%D0%9E%D1%82%D1%87%D1%91%D1%82"
                       "%D1%8B/%D0%9E%D1%82%D1%87%D1%91%D1%82.xls>: \"type detection failed\""),
    };
}

QStringList Questions()
{
    // The first question is short, and the last carries the long group name and a trailing blank.
    // shortTextsKeepDesignedBoxes relies on both.
    return {
        QStringLiteral("Очистить текущий рацион?"),
        QStringLiteral("Сохранить изменения в текущем рационе?"),
        QStringLiteral("Рацион с таким названием уже существует, перезаписать?"),
        QStringLiteral("Загрузка рациона очистит текущий, продолжить загрузку?"),
        QStringLiteral("Внести для нового продукта допольнительные меры (порции)?"),
        QStringLiteral("Удалить группу \"%1\" (все продукты, вход. в состав также будут "
                       "удалены)? ")
            .arg(LongGroup),
    };
}

QStringList ErrorReports()
{
    // Every database report names the same long path in the Cyrillic folder.
    const QString db = Folder + QStringLiteral("/KKAL.mdb");
    return {
        DatabaseErrorText(14, QStringLiteral("unable to open database file"), db),
        DatabaseErrorText(26, QStringLiteral("file is not a database"), db),
        DatabaseErrorText(1, QStringLiteral("no such table: tab_grup"), db),
        DatabaseErrorText(8, QStringLiteral("attempt to write a readonly database"), db),
        DatabaseErrorText(5, QStringLiteral("database is locked"), db),
        DatabaseErrorText(13, QStringLiteral("database or disk is full"), db),
        DatabaseErrorText(10, QStringLiteral("disk I/O error"), db),
        DatabaseErrorText(19, QStringLiteral("UNIQUE constraint failed: tab_grup.id_grup"), db),
        RowGoneText(QStringLiteral("tab_prod")),
        QStringLiteral("'12345678901234567890' is not a valid integer value"),
        QStringLiteral("',' is not a valid floating point value"),
        QStringLiteral("Range check error"),
        QStringLiteral("Integer overflow"),
        QStringLiteral("Офис не ответил за 120 с и был остановлен."),
        QStringLiteral("Файл %1/Отчёт за понедельник.xls не записан: он открыт в другой "
                       "программе или папка недоступна.")
            .arg(Folder),
        QStringLiteral("Установка завершилась неудачей: нет драйвера базы данных SQLite для Qt "
                       "(QSQLITE)."),
    };
}

void AddTexts(const QStringList &texts)
{
    QTest::addColumn<QString>("text");
    for (const QString &text : texts)
        QTest::newRow(qPrintable(text.left(40))) << text;
}

} // namespace

class TextFitTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void windows();
    void messages_data() { AddTexts(Messages()); }
    void messages();
    void questions_data() { AddTexts(Questions()); }
    void questions();
    void errorReports_data() { AddTexts(ErrorReports()); }
    void errorReports();
    void shortTextsKeepDesignedBoxes();
    void rationCells();

private:
    // Built in init and destroyed in cleanup, so each test function and each data row starts with
    // fresh forms over the shipped database.
    std::unique_ptr<FormsFixture> fForms;
};

void TextFitTest::init()
{
    // The locale is set before the forms are built, so any locale-dependent text they produce is
    // measured in its Russian form.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    fForms = std::make_unique<FormsFixture>(TestFolder::ShippedDb);
}

void TextFitTest::cleanup()
{
    fForms.reset();
}

// Every failure from every window and state is gathered with its state's name, all of them are
// printed, and the test fails once, so one run lists every misfit.
void TextFitTest::windows()
{
    QStringList unfit;
    const auto check = [&unfit](const QString &state, const QStringList &lines) {
        for (const QString &line : lines)
            unfit << state + QStringLiteral(": ") + line;
    };
    fMain->show();
    // Waiting for exposure lets the main window reach its final geometry before it is measured.
    QVERIFY(QTest::qWaitForWindowExposed(fMain));
    check("fMain", Unfit(fMain));
    // The caption line of a saved ration with a long name.
    fMain->CurrentRation().SetCurrent(1, QString(30, QChar(u'Ж')));
    check("fMain, current ration", Unfit(fMain));

    for (const bool editing : {false, true}) {
        // The handler is registered before the call that opens the dialog, because the dialog
        // appears inside that call. The handler checks the dialog and closes it.
        AnswerNextModal([&](QWidget *dialog) {
            check("fNewProd " + dialog->windowTitle(), Unfit(dialog));
            dialog->close();
        });
        TProduct product;
        product.name = LongProduct;
        editing ? fNewProd->OpenForEdit(product, QStringLiteral("60,0"))
                : fNewProd->OpenForNew(product);
    }
    AnswerNextModal([&](QWidget *dialog) {
        check("fNewMera", Unfit(dialog));
        // After ButNew1Click the same dialog is checked twice, once with each text its OK button
        // can carry.
        fNewMera->ButNew1Click();
        for (const char *ok : {"Добавить", "Изменить"}) {
            In<QPushButton>(dialog, "ButOK")->setText(QString::fromUtf8(ok));
            check(QStringLiteral("fNewMera, editing: ") + QString::fromUtf8(ok), Unfit(dialog));
        }
        dialog->close();
    });
    fNewMera->OpenFor(1, 60, LongProduct, OuterRect(fMain));
    for (const char *caption : {"Добавление новой группы", "Редактирование группы"})
        check(QString::fromUtf8(caption), UnfitShown(fNewGrup, [&] {
                  fNewGrup->setWindowTitle(QString::fromUtf8(caption));
                  // These two children are shown explicitly, because hidden children are skipped
                  // by Unfit.
                  In(fNewGrup, "lab_grup")->show();
                  In(fNewGrup, "CBGrup")->show();
              }));
    for (const char *caption : {"Добавление новой подгруппы", "Редактирование подгруппы"})
        check(QString::fromUtf8(caption), UnfitShown(fNewPodgrup, [&] {
                  fNewPodgrup->setWindowTitle(QString::fromUtf8(caption));
              }));
    check("fLevelGrup", UnfitShown(fLevelGrup));
    for (const QString &caption : {VvodAddCaption, VvodEditCaption})
        check("fVvod " + caption, UnfitShown(fVvod, [&] { fVvod->setWindowTitle(caption); }));
    check("fSaveRacion, save", UnfitShown(fSaveRacion, [] {
              fSaveRacion->setWindowTitle(QStringLiteral("Сохранить рацион как"));
              // Each mode places the tree where that mode needs it before the window is checked.
              fSaveRacion->PlaceTree(64, 145);
          }));
    check("fSaveRacion, load", UnfitShown(fSaveRacion, [] {
              fSaveRacion->setWindowTitle(QStringLiteral("Загрузить рацион"));
              fSaveRacion->PlaceTree(16, 173);
          }));
    // The deletion hint stands under the tree, no wider than it.
    const auto *hint = In<QLabel>(fSaveRacion, "Label2");
    const QRect tree = In(fSaveRacion, "TVSaveRac")->geometry();
    QVERIFY(hint->x() >= tree.x());
    // QRect::right is x + width − 1, hence the +1. The hint's text may end at the tree's last
    // pixel column but not beyond it.
    QVERIFY(hint->x() + hint->fontMetrics().horizontalAdvance(hint->text()) <= tree.right() + 1);
    check("fBludo", UnfitShown(fBludo));
    check("fPorc", UnfitShown(fPorc));
    // Three search modes times two OK captions make six checked states.
    for (const char *mode : {"RGItem0", "RGItem1", "RGItem2"})
        for (const QString &ok : {TfPoisk::CaptionStart, TfPoisk::CaptionNext})
            check(QStringLiteral("fPoisk %1 %2").arg(QLatin1String(mode), ok),
                  UnfitShown(fPoisk, [&] {
                      fPoisk->show();
                      Click(fPoisk, mode);
                      In<QPushButton>(fPoisk, "ButOK")->setText(ok);
                  }));
    // These windows are built on the stack just for the check.
    TfHTML html(fMain);
    check("fHTML", UnfitShown(&html));
    TBusyDialog busy(QStringLiteral("Сохранение отчёта…"), fMain);
    check("report progress", UnfitShown(&busy));
    TfSetup setup(QStringLiteral("/media/cdrom/SETUP.EXE"));
    check("fSetup", UnfitShown(&setup, [&] {
              In(&setup, "Pan2")->show();
              In(&setup, "Pan3")->show();
          }));
    for (const QString &line : std::as_const(unfit))
        qWarning().noquote() << line;
    QVERIFY(unfit.isEmpty());
}

void TextFitTest::messages()
{
    QFETCH(QString, text);
    QStringList unfit;
    QSize size;
    AnswerNextModal([&](QWidget *box) {
        unfit = Unfit(box);
        size = box->size();
        PressButton(box, QStringLiteral("ОК"));
    });
    // The message box gets a 1024×768 area. The handler measures the box and presses the Russian
    // OK button to close it.
    FMessage->ShowMessage(text, QRect(0, 0, 1024, 768));
    QVERIFY2(unfit.isEmpty(), qPrintable(unfit.join('\n')));
    // However long the text, the box may not grow wider than WidestBox at the font's scale; it
    // must grow in height instead.
    QVERIFY(size.width() <= Scaled(WidestBox));
}

void TextFitTest::questions()
{
    QFETCH(QString, text);
    QStringList unfit;
    QSize size;
    AnswerNextModal([&](QWidget *box) {
        unfit = Unfit(box);
        size = box->size();
        PressButton(box, QStringLiteral("Нет"));
    });
    fDialog->Ask(text, QRect(0, 0, 1024, 768));
    QVERIFY2(unfit.isEmpty(), qPrintable(unfit.join('\n')));
    QVERIFY(size.width() <= Scaled(WidestBox));
}

void TextFitTest::errorReports()
{
    QFETCH(QString, text);
    QStringList unfit;
    QString button;
    AnswerNextModal([&](QWidget *w) {
        // The error report must be a QMessageBox, and its OK button must read the Russian "ОК".
        auto *box = qobject_cast<QMessageBox *>(w);
        QVERIFY(box);
        unfit = Unfit(box);
        button = box->button(QMessageBox::Ok)->text();
        box->button(QMessageBox::Ok)->click();
    });
    ShowErrorReport(text);
    QVERIFY2(unfit.isEmpty(), qPrintable(unfit.join('\n')));
    QCOMPARE(button, QStringLiteral("ОК"));
}

void TextFitTest::shortTextsKeepDesignedBoxes()
{
    // The designed sizes (at the font's scale) stay the least: a short text after a long one
    // shows in them again.
    QList<QSize> sizes;
    // The long text comes first, then the short one, so the second box shows whether the box
    // shrinks back.
    for (const QString &text : {Messages().at(19), Messages().at(0)}) {
        AnswerNextModal([&](QWidget *box) {
            sizes << box->size();
            PressButton(box, QStringLiteral("ОК"));
        });
        FMessage->ShowMessage(text, QRect(0, 0, 1024, 768));
    }
    QCOMPARE(sizes.size(), 2);
    // A height above the designed one shows the box grew for the long text. The second size must
    // equal the designed size again.
    QVERIFY(sizes[0].height() > Scaled(120));
    QCOMPARE(sizes[1], Scaled(QSize(289, 120)));
    sizes.clear();
    for (const QString &text : {Questions().last(), Questions().first()}) {
        AnswerNextModal([&](QWidget *box) {
            sizes << box->size();
            PressButton(box, QStringLiteral("Нет"));
        });
        fDialog->Ask(text, QRect(0, 0, 1024, 768));
    }
    QCOMPARE(sizes.size(), 2);
    // The same check for questions, whose designed size differs.
    QVERIFY(sizes[0].height() > Scaled(124));
    QCOMPARE(sizes[1], Scaled(QSize(300, 124)));
}

void TextFitTest::rationCells()
{
    // A day with portions and meals' totals, as the main window shows it on this screen (a
    // bigger font makes the window narrower than its design here): every cell of both lists
    // whole in its column, the bold totals included.
    if (fMain->screen()->geometry().width() < 870)
        QSKIP("A screen narrower than the design narrows the portions' column by design");
    fMain->show();
    QVERIFY(QTest::qWaitForWindowExposed(fMain));
    // Three entries at two meal times give both lists several rows, including the meal totals.
    fMain->CurrentRation().Load(-1, QString(),
                                {PortionsEntry("08:00", 1, 2, 1, 200, {64, 5.6, 5, 9.4}),
                                 GramsEntry("08:00", 3, 150, {78, 4.2, 3.8, 7.1}),
                                 PortionsEntry("13:30", 1, 3, 2, 30, {9.6, 0.8, 0.8, 1.4})});
    QApplication::processEvents();
    QStringList unfit;
    for (const char *name : {"LVRac", "LVItog"}) {
        const auto *list = In<QTableView>(fMain, name);
        const QAbstractItemModel *model = list->model();
        // Space for the focus frame on both sides of a cell. For example, a margin metric of 2
        // gives 2 × (2 + 1) = 6 pixels.
        const int margin = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
        for (int row = 0; row < model->rowCount(); ++row)
            for (int column = 0; column < model->columnCount(); ++column) {
                const QModelIndex cell = model->index(row, column);
                const QString text = cell.data().toString();
                // A cell whose model supplies a font, such as a bold total, is measured in that
                // font; the others use the view's font.
                const QVariant font = cell.data(Qt::FontRole);
                const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : list->font());
                if (metrics.horizontalAdvance(text) + margin > list->columnWidth(column))
                    unfit << QStringLiteral("%1 row %2 column %3 «%4»: needs %5, has %6")
                                 .arg(QLatin1String(name))
                                 .arg(row)
                                 .arg(column)
                                 .arg(text)
                                 .arg(metrics.horizontalAdvance(text) + margin)
                                 .arg(list->columnWidth(column));
            }
    }
    for (const QString &line : std::as_const(unfit))
        qWarning().noquote() << line;
    QVERIFY(unfit.isEmpty());
}

SYTOMIR_GUI_TEST_MAIN(TextFitTest)
#include "TextFitTest.moc"
