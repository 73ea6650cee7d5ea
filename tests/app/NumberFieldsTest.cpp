// The numeric fields with key filters, in every window that has one: the filters refuse
// characters, never the editing keys and shortcuts, and pasted text goes through the same
// check as typed text.
#include "GuiSupport.h"
#include "UBludo.h"
#include "UNewMera.h"
#include "UNewProd.h"
#include "UPorc.h"
#include "UVvod.h"

#include <QClipboard>
#include <QLineEdit>

namespace {

// Maps a window's name as the data rows spell it to that window; any other name gives fNewProd.
QWidget *Window(const QString &name)
{
    if (name == "fVvod")
        return fVvod;
    if (name == "fBludo")
        return fBludo;
    if (name == "fPorc")
        return fPorc;
    if (name == "fNewMera")
        return fNewMera;
    return fNewProd;
}

// A key as the window system delivers it: with Ctrl held, a letter types its control
// character (Ctrl+A types 0x01).
void Press(QWidget *w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
           const QString &text = QString())
{
    // The events go straight to the widget through sendEvent, so the field needs neither focus nor
    // an active window to get them.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(w, &release);
}

void Ctrl(QWidget *w, char letter)
{
    // Qt::Key_A to Qt::Key_Z are consecutive, so the letter's offset from 'a' picks its key.
    const auto key = Qt::Key(Qt::Key_A + (letter - 'a'));
    // The text is the control character letter - 'a' + 1: 'v' gives Key_V with 0x16.
    Press(w, key, Qt::ControlModifier, QString(QChar(letter - 'a' + 1)));
}

} // namespace

class NumberFieldsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void editingKeysWork_data();
    void editingKeysWork();
    void pastedTextIsChecked_data();
    void pastedTextIsChecked();

private:
    std::unique_ptr<FormsFixture> fForms;
};

void NumberFieldsTest::init()
{
    // The Russian locale makes the comma the decimal separator the expected texts use, as in "2,5"
    // from a pasted "2.5".
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    fForms = std::make_unique<FormsFixture>();
}

void NumberFieldsTest::cleanup()
{
    fForms.reset();
}

namespace {

// Shared rows for both tests: one per numeric field, with its window, object name and kind.
void AddFields()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("field");
    QTest::addColumn<char>("kind"); // w: whole, d: decimal, f: product value
    QTest::newRow("entry grams") << "fVvod"
                                 << "EdGramm" << 'w';
    QTest::newRow("entry count") << "fVvod"
                                 << "EDMera" << 'd';
    QTest::newRow("dish weight") << "fBludo"
                                 << "EdGramm" << 'w';
    QTest::newRow("portion grams") << "fPorc"
                                   << "EdGramm" << 'w';
    QTest::newRow("measure grams") << "fNewMera"
                                   << "EdGramm" << 'w';
    QTest::newRow("measure kcal") << "fNewMera"
                                  << "EdKkal" << 'd';
    QTest::newRow("product kcal") << "fNewProd"
                                  << "DBEdKKal" << 'f';
    QTest::newRow("product Б") << "fNewProd"
                               << "DBEdB" << 'f';
    QTest::newRow("product Ж") << "fNewProd"
                               << "DBEdZ" << 'f';
    QTest::newRow("product У") << "fNewProd"
                               << "DBEdU" << 'f';
}

} // namespace

void NumberFieldsTest::editingKeysWork_data()
{
    AddFields();
}

void NumberFieldsTest::editingKeysWork()
{
    QFETCH(QString, window);
    QFETCH(QString, field);
    QLineEdit *edit = Window(window)->findChild<QLineEdit *>(field);
    QVERIFY(edit);
    edit->setText(QStringLiteral("125"));
    QClipboard *clipboard = QGuiApplication::clipboard();

    // Select all, copy, cut, undo, then paste at the end: "125" becomes "", then "125", then
    // "125125", each step a Ctrl shortcut the filter must let through.
    Ctrl(edit, 'a');
    QCOMPARE(edit->selectedText(), QStringLiteral("125"));
    Ctrl(edit, 'c');
    QCOMPARE(clipboard->text(), QStringLiteral("125"));
    Ctrl(edit, 'x');
    QCOMPARE(edit->text(), QString());
    Ctrl(edit, 'z');
    QCOMPARE(edit->text(), QStringLiteral("125"));
    Press(edit, Qt::Key_End);
    Ctrl(edit, 'v');
    QCOMPARE(edit->text(), QStringLiteral("125125"));

    // Home puts the caret at 0, Right at 1, Left back at 0; Delete then removes the first "1",
    // leaving "25125".
    Press(edit, Qt::Key_Home);
    QCOMPARE(edit->cursorPosition(), 0);
    Press(edit, Qt::Key_Right);
    QCOMPARE(edit->cursorPosition(), 1);
    Press(edit, Qt::Key_Left);
    Press(edit, Qt::Key_Delete, Qt::NoModifier, QString(QChar(0x7f)));
    QCOMPARE(edit->text(), QStringLiteral("25125"));
    Press(edit, Qt::Key_End);
    QCOMPARE(edit->cursorPosition(), 5);
    // Backspace at the end removes the last 5, leaving "2512".
    Press(edit, Qt::Key_Backspace, Qt::NoModifier, QString(QChar(0x08)));
    QCOMPARE(edit->text(), QStringLiteral("2512"));
    // Typed characters still go through the filter.
    Press(edit, Qt::Key_Minus, Qt::NoModifier, QStringLiteral("-"));
    // Every kind of field refuses the minus, so the text stays "2512".
    QCOMPARE(edit->text(), QStringLiteral("2512"));
}

void NumberFieldsTest::pastedTextIsChecked_data()
{
    AddFields();
}

void NumberFieldsTest::pastedTextIsChecked()
{
    QFETCH(QString, window);
    QFETCH(QString, field);
    QFETCH(char, kind);
    QLineEdit *edit = Window(window)->findChild<QLineEdit *>(field);
    QVERIFY(edit);
    QClipboard *clipboard = QGuiApplication::clipboard();
    struct Case {
        QString text; // in the field, the caret at its end
        QString pasted;
        QString whole; // the field's text afterwards, by the kind of field
        QString decimal;
        QString product;
    };
    // A paste is all or nothing: "2a" after "1" leaves "1", not "12". Decimal and product fields
    // turn a point into a comma ("2.5" gives "2,5"), only product fields take an exponent ("2e3"),
    // and a newline or a leading blank is refused everywhere.
    const QList<Case> cases = {
        {"1", "25", "125", "125", "125"}, {"1", "2a", "1", "1", "1"},
        {"1", "-5", "1", "1", "1"},       {"", "2.5", "", "2,5", "2,5"},
        {"1", ",2,3", "1", "1", "1"},     {"1", "2e3", "1", "1", "12e3"},
        {"", "12\n", "", "", ""},         {"", " 12", "", "", ""},
    };
    for (const Case &c : cases) {
        edit->setText(c.text);
        // end(false) moves the caret to the end without selecting, so the paste appends.
        edit->end(false);
        clipboard->setText(c.pasted);
        Ctrl(edit, 'v');
        // 'w' picks the whole column, 'd' the decimal one, and anything else the product one.
        const QString expected = kind == 'w' ? c.whole : kind == 'd' ? c.decimal : c.product;
        QVERIFY2(edit->text() == expected,
                 qPrintable(QStringLiteral("«%1» pasted after «%2» gave «%3»")
                                .arg(c.pasted, c.text, edit->text())));
    }
    if (kind != 'w') {
        // A second separator is refused as it is when typed.
        edit->setText(QStringLiteral("1,5"));
        edit->end(false);
        clipboard->setText(QStringLiteral(",2"));
        Ctrl(edit, 'v');
        // "1,5" already holds a separator, so ",2" is refused whole.
        QCOMPARE(edit->text(), QStringLiteral("1,5"));
        // Pasted over a selection, the separator it replaces no longer counts.
        edit->setText(QStringLiteral("1,5"));
        edit->selectAll();
        clipboard->setText(QStringLiteral("7.5"));
        Ctrl(edit, 'v');
        // The selection covers the old comma, so "7.5" replaces everything and its point becomes
        // the only comma.
        QCOMPARE(edit->text(), QStringLiteral("7,5"));
    }
}

SYTOMIR_GUI_TEST_MAIN(NumberFieldsTest)
#include "NumberFieldsTest.moc"
