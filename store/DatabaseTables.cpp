/*
 * Reads table names from sqlite_master. names() uses a temporary Dataset on the shared connection.
 * isEmptyFile() uses a read-only connection of its own, which it finalizes and closes before
 * returning.
 */
#include "DatabaseTables.h"
#include "Connection.h"
#include "Dataset.h"
#include <QFileInfo>
#include <sqlite3.h>

namespace DatabaseTables {

namespace {
const char kTableNames[] = "select name from sqlite_master where type = 'table' order by name";
const char kTableCount[] = "select count(*) from sqlite_master where type = 'table'";
} // namespace

QStringList names(Connection &db)
{
    Dataset tables(db, QStringLiteral("tables"));
    tables.setSql(QString::fromLatin1(kTableNames));
    tables.open();
    QStringList found;
    for (; !tables.eof(); tables.next())
        found << tables.text(0);
    return found;
}

bool isEmptyFile(const QString &path)
{
    const QFileInfo file(path);
    if (!file.isFile())
        return false;
    if (file.size() == 0)
        return true;
    sqlite3 *db = nullptr;
    sqlite3_stmt *count = nullptr;
    // Each step runs only if the one before succeeded, so any failure leaves empty false; finalize
    // and close accept the null pointers that a failure leaves behind.
    const bool empty = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
                       && sqlite3_prepare_v2(db, kTableCount, -1, &count, nullptr) == SQLITE_OK
                       && sqlite3_step(count) == SQLITE_ROW && sqlite3_column_int(count, 0) == 0;
    sqlite3_finalize(count);
    sqlite3_close(db);
    return empty;
}

} // namespace DatabaseTables
