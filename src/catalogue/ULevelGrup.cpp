/*
 * Asks whether a group or a subgroup is wanted. The two radio buttons share a button group whose
 * ids, 0 and 1, are what ItemIndex returns. The window is centred over its parent's outer frame
 * each time it is shown.
 */
#include "ULevelGrup.h"
#include "ui_ULevelGrup.h"

#include "Guard.h"
#include "UMessage.h"
#include "WindowFrame.h"

#include <QButtonGroup>

TfLevelGrup *fLevelGrup = nullptr;

TfLevelGrup::TfLevelGrup(QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::TfLevelGrup>())
{
    m_ui->setupUi(this);
    FixedDialogFrame(this);
    setFixedSize(size());
    RadioGroup1Items = new QButtonGroup(this);
    RadioGroup1Items->addButton(m_ui->RadioGroup1Grup, 0);
    RadioGroup1Items->addButton(m_ui->RadioGroup1Podgrup, 1);
    ConnectGuarded(m_ui->ButOK, &QPushButton::clicked, this, &QDialog::accept);
    ConnectGuarded(m_ui->ButCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TfLevelGrup::~TfLevelGrup() = default;

void TfLevelGrup::showEvent(QShowEvent *event)
{
    CenterOver(this, OuterRect(parentWidget()));
    QDialog::showEvent(event);
}

int TfLevelGrup::ItemIndex() const
{
    // Gives -1 when neither button is checked.
    return RadioGroup1Items->checkedId();
}
