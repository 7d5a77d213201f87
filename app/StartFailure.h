#pragma once
#include <QString>

class AppError;

// What the error box says when connecting to SQDB.DB or the table check
// fails at the start: a sentence saying what failed and what to do, chosen by
// SQLite's result code, then the database's own reason.
namespace StartFailure {

// The text for error, in the working folder folder (as the user reads it).
// dictionaryMissing: the database was read and holds no AAATBN. An error of
// no known kind keeps its text.
QString text(const AppError &error, const QString &folder, bool dictionaryMissing);

} // namespace StartFailure
