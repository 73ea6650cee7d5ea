// The installation without windows: which name starts the installer, where it installs, the
// files and entries it leaves in a home of the test's own, reinstalling and failing midway.
#include "Setup.h"
#include "DesktopEntries.h"
#include "SetupSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

namespace {

// The failure message expected from Install; %1 is replaced with the name of the file whose copy
// failed.
const QString CopyFailed =
    QStringLiteral("Установка завершилась неудачей: ошибка при копировании файлов (%1).");

// Looks only at the owner's execute bit, the bit the installer must set on the program and must
// not set on the data files.
bool Executable(const QString &path)
{
    return QFileInfo(path).permissions() & QFileDevice::ExeOwner;
}

} // namespace

class SetupTest : public QObject {
    Q_OBJECT
private slots:
    void setupName_data();
    void setupName();
    void installFolders_data();
    void installFolders();
    void installsEverything();
    void reinstallKeepsDatabase();
    void failures_data();
    void failures();
    void entriesValid_data();
    void entriesValid();
};

// The rule under test: only the last part of the path counts, compared without regard to case,
// against the two accepted names with or without ".exe". A folder with either name, an extra
// suffix such as ".old" or a prefix such as "my" is rejected.
void SetupTest::setupName_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("setup");
    QTest::newRow("SETUP.EXE") << "/home/u/Загрузки/Сытомир/SETUP.EXE" << true;
    QTest::newRow("setup.exe") << "/tmp/setup.exe" << true;
    QTest::newRow("Setup.Exe") << "Setup.Exe" << true;
    QTest::newRow("SETUP") << "/opt/SETUP" << true;
    QTest::newRow("setup") << "./setup" << true;
    QTest::newRow("program") << "/home/u/Сытомир/Сытомир" << false;
    QTest::newRow("folder named setup.exe") << "/tmp/SETUP.EXE/Сытомир" << false;
    QTest::newRow("folder named setup") << "/home/setup/prog" << false;
    QTest::newRow("longer name") << "/tmp/setup.exe.old" << false;
    QTest::newRow("prefix") << "/tmp/mysetup" << false;
}

void SetupTest::setupName()
{
    QFETCH(QString, path);
    QFETCH(bool, setup);
    QCOMPARE(IsSetupName(path), setup);
}

// Rows marked "chosen" go through InstallFolderIn, which appends the program's folder and one
// slash: "/srv/Apps/" becomes "/srv/Apps/<name>/", and "/" becomes "/<name>/". Rows marked "typed"
// go through NormalizedInstallFolder, which keeps the folder as given with one trailing slash. A
// path starting with "~/" or a relative path is resolved against HOME, and an empty path stays
// empty.
void SetupTest::installFolders_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("folder"); // "~" stands for the home folder
    QTest::newRow("chosen") << "chosen"
                            << "/srv/Apps"
                            << "/srv/Apps/Сытомир/";
    QTest::newRow("chosen with slash") << "chosen"
                                       << "/srv/Apps/"
                                       << "/srv/Apps/Сытомир/";
    QTest::newRow("chosen root") << "chosen"
                                 << "/"
                                 << "/Сытомир/";
    QTest::newRow("typed with slash") << "typed"
                                      << "/srv/Мои программы/"
                                      << "/srv/Мои программы/";
    QTest::newRow("typed without slash") << "typed"
                                         << "/srv/Мои программы"
                                         << "/srv/Мои программы/";
    QTest::newRow("typed from home") << "typed"
                                     << "~/prog"
                                     << "~/prog/";
    QTest::newRow("typed relative") << "typed"
                                    << "prog/Сытомир"
                                    << "~/prog/Сытомир/";
    QTest::newRow("typed empty") << "typed"
                                 << ""
                                 << "";
}

void SetupTest::installFolders()
{
    QFETCH(QString, kind);
    QFETCH(QString, given);
    QFETCH(QString, folder);
    // The test home points HOME and XDG_DATA_HOME into a temporary folder, so the expected paths
    // and the default folder depend on it.
    TSetupHome home;
    // Only the expected value is expanded; the given "~/prog" goes to NormalizedInstallFolder
    // unchanged, and the code must resolve it against HOME itself.
    folder.replace(QLatin1Char('~'), home.Home());
    QCOMPARE(kind == QLatin1String("chosen") ? InstallFolderIn(given)
                                             : NormalizedInstallFolder(given),
             folder);
    // Checked in every row: the default folder is the program's folder under XDG_DATA_HOME.
    QCOMPARE(DefaultInstallFolder(), home.DataHome() + QStringLiteral("/Сытомир/"));
}

void SetupTest::installsEverything()
{
    TSetupHome home;
    // The folder holds a blank and Cyrillic letters, so every Exec value below must be quoted to
    // come back as a single argument.
    const QString folder = home.Home() + QStringLiteral("/Мои программы/Сытомир/");
    const TSetupResult result = Install(home.Installer(), folder);
    QCOMPARE(result.failure, QString());
    QVERIFY(result.menu);
    QVERIFY(result.desktop);

    // Exactly the five files, with nothing left over from the copying.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             (QStringList{"1.xls", "KKAL.mdb", "setting.ini", "Справка.html", "Сытомир"}));
    // The program is the release folder's installer copied under the program's name, so its
    // contents are the installer script.
    QCOMPARE(ReadAll(folder + "Сытомир"), TSetupHome::InstallerScript());
    QVERIFY(Executable(folder + "Сытомир"));
    // Each data file carries the text "shipped " followed by its own name, so a file copied under
    // the wrong name is caught.
    for (const char *name : {"KKAL.mdb", "setting.ini", "1.xls", "Справка.html"}) {
        const QString file = folder + QString::fromUtf8(name);
        QCOMPARE(ReadAll(file), "shipped " + QByteArray(name));
        QVERIFY(!Executable(file));
    }
    // The database must stay writable after the copy, since the installed program writes to it.
    QVERIFY(QFileInfo(folder + "KKAL.mdb").isWritable());

    const QString applications = home.DataHome() + "/applications/";
    // Reading the Exec value as a launcher does must give exactly one argument, the program's full
    // path.
    QCOMPARE(ExecArguments(EntryValue(applications + "sytomir.desktop", "Exec")),
             QStringList{folder + "Сытомир"});
    QCOMPARE(ExecArguments(EntryValue(applications + "sytomir-help.desktop", "Exec")),
             (QStringList{"xdg-open", folder + "Справка.html"}));
    QCOMPARE(EntryValue(applications + "sytomir-help.desktop", "Name"), QStringLiteral("Справка"));
    QCOMPARE(EntryValue(home.DataHome() + "/desktop-directories/sytomir.directory", "Name"),
             QStringLiteral("Сытомир"));
    const QString menu =
        QString::fromUtf8(ReadAll(home.ConfigHome() + "/menus/applications-merged/sytomir.menu"));
    QVERIFY(menu.contains("<Name>Сытомир</Name>"));
    QVERIFY(menu.contains("<Directory>sytomir.directory</Directory>"));
    QVERIFY(menu.contains("<Filename>sytomir.desktop</Filename>"));
    QVERIFY(menu.contains("<Filename>sytomir-help.desktop</Filename>"));
    // Every icon size must be present and non-empty. QVERIFY2 names the missing icon.
    for (const char *icon : {"48x48/apps/sytomir.png", "128x128/apps/sytomir.png",
                             "256x256/apps/sytomir.png", "scalable/apps/sytomir.svg"})
        QVERIFY2(QFileInfo(home.DataHome() + "/icons/hicolor/" + icon).size() > 0, icon);
    QCOMPARE(QImage(home.DataHome() + "/icons/hicolor/48x48/apps/sytomir.png").size(),
             QSize(48, 48));

    // The launcher on the desktop must also carry the execute bit.
    const QString launcher = home.Desktop() + "/Сытомир.desktop";
    QVERIFY(Executable(launcher));
    QCOMPARE(ExecArguments(EntryValue(launcher, "Exec")), QStringList{folder + "Сытомир"});

    // The result text uses the folder exactly as it was passed, with its trailing slash.
    QCOMPARE(
        ResultLines(folder, result),
        (QStringList{"Инсталяция успешно завершена", "- программа установлена в " + folder,
                     "- программа добавлена в меню: Сытомир", "- создан ярлык на рабочем столе"}));
}

// The first install creates the folder. The test then changes the user's database and writes new
// contents into the installer and every source file, so a second install shows what gets replaced
// and what is kept.
void SetupTest::reinstallKeepsDatabase()
{
    TSetupHome home;
    const QString folder = home.Home() + "/Сытомир/";
    QCOMPARE(Install(home.Installer(), folder).failure, QString());
    WriteAll(folder + "KKAL.mdb", "the user's diary");
    // A comment line is appended, so the new program is still a valid script but differs from the
    // first one.
    const QByteArray newProgram = TSetupHome::InstallerScript() + "# version 2\n";
    WriteAll(home.Installer(), newProgram);
    for (const char *name : {"KKAL.mdb", "setting.ini", "1.xls", "Справка.html"})
        WriteAll(home.Source(QString::fromUtf8(name)), "new " + QByteArray(name));

    QCOMPARE(Install(home.Installer(), folder).failure, QString());
    // The database that is already installed survives a reinstall, even though the release folder
    // now carries a different one.
    QCOMPARE(ReadAll(folder + "KKAL.mdb"), QByteArray("the user's diary"));
    QCOMPARE(ReadAll(folder + "Сытомир"), newProgram);
    QVERIFY(Executable(folder + "Сытомир"));
    for (const char *name : {"setting.ini", "1.xls", "Справка.html"})
        QCOMPARE(ReadAll(folder + QString::fromUtf8(name)), "new " + QByteArray(name));
    // Still five files: the reinstall leaves no backup or temporary copies.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 5);
}

// The rows show the copy order: program, database, settings, template, then help page. With the
// help page missing, the four files before it stay. With the database missing, only the program is
// left. With the template missing and a user's database present, the program, the kept database
// and the settings are left.
void SetupTest::failures_data()
{
    QTest::addColumn<QString>("missing");     // a file taken out of the release folder
    QTest::addColumn<QByteArray>("database"); // the user's database already installed, if any
    QTest::addColumn<QString>("failedOn");    // what the message names
    QTest::addColumn<QStringList>("copied");  // the files in the folder afterwards
    const QStringList beforeHelp{"1.xls", "KKAL.mdb", "setting.ini", "Сытомир"};
    QTest::newRow("help page") << "Справка.html" << QByteArray() << "Справка.html" << beforeHelp;
    QTest::newRow("help page, user's database")
        << "Справка.html" << QByteArray("the user's diary") << "Справка.html" << beforeHelp;
    QTest::newRow("database") << "KKAL.mdb" << QByteArray() << "KKAL.mdb" << QStringList{"Сытомир"};
    QTest::newRow("template, user's database")
        << "1.xls" << QByteArray("the user's diary") << "1.xls"
        << QStringList{"KKAL.mdb", "setting.ini", "Сытомир"};
}

void SetupTest::failures()
{
    QFETCH(QString, missing);
    QFETCH(QByteArray, database);
    QFETCH(QString, failedOn);
    QFETCH(QStringList, copied);
    TSetupHome home;
    const QString folder = home.Home() + "/Сытомир/";
    // The removal must succeed, which shows the file existed in the release folder to begin with.
    QVERIFY(QFile::remove(home.Source(missing)));
    // An empty array means a first install. Otherwise an earlier install is simulated by writing
    // the user's database into the folder first.
    if (!database.isEmpty()) {
        QDir().mkpath(folder);
        WriteAll(folder + "KKAL.mdb", database);
    }

    const TSetupResult result = Install(home.Installer(), folder);
    // Install names only the file it failed on.
    QCOMPARE(result.failure, CopyFailed.arg(failedOn));
    QVERIFY(!result.menu && !result.desktop);
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name), copied);
    if (!database.isEmpty())
        QCOMPARE(ReadAll(folder + "KKAL.mdb"), database);
    // After a failed copy, no menu entry and no desktop launcher may exist.
    QVERIFY(!QFileInfo::exists(home.DataHome() + "/applications/sytomir.desktop"));
    QVERIFY(!QFileInfo::exists(home.Desktop() + "/Сытомир.desktop"));
}

// Folder names with blanks, quotes, dollar signs, backslashes, backticks, percent signs and shell
// characters, all of which the Exec values must escape.
void SetupTest::entriesValid_data()
{
    QTest::addColumn<QString>("name"); // the installation folder's own name
    QTest::newRow("blanks and Cyrillic") << "Мои программы";
    QTest::newRow("quotes and dollar") << "a \"b\" 'c' $HOME";
    QTest::newRow("backslash and backtick") << "a\\b `c`";
    QTest::newRow("percent and shell signs") << "100% (x) & y; <z> | ~ * ? #";
}

void SetupTest::entriesValid()
{
    QFETCH(QString, name);
    const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
    // With no validator found, the test fails instead of being skipped.
    QVERIFY2(!validator.isEmpty(), "desktop-file-validate is not installed");
    TSetupHome home;
    const QString folder = home.Home() + "/" + name + "/Сытомир/";
    // The entries are written straight from the path, without installing files into the folder
    // first.
    QVERIFY(WriteMenuEntries(folder));
    QVERIFY(WriteDesktopEntry(folder));

    const QString program = home.DataHome() + "/applications/sytomir.desktop";
    const QString help = home.DataHome() + "/applications/sytomir-help.desktop";
    const QString launcher = home.Desktop() + "/Сытомир.desktop";
    for (const QString &entry :
         {program, help, launcher, home.DataHome() + "/desktop-directories/sytomir.directory"}) {
        // A file passes only if the validator exits normally, returns code 0 and writes nothing to
        // its standard output, the channel readAll reads by default. Any reported warning
        // therefore fails the test.
        QProcess validate;
        validate.start(validator, {entry});
        QVERIFY(validate.waitForFinished());
        const QString said = QString::fromUtf8(validate.readAll());
        QVERIFY2(validate.exitStatus() == QProcess::NormalExit && validate.exitCode() == 0 &&
                     said.isEmpty(),
                 qPrintable(entry + ": " + said));
    }
    // The round trip through ExecArguments shows that the escaping gives back the exact path for
    // every name in the table.
    QCOMPARE(ExecArguments(EntryValue(program, "Exec")), QStringList{folder + "Сытомир"});
    QCOMPARE(ExecArguments(EntryValue(launcher, "Exec")), QStringList{folder + "Сытомир"});
    QCOMPARE(ExecArguments(EntryValue(help, "Exec")),
             (QStringList{"xdg-open", folder + "Справка.html"}));
}

QTEST_GUILESS_MAIN(SetupTest)
#include "SetupTest.moc"
