// An error raised by a handler of the real windows: it is reported once, where the handler was
// entered, and the control and its window go on working. An error that unwound through Qt's
// frames instead would cut the event's delivery short, which QtTest reports as an event "not
// accepted by receiving widget"; that warning fails these tests.
#include "GuiSupport.h"

#include "SavedRations.h"
#include "UMain.h"
#include "UVvod.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QtTest>

namespace {

// Answers every error report as soon as it shows and keeps its text, so that a report shown
// twice, or one left standing, is seen.
class TReports : public QObject {
public:
    TReports() { qApp->installEventFilter(this); }
    ~TReports() override { qApp->removeEventFilter(this); }
    QStringList texts;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show &&
            watched->objectName() == QStringLiteral("ErrorReport")) {
            auto *box = static_cast<QMessageBox *>(watched);
            texts << box->text();
            QTimer::singleShot(0, box, [box] { box->button(QMessageBox::Ok)->click(); });
        }
        return false;
    }
};

TRation &Ration()
{
    return fMain->CurrentRation();
}

TRacionItem Milk(qint32 g)
{
    TRacionItem x;
    x.vremy = 0.5;
    x.id_prod = 1;
    x.flag = true;
    x.g = g;
    x.kkal = g * 0.6;
    return x;
}

// What the user saw after a press: the reports, whether the pressed button stays down, which
// modal window is up (after the reports were answered), and whether the handler's work is
// done.
struct TSeen {
    QStringList reports;
    bool down = false;
    QString modal;
    bool done = false;
};

QString ModalName()
{
    QWidget *modal = QApplication::activeModalWidget();
    return modal ? modal->objectName() : QString();
}

} // namespace

class HandlerErrorsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void errorLeavesHandlerWorking_data();
    void errorLeavesHandlerWorking();

private:
    std::unique_ptr<FormsFixture> fForms;
};

void HandlerErrorsTest::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral("not accepted by receiving widget")));
    fForms = std::make_unique<FormsFixture>();
    SqlExec(
        fForms->folder.File(QStringLiteral("KKAL.mdb")),
        QStringLiteral("INSERT INTO tab_prod (id_prod, naim_prod, kkal, bel, zir, ugl, id_grup) "
                       "VALUES (1, 'Молоко', 60, 3, 3.2, 4.7, 1)"));
    fMain->show();
    QVERIFY(QTest::qWaitForWindowExposed(fMain));
}

void HandlerErrorsTest::cleanup()
{
    fForms.reset();
}

void HandlerErrorsTest::errorLeavesHandlerWorking_data()
{
    QTest::addColumn<QString>("window"); // where the control is: the main window or a dialog
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("report"); // how the error report ends
    // "Сохранить " of the ration panel, whose click reaches the saved-rations dialog's handler
    // through the main window's connection; the entries cannot be written.
    QTest::newRow("main window's panel button") << "fMain"
                                                << "ButSaveKak"
                                                << "Сбой записи.";
    // "Да" of the entry dialog with grams that are no 32-bit whole number.
    QTest::newRow("modal dialog's button") << "fVvod"
                                           << "ButDa"
                                           << "'99999999999' is not a valid integer value.";
    // Enter in the grams field runs the same handler from the field's key handler.
    QTest::newRow("key handler") << "fVvod"
                                 << "EdGramm"
                                 << "'99999999999' is not a valid integer value.";
}

void HandlerErrorsTest::errorLeavesHandlerWorking()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, report);
    const QString db = fForms->folder.File(QStringLiteral("KKAL.mdb"));
    TReports reports;
    TSeen first, second;

    QWidget *owner = window == QStringLiteral("fMain") ? static_cast<QWidget *>(fMain) : fVvod;
    QWidget *target = owner->findChild<QWidget *>(control);
    QVERIFY(target);
    auto *button = qobject_cast<QAbstractButton *>(target);
    const auto press = [&] {
        if (button)
            QTest::mouseClick(button, Qt::LeftButton);
        else
            QTest::keyClick(target, Qt::Key_Return);
    };
    const auto see = [&](TSeen &seen, const std::function<bool()> &done) {
        // Time for whatever a second handling of the same press would do.
        QTest::qWait(150);
        seen.reports = reports.texts;
        reports.texts.clear();
        seen.down = button && button->isDown();
        seen.modal = ModalName();
        seen.done = done();
    };

    if (window == QStringLiteral("fMain")) {
        // A ration that belongs to a saved ration and has changed since.
        Ration().Add(Milk(200));
        Ration().SetCurrent(SaveNewRacion(QStringLiteral("Завтрак"), Ration().Items()),
                            QStringLiteral("Завтрак"));
        Ration().Add(Milk(100));
        SqlExec(db, QStringLiteral("CREATE TRIGGER full BEFORE INSERT ON tab_racion BEGIN "
                                   "SELECT RAISE(ABORT, 'Сбой записи'); END"));
        const auto saved = [] { return Ration().Saved(); };
        press();
        see(first, saved);
        SqlExec(db, QStringLiteral("DROP TRIGGER full"));
        press();
        see(second, saved);
    } else {
        auto *grams = fVvod->findChild<QLineEdit *>(QStringLiteral("EdGramm"));
        const auto added = [] { return Ration().Count() == 1; };
        AnswerNextModal([&](QWidget *dialog) {
            grams->setFocus();
            grams->selectAll();
            QTest::keyClicks(grams, QStringLiteral("99999999999"));
            press();
            see(first, added);
            grams->selectAll();
            QTest::keyClicks(grams, QStringLiteral("100"));
            press();
            see(second, added);
            // A dialog that the second press did not close would hold the test.
            if (dialog->isVisible())
                dialog->close();
        });
        fVvod->OpenForAdd(1, QStringLiteral("Молоко"));
    }

    QCOMPARE(first.reports.size(), 1);
    QVERIFY2(first.reports.first().endsWith(report), qPrintable(first.reports.first()));
    QVERIFY(!first.down);
    // The report is gone; a dialog whose handler failed stays open for a correction.
    QCOMPARE(first.modal, window == QStringLiteral("fMain") ? QString() : window);
    QVERIFY(!first.done);

    QCOMPARE(second.reports, QStringList());
    QVERIFY(!second.down);
    QVERIFY(second.done);
    QCOMPARE(ModalName(), QString());
}

SYTOMIR_GUI_TEST_MAIN(HandlerErrorsTest)
#include "HandlerErrorsTest.moc"
