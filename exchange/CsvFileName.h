#pragma once
#include <QString>

// The rule for a CSVNM, which names a file inside a fixed folder (a value
// file, a price file, a reaction table): it must name a file there and
// nothing else. Refused: the empty name, "." and "..", and any name holding
// "/" or "\" (a folder step) or a control character (NUL included).
namespace CsvFileName {

// Why the name cannot name a file in its folder; empty when it can.
QString refusal(const QString &name);

// The name itself when it can name a file; else raises FileError saying
// what is wrong and what to do. whose begins the message, naming the row
// that holds the name (for example "経済指標 '米国雇用統計' の"); it may be
// empty.
QString checked(const QString &name, const QString &whose = QString());

} // namespace CsvFileName
