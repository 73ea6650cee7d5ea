#include "Schema.h"

#include "DbErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

#include <cstdio>

namespace {

// What each version adds to the one before it, in the words of resources/schema.sql, which
// makes a new file in the latest layout at once.
struct TStep {
    int version;
    const char *sql;
};

const TStep Steps[] = {
    {1, "CREATE TABLE tab_den (\n"
        "    den TEXT PRIMARY KEY,\n"
        "    ves REAL,\n"
        "    zametka VARCHAR(255)\n"
        ");\n"
        "CREATE TABLE tab_den_racion (\n"
        "    id_zap INTEGER PRIMARY KEY AUTOINCREMENT,\n"
        "    den TEXT NOT NULL,\n"
        "    vremy REAL,\n"
        "    id_prod INTEGER,\n"
        "    flag INTEGER,\n"
        "    g INTEGER,\n"
        "    id_porc INTEGER,\n"
        "    kol_porc REAL,\n"
        "    kkal REAL,\n"
        "    bel REAL,\n"
        "    zir REAL,\n"
        "    ugl REAL,\n"
        "    naim_prod VARCHAR(150),\n"
        "    naim_mera VARCHAR(255)\n"
        ");\n"
        "CREATE INDEX ix_den_racion ON tab_den_racion (den, id_zap);\n"},
};

QString EngineText(sqlite3 *db)
{
    return QString::fromUtf8(sqlite3_errmsg(db)).trimmed();
}

// The file's version; -1 with `error` set when it cannot be read.
int FileVersion(sqlite3 *db, QString &error, int &code)
{
    sqlite3_stmt *s = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &s, nullptr);
    int version = -1;
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(s);
        if (rc == SQLITE_ROW) {
            version = sqlite3_column_int(s, 0);
            rc = SQLITE_OK;
        }
    }
    if (rc != SQLITE_OK) {
        code = sqlite3_extended_errcode(db);
        error = EngineText(db);
    }
    sqlite3_finalize(s);
    return version;
}

// Copies the open database into `target` with the engine's online backup: the copy is taken
// through the connection, page by page, so it is whole even though the file is open. It is
// written under a passing name and renamed when complete, so that a failure never leaves a
// half copy under the backup's name. Returns the engine's text of a failure, empty on success.
QString BackUp(sqlite3 *db, const QString &target, int &code)
{
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    sqlite3 *copy = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(part).constData(), &copy,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup *backup = sqlite3_backup_init(copy, "main", db, "main");
        if (!backup) {
            rc = sqlite3_errcode(copy);
        } else {
            rc = sqlite3_backup_step(backup, -1);
            const int finished = sqlite3_backup_finish(backup);
            rc = rc == SQLITE_DONE ? finished : rc;
        }
    }
    QString error;
    if (rc != SQLITE_OK) {
        code = rc;
        error = copy ? EngineText(copy) : QString::fromUtf8(sqlite3_errstr(rc));
    }
    if (sqlite3_close(copy) != SQLITE_OK && error.isEmpty()) {
        code = SQLITE_IOERR;
        error = QString::fromUtf8(sqlite3_errstr(SQLITE_IOERR));
    }
    // rename() replaces a copy left by an earlier attempt in one step.
    if (error.isEmpty() && std::rename(QFile::encodeName(part).constData(),
                                       QFile::encodeName(target).constData()) != 0) {
        code = SQLITE_CANTOPEN;
        error = QStringLiteral("cannot rename %1").arg(QFileInfo(part).fileName());
    }
    if (!error.isEmpty())
        QFile::remove(part);
    return error;
}

// Runs the steps after `from` and sets the version, all in one transaction. Returns the
// engine's text of a failure, empty on success; the transaction is then rolled back.
QString Upgrade(sqlite3 *db, int from, int &code)
{
    QByteArray sql = "BEGIN IMMEDIATE;\n";
    for (const TStep &step : Steps)
        if (step.version > from)
            sql += step.sql;
    sql += "PRAGMA user_version=" + QByteArray::number(SchemaVersion) + ";\nCOMMIT;";
    if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK)
        return QString();
    code = sqlite3_extended_errcode(db);
    const QString error = EngineText(db);
    if (!sqlite3_get_autocommit(db))
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return error;
}

QString Place(const QString &file)
{
    const QFileInfo info(file);
    return QStringLiteral("%1 в папке %2")
        .arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath()));
}

} // namespace

QString SchemaBackupFile(const QString &file, int version)
{
    return file + QStringLiteral(".bak-") + QString::number(version);
}

TSchemaState OpenSchema(sqlite3 *db, const QString &file)
{
    TSchemaState state;
    QString error;
    int code = SQLITE_OK;
    state.fileVersion = FileVersion(db, error, code);
    if (state.fileVersion < 0) {
        state.message = DatabaseErrorText(code, error, file);
        return state;
    }
    if (state.fileVersion == SchemaVersion) {
        state.kind = TSchemaState::Current;
        return state;
    }
    if (state.fileVersion > SchemaVersion) {
        state.kind = TSchemaState::Newer;
        state.message = QStringLiteral("База данных %1 записана более новой версией программы "
                                       "(версия базы %2, эта программа знает версию %3). Дневник "
                                       "открыт только для чтения: записи, вес и заметки в нём не "
                                       "меняются.")
                            .arg(Place(file))
                            .arg(state.fileVersion)
                            .arg(SchemaVersion);
        return state;
    }
    const QString backup = SchemaBackupFile(file, state.fileVersion);
    error = BackUp(db, backup, code);
    if (!error.isEmpty()) {
        state.kind = TSchemaState::Failed;
        state.message = QStringLiteral("Не удалось записать резервную копию %1 перед "
                                       "обновлением базы данных. База данных осталась прежней, "
                                       "дневник недоступен.\n%2")
                            .arg(Place(backup), error);
        return state;
    }
    error = Upgrade(db, state.fileVersion, code);
    if (!error.isEmpty()) {
        state.kind = TSchemaState::Failed;
        state.message = QStringLiteral("Не удалось добавить таблицы дневника в базу данных %1. "
                                       "База данных осталась прежней (копия до обновления: %2), "
                                       "дневник недоступен.\n%3")
                            .arg(Place(file), QFileInfo(backup).fileName(), error);
        return state;
    }
    state.kind = TSchemaState::Upgraded;
    return state;
}
