#pragma once

#include <QString>

struct sqlite3;

// The layout of the database file. The file says which layout it holds in its user version
// (PRAGMA user_version): files made before the diary hold 0, version 1 adds the diary's
// tables beside the catalogue and the saved rations. A layout only ever grows by new tables,
// so an older file loses nothing when it is brought up to date.
constexpr int SchemaVersion = 1;

// What opening found in the file and what became of it.
struct TSchemaState {
    enum TKind {
        Current,  // the file holds this program's layout
        Upgraded, // it held an older one and was brought up to this one after a backup copy
        Failed,   // it holds an older one that could not be brought up; nothing in it changed
        Newer,    // a later program's layout: this one only reads the diary
        Unknown,  // no version could be read (the file is not open or not a database)
    };
    TKind kind = Unknown;
    int fileVersion = -1;
    // What the user reads for Failed, Newer and Unknown, in Russian.
    QString message;
};

// Brings the database open on `db` (the file `file`) to this program's layout. An older file
// is first copied beside itself (SchemaBackupFile) with the engine's online backup, then gets
// the new tables and the version in one transaction; a failure of either leaves the file as it
// was. A newer file is never touched. Reports instead of raising: the catalogue and the saved
// rations work on whatever the diary's fate.
TSchemaState OpenSchema(sqlite3 *db, const QString &file);

// Where the copy made before upgrading a file of `version` goes: "KKAL.mdb.bak-0" beside it.
QString SchemaBackupFile(const QString &file, int version);
