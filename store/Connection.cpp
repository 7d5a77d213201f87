#include "Connection.h"
#include "BusyCursor.h"
#include "Dataset.h"
#include "Errors.h"
#include <QFileInfo>
#include <sqlite3.h>
#include <algorithm>

namespace {
// Run in this order through execute() on every open; one refused setting makes the whole open
// fail.
const char *const kSettings[] = {
    "PRAGMA encoding = 'UTF-8'",
    "PRAGMA cache_size = 10000",
    "PRAGMA locking_mode = EXCLUSIVE",
    "PRAGMA synchronous = FULL",
    "PRAGMA journal_mode = DELETE",
    "PRAGMA foreign_keys = ON",
};
// Trace callback for SQLITE_TRACE_STMT: the context pointer is the statementsStarted_ counter,
// raised once for each statement or trigger program that starts.
int countStatement(unsigned, void *connection, void *, void *)
{
    ++*static_cast<quint64 *>(connection);
    return 0;
}

} // namespace

Connection::~Connection() { close(); }

void Connection::open(const QString &path)
{
    close();
    BusyCursor busy;
    const bool existed = QFileInfo::exists(path);
    madeFile_ = false;
    sqlite3 *db = nullptr;
    // One thread uses the connection: it needs no lock of its own, which
    // would otherwise be taken for every field read.
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // sqlite3_open_v2 can hand back a handle even when it fails; that handle's message is more
        // precise, else the generic text for rc is used. The handle is closed either way, and the
        // code is masked to its primary result code.
        const QString reason = db ? QString::fromUtf8(sqlite3_errmsg(db))
                                  : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db);
        throw DatabaseError(reason, rc & 0xff);
    }
    db_ = db;
    path_ = path;
    madeFile_ = !existed && QFileInfo::exists(path);
    sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, countStatement, &statementsStarted_);
    startFailure_.clear();
    try {
        for (const char *setting : kSettings)
            execute(QString::fromLatin1(setting));
    } catch (...) {
        close();
        throw;
    }
}

void Connection::close()
{
    // Iterates a copy, so the loop is not disturbed if datasets_ changes while a dataset closes.
    const auto open = datasets_;
    for (Dataset *dataset : open)
        dataset->close();
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

void Connection::execute(const QString &sql)
{
    if (!db_)
        throw DatabaseError(unavailable());
    BusyCursor busy;
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK)
        throw failure();
    int rc;
    // Result rows, if any, are stepped past and discarded.
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    }
    // The reason is captured before the statement is finalized, and it is thrown only when
    // stepping stopped on something other than SQLITE_DONE.
    const DatabaseError refused = failure();
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        throw refused;
}

QString Connection::unavailable() const
{
    if (!startFailure_.isEmpty())
        return QStringLiteral("データベースを開けませんでした\n") + startFailure_;
    return QStringLiteral("データベースに接続されていません");
}

int Connection::changes() const { return db_ ? sqlite3_changes(db_) : 0; }

bool Connection::inTransaction() const { return db_ && !sqlite3_get_autocommit(db_); }

QString Connection::lastError() const
{
    return db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString();
}

DatabaseError Connection::failure() const
{
    return DatabaseError(lastError(), db_ ? sqlite3_errcode(db_) & 0xff : 0);
}

void Connection::attach(Dataset *dataset) { datasets_.push_back(dataset); }

void Connection::detach(Dataset *dataset)
{
    datasets_.erase(std::remove(datasets_.begin(), datasets_.end(), dataset), datasets_.end());
}
