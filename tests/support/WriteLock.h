#pragma once
#include <QString>
#include <QtTest>
#include <sqlite3.h>

// A second program writing the database file: while it lives, it holds an
// exclusive transaction, so that every read of another connection fails busy.
class WriteLock {
public:
    explicit WriteLock(const QString &path)
    {
        QCOMPARE(sqlite3_open_v2(path.toUtf8().constData(), &db_, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~WriteLock()
    {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
    }
    WriteLock(const WriteLock &) = delete;
    WriteLock &operator=(const WriteLock &) = delete;

private:
    sqlite3 *db_ = nullptr;
};
