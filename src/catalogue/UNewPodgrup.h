#pragma once

#include "GrupTree.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TfNewPodgrup;
}
class QKeyEvent;

// Names a new subgroup, or renames a subgroup and may move it into another group or make it
// a group. The caption is the mode: CaptionNew or CaptionEdit.
class TfNewPodgrup : public QDialog {
    Q_OBJECT
public:
    static const QString CaptionNew;  // "Добавление новой подгруппы"
    static const QString CaptionEdit; // "Редактирование подгруппы"

    explicit TfNewPodgrup(QWidget *parent = nullptr);
    ~TfNewPodgrup() override;

    // Each returns the dialog's result. `place` is the tree as it stands.
    int OpenForNew(const GrupTree::TGrupPlace &place);
    int OpenForEdit(const GrupTree::TGrupPlace &place);
    // The name the subgroup got, and whether anything was stored.
    QString Name() const;
    bool Changed() const { return fChanged; }

    void FormShow();
    void ButOK1Click();
    bool EdPodgrupKeyDown(QKeyEvent *event);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<Ui::TfNewPodgrup> m_ui;
    GrupTree::TGrupPlace fPlace;
    bool fChanged = false;
};

extern TfNewPodgrup *fNewPodgrup;
