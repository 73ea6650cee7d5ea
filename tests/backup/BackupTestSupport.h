#pragma once

// Databases and files for the tests of copies and restores.
#include "TestSupport.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QtTest>

inline QByteArray Bytes(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

inline void WriteBytes(const QString &file, const QByteArray &bytes)
{
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

// A database of the program holding `products` products named "Продукт 1"… and saved rations
// with these names.
inline void MakeDb(const QString &file, int products, const QStringList &rations = {})
{
    QFile::remove(file);
    QVERIFY(QFile::copy(QString::fromUtf8(SYTOMIR_EMPTY_DB), file));
    QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    SqlExec(file,
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE "
                           "i<?) INSERT INTO tab_prod(naim_prod,kkal,id_grup) "
                           "SELECT 'Продукт '||i, 100+i, 1 FROM n WHERE i<=?"),
            {products, products});
    for (const QString &name : rations)
        SqlExec(file, QStringLiteral("INSERT INTO tab_nazv_rac(naim_rac) VALUES(?)"), {name});
}

inline qint64 Products(const QString &file)
{
    return SqlColumn(file, QStringLiteral("SELECT count(*) FROM tab_prod")).value(0).toLongLong();
}

// The first half of a database with data: its header promises pages the file no longer has.
inline void MakeTruncated(const QString &file)
{
    MakeDb(file, 400);
    const QByteArray whole = Bytes(file);
    WriteBytes(file, whole.left(whole.size() / 2));
}

// Files that are not a sound database of the program.
enum TFile {
    RandomBytes,
    TextTable,
    EmptyFile,
    OtherDatabase,
    TableMissing,
    CutInHalf,
    Scrambled,
};

inline void Garbage(const QString &file)
{
    QByteArray bytes;
    for (int i = 0; i < 20000; ++i)
        bytes.append(char((i * 7919) % 251));
    WriteBytes(file, bytes);
}

inline void MakeFile(int kind, const QString &file)
{
    QFile::remove(file);
    switch (kind) {
    case RandomBytes:
        Garbage(file);
        break;
    case TextTable:
        WriteBytes(file, "Дата;Продукт;Ккал\n12.12.2026;Хлеб;250\n");
        break;
    case EmptyFile:
        WriteBytes(file, QByteArray());
        break;
    case OtherDatabase:
        SqlExec(file, QStringLiteral("CREATE TABLE notes(id INTEGER PRIMARY KEY, text TEXT)"));
        break;
    case TableMissing:
        MakeDb(file, 3);
        SqlExec(file, QStringLiteral("DROP TABLE tab_racion"));
        break;
    case CutInHalf:
        MakeTruncated(file);
        break;
    case Scrambled: {
        // Whole pages, but the head of the last one, which the products fill, overwritten:
        // only a check of the contents finds it.
        MakeDb(file, 400);
        QByteArray bytes = Bytes(file);
        const qsizetype last = bytes.size() - 4096;
        for (int i = 0; i < 64; ++i)
            bytes[last + i] = char(0x5a + i);
        WriteBytes(file, bytes);
        break;
    }
    }
}
