#pragma once

#include "Ration.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TfBludo;
}
class QButtonGroup;
class IDishHost;
class QKeyEvent;

// Asks for the weight of the cooked dish; without it the dish is made from its portions in
// fPorc.
class TfBludo : public QDialog {
    Q_OBJECT
public:
    TfBludo(const TRation &ration, IDishHost &host, QWidget *parent = nullptr);
    ~TfBludo() override;

    // "записать как готовое блюдо": a ration with entries opens the dialog.
    void ButSloznClick();

    void FormShow();
    void RGClick();
    // Key filter: true when the typed character is refused.
    bool EdGrammKeyPress(QKeyEvent *event);
    void ButOKClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::unique_ptr<Ui::TfBludo> m_ui;
    // The radio group: item 0 "грамм", item 1 "не знаю, сколько получилось".
    QButtonGroup *RG;
    const TRation &fRation;
    IDishHost &fHost;
};

extern TfBludo *fBludo;
