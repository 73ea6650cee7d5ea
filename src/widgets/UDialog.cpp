#include "UDialog.h"
#include "ui_UDialog.h"

#include "UMessage.h"

#include <QStyle>

TfDialog *fDialog = nullptr;

TfDialog::TfDialog(QWidget *parent) : QDialog(parent), m_ui(std::make_unique<Ui::TfDialog>())
{
    m_ui->setupUi(this);
    setFixedSize(size());
    m_ui->Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    connect(m_ui->ButDa, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->ButNo, &QPushButton::clicked, this, &QDialog::reject);
}

TfDialog::~TfDialog() = default;

bool TfDialog::Ask(const QString &question, QWidget *over)
{
    return Ask(question, OuterRect(over));
}

bool TfDialog::Ask(const QString &question, const QRect &over)
{
    m_ui->LabMessage->setText(question);
    CenterOver(this, over);
    return exec() == QDialog::Accepted;
}
