// The products import as the user meets it: "Импорт…" in the catalogue area, the file chosen,
// the preview's rows with what becomes of each, the choice for stored names, and the write;
// a cancelled preview and a file the import cannot read leave the catalogue as it was.
#include "CatalogueTestSupport.h"

#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Three data rows under a header: Сырок's kcal is no number, and Кабачок writes its group in lower
// case yet is shown going to the same new group «Овощи» as Тыква.
const QString File = QStringLiteral("Название;Ккал;Б;Ж;У;Группа;Меры\r\n"
                                    "Тыква;28;1,3;0,3;7,7;Овощи;долька=35\r\n"
                                    "Сырок;много;8;27;32;;\r\n"
                                    "Кабачок;24;0,6;0,3;4,6;овощи;\r\n");

// Answers the file dialog with `path`, then the preview with `preview`.
void ChooseFile(const QString &path, std::function<void(QWidget *)> preview)
{
    // The preview's handler is queued before the file is accepted, because the preview, or an
    // error box in its place, is the next modal to come up once the file is taken.
    AnswerNextModal([path, preview](QWidget *w) {
        auto *od = qobject_cast<QFileDialog *>(w);
        QVERIFY(od);
        if (preview)
            AnswerNextModal(preview);
        AcceptFile(od, path);
    });
}

} // namespace

class ImportWindowTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void previewThenImport();
    void storedNamesSkippedOrUpdated_data();
    void storedNamesSkippedOrUpdated();
    void cancelledPreviewWritesNothing();
    void unreadableFileIsSaid();

private:
    QString Write(const QString &name, const QString &text)
    {
        const QString path = forms->folder.File(name);
        QFile f(path);
        // If the file cannot be opened nothing is written, yet the path is still returned.
        if (f.open(QIODevice::WriteOnly))
            f.write(text.toUtf8());
        return path;
    }
    int Count(const QString &sql) const
    {
        // Reads the first column of the first row as an int, which suits both count(*) and a
        // single kkal; with no row, value(0) gives 0.
        return SqlColumn(forms->folder.File(QStringLiteral("KKAL.mdb")), sql).value(0).toInt();
    }
    // Made fresh in init and dropped in cleanup, so each test function starts from an empty
    // catalogue.
    std::unique_ptr<CatalogueForms> forms;
};

void ImportWindowTest::init()
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    forms = std::make_unique<CatalogueForms>();
    Repaint();
}

void ImportWindowTest::cleanup()
{
    forms.reset();
}

void ImportWindowTest::previewThenImport()
{
    QStringList rows;
    QString summary;
    ChooseFile(Write(QStringLiteral("продукты.csv"), File), [&](QWidget *w) {
        // The rows and the summary are read before ButImport, while the preview is still up.
        rows = ListRows(Child<QTableView>(w, "LVImport"));
        summary = Child<QLabel>(w, "LabItog")->text();
        Click(w, "ButImport");
    });
    Click(fMain, "ButImport");
    QCOMPARE(rows,
             (QStringList{"2 | Тыква | Новый продукт в новой группе «Овощи» | 28 | 1,3 | 0,3 | "
                          "7,7 | Овощи | долька=35",
                          "3 | Сырок | Ошибка: В столбце «Ккал» не число: «много». |  |  |  |  | "
                          "Импортированные | ",
                          "4 | Кабачок | Новый продукт в новой группе «Овощи» | 24 | 0,6 | 0,3 | "
                          "4,6 | овощи | "}));
    QCOMPARE(summary, QStringLiteral("Новых: 2, обновить: 0, пропустить: 0, с ошибками: 1."));
    // One group holds both spellings of the vegetables group, and only the two good rows are
    // written.
    QCOMPARE(TreeLines(), QStringList{QStringLiteral("Овощи *")});
    QCOMPARE(ListRows(Products()),
             (QStringList{QStringLiteral("Кабачок | 24,0"), QStringLiteral("Тыква | 28,0")}));
    // The measure count covers the two new products, Тыква's "долька=35" among them.
    QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM tab_mera")), 3);
}

void ImportWindowTest::storedNamesSkippedOrUpdated_data()
{
    QTest::addColumn<QByteArray>("choice");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<int>("kkal");
    QTest::newRow("skip") << QByteArray("RBPropustit")
                          << "Новых: 0, обновить: 0, пропустить: 1, с ошибками: 0. "
                             "Импортировать нечего."
                          << 28;
    QTest::newRow("update") << QByteArray("RBObnovit")
                            << "Новых: 0, обновить: 1, пропустить: 0, с ошибками: 0." << 30;
}

void ImportWindowTest::storedNamesSkippedOrUpdated()
{
    QFETCH(QByteArray, choice);
    QFETCH(QString, summary);
    QFETCH(int, kkal);
    // The first import stores Тыква and Кабачок, so the second file's "тыква" matches a stored
    // name despite its case.
    ChooseFile(Write(QStringLiteral("1.csv"), File), [](QWidget *w) { Click(w, "ButImport"); });
    Click(fMain, "ButImport");
    QString shown;
    ChooseFile(Write(QStringLiteral("2.csv"), QStringLiteral("Название;Ккал;Б;Ж;У\r\n"
                                                             "тыква;30;1;0;7\r\n")),
               [&](QWidget *w) {
                   Click(w, choice.constData());
                   shown = Child<QLabel>(w, "LabItog")->text();
                   // Skipping leaves nothing to import, so ButImport is disabled and the preview
                   // is cancelled instead.
                   if (Child<QPushButton>(w, "ButImport")->isEnabled())
                       Click(w, "ButImport");
                   else
                       Click(w, "ButOtmena");
               });
    Click(fMain, "ButImport");
    QCOMPARE(shown, summary);
    QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM tab_prod")), 2);
    // The product is looked up as "Тыква": an update changes its kcal but keeps the stored
    // spelling of its name, and the count shows no second product.
    QCOMPARE(Count(QStringLiteral("SELECT kkal FROM tab_prod WHERE naim_prod='Тыква'")), kkal);
}

void ImportWindowTest::cancelledPreviewWritesNothing()
{
    ChooseFile(Write(QStringLiteral("продукты.csv"), File),
               [](QWidget *w) { Click(w, "ButOtmena"); });
    Click(fMain, "ButImport");
    // Cancelling writes neither the products nor the group the preview proposed.
    QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM tab_prod")), 0);
    QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM tab_grup")), 0);
}

void ImportWindowTest::unreadableFileIsSaid()
{
    QString said;
    // With no header row the handler gets the error box in place of the preview, and the message
    // names the file.
    ChooseFile(Write(QStringLiteral("список.csv"), QStringLiteral("Тыква;28;1;0;7\r\n")),
               [&](QWidget *w) {
                   said = w->objectName() + QLatin1Char(' ') + ModalText(w);
                   w->close();
               });
    Click(fMain, "ButImport");
    QVERIFY2(said.startsWith(
                 QStringLiteral("ErrorReport Файл «список.csv» не импортирован. В первой строке "
                                "файла нет заголовков столбцов")),
             qPrintable(said));
    QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM tab_prod")), 0);
}

SYTOMIR_GUI_TEST_MAIN(ImportWindowTest)
#include "ImportWindowTest.moc"
