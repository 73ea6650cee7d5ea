#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TfDialog;
}

// The question box with "Да" and "Нет", reused for every question.
class TfDialog : public QDialog {
    Q_OBJECT
public:
    explicit TfDialog(QWidget *parent = nullptr);
    ~TfDialog() override;

    // Asks modally, centred over the window the question concerns, with the focus on "Да" as
    // in a box opened anew. True only for "Да"; "Нет", Escape and closing the window all
    // answer no.
    bool Ask(const QString &question, QWidget *over);
    bool Ask(const QString &question, const QRect &over);

private:
    std::unique_ptr<Ui::TfDialog> m_ui;
    // The box's own size and its controls' places as designed: short questions show in them.
    QSize fDesignedSize;
    QRect fDesignedText;
    QPoint fDesignedDa;
    QPoint fDesignedNo;
};

extern TfDialog *fDialog;
