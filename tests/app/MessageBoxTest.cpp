// The two message boxes and the general error report, shown for real
// offscreen and answered from a timer.
#include "Errors.h"
#include "GuiSupport.h"
#include "Numbers.h"
#include "UDM.h"
#include "UDialog.h"
#include "UMain.h"
#include "UMessage.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>

namespace {

// Record of one modal window as the answering callback saw it, filled just before that window
// closes, so a test can check what was on screen after the blocking call has returned.
struct Seen {
    // Outer rectangle, window frame included; the centring checks use its width and height.
    QRect frame;
    // Size without the frame; the boxes are expected to keep a fixed client size whatever their
    // text.
    QSize client;
    QString title;
    QString text;
    // Stays NoIcon unless the window was a QMessageBox.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Number of modal windows answered; each showing is expected to raise exactly one.
    int count = 0;
};

// Notes the modal window that opens, then closes it the given way.
void AnswerAndNote(Seen &seen, std::function<void(QWidget *)> close)
{
    // seen is captured by reference, so it must outlive the modal call that runs this callback;
    // close is captured by value.
    AnswerNextModal([&seen, close](QWidget *w) {
        seen.frame = w->frameGeometry();
        seen.client = w->size();
        seen.title = w->windowTitle();
        seen.text = ModalText(w);
        if (auto *box = qobject_cast<QMessageBox *>(w))
            seen.icon = box->icon();
        ++seen.count;
        // Closing comes last, so every reading is taken while the window is still up, placed and
        // sized.
        close(w);
    });
}

void Key(int key)
{
    // The key goes to the modal window's focus widget, as a user's press would.
    QWidget *w = QApplication::activeModalWidget();
    QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key(key));
}

} // namespace

class MessageBoxTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void centreOverRectangle();
    void messageCentredOverRect();
    void messageCentredOverWindow();
    void messageCloses_data();
    void messageCloses();
    void question_data();
    void question();
    void everyQuestionStartsOnDa();
    void errorFromClickedButton_data();
    void errorFromClickedButton();

private:
    std::unique_ptr<FormsFixture> fForms;
};

// Each test function gets a new FormsFixture and loses it in cleanup, so nothing the fixture holds
// carries over from one test to the next.
void MessageBoxTest::init()
{
    fForms = std::make_unique<FormsFixture>();
}

void MessageBoxTest::cleanup()
{
    fForms.reset();
}

void MessageBoxTest::centreOverRectangle()
{
    // A box 295 pixels wide over a window 866 wide at left 100.
    // The box's outer size counts its frame, known to the platform window.
    QWidget box;
    // winId() creates the native window; without it windowHandle() is null and the frame margins
    // can't be read.
    box.winId();
    const QMargins m = box.windowHandle()->frameMargins();
    // The client size is the outer 295 by 120 less the margins, so the frame geometry comes out
    // exactly 295 by 120 whatever frame the platform draws.
    box.resize(295 - m.left() - m.right(), 120 - m.top() - m.bottom());
    CenterOver(&box, QRect(100, 50, 866, 748));
    // (866 - 295) / 2 = 285.5 goes to the even 286, and 100 + 286 gives 386.
    QCOMPARE(box.frameGeometry().left(), 386);
    QCOMPARE(box.frameGeometry().top(), 50 + 314); // 628 / 2
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // Once shown, the window keeps the placement CenterOver chose, frame included.
    QCOMPARE(box.frameGeometry(), QRect(386, 364, 295, 120));
}

void MessageBoxTest::messageCentredOverRect()
{
    // The box is reused: each showing centres it again, with its new text.
    const QList<QPair<QRect, QString>> showings = {
        {QRect(100, 41, 866, 748), QStringLiteral("Введите название продукта")},
        {QRect(0, 0, 300, 124), QStringLiteral("Второе")},
        {QRect(100, 41, 866, 748), QStringLiteral("Третье")}};
    for (const auto &[over, text] : showings) {
        Seen seen;
        AnswerAndNote(seen, [](QWidget *w) { PressButton(w, QStringLiteral("ОК")); });
        // ShowMessage blocks while the box is modal; the callback set just before answers it, so
        // seen is filled by the time the call returns.
        FMessage->ShowMessage(text, over);
        QCOMPARE(seen.count, 1);
        QCOMPARE(seen.text, text);
        // The client size stays 289 by 120 for every text and every target rectangle.
        QCOMPARE(seen.client, QSize(289, 120));
        // Centring uses the outer frame size, so this holds whatever frame width the platform
        // adds.
        QCOMPARE(seen.frame.left(), CenterCoord(over.left(), over.width(), seen.frame.width()));
        QCOMPARE(seen.frame.top(), CenterCoord(over.top(), over.height(), seen.frame.height()));
        if (over.width() == 866 && seen.frame.width() == 293) // offscreen's 2-pixel frame:
            QCOMPARE(seen.frame.left(), 386);                 // 573 / 2 = 286.5, to the even 286
    }
    // Layout of the box.
    auto *label = FMessage->findChild<QLabel *>(QStringLiteral("labMesage"));
    QVERIFY(label);
    // The label is word-wrapped and bold inside this fixed rectangle, so a longer text wraps
    // rather than resizing the box.
    QCOMPARE(label->geometry(), QRect(48, 16, 193, 65));
    QVERIFY(label->wordWrap());
    QVERIFY(label->font().bold());
    auto *ok = FMessage->findChild<QPushButton *>(QStringLiteral("ButOK"));
    QVERIFY(ok);
    QCOMPARE(ok->geometry(), QRect(107, 79, 75, 25));
}

void MessageBoxTest::messageCentredOverWindow()
{
    fMain->show();
    QVERIFY(QTest::qWaitForWindowExposed(fMain));
    // The move reaches the platform window asynchronously, so QTRY_COMPARE waits until the frame's
    // left edge reads 100.
    fMain->move(100, 0);
    QTRY_COMPARE(fMain->frameGeometry().left(), 100);
    const QRect over = fMain->frameGeometry();
    Seen seen;
    AnswerAndNote(seen, [](QWidget *w) { PressButton(w, QStringLiteral("ОК")); });
    // This overload centres over the given window's frame rectangle, read here after the move.
    FMessage->ShowMessage(QStringLiteral("Рацион пуст"), fMain);
    QCOMPARE(seen.count, 1);
    QCOMPARE(seen.frame.left(), CenterCoord(over.left(), over.width(), seen.frame.width()));
    QCOMPARE(seen.frame.top(), CenterCoord(over.top(), over.height(), seen.frame.height()));
}

void MessageBoxTest::messageCloses_data()
{
    QTest::addColumn<int>("key"); // 0: the "ОК" button; -1: the window frame
    QTest::newRow("ОК") << 0;
    QTest::newRow("Enter") << int(Qt::Key_Return);
    QTest::newRow("Escape") << int(Qt::Key_Escape);
    QTest::newRow("frame") << -1;
}

void MessageBoxTest::messageCloses()
{
    QFETCH(int, key);
    Seen seen;
    // Every way of closing, the button, Return, Escape or the window's own close, must end the
    // modal call with the box hidden.
    AnswerAndNote(seen, [key](QWidget *w) {
        if (key == 0)
            PressButton(w, QStringLiteral("ОК"));
        else if (key == -1)
            w->close();
        else
            Key(key);
    });
    FMessage->ShowMessage(QStringLiteral("Сообщение"), QRect(0, 0, 800, 600));
    QCOMPARE(seen.count, 1);
    QVERIFY(!FMessage->isVisible());
}

void MessageBoxTest::question_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("yes");
    QTest::newRow("Да") << "Да" << true;
    QTest::newRow("Нет") << "Нет" << false;
    QTest::newRow("Enter") << "Enter" << true;
    QTest::newRow("Escape") << "Escape" << false;
    // Escape and closing the window count as "no", like the "Нет" button; Enter answers "Да"
    // because that button starts with the focus.
    QTest::newRow("frame") << "frame" << false;
}

void MessageBoxTest::question()
{
    QFETCH(QString, how);
    QFETCH(bool, yes);
    Seen seen;
    AnswerAndNote(seen, [how](QWidget *w) {
        if (how == "Enter")
            Key(Qt::Key_Return);
        else if (how == "Escape")
            Key(Qt::Key_Escape);
        else if (how == "frame")
            w->close();
        else
            PressButton(w, how);
    });
    const QRect over(100, 41, 866, 748);
    // Ask blocks until answered and returns true only for "Да" or Enter.
    QCOMPARE(fDialog->Ask(QStringLiteral("Удалить продукт?"), over), yes);
    QCOMPARE(seen.count, 1);
    QCOMPARE(seen.text, QStringLiteral("Удалить продукт?"));
    // The question box has its own fixed client size, 300 by 124, apart from the message box's 289
    // by 120.
    QCOMPARE(seen.client, QSize(300, 124));
    QCOMPARE(seen.frame.left(), CenterCoord(100, 866, seen.frame.width()));
    QCOMPARE(seen.frame.top(), CenterCoord(41, 748, seen.frame.height()));
    auto *label = fDialog->findChild<QLabel *>(QStringLiteral("LabMessage"));
    QVERIFY(label);
    QCOMPARE(label->geometry(), QRect(58, 24, 217, 49));
    QCOMPARE(fDialog->findChild<QWidget *>(QStringLiteral("ButDa"))->geometry(),
             QRect(68, 80, 75, 25));
    QCOMPARE(fDialog->findChild<QWidget *>(QStringLiteral("ButNo"))->geometry(),
             QRect(156, 80, 75, 25));
}

void MessageBoxTest::everyQuestionStartsOnDa()
{
    // The box is reused: the button clicked last time must not keep the focus, or Enter would
    // answer "Нет" the next time.
    QStringList focused;
    const QRect over(100, 41, 866, 748);
    // First showing: the focus starts on ButDa, the user moves it to ButNo, and Enter answers no.
    AnswerNextModal([&](QWidget *w) {
        focused << (w->focusWidget() ? w->focusWidget()->objectName() : QString());
        // The user moves to "Нет" and answers it with Enter.
        Child<QPushButton>(w, "ButNo")->setFocus();
        Key(Qt::Key_Return);
    });
    QList<bool> answers{fDialog->Ask(QStringLiteral("Удалить продукт?"), over)};
    // The next two showings press Enter without moving the focus; each must answer yes.
    for (int again = 0; again < 2; ++again) {
        AnswerNextModal([&](QWidget *w) {
            focused << (w->focusWidget() ? w->focusWidget()->objectName() : QString());
            Key(Qt::Key_Return);
        });
        answers << fDialog->Ask(QStringLiteral("Очистить текущий рацион?"), over);
    }
    // Only the first answer is no, and all three showings began with the focus on ButDa.
    QCOMPARE(answers, (QList<bool>{false, true, true}));
    QCOMPARE(focused, (QStringList{"ButDa", "ButDa", "ButDa"}));
}

void MessageBoxTest::errorFromClickedButton_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("shown");
    QTest::newRow("conversion") << "convert"
                                << "'12,5' is not a valid integer value.";
    QTest::newRow("range") << "range"
                           << "Range check error.";
    QTest::newRow("database") << "database"
                              << "no such table: tab_nowhere.";
    // The message already ends in a full stop, so none is added.
    QTest::newRow("full stop kept") << "std"
                                    << "Сбой.";
}

void MessageBoxTest::errorFromClickedButton()
{
    QFETCH(QString, kind);
    QFETCH(QString, shown);
    QPushButton button(QStringLiteral("Пуск"));
    int reached = 0;
    int after = 0;
    // The handler raises the chosen error; the exception leaves the slot and is expected to come
    // back as an error report, not to end the program.
    connect(&button, &QPushButton::clicked, [&] {
        ++reached;
        // "12,5" is not a whole number, so StrToInt throws EConvertError; 1e10 is past the 32-bit
        // range, so RoundEven32 throws ERangeError.
        if (kind == "convert")
            StrToInt(QStringLiteral("12,5"));
        else if (kind == "range")
            RoundEven32(1e10);
        else if (kind == "database") {
            // A query over a table that does not exist, so Open throws.
            TQuery q(DM->ADOTrans);
            q.SetSQL(QStringLiteral("SELECT * FROM tab_nowhere"));
            q.Open();
        } else
            throw std::runtime_error("Сбой.");
        ++after; // never reached: the error ends the handler here
    });
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    for (int round = 1; round <= 2; ++round) { // the program goes on after the report
        Seen seen;
        // The report is a QMessageBox; pressing its OK button closes it, after which the click
        // that raised it returns.
        AnswerAndNote(seen, [](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            QVERIFY(box);
            box->button(QMessageBox::Ok)->click();
        });
        // The click runs the handler at once, so the report has been shown and answered by the
        // time mouseClick returns.
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(reached, round);
        QCOMPARE(seen.count, 1);
        QCOMPARE(seen.title, QStringLiteral("Сытомир"));
        QCOMPARE(seen.icon, QMessageBox::Critical);
        // Only the end of the text is fixed: the error's message followed by the full stop the
        // report adds after a letter.
        QVERIFY2(seen.text.endsWith(shown), qPrintable(seen.text));
    }
    QCOMPARE(after, 0);
}

SYTOMIR_GUI_TEST_MAIN(MessageBoxTest)
#include "MessageBoxTest.moc"
