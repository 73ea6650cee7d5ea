// The saved-rations dialog as the user meets it from the main window: its three buttons, save
// under a new name, overwrite, re-save, load with its question, the preview and deletion.
#include "GuiSupport.h"

#include "SavedRations.h"
#include "UMain.h"
#include "URacionPanel.h"
#include "USaveRacion.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include <memory>

namespace {

// Wraps GramsEntry with a two-value nutrient list whose second value is a tenth of the first, so
// Entry("08:00", 1, 200, 120) carries {120, 12}.
TRacionItem Entry(const char *time, qint32 prod, qint32 g, double kkal)
{
    return GramsEntry(time, prod, g, {kkal, kkal / 10});
}

// Products 1 and 2 are the Молоко and Хлеб rows that init inserts. Breakfast's two entries share
// one time, and Supper's single entry is at another time, so loaded contents are easy to tell
// apart.
const TArraySave Breakfast = {Entry("08:00", 1, 200, 120), Entry("08:00", 2, 50, 125)};
const TArraySave Supper = {Entry("19:00", 2, 100, 250)};

// The main window's live ration, by reference. Changes made through it are what the panel and the
// dialog see.
TRation &Ration()
{
    return fMain->CurrentRation();
}

TRacionPanel *RacionPanel()
{
    return fMain->findChild<TRacionPanel *>();
}

// Adds the entries to the current ration, as the entry dialog does one by one.
void ShowRation(const TArraySave &rac)
{
    // Entries are added in the array's order, so Ration().Items() can later be compared with the
    // same array.
    for (const TRacionItem &e : rac)
        Ration().Add(e);
}

// The main window's "Текущий рацион: …" line.
QString CaptionLine()
{
    return Child<QLabel>(RacionPanel(), "Label1")->text();
}

QTreeView *Tree()
{
    // The dialog's list of saved rations. It is looked up by object name, so renaming the widget
    // breaks every test that uses it.
    return Child<QTreeView>(fSaveRacion, "TVSaveRac");
}

QLineEdit *NameField()
{
    return Child<QLineEdit>(fSaveRacion, "EdNaimRac");
}

QStringList Names(QTreeView *tree)
{
    QStringList names;
    // Reads column 0 of each top-level row in model order, so the result also checks the listing's
    // sort order.
    for (int i = 0; i < tree->model()->rowCount(); ++i)
        names.append(tree->model()->index(i, 0).data().toString());
    return names;
}

// Presses the ration button `opener` and runs `inside` while the dialog it opens is up; the
// dialog must be closed by `inside` or it is closed with "Нет".
void WithDialog(const char *opener, const std::function<void()> &inside)
{
    // Held through a shared pointer so that an answer firing after this function has given up
    // still writes into live memory rather than into a dead local.
    auto answered = std::make_shared<bool>(false);
    AnswerNextModal([inside, answered](QWidget *w) {
        *answered = true;
        // Another modal, such as a message box, would otherwise block the test forever. It is
        // closed and the test fails; QFAIL only returns from this lambda.
        if (w != fSaveRacion) {
            w->close();
            QFAIL(qPrintable(QStringLiteral("%1 opened instead").arg(w->windowTitle())));
        }
        inside();
        // Closing with Нет is the default way out, so `inside` can leave the dialog up when all it
        // does is read values.
        if (fSaveRacion->isVisible())
            Click(fSaveRacion, "ButNo");
        const bool closed = !fSaveRacion->isVisible();
        // reject() forces the dialog shut even when Нет failed, so the next test does not start
        // with the dialog still up.
        if (!closed)
            fSaveRacion->reject();
        QVERIFY2(closed, "Нет left the dialog open");
    });
    // The answer registered above runs once the dialog is shown as a modal.
    Click(RacionPanel(), opener);
    // A button that opens nothing leaves the answer waiting; it gives up within this time.
    QTRY_VERIFY2_WITH_TIMEOUT(*answered, opener, 6000);
    // Whatever `inside` pressed, no step may leave the dialog showing.
    QVERIFY(!fSaveRacion->isVisible());
}

// Presses the ration button `opener`; true when no window opened (one that did is closed).
bool OpensNoWindow(const char *opener)
{
    auto opened = std::make_shared<bool>(false);
    // With a zero delay the timer fires inside the modal's event loop if the click opens one.
    // Otherwise it fires in processEvents below and finds no modal.
    QTimer::singleShot(0, [opened] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            *opened = true;
            modal->close();
        }
    });
    Click(RacionPanel(), opener);
    // Gives the timer its turn when the click returned without any modal loop.
    QCoreApplication::processEvents();
    return !*opened;
}

} // namespace

// QtTest runs each private slot as a test, with init before it and cleanup after it. The _data
// slots supply rows for the slot of the same name.
class SaveRacionDialogTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void openersPlaceTreeAndCaption_data();
    void openersPlaceTreeAndCaption();
    void saveUnderNewName();
    void emptyNameIsRefused();
    void enterPressesDa_data();
    void enterPressesDa();
    void overwriteAsksFirst_data();
    void overwriteAsksFirst();
    void reSaveWritesIntoCurrentRation();
    void reSaveAfterCurrentWasDeletedAsksForName();
    void emptyRationCannotBeSaved();
    void loadAsksWhenListNotEmpty_data();
    void loadAsksWhenListNotEmpty();
    void closingLoadDialogKeepsChangesUnsaved();
    void previewPopsUpComposition();
    void deleteKeyOnlyInLoadMode_data();
    void deleteKeyOnlyInLoadMode();

private:
    // The database file inside the fixture's folder. It is the one the forms and the checks both
    // open.
    QString Db() const { return fixture->folder.File(QStringLiteral("KKAL.mdb")); }
    std::unique_ptr<FormsFixture> fixture;
};

void SaveRacionDialogTest::init()
{
    // Russian number formatting makes the shown values use a decimal comma, as the expected texts
    // do, for example "105,0".
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    fixture = std::make_unique<FormsFixture>();
    // The saved entries refer to products 1 and 2, so the catalogue must hold them for names and
    // previews to show.
    SqlExec(Db(), QStringLiteral("INSERT INTO tab_prod(id_prod,naim_prod,kkal,id_grup) "
                                 "VALUES(1,'Молоко',60,1),(2,'Хлеб',250,1)"));
    // The ration buttons are pressed as the user does, so the window is up.
    fMain->show();
    // The ration buttons are clicked on the panel, which only works once the window is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(fMain));
}

void SaveRacionDialogTest::cleanup()
{
    // After a failure an answer may still wait for a window that never came; it gives up
    // before the windows go.
    if (QTest::currentTestFailed())
        QTest::qWait(6000);
    // The fixture goes only after any pending answer has given up, so that answer never touches
    // freed windows.
    fixture.reset();
}

void SaveRacionDialogTest::openersPlaceTreeAndCaption_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("tree");
    // Both save buttons give the same caption, but the tree sits 10 px lower for the second one.
    // The load mode moves the tree to the top and makes it 28 px taller (173 against 145).
    QTest::newRow("Сохранить как") << "ButSave"
                                   << "Сохранить рацион как" << QRect(16, 64, 418, 145);
    QTest::newRow("Сохранить ") << "ButSaveKak"
                                << "Сохранить рацион как" << QRect(16, 74, 418, 145);
    QTest::newRow("Загрузить") << "ButLoad"
                               << "Загрузить рацион" << QRect(16, 16, 418, 173);
}

void SaveRacionDialogTest::openersPlaceTreeAndCaption()
{
    QFETCH(QString, opener);
    QFETCH(QString, caption);
    QFETCH(QRect, tree);
    // The ration needs entries, otherwise a save button only reports that an empty ration cannot
    // be saved.
    ShowRation(Breakfast);
    QString shownCaption;
    QRect shownTree;
    // Values are read while the dialog is up and compared after it has closed.
    WithDialog(qPrintable(opener), [&] {
        shownCaption = fSaveRacion->windowTitle();
        shownTree = Tree()->geometry();
    });
    QCOMPARE(shownCaption, caption);
    QCOMPARE(shownTree, tree);
}

void SaveRacionDialogTest::saveUnderNewName()
{
    // One saved ration puts exactly one row in the list. The test then expects the new save to
    // take the next key, listed + 1.
    const qint32 listed = SaveNewRacion(QStringLiteral("Четверг"), Supper);
    ShowRation(Breakfast);
    QString proposed;
    WithDialog("ButSave", [&] {
        proposed = NameField()->text();
        QCOMPARE(Names(Tree()), QStringList{QStringLiteral("Четверг")});
        NameField()->setText(QStringLiteral("Пятница"));
        Click(fSaveRacion, "ButDa");
    });
    // With no current saved ration, the proposal is today's date, for example 5 March 2026 gives
    // "05.03.26".
    QCOMPARE(proposed, QDate::currentDate().toString(QStringLiteral("dd.MM.yy")));

    const std::optional<qint32> id = FindSavedRacion(QStringLiteral("Пятница"));
    QVERIFY(id);
    // A save under a new name attaches the ration to the new key, sets the caption line and marks
    // the ration saved.
    QCOMPARE(*id, listed + 1);
    QCOMPARE(Ration().IdRac(), *id);
    QCOMPARE(CaptionLine(), QStringLiteral("Текущий рацион: Пятница"));
    QVERIFY(Ration().Saved());
    TArraySave loaded;
    QVERIFY(LoadRacion(*id, loaded));
    QCOMPARE(loaded, Breakfast);

    // Opened again, the dialog proposes the current ration's name.
    WithDialog("ButSave", [&] { proposed = NameField()->text(); });
    QCOMPARE(proposed, QStringLiteral("Пятница"));
}

void SaveRacionDialogTest::emptyNameIsRefused()
{
    ShowRation(Breakfast);
    QString message;
    bool stayedOpen = false;
    QWidget *focus = nullptr;
    WithDialog("ButSave", [&] {
        NameField()->clear();
        AnswerNextModal([&](QWidget *box) {
            message = ModalText(box);
            PressButton(box, QStringLiteral("ОК"));
        });
        Click(fSaveRacion, "ButDa");
        stayedOpen = fSaveRacion->isVisible();
        focus = fSaveRacion->focusWidget();
    });
    QCOMPARE(message, QStringLiteral("Запишите название рациона"));
    QVERIFY(stayedOpen);
    QCOMPARE(focus, NameField());
    // No name row may be written when the save is refused.
    QCOMPARE(SqlColumn(Db(), QStringLiteral("SELECT count(*) FROM tab_nazv_rac")).first(), 0);
}

void SaveRacionDialogTest::enterPressesDa_data()
{
    QTest::addColumn<QString>("opener");
    // The widget holding the focus when Return is pressed.
    QTest::addColumn<QString>("focus"); // where Enter is pressed
    QTest::addColumn<QString>("done");  // "saved", "loaded" or nothing
    QTest::newRow("save: Enter in the name") << "ButSave"
                                             << "EdNaimRac"
                                             << "saved";
    QTest::newRow("save: Enter on Нет") << "ButSave"
                                        << "ButNo"
                                        << "";
    QTest::newRow("load: Enter in the list") << "ButLoad"
                                             << "TVSaveRac"
                                             << "loaded";
    QTest::newRow("load: Enter on Нет") << "ButLoad"
                                        << "ButNo"
                                        << "";
}

void SaveRacionDialogTest::enterPressesDa()
{
    QFETCH(QString, opener);
    QFETCH(QString, focus);
    QFETCH(QString, done);
    const qint32 supper = SaveNewRacion(QStringLiteral("Ужин"), Supper);
    ShowRation(Breakfast);
    // Marked unsaved so that the state after each row comes from what Enter did, not from the
    // earlier ShowRation.
    Ration().SetSaved(false);
    bool focused = false;
    WithDialog(qPrintable(opener), [&] {
        // The name is set in both modes. In load mode, Enter in the list loads Supper, the only
        // listed ration, regardless of the field.
        NameField()->setText(QStringLiteral("Пятница"));
        auto *target = Child<QWidget>(fSaveRacion, qPrintable(focus));
        target->setFocus();
        focused = fSaveRacion->focusWidget() == target;
        // Loading over the listed entries asks first.
        if (done == QStringLiteral("loaded"))
            AnswerWithButton(QStringLiteral("Да"));
        QTest::keyClick(target, Qt::Key_Return);
    });
    QVERIFY(focused);
    QCOMPARE(FindSavedRacion(QStringLiteral("Пятница")).has_value(), done == "saved");
    // The key is 'supper' after a load and the next key after a save. In the Нет rows nothing
    // happened, so it stays -1.
    QCOMPARE(Ration().IdRac(), done == "loaded" ? supper : done == "saved" ? supper + 1 : -1);
    QCOMPARE(Ration().Items(), done == "loaded" ? Supper : Breakfast);
}

void SaveRacionDialogTest::overwriteAsksFirst_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("Да replaces the entries") << "Да";
    QTest::newRow("Нет writes nothing") << "Нет";
}

void SaveRacionDialogTest::overwriteAsksFirst()
{
    QFETCH(QString, answer);
    // Обед already holds Supper, so saving Breakfast under that name hits an existing name.
    const qint32 id = SaveNewRacion(QStringLiteral("Обед"), Supper);
    ShowRation(Breakfast);
    QString question;
    WithDialog("ButSave", [&] {
        NameField()->setText(QStringLiteral("Обед"));
        AnswerNextModal([&](QWidget *box) {
            question = ModalText(box);
            PressButton(box, answer);
        });
        Click(fSaveRacion, "ButDa");
    });
    QCOMPARE(question, QStringLiteral("Рацион с таким названием уже существует, перезаписать?"));

    const bool yes = answer == QStringLiteral("Да");
    TArraySave stored;
    QVERIFY(LoadRacion(id, stored));
    QCOMPARE(stored, yes ? Breakfast : Supper);
    // Нет leaves the ration attached to no saved key, so the caption line is empty.
    QCOMPARE(Ration().IdRac(), yes ? id : -1);
    QCOMPARE(Ration().Saved(), yes);
    QCOMPARE(CaptionLine(), yes ? QStringLiteral("Текущий рацион: Обед") : QString());
    QStringList listed;
    // In both cases the list holds a single Обед, so no second name row was written.
    WithDialog("ButLoad", [&] { listed = Names(Tree()); });
    QCOMPARE(listed, QStringList{QStringLiteral("Обед")});
}

void SaveRacionDialogTest::reSaveWritesIntoCurrentRation()
{
    const qint32 id = SaveNewRacion(QStringLiteral("Вторник"), Supper);
    ShowRation(Breakfast);
    // Attaching the ration to a saved key makes ButSaveKak write straight into that key without
    // opening the dialog.
    Ration().SetCurrent(id, QStringLiteral("Вторник"));
    Ration().SetSaved(false);
    QVERIFY(OpensNoWindow("ButSaveKak"));
    QVERIFY(Ration().Saved());
    QCOMPARE(CaptionLine(), QStringLiteral("Текущий рацион: Вторник"));
    TArraySave stored;
    QVERIFY(LoadRacion(id, stored));
    QCOMPARE(stored, Breakfast);
}

void SaveRacionDialogTest::reSaveAfterCurrentWasDeletedAsksForName()
{
    const qint32 id = SaveNewRacion(QStringLiteral("Вторник"), Supper);
    ShowRation(Breakfast);
    Ration().SetCurrent(id, QStringLiteral("Вторник"));
    // Load mode deletes the selected saved ration on Delete. The current ration still keeps its
    // key, as the next line checks.
    WithDialog("ButLoad", [] { QTest::keyClick(Tree(), Qt::Key_Delete); });
    QCOMPARE(Ration().IdRac(), id);

    QString caption;
    // Once its saved ration is gone, re-saving falls back to asking for a name. Closing with Нет
    // then detaches the ration (key -1, empty caption).
    WithDialog("ButSaveKak", [&] { caption = fSaveRacion->windowTitle(); });
    QCOMPARE(caption, QStringLiteral("Сохранить рацион как"));
    QCOMPARE(Ration().IdRac(), -1);
    QCOMPARE(CaptionLine(), QString());
    // Zero rows: the deleted ration's entries went with it, and the refused save wrote nothing.
    QCOMPARE(SqlColumn(Db(), QStringLiteral("SELECT count(*) FROM tab_racion")).first(), 0);
}

void SaveRacionDialogTest::emptyRationCannotBeSaved()
{
    // Entries deleted one by one leave the ration buttons on and the ration unsaved.
    ShowRation(Supper);
    // Supper has a single entry, so deleting index 0 empties the ration.
    Ration().Delete(0);
    QString message;
    AnswerNextModal([&](QWidget *box) {
        message = ModalText(box);
        PressButton(box, QStringLiteral("ОК"));
    });
    Click(RacionPanel(), "ButSaveKak");
    QCOMPARE(message, QStringLiteral("Пустой рацион сохранить нельзя"));
    QVERIFY(!Ration().Saved());
}

void SaveRacionDialogTest::loadAsksWhenListNotEmpty_data()
{
    QTest::addColumn<bool>("listHasRows");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("doubleClick");
    QTest::newRow("empty list: no question") << false << "" << false;
    QTest::newRow("double click loads as Да does") << false << "" << true;
    QTest::newRow("Да loads") << true << "Да" << false;
    QTest::newRow("Нет keeps the ration") << true << "Нет" << false;
}

void SaveRacionDialogTest::loadAsksWhenListNotEmpty()
{
    QFETCH(bool, listHasRows);
    QFETCH(QString, answer);
    QFETCH(bool, doubleClick);
    SaveNewRacion(QStringLiteral("Апрель"), Breakfast);
    const qint32 id = SaveNewRacion(QStringLiteral("Ужин"), Supper);
    // An empty 'before' means the ration has no entries, and the load then asks nothing.
    const TArraySave before = listHasRows ? Breakfast : TArraySave{};
    ShowRation(before);
    RacionPanel()->ANoEnableExecute();
    // Unsaved changes are what the question protects. Whether they stay unsaved is checked below.
    Ration().SetSaved(false);
    QString question;
    WithDialog("ButLoad", [&] {
        if (!answer.isEmpty())
            AnswerNextModal([&](QWidget *box) {
                question = ModalText(box);
                PressButton(box, answer);
            });
        QTreeView *tree = Tree();
        // Names sort Апрель before Ужин, so row 1 is Ужин, whose key is 'id'.
        const QPoint row = tree->visualRect(tree->model()->index(1, 0)).center();
        if (doubleClick) {
            // A double click as the system delivers it: a click, then the second press.
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, row);
            QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, row);
            QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, row);
            // The click before the double click shows the composition.
            Child<QMenu>(fSaveRacion, "PMSostav")->close();
        } else {
            tree->setCurrentIndex(tree->model()->index(1, 0));
            Click(fSaveRacion, "ButDa");
        }
    });
    QCOMPARE(question,
             answer.isEmpty()
                 ? QString()
                 : QStringLiteral("Загрузка рациона очистит текущий, продолжить загрузку?"));
    // Unsaved changes stay unsaved unless a ration was loaded over them.
    const bool loaded = answer != QStringLiteral("Нет");
    QCOMPARE(Ration().Saved(), loaded);
    QCOMPARE(Ration().Items(), loaded ? Supper : before);
    QCOMPARE(Ration().IdRac(), loaded ? id : -1);
    QCOMPARE(CaptionLine(), loaded ? QStringLiteral("Текущий рацион: Ужин") : QString());
    // The ration table shows rows when the load filled it or the previous entries stayed.
    QCOMPARE(Child<QTableView>(RacionPanel(), "LVRac")->model()->rowCount() > 0,
             loaded || listHasRows);
    QCOMPARE(Child<QPushButton>(RacionPanel(), "ButSave")->isEnabled(), loaded);
}

void SaveRacionDialogTest::closingLoadDialogKeepsChangesUnsaved()
{
    SaveNewRacion(QStringLiteral("Ужин"), Supper);
    ShowRation(Breakfast);
    QVERIFY(!Ration().Saved());
    // The dialog is closed with Нет, with nothing chosen.
    WithDialog("ButLoad", [] {});
    QVERIFY(!Ration().Saved());
    QCOMPARE(Ration().Items(), Breakfast);
    // So the main window's close still asks about them.
    QString question;
    AnswerNextModal([&](QWidget *box) {
        question = ModalText(box);
        PressButton(box, QStringLiteral("Нет"));
    });
    // The main window's close asks to save the unsaved ration. Нет lets it close without writing.
    fMain->close();
    QCOMPARE(question, QStringLiteral("Сохранить изменения в текущем рационе?"));
}

void SaveRacionDialogTest::previewPopsUpComposition()
{
    SqlExec(Db(), QStringLiteral("INSERT INTO tab_prod(id_prod,naim_prod,kkal,id_grup) "
                                 "VALUES(3,'Сыр',350,1)"));
    // Product 3 is removed from the catalogue after saving, so its entry previews with an empty
    // name before " 30г".
    SaveNewRacion(QStringLiteral("Завтрак"), Breakfast);
    SaveNewRacion(QStringLiteral("Перекус"),
                  {Entry("11:00", 3, 30, 105), Entry("11:00", 1, 100, 60)});
    SqlExec(Db(), QStringLiteral("DELETE FROM tab_prod WHERE id_prod=3"));
    QStringList items;
    QString name;
    WithDialog("ButLoad", [&] {
        QTreeView *tree = Tree();
        // A single click on row 1 (Перекус, sorted after Завтрак) pops up the composition and
        // copies the row's name into the name field.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualRect(tree->model()->index(1, 0)).center());
        auto *preview = Child<QMenu>(fSaveRacion, "PMSostav");
        QTRY_VERIFY(preview->isVisible());
        for (QAction *a : preview->actions())
            items.append(a->text());
        name = NameField()->text();
        preview->close();
    });
    QCOMPARE(name, QStringLiteral("Перекус"));
    // The total adds every entry, catalogued or not: 105 + 60 = 165.
    QCOMPARE(
        items,
        (QStringList{QStringLiteral(" 30г -105,0 ккал"), QStringLiteral("Молоко 100г -60,0 ккал"),
                     QStringLiteral("-----------"), QStringLiteral("Итого: 165,0 ккал")}));
}

void SaveRacionDialogTest::deleteKeyOnlyInLoadMode_data()
{
    QTest::addColumn<bool>("loadMode");
    QTest::newRow("save mode keeps it") << false;
    QTest::newRow("load mode deletes it") << true;
}

void SaveRacionDialogTest::deleteKeyOnlyInLoadMode()
{
    QFETCH(bool, loadMode);
    const qint32 gone = SaveNewRacion(QStringLiteral("Апрель"), Breakfast);
    SaveNewRacion(QStringLiteral("Май"), Supper);
    // "Сохранить как" is on only while the ration has entries.
    ShowRation(Supper);
    // The ration is attached to the key that is about to be deleted.
    Ration().SetCurrent(gone, QStringLiteral("Апрель"));
    QStringList left;
    WithDialog(loadMode ? "ButLoad" : "ButSave", [&] {
        // Load mode puts the focus into the list; in save mode the user moves it there.
        if (!loadMode)
            Tree()->setFocus();
        QCOMPARE(fSaveRacion->focusWidget(), Tree());
        QTest::keyClick(Tree(), Qt::Key_Delete);
        left = Names(Tree());
    });
    const QStringList all{QStringLiteral("Апрель"), QStringLiteral("Май")};
    QCOMPARE(left, loadMode ? QStringList{QStringLiteral("Май")} : all);
    // In load mode the name row and both of Breakfast's entries are removed. In save mode all of
    // them stay.
    QCOMPARE(SavedRacionExists(gone), !loadMode);
    QCOMPARE(
        SqlColumn(Db(), QStringLiteral("SELECT count(*) FROM tab_racion WHERE id_rac=?"), {gone})
            .first()
            .toInt(),
        loadMode ? 0 : Breakfast.size());
    // Deleting the current saved ration lets go of nothing.
    QCOMPARE(Ration().IdRac(), gone);
    QCOMPARE(CaptionLine(), QStringLiteral("Текущий рацион: Апрель"));
}

SYTOMIR_GUI_TEST_MAIN(SaveRacionDialogTest)
#include "SaveRacionDialogTest.moc"
