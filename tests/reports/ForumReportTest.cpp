// The forum mark-up report: the text built from the lists as shown, and the window fHTML that
// shows it for copying.
#include "GuiSupport.h"

#include "ForumReport.h"
#include "ReportRations.h"
#include "Reports.h"
#include "UMain.h"
#include "URacionPanel.h"

#include <QClipboard>
#include <QDialog>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

// Every case runs under the Russian locale, except shares, which sets the row's own.
class ForumReportTest : public QObject {
    Q_OBJECT
private slots:
    // Reset before each case, because shares changes the default locale.
    void init() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }

    void wholeText_data();
    void wholeText();
    void shares_data();
    void shares();
    void emptyListGivesNothing();
    void windowSelectsAndCopies();
    void mainWindowButtons();
};

namespace {

// Fixed start of every report: font, table and the five columns always shown; the Б, Ж, У header
// cells follow only when shown.
const QString Header = QStringLiteral(
    "[FONT=courier new][table][tr][td]Время[/td][td]продукт[/td][td]порция[/td][td]граммы[/td]"
    "[td]ккал[/td]");
// Closes the table and font and adds the signature line that every non-empty report ends with.
const QString Footer = QStringLiteral(
    "[/table][/FONT]Отчет составлен в программе [URL=sytomir.example.org]Сытомир[/URL]");

} // namespace

void ForumReportTest::wholeText_data()
{
    QTest::addColumn<bool>("showBzu");
    QTest::addColumn<QString>("expected");

    // With Б, Ж, У shown: header, the entry, the blue meal subtotal, the red day total with units,
    // then the blue share row.
    QTest::newRow("Б, Ж, У shown: every row has them, the share row follows")
        << true
        << Header + QStringLiteral("[td]Б[/td][td]Ж[/td][td]У[/td][/tr]") +
               QStringLiteral("[tr][td]08:00[/td][td]Гречка[/td][td]150г[/td][td]150[/td]"
                              "[td]375,0[/td][td]18,9[/td][td]5,0[/td][td]93,0[/td][/tr]") +
               QStringLiteral(
                   "[tr][td][b][/b][/td][td][b][/b][/td][td][b][color=blue]Итого:[/color][/b]"
                   "[/td][td][b][color=blue]150[/color][/b][/td][td][b][color=blue]375,0"
                   "[/color][/b][/td][td][b][color=blue]18,9[/color][/b][/td][td][b]"
                   "[color=blue]5,0[/color][/b][/td][td][b][color=blue]93,0[/color][/b][/td]"
                   "[/tr]") +
               QStringLiteral(
                   "[tr][td][/td][td][/td][td][color=red][b]Итого за день:[/b][/color][/td]"
                   "[td][color=red][b]150г[/b][/color][/td][td][color=red][b]375,0к[/b]"
                   "[/color][/td][td][color=red][b]18,9г[/b][/color][/td][td][color=red][b]"
                   "5,0г[/b][/color][/td][td][color=red][b]93,0г[/b][/color][/td][/tr]") +
               QStringLiteral(
                   "[tr][td][/td][td][/td][td][color=red][b][/b][/color][/td][td][color=red]"
                   "[b][/b][/color][/td][td][color=blue][b][/b][/color][/td][td][color=blue]"
                   "[b]15,3%[/b][/color][/td][td][color=blue][b]9,2%[/b][/color][/td][td]"
                   "[color=blue][b]75,5%[/b][/color][/td][/tr]") +
               Footer;
    // Hiding Б, Ж, У drops their cells from every row and leaves out the share row entirely.
    QTest::newRow("Б, Ж, У hidden: no such cells and no share row")
        << false
        << Header + QStringLiteral("[/tr]") +
               QStringLiteral("[tr][td]08:00[/td][td]Гречка[/td][td]150г[/td][td]150[/td]"
                              "[td]375,0[/td][/tr]") +
               QStringLiteral(
                   "[tr][td][b][/b][/td][td][b][/b][/td][td][b][color=blue]Итого:[/color][/b]"
                   "[/td][td][b][color=blue]150[/color][/b][/td][td][b][color=blue]375,0"
                   "[/color][/b][/td][/tr]") +
               QStringLiteral(
                   "[tr][td][/td][td][/td][td][color=red][b]Итого за день:[/b][/color][/td]"
                   "[td][color=red][b]150г[/b][/color][/td][td][color=red][b]375,0к[/b]"
                   "[/color][/td][/tr]") +
               Footer;
}

void ForumReportTest::wholeText()
{
    QFETCH(bool, showBzu);
    QFETCH(QString, expected);
    TShownRation r = OneEntry(showBzu);
    // The visible totals row shows shares in percent; the grams come from the hidden row.
    r.dayRow = Cells({"", "", "Итого за день:", "150", "375,0", "15,3", "9,2", "75,5"});
    // The red day row shows 18,9г, 5,0г, 93,0г from the grams row with units, not the percentages
    // placed in dayRow.
    QCOMPARE(ForumText(r), expected);
}

void ForumReportTest::shares_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("grams"); // Б, Ж, У of the hidden totals row
    QTest::addColumn<QString>("expected");

    // Both locales run, to show the decimal separator of the shares follows the default locale.
    const QLocale comma(QLocale::Russian, QLocale::Russia);
    const QLocale point(QLocale::C);
    // Builds the expected last three cells of the share row, blue and bold, closing the row.
    const auto share = [](const char *b, const char *z, const char *u) {
        return QStringLiteral("[td][color=blue][b]%1[/b][/color][/td][td][color=blue][b]%2[/b]"
                              "[/color][/td][td][color=blue][b]%3[/b][/color][/td][/tr]")
            .arg(QString::fromUtf8(b), QString::fromUtf8(z), QString::fromUtf8(u));
    };
    // Zero grams give no energy, so every share is ?% instead of a division.
    QTest::newRow("no energy: nothing is divided")
        << comma << Cells({"0,0", "0,0", "0,0"}) << share("?%", "?%", "?%");
    // The carbohydrate share is the rest of the unrounded shares, so it need not be what the
    // list shows for the same totals (23,5).
    QTest::newRow("10 g each, comma locale")
        << comma << Cells({"10,0", "10,0", "10,0"}) << share("23,4%", "53,1%", "23,4%");
    QTest::newRow("10 g each, point locale")
        << point << Cells({"10.0", "10.0", "10.0"}) << share("23.4%", "53.1%", "23.4%");
    // Fat alone takes the whole energy: 0, 100 and 0 percent.
    QTest::newRow("only fat") << comma << Cells({"0,0", "7,5", "0,0"})
                              << share("0,0%", "100,0%", "0,0%");
}

void ForumReportTest::shares()
{
    QFETCH(QLocale, locale);
    QFETCH(QStringList, grams);
    QFETCH(QString, expected);
    // Set after init's reset, so ForumText formats with this row's separator.
    QLocale::setDefault(locale);
    TShownRation r = OneEntry(true, "1", "1", "1");
    // Three empty cells, then portion 150 and energy 375, then the row's Б, Ж, У grams, from which
    // the shares are computed.
    r.gramsRow =
        QStringList{QString(), QString(), QString(), QStringLiteral("150"), QStringLiteral("375")} +
        grams;
    const QString text = ForumText(r);
    // Only the tail is compared; on failure the whole text is printed.
    QVERIFY2(text.endsWith(expected + Footer), qPrintable(text));
}

void ForumReportTest::emptyListGivesNothing()
{
    TShownRation r;
    // An empty ration gives no text at all.
    QCOMPARE(ForumText(r), QString());
    QWidget main;
    // The button then opens no dialog, so no QDialog child appears.
    ButHTMLClick(&main, r);
    QVERIFY(!main.findChild<QDialog *>());
}

void ForumReportTest::windowSelectsAndCopies()
{
    QWidget main;
    // Fixed geometry, so the dialog's centre can be compared with the main window's.
    main.setGeometry(100, 80, 1000, 700);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // Cleared, so the copied text can only come from the ButDa click.
    QGuiApplication::clipboard()->clear();
    const TShownRation r = OneEntry(true);

    QString selected, copied, title;
    QSize size;
    QPoint centreOffset;
    // Registered before the click; it runs while the modal window is open and closes it, which
    // lets ButHTMLClick return.
    AnswerNextModal([&](QWidget *w) {
        title = w->windowTitle();
        size = w->size();
        centreOffset = w->frameGeometry().center() - main.frameGeometry().center();
        auto *re = w->findChild<QPlainTextEdit *>(QStringLiteral("RE"));
        // On opening, the whole text is already selected.
        selected = re->textCursor().selectedText();
        // The user may change the text; the copy takes it as it then stands.
        re->moveCursor(QTextCursor::End);
        re->insertPlainText(QStringLiteral("!"));
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("ButDa")), Qt::LeftButton);
        copied = QGuiApplication::clipboard()->text();
        w->close();
    });
    ButHTMLClick(&main, r);

    QCOMPARE(title, QStringLiteral("Код для вставки в HTML-страницы"));
    QCOMPARE(size, QSize(557, 355));
    // The dialog is centred on the main window, within one pixel for rounding.
    QVERIFY2(qAbs(centreOffset.x()) <= 1 && qAbs(centreOffset.y()) <= 1,
             qPrintable(QStringLiteral("%1,%2").arg(centreOffset.x()).arg(centreOffset.y())));
    QCOMPARE(selected, ForumText(r));
    QCOMPARE(copied, ForumText(r) + QStringLiteral("!"));
}

// "в HTML" and "в Excel" of the main window hand the ration as its lists show it to the reports.
void ForumReportTest::mainWindowButtons()
{
    // Adds product 1, Гречка, to the fixture's database, so the entry below resolves to a named
    // product.
    FormsFixture f;
    SqlExec(f.folder.File(QStringLiteral("KKAL.mdb")),
            QStringLiteral("INSERT INTO tab_prod(id_prod,naim_prod,kkal,bel,zir,ugl,id_grup) "
                           "VALUES (1,'Гречка',250,12.6,3.3,62,1)"));
    fMain->show();
    // A 150 g entry of product 1 joins the current ration, so the panel's lists show it.
    fMain->CurrentRation().Add(GramsEntry("00:00", 1, 150, {375}));
    auto *panel = fMain->findChild<TRacionPanel *>();

    QString shown;
    AnswerNextModal([&](QWidget *w) {
        shown = w->findChild<QPlainTextEdit *>(QStringLiteral("RE"))->toPlainText();
        w->close();
    });
    // Clicks the panel's button by object name; the answer above captures the window's text.
    Click(panel, "ButHTML");
    QVERIFY(shown.contains(QStringLiteral("[td]Гречка[/td][td]150г[/td]")));
    // The meal's subtotal row comes to the report as one, from the list's own rows.
    QVERIFY(shown.contains(QStringLiteral("[td][b][color=blue]Итого:[/color][/b][/td]")));
    // The window shows exactly ForumText of the main window's ShownRation, so the button passes
    // the lists as shown.
    QCOMPARE(shown, ForumText(fMain->ShownRation()));

    QString asked;
    AnswerNextModal([&](QWidget *w) {
        asked = w->objectName();
        w->close();
    });
    // The first window the Excel button opens must be the save dialog SD.
    Click(panel, "ButExcel");
    QCOMPARE(asked, QStringLiteral("SD"));
}

SYTOMIR_GUI_TEST_MAIN(ForumReportTest)
#include "ForumReportTest.moc"
