#pragma once

#include <QString>

class QSqlError;

// What the user reads when the database engine refuses a statement or the connection: a
// Russian line that says what failed and where (the database file and its folder), then the
// engine's own text on the next line.
QString DatabaseErrorText(const QSqlError &error, const QString &file);
// The same from the engine's result code (its primary or extended code) and text.
QString DatabaseErrorText(int code, const QString &engineText, const QString &file);

// A change of a row that is no longer stored (deleted meanwhile, e.g. by another copy of the
// program): nothing was written.
QString RowGoneText(const QString &table);
