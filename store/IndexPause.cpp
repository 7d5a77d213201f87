#include "IndexPause.h"
#include "Connection.h"
#include "Errors.h"
#include "SqlQuote.h"
#include <QThread>
#include <sqlite3.h>
#include <algorithm>

namespace {

struct Index {
    QString name;
    QString create;
};

QList<Index> indexesOf(Connection &db, const QString &table)
{
    static const char sql[] = "select name, sql from sqlite_master where type = 'index' and tbl_name = ?"
                              " and sql is not null order by name";
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db.handle(), sql, -1, &stmt, nullptr) != SQLITE_OK)
        throw DatabaseError(db.lastError());
    sqlite3_bind_text16(stmt, 1, table.utf16(), int(table.size() * sizeof(char16_t)), SQLITE_TRANSIENT);
    QList<Index> indexes;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        auto column = [stmt](int k) {
            return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, k)),
                                     sqlite3_column_bytes(stmt, k));
        };
        indexes.append({column(0), column(1)});
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        throw DatabaseError(db.lastError());
    return indexes;
}

// One setting of the connection changed for a scope and then set back as it
// was.
class ScopedPragma {
public:
    ScopedPragma(Connection &db, const char *name, qint64 value)
        : db_(db), name_(QString::fromLatin1(name)), before_(current(db, name, value))
    {
        set(value);
    }
    ~ScopedPragma()
    {
        try {
            set(before_);
        } catch (const DatabaseError &) {
            // The setting stays; what the connection stores is unchanged.
        }
    }
    ScopedPragma(const ScopedPragma &) = delete;
    ScopedPragma &operator=(const ScopedPragma &) = delete;

private:
    static qint64 current(Connection &db, const char *name, qint64 fallback)
    {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db.handle(), QByteArray("PRAGMA ").append(name).constData(), -1, &stmt, nullptr)
            != SQLITE_OK)
            throw DatabaseError(db.lastError());
        const qint64 value = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : fallback;
        sqlite3_finalize(stmt);
        return value;
    }
    void set(qint64 value) { db_.execute(QStringLiteral("PRAGMA %1 = %2").arg(name_).arg(value)); }

    Connection &db_;
    QString name_;
    qint64 before_;
};

// The page cache also bounds how much SQLite's sorter holds in memory while
// it builds an index: runs of 2 MB sorted in memory cost no more time than
// runs of 40 MB.
constexpr int kSorterPages = 500;

// The sorter's helper threads, one per further core: the runs are sorted
// and merged side by side.
int sorterThreads() { return std::clamp(QThread::idealThreadCount() - 1, 0, 8); }

} // namespace

IndexPause::IndexPause(Connection &db, const QString &table) : db_(db)
{
    for (const Index &index : indexesOf(db, table)) {
        db_.execute(QStringLiteral("drop index ") + SqlQuote::identifier(index.name));
        creates_.append(index.create);
    }
}

void IndexPause::restore()
{
    const ScopedPragma cache(db_, "cache_size", kSorterPages);
    const ScopedPragma threads(db_, "threads", sorterThreads());
    for (const QString &create : std::as_const(creates_))
        db_.execute(create);
    creates_.clear();
}
