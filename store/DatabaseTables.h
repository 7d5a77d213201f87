#pragma once
#include <QString>
#include <QStringList>

class Connection;

// What tables a database holds: a database without any table (a file of 0
// bytes, as opening a missing file leaves it) is empty, and is the only kind
// into which a new dictionary may be written.
namespace DatabaseTables {

// The tables of the database open on db, by name in name order. Raises
// DatabaseError when the database cannot be read.
QStringList names(Connection &db);

// Whether the file at path is an empty database: 0 bytes, or a database
// without any table. A file that is no database, is locked or cannot be read
// is not empty. Reads on a connection of its own and writes nothing.
bool isEmptyFile(const QString &path);

} // namespace DatabaseTables
