#pragma once

#include "UMy.h"

#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <QVariantList>

#include <memory>

// A folder of the test's own, standing in for the executable's folder: it holds a fresh copy
// of the empty database (or none) and nothing else until the test writes there.
class TestFolder {
public:
    enum DbKind { EmptyDb, ShippedDb, NoDb };
    explicit TestFolder(DbKind kind = EmptyDb);
    ~TestFolder();
    QString Path() const; // with a trailing separator
    QString File(const QString &name) const;

private:
    std::unique_ptr<QTemporaryDir> fDir;
};

// Runs one statement on a connection of its own (outside DM) and returns the first column
// of every row; for seeding and checking a test database.
QVariantList SqlColumn(const QString &dbFile, const QString &sql, const QVariantList &params = {});
void SqlExec(const QString &dbFile, const QString &sql, const QVariantList &params = {});

// The data module DM on a folder of the test's own, as the program has it before its windows
// open: for the core parts tested without windows. DM goes with the fixture.
class DataFixture {
public:
    explicit DataFixture(TestFolder::DbKind kind = TestFolder::EmptyDb);
    ~DataFixture();
    DataFixture(const DataFixture &) = delete;
    DataFixture &operator=(const DataFixture &) = delete;
    // The database file.
    QString Db() const;
    TestFolder folder;
};

// Entries of the ration at a time of day ("HH:mm") with these kcal and Б, Ж, У: `grams` grams
// of product `prod`, or `count` portions of its measure `mera` weighing `grams` in all.
TRacionItem GramsEntry(const char *hhmm, qint32 prod, qint32 grams, const TNutrients &values = {});
TRacionItem PortionsEntry(const char *hhmm, qint32 prod, qint32 mera, double count, qint32 grams,
                          const TNutrients &values = {});
