#pragma once

#include "GrupTree.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TfNewGrup;
}
class QKeyEvent;

// Names a new group, or renames a group and may put it into another group as a subgroup.
// The caption is the mode: CaptionNew or CaptionEdit.
class TfNewGrup : public QDialog {
    Q_OBJECT
public:
    static const QString CaptionNew;  // "Добавление новой группы"
    static const QString CaptionEdit; // "Редактирование группы"
    // How the dialog ended besides Rejected: a new group stored (Accepted), the group renamed
    // or moved into another group, nothing to store, or "Отмена" pressed.
    enum TResult { Renamed = QDialog::Accepted + 1, Moved, Unchanged, CancelButton };

    explicit TfNewGrup(QWidget *parent = nullptr);
    ~TfNewGrup() override;

    // Each returns how the dialog ended. `place` is the tree as it stands.
    int OpenForNew(const GrupTree::TGrupPlace &place);
    int OpenForEdit(const GrupTree::TGrupPlace &place);
    // The name the group got.
    QString Name() const;

    void FormShow();
    void ButOK1Click();
    void ButCancel1Click();
    bool EdNewGrupKeyDown(QKeyEvent *event);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<Ui::TfNewGrup> m_ui;
    GrupTree::TGrupPlace fPlace;
};

extern TfNewGrup *fNewGrup;
