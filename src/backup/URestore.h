#pragma once

#include "Backups.h"
#include "Ration.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TfRestore;
}
class QFileDialog;

// "Восстановить…": the copies in the folder "Резервные копии", newest first, or any file the
// user chooses; what the chosen copy holds; after a question the copy takes the database's
// place. The current ration belongs to the file being replaced and is cleared.
class TfRestore : public QDialog {
    Q_OBJECT
public:
    TfRestore(TRation &ration, QWidget *parent = nullptr);
    ~TfRestore() override;

    // Lists the copies, shows the newest and waits for the user.
    void Open();

    void LVCopiesClick();
    void ButFileClick();
    void ButRestoreClick();

signals:
    // The database file was replaced: whatever shows its data is to be painted anew.
    void DatabaseRestored();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Shows what the file holds, or why it cannot be restored.
    void ShowCopy(const QString &file);

    std::unique_ptr<Ui::TfRestore> m_ui;
    TRation &fRation;
    QFileDialog *OD;
    // The file shown, when it can be restored.
    QString fChosen;
    TBackupSummary fCopy;
};

extern TfRestore *fRestore;
