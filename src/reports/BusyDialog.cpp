/*
 * An application-modal busy window with no cancel button. Its reject and closeEvent do nothing, so
 * neither Escape nor closing takes it down.
 */
#include "BusyDialog.h"

#include "UMessage.h"
#include "WindowFrame.h"

#include <QCloseEvent>

TBusyDialog::TBusyDialog(const QString &text, QWidget *over) : QProgressDialog(over)
{
    setObjectName(QStringLiteral("ReportProgress"));
    BareDialogFrame(this);
    setWindowTitle(QStringLiteral("Сытомир"));
    setLabelText(text);
    setCancelButton(nullptr);
    // A range of 0 to 0 makes the bar run with no value, and a minimum duration of 0 shows it at
    // once.
    setRange(0, 0);
    setMinimumDuration(0);
    setWindowModality(Qt::ApplicationModal);
}

void TBusyDialog::reject() {}

void TBusyDialog::showEvent(QShowEvent *event)
{
    // The window takes its size when shown; it is centred at that size.
    QProgressDialog::showEvent(event);
    CenterOver(this, OuterRect(parentWidget()));
}

void TBusyDialog::closeEvent(QCloseEvent *event)
{
    event->ignore();
}
