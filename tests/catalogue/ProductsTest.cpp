// Products: the editor's fields and key filters, OK with its checks and what it stores (the
// 100 g measure of a new product, the measures recalculated when the kcal changes), leaving
// the editor without OK, preset values, the Б/Ж/У panel setting, and deleting a product.
#include "CatalogueTestSupport.h"
#include "UDialog.h"
#include "UMessage.h"
#include "UNewMera.h"
#include "UNewProd.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

class ProductsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void inputFilter_data();
    void inputFilter();
    void newProductGets100g_data();
    void newProductGets100g();
    void extraMeasuresOpenTheMeasuresDialog();
    void refusals_data();
    void refusals();
    void kcalChangeRecalculatesMeasures_data();
    void kcalChangeRecalculatesMeasures();
    void leavingWithoutOkStoresNothing_data();
    void leavingWithoutOkStoresNothing();
    void failedStoreCanBeRetried_data();
    void failedStoreCanBeRetried();
    void productGoneWhileEdited_data();
    void productGoneWhileEdited();
    void presetValues();
    void panelSetting_data();
    void panelSetting();
    void deleteProduct();
};

namespace {

// Finds a line edit of the product editor fNewProd by its object name, whichever test opened the
// editor.
QLineEdit *Field(const char *name)
{
    return Child<QLineEdit>(fNewProd, name);
}

// Group "Фрукты" (1) with subgroup "Яблоки" (2); "Яблоко" (60 kcal) in it with its 100 g
// measure and a 200 g glass.
void SeedCatalogue(const FormsFixture &f)
{
    Seed(f, "INSERT INTO tab_grup(id_grup,naim_grup,num_tv,id_parent) VALUES "
            "(1,'Фрукты',0,0),(2,'Яблоки',0,1)");
    Seed(f, "INSERT INTO tab_prod(id_prod,naim_prod,kkal,bel,zir,ugl,id_grup) VALUES "
            "(1,'Яблоко',60,0.4,0.4,9.8,2)");
    Seed(f, "INSERT INTO tab_mera(id_prod,naim_mera,g_mera,kkal_mera) VALUES "
            "(1,'100г',100,60),(1,'стакан',200,120)");
    // The repaint shows the seeded rows; the click selects the subgroup, so the product list shows
    // Яблоко and a new product is proposed group Яблоки.
    Repaint();
    ClickGrup(QStringLiteral("Яблоки"));
}

QStringList Measures(const FormsFixture &f)
{
    // Each measure as name, grams and kcal in id_mif order; SQLite prints a real with its decimal
    // point, as 52.0.
    return Texts(f, "SELECT naim_mera || ' ' || g_mera || ' ' || kkal_mera FROM tab_mera "
                    "ORDER BY id_mif");
}

// Opens the editor on a new product and runs `body` in it while it is up; then Отмена.
void InNewEditor(const std::function<void(QWidget *editor)> &body)
{
    // The answer is set up before OpenForNew shows the modal editor; after body runs, Отмена
    // closes the editor unless body already closed it.
    AnswerNextModal([&body](QWidget *editor) {
        body(editor);
        if (editor->isVisible())
            Click(editor, "ButCancel");
    });
    fNewProd->OpenForNew();
}

// The fields of the editor opened next on a new product: nothing of an earlier showing may
// stay in them.
QStringList NextNewProductFields()
{
    QStringList shown;
    InNewEditor([&shown](QWidget *) {
        // Name, kcal, Б, Ж and У in that order; callers compare the result with QStringList(5),
        // five empty strings.
        for (const char *name : {"DBEdNaim", "DBEdKKal", "DBEdB", "DBEdZ", "DBEdU"})
            shown << Field(name)->text();
    });
    return shown;
}

// Replaces the text of a field by typing, as the user would.
void Retype(QLineEdit *edit, const QString &keys)
{
    // Clears by a key press rather than setText, so the field goes through the same key handling
    // as the keys typed after it.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    TypeKeys(edit, keys);
}

// Answers every window that opens over a dialog while it is up: the error report with its
// button, a question with "Нет", a message with "ОК", any other window by closing it; keeps
// what they said.
class TBoxAnswerer {
public:
    TBoxAnswerer()
    {
        // The timer's slot looks at the current modal window; Start sets it firing every 10 ms.
        QObject::connect(&fTimer, &QTimer::timeout, [this] { Answer(); });
    }
    // To be called inside the answer to a dialog, with that dialog as owner, so the dialog itself
    // is never answered or closed.
    void Start(QWidget *owner)
    {
        fOwner = owner;
        fTimer.start(10);
    }
    // Text of each QMessageBox, the error reports.
    QStringList reports;
    // Text of each FMessage message and each fDialog question.
    QStringList texts;
    // Title of every other modal window, closed unanswered; the tests expect this list to stay
    // empty.
    QStringList others;

private:
    void Answer()
    {
        QWidget *w = QApplication::activeModalWidget();
        // No modal window, the owner itself, or a window not yet shown: wait for the next tick.
        if (!w || w == fOwner || !w->isVisible())
            return;
        if (auto *box = qobject_cast<QMessageBox *>(w)) {
            reports << box->text();
            box->button(QMessageBox::Ok)->click();
        } else if (w == FMessage) {
            texts << ModalText(w);
            PressButton(w, QStringLiteral("ОК"));
        } else if (w == fDialog) {
            texts << ModalText(w);
            PressButton(w, QStringLiteral("Нет"));
        } else {
            others << w->windowTitle();
            w->close();
        }
    }
    QTimer fTimer;
    QWidget *fOwner = nullptr;
};

} // namespace

// Each row types keys into one editor field under a given locale and checks the text the field
// keeps.
void ProductsTest::inputFilter_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    const QLocale ru(QLocale::Russian, QLocale::Russia);
    const QLocale en(QLocale::English, QLocale::UnitedStates);
    // Under the Russian locale a typed point becomes the decimal comma and digits after the first
    // decimal are dropped: 12.345 gives 12,3.
    QTest::newRow("point, cut after one decimal") << ru << "DBEdKKal"
                                                  << "12.345"
                                                  << "12,3";
    QTest::newRow("second separator refused") << ru << "DBEdKKal"
                                              << "1,2.3"
                                              << "1,2";
    QTest::newRow("signs refused") << ru << "DBEdKKal"
                                   << "-5+"
                                   << "5";
    // e and E pass the filter of a number field.
    QTest::newRow("exponent letters pass") << ru << "DBEdB"
                                           << "1e2E"
                                           << "1e2E";
    QTest::newRow("letters refused") << ru << "DBEdZ"
                                     << "9аб"
                                     << "9";
    // Under the English locale a typed comma becomes the point, and the cut after one decimal
    // still holds: 0,75 gives 0.7.
    QTest::newRow("english comma becomes point") << en << "DBEdU"
                                                 << "0,75"
                                                 << "0.7";
    // The name field has no filter: digits, points, commas and signs all stay.
    QTest::newRow("name takes everything") << ru << "DBEdNaim"
                                           << "Сыр 1.5-2,5%"
                                           << "Сыр 1.5-2,5%";
}

void ProductsTest::inputFilter()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, field);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QLocale::setDefault(locale);
    CatalogueForms f;
    InNewEditor([&](QWidget *) {
        QLineEdit *edit = Field(field.toLatin1().constData());
        TypeKeys(edit, keys);
        QCOMPARE(edit->text(), text);
        // The cursor ends after the last character kept, so refused keys leave no gap.
        QCOMPARE(edit->cursorPosition(), text.size());
    });
}

void ProductsTest::newProductGets100g_data()
{
    // The kcal typed, the 100 g measure expected as stored and the product's line in the product
    // list.
    QTest::addColumn<QString>("kcal");
    QTest::addColumn<QString>("measure");
    QTest::addColumn<QString>("listed");
    QTest::newRow("52") << "52"
                        << "100г 100 52.0"
                        << "Груша | 52,0";
    // 0 kcal is accepted and gives a 100 g measure of 0.
    QTest::newRow("unknown energy") << "0"
                                    << "100г 100 0.0"
                                    << "Груша | 0,0";
    QTest::newRow("fraction") << "47,5"
                              << "100г 100 47.5"
                              << "Груша | 47,5";
}

void ProductsTest::newProductGets100g()
{
    QFETCH(QString, kcal);
    QFETCH(QString, measure);
    QFETCH(QString, listed);
    CatalogueForms f;
    SeedCatalogue(f);
    QString question;
    AnswerNextModal([&](QWidget *editor) {
        QCOMPARE(editor->windowTitle(), TfNewProd::CaptionNew);
        QVERIFY(Child<QPushButton>(editor, "XiButton1")->isHidden());
        // The group selected in the tree is proposed.
        QCOMPARE(Child<QComboBox>(editor, "CBGrup")->currentText(),
                 QStringLiteral("Фрукты : Яблоки"));
        // Ж is left empty, so zir is stored as null, which the query below prints through
        // coalesce.
        Field("DBEdNaim")->setText(QStringLiteral("Груша"));
        Field("DBEdKKal")->setText(kcal);
        Field("DBEdB")->setText(QStringLiteral("0,4"));
        // The question after OK is modal too, so its answer is set up before the click.
        AnswerNextModal([&](QWidget *box) {
            question = ModalText(box);
            PressButton(box, QStringLiteral("Нет"));
        });
        Click(editor, "ButOK");
    });
    Click(fMain, "ButNewProd");
    QCOMPARE(question, QStringLiteral("Внести для нового продукта допольнительные меры (порции)?"));
    QCOMPARE(Texts(f, "SELECT naim_prod || ' ' || id_grup || ' ' || bel || ' ' || "
                      "coalesce(zir, 'null') FROM tab_prod WHERE id_prod>1"),
             QStringList{"Груша 2 0.4 null"});
    // mid(2) skips the two seeded measures of Яблоко, leaving only the new product's.
    QCOMPARE(Measures(f).mid(2), QStringList{measure});
    QVERIFY(ListRows(Products()).contains(listed));
    // After a stored product the next new editor opens with all five fields empty.
    QCOMPARE(NextNewProductFields(), QStringList(5));
}

void ProductsTest::extraMeasuresOpenTheMeasuresDialog()
{
    CatalogueForms f;
    SeedCatalogue(f);
    QStringList measures;
    QString coupled;
    AnswerNextModal([&](QWidget *editor) {
        Field("DBEdNaim")->setText(QStringLiteral("Груша"));
        Field("DBEdKKal")->setText(QStringLiteral("47"));
        // Да to the question opens the measures dialog, whose answer is set up first since it is
        // modal as well.
        AnswerNextModal([&](QWidget *box) {
            AnswerNextModal([&](QWidget *dialog) {
                QCOMPARE(dialog, static_cast<QWidget *>(fNewMera));
                // The editor is hidden while the measures dialog is up.
                QVERIFY(!editor->isVisible());
                QCOMPARE(Child<QLabel>(dialog, "Label1")->text(),
                         QStringLiteral("Меры для продукта \"Груша\""));
                measures = ListRows(Child<QTableWidget>(dialog, "LVNewMera"));
                // The grams of a new measure give its kcal at the new product's 47 kcal.
                Click(dialog, "ButNew");
                Child<QLineEdit>(dialog, "EdMera")->setText(QStringLiteral("шт."));
                Child<QLineEdit>(dialog, "EdGramm")->setText(QStringLiteral("30"));
                Leave(Child<QLineEdit>(dialog, "EdGramm"));
                // 47 kcal per 100 g at 30 g: 47 * 0,3 = 14,1.
                coupled = Child<QLineEdit>(dialog, "EdKkal")->text();
                Click(dialog, "ButOK");
                dialog->close();
            });
            PressButton(box, QStringLiteral("Да"));
        });
        Click(editor, "ButOK");
    });
    Click(fMain, "ButNewProd");
    QCOMPARE(measures, QStringList{"100г | 100 | 47,0"});
    QCOMPARE(coupled, QStringLiteral("14,1"));
    QCOMPARE(Measures(f).mid(2), (QStringList{"100г 100 47.0", "шт. 30 14.1"}));
    // Every measure of a product other than Яблоко belongs to the newest product id, so the dialog
    // worked on the product just stored.
    QCOMPARE(Texts(f, "SELECT DISTINCT id_prod FROM tab_mera WHERE id_prod>1"),
             Texts(f, "SELECT max(id_prod) FROM tab_prod"));
}

void ProductsTest::refusals_data()
{
    QTest::addColumn<bool>("withGroups");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kcal");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // Each row gives whether groups exist, the name and kcal typed, the message expected and the
    // field focused after it.
    QTest::newRow("blank name") << true << "   "
                                << "10"
                                << "Запишите название продукта"
                                << "DBEdNaim";
    QTest::newRow("no kcal") << true << "Груша"
                             << " "
                             << "Запишите калорийность. Если она неизвестна для 100г поставьте 0"
                             << "DBEdKKal";
    // A product of group 0 would be deleted at the next start.
    QTest::newRow("catalogue without groups")
        << false << "Груша"
        << "10"
        << "Выберите группу продукта. Если групп нет, сначала добавьте группу"
        << "CBGrup";
}

void ProductsTest::refusals()
{
    QFETCH(bool, withGroups);
    QFETCH(QString, name);
    QFETCH(QString, kcal);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    CatalogueForms f;
    if (withGroups)
        SeedCatalogue(f);
    QString shown;
    bool stillOpen = false;
    QString focused;
    AnswerNextModal([&](QWidget *editor) {
        Field("DBEdNaim")->setText(name);
        Field("DBEdKKal")->setText(kcal);
        AnswerNextModal([&](QWidget *box) {
            shown = ModalText(box);
            PressButton(box, QStringLiteral("ОК"));
        });
        Click(editor, "ButOK");
        // After a refusal the editor stays open with the focus on the field at fault.
        stillOpen = editor->isVisible();
        focused = editor->focusWidget() ? editor->focusWidget()->objectName() : QString();
        Click(editor, "ButCancel");
    });
    Click(fMain, "ButNewProd");
    QCOMPARE(shown, message);
    QVERIFY(stillOpen);
    QCOMPARE(focused, focus);
    // Nothing is stored: only the seeded Яблоко remains, or no product at all without groups.
    QCOMPARE(Texts(f, "SELECT count(*) FROM tab_prod"), QStringList{withGroups ? "1" : "0"});
    QCOMPARE(NextNewProductFields(), QStringList(5));
}

void ProductsTest::kcalChangeRecalculatesMeasures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kcalKeys"); // typed into the kcal field; null: untouched
    QTest::addColumn<QString>("into");     // group chosen; null: unchanged
    QTest::addColumn<bool>("message");
    QTest::addColumn<QStringList>("measures");
    // Editing Яблоко from 60 to 52 kcal recalculates each measure by its grams, стакан 200 g
    // giving 52 * 2 = 104, and the user is told first.
    QTest::newRow("60 to 52") << "Яблоко"
                              << "52" << QString() << true
                              << QStringList{"100г 100 52.0", "стакан 200 104.0"};
    // Changing only the name or only the group keeps the measures and shows no message.
    QTest::newRow("name only") << "Яблоко зелёное" << QString() << QString() << false
                               << QStringList{"100г 100 60.0", "стакан 200 120.0"};
    QTest::newRow("group only") << "Яблоко" << QString() << "Фрукты" << false
                                << QStringList{"100г 100 60.0", "стакан 200 120.0"};
    // Typed, but the same as the list shows: nothing to recalculate.
    QTest::newRow("retyped as listed")
        << "Яблоко"
        << "60,0" << QString() << false << QStringList{"100г 100 60.0", "стакан 200 120.0"};
}

void ProductsTest::kcalChangeRecalculatesMeasures()
{
    QFETCH(QString, name);
    QFETCH(QString, kcalKeys);
    QFETCH(QString, into);
    QFETCH(bool, message);
    QFETCH(QStringList, measures);
    CatalogueForms f;
    SeedCatalogue(f);
    QString shown;
    AnswerNextModal([&](QWidget *editor) {
        QCOMPARE(editor->windowTitle(), TfNewProd::CaptionEdit);
        QVERIFY(!Child<QPushButton>(editor, "XiButton1")->isHidden());
        // The stored 60 is shown without decimals and 0.4 with the decimal comma.
        QCOMPARE(Field("DBEdKKal")->text(), QStringLiteral("60"));
        QCOMPARE(Field("DBEdB")->text(), QStringLiteral("0,4"));
        Field("DBEdNaim")->setText(name);
        if (!kcalKeys.isNull())
            Retype(Field("DBEdKKal"), kcalKeys);
        if (!into.isNull()) {
            auto *chooser = Child<QComboBox>(editor, "CBGrup");
            // Фрукты is the top group, id 1.
            chooser->setCurrentIndex(chooser->findText(into));
        }
        if (message)
            AnswerNextModal([&](QWidget *box) {
                shown = ModalText(box);
                PressButton(box, QStringLiteral("ОК"));
            });
        Click(editor, "ButOK");
    });
    Click(fMain, "ButEditProd");
    if (message)
        QCOMPARE(shown, QStringLiteral("Все существующие меры для данного продукта будут "
                                       "пересчитаны с учетом новых данных по соотношению "
                                       "ккал-грамм"));
    QCOMPARE(Measures(f), measures);
    QCOMPARE(Texts(f, "SELECT naim_prod || ' ' || id_grup FROM tab_prod"),
             QStringList{name + (into.isNull() ? " 2" : " 1")});
}

void ProductsTest::leavingWithoutOkStoresNothing_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("editing");
    // Each way of leaving the editor without OK, for a new product and for an edit; an empty
    // button means the window is closed.
    QTest::newRow("Отмена, new") << "ButCancel" << false;
    QTest::newRow("close button, new") << "" << false;
    QTest::newRow("close button, edit") << "" << true;
    QTest::newRow("Escape, edit") << "Escape" << true;
}

void ProductsTest::leavingWithoutOkStoresNothing()
{
    QFETCH(QString, button);
    QFETCH(bool, editing);
    CatalogueForms f;
    SeedCatalogue(f);
    const QStringList before = Texts(f, "SELECT naim_prod || ' ' || kkal FROM tab_prod");
    AnswerNextModal([&](QWidget *editor) {
        Field("DBEdNaim")->setText(QStringLiteral("Другое"));
        Field("DBEdKKal")->setText(QStringLiteral("99"));
        // Escape is pressed in a field, as the user would.
        if (button == "Escape")
            QTest::keyClick(Field("DBEdNaim"), Qt::Key_Escape);
        else if (button.isEmpty())
            editor->close();
        else
            Click(editor, button.toLatin1().constData());
    });
    Click(fMain, editing ? "ButEditProd" : "ButNewProd");
    QCOMPARE(Texts(f, "SELECT naim_prod || ' ' || kkal FROM tab_prod"), before);
    // What was typed is gone, not kept for the next showing or stored by a later one.
    QCOMPARE(NextNewProductFields(), QStringList(5));
    // Checked again after the next showing, which ends with Отмена, so nothing typed earlier is
    // stored by it.
    QCOMPARE(Texts(f, "SELECT naim_prod || ' ' || kkal FROM tab_prod"), before);
}

void ProductsTest::failedStoreCanBeRetried_data()
{
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("trigger"); // fails the statement that follows the product's own
    QTest::addColumn<QStringList>("products");
    QTest::addColumn<QStringList>("measures");
    // The trigger fails the first write after the product row, the insert of the new product's 100
    // g measure; after the retry Груша exists once, as id 2, with one 100 g measure.
    QTest::newRow("new product, its 100 g measure fails")
        << false << "BEFORE INSERT ON tab_mera" << QStringList{"Яблоко 60.0", "Груша 52.0"}
        << QStringList{"1 100г 100 60.0", "1 стакан 200 120.0", "2 100г 100 52.0"};
    // When editing, the update of Яблоко's measures fails; after the retry the product is Груша at
    // 52 and its measures are 52 and 104.
    QTest::newRow("new kcal, the measures' recalculation fails")
        << true << "BEFORE UPDATE ON tab_mera" << QStringList{"Груша 52.0"}
        << QStringList{"1 100г 100 52.0", "1 стакан 200 104.0"};
}

void ProductsTest::failedStoreCanBeRetried()
{
    QFETCH(bool, editing);
    QFETCH(QString, trigger);
    QFETCH(QStringList, products);
    QFETCH(QStringList, measures);
    CatalogueForms f;
    SeedCatalogue(f);
    // The trigger's message, injected, is what the error report has to end with.
    Seed(f, QStringLiteral("CREATE TRIGGER fail %1 BEGIN SELECT RAISE(ABORT,'injected'); END")
                .arg(trigger));
    TBoxAnswerer boxes;
    bool openAfterFailure = false;
    AnswerNextModal([&](QWidget *editor) {
        boxes.Start(editor);
        Field("DBEdNaim")->setText(QStringLiteral("Груша"));
        Retype(Field("DBEdKKal"), QStringLiteral("52"));
        Click(editor, "ButOK");
        // After the failure the editor stays open with the fields as typed.
        openAfterFailure = editor->isVisible();
        // The user pressing ОК again once the cause is gone stores what is in the fields.
        Seed(f, QStringLiteral("DROP TRIGGER fail"));
        Click(editor, "ButOK");
        if (editor->isVisible())
            Click(editor, "ButCancel");
    });
    Click(fMain, editing ? "ButEditProd" : "ButNewProd");
    QVERIFY(openAfterFailure);
    // The second OK stored the product and closed the editor.
    QVERIFY(!fNewProd->isVisible());
    // One error report for the failed store and no other window.
    QCOMPARE(boxes.reports.size(), 1);
    QVERIFY2(boxes.reports.first().endsWith(QStringLiteral("\ninjected.")),
             qPrintable(boxes.reports.first()));
    QVERIFY(boxes.others.isEmpty());
    // One Груша and one set of measures: the failed attempt left nothing that the retry doubles.
    QCOMPARE(Texts(f, "SELECT naim_prod || ' ' || kkal FROM tab_prod ORDER BY id_prod"), products);
    QCOMPARE(Texts(f, "SELECT id_prod || ' ' || naim_mera || ' ' || g_mera || ' ' || kkal_mera "
                      "FROM tab_mera ORDER BY id_mif"),
             measures);
    QCOMPARE(NextNewProductFields(), QStringList(5));
}

void ProductsTest::productGoneWhileEdited_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("typed"); // a new kcal typed, so there is an edit to store
    QTest::addColumn<QString>("report");
    QTest::addColumn<QStringList>("messages");
    const QString gone = QStringLiteral(
        "Изменения не записаны: этой записи (таблица tab_prod) больше нет в базе данных, её "
        "удалили, пока она была открыта для изменения.");
    // Storing an edit of a row that is no longer there is a failure, not a change stored; the
    // measures are not recalculated either.
    QTest::newRow("ОК") << "ButOK" << true << gone
                        << QStringList{"Все существующие меры для данного продукта будут "
                                       "пересчитаны с учетом новых данных по соотношению "
                                       "ккал-грамм"};
    // The measures button must not open the measures of whatever row is current instead; it
    // stores a pending edit first, which fails the same way.
    QTest::newRow("measures") << "XiButton1" << false << QString()
                              << QStringList{"Продукт удален из справочника"};
    QTest::newRow("measures after an edit") << "XiButton1" << true << gone << QStringList();
}

void ProductsTest::productGoneWhileEdited()
{
    QFETCH(QString, button);
    QFETCH(bool, typed);
    QFETCH(QString, report);
    QFETCH(QStringList, messages);
    CatalogueForms f;
    SeedCatalogue(f);
    // Айва is listed before Яблоко, so row 1 selected below is Яблоко, as the editor's name field
    // confirms.
    Seed(f, "INSERT INTO tab_prod(id_prod,naim_prod,kkal,id_grup) VALUES (2,'Айва',40,2)");
    ClickGrup(QStringLiteral("Яблоки"));
    ListView::Select(Products(), 1);
    TBoxAnswerer boxes;
    bool closed = false;
    AnswerNextModal([&](QWidget *editor) {
        boxes.Start(editor);
        QCOMPARE(Field("DBEdNaim")->text(), QStringLiteral("Яблоко"));
        // Another copy of the program deletes the product meanwhile.
        Seed(f, "DELETE FROM tab_prod WHERE id_prod=1");
        if (typed)
            Retype(Field("DBEdKKal"), QStringLiteral("52"));
        Click(editor, button.toLatin1().constData());
        // Whether the button closed the editor; if not, Отмена closes it so the editor's opening
        // can return.
        closed = !editor->isVisible();
        if (!closed)
            Click(editor, "ButCancel");
    });
    Click(fMain, "ButEditProd");
    // OK, and the measures button after an edit, give the store-failure report; the measures
    // button alone gives a message instead.
    QCOMPARE(boxes.reports, report.isNull() ? QStringList() : QStringList{report});
    QCOMPARE(boxes.texts, messages);
    QVERIFY2(boxes.others.isEmpty(), qPrintable(boxes.others.join(',')));
    // The editor stays open on a failed store and closes on the gone product's measures,
    // with the product list painted anew.
    QCOMPARE(closed, report.isNull());
    if (closed)
        QCOMPARE(ListRows(Products()), (QStringList{"Айва | 40,0"}));
    // The measures of the deleted product stay untouched: nothing was recalculated.
    QCOMPARE(Measures(f), (QStringList{"100г 100 60.0", "стакан 200 120.0"}));
    QCOMPARE(Texts(f, "SELECT naim_prod || ' ' || kkal FROM tab_prod"), QStringList{"Айва 40.0"});
}

void ProductsTest::presetValues()
{
    CatalogueForms f;
    SeedCatalogue(f);
    // An opener presetting values per 100 g: a new product with some of them, and the group
    // chooser's items.
    TProduct preset;
    // 750 * 100 / 480 = 156,25, shown in the field as 156,2 and stored as 156.2.
    preset.kkal = 750.0 * 100 / 480;
    preset.bel = 6.0;
    // The group chooser is filled before the editor opens, and the selected subgroup, id 2,
    // becomes the new product's group.
    Panel()->APaintCBGrupExecute();
    QStringList shown;
    AnswerNextModal([&](QWidget *editor) {
        shown << Field("DBEdKKal")->text() << Field("DBEdB")->text() << Field("DBEdZ")->text();
        Field("DBEdNaim")->setText(QStringLiteral("Рагу"));
        // Нет to the question about extra measures after OK.
        AnswerWithButton(QStringLiteral("Нет"));
        Click(editor, "ButOK");
    });
    fNewProd->OpenForNew(preset);
    // Ж was not preset, so its field stays empty.
    QCOMPARE(shown, (QStringList{"156,2", "6", ""}));
    QCOMPARE(Texts(f, "SELECT naim_prod || ' ' || kkal || ' ' || bel || ' ' || id_grup "
                      "FROM tab_prod WHERE id_prod>1"),
             QStringList{"Рагу 156.2 6.0 2"});
    QCOMPARE(LastOf(Measures(f)), QStringLiteral("100г 100 156.2"));
}

void ProductsTest::panelSetting_data()
{
    QTest::addColumn<QString>("ini");
    QTest::addColumn<bool>("checked");
    // Without a settings file the box starts checked.
    QTest::newRow("no settings file") << QString() << true;
    QTest::newRow("CB3=1") << "[lvRac]\nCB3=1\n" << true;
    QTest::newRow("CB3=0") << "[lvRac]\nCB3=0\n" << false;
}

void ProductsTest::panelSetting()
{
    QFETCH(QString, ini);
    QFETCH(bool, checked);
    CatalogueForms f;
    if (!ini.isNull()) {
        // The file is written into the test folder before FormCreate, which sets the box from it.
        QFile file(f.folder.File("setting.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(ini.toUtf8());
    }
    fNewProd->FormCreate();
    auto *box = Child<QCheckBox>(fNewProd, "CBBZY");
    QCOMPARE(box->isChecked(), checked);
    InNewEditor([&](QWidget *editor) {
        // With the box checked the Б/Ж/У panel is shown and the editor is 210 pixels high; without
        // it, 170.
        QCOMPARE(editor->height(), checked ? 210 : 170);
        // The label toggles the box and the panel with it.
        QTest::mouseClick(Child<QLabel>(editor, "Label5"), Qt::LeftButton);
        QCOMPARE(box->isChecked(), !checked);
        QCOMPARE(editor->height(), checked ? 170 : 210);
        QCOMPARE(Field("DBEdB")->isVisible(), !checked);
        // The box itself does the same.
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(box->isChecked(), checked);
        QCOMPARE(editor->height(), checked ? 210 : 170);
        QCOMPARE(Field("DBEdB")->isVisible(), checked);
    });
}

void ProductsTest::deleteProduct()
{
    CatalogueForms f;
    SeedCatalogue(f);
    Seed(f, "INSERT INTO tab_prod(id_prod,naim_prod,kkal,id_grup) VALUES (2,'Айва',40,2)");
    Seed(f, "INSERT INTO tab_mera(id_prod,naim_mera,g_mera,kkal_mera) VALUES (2,'100г',100,40)");
    ClickGrup(QStringLiteral("Яблоки"));

    // Delete in the list with nothing selected deletes nothing.
    Products()->clearSelection();
    // With nothing selected the Delete key removes no product.
    QTest::keyClick(Products(), Qt::Key_Delete);
    QCOMPARE(Texts(f, "SELECT count(*) FROM tab_prod"), QStringList{"2"});

    ListView::Select(Products(), 1);
    // Deleting Яблоко also removes its two measures; only Айва's remains.
    QTest::keyClick(Products(), Qt::Key_Delete);
    QCOMPARE(ListRows(Products()), QStringList{"Айва | 40,0"});
    QCOMPARE(Measures(f), QStringList{"100г 100 40.0"});

    // The button deletes the selected product as the key does.
    QCOMPARE(ListView::Selected(Products()), 0);
    Click(fMain, "ButDelProd");
    QCOMPARE(ListView::RowCount(Products()), 0);
    QCOMPARE(Texts(f, "SELECT count(*) FROM tab_prod"), QStringList{"0"});
    // Every measure is gone together with its product.
    QCOMPARE(Measures(f), QStringList());
}

SYTOMIR_GUI_TEST_MAIN(ProductsTest)
#include "ProductsTest.moc"
