#pragma once
#include <QString>

// How a name and a text are written into the text of a statement: a name of a
// table, a column or an index as a quoted identifier, a text as a string
// literal. Whatever either holds, it stays one name or one text and is never
// read as statement text.
namespace SqlQuote {

// Raises DatabaseError with the reason for a name no statement can carry:
// an empty one, or one holding U+0000, where the statement text would end;
// what says which name it is ("テーブル名", "列名").
void requireName(const QString &name, const QString &what = QStringLiteral("名前"));

// The name between double quotes, each double quote inside doubled; a name
// requireName refuses is refused.
QString identifier(const QString &name, const QString &what = QStringLiteral("名前"));

// The text between single quotes, each single quote inside doubled.
QString literal(const QString &text);

} // namespace SqlQuote
