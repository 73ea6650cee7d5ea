#pragma once

#include "Backups.h"

#include <optional>

class TConnection;

// What keeps the database file from serving the program, in Russian: it cannot be opened, is
// not a database, lacks the program's tables or is shorter than it says. Empty when it serves,
// and for a missing file, which the program reports as it always did. Every start waits for
// it, so it reads no more than the file's head: damage inside the pages is found by the check
// of the day's copy (a third of a second on a catalogue of 100 000 products).
QString DatabaseDamage(const QString &dbFile);

// The newest copy among the copies that holds the program's tables and passes the integrity
// check.
std::optional<TBackupFile> NewestGoodCopy(const QString &dbFile);

// How the database a restore replaces is kept.
enum class TKeep {
    // Among the copies (KeptCopyName); as damaged when it cannot be copied as a database.
    AsCopy,
    // Beside it as "KKAL.mdb.damaged-2026-12-12", byte for byte, with its journal.
    AsDamaged,
};

// Puts a copy of `backup` in the place of the database file, which nobody may hold open. The
// backup is copied and checked beside the database first; only then is the database kept as
// `keep` says, and the checked copy takes its name in one step, so that the database file is
// never missing or half written. Returns where the replaced database was kept (empty when there
// was no file). EBackupError when the backup is not a sound database of this program or the
// database cannot be kept: the database file is then as it was.
QString ReplaceDatabase(const QString &dbFile, const QString &backup, const QDateTime &now,
                        TKeep keep);

// The same for the program's own database while it runs: refused while a transaction is open;
// the connection is closed first, every statement finalized, and the next statement opens the
// restored file the way every file is opened.
QString RestoreDatabase(TConnection &connection, const QString &dbFile, const QString &backup,
                        const QDateTime &now);

// A copy's date as the user reads it: "12.12.2026", "12.12.2026 14:30" when the time is known.
QString CopyDateText(const QDateTime &made, bool timeKnown);
// The question before a restore; it says what becomes of the current ration, which belongs to
// the file being replaced.
QString RestoreQuestion(const TBackupSummary &copy, bool rationEmpty, bool rationSaved);
// What the user reads once the copy took the database's place.
QString RestoredText(const TBackupSummary &copy, const QString &kept);
// The question at start when the database cannot serve and a sound copy exists.
QString DamagedQuestion(const QDate &copyDay);
