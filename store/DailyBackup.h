#pragma once
#include <QDate>
#include <QString>

class Connection;

// A copy a day of the database, made with SQLite's online backup before the
// day's first write: SQDB-YYYYMMDD.DB in the copies' folder, of which the
// newest kKept stay. Going back to a copy: close the program and copy it over
// SQDB.DB.
namespace DailyBackup {

constexpr int kKept = 14;

// The copies' folder under a working folder: 経済指標/バックアップ.
QString folderIn(const QString &workingFolder);
// The name of a day's copy: SQDB-YYYYMMDD.DB.
QString copyName(const QDate &day);

// Makes the day's copy of the database open on db in folder (made with its
// parents when missing), unless the copy is there already or the database is
// empty or not there yet; after a new copy deletes the oldest copies beyond
// kKept (files named exactly like a copy, nothing else). Returns what went
// wrong, for the user, with the reason; empty when nothing did. A failed copy
// leaves no file of its own behind and deletes nothing.
QString makeCopy(Connection &db, const QString &folder, const QDate &day);

} // namespace DailyBackup
