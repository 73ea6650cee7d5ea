/*
 * The yes/no question box. The constructor records the designed size of the box and the places of
 * its label and both buttons; each Ask lays out from those values, not from the previous
 * question's layout, so a short question after a long one shrinks the box back. The growth
 * FitTextArea gives the label moves both buttons down by the whole height gained and right by half
 * the width gained, which keeps them centred.
 */
#include "UDialog.h"
#include "ui_UDialog.h"

#include "Guard.h"
#include "UMessage.h"
#include "WindowFrame.h"

#include <QStyle>

TfDialog *fDialog = nullptr;

TfDialog::TfDialog(QWidget *parent) : QDialog(parent), m_ui(std::make_unique<Ui::TfDialog>())
{
    m_ui->setupUi(this);
    BareDialogFrame(this);
    fDesignedSize = size();
    fDesignedText = m_ui->LabMessage->geometry();
    fDesignedDa = m_ui->ButDa->pos();
    fDesignedNo = m_ui->ButNo->pos();
    setFixedSize(size());
    m_ui->Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    ConnectGuarded(m_ui->ButDa, &QPushButton::clicked, this, &QDialog::accept);
    ConnectGuarded(m_ui->ButNo, &QPushButton::clicked, this, &QDialog::reject);
}

TfDialog::~TfDialog() = default;

bool TfDialog::Ask(const QString &question, QWidget *over)
{
    return Ask(question, OuterRect(over));
}

bool TfDialog::Ask(const QString &question, const QRect &over)
{
    m_ui->LabMessage->setText(question);
    const QRect area = FitTextArea(m_ui->LabMessage, fDesignedText,
                                   fDesignedText.width() + WidestBox - fDesignedSize.width());
    const QSize grown = area.size() - fDesignedText.size();
    const QPoint moved(grown.width() / 2, grown.height());
    m_ui->LabMessage->setGeometry(area);
    m_ui->ButDa->move(fDesignedDa + moved);
    m_ui->ButNo->move(fDesignedNo + moved);
    setFixedSize(fDesignedSize + grown);
    // The button pressed last time would keep the focus, and Enter would answer it.
    m_ui->ButDa->setFocus();
    CenterOver(this, over);
    return exec() == QDialog::Accepted;
}
