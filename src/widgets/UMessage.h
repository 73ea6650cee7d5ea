#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TFMessage;
}
class QLabel;

// The message box with one "ОК" button, reused for every message.
class TFMessage : public QDialog {
    Q_OBJECT
public:
    explicit TFMessage(QWidget *parent = nullptr);
    ~TFMessage() override;

    // Shows the text modally, centred over the window the message concerns.
    void ShowMessage(const QString &text, QWidget *over);
    // The same, centred over a rectangle (outer position and size of a window).
    void ShowMessage(const QString &text, const QRect &over);

private:
    std::unique_ptr<Ui::TFMessage> m_ui;
    // The box's own size and its text's place as designed: short texts show in them.
    QSize fDesignedSize;
    QRect fDesignedText;
    QPoint fDesignedOK;
};

// Moves a box so that it stands centred over a rectangle of outer screen coordinates.
void CenterOver(QWidget *box, const QRect &over);

// Where a box's text label shows its whole text: the designed rectangle when the text fits
// it; otherwise taller, up to six lines, then wider, up to `widest`, then as tall as needed.
QRect FitTextArea(const QLabel *label, const QRect &designed, int widest);
// The widest a box grows to fit its text, as designed (see DesignScale.h).
constexpr int WidestBox = 480;
// Outer rectangle of a window on the screen.
QRect OuterRect(const QWidget *window);

extern TFMessage *FMessage;
