/*
 * Writes and reads delimiter-separated tables, and decodes their files. CsvRecord quotes only the
 * fields that need it. ParseCsv is a one-pass state machine over the characters that switches
 * between quoted and unquoted text. GuessCsvSeparator counts the candidates in the first record
 * only. DecodeText picks UTF-16 by its mark, then UTF-8 if the bytes decode without error, and
 * otherwise Windows-1251.
 */
#include "Csv.h"

#include <QStringDecoder>

QString CsvRecord(const QStringList &fields, QChar separator)
{
    QString record;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            record += separator;
        const QString &f = fields.at(i);
        // Example with ';': the field a"b is written as "a""b", while a field with nothing to
        // quote is written as it is.
        if (f.contains(separator) || f.contains(QLatin1Char('"')) ||
            f.contains(QLatin1Char('\n')) || f.contains(QLatin1Char('\r'))) {
            QString quoted = f;
            quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
            record += QLatin1Char('"') + quoted + QLatin1Char('"');
        } else {
            record += f;
        }
    }
    return record;
}

QList<QStringList> ParseCsv(const QString &text, QChar separator)
{
    QList<QStringList> records;
    QStringList record;
    QString field;
    bool quoted = false;
    // Whether the record holds anything yet: a line of nothing is no record, while a line of
    // one empty quoted field is.
    bool started = false;
    const auto endRecord = [&] {
        if (started) {
            record.append(field);
            records.append(record);
        }
        record.clear();
        field.clear();
        started = false;
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c != QLatin1Char('"')) {
                field += c;
            } else if (i + 1 < n && text.at(i + 1) == QLatin1Char('"')) {
                field += c;
                ++i;
            } else {
                quoted = false;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            started = true;
        } else if (c == separator) {
            record.append(field);
            field.clear();
            // A separator marks the record as started, so a line holding only ';' gives a record
            // of two empty fields.
            started = true;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // CR LF counts as one line end, not as an end followed by an empty line.
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            endRecord();
        } else {
            field += c;
            started = true;
        }
    }
    endRecord();
    return records;
}

QChar GuessCsvSeparator(const QString &text)
{
    const QChar candidates[] = {QLatin1Char(';'), QLatin1Char('\t'), QLatin1Char(',')};
    int counts[3] = {0, 0, 0};
    bool quoted = false;
    for (const QChar c : text) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && (c == QLatin1Char('\n') || c == QLatin1Char('\r')))
            break;
        else if (!quoted)
            for (int k = 0; k < 3; ++k)
                counts[k] += c == candidates[k];
    }
    int best = 0;
    // The strict > keeps the earlier candidate on ties, so ';' wins over tab and ',' when counts
    // are equal, including when all are zero.
    for (int k = 1; k < 3; ++k)
        if (counts[k] > counts[best])
            best = k;
    return candidates[best];
}

TDecodedText DecodeText(const QByteArray &bytes)
{
    // Either UTF-16 byte-order mark selects UTF-16; the decoder takes the byte order from the
    // mark.
    if (bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff")) {
        QStringDecoder utf16(QStringConverter::Utf16);
        return {utf16.decode(bytes), TTextEncoding::Utf16};
    }
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString text = utf8.decode(bytes);
    // Any invalid UTF-8 sequence sends the whole text to Windows-1251 instead.
    if (!utf8.hasError())
        return {text, TTextEncoding::Utf8};
    // Qt reads it through the system's ICU, which Qt's core library depends on.
    QStringDecoder cp1251("windows-1251");
    return {cp1251.decode(bytes), TTextEncoding::Cp1251};
}
