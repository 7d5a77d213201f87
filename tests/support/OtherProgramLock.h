#pragma once
#include <QString>
#include <QtTest>
#include <sqlite3.h>

// A second program holding a transaction on the database file while it
// lives.
class OtherProgramLock {
public:
    OtherProgramLock(const QString &path, int openFlags, const char *begin, const char *end) : end_(end)
    {
        QCOMPARE(sqlite3_open_v2(path.toUtf8().constData(), &db_, openFlags, nullptr), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db_, begin, nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~OtherProgramLock() { release(); }
    OtherProgramLock(const OtherProgramLock &) = delete;
    OtherProgramLock &operator=(const OtherProgramLock &) = delete;

    void release()
    {
        if (!db_)
            return;
        sqlite3_exec(db_, end_, nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    const char *end_;
    sqlite3 *db_ = nullptr;
};

// A second program reading the file: the first connection's commits fail
// busy.
class ReadLock : public OtherProgramLock {
public:
    explicit ReadLock(const QString &path)
        : OtherProgramLock(path, SQLITE_OPEN_READONLY, "BEGIN; SELECT count(*) FROM sqlite_master", "COMMIT")
    {
    }
};

// A second program writing the file: every read of another connection
// fails busy.
class WriteLock : public OtherProgramLock {
public:
    explicit WriteLock(const QString &path)
        : OtherProgramLock(path, SQLITE_OPEN_READWRITE, "BEGIN EXCLUSIVE", "ROLLBACK")
    {
    }
};
