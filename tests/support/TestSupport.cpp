/*
 * Fixtures for tests without windows: a temporary folder that is handed to SetAppDir, with a copy
 * of the empty or shipped database or no database. The folder also takes the data module DM, as
 * DataFixture creates and deletes it. Side queries run on their own SQLite connection, and ration
 * entries are built with set times and nutrients.
 */
#include "TestSupport.h"

#include "Paths.h"
#include "UDM.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <stdexcept>

TestFolder::TestFolder(DbKind kind) : fDir(std::make_unique<QTemporaryDir>())
{
    // Throws instead of running on without a folder; a constructor cannot return a failure.
    if (!fDir->isValid())
        throw std::runtime_error("no temporary folder");
    if (kind != NoDb) {
        const QString source =
            QString::fromUtf8(kind == EmptyDb ? SYTOMIR_EMPTY_DB : SYTOMIR_SHIPPED_DB);
        if (!QFile::copy(source, File("KKAL.mdb")))
            throw std::runtime_error("cannot copy the test database");
        // Makes the copy readable and writable by its owner only, whatever permission bits the
        // source file has, so tests can write to the database.
        QFile(File("KKAL.mdb")).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    SetAppDir(fDir->path());
}

TestFolder::~TestFolder()
{
    // Runs before the member fDir is destroyed, so SetAppDir is reset while the temporary folder
    // still exists.
    SetAppDir(QString());
}

QString TestFolder::Path() const
{
    return fDir->path() + QLatin1Char('/');
}

QString TestFolder::File(const QString &name) const
{
    return Path() + name;
}

namespace {

QVariantList Run(const QString &dbFile, const QString &sql, const QVariantList &params)
{
    QVariantList result;
    // There is one fixed connection name, so calls cannot overlap; each call adds the connection
    // and removes it again.
    const QString name = QStringLiteral("test-side-connection");
    // The connection goes also when the statement fails.
    const struct Remove {
        QString name;
        ~Remove() { QSqlDatabase::removeDatabase(name); }
    } remove{name};
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(dbFile);
        if (!db.open())
            throw std::runtime_error(db.lastError().text().toStdString());
        QSqlQuery q(db);
        if (!q.prepare(sql))
            throw std::runtime_error(q.lastError().text().toStdString());
        for (const QVariant &p : params)
            q.addBindValue(p);
        if (!q.exec())
            throw std::runtime_error(q.lastError().text().toStdString());
        // Only column 0 of each row is kept. A statement that returns no rows gives an empty list.
        while (q.next())
            result.append(q.value(0));
    }
    return result;
}

} // namespace

QVariantList SqlColumn(const QString &dbFile, const QString &sql, const QVariantList &params)
{
    return Run(dbFile, sql, params);
}

void SqlExec(const QString &dbFile, const QString &sql, const QVariantList &params)
{
    Run(dbFile, sql, params);
}

DataFixture::DataFixture(TestFolder::DbKind kind) : folder(kind)
{
    // Assigns the global DM after the folder exists. The destructor deletes it and sets it to
    // null, so no later test sees a dangling module.
    DM = new TDM;
}

DataFixture::~DataFixture()
{
    delete DM;
    DM = nullptr;
}

QString DataFixture::Db() const
{
    return folder.File(QStringLiteral("KKAL.mdb"));
}

TRacionItem GramsEntry(const char *hhmm, qint32 prod, qint32 grams, const TNutrients &values)
{
    TRacionItem x;
    // The time is parsed with the "HH:mm" format, for example "08:30", and then passed to VremyOf.
    x.vremy = VremyOf(QTime::fromString(QString::fromLatin1(hhmm), QStringLiteral("HH:mm")));
    x.id_prod = prod;
    // flag is true for an entry given in grams; PortionsEntry sets it to false and fills in the
    // measure and the count.
    x.flag = true;
    x.g = grams;
    x.kkal = values.kkal;
    x.bel = values.bel;
    x.zir = values.zir;
    x.ugl = values.ugl;
    return x;
}

TRacionItem PortionsEntry(const char *hhmm, qint32 prod, qint32 mera, double count, qint32 grams,
                          const TNutrients &values)
{
    TRacionItem x = GramsEntry(hhmm, prod, grams, values);
    x.flag = false;
    x.id_porc = mera;
    x.kol_porc = count;
    return x;
}
