/*
 * Turns a database error into a Russian line for the user, followed by the engine's own text. The
 * QSqlError overload extracts the text and the numeric code and passes them to the code-based
 * overload. That overload picks the line by the primary result code and names the file and its
 * folder. A failed open is told apart further by checking the file and its folder on disk.
 */
#include "DbErrors.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>

namespace {

// The engine's primary result codes the user can do something about.
enum : int {
    // These are SQLite's primary result codes.
    CodeError = 1,
    CodePerm = 3,
    CodeBusy = 5,
    CodeLocked = 6,
    CodeReadOnly = 8,
    CodeIoErr = 10,
    CodeCorrupt = 11,
    CodeFull = 13,
    CodeCantOpen = 14,
    CodeNotADb = 26,
};

QString Where(const QString &file)
{
    const QFileInfo info(file);
    return QStringLiteral("%1 в папке %2")
        .arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath()));
}

// The file could not be opened: tell a missing file from one the program may not read or
// write, as the engine gives one text for all of them.
QString CantOpenLine(const QString &file)
{
    const QFileInfo info(file);
    const QFileInfo folder(info.absolutePath());
    // The checks run in order: existence, readability, then writability of the file and its
    // folder. The folder counts because the engine writes its journal files beside the database.
    if (!info.exists())
        return QStringLiteral("Нет файла базы данных %1.").arg(Where(file));
    if (!info.isReadable())
        return QStringLiteral("Нет доступа к базе данных %1: файл не читается.").arg(Where(file));
    if (!info.isWritable() || !folder.isWritable())
        return QStringLiteral("База данных %1 доступна только для чтения: изменения не "
                              "записаны.")
            .arg(Where(file));
    return QStringLiteral("Не удаётся открыть базу данных %1.").arg(Where(file));
}

QString RussianLine(int code, const QString &engineText, const QString &file)
{
    // Extended codes keep the primary code in the low byte: for example, 778 (an I/O write error)
    // & 0xff = 10, which is CodeIoErr.
    switch (code & 0xff) {
    case CodeCantOpen:
        return CantOpenLine(file);
    case CodePerm:
        return QStringLiteral("Нет доступа к базе данных %1.").arg(Where(file));
    case CodeNotADb:
        return QStringLiteral("Файл %1 не является базой данных программы.").arg(Where(file));
    case CodeBusy:
    case CodeLocked:
        return QStringLiteral("База данных %1 занята другой программой. Повторите действие "
                              "позже.")
            .arg(Where(file));
    case CodeReadOnly:
        return QStringLiteral("База данных %1 доступна только для чтения: изменения не "
                              "записаны.")
            .arg(Where(file));
    case CodeFull:
        return QStringLiteral("Нет места на диске для базы данных %1: изменения не записаны.")
            .arg(Where(file));
    case CodeIoErr:
        return QStringLiteral("Ошибка чтения или записи базы данных %1.").arg(Where(file));
    case CodeCorrupt:
        return QStringLiteral("База данных %1 повреждена.").arg(Where(file));
    case CodeError:
        // Code 1 is generic; only missing tables or columns get a line of their own, and other
        // texts fall through to the general line.
        if (engineText.startsWith(QLatin1String("no such table")) ||
            engineText.startsWith(QLatin1String("no such column")))
            return QStringLiteral("В базе данных %1 нет таблиц программы или они другие.")
                .arg(Where(file));
        break;
    default:
        break;
    }
    return QStringLiteral("Ошибка базы данных %1.").arg(Where(file));
}

} // namespace

QString DatabaseErrorText(int code, const QString &engineText, const QString &file)
{
    // The result is always two lines, the Russian line and the engine text, even when the engine
    // text is empty.
    return RussianLine(code, engineText, file) + QLatin1Char('\n') + engineText;
}

QString DatabaseErrorText(const QSqlError &error, const QString &file)
{
    // The engine's text is preferred; the driver's text is used only when the engine gave none.
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    bool known = false;
    int code = error.nativeErrorCode().toInt(&known);
    // A native code that is empty or not a number becomes 0, which reaches the general line.
    if (!known)
        code = 0;
    // A connection that failed without a word from the engine could not open the file.
    if (text.isEmpty() && error.type() == QSqlError::ConnectionError) {
        // The substituted text and code 14 send the error through CantOpenLine, which inspects the
        // file on disk.
        text = QStringLiteral("unable to open database file");
        code = CodeCantOpen;
    }
    return DatabaseErrorText(code, text, file);
}

QString RowGoneText(const QString &table)
{
    // This is not an engine error, so no engine text follows the line.
    return QStringLiteral("Изменения не записаны: этой записи (таблица %1) больше нет в базе "
                          "данных, её удалили, пока она была открыта для изменения")
        .arg(table);
}
