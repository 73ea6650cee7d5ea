#include "UDM.h"

#include "DbErrors.h"
#include "Errors.h"
#include "Paths.h"
#include "UnicodeLike.h"

#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QUrl>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>

TDM *DM = nullptr;

namespace {

// Stamps shared by every connection, on any thread, so that no two connections ever show the
// same one.
quint64 NextStamp()
{
    // The counter starts at 0 and is incremented before it is returned, so the first stamp is 1
    // and 0 is never handed out.
    static std::atomic<quint64> stamp = 0;
    return ++stamp;
}

// The engine's refusal as the user reads it: what failed, in Russian, naming the file, then the
// engine's own text.
EDatabaseError EngineError(sqlite3 *db, int code)
{
    // The engine may give no file name, and then the message names an empty one.
    const char *file = sqlite3_db_filename(db, "main");
    return EDatabaseError(DatabaseErrorText(code, QString::fromUtf8(sqlite3_errmsg(db)).trimmed(),
                                            QString::fromUtf8(file ? file : "")));
}

// Statements kept compiled; the program has fewer texts than this.
constexpr std::size_t KeptStatements = 128;

// Catalogue rows remembered as written; more at once (a big group deleted) is read anew.
constexpr qsizetype KeptCatalogueWrites = 4096;

// mExec steps to the end and counts changed rows, mOpen reads every row into memory, and mForward
// steps only the first row and leaves the rest to Next().
enum TMode { mExec, mOpen, mForward };

// A value as the engine stores it: whole numbers and Booleans as integers, texts as texts.
void BindValue(sqlite3_stmt *s, int index, const QVariant &value)
{
    // A null value binds NULL whatever its type, so a null integer never becomes 0.
    if (value.isNull()) {
        sqlite3_bind_null(s, index);
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        sqlite3_bind_int64(s, index, value.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(s, index, value.toDouble());
        break;
    case QMetaType::QString: {
        // A null text is NULL, as Qt's driver binds it; an empty one is "".
        const auto *text = static_cast<const QString *>(value.constData());
        if (text->isNull())
            sqlite3_bind_null(s, index);
        else
            sqlite3_bind_text16(s, index, text->utf16(), int(text->size() * sizeof(QChar)),
                                SQLITE_TRANSIENT);
        break;
    }
    case QMetaType::QByteArray: {
        const auto *bytes = static_cast<const QByteArray *>(value.constData());
        if (bytes->isNull())
            sqlite3_bind_null(s, index);
        else
            sqlite3_bind_blob(s, index, bytes->constData(), int(bytes->size()), SQLITE_TRANSIENT);
        break;
    }
    // Any other type, such as a date, is bound as its Qt text in UTF-8.
    default: {
        const QByteArray text = value.toString().toUtf8();
        sqlite3_bind_text(s, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        break;
    }
    }
}

// A column of the current row as Qt's SQLite driver gives it: a whole number as qlonglong, a
// NULL as a null text.
QVariant ColumnValue(sqlite3_stmt *s, int column)
{
    // The switch uses the type of the value stored in this row, not the column's declared type.
    switch (sqlite3_column_type(s, column)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(s, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(s, column));
    case SQLITE_TEXT:
        return QVariant(
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(s, column)),
                              sqlite3_column_bytes(s, column)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(s, column)),
                                   sqlite3_column_bytes(s, column)));
    default:
        return QVariant(QMetaType::fromType<QString>());
    }
}

// Steps a statement; throws the engine's text when the step fails, with the statement reset.
bool StepRow(sqlite3_stmt *s)
{
    const int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // The message is read before the reset, while it still describes the step that failed.
    const EDatabaseError error = EngineError(sqlite3_db_handle(s), rc);
    sqlite3_reset(s);
    throw error;
}

} // namespace

// --- TStatement ----------------------------------------------------------------------------

TStatement::TStatement(TConnection &connection, sqlite3 *db, const QString &sql)
    : fConnection(connection)
{
    const int rc = sqlite3_prepare16_v3(db, sql.utf16(), int(sql.size() * sizeof(QChar)),
                                        SQLITE_PREPARE_PERSISTENT, &fStmt, nullptr);
    // On failure the handle is finalized and the error thrown before the object joins fLive. The
    // constructor does not complete, so no destructor runs for it.
    if (rc != SQLITE_OK) {
        const EDatabaseError error = EngineError(db, rc);
        sqlite3_finalize(fStmt);
        throw error;
    }
    // Registering here lets Close() finalize this statement even while a query still holds a
    // shared pointer to it.
    fConnection.fLive.insert(this);
    const int params = sqlite3_bind_parameter_count(fStmt);
    for (int i = 1; i <= params; ++i) {
        const char *name = sqlite3_bind_parameter_name(fStmt, i);
        // The engine gives the name with its leading colon, which is dropped. An unnamed "?"
        // parameter has no name and is stored as an empty text.
        fParams.append(name ? QString::fromUtf8(name + 1).toLower() : QString());
        // The engine keeps ":Id" and ":ID" as separate parameters. Both become "id" here: at i =
        // 2, indexOf finds the first one at 0, which is below 1, so fTwins is set.
        fTwins = fTwins || (!fParams.last().isEmpty() && fParams.indexOf(fParams.last()) < i - 1);
    }
    const int columns = sqlite3_column_count(fStmt);
    for (int i = 0; i < columns; ++i)
        fColumns.append(QString::fromUtf8(sqlite3_column_name(fStmt, i)).toLower());
}

TStatement::~TStatement()
{
    Finalize();
}

void TStatement::Finalize()
{
    if (!fStmt)
        return;
    sqlite3_finalize(fStmt);
    fStmt = nullptr;
    fConnection.fLive.erase(this);
}

// index counts from 1, and the scan covers only the positions after it. With parameters ["id",
// "x", "id"], Twins(1) gives [3], so binding the first occurrence, the one ParamIndex finds, fills
// all of them.
QList<int> TStatement::Twins(int index) const
{
    QList<int> twins;
    if (fTwins)
        for (int i = index; i < fParams.size(); ++i)
            if (fParams.at(i) == fParams.at(index - 1))
                twins.append(i + 1);
    return twins;
}

int TStatement::ParamIndex(const QString &name) const
{
    for (int i = 0; i < fParams.size(); ++i)
        if (fParams.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i + 1;
    return 0;
}

// --- TConnection ---------------------------------------------------------------------------

TConnection::TConnection()
    : fCatalogueStamp(NextStamp()), fNamesStamp(NextStamp()), fWritesFrom(fCatalogueStamp)
{
    static std::atomic<int> counter = 0;
    // Each object gets its own numbered name in Qt's connection registry, so several connections
    // can coexist.
    fName = QStringLiteral("ADOTrans%1").arg(++counter);
}

TConnection::~TConnection()
{
    // The connection is closed before its name is removed from Qt's registry.
    Close();
    QSqlDatabase::removeDatabase(fName);
}

void TConnection::SetDatabaseFile(const QString &path, TAccess access)
{
    // The new file is opened only when a statement next needs it.
    Close();
    fFile = path;
    fAccess = access;
    ForgetCatalogueWrites();
}

// Runs for every insert, update or delete on the handle, and the kind of write is ignored. A
// tab_prod row moves both stamps, a tab_grup row only the catalogue stamp, and a tab_mera row only
// the names stamp.
void TConnection::RowWritten(void *connection, int, const char *, const char *table, qint64 rowid)
{
    auto *c = static_cast<TConnection *>(connection);
    const bool prod = qstricmp(table, "tab_prod") == 0;
    if (prod || qstricmp(table, "tab_grup") == 0) {
        c->fCatalogueStamp = NextStamp();
        c->fCatalogueUncommitted = true;
        // Once 4096 writes are kept, the next one clears the list and moves fWritesFrom, so every
        // earlier stamp gets false from CatalogueWritesSince.
        if (c->fCatalogueWrites.size() < KeptCatalogueWrites)
            c->fCatalogueWrites.append({c->fCatalogueStamp, {QByteArray(table), rowid}});
        else
            c->ForgetCatalogueWrites();
    }
    if (prod || qstricmp(table, "tab_mera") == 0)
        c->fNamesStamp = NextStamp();
}

int TConnection::Committed(void *connection)
{
    static_cast<TConnection *>(connection)->fCatalogueUncommitted = false;
    // Returning 0 lets the commit go ahead; a nonzero value would turn it into a rollback.
    return 0;
}

void TConnection::RolledBack(void *connection)
{
    // The rows that come back are not announced: what was read of them is no longer so.
    auto *c = static_cast<TConnection *>(connection);
    if (c->fCatalogueUncommitted)
        c->ForgetCatalogueWrites();
    // The names stamp moves on any rollback, because the hook does not say which rows came back.
    c->fNamesStamp = NextStamp();
}

void TConnection::ForgetCatalogueWrites()
{
    // Both values get the same fresh stamp, so asking with the current stamp right away yields
    // true and an empty list.
    fCatalogueStamp = fWritesFrom = NextStamp();
    fCatalogueWrites.clear();
}

bool TConnection::CatalogueWritesSince(quint64 since, QList<TRowWrite> &writes)
{
    CheckDataVersion();
    writes.clear();
    // Suppose fWritesFrom is 9 and the kept writes carry 10, 11 and 12. Asking with 9 gives all
    // three rows.
    if (since == fWritesFrom) {
        for (const auto &w : std::as_const(fCatalogueWrites))
            writes.append(w.second);
        return true;
    }
    // Stamps only grow, so the list is sorted by stamp. Asking with 11 finds that entry and
    // returns only the row stamped 12. Asking with 8, or with a stamp from another connection,
    // finds none and gives false.
    const auto at = std::lower_bound(fCatalogueWrites.cbegin(), fCatalogueWrites.cend(), since,
                                     [](const auto &w, quint64 s) { return w.first < s; });
    if (at == fCatalogueWrites.cend() || at->first != since)
        return false;
    for (auto w = at + 1; w != fCatalogueWrites.cend(); ++w)
        writes.append(w->second);
    return true;
}

bool TConnection::Connected() const
{
    return fHandle != nullptr;
}

int TConnection::PageCacheKiB(qint64 fileBytes)
{
    // The engine's own default is 2 MiB; a catalogue of 100 000 products is about 35 MiB.
    // Pages are cached only as they are read, so the bound is what a long session may hold.
    const qint64 kib = fileBytes / 1024 + 1024;
    // A 5 MiB file gives 5120 + 1024 = 6144 KiB. An empty or missing file gives 1024, which is
    // raised to 2048. A 35 MiB file gives 36864, which is capped at 16384.
    return int(std::clamp<qint64>(kib, 2048, 16384));
}

QSqlDatabase TConnection::Db()
{
    if (!QSqlDatabase::contains(fName))
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), fName);
    // Passing false looks the connection up without opening it.
    QSqlDatabase db = QSqlDatabase::database(fName, false);
    if (db.isOpen())
        return db;
    // An invalid object means the QSQLITE driver could not be loaded.
    if (!db.isValid())
        throw EDatabaseError(QStringLiteral("Driver not loaded: QSQLITE"));
    // mode=rw: a missing file is an error, never a new empty database.
    db.setDatabaseName(
        QUrl::fromLocalFile(fFile).toString(QUrl::FullyEncoded) +
        (fAccess == TAccess::ReadOnly ? QStringLiteral("?mode=ro") : QStringLiteral("?mode=rw")));
    // A file another program holds locked is waited for about a second, no longer: the window
    // stays frozen while a statement waits.
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=1000"));
    if (!db.open())
        throw Error(db.lastError());
    const QVariant handle = db.driver()->handle();
    // The raw handle is needed for every statement, so a driver that does not expose a sqlite3* is
    // closed and refused.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) {
        db.close();
        throw EDatabaseError(QStringLiteral("Driver not loaded: QSQLITE"));
    }
    fHandle = *static_cast<sqlite3 *const *>(handle.constData());
    RegisterUnicodeLike(fHandle);
    // The hooks carry this object as their context, so they must be removed with the handle, which
    // Close() does, before the object goes away.
    sqlite3_update_hook(fHandle, &TConnection::RowWritten, this);
    sqlite3_commit_hook(fHandle, &TConnection::Committed, this);
    sqlite3_rollback_hook(fHandle, &TConnection::RolledBack, this);
    // A negative cache_size is read by the engine as KiB. fHandle is already set here, so this
    // Execute does not reopen the connection.
    Execute(QStringLiteral("PRAGMA cache_size=-%1").arg(PageCacheKiB(QFileInfo(fFile).size())));
    // An older file gets the tables it lacks before any statement of the program runs on it;
    // a read-only connection leaves that to the program's own, which opened the file first.
    if (fAccess == TAccess::ReadWrite)
        fSchema = OpenSchema(fHandle, fFile);
    return db;
}

EDatabaseError TConnection::Error(const QSqlError &error) const
{
    return EDatabaseError(DatabaseErrorText(error, fFile));
}

sqlite3 *TConnection::Handle()
{
    if (!fHandle)
        Db();
    return fHandle;
}

std::shared_ptr<TStatement> TConnection::Prepared(const QString &sql)
{
    sqlite3 *db = Handle();
    const auto found = fByText.find(sql);
    if (found != fByText.end()) {
        const std::shared_ptr<TStatement> kept = found->second->second;
        // A statement that a forward walk is stepping cannot be reset. The caller gets an uncached
        // copy that lives only as long as its pointer.
        if (kept->busy)
            return std::make_shared<TStatement>(*this, db, sql);
        // Splicing keeps the list iterators valid, so the map entry needs no change.
        fRecent.splice(fRecent.begin(), fRecent, found->second);
        return kept;
    }
    auto made = std::make_shared<TStatement>(*this, db, sql);
    if (fRecent.size() >= KeptStatements) {
        // The least recently used text goes; a walk still reading it keeps it alive.
        fByText.erase(fRecent.back().first);
        fRecent.pop_back();
    }
    fRecent.emplace_front(sql, made);
    fByText.emplace(sql, fRecent.begin());
    return made;
}

void TConnection::Close()
{
    // The driver cannot close a connection whose statements still live.
    fByText.clear();
    fRecent.clear();
    // The loop walks a copy because Finalize() erases from fLive.
    for (TStatement *s : std::unordered_set<TStatement *>(fLive))
        s->Finalize();
    if (QSqlDatabase::contains(fName)) {
        QSqlDatabase db = QSqlDatabase::database(fName, false);
        db.close();
    }
    fHandle = nullptr;
    fInTransaction = false;
    // Both stamps move on close, since the next open may be a different file.
    fNamesStamp = NextStamp();
    ForgetCatalogueWrites();
}

// fDataVersion starts at -1, so the first check always moves both stamps.
void TConnection::CheckDataVersion()
{
    // Another connection's commit shows only in the file's data version.
    std::shared_ptr<TStatement> s = Prepared(QStringLiteral("PRAGMA data_version"));
    StepRow(s->Handle());
    const qint64 version = sqlite3_column_int64(s->Handle(), 0);
    sqlite3_reset(s->Handle());
    // Only another connection's commit changes this value, so writes through this connection do
    // not reach this branch.
    if (version != fDataVersion) {
        fDataVersion = version;
        fNamesStamp = NextStamp();
        ForgetCatalogueWrites();
    }
}

quint64 TConnection::CurrentCatalogueStamp()
{
    CheckDataVersion();
    return fCatalogueStamp;
}

quint64 TConnection::NamesStamp()
{
    CheckDataVersion();
    return fNamesStamp;
}

void TConnection::Execute(const QString &sql)
{
    const std::shared_ptr<TStatement> s = Prepared(sql);
    while (StepRow(s->Handle())) {
    }
    // The reset lets the cached statement run again and ends its read.
    sqlite3_reset(s->Handle());
}

void TConnection::BeginTrans()
{
    Execute(QStringLiteral("BEGIN"));
    fInTransaction = true;
}

void TConnection::CommitTrans()
{
    Execute(QStringLiteral("COMMIT"));
    // The flag is cleared only after COMMIT succeeds. If COMMIT throws, TTransaction's destructor
    // still sees an open transaction and rolls it back.
    fInTransaction = false;
}

void TConnection::RollbackTrans()
{
    // The flag is cleared first, so a failing ROLLBACK leaves no transaction marked open for the
    // destructor to retry.
    fInTransaction = false;
    Execute(QStringLiteral("ROLLBACK"));
}

// --- TTransaction --------------------------------------------------------------------------

TTransaction::TTransaction(TConnection &connection) : fConnection(connection)
{
    fConnection.BeginTrans();
}

TTransaction::~TTransaction()
{
    // Close() clears the flag, so a transaction already ended by a closed connection is not rolled
    // back again.
    if (fDone || !fConnection.InTransaction())
        return;
    try {
        fConnection.RollbackTrans();
    } catch (const EAppError &) {
        // The error that brought us here is the one the user must see.
    }
}

void TTransaction::Commit()
{
    fConnection.CommitTrans();
    // fDone is set only after the commit succeeds; a commit that throws still gets rolled back.
    fDone = true;
}

// --- TQuery --------------------------------------------------------------------------------

TQuery::~TQuery()
{
    Close();
}

void TQuery::SetSQL(const QString &text)
{
    Close();
    // The same text keeps its statement and its parameter positions, and only the values are
    // forgotten.
    if (text != fSQL) {
        fSQL = text;
        fParams.clear();
        fStmt.reset();
    }
    for (TParam &p : fParams) {
        p.bound = false;
        p.value = QVariant();
    }
    fNextParam = 0;
}

void TQuery::Bind(const QString &name, const QVariant &value)
{
    // Callers bind the same names in the same order each time they run a text.
    int k = fNextParam;
    // The fast path expects the next name in order and compares exactly. Otherwise a
    // case-insensitive search runs, and an unknown name is appended with index -1, to be resolved
    // by the next run.
    if (k >= fParams.size() || fParams[k].name != name) {
        k = 0;
        while (k < fParams.size() && fParams[k].name.compare(name, Qt::CaseInsensitive) != 0)
            ++k;
        if (k == fParams.size())
            fParams.append({name, QVariant(), -1, false});
    }
    fParams[k].value = value;
    fParams[k].bound = true;
    fNextParam = k + 1;
}

void TQuery::Close()
{
    if (fWalk) {
        if (sqlite3_stmt *s = fWalk->Handle())
            sqlite3_reset(s);
        // Clearing busy lets Prepared() and other queries reuse the cached statement.
        fWalk->busy = false;
        fWalk.reset();
    }
    fActive = false;
    fForward = false;
    fCells.clear();
    fNames.clear();
    fColumns = 0;
    fRows = 0;
    fPos = 0;
    fEmpty = true;
    fEof = true;
}

void TQuery::Open()
{
    Run(mOpen);
}

void TQuery::OpenForward()
{
    Run(mForward);
}

void TQuery::ExecSQL()
{
    Run(mExec);
}

void TQuery::Run(int mode)
{
    Close();
    // A statement finalized by a closed connection, or walked by another query meanwhile, is
    // fetched anew.
    if (!fStmt || !fStmt->Handle() || fStmt->busy)
        fStmt = fConnection.Prepared(fSQL);
    std::shared_ptr<TStatement> st = fStmt;
    sqlite3_stmt *s = st->Handle();
    // Old bindings are cleared, so a parameter not bound for this run is NULL rather than the
    // previous value.
    sqlite3_clear_bindings(s);
    for (TParam &p : fParams) {
        // A position is looked up once per text; 0 means the text lacks the name, and that value
        // is skipped.
        if (p.index < 0)
            p.index = st->ParamIndex(p.name);
        if (p.bound && p.index > 0) {
            BindValue(s, p.index, p.value);
            for (const int twin : st->Twins(p.index))
                BindValue(s, twin, p.value);
        }
    }
    if (mode == mExec) {
        while (StepRow(s)) {
        }
        sqlite3_reset(s);
        fRowsAffected = sqlite3_changes(sqlite3_db_handle(s));
        return;
    }
    fNames = st->Columns();
    fColumns = int(fNames.size());
    fActive = true;
    if (mode == mForward) {
        fForward = true;
        // The first row is stepped now so that Eof() and IsEmpty() are known at once. An empty
        // result is reset straight away and never marked busy.
        fEof = !StepRow(s);
        fEmpty = fEof;
        if (fEof) {
            sqlite3_reset(s);
        } else {
            st->busy = true;
            fWalk = std::move(st);
        }
        return;
    }
    // The statement stays compiled; resetting it releases the engine's read lock.
    struct Finish {
        sqlite3_stmt *s;
        // The reset also runs when StepRow throws halfway through the rows.
        ~Finish() { sqlite3_reset(s); }
    } finish{s};
    while (StepRow(s)) {
        for (int i = 0; i < fColumns; ++i)
            fCells.append(ColumnValue(s, i));
        ++fRows;
    }
    fEmpty = fRows == 0;
    fEof = fEmpty;
}

int TQuery::RecordCount() const
{
    if (fForward)
        throw EDatabaseError(QStringLiteral("Operation not supported on a unidirectional dataset"));
    return fRows;
}

bool TQuery::Eof() const
{
    return fEof;
}

void TQuery::First()
{
    if (fForward) {
        // A forward walk cannot go back, so First() throws once the walk has moved past the first
        // row.
        if (fPos != 0)
            throw EDatabaseError(
                QStringLiteral("Operation not supported on a unidirectional dataset"));
        return;
    }
    fPos = 0;
    fEof = fRows == 0;
}

void TQuery::Next()
{
    if (fEof)
        return;
    ++fPos;
    if (!fForward) {
        fEof = fPos >= fRows;
        return;
    }
    // This throws when Close() on the connection finalized the statement during the walk.
    CheckRow(0);
    if (!StepRow(fWalk->Handle())) {
        // The end: the engine lets go of the result at once.
        sqlite3_reset(fWalk->Handle());
        fWalk->busy = false;
        fWalk.reset();
        fEof = true;
    }
}

void TQuery::CheckRow(int index) const
{
    // fEof is tested first; at the end of a forward walk fWalk has already been released.
    if (fEof || index < 0 || index >= fColumns)
        throw EDatabaseError(QStringLiteral("Field index out of range"));
    if (fForward && !fWalk->Handle())
        throw EDatabaseError(QStringLiteral("The connection was closed during the walk"));
}

QVariant TQuery::Field(int index) const
{
    CheckRow(index);
    if (fForward)
        return ColumnValue(fWalk->Handle(), index);
    return fCells.at(fPos * fColumns + index);
}

qint64 TQuery::FieldInt(int index) const
{
    CheckRow(index);
    if (fForward)
        return sqlite3_column_int64(fWalk->Handle(), index);
    return fCells.at(fPos * fColumns + index).toLongLong();
}

double TQuery::FieldDouble(int index) const
{
    CheckRow(index);
    if (fForward)
        return sqlite3_column_double(fWalk->Handle(), index);
    return fCells.at(fPos * fColumns + index).toDouble();
}

QString TQuery::FieldText(int index) const
{
    CheckRow(index);
    if (!fForward)
        return fCells.at(fPos * fColumns + index).toString();
    sqlite3_stmt *s = fWalk->Handle();
    // NULL is checked separately so that it gives a null text, as ColumnValue does.
    if (sqlite3_column_type(s, index) == SQLITE_NULL)
        return QString();
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(s, index));
    return QString::fromUtf8(text, sqlite3_column_bytes(s, index));
}

QByteArrayView TQuery::FieldUtf8(int index) const
{
    CheckRow(index);
    // An Open() result holds QVariant copies with no engine bytes to point into.
    if (!fForward)
        throw EDatabaseError(QStringLiteral("Operation not supported on a bidirectional dataset"));
    sqlite3_stmt *s = fWalk->Handle();
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(s, index));
    // The view points into the engine's buffer, which the next step or reset invalidates.
    return QByteArrayView(text, sqlite3_column_bytes(s, index));
}

int TQuery::FieldIndex(const QString &name) const
{
    // The names are stored in lower case, but the comparison still ignores case.
    for (int i = 0; i < fNames.size(); ++i)
        if (fNames.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant TQuery::FieldByName(const QString &name) const
{
    const int i = FieldIndex(name);
    if (i < 0)
        throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(name));
    return Field(i);
}

// --- TDM -----------------------------------------------------------------------------------

TDM::TDM()
{
    DataModuleCreate();
}

void TDM::DataModuleCreate()
{
    // The file is only recorded here, with read-write access; it opens when the first statement
    // needs it.
    ADOTrans.SetDatabaseFile(AppDir() + QStringLiteral("KKAL.mdb"));
}
