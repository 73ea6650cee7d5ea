#pragma once

// The raw twins: the statements an operation runs, straight through the sqlite3 C API on the
// same file, as the limit the program is measured against. Each statement is prepared once,
// every row is stepped and the columns the program reads are read; nothing else is done.
//
//   static void BM_Something_Raw(benchmark::State &state)
//   {
//       BenchFolder folder;
//       RawDb db(folder);
//       RawStmt s = db.Prepare("SELECT naim_prod FROM tab_prod WHERE id_prod=?");
//       for (auto _ : state) { s.Bind(1, 7); s.Walk({RawText}); }
//   }

#include <sqlite3.h>

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <vector>

class BenchFolder;

// How a raw twin reads a column: as the program's reader takes it.
enum RawColumn { RawInt, RawDouble, RawText, RawSkip };

class RawStmt {
public:
    RawStmt(sqlite3 *db, const char *sql);
    ~RawStmt();
    RawStmt(RawStmt &&other) noexcept;
    RawStmt(const RawStmt &) = delete;
    RawStmt &operator=(const RawStmt &) = delete;
    RawStmt &operator=(RawStmt &&) = delete;

    void Bind(int index, qint64 value);
    void Bind(int index, double value);
    void Bind(int index, const QByteArray &utf8);
    void BindNull(int index);
    // Steps every row, reading column i as columns[i] says; returns the number of rows. The
    // statement is reset afterwards, its bound values kept.
    int Walk(std::initializer_list<RawColumn> columns = {});
    // The first column of every row as integers; the statement is reset.
    std::vector<qint64> Keys();
    // Steps every row as Walk() does and keeps the columns as the texts a list shows: whole
    // numbers as they are, fractions with one decimal; RawSkip columns are left out.
    QList<QStringList> Texts(std::initializer_list<RawColumn> columns);

private:
    sqlite3_stmt *fStmt = nullptr;
};

// A connection of its own on the bench folder's KKAL.mdb, with the page cache the program
// gives its connection (TConnection::PageCacheKiB).
class RawDb {
public:
    explicit RawDb(const BenchFolder &folder);
    ~RawDb();
    RawDb(const RawDb &) = delete;
    RawDb &operator=(const RawDb &) = delete;

    sqlite3 *Handle() const { return fDb; }
    RawStmt Prepare(const char *sql) const { return RawStmt(fDb, sql); }
    void Exec(const char *sql) const;
    // The first column of every row of a statement, as integers.
    std::vector<qint64> Column(const char *sql) const;

private:
    sqlite3 *fDb = nullptr;
};

// The keys the 1 000-entry ration of BenchRation1000 names, as the raw twins look them up.
struct RawRationKeys {
    std::vector<qint64> products; // each once, in the order of the entries
    std::vector<qint64> measures; // the portion entries' measures, each once
};
RawRationKeys RawRation1000Keys(const RawDb &db);
// Keys as the program binds a set of them: a JSON array, each key once in ascending order.
QByteArray RawKeyList(std::vector<qint64> keys);
