#pragma once

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

// Tables as text files: fields separated by one character, quoted as RFC 4180 says (a field
// holding the separator, a double quote or a line break is put between double quotes, its
// quotes doubled), records ended by CR LF.

// One record, without its line end.
QString CsvRecord(const QStringList &fields, QChar separator);

// The records of a text: quoted fields may hold separators and line breaks; CR LF, LF and a
// lone CR all end a record outside quotes. A quote left open runs to the end of the text.
// Empty lines are no records.
QList<QStringList> ParseCsv(const QString &text, QChar separator);

// The separator a table's first record uses: whichever of ';', tab and ',' it holds most
// often outside quotes, ';' for a record that holds none.
QChar GuessCsvSeparator(const QString &text);

// The text of a file whose encoding nobody said: UTF-8 (with or without its byte-order mark),
// UTF-16 with its mark (spreadsheets' "Unicode text"), and otherwise Windows-1251, which
// Russian spreadsheets and editors on Windows write.
enum class TTextEncoding { Utf8, Utf16, Cp1251 };
struct TDecodedText {
    QString text;
    TTextEncoding encoding = TTextEncoding::Utf8;
};
TDecodedText DecodeText(const QByteArray &bytes);
