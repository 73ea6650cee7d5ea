/*
 * Shows a handler's error in the standard box over the active window: the program's own errors
 * give their Message(), others their what().
 */
#include "Guard.h"

#include "ErrorBox.h"
#include "Errors.h"

#include <QApplication>

void ShowErrorReport(const QString &message)
{
    ShowErrorBox(QStringLiteral("Сытомир"), ErrorReportText(message), QApplication::activeWindow());
}

void ReportError(const std::exception &error)
{
    const auto *ours = dynamic_cast<const EAppError *>(&error);
    ShowErrorReport(ours ? ours->Message() : QString::fromUtf8(error.what()));
}
