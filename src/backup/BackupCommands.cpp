#include "BackupCommands.h"

#include "Backups.h"
#include "Restore.h"
#include "UDialog.h"
#include "UMessage.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

namespace {

// The save dialog of "Резервная копия…", made on first use and kept with the window it opens
// over, so that it remembers the folder of the last copy.
QFileDialog *SDBackup(QWidget *over)
{
    const QString name = QStringLiteral("SDBackup");
    auto *sd = over ? over->findChild<QFileDialog *>(name, Qt::FindDirectChildrenOnly) : nullptr;
    if (!sd) {
        sd = new QFileDialog(over);
        sd->setObjectName(name);
        sd->setWindowTitle(QStringLiteral("Резервная копия"));
        sd->setAcceptMode(QFileDialog::AcceptSave);
        sd->setFileMode(QFileDialog::AnyFile);
        sd->setNameFilter(QStringLiteral("Базы данных (*.mdb)"));
        sd->setDefaultSuffix(QStringLiteral("mdb"));
        sd->setDirectory(QDir::homePath());
    }
    return sd;
}

} // namespace

void ButBackupClick(QWidget *over)
{
    QFileDialog *sd = SDBackup(over);
    sd->selectFile(DailyCopyName(QDate::currentDate()));
    if (sd->exec() != QDialog::Accepted || sd->selectedFiles().isEmpty())
        return;
    const QString file = sd->selectedFiles().constFirst();
    if (QFileInfo(file) == QFileInfo(DatabaseFile())) {
        FMessage->ShowMessage(QStringLiteral("Копию нельзя записать на место самой базы данных: "
                                             "выберите другой файл."),
                              over);
        return;
    }
    WriteCopy(DatabaseFile(), file);
    FMessage->ShowMessage(
        QStringLiteral("Резервная копия записана в файл %1.").arg(QDir::toNativeSeparators(file)),
        over);
}

void OfferRestoreAtStart()
{
    const QString dbFile = DatabaseFile();
    // A file the program may not read cannot be kept, and its report says what to do.
    if (!QFileInfo(dbFile).isReadable() || DatabaseDamage(dbFile).isEmpty())
        return;
    const std::optional<TBackupFile> copy = NewestGoodCopy(dbFile);
    if (!copy)
        return;
    // No window exists yet, the program's question box included: a box of the same kind asks,
    // in the middle of the screen.
    TfDialog question;
    if (!question.Ask(DamagedQuestion(copy->made.date()),
                      QGuiApplication::primaryScreen()->availableGeometry()))
        return;
    ReplaceDatabase(dbFile, copy->path, QDateTime::currentDateTime(), TKeep::AsDamaged);
}
