/*
 * The one-button message box plus the layout helpers it shares with the question box. ShowMessage
 * sets the text, takes the label's rectangle from FitTextArea and grows the box by the same amount
 * from its designed size. It keeps OK centred under the text, centres the box with CenterOver and
 * runs it modally.
 */
#include "UMessage.h"
#include "ui_UMessage.h"

#include "Guard.h"
#include "Numbers.h"
#include "WindowFrame.h"

#include <QLabel>
#include <algorithm>

TFMessage *FMessage = nullptr;

TFMessage::TFMessage(QWidget *parent) : QDialog(parent), m_ui(std::make_unique<Ui::TFMessage>())
{
    m_ui->setupUi(this);
    BareDialogFrame(this);
    fDesignedSize = size();
    fDesignedText = m_ui->labMesage->geometry();
    fDesignedOK = m_ui->ButOK->pos();
    setFixedSize(size());
    ConnectGuarded(m_ui->ButOK, &QPushButton::clicked, this, &QDialog::accept);
}

TFMessage::~TFMessage() = default;

void TFMessage::ShowMessage(const QString &text, QWidget *over)
{
    ShowMessage(text, OuterRect(over));
}

void TFMessage::ShowMessage(const QString &text, const QRect &over)
{
    m_ui->labMesage->setText(text);
    const QRect area = FitTextArea(m_ui->labMesage, fDesignedText,
                                   fDesignedText.width() + WidestBox - fDesignedSize.width());
    const QSize grown = area.size() - fDesignedText.size();
    m_ui->labMesage->setGeometry(area);
    m_ui->ButOK->move(fDesignedOK + QPoint(grown.width() / 2, grown.height()));
    setFixedSize(fDesignedSize + grown);
    m_ui->ButOK->setFocus();
    CenterOver(this, over);
    exec();
}

QRect FitTextArea(const QLabel *label, const QRect &designed, int widest)
{
    const QFontMetrics metrics(label->font());
    const int flags = int(label->alignment()) | Qt::TextWordWrap;
    const auto needed = [&](int width) {
        return metrics.boundingRect(QRect(0, 0, width, 100000), flags, label->text()).size();
    };
    // Example: a label designed 200 wide whose text wraps to nine lines steps to 208, 216 and so
    // on, until the text fits within tallest or the width reaches widest; from there only the
    // returned height grows.
    const int tallest = std::max(designed.height(), 6 * metrics.lineSpacing());
    int width = designed.width();
    QSize need = needed(width);
    // A word too long for the width widens the text, as do more lines than the tallest.
    while (width < widest && (need.width() > width || need.height() > tallest)) {
        width = std::min(widest, width + 8);
        need = needed(width);
    }
    return QRect(designed.topLeft(), QSize(width, std::max(designed.height(), need.height())));
}

QRect OuterRect(const QWidget *window)
{
    // A null window gives a null rectangle, which makes CenterOver leave the box where it is.
    return window ? window->frameGeometry() : QRect();
}

void CenterOver(QWidget *box, const QRect &over)
{
    if (over.isNull())
        return;
    // Outer sizes, the frame included also before the box was ever shown.
    const QMargins frame = FrameMargins(box);
    const QSize outer = box->size().grownBy(frame);
    // The frame's left and top margins are added so that the whole outer box, frame included, is
    // centred; the result is where the client area must go.
    const QPoint client(CenterCoord(over.left(), over.width(), outer.width()) + frame.left(),
                        CenterCoord(over.top(), over.height(), outer.height()) + frame.top());
    // move() places the frame as far as Qt knows it yet: nothing of it before a first showing.
    box->move(client - (box->geometry().topLeft() - box->pos()));
}
