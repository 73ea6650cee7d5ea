#pragma once

#include <QString>
#include <QStringList>

struct sqlite3;

// A connection of its own on a database file, beside the program's connection: copies are
// read, checked and written through it without touching what the program holds open.
// Failures are EBackupError with the engine's text under a Russian line naming the file.
class TSideDb {
public:
    // `flags` as the engine's open takes them; a missing file is never created unless they
    // say so.
    TSideDb(const QString &file, int flags);
    ~TSideDb();
    TSideDb(const TSideDb &) = delete;
    TSideDb &operator=(const TSideDb &) = delete;

    sqlite3 *Handle() const { return fDb; }
    // The first column of every row of a statement without parameters, as text.
    QStringList Column(const char *sql) const;
    qint64 Count(const char *sql) const;
    // The file holds the program's tables with the columns the program reads; EBackupError
    // saying the file is not a database of the program otherwise.
    void CheckProgramTables() const;
    // Days recorded in the diary; 0 for a file made before the diary had tables.
    qint64 DiaryDays() const;

private:
    [[noreturn]] void Fail(int code) const;

    QString fFile;
    sqlite3 *fDb = nullptr;
};

// Copies the database `source` into `destination` (a file that must not exist yet) through
// the engine's online backup: a database in use is copied as one consistent state.
void OnlineCopy(const QString &source, const QString &destination);
