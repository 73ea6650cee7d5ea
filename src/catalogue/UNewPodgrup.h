#pragma once

#include "GrupDialog.h"

#include <memory>

namespace Ui {
class TfNewPodgrup;
}

// Names a new subgroup, or renames a subgroup and may move it into another group or make it
// a group.
class TfNewPodgrup : public TGrupDialog {
    Q_OBJECT
public:
    static const QString CaptionNew;  // "Добавление новой подгруппы"
    static const QString CaptionEdit; // "Редактирование подгруппы"

    explicit TfNewPodgrup(QWidget *parent = nullptr);
    ~TfNewPodgrup() override;

    // Whether anything was stored.
    bool Changed() const { return fChanged; }

    void FormShow() override;
    void ButOK1Click() override;
    bool EdPodgrupKeyDown(QKeyEvent *event);

protected:
    void Prepare(TMode mode) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<Ui::TfNewPodgrup> m_ui;
    bool fChanged = false;
};

extern TfNewPodgrup *fNewPodgrup;
