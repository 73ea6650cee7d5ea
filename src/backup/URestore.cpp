/*
 * Drives the restore dialog. Open fills the tree with the copies in the backup folder, and each
 * row carries its path; choosing a row or picking a file through the file dialog both end in
 * ShowCopy. ShowCopy reads the file's summary and is the only place that sets fChosen and enables
 * the restore button, so a file whose read failed cannot be restored. ButRestoreClick asks first,
 * then replaces the database through the program's connection, clears the ration, closes the
 * dialog and only then reports the result.
 */
#include "URestore.h"
#include "ui_URestore.h"

#include "Guard.h"
#include "Numbers.h"
#include "Restore.h"
#include "UDM.h"
#include "UDialog.h"
#include "UMessage.h"
#include "WindowFrame.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QSignalBlocker>

TfRestore *fRestore = nullptr;

namespace {

QString KindText(const TBackupFile &copy)
{
    return copy.beforeRestore ? QStringLiteral("перед восстановлением")
                              : QStringLiteral("ежедневная");
}

} // namespace

TfRestore::TfRestore(TRation &ration, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TfRestore>()), fRation(ration),
      OD(new QFileDialog(this))
{
    m_ui->setupUi(this);
    // The dialog takes the size its contents need, and like every dialog of the program it is
    // closed, never minimised or maximised.
    FixedDialogFrame(this);
    OD->setObjectName(QStringLiteral("OD"));
    OD->setWindowTitle(QStringLiteral("Файл резервной копии"));
    OD->setAcceptMode(QFileDialog::AcceptOpen);
    OD->setFileMode(QFileDialog::ExistingFile);
    OD->setNameFilters({QStringLiteral("Базы данных (*.mdb)"), QStringLiteral("Все файлы (*)")});
    m_ui->LVCopies->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);

    ConnectGuarded(m_ui->LVCopies, &QTreeWidget::currentItemChanged, this,
                   &TfRestore::LVCopiesClick);
    ConnectGuarded(m_ui->ButFile, &QPushButton::clicked, this, &TfRestore::ButFileClick);
    ConnectGuarded(m_ui->ButRestore, &QPushButton::clicked, this, &TfRestore::ButRestoreClick);
    ConnectGuarded(m_ui->ButClose, &QPushButton::clicked, this, &QDialog::reject);
}

TfRestore::~TfRestore() = default;

void TfRestore::Open()
{
    QTreeWidget *list = m_ui->LVCopies;
    {
        // Signals stay blocked while rows are cleared and added, so currentItemChanged does not
        // run ShowCopy for each intermediate row.
        const QSignalBlocker quiet(list);
        list->clear();
        for (const TBackupFile &copy : ListBackups(DatabaseFile())) {
            // beforeRestore is passed as timeKnown: a copy kept before a restore shows its time,
            // while a day's copy shows only its date.
            auto *row = new QTreeWidgetItem(
                QStringList{CopyDateText(copy.made, copy.beforeRestore), KindText(copy)});
            row->setData(0, Qt::UserRole, copy.path);
            list->addTopLevelItem(row);
        }
    }
    OD->setDirectory(BackupFolder(DatabaseFile()));
    if (list->topLevelItemCount() > 0) {
        // The row is made current after the blocker is gone, so the signal fires and ShowCopy
        // shows the newest copy.
        list->setCurrentItem(list->topLevelItem(0));
    } else {
        ShowCopy(QString());
        // This text is set after ShowCopy because ShowCopy clears this label.
        m_ui->LabProblem->setText(QStringLiteral("В папке «Резервные копии» копий нет: файл "
                                                 "копии можно выбрать кнопкой «Другой файл…»."));
    }
    list->setFocus();
    exec();
}

void TfRestore::showEvent(QShowEvent *event)
{
    CenterOver(this, OuterRect(parentWidget()));
    QDialog::showEvent(event);
}

void TfRestore::LVCopiesClick()
{
    const QTreeWidgetItem *row = m_ui->LVCopies->currentItem();
    ShowCopy(row ? row->data(0, Qt::UserRole).toString() : QString());
}

void TfRestore::ButFileClick()
{
    if (OD->exec() != QDialog::Accepted || OD->selectedFiles().isEmpty())
        return;
    const QString file = OD->selectedFiles().constFirst();
    // A file that is not a database of the program is refused; what was shown stays.
    try {
        // The file is read before anything changes, so a refused file leaves the list and labels
        // as they were.
        ReadSummary(file);
    } catch (const EBackupError &e) {
        FMessage->ShowMessage(e.Message(), this);
        return;
    }
    {
        // Signals are blocked so that clearing the current item does not run ShowCopy with an
        // empty path before the chosen file is shown.
        const QSignalBlocker quiet(m_ui->LVCopies);
        m_ui->LVCopies->setCurrentItem(nullptr);
        m_ui->LVCopies->clearSelection();
    }
    ShowCopy(file);
}

void TfRestore::ButRestoreClick()
{
    if (fChosen.isEmpty())
        return;
    // fCopy is the summary ShowCopy read for fChosen, so the question and the final text give the
    // date of the file being restored.
    if (!fDialog->Ask(RestoreQuestion(fCopy, fRation.IsEmpty(), fRation.Saved()), this))
        return;
    const QString kept =
        RestoreDatabase(DM->ADOTrans, DatabaseFile(), fChosen, QDateTime::currentDateTime());
    fRation.Clear();
    // The dialog closes before the signal is emitted, so listeners repaint with it gone. For the
    // same reason the message is parented to the parent widget.
    accept();
    emit DatabaseRestored();
    FMessage->ShowMessage(RestoredText(fCopy, kept), parentWidget());
}

void TfRestore::ShowCopy(const QString &file)
{
    // The choice is cleared and the button disabled first, so every early return leaves nothing to
    // restore.
    fChosen.clear();
    for (QLabel *label :
         {m_ui->LabDate, m_ui->LabDays, m_ui->LabProducts, m_ui->LabRations, m_ui->LabProblem})
        label->clear();
    m_ui->LabFile->setText(QDir::toNativeSeparators(file));
    m_ui->ButRestore->setEnabled(false);
    if (file.isEmpty())
        return;
    try {
        fCopy = ReadSummary(file);
    } catch (const EBackupError &e) {
        m_ui->LabProblem->setText(e.Message());
        return;
    }
    m_ui->LabDate->setText(CopyDateText(fCopy.made, fCopy.timeKnown));
    m_ui->LabDays->setText(IntToStr(fCopy.days));
    m_ui->LabProducts->setText(IntToStr(fCopy.products));
    m_ui->LabRations->setText(IntToStr(fCopy.rations));
    m_ui->ButRestore->setEnabled(true);
    // The choice is set last, only after the summary was read and shown.
    fChosen = file;
}
