/*
 * Adds the full stop; "Done!" stays as it is, since '!' sorts before '.'.
 */
#include "Errors.h"

QString ErrorReportText(const QString &message)
{
    if (!message.isEmpty() && message.back() <= QLatin1Char('.'))
        return message;
    return message + QLatin1Char('.');
}
