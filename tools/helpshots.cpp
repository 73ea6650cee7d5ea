// Makes the help page: helpshots <template.html> <page.html>
// Builds the program's windows the way start-up does, on the copy of the shipped database and
// settings that lies beside this tool, enters a small ration through the real entry dialog,
// records it in the diary against a norm computed in the norm dialog, takes pictures of the
// main window, the entry dialog, the diary, the norm dialog, the diary's three charts over a
// quarter of a sample diary, the restore dialog, the import's preview and the installer, and puts
// them into the page's template as data: addresses, so that the page is one self-contained file.
// The windows are reached through the start-up functions, the controls' object names and, for the
// restore dialog, its opening method; a missing name stops the tool with a message that names it.
#include "Backups.h"
#include "Forms.h"
#include "SampleDiary.h"
#include "URestore.h"
#include "UfSetup.h"
#include "WindowDriver.h"

#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

QByteArray DataUrl(const QByteArray &type, const QByteArray &contents)
{
    return "data:" + type + ";base64," + contents.toBase64();
}

QByteArray Png(const QPixmap &picture, const QString &copy)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG") || !picture.save(copy, "PNG"))
        Fail(QStringLiteral("cannot write %1").arg(copy));
    return DataUrl("image/png", bytes);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    if (argc != 3)
        Fail(QStringLiteral("usage: helpshots <template.html> <page.html>"));
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // A window that waits for an answer nobody gives would hold up the build.
    QTimer::singleShot(120000, [] { Fail(QStringLiteral("timed out")); });
    const QString here = QCoreApplication::applicationDirPath() + QLatin1Char('/');

    CreateForms();
    QWidget *main = Window(QStringLiteral("fMain"));
    main->show();
    QApplication::processEvents();

    QPixmap entryDialog;
    EnterSmallDay(main, [&](QWidget *dialog) { entryDialog = dialog->grab(); });
    QApplication::processEvents();
    const QByteArray mainShot = Png(main->grab(), here + QStringLiteral("main.png"));
    const QByteArray entryShot = Png(entryDialog, here + QStringLiteral("entry.png"));

    // The same day recorded in the diary today, with a weight, against a norm computed from
    // the person in the norm dialog.
    Press(main, QStringLiteral("ButDnevnik"));
    QWidget *diary = Window(QStringLiteral("fDnevnik"));
    Press(diary, QStringLiteral("ButZapisat"));
    Type(diary, QStringLiteral("EdVes"), QStringLiteral("64,5"));
    QTest::keyClick(Control<QLineEdit>(diary, QStringLiteral("EdVes")), Qt::Key_Return);
    QPixmap normaDialog;
    WithModal(
        QStringLiteral("fNorma"),
        [&](QWidget *dialog) {
            Control<QComboBox>(dialog, QStringLiteral("CBPol"))->setCurrentIndex(1);
            Type(dialog, QStringLiteral("EdVozrast"), QStringLiteral("35"));
            Type(dialog, QStringLiteral("EdRost"), QStringLiteral("165"));
            Control<QComboBox>(dialog, QStringLiteral("CBAktivnost"))->setCurrentIndex(1);
            Press(dialog, QStringLiteral("ButRaschet"));
            // The dialog grows to the computation's line.
            QApplication::processEvents();
            normaDialog = dialog->grab();
            Press(dialog, QStringLiteral("ButOK"));
        },
        [&] { Press(diary, QStringLiteral("ButNorma")); });
    QApplication::processEvents();
    const QByteArray diaryShot = Png(diary->grab(), here + QStringLiteral("diary.png"));
    const QByteArray normaShot = Png(normaDialog, here + QStringLiteral("norma.png"));

    // The charts of the 90 days before today, of a diary kept for a quarter.
    RecordSampleDiary(QDate::currentDate().addDays(-1), 120);
    auto *diaryTabs = Control<QTabWidget>(diary, QStringLiteral("TabDnevnik"));
    diaryTabs->setCurrentIndex(diaryTabs->count() - 1);
    Press(diary, QStringLiteral("RBDni90"));
    auto *chartTabs = Control<QTabWidget>(diary, QStringLiteral("TabGrafik"));
    QByteArray chartShots[3];
    const QString chartFiles[3] = {QStringLiteral("energy.png"), QStringLiteral("bzu.png"),
                                   QStringLiteral("ves.png")};
    for (int i = 0; i < 3; ++i) {
        chartTabs->setCurrentIndex(i);
        QApplication::processEvents();
        chartShots[i] = Png(diary->grab(), here + chartFiles[i]);
    }
    diaryTabs->setCurrentIndex(0);

    // The restore dialog lists the copy the start made, on a thread of its own, of today.
    const QString todaysCopy = BackupFolder(DatabaseFile()) + DailyCopyName(QDate::currentDate());
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(todaysCopy)) {
        if (waited.elapsed() > 30000)
            Fail(QStringLiteral("the start made no copy of the database"));
        QTest::qWait(20);
    }
    QPixmap restoreDialog;
    WithModal(
        QStringLiteral("fRestore"),
        [&](QWidget *dialog) {
            restoreDialog = dialog->grab();
            Press(dialog, QStringLiteral("ButClose"));
        },
        [] { fRestore->Open(); });
    const QByteArray restoreShot = Png(restoreDialog, here + QStringLiteral("restore.png"));

    // The import's preview of a small table, cancelled: the catalogue stays as shipped.
    const QString table = here + QStringLiteral("продукты.csv");
    QFile tableFile(table);
    if (!tableFile.open(QIODevice::WriteOnly) ||
        tableFile.write(QStringLiteral("Название;Ккал;Б;Ж;У;Группа;Меры\r\n"
                                       "Тыква мускатная;28;1,3;0,3;7,7;Овощи свежие;долька=35\r\n"
                                       "Кабачок молодой;24;0,6;0,3;4,6;Овощи свежие;\r\n"
                                       "Молоко 3,5%;60;3;3,5;4,7;;\"стакан=200;кружка=300\"\r\n"
                                       "Сырники;много;14;9;20;Завтраки;штука=60\r\n"
                                       "Масло топлёное;950;0;99,8;0;;\r\n"
                                       "Кабачок молодой;25;1;0;5;;\r\n")
                            .toUtf8()) < 0)
        Fail(QStringLiteral("cannot write %1").arg(table));
    tableFile.close();
    QPixmap importDialog;
    WithModal(
        QStringLiteral("fImport"),
        [&](QWidget *dialog) {
            importDialog = dialog->grab();
            Press(dialog, QStringLiteral("ButOtmena"));
        },
        [&] {
            WithModal(
                QStringLiteral("ODImport"), [&](QWidget *files) { ChooseFile(files, table); },
                [&] { Press(main, QStringLiteral("ButImport")); });
        });
    const QByteArray importShot = Png(importDialog, here + QStringLiteral("import.png"));

    TfSetup setup(QString{});
    setup.show();
    QApplication::processEvents();
    Press(&setup, QStringLiteral("CB"));
    const QByteArray setupShot = Png(setup.grab(), here + QStringLiteral("setup.png"));
    setup.close();

    QFile icon(QStringLiteral(":/sytomir/icons/sytomir.svg"));
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!icon.open(QIODevice::ReadOnly) || !source.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("cannot read the template or the icon"));
    QByteArray page = source.readAll();
    page.replace("@ICON@", DataUrl("image/svg+xml", icon.readAll()));
    page.replace("@MAIN_WINDOW@", mainShot);
    page.replace("@ENTRY_DIALOG@", entryShot);
    page.replace("@RESTORE_DIALOG@", restoreShot);
    page.replace("@IMPORT_PREVIEW@", importShot);
    page.replace("@SETUP_WINDOW@", setupShot);
    page.replace("@DIARY_WINDOW@", diaryShot);
    page.replace("@NORMA_DIALOG@", normaShot);
    page.replace("@CHART_ENERGY@", chartShots[0]);
    page.replace("@CHART_BZU@", chartShots[1]);
    page.replace("@CHART_VES@", chartShots[2]);
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly) || out.write(page) != page.size())
        Fail(QStringLiteral("cannot write %1").arg(out.fileName()));

    DestroyForms();
    return 0;
}
