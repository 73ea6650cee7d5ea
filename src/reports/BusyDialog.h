#pragma once

#include <QProgressDialog>

// Shows that a report is being saved, centred over the window it belongs to. It stays up until
// the work is done: it has no frame buttons, and neither Escape nor closing takes it away.
class TBusyDialog : public QProgressDialog {
public:
    TBusyDialog(const QString &text, QWidget *over);
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
};
