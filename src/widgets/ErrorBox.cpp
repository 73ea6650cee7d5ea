/*
 * A modal critical box with one button labelled "ОК", named "ErrorReport" and given the fixed
 * dialog frame. ShowErrorBox builds it on the stack and returns once exec has ended.
 */
#include "ErrorBox.h"

#include "UMessage.h"
#include "WindowFrame.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace {

class TErrorBox : public QMessageBox {
public:
    TErrorBox(const QString &title, const QString &text, QWidget *over)
        : QMessageBox(QMessageBox::Critical, title, text, QMessageBox::Ok, over)
    {
        setObjectName(QStringLiteral("ErrorReport"));
        FixedDialogFrame(this);
        button(QMessageBox::Ok)->setText(QStringLiteral("ОК"));
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        // The box takes its size as it is shown; it is centred at that size.
        QMessageBox::showEvent(event);
        // Without a parent it is centred on the primary screen's available area; with no screen
        // either, it stays where Qt placed it.
        if (parentWidget())
            CenterOver(this, OuterRect(parentWidget()));
        else if (const QScreen *screen = QGuiApplication::primaryScreen())
            CenterOver(this, screen->availableGeometry());
    }
};

} // namespace

void ShowErrorBox(const QString &title, const QString &text, QWidget *over)
{
    TErrorBox box(title, text, over);
    box.exec();
}
