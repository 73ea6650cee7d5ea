// The measures dialog: its list, the grams/kcal coupling, storing a new or changed measure
// with its checks, the recalculation that a product without energy gets from its first
// measure with grams, and the 100 g measure that cannot be changed or deleted.
#include "CatalogueTestSupport.h"
#include "UNewMera.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

class MeasuresTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init() { QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia)); }
    void listsMeasuresOfTheProduct();
    void coupling_data();
    void coupling();
    void typedFilters();
    void addAndChange_data();
    void addAndChange();
    void productWithoutEnergy_data();
    void productWithoutEnergy();
    void refusals_data();
    void refusals();
    void firstMeasureStays();
    void cancelStoresNothing();
};

namespace {

QTableWidget *List()
{
    return Child<QTableWidget>(fNewMera, "LVNewMera");
}

QLineEdit *Field(const char *name)
{
    return Child<QLineEdit>(fNewMera, name);
}

// Group 1 with "Печенье" (1, 250 kcal: 100 g and a 20 g piece), "Пирог" (2, energy not
// given: only its 100 g measure) and "Вода" (3, no measures).
void SeedCatalogue(const FormsFixture &f)
{
    Seed(f, "INSERT INTO tab_grup(id_grup,naim_grup,num_tv,id_parent) VALUES (1,'Выпечка',0,0)");
    Seed(f, "INSERT INTO tab_prod(id_prod,naim_prod,kkal,id_grup) VALUES "
            "(1,'Печенье',250,1),(2,'Пирог',0,1),(3,'Вода',0,1)");
    // The piece's 50 kcal is 20 g at 250 kcal per 100 g; Пирог's 100 g measure has 0 kcal like the
    // product.
    Seed(f, "INSERT INTO tab_mera(id_mif,id_prod,naim_mera,g_mera,kkal_mera) VALUES "
            "(1,1,'100г',100,250),(2,1,'шт.',20,50),(3,2,'100г',100,0)");
    Repaint();
}

// Opens the dialog for a product as the product editor hands it over, runs `body` while it is
// up and closes the dialog after, whether the body's checks passed or not.
void InDialog(int idProd, double kkalProd, const std::function<void()> &body)
{
    // Queued before OpenFor, which shows the dialog modally and returns once it closes, so body,
    // held by reference, runs while this function is still on the stack.
    AnswerNextModal([&body](QWidget *) {
        body();
        fNewMera->close();
    });
    // The name passed is "Печенье" whatever idProd says.
    fNewMera->OpenFor(idProd, kkalProd, QStringLiteral("Печенье"), fMain->geometry());
}

QStringList Stored(const FormsFixture &f, int idProd)
{
    // SQLite's || shows grams as whole numbers and kcal with ".0", as in "шт. 20 50.0", while the
    // dialog's list shows "50,0".
    return Texts(f, QStringLiteral("SELECT naim_mera || ' ' || g_mera || ' ' || kkal_mera "
                                   "FROM tab_mera WHERE id_prod=%1 ORDER BY id_mif")
                        .arg(idProd));
}

// Presses ОК of the panel, answering the message box that it shows; returns its text.
QString OkWithMessage()
{
    QString text;
    // The handler is queued before the click because ButOK's box is modal and the click returns
    // only after it is answered.
    AnswerNextModal([&text](QWidget *box) {
        text = ModalText(box);
        PressButton(box, QStringLiteral("ОК"));
    });
    Click(fNewMera, "ButOK");
    return text;
}

} // namespace

void MeasuresTest::listsMeasuresOfTheProduct()
{
    CatalogueForms f;
    SeedCatalogue(f);
    // The products are listed by name: Вода, Печенье, Пирог. The measures button of the
    // product editor opens the dialog in its place.
    const auto openFromEditor = [](int row, const std::function<void()> &body) {
        ListView::Select(Products(), row);
        AnswerNextModal([&body](QWidget *editor) {
            AnswerNextModal([&body, editor](QWidget *dialog) {
                QCOMPARE(dialog, static_cast<QWidget *>(fNewMera));
                // The editor is hidden while the measures dialog is up.
                QVERIFY(!editor->isVisible());
                body();
                dialog->close();
            });
            Click(editor, "XiButton1");
        });
        Click(fMain, "ButEditProd");
    };
    openFromEditor(1, [] {
        QCOMPARE(Child<QLabel>(fNewMera, "Label1")->text(),
                 QStringLiteral("Меры для продукта \"Печенье\""));
        QCOMPARE(ListRows(List()), (QStringList{"100г | 100 | 250,0", "шт. | 20 | 50,0"}));
        QCOMPARE(ListView::Selected(List()), 0);
        // 240 is the height with the edit panel hidden; the open panel makes it 347, as
        // addAndChange checks.
        QCOMPARE(fNewMera->height(), 240);
        QVERIFY(Child<QWidget>(fNewMera, "Panel")->isHidden());
        // The coupling works at the product's 250 kcal.
        Click(fNewMera, "ButNew");
        Field("EdGramm")->setText(QStringLiteral("30"));
        Leave(Field("EdGramm"));
        // 30 g × 250 kcal / 100 g = 75, shown with one decimal and a comma.
        QCOMPARE(Field("EdKkal")->text(), QStringLiteral("75,0"));
    });

    // Another product without measures shows an empty list.
    openFromEditor(0, [] {
        QCOMPARE(Child<QLabel>(fNewMera, "Label1")->text(),
                 QStringLiteral("Меры для продукта \"Вода\""));
        QCOMPARE(List()->rowCount(), 0);
    });
    // Opening the dialog and computing wrote nothing: still the three seeded measures.
    QCOMPARE(Texts(f, "SELECT count(*) FROM tab_mera"), QStringList{"3"});
}

void MeasuresTest::coupling_data()
{
    QTest::addColumn<double>("kkalProd");
    QTest::addColumn<QString>("left");    // the field left
    QTest::addColumn<QString>("typed");   // its text
    QTest::addColumn<QString>("other");   // the other field's text afterwards
    QTest::addColumn<QString>("message"); // empty: none
    QTest::newRow("grams to kcal") << 250.0 << "EdGramm"
                                   << "30"
                                   << "75,0"
                                   << "";
    // 90 kcal × 100 / 250 kcal = 36 g.
    QTest::newRow("kcal to grams") << 250.0 << "EdKkal"
                                   << "90"
                                   << "36"
                                   << "";
    // 12,5 kcal at 100 kcal per 100 g is 12.5 g, rounded to the even 12 rather than 13.
    QTest::newRow("kcal to grams, half to even") << 100.0 << "EdKkal"
                                                 << "12,5"
                                                 << "12"
                                                 << "";
    // At 0 kcal per 100 g there is no ratio, so the kcal field keeps the 7 it was given.
    QTest::newRow("no energy, no coupling") << 0.0 << "EdGramm"
                                            << "30"
                                            << "7"
                                            << "";
    // Nothing typed yet: nothing to compute and nothing to complain about.
    QTest::newRow("empty grams") << 250.0 << "EdGramm"
                                 << ""
                                 << "7"
                                 << "";
    QTest::newRow("empty kcal") << 250.0 << "EdKkal"
                                << ""
                                << "7"
                                << "";
    // A lone separator is no number, so a box asks for the kcal and the grams keep 7.
    QTest::newRow("kcal that is no number")
        << 250.0 << "EdKkal"
        << ","
        << "7"
        << "Запишите, сколько ккал в порции (если неизвестно, то запишите 0)";
}

void MeasuresTest::coupling()
{
    QFETCH(double, kkalProd);
    QFETCH(QString, left);
    QFETCH(QString, typed);
    QFETCH(QString, other);
    QFETCH(QString, message);
    CatalogueForms f;
    SeedCatalogue(f);
    QString shown;
    QString otherText;
    InDialog(1, kkalProd, [&] {
        Click(fNewMera, "ButNew");
        const bool grams = left == "EdGramm";
        QLineEdit *field = Field(grams ? "EdGramm" : "EdKkal");
        QLineEdit *otherField = Field(grams ? "EdKkal" : "EdGramm");
        // The other field is preset to 7, so a row where no coupling happens still shows a known
        // text.
        otherField->setText(QStringLiteral("7"));
        field->setText(typed);
        // A box is answered only in rows that expect one; otherwise shown stays empty, matching
        // the empty message.
        if (!message.isEmpty())
            AnswerNextModal([&shown](QWidget *box) {
                shown = ModalText(box);
                PressButton(box, QStringLiteral("ОК"));
            });
        // Leaving the field is what runs the coupling and its check.
        Leave(field);
        otherText = otherField->text();
    });
    QCOMPARE(otherText, other);
    QCOMPARE(shown, message);
}

void MeasuresTest::typedFilters()
{
    CatalogueForms f;
    SeedCatalogue(f);
    InDialog(1, 250, [] {
        Click(fNewMera, "ButNew");
        // Grams take digits only: "1a2,.-3" becomes "123".
        TypeKeys(Field("EdGramm"), "1a2,.-3");
        QCOMPARE(Field("EdGramm")->text(), QStringLiteral("123"));
        // Kcal takes digits and one separator with at most one digit after it, a typed "." showing
        // as ",": "4.56,e7" keeps 4, the separator and 5 and drops the rest.
        TypeKeys(Field("EdKkal"), "4.56,e7");
        QCOMPARE(Field("EdKkal")->text(), QStringLiteral("4,5"));
        // The name field takes any text, dots and spaces included.
        TypeKeys(Field("EdMera"), "ст. л.");
        QCOMPARE(Field("EdMera")->text(), QStringLiteral("ст. л."));
    });
}

void MeasuresTest::addAndChange_data()
{
    QTest::addColumn<bool>("change"); // Изменить on "шт." instead of Добавить
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("grams");
    QTest::addColumn<QString>("kcal");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("listed");
    // A new measure goes after the stored ones in id order.
    QTest::newRow("add") << false << "стакан"
                         << "200"
                         << "500"
                         << QStringList{"100г 100 250.0", "шт. 20 50.0", "стакан 200 500.0"}
                         << "стакан | 200 | 500,0";
    // The comma in "75,0" is read as the decimal separator, and the stored kcal reads 75.0.
    QTest::newRow("change") << true << "шт. большая"
                            << "30"
                            << "75,0" << QStringList{"100г 100 250.0", "шт. большая 30 75.0"}
                            << "шт. большая | 30 | 75,0";
    // The name is stored exactly as typed, quotes included.
    QTest::newRow("change to a name with quotes")
        << true << "Стакан \"большой\""
        << "20"
        << "50" << QStringList{"100г 100 250.0", "Стакан \"большой\" 20 50.0"}
        << "Стакан \"большой\" | 20 | 50,0";
}

void MeasuresTest::addAndChange()
{
    QFETCH(bool, change);
    QFETCH(QString, name);
    QFETCH(QString, grams);
    QFETCH(QString, kcal);
    QFETCH(QStringList, stored);
    QFETCH(QString, listed);
    CatalogueForms f;
    SeedCatalogue(f);
    InDialog(1, 250, [&] {
        if (change) {
            // Row 1 is "шт."; ButEdit fills the fields from the selected row.
            ListView::Select(List(), 1);
            Click(fNewMera, "ButEdit");
            QCOMPARE(Field("EdMera")->text(), QStringLiteral("шт."));
            QCOMPARE(Field("EdGramm")->text(), QStringLiteral("20"));
            QCOMPARE(Field("EdKkal")->text(), QStringLiteral("50,0"));
        } else {
            Click(fNewMera, "ButNew");
            QCOMPARE(Field("EdMera")->text(), QString());
        }
        QCOMPARE(Child<QPushButton>(fNewMera, "ButOK")->text(),
                 change ? QStringLiteral("Изменить") : QStringLiteral("Добавить"));
        QCOMPARE(fNewMera->height(), 347);
        QVERIFY(!List()->isEnabled());

        Field("EdMera")->setText(name);
        Field("EdGramm")->setText(grams);
        Field("EdKkal")->setText(kcal);
        Click(fNewMera, "ButOK");
        QCOMPARE(Stored(f, 1), stored);
        // The added or changed measure is the list's last row in both cases, since "шт." is the
        // second of two.
        QCOMPARE(LastOf(ListRows(List())), listed);
        // Storing closes the panel and enables the list again.
        QCOMPARE(fNewMera->height(), 240);
        QVERIFY(List()->isEnabled());
    });
}

void MeasuresTest::productWithoutEnergy_data()
{
    QTest::addColumn<QString>("grams");
    QTest::addColumn<bool>("recalculated");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("listed");
    // 26 kcal in 50 g is 52 kcal per 100 g, so after the box announcing it the 100 g measure and
    // the product are rewritten to 52.
    QTest::newRow("first measure with grams defines the energy")
        << "50" << true << QStringList{"100г 100 52.0", "шт. 50 26.0"} << "Пирог | 52,0";
    // With 0 g there is no ratio: the measure is stored as typed, no box is answered and the
    // product stays at 0.
    QTest::newRow("grams not given: stored as typed")
        << "0" << false << QStringList{"100г 100 0.0", "шт. 0 26.0"} << "Пирог | 0,0";
}

void MeasuresTest::productWithoutEnergy()
{
    QFETCH(QString, grams);
    QFETCH(bool, recalculated);
    QFETCH(QStringList, stored);
    QFETCH(QString, listed);
    CatalogueForms f;
    SeedCatalogue(f);
    // Пирог (id 2), with product energy 0 and only its 100 g measure at 0 kcal.
    InDialog(2, 0, [&] {
        Click(fNewMera, "ButNew");
        Field("EdMera")->setText(QStringLiteral("шт."));
        Field("EdGramm")->setText(grams);
        Field("EdKkal")->setText(QStringLiteral("26"));
        if (recalculated)
            QCOMPARE(OkWithMessage(),
                     QStringLiteral("Все меры, включая меру 100г, будут пересчитаны "
                                    "с учетом новых данных по соотношению "
                                    "ккал-грамм"));
        else
            Click(fNewMera, "ButOK");
        QCOMPARE(Stored(f, 2), stored);
        QVERIFY(ListRows(Products()).contains(listed));
    });
}

void MeasuresTest::refusals_data()
{
    QTest::addColumn<double>("kkalProd");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("grams");
    QTest::addColumn<QString>("kcal");
    QTest::addColumn<QString>("message");
    const QString is100 = QStringLiteral("Нельзя записать меру 100г - она уже существует. "
                                         "Калорийность на 100г можно изменить в свойствах "
                                         "продукта");
    // A name of only a space counts as no name.
    QTest::newRow("no name") << 250.0 << " "
                             << "20"
                             << "50"
                             << "Запишите название меры";
    QTest::newRow("no grams") << 250.0 << "шт."
                              << ""
                              << "50"
                              << "Укажите сколько грамм или ккал в порции (если неизвестно, "
                                 "то запишите 0)";
    // Any measure of 100 g is refused whatever its name, since the product already has its 100 g
    // measure.
    QTest::newRow("100 g, any name") << 250.0 << "пачка"
                                     << "100"
                                     << "250" << is100;
    // The grams are read as a number, so "0100" is 100 too.
    QTest::newRow("100 g with a leading zero") << 250.0 << "пачка"
                                               << "0100"
                                               << "250" << is100;
    // Nothing to store the kcal of the measure from.
    QTest::newRow("no kcal") << 0.0 << "шт."
                             << "30"
                             << ""
                             << "Запишите, сколько ккал в порции (если неизвестно, то "
                                "запишите 0)";
    // With 0 g the kcal cannot come from the grams, and "," alone is no number.
    QTest::newRow("kcal is only a separator") << 0.0 << "шт."
                                              << "0"
                                              << ","
                                              << "Запишите, сколько ккал в порции (если "
                                                 "неизвестно, то запишите 0)";
    // 99999999999 does not fit a 32-bit int, so it is refused rather than stored.
    QTest::newRow("grams beyond an integer")
        << 0.0 << "шт."
        << "99999999999"
        << "1"
        << "Запишите, сколько грамм в порции, целым числом (если неизвестно, то запишите 0)";
}

void MeasuresTest::refusals()
{
    QFETCH(double, kkalProd);
    QFETCH(QString, name);
    QFETCH(QString, grams);
    QFETCH(QString, kcal);
    QFETCH(QString, message);
    CatalogueForms f;
    SeedCatalogue(f);
    InDialog(1, kkalProd, [&] {
        Click(fNewMera, "ButNew");
        Field("EdMera")->setText(name);
        Field("EdGramm")->setText(grams);
        Field("EdKkal")->setText(kcal);
        // Every refusal shows its box and leaves the measures, the product's kcal, the open panel
        // and the typed grams as they were.
        QCOMPARE(OkWithMessage(), message);
        QCOMPARE(Stored(f, 1), (QStringList{"100г 100 250.0", "шт. 20 50.0"}));
        QCOMPARE(Texts(f, "SELECT kkal FROM tab_prod WHERE id_prod=1"), QStringList{"250"});
        QVERIFY(!Child<QWidget>(fNewMera, "Panel")->isHidden());
        QCOMPARE(Field("EdGramm")->text(), grams);
    });
}

void MeasuresTest::firstMeasureStays()
{
    CatalogueForms f;
    SeedCatalogue(f);
    InDialog(1, 250, [&] {
        // Row 0 is the 100 g measure.
        ListView::Select(List(), 0);
        QString text;
        AnswerNextModal([&text](QWidget *box) {
            text = ModalText(box);
            PressButton(box, QStringLiteral("ОК"));
        });
        Click(fNewMera, "ButEdit");
        // Editing it is refused with a box, the panel stays hidden and the row stays selected.
        QCOMPARE(text, QStringLiteral("Нельзя редактировать меру 100г"));
        QVERIFY(Child<QWidget>(fNewMera, "Panel")->isHidden());
        QCOMPARE(ListView::Selected(List()), 0);

        // No box is answered here, and both measures remain: the 100 g measure is not deleted.
        Click(fNewMera, "ButDel");
        QCOMPARE(Stored(f, 1).size(), 2);

        ListView::Select(List(), 1);
        // Deleting "шт." needs no answer and removes it from the store and the list.
        Click(fNewMera, "ButDel");
        QCOMPARE(Stored(f, 1), QStringList{"100г 100 250.0"});
        QCOMPARE(ListRows(List()), QStringList{"100г | 100 | 250,0"});
    });
}

// Отмена leaves the panel without storing what was typed, for a new measure and a change.
void MeasuresTest::cancelStoresNothing()
{
    CatalogueForms f;
    SeedCatalogue(f);
    InDialog(1, 250, [&] {
        // Row 1 is selected before each opener, so ButEdit has "шт." to edit, and the typed text
        // must not reach it.
        for (const char *opener : {"ButNew", "ButEdit"}) {
            ListView::Select(List(), 1);
            Click(fNewMera, opener);
            Field("EdMera")->setText(QStringLiteral("ложка"));
            Field("EdGramm")->setText(QStringLiteral("5"));
            Click(fNewMera, "ButCancel");
            QVERIFY(Child<QWidget>(fNewMera, "Panel")->isHidden());
            QCOMPARE(fNewMera->height(), 240);
            QVERIFY(List()->isEnabled());
            QVERIFY(Child<QWidget>(fNewMera, "ButNew")->isVisible());
            QCOMPARE(ListRows(List()), (QStringList{"100г | 100 | 250,0", "шт. | 20 | 50,0"}));
        }
    });
    // Checked after the dialog closed, so closing stored nothing either.
    QCOMPARE(Stored(f, 1), (QStringList{"100г 100 250.0", "шт. 20 50.0"}));
}

SYTOMIR_GUI_TEST_MAIN(MeasuresTest)
#include "MeasuresTest.moc"
