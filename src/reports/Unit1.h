#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class TfHTML;
}

// Shows the forum mark-up of the ration, all of it selected, for the user to copy.
class TfHTML : public QDialog {
    Q_OBJECT
public:
    explicit TfHTML(QWidget *parent = nullptr);
    ~TfHTML() override;

    // Puts the text in, centres the window over `over` and shows it modally.
    void ShowText(const QString &text, QWidget *over);
    QString Text() const;

    void FormShow();
    void ButDaClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    std::unique_ptr<Ui::TfHTML> m_ui;
};
