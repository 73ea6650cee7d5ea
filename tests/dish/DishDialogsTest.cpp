// The ready dish from the main window: the weight path into the product editor, the portions
// path with its checks, and where the new dish lands in the catalogue.
#include "GuiSupport.h"

#include "ListView.h"
#include "Numbers.h"
#include "UBludo.h"
#include "UCataloguePanel.h"
#include "UDM.h"
#include "UMain.h"
#include "UNewProd.h"
#include "UPorc.h"
#include "URacionPanel.h"
#include "UpDown.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

#include <memory>

namespace {

// Returns the main window's current ration by reference, so the entries added or deleted through
// it are the ones "ButSlozn" turns into a dish.
TRation &Ration()
{
    return fMain->CurrentRation();
}

TRacionPanel *RacionPanel()
{
    return fMain->findChild<TRacionPanel *>();
}

TCataloguePanel *CataloguePanel()
{
    return fMain->findChild<TCataloguePanel *>();
}

QTreeView *GroupTree()
{
    return Child<QTreeView>(CataloguePanel(), "TVGrup");
}

// One grams entry holding the whole dish: 500 g with these totals.
void ShowRation(double kkal, double bel, double zir, double ugl)
{
    // Count 1 and 500 g, so the four totals are the whole dish's; with 750, 30, 20 and 100 they
    // come to 150, 6, 4 and 20 per 100 g.
    Ration().Add(GramsEntry("12:00", 1, 500, {kkal, bel, zir, ugl}));
}

QModelIndex Node(const QString &text)
{
    // Looks a group up by its shown text in the catalogue tree; the tests use it both to select a
    // group and to compare the tree's current index.
    return FindRow(GroupTree(), text);
}

// Finds the named child of the weight dialog fBludo, typed as T.
template <class T> T *InBludo(const char *name)
{
    return Child<T>(fBludo, name);
}

// Finds the named child of the portions dialog fPorc, typed as T.
template <class T> T *InPorc(const char *name)
{
    return Child<T>(fPorc, name);
}

// Fills fPorc's fields; nullptr leaves a field as the dialog proposed it.
struct TPorcInput {
    const char *count;
    const char *dish;
    const char *portion;
    const char *grams;
};

// Only a null pointer leaves a field alone; an empty string is not null, so "" clears the field.
void Fill(const TPorcInput &in)
{
    const auto set = [](const char *field, const char *text) {
        if (text)
            InPorc<QLineEdit>(field)->setText(QString::fromUtf8(text));
    };
    set("EDMera", in.count);
    set("EdProd", in.dish);
    set("EdPorc", in.portion);
    set("EdGramm", in.grams);
}

// Presses "записать как готовое блюдо" and runs `inside` while the weight dialog is up; the
// dialog must be closed by `inside` or it is closed with "Отмена".
void WithBludo(const std::function<void()> &inside)
{
    // The flag is shared with the stored answer, so it stays alive even when the answer runs after
    // the wait below has given up and this function has returned.
    auto answered = std::make_shared<bool>(false);
    AnswerNextModal([inside, answered](QWidget *w) {
        *answered = true;
        // Another window came first: it is closed and the test fails, and QFAIL returns from the
        // answer before `inside` runs.
        if (w != fBludo) {
            w->close();
            QFAIL(qPrintable(QStringLiteral("%1 opened instead").arg(w->windowTitle())));
        }
        inside();
        // If `inside` left the weight dialog up, "ButCancel" is pressed so that the modal loop
        // ends.
        if (fBludo->isVisible())
            Click(fBludo, "ButCancel");
        const bool closed = !fBludo->isVisible();
        // If Отмена did not close it either, reject() closes it anyway, so the test can fail
        // instead of hanging.
        if (!closed)
            fBludo->reject();
        QVERIFY2(closed, "Отмена left the dialog open");
    });
    Click(RacionPanel(), "ButSlozn");
    // A button that opens nothing leaves the answer waiting; it gives up within this time.
    QTRY_VERIFY2_WITH_TIMEOUT(*answered, "ButSlozn", 6000);
    // Whatever `inside` pressed, the weight dialog must be gone once the answer has run.
    QVERIFY(!fBludo->isVisible());
}

} // namespace

class DishDialogsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void emptyRationMakesNoDish();
    void weightPresetsProductEditor_data();
    void weightPresetsProductEditor();
    void missingWeightIsRefused_data();
    void missingWeightIsRefused();
    void portionsWriteDishIntoChosenGroup();
    void porcChecks_data();
    void porcChecks();
    void arrowsChangeCount();
    void cancelWritesNothing_data();
    void cancelWritesNothing();

private:
    QString Db() const { return fixture->folder.File(QStringLiteral("KKAL.mdb")); }
    // init inserts exactly one product, "Мука", so a count of 1 means no dish was written.
    int Products() const
    {
        return SqlColumn(Db(), QStringLiteral("SELECT count(*) FROM tab_prod")).first().toInt();
    }
    std::unique_ptr<FormsFixture> fixture;
};

void DishDialogsTest::init()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    fixture = std::make_unique<FormsFixture>();
    // Builds three groups: "Супы" is a child of "Блюда" (id_parent 1), and "Выпечка" (id 3) is a
    // top-level group that holds "Мука".
    SqlExec(Db(), QStringLiteral("INSERT INTO tab_grup(id_grup,naim_grup,num_tv,id_parent) "
                                 "VALUES(1,'Блюда',1,0),(2,'Супы',1,1),(3,'Выпечка',2,0)"));
    SqlExec(Db(), QStringLiteral("INSERT INTO tab_prod(id_prod,naim_prod,kkal,id_grup) "
                                 "VALUES(1,'Мука',340,3)"));
    // Repaints the group tree so the rows inserted directly into the database appear in it.
    CataloguePanel()->APaintTVGrupExecute();
    // The buttons are pressed as the user does, so the window is up.
    fMain->show();
    QVERIFY(QTest::qWaitForWindowExposed(fMain));
}

void DishDialogsTest::cleanup()
{
    // After a failure an answer may still wait for a window that never came; it gives up
    // before the windows go.
    if (QTest::currentTestFailed())
        QTest::qWait(6000);
    fixture.reset();
}

void DishDialogsTest::emptyRationMakesNoDish()
{
    // Entries deleted one by one leave the ration buttons on.
    ShowRation(750, 30, 20, 100);
    // Deleting the only entry leaves the ration empty while its buttons stay on, which is the case
    // the message guards.
    Ration().Delete(0);
    QString message;
    AnswerNextModal([&](QWidget *box) {
        message = ModalText(box);
        // Without "ОК" the message box would stay modal and block the click below.
        PressButton(box, QStringLiteral("ОК"));
    });
    Click(RacionPanel(), "ButSlozn");
    QCOMPARE(message, QStringLiteral("Пустой рацион сохранить как готовое блюдо нельзя"));
    QVERIFY(!fBludo->isVisible());
}

void DishDialogsTest::weightPresetsProductEditor_data()
{
    QTest::addColumn<bool>("percent");
    QTest::newRow("totals in grams") << false;
    QTest::newRow("totals shown in percent") << true;
}

void DishDialogsTest::weightPresetsProductEditor()
{
    QFETCH(bool, percent);
    // The checkbox is clicked only when its state differs, so each row runs with the state it
    // names.
    if (Child<QCheckBox>(RacionPanel(), "CBProc")->isChecked() != percent)
        Click(RacionPanel(), "CBProc");
    ShowRation(750, 30, 20, 100);
    // Column 4 of the first totals row shows the protein, "30,0" g in grams; in percent it must
    // show something else.
    QCOMPARE(ListView::SubItem(Child<QTableView>(RacionPanel(), "LVItog"), 0, 4) !=
                 QStringLiteral("30,0"),
             percent);

    QString caption;
    QList<double> preset;
    bool editorOpened = false;
    WithBludo([&] {
        auto *weight = InBludo<QLineEdit>("EdGramm");
        // The weight field takes the focus when the dialog opens, so the typing below lands in it.
        QCOMPARE(fBludo->focusWidget(), weight);
        // The weight takes whole grams only.
        QTest::keyClicks(weight, QStringLiteral("5a0,0"));
        QCOMPARE(weight->text(), QStringLiteral("500"));
        AnswerNextModal([&](QWidget *editor) {
            editorOpened = true;
            QCOMPARE(editor, fNewProd);
            caption = editor->windowTitle();
            // A new product: no measures to open yet.
            QVERIFY(Child<QPushButton>(editor, "XiButton1")->isHidden());
            for (const char *field : {"DBEdKKal", "DBEdB", "DBEdZ", "DBEdU"})
                preset.append(StrToFloat(Child<QLineEdit>(editor, field)->text()));
            // Cancelling the product editor must leave the database with its one product, as
            // checked at the end.
            PressButton(editor, QStringLiteral("Отмена"));
        });
        Click(fBludo, "ButOK");
        QVERIFY(editorOpened);
    });
    QCOMPARE(caption, QStringLiteral("Добавление нового продукта"));
    // The per-100 g values come from 500 g: 750 / 5 = 150 kcal, 30 / 5 = 6, 20 / 5 = 4 and 100 / 5
    // = 20.
    QCOMPARE(preset, (QList<double>{150, 6, 4, 20}));
    QVERIFY(!fBludo->isVisible());
    QCOMPARE(Products(), 1);
}

void DishDialogsTest::missingWeightIsRefused_data()
{
    QTest::addColumn<QString>("weight");
    QTest::newRow("empty") << "";
    // "000" passes the digits-only field but is zero, so it is refused just as an empty field is.
    QTest::newRow("zero") << "000";
}

void DishDialogsTest::missingWeightIsRefused()
{
    QFETCH(QString, weight);
    ShowRation(750, 30, 20, 100);
    QString message;
    bool stayedOpen = false;
    WithBludo([&] {
        InBludo<QLineEdit>("EdGramm")->setText(weight);
        AnswerNextModal([&](QWidget *box) {
            message = ModalText(box);
            PressButton(box, QStringLiteral("ОК"));
        });
        Click(fBludo, "ButOK");
        // Read before the cancel below; the refusal must keep the dialog open.
        stayedOpen = fBludo->isVisible();
        // After the message the focus goes back to the weight field.
        QCOMPARE(fBludo->focusWidget(), InBludo<QLineEdit>("EdGramm"));
        Click(fBludo, "ButCancel");
    });
    QCOMPARE(message, QStringLiteral("Запишите вес готового блюда"));
    QVERIFY(stayedOpen);
}

void DishDialogsTest::portionsWriteDishIntoChosenGroup()
{
    // The group selected in the catalogue is the one the portions dialog proposes.
    GroupTree()->setCurrentIndex(Node(QStringLiteral("Супы")));
    ShowRation(1000, 30, 20, 100);
    const TArraySave ration = Ration().Items();

    QStringList groups;
    QString proposed;
    QString recomputeMessage;
    bool askedInTransaction = true;
    bool porcOpened = false;
    WithBludo([&] {
        // Choosing portions disables the weight, which that route does not use.
        Click(fBludo, "RGItem1");
        QVERIFY(!InBludo<QLineEdit>("EdGramm")->isEnabled());
        AnswerNextModal([&](QWidget *porc) {
            porcOpened = true;
            QCOMPARE(porc, fPorc);
            // The weight dialog is already hidden when the portions dialog comes up.
            QVERIFY(!fBludo->isVisible());
            auto *box = InPorc<QComboBox>("CBGrup");
            for (int i = 0; i < box->count(); ++i)
                groups.append(box->itemText(i));
            proposed = box->currentText();
            // Overrides the proposed "Супы" with "Выпечка", whose id 3 the database check below
            // expects.
            box->setCurrentIndex(box->findText("Выпечка"));
            Fill({"3", "Пирог", "кусок", "100"});
            AnswerNextModal([&](QWidget *message) {
                recomputeMessage = ModalText(message);
                // The box waits outside the dish's transaction, so the database is free.
                askedInTransaction = DM->ADOTrans.InTransaction();
                PressButton(message, QStringLiteral("ОК"));
            });
            Click(fPorc, "ButOK");
            // Closes the portions dialog if "ButOK" left it up, so the nested modal loop ends.
            if (fPorc->isVisible())
                Click(fPorc, "ButCancel");
        });
        Click(fBludo, "ButOK");
        QVERIFY(porcOpened);
    });

    QCOMPARE(groups, (QStringList{"Блюда", "Супы", "Выпечка"}));
    QCOMPARE(proposed, QStringLiteral("Супы"));
    QCOMPARE(recomputeMessage, QStringLiteral("Все меры, включая меру 100г, будут пересчитаны с "
                                              "учетом новых данных по соотношению ккал-грамм"));
    QVERIFY(!askedInTransaction);
    QVERIFY(!fPorc->isVisible());
    QVERIFY(!fBludo->isVisible());
    // The new dish is stored in the chosen group, not in the proposed one.
    QCOMPARE(SqlColumn(Db(), QStringLiteral("SELECT id_grup FROM tab_prod WHERE naim_prod=?"),
                       {QStringLiteral("Пирог")}),
             QVariantList{3});
    // The catalogue follows the dish: the tree moves to its group and the list shows it beside
    // "Мука".
    QCOMPARE(GroupTree()->currentIndex(), Node(QStringLiteral("Выпечка")));
    auto *products = Child<QTableView>(CataloguePanel(), "LVProd");
    QStringList listed;
    for (int r = 0; r < ListView::RowCount(products); ++r)
        listed.append(ListView::Caption(products, r));
    QCOMPARE(listed, (QStringList{"Мука", "Пирог"}));
    // Making a dish from the ration leaves the ration's entries unchanged and does not mark it
    // saved.
    QCOMPARE(Ration().Items(), ration);
    QVERIFY(!Ration().Saved());
}

void DishDialogsTest::porcChecks_data()
{
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("dish");
    QTest::addColumn<QString>("portion");
    QTest::addColumn<QString>("grams");
    QTest::addColumn<bool>("group");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");
    // Each row leaves exactly one field wrong, and the message and the focused field name that
    // field.
    QTest::newRow("no count") << ""
                              << "Щи"
                              << "тарелка"
                              << "300" << true << "EDMera"
                              << "Запишите количество порций";
    QTest::newRow("zero count") << "0,0"
                                << "Щи"
                                << "тарелка"
                                << "300" << true << "EDMera"
                                << "Запишите количество порций (не равно 0)";
    // A missing dish name and a missing portion name give the same text, but each puts the focus
    // on its own field.
    QTest::newRow("no dish name") << "2"
                                  << ""
                                  << "тарелка"
                                  << "300" << true << "EdProd"
                                  << "Запишите название порции";
    QTest::newRow("no portion name") << "2"
                                     << "Щи"
                                     << ""
                                     << "300" << true << "EdPorc"
                                     << "Запишите название порции";
    QTest::newRow("no grams")
        << "2"
        << "Щи"
        << "тарелка"
        << "" << true << "EdGramm"
        << "Запишите количество грамм в порции, если неизвестно -то запишите 0";
    // Grams "0" are accepted, as the "no grams" message allows, so only the group is missing.
    QTest::newRow("no group") << "2"
                              << "Щи"
                              << "тарелка"
                              << "0" << false << "CBGrup"
                              << "Выберите группу для блюда";
}

void DishDialogsTest::porcChecks()
{
    QFETCH(QString, count);
    QFETCH(QString, dish);
    QFETCH(QString, portion);
    QFETCH(QString, grams);
    QFETCH(bool, group);
    QFETCH(QString, field);
    QFETCH(QString, message);
    // Clearing the tree's selection leaves the group box with no choice when the dialog opens.
    if (!group)
        GroupTree()->setCurrentIndex(QModelIndex());
    // Shown without exec, so "ButOK" runs its checks with no modal loop; the dialog is hidden
    // again at the end.
    fPorc->show();
    QCOMPARE(InPorc<QComboBox>("CBGrup")->currentIndex() >= 0, group);
    InPorc<QLineEdit>("EDMera")->setText(count);
    InPorc<QLineEdit>("EdProd")->setText(dish);
    InPorc<QLineEdit>("EdPorc")->setText(portion);
    InPorc<QLineEdit>("EdGramm")->setText(grams);
    QString shown;
    QString focused;
    AnswerNextModal([&](QWidget *box) {
        shown = ModalText(box);
        // Read while the message box is still up, after the check has moved the focus.
        focused = fPorc->focusWidget() ? fPorc->focusWidget()->objectName() : QString();
        PressButton(box, QStringLiteral("ОК"));
    });
    Click(fPorc, "ButOK");
    QCOMPARE(shown, message);
    QCOMPARE(focused, field);
    QVERIFY(fPorc->isVisible());
    QCOMPARE(Products(), 1);
    fPorc->hide();
}

void DishDialogsTest::arrowsChangeCount()
{
    fPorc->show();
    auto *count = InPorc<QLineEdit>("EDMera");
    auto *arrows = InPorc<TUpDown>("UD");
    QCOMPARE(count->text(), QStringLiteral("1"));
    // An empty count counts as 0 for the arrows, and Up from it shows "0".
    count->clear();
    QTest::mouseClick(arrows->UpButton(), Qt::LeftButton);
    QCOMPARE(count->text(), QStringLiteral("0"));
    count->setText(QStringLiteral("1,5"));
    // The arrows step by 1: "1,5" goes down to "0,5", and a second Down keeps "0,5".
    QTest::mouseClick(arrows->DownButton(), Qt::LeftButton);
    QCOMPARE(count->text(), QStringLiteral("0,5"));
    QTest::mouseClick(arrows->DownButton(), Qt::LeftButton);
    QCOMPARE(count->text(), QStringLiteral("0,5"));
    auto *grams = InPorc<QLineEdit>("EdGramm");
    grams->setFocus();
    // The grams field takes digits only, so "1a,2" becomes "12".
    QTest::keyClicks(fPorc->focusWidget(), QStringLiteral("1a,2"));
    QCOMPARE(grams->text(), QStringLiteral("12"));
    fPorc->hide();
}

void DishDialogsTest::cancelWritesNothing_data()
{
    QTest::addColumn<bool>("inPorc");
    QTest::newRow("Отмена in the weight dialog") << false;
    QTest::newRow("Отмена in the portions dialog") << true;
}

void DishDialogsTest::cancelWritesNothing()
{
    QFETCH(bool, inPorc);
    ShowRation(750, 30, 20, 100);
    bool closed = false;
    WithBludo([&] {
        if (!inPorc) {
            InBludo<QLineEdit>("EdGramm")->setText(QStringLiteral("500"));
            Click(fBludo, "ButCancel");
            closed = !fBludo->isVisible();
            // Returning early skips the portions route; WithBludo then finds the dialog closed.
            return;
        }
        Click(fBludo, "RGItem1");
        // Answers the portions dialog that "ButOK" opens when portions are chosen.
        AnswerNextModal([&](QWidget *) {
            Fill({"2", "Щи", "тарелка", "300"});
            Click(fPorc, "ButCancel");
            closed = !fPorc->isVisible();
            // A dialog that stays up would hold the test forever.
            if (!closed)
                fPorc->reject();
        });
        Click(fBludo, "ButOK");
    });
    QVERIFY(closed);
    QVERIFY(!fBludo->isVisible());
    QCOMPARE(Products(), 1);
    // Cancelling writes neither a product nor any measure row.
    QCOMPARE(SqlColumn(Db(), QStringLiteral("SELECT count(*) FROM tab_mera")).first().toInt(), 0);
}

SYTOMIR_GUI_TEST_MAIN(DishDialogsTest)
#include "DishDialogsTest.moc"
