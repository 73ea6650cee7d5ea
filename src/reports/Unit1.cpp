/*
 * A dialog that shows a text in a plain-text editor, selects all of it when shown and copies it to
 * the clipboard on "Да". ShowText fills the editor, places the dialog and runs it modally, and
 * Text reads the editor back.
 */
#include "Unit1.h"
#include "ui_Unit1.h"

#include "Guard.h"
#include "UMessage.h"
#include "WindowFrame.h"

#include <QClipboard>
#include <QGuiApplication>

TfHTML::TfHTML(QWidget *parent) : QDialog(parent), m_ui(std::make_unique<Ui::TfHTML>())
{
    m_ui->setupUi(this);
    FixedDialogFrame(this);
    setFixedSize(size());
    ConnectGuarded(m_ui->ButDa, &QPushButton::clicked, this, &TfHTML::ButDaClick);
}

TfHTML::~TfHTML() = default;

void TfHTML::ShowText(const QString &text, QWidget *over)
{
    m_ui->RE->setPlainText(text);
    CenterOver(this, OuterRect(over));
    // exec() blocks until the dialog closes; the text is already in place when the show event
    // selects it.
    exec();
}

QString TfHTML::Text() const
{
    return m_ui->RE->toPlainText();
}

void TfHTML::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    Guard([this] { FormShow(); });
}

void TfHTML::FormShow()
{
    m_ui->RE->selectAll();
}

void TfHTML::ButDaClick()
{
    m_ui->RE->selectAll();
    // Plain text only: the forum takes the mark-up as typed, not rich text of the editor.
    QGuiApplication::clipboard()->setText(m_ui->RE->toPlainText());
}
