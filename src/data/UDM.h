#pragma once

#include "Schema.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <QVariant>
#include <QVector>

#include <list>
#include <memory>
#include <unordered_map>
#include <unordered_set>

struct sqlite3;
struct sqlite3_stmt;
class TConnection;

// One compiled statement on the connection's engine handle, with what is learnt once per text:
// its parameters' names and its columns' names.
class TStatement {
public:
    TStatement(TConnection &connection, sqlite3 *db, const QString &sql);
    ~TStatement();
    TStatement(const TStatement &) = delete;
    TStatement &operator=(const TStatement &) = delete;

    // Null once the connection has closed.
    sqlite3_stmt *Handle() const { return fStmt; }
    // Position (from 1) of the parameter with this name, written ":name" in the text, in any
    // letter case; 0 when the text has none.
    int ParamIndex(const QString &name) const;
    // Further positions of the parameter at `index`, written in another letter case.
    QList<int> Twins(int index) const;
    // Column names in lower case.
    const QStringList &Columns() const { return fColumns; }
    // A walk row by row is reading it; nobody else may run it meanwhile.
    bool busy = false;

private:
    friend class TConnection;
    void Finalize();

    TConnection &fConnection;
    sqlite3_stmt *fStmt = nullptr;
    QStringList fParams; // by position from 1, without the colon, in lower case
    bool fTwins = false; // one name written in two letter cases
    QStringList fColumns;
};

class EDatabaseError;
class QSqlError;

// The database connection. It is not opened until the first statement needs it, and it
// refuses to create a missing database file. Qt's QSQLITE driver opens and closes it; the
// statements run on the driver's own engine handle, compiled once per text and kept. A
// connection is used by the thread that opened it only; another thread opens one of its own on
// the same file, read-only when it only reads (it then leaves bringing an older file up to date
// to the program's connection).
class TConnection {
public:
    enum class TAccess { ReadWrite, ReadOnly };

    TConnection();
    ~TConnection();
    TConnection(const TConnection &) = delete;
    TConnection &operator=(const TConnection &) = delete;

    void SetDatabaseFile(const QString &path, TAccess access = TAccess::ReadWrite);
    const QString &DatabaseFile() const { return fFile; }
    // The open connection; opens it first if needed, EDatabaseError when that fails.
    QSqlDatabase Db();
    // The open connection's engine handle.
    sqlite3 *Handle();
    bool Connected() const;
    void Close();
    // The file's layout as found when the connection opened, an older one brought up to date.
    const TSchemaState &Schema() const { return fSchema; }

    // The error to raise for a failure the engine reported on this connection: the engine's
    // text under a line that names the database file.
    EDatabaseError Error(const QSqlError &error) const;

    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    bool InTransaction() const { return fInTransaction; }

    // The compiled statement for this text. The most recently used texts stay compiled: the
    // ration's and the catalogue's statements run over and over with other values. A text
    // whose statement is being walked gets a fresh one.
    std::shared_ptr<TStatement> Prepared(const QString &sql);

    // Changes whenever a row of the catalogue (tab_prod, tab_grup) is written through this
    // connection, and differs between connections: what was read from the catalogue under one
    // stamp is still valid while the stamp stays.
    quint64 CatalogueStamp() const { return fCatalogueStamp; }
    // The stamp once another connection's commit is taken note of: every catalogue row that was
    // committed to the file before it was given is counted in it. Opens the connection.
    quint64 CurrentCatalogueStamp();
    // A row written: its table as the statement named it, and its key.
    struct TRowWrite {
        QByteArray table;
        qint64 rowid = 0;
    };
    // The catalogue's rows written through this connection since it gave the stamp `since`, in
    // the order written (a row may come more than once; what it holds now is what counts).
    // False when that cannot be told: the stamp is not this connection's, too many rows were
    // written since, a transaction that wrote catalogue rows was rolled back, or another
    // connection wrote to the file. The caller then reads the catalogue anew. Opens the
    // connection.
    bool CatalogueWritesSince(quint64 since, QList<TRowWrite> &writes);
    // Changes whenever a product's or a measure's row may have been written, through this
    // connection or by any other on the same file: names read under one stamp are still the
    // stored ones while it stays. Opens the connection.
    quint64 NamesStamp();

    // The page cache the connection gets for a database file of this size, in KiB: the whole
    // file up to a bound, so that look-ups spread over a large catalogue find their pages.
    static int PageCacheKiB(qint64 fileBytes);

private:
    friend class TStatement;
    static void RowWritten(void *connection, int op, const char *db, const char *table,
                           qint64 rowid);
    static int Committed(void *connection);
    static void RolledBack(void *connection);
    // Takes note of another connection's commit; the stamps then move on.
    void CheckDataVersion();
    // Forgets which catalogue rows were written: whoever asks reads the catalogue anew.
    void ForgetCatalogueWrites();
    void Execute(const QString &sql);

    QString fName;
    QString fFile;
    TAccess fAccess = TAccess::ReadWrite;
    sqlite3 *fHandle = nullptr;
    quint64 fCatalogueStamp;
    quint64 fNamesStamp;
    qint64 fDataVersion = -1;
    // The catalogue's rows written since the stamp fWritesFrom, each with the stamp it gave.
    QList<std::pair<quint64, TRowWrite>> fCatalogueWrites;
    quint64 fWritesFrom;
    bool fCatalogueUncommitted = false;
    bool fInTransaction = false;
    TSchemaState fSchema;
    using TKept = std::list<std::pair<QString, std::shared_ptr<TStatement>>>;
    TKept fRecent; // most recently used first
    std::unordered_map<QString, TKept::iterator> fByText;
    std::unordered_set<TStatement *> fLive; // every statement not finalized yet
};

// Begins a transaction and rolls it back unless Commit() was reached, so that a handler left
// by an error never leaves half of its rows behind.
class TTransaction {
public:
    explicit TTransaction(TConnection &connection);
    ~TTransaction();
    TTransaction(const TTransaction &) = delete;
    TTransaction &operator=(const TTransaction &) = delete;
    void Commit();

private:
    TConnection &fConnection;
    bool fDone = false;
};

// A statement object: set the text, bind parameters by name, open or execute, walk the rows.
// Open() reads the result whole, so nothing stays pending in the engine and the rows can be
// counted and walked again. OpenForward() is for a caller that walks the result once from the
// first row to the last: each row is read from the engine as the walk reaches it and only the
// columns asked for are converted; the engine keeps the result open until the walk reaches
// the end or the object is closed, given a new text or opened again.
class TQuery {
public:
    explicit TQuery(TConnection &connection) : fConnection(connection) {}
    ~TQuery();
    TQuery(const TQuery &) = delete;
    TQuery &operator=(const TQuery &) = delete;

    // Sets the statement text; closes the previous result and forgets bound values.
    void SetSQL(const QString &text);
    // Binds the parameter written ":name" in the text (any letter case); a name the text does
    // not hold is ignored, a parameter left unbound is NULL.
    void Bind(const QString &name, const QVariant &value);

    void Open();
    void OpenForward();
    void ExecSQL();
    void Close();
    bool Active() const { return fActive; }
    // Rows written by the last ExecSQL.
    int RowsAffected() const { return fRowsAffected; }

    // Not known to a forward walk.
    int RecordCount() const;
    bool IsEmpty() const { return fEmpty; }
    bool Eof() const;
    // Back to the first row; a forward walk can only be there already.
    void First();
    void Next();
    // Column of the current row by 0-based position or by name (any letter case).
    QVariant Field(int index) const;
    QVariant FieldByName(const QString &name) const;
    // Position of the column with this name (any letter case) in the open result; -1 for none.
    int FieldIndex(const QString &name) const;
    // A column of the current row read as a whole number, a fraction or a text (NULL: 0, 0.0,
    // a null text), without a QVariant between.
    qint64 FieldInt(int index) const;
    double FieldDouble(int index) const;
    QString FieldText(int index) const;
    // A text column of a forward walk as the engine keeps it (UTF-8), valid until the walk
    // moves on: for a caller that keeps the bytes and makes text of them only when shown.
    QByteArrayView FieldUtf8(int index) const;

private:
    struct TParam {
        QString name;
        QVariant value;
        int index = -1; // in the statement, from 1; 0 when it holds no such name
        bool bound = false;
    };

    void Run(int mode);
    void CheckRow(int index) const;

    TConnection &fConnection;
    QString fSQL;
    // The names bound to the current text, kept with their positions while the text stays, so
    // that binding the same names again finds them at once.
    QVarLengthArray<TParam, 12> fParams;
    int fNextParam = 0;
    std::shared_ptr<TStatement> fStmt; // the current text's statement, kept between runs
    std::shared_ptr<TStatement> fWalk; // the statement a forward walk reads
    QStringList fNames;
    QVector<QVariant> fCells; // a whole result, row after row
    int fColumns = 0;
    int fRows = 0;
    int fPos = 0;
    int fRowsAffected = 0;
    bool fActive = false;
    bool fForward = false;
    bool fEmpty = true;
    bool fEof = true;
};

// The data module: the connection every statement runs on. Each reader or writer runs its
// statements on a TQuery of its own, so that no result or pending value is shared between
// callers; the connection keeps the compiled statements.
class TDM {
public:
    TDM();
    void DataModuleCreate();

    TConnection ADOTrans;
};

extern TDM *DM;
