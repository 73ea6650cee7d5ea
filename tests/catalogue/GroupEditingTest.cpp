// Adding, renaming, moving and deleting groups and subgroups: the order values written, the
// duplicate-name checks, the node selected afterwards, and the deletion with everything in
// the group.
#include "CatalogueTestSupport.h"
#include "UNewGrup.h"
#include "UNewPodgrup.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

// Each test builds its own CatalogueForms inside the test, so every data row starts from fresh
// windows and a fresh database rather than from the previous row's edits.
class GroupEditingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The Russian locale is set before any window is built; expected list texts such as "40,0" are
    // written with its decimal comma.
    void init() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void addGroup_data();
    void addGroup();
    void addSubgroup_data();
    void addSubgroup();
    void refusedNames_data();
    void refusedNames();
    void editGroup_data();
    void editGroup();
    void editSubgroup_data();
    void editSubgroup();
    void deleteGroup_data();
    void deleteGroup();
    void deleteAnsweredNo();
    void deleteLastGroup();
    void failedDeleteChangesNothing();
    void cancelStoresNothing_data();
    void cancelStoresNothing();
};

namespace {

// A [a1 0, a2 1, a3 2] 0, B [b1 0, b2 1] 1, C 7; a product with two measures in A, a1, b1
// and C.
void SeedCatalogue(const FormsFixture &f)
{
    // Explicit keys are given so that id_parent 1 and 2 point at A and B, and product groups 1, 4,
    // 7 and 3 point at A, a1, b1 and C.
    Seed(f, "INSERT INTO tab_grup(id_grup,naim_grup,num_tv,id_parent) VALUES "
            "(1,'A',0,0),(2,'B',1,0),(3,'C',7,0),"
            "(4,'a1',0,1),(5,'a2',1,1),(6,'a3',2,1),(7,'b1',0,2),(8,'b2',1,2)");
    Seed(f, "INSERT INTO tab_prod(id_prod,naim_prod,kkal,id_grup) VALUES "
            "(1,'в A',10,1),(2,'в a1',20,4),(3,'в b1',30,7),(4,'в C',40,3)");
    // No id_mif is given: the database picks the measure keys, and the tests only count or join
    // these rows.
    Seed(f, "INSERT INTO tab_mera(id_prod,naim_mera,g_mera,kkal_mera) VALUES "
            "(1,'100г',100,10),(1,'шт.',50,5),(2,'100г',100,20),(2,'шт.',50,10),"
            "(3,'100г',100,30),(3,'шт.',50,15),(4,'100г',100,40),(4,'шт.',50,20)");
    // The rows were written straight into the file, so the tree and product list show them only
    // after this.
    Repaint();
}

// Group rows as "name parent=num", parent by name (0 for none).
QStringList Groups(const FormsFixture &f)
{
    // The coalesce gives the parent's name, or the raw id_parent 0 for a top-level group: a1 under
    // A with order 0 reads "a1 A=0", C at the top with order 7 reads "C 0=7".
    return Texts(f, "SELECT g.naim_grup || ' ' || coalesce(p.naim_grup, g.id_parent) || '=' || "
                    "g.num_tv FROM tab_grup g LEFT JOIN tab_grup p ON p.id_grup=g.id_parent "
                    "ORDER BY g.id_grup");
}

// Runs the add button: chooses group (0) or subgroup (1) in fLevelGrup, then answers the
// naming dialog with `fill`.
void Add(int level, std::function<void(QWidget *)> fill)
{
    // Each answer is set up before the click that opens its dialog. The naming dialog's answer is
    // queued before the level dialog's ОК, because that ОК is what opens it.
    AnswerNextModal([=](QWidget *levelDialog) {
        Child<QRadioButton>(levelDialog, level == 0 ? "RadioGroup1Grup" : "RadioGroup1Podgrup")
            ->setChecked(true);
        AnswerNextModal(fill);
        Click(levelDialog, "ButOK");
    });
    Click(fMain, "ButNewGrup1");
}

// Names the group or subgroup in a naming dialog and presses its ОК.
std::function<void(QWidget *)> Name(const QString &name, const QString &into = QString())
{
    // Every line edit of the dialog gets the name. With into null the chooser keeps the item the
    // dialog proposes. A name missing from the chooser makes findText return -1, which leaves the
    // chooser with no current item.
    return [=](QWidget *dialog) {
        for (QLineEdit *edit : dialog->findChildren<QLineEdit *>())
            edit->setText(name);
        if (!into.isNull()) {
            auto *chooser = Child<QComboBox>(dialog, "CBGrup");
            chooser->setCurrentIndex(chooser->findText(into));
        }
        Click(dialog, "ButOK");
    };
}

// Run after a window's Отмена: a modal window still open a moment later is closed and named,
// so that a button that does nothing fails the test instead of hanging it. The caller waits
// for the moment to pass.
void CloseWhatStaysOpen(QStringList &leftOpen)
{
    // The timer captures leftOpen by reference, so the caller's list must outlive the 200 ms.
    // cancelStoresNothing waits 300 ms for it to fire.
    QTimer::singleShot(200, [&leftOpen] {
        if (QWidget *open = QApplication::activeModalWidget()) {
            leftOpen << open->objectName();
            open->close();
        }
    });
}

// Presses the dialog's ОК where a message is expected; returns its text and closes both.
QString RefusedWith(QWidget *dialog)
{
    QString text;
    // The message box opens on top of the naming dialog when ОК is refused, so its answer is
    // queued before the click. The naming dialog itself is left open for the caller.
    AnswerNextModal([&text](QWidget *box) {
        text = ModalText(box);
        PressButton(box, QStringLiteral("ОК"));
    });
    Click(dialog, "ButOK");
    return text;
}

} // namespace

void GroupEditingTest::addGroup_data()
{
    QTest::addColumn<bool>("seeded");
    QTest::addColumn<QString>("stored");
    // In an empty catalogue the first group gets order value 0. In the seeded one it gets 8.
    QTest::newRow("first group of an empty catalogue") << false << "Новая 0=0";
    // Eight nodes in the tree.
    QTest::newRow("after groups and subgroups") << true << "Новая 0=8";
}

void GroupEditingTest::addGroup()
{
    QFETCH(bool, seeded);
    QFETCH(QString, stored);
    CatalogueForms f;
    if (seeded)
        SeedCatalogue(f);
    // A new group has the highest key and, with the largest order value, comes last at the top
    // level of the tree, unindented and selected.
    Add(0, Name(QStringLiteral("Новая")));
    QCOMPARE(LastOf(Groups(f)), stored);
    QCOMPARE(LastOf(TreeLines()), QStringLiteral("Новая *"));
}

void GroupEditingTest::addSubgroup_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("into"); // null: the item the dialog proposes
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shownAfter");
    // Selecting B proposes B. B has two subgroups (0 and 1), so the new one takes order 2 and is
    // shown after b2.
    QTest::newRow("into the selected group") << "B" << QString() << "Новая B=2"
                                             << "b2";
    // Selecting a2 proposes its group A. A holds three subgroups, so the new one gets 3 and
    // follows a3.
    QTest::newRow("a subgroup proposes its group") << "a2" << QString() << "Новая A=3"
                                                   << "a3";
    // C has no subgroups, so the new one gets 0 and is shown right under C.
    QTest::newRow("into another group") << "a2"
                                        << "C"
                                        << "Новая C=0"
                                        << "C";
    // As a group, it takes the number of subgroups of the first group.
    QTest::newRow("top level") << "b1"
                               << "сделать верхним уровнем"
                               << "Новая 0=3"
                               << "b2";
}

void GroupEditingTest::addSubgroup()
{
    QFETCH(QString, selected);
    QFETCH(QString, into);
    QFETCH(QString, stored);
    QFETCH(QString, shownAfter);
    CatalogueForms f;
    SeedCatalogue(f);
    ClickGrup(selected);
    Add(1, Name(QStringLiteral("Новая"), into));
    QCOMPARE(LastOf(Groups(f)), stored);
    const QStringList lines = TreeLines();
    // The regular expression finds the selected new node at any indent. It can never be the first
    // line, since a group precedes it in every row, so at must be above 0.
    const int at = lines.indexOf(QRegularExpression(QStringLiteral("^ *Новая \\*$")));
    QVERIFY2(at > 0, qPrintable(lines.join('|')));
    QCOMPARE(lines.at(at - 1).trimmed(), shownAfter);
    // The new node must be visible, so its group has to be expanded. A top-level node has an
    // invalid parent and passes.
    const QModelIndex group = Tree()->currentIndex().parent();
    QVERIFY(!group.isValid() || Tree()->isExpanded(group));
}

void GroupEditingTest::refusedNames_data()
{
    QTest::addColumn<int>("level");      // 0 group, 1 subgroup
    QTest::addColumn<QString>("edited"); // the group opened for editing before; empty: none
    QTest::addColumn<QString>("name");
    // An empty message means the name is expected to be stored, not refused.
    QTest::addColumn<QString>("message"); // empty: stored

    const QString exists = QStringLiteral("Группа продуктов с таким названием уже существует");
    QTest::newRow("group, blank name") << 0 << QString() << "  "
                                       << "Укажите название группы продуктов";
    // The group dialog refuses a duplicate only while its chooser is hidden, as editing a
    // group with subgroups leaves it.
    QTest::newRow("group named like a subgroup") << 0 << "A"
                                                 << "b1" << exists;
    QTest::newRow("group named like a group") << 0 << "A"
                                              << "C" << exists;
    QTest::newRow("duplicate passes after a group without subgroups") << 0 << "C"
                                                                      << "C"
                                                                      << "";
    QTest::newRow("duplicate passes before any editing") << 0 << QString() << "C"
                                                         << "";
    QTest::newRow("subgroup, blank name") << 1 << QString() << ""
                                          << "Укажите название подгруппы продуктов";
    QTest::newRow("subgroup named like a group") << 1 << QString() << "A" << exists;
}

void GroupEditingTest::refusedNames()
{
    QFETCH(int, level);
    QFETCH(QString, edited);
    QFETCH(QString, name);
    QFETCH(QString, message);
    CatalogueForms f;
    SeedCatalogue(f);
    // The edit dialog is opened on this group and cancelled only to leave the state that the later
    // add depends on, as the data rows' note describes.
    if (!edited.isEmpty()) {
        ClickGrup(edited);
        AnswerNextModal([](QWidget *dialog) { Click(dialog, "ButCancel"); });
        Click(fMain, "ButEditGrup");
    }
    // B is selected so that the subgroup dialog proposes a group. The row count taken here is what
    // a refused name must leave unchanged.
    ClickGrup(QStringLiteral("B"));
    const int before = Groups(f).size();
    QString shown;
    bool stillOpen = false;
    QString kept;
    Add(level, [&](QWidget *dialog) {
        QCOMPARE(dialog->windowTitle(),
                 level == 0 ? TfNewGrup::CaptionNew : TfNewPodgrup::CaptionNew);
        auto *edit = Child<QLineEdit>(dialog, level == 0 ? "EdNewGrup" : "EdPodgrup");
        edit->setText(name);
        // For an accepted name, ОК must close the dialog. stillOpen records whether it did.
        if (message.isEmpty()) {
            Click(dialog, "ButOK");
            stillOpen = dialog->isVisible();
            return;
        }
        // For a refused name, the message is read, then the dialog must still be open with the
        // typed text kept, and Отмена closes it.
        shown = RefusedWith(dialog);
        stillOpen = dialog->isVisible();
        kept = edit->text();
        Click(dialog, "ButCancel");
    });
    if (message.isEmpty()) {
        QCOMPARE(Groups(f).size(), before + 1);
        QVERIFY(!stillOpen);
    } else {
        QCOMPARE(shown, message);
        QCOMPARE(Groups(f).size(), before);
        QVERIFY(stillOpen);
        QCOMPARE(kept, name);
    }
}

void GroupEditingTest::editGroup_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("into"); // null: keep "нет"
    // The chooser is expected only for C, a group without subgroups. A, which has subgroups, is
    // edited with it hidden.
    QTest::addColumn<bool>("chooserShown");
    QTest::addColumn<QString>("stored");
    QTest::newRow("rename a group with subgroups") << "A"
                                                   << "Альфа" << QString() << false << "Альфа 0=0";
    QTest::newRow("rename a group without subgroups") << "C"
                                                      << "Це" << QString() << true << "Це 0=7";
    // Moving C into B: B has two subgroups, so C takes order value 2 and is listed after b1 and
    // b2.
    QTest::newRow("into a group with two subgroups") << "C"
                                                     << "C"
                                                     << "B" << true << "C B=2";
}

void GroupEditingTest::editGroup()
{
    QFETCH(QString, group);
    QFETCH(QString, name);
    QFETCH(QString, into);
    QFETCH(bool, chooserShown);
    QFETCH(QString, stored);
    CatalogueForms f;
    SeedCatalogue(f);
    ClickGrup(group);
    const int before = Groups(f).size();
    bool shown = false;
    QStringList offered;
    AnswerNextModal([&](QWidget *dialog) {
        QCOMPARE(dialog->windowTitle(), TfNewGrup::CaptionEdit);
        QCOMPARE(Child<QLineEdit>(dialog, "EdNewGrup")->text(), group);
        auto *chooser = Child<QComboBox>(dialog, "CBGrup");
        // The chooser counts as shown only if both it and its label are visible.
        shown = !chooser->isHidden() && !Child<QLabel>(dialog, "lab_grup")->isHidden();
        for (int i = 0; i < chooser->count(); ++i)
            offered << chooser->itemText(i);
        Name(name, into)(dialog);
    });
    Click(fMain, "ButEditGrup");
    QCOMPARE(shown, chooserShown);
    // The chooser offers "нет" and the other top-level groups, A and B, but never the edited group
    // itself.
    if (chooserShown)
        QCOMPARE(offered, (QStringList{"нет", "A", "B"}));
    QVERIFY(Groups(f).contains(stored));
    QCOMPARE(Groups(f).size(), before);
    QCOMPARE(Tree()->currentIndex().data().toString(), name);
    // Its product went with it.
    if (!into.isNull()) {
        // After the move, C is selected under B below b1 and b2. The product list shows C's
        // product with its kcal in the Russian format.
        QCOMPARE(TreeLines().mid(TreeLines().indexOf("B"), 4),
                 (QStringList{"B", "  b1", "  b2", "  C *"}));
        QCOMPARE(ListRows(Products()), QStringList{"в C | 40,0"});
    }
}

void GroupEditingTest::editSubgroup_data()
{
    QTest::addColumn<QString>("subgroup");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("into"); // null: keep the proposed group
    QTest::addColumn<QString>("stored");
    // The renamed subgroup is stored with order 3, the count of A's subgroups, which places it
    // after a2 and a3.
    QTest::newRow("rename the first of three: shown last") << "a1"
                                                           << "а-один" << QString() << "а-один A=3";
    // Keeping both the name and the group leaves a1 with its order value 0.
    QTest::newRow("same name, same group: nothing stored") << "a1"
                                                           << "a1" << QString() << "a1 A=0";
    QTest::newRow("to another group") << "a1"
                                      << "a1"
                                      << "B"
                                      << "a1 B=2";
    // Lifted to the top level, b2 is stored with 8, the same value a new group gets in this seeded
    // catalogue.
    QTest::newRow("to the top level") << "b2"
                                      << "b2"
                                      << "сделать верхним уровнем"
                                      << "b2 0=8";
}

void GroupEditingTest::editSubgroup()
{
    QFETCH(QString, subgroup);
    QFETCH(QString, name);
    QFETCH(QString, into);
    QFETCH(QString, stored);
    CatalogueForms f;
    SeedCatalogue(f);
    ClickGrup(subgroup);
    AnswerNextModal([&](QWidget *dialog) {
        QCOMPARE(dialog->windowTitle(), TfNewPodgrup::CaptionEdit);
        QCOMPARE(Child<QLineEdit>(dialog, "EdPodgrup")->text(), subgroup);
        Name(name, into)(dialog);
    });
    Click(fMain, "ButEditGrup");
    // On failure the message lists every group row, to show what was stored instead.
    QVERIFY2(Groups(f).contains(stored), qPrintable(Groups(f).join('|')));
    QCOMPARE(Tree()->currentIndex().data().toString(), name);
    // Its product went with it.
    if (subgroup == "a1")
        QCOMPARE(ListRows(Products()), QStringList{"в a1 | 20,0"});
}

void GroupEditingTest::deleteGroup_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<QStringList>("products");
    QTest::addColumn<QStringList>("tree");
    // The groups above A's position 0 move down by one; B's subgroups keep their places.
    QTest::newRow("group with subgroups")
        << "A" << QStringList{"B 0=0", "C 0=6", "b1 B=0", "b2 B=1"} << QStringList{"в b1", "в C"}
        << QStringList{"B *", "  b1", "  b2", "C"};
    // Deleting a1 leaves a2 and a3 with their values 1 and 2. Its group A becomes the selected
    // node.
    QTest::newRow("subgroup") << "a1" << QStringList{"A 0=0",  "B 0=1",  "C 0=7", "a2 A=1",
                                                     "a3 A=2", "b1 B=0", "b2 B=1"}
                              << QStringList{"в A", "в b1", "в C"}
                              << QStringList{"A *", "  a2", "  a3", "B", "  b1", "  b2", "C"};
}

void GroupEditingTest::deleteGroup()
{
    QFETCH(QString, node);
    QFETCH(QStringList, groups);
    QFETCH(QStringList, products);
    QFETCH(QStringList, tree);
    CatalogueForms f;
    SeedCatalogue(f);
    ClickGrup(node);
    QString question;
    AnswerNextModal([&question](QWidget *box) {
        question = ModalText(box);
        PressButton(box, QStringLiteral("Да"));
    });
    Click(fMain, "ButDelGrup");
    // The question is compared in full, the trailing blank included.
    QCOMPARE(question, QStringLiteral("Удалить группу \"") + node +
                           QStringLiteral("\" (все продукты, вход. в состав также будут "
                                          "удалены)? "));
    QCOMPARE(Groups(f), groups);
    QCOMPARE(Texts(f, "SELECT naim_prod FROM tab_prod ORDER BY id_prod"), products);
    // Measures remain only for the products that remain, so the distinct owners of measure rows
    // match the product list.
    QCOMPARE(Texts(f, "SELECT DISTINCT p.naim_prod FROM tab_mera m "
                      "LEFT JOIN tab_prod p ON p.id_prod=m.id_prod ORDER BY m.id_prod"),
             products);
    QCOMPARE(TreeLines(), tree);
}

void GroupEditingTest::deleteAnsweredNo()
{
    CatalogueForms f;
    SeedCatalogue(f);
    ClickGrup(QStringLiteral("A"));
    const QStringList groups = Groups(f);
    // Answering Нет must leave every group and all eight measures.
    AnswerWithButton(QStringLiteral("Нет"));
    Click(fMain, "ButDelGrup");
    QCOMPARE(Groups(f), groups);
    QCOMPARE(Texts(f, "SELECT count(*) FROM tab_mera"), QStringList{"8"});
}

void GroupEditingTest::deleteLastGroup()
{
    CatalogueForms f;
    Seed(f, "INSERT INTO tab_grup(id_grup,naim_grup,num_tv,id_parent) VALUES (1,'A',0,0)");
    Seed(f, "INSERT INTO tab_prod(id_prod,naim_prod,kkal,id_grup) VALUES (1,'в A',10,1)");
    Repaint();
    // The product list shows the only group's product before the deletion, so its emptying
    // afterwards is a real change.
    QCOMPARE(ListView::RowCount(Products()), 1);
    AnswerWithButton(QStringLiteral("Да"));
    Click(fMain, "ButDelGrup");
    // With no group left, both the tree and the product list must be empty.
    QCOMPARE(Tree()->model()->rowCount(), 0);
    QCOMPARE(ListView::RowCount(Products()), 0);
}

void GroupEditingTest::failedDeleteChangesNothing()
{
    CatalogueForms f;
    SeedCatalogue(f);
    // Measures and products are gone by the time the group row refuses to go.
    Seed(f, "CREATE TRIGGER keep_a BEFORE DELETE ON tab_grup WHEN OLD.id_grup=1 "
            "BEGIN SELECT RAISE(ABORT, 'locked'); END");
    // The trigger aborts only A's row, so the measures and products deleted before it must come
    // back with it. The counts 8 and 4 below check that the whole deletion was undone.
    ClickGrup(QStringLiteral("A"));
    const QStringList tree = TreeLines();
    QString report;
    AnswerNextModal([&report](QWidget *question) {
        // The error report appears only after the question is answered, so its handler is queued
        // first. The report is known by its object name and must carry the trigger's "locked".
        AnswerNextModal([&report](QWidget *box) {
            report = box->objectName() + QLatin1Char(' ') + ModalText(box);
            box->close();
        });
        PressButton(question, QStringLiteral("Да"));
    });
    Click(fMain, "ButDelGrup");
    QVERIFY2(report.startsWith(QStringLiteral("ErrorReport ")) && report.contains("locked"),
             qPrintable(report));
    QCOMPARE(Texts(f, "SELECT count(*) FROM tab_mera"), QStringList{"8"});
    QCOMPARE(Texts(f, "SELECT count(*) FROM tab_prod"), QStringList{"4"});
    QCOMPARE(Groups(f).size(), 8);
    // The tree, with A still selected, must look as it did before the failed deletion.
    QCOMPARE(TreeLines(), tree);
}

// Leaving a dialog of group editing with Отмена: nothing is stored and the tree stays as it
// was, its selection included.
void GroupEditingTest::cancelStoresNothing_data()
{
    QTest::addColumn<QString>("node");
    QTest::addColumn<QString>("button"); // the catalogue button that opens the dialogs
    // Level -1 cancels the level dialog itself. For ButEditGrup the level column is not used.
    QTest::addColumn<int>("level");      // for "ButNewGrup1": the level chosen; -1: none
    QTest::newRow("choice of level") << "B"
                                     << "ButNewGrup1" << -1;
    QTest::newRow("new group") << "B"
                               << "ButNewGrup1" << 0;
    QTest::newRow("new subgroup") << "B"
                                  << "ButNewGrup1" << 1;
    QTest::newRow("edit group") << "C"
                                << "ButEditGrup" << 0;
    QTest::newRow("edit subgroup") << "a2"
                                   << "ButEditGrup" << 0;
}

void GroupEditingTest::cancelStoresNothing()
{
    QFETCH(QString, node);
    QFETCH(QString, button);
    QFETCH(int, level);
    CatalogueForms f;
    SeedCatalogue(f);
    ClickGrup(node);
    const QStringList groups = Groups(f);
    const QStringList tree = TreeLines();
    QStringList leftOpen;
    // The first line edit, where there is one, gets "Другое", so a cancel that still stored
    // something would show up as a changed group list.
    const auto cancel = [&leftOpen](QWidget *dialog) {
        if (auto *edit = dialog->findChild<QLineEdit *>())
            edit->setText(QStringLiteral("Другое"));
        Click(dialog, "ButCancel");
        CloseWhatStaysOpen(leftOpen);
    };
    // For a new group or subgroup, the level is chosen first, and the cancel answers the naming
    // dialog that the level dialog's ОК opens.
    if (button == "ButNewGrup1" && level >= 0)
        AnswerNextModal([&](QWidget *levelDialog) {
            Child<QRadioButton>(levelDialog, level == 0 ? "RadioGroup1Grup" : "RadioGroup1Podgrup")
                ->setChecked(true);
            AnswerNextModal(cancel);
            Click(levelDialog, "ButOK");
        });
    else
        AnswerNextModal(cancel);
    Click(fMain, button.toLatin1().constData());
    // The wait of 300 ms outlasts the 200 ms timer set by CloseWhatStaysOpen, so any dialog left
    // open has been named by the time of the check.
    QTest::qWait(300);
    QCOMPARE(leftOpen, QStringList());
    QCOMPARE(Groups(f), groups);
    QCOMPARE(TreeLines(), tree);
}

SYTOMIR_GUI_TEST_MAIN(GroupEditingTest)
#include "GroupEditingTest.moc"
