#pragma once

#include "GrupDialog.h"

#include <memory>

namespace Ui {
class TfNewGrup;
}

// Names a new group, or renames a group and may put it into another group as a subgroup.
class TfNewGrup : public TGrupDialog {
    Q_OBJECT
public:
    static const QString CaptionNew;  // "Добавление новой группы"
    static const QString CaptionEdit; // "Редактирование группы"
    // How the dialog ended besides Rejected: a new group stored (Accepted), the group renamed
    // or moved into another group, nothing to store, or "Отмена" pressed.
    enum TResult { Renamed = QDialog::Accepted + 1, Moved, Unchanged, CancelButton };

    explicit TfNewGrup(QWidget *parent = nullptr);
    ~TfNewGrup() override;

    void ButOK1Click() override;
    void ButCancel1Click();
    bool EdNewGrupKeyDown(QKeyEvent *event);

protected:
    void Prepare(TMode mode) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<Ui::TfNewGrup> m_ui;
};

extern TfNewGrup *fNewGrup;
